#include "PaginaBanrisul.h"

TPaginaBanrisul::TPaginaBanrisul(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Banrisul"), QStringLiteral("tabBanrisul"),
                   QStringLiteral("pgcBanrisulTipoDocumentos")),
      pgcBanrisulTipoDocumentos(Subpaginas),
      tabBanrisulContaCorrente(
          subpagina(QStringLiteral("tabBanrisulContaCorrente"), QStringLiteral("Crédito em Conta Corrente"))),
      tabBanrisulTT(subpagina(QStringLiteral("tabBanrisulTT"),
                              QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      tabBanrisulContasTributosComCodigoBarras(
          subpagina(QStringLiteral("tabBanrisulContasTributosComCodigoBarras"),
                    QStringLiteral("Contas e Tributos com Código de Barras"))),
      tabBanrisulTributo(subpagina(QStringLiteral("tabBanrisulTributo"), QStringLiteral("Tributo"))) {}
