#include "PaginaReal.h"

TPaginaReal::TPaginaReal(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Banco Real"), QStringLiteral("TabReal"),
                   QStringLiteral("pgFormaLancReal")),
      pgFormaLancReal(Subpaginas), TabCreditoCCReal(subpagina(QStringLiteral("TabCreditoCCReal"),
                                                              QStringLiteral("Crédito em Conta Corrente"))),
      TabDupBancariaReal(subpagina(QStringLiteral("TabDupBancariaReal"),
                                   QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      TabTributoReal(subpagina(QStringLiteral("TabTributoReal"), QStringLiteral("Tributo"))),
      TabIpvaReal(subpagina(QStringLiteral("TabIpvaReal"), QStringLiteral("Ipva"))) {}
