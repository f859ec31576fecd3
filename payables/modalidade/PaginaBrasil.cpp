#include "PaginaBrasil.h"

TPaginaBrasil::TPaginaBrasil(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Banco do Brasil"), QStringLiteral("TabBrasil"),
                   QStringLiteral("pgFormaLancBB")),
      pgFormaLancBB(Subpaginas), TabCreditoCCBB(subpagina(QStringLiteral("TabCreditoCCBB"),
                                                          QStringLiteral("Crédito em Conta Corrente"))),
      TabDupBancariaBB(subpagina(QStringLiteral("TabDupBancariaBB"),
                                 QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      TabTributoBB(subpagina(QStringLiteral("TabTributoBB"), QStringLiteral("Tributo"))) {}
