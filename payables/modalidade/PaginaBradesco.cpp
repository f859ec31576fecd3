#include "PaginaBradesco.h"

TPaginaBradesco::TPaginaBradesco(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Bradesco"), QStringLiteral("TabBradesco"),
                   QStringLiteral("PageControl2")),
      PageControl2(Subpaginas),
      TabSheet_cc(subpagina(QStringLiteral("TabSheet_cc"), QStringLiteral("Crédito em Conta Corrente"))),
      TabSheet_doc(
          subpagina(QStringLiteral("TabSheet_doc"), QStringLiteral("DOC - Documento de Ordem de Crédito"))),
      TabSheet_terceiro(subpagina(QStringLiteral("TabSheet_terceiro"), QStringLiteral("Título de Terceiro"))),
      TabSheet_ChequeOp(subpagina(QStringLiteral("TabSheet_ChequeOp"), QStringLiteral("Cheque OP"))),
      TabDDA(subpagina(QStringLiteral("TabDDA"), QStringLiteral("Rastreamento de Títulos (DDA)"))) {}
