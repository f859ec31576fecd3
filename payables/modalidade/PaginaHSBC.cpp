#include "PaginaHSBC.h"

TPaginaHSBC::TPaginaHSBC(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("HSBC"), QStringLiteral("TabHSBC"),
                   QStringLiteral("PageControl3")),
      PageControl3(Subpaginas),
      TabSheet1(subpagina(QStringLiteral("TabSheet1"), QStringLiteral("Crédito em Conta Corrente"))),
      TabSheet2(subpagina(QStringLiteral("TabSheet2"),
                          QStringLiteral("Liquidação de Títulos em Carteira de Cobrança no HSBC"))) {}
