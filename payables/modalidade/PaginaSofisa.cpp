#include "PaginaSofisa.h"

TPaginaSofisa::TPaginaSofisa(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Sofisa"), QStringLiteral("tabSofisa"),
                   QStringLiteral("pgcSofisaTipoDocumentos")),
      pgcSofisaTipoDocumentos(Subpaginas),
      tabSofisaContaCorrente(
          subpagina(QStringLiteral("tabSofisaContaCorrente"), QStringLiteral("Crédito em Conta Corrente"))),
      tabSofisaTT(subpagina(QStringLiteral("tabSofisaTT"),
                            QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      tabSofisaContasTributosComCodigoBarras(
          subpagina(QStringLiteral("tabSofisaContasTributosComCodigoBarras"),
                    QStringLiteral("Contas e Tributos com Código de Barras"))),
      tabSofisaTributo(subpagina(QStringLiteral("tabSofisaTributo"), QStringLiteral("Tributo"))),
      tabSofisaPIX(subpagina(QStringLiteral("tabSofisaPIX"), QStringLiteral("PIX"))) {}
