#include "PaginaItau.h"

TPaginaItau::TPaginaItau(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Itaú"), QStringLiteral("TabItau"),
                   QStringLiteral("pgFormaLancItau")),
      pgFormaLancItau(Subpaginas), TabCreditoCCItau(subpagina(QStringLiteral("TabCreditoCCItau"),
                                                              QStringLiteral("Crédito em Conta Corrente"))),
      TabDupBancariaItau(subpagina(QStringLiteral("TabDupBancariaItau"),
                                   QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      TabTributoItau(subpagina(QStringLiteral("TabTributoItau"), QStringLiteral("Tributo"))),
      TabIpvaItau(subpagina(QStringLiteral("TabIpvaItau"), QStringLiteral("Ipva"))),
      tbPIX(subpagina(QStringLiteral("tbPIX"), QStringLiteral("Pix"))) {}
