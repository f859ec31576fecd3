#include "PaginaSicoob.h"

TPaginaSicoob::TPaginaSicoob(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("SICOOB"), QStringLiteral("TbSSicoob"),
                   QStringLiteral("PgCSicoob")),
      PgCSicoob(Subpaginas), TbSCreditoCCSicoob(subpagina(QStringLiteral("TbSCreditoCCSicoob"),
                                                          QStringLiteral("Crédito em Conta Corrente"))),
      TbSDupBancariaSicoob(subpagina(QStringLiteral("TbSDupBancariaSicoob"),
                                     QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      TbSContasTributosComCodigoBarrasSicoob(
          subpagina(QStringLiteral("TbSContasTributosComCodigoBarrasSicoob"),
                    QStringLiteral("Contas e Tributos com Código de Barras"))),
      TbSTributoSicoob(subpagina(QStringLiteral("TbSTributoSicoob"), QStringLiteral("Tributo"))) {}
