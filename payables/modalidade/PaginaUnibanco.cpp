#include "PaginaUnibanco.h"

TPaginaUnibanco::TPaginaUnibanco(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Unibanco"), QStringLiteral("TabUnibanco"),
                   QStringLiteral("pgFormaLancUnb")),
      pgFormaLancUnb(Subpaginas), TabCreditoCCUnb(subpagina(QStringLiteral("TabCreditoCCUnb"),
                                                            QStringLiteral("Crédito em Conta Corrente"))),
      TabDupBancariaUnb(subpagina(QStringLiteral("TabDupBancariaUnb"),
                                  QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      TabTributoUnb(subpagina(QStringLiteral("TabTributoUnb"), QStringLiteral("Tributo"))) {}
