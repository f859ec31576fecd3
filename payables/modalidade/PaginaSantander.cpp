#include "PaginaSantander.h"

TPaginaSantander::TPaginaSantander(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Santander"), QStringLiteral("TabSantander"),
                   QStringLiteral("pgFormaLancSantander")),
      pgFormaLancSantander(Subpaginas),
      TabCreditoCCSantander(
          subpagina(QStringLiteral("TabCreditoCCSantander"), QStringLiteral("Crédito em Conta Corrente"))),
      TabDupBancariaSantander(subpagina(QStringLiteral("TabDupBancariaSantander"),
                                        QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      TabTributoSantander(subpagina(QStringLiteral("TabTributoSantander"), QStringLiteral("Tributo"))),
      TabIpvaSantander(subpagina(QStringLiteral("TabIpvaSantander"), QStringLiteral("Ipva"))),
      TabContasTributosComCodigoBarrasSantander(
          subpagina(QStringLiteral("TabContasTributosComCodigoBarrasSantander"),
                    QStringLiteral("Contas e Tributos com Código de Barras"))) {}
