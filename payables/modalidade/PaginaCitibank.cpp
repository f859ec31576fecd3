#include "PaginaCitibank.h"

TPaginaCitibank::TPaginaCitibank(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("CitiBank"), QStringLiteral("TabCitibank"),
                   QStringLiteral("pgFormaLancCtb")),
      pgFormaLancCtb(Subpaginas), TabCreditoCCCtb(subpagina(QStringLiteral("TabCreditoCCCtb"),
                                                            QStringLiteral("Crédito em Conta Corrente"))),
      TabDupBancariaCtb(subpagina(QStringLiteral("TabDupBancariaCtb"),
                                  QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))) {}
