#include "PaginaBradescoCNAB240.h"

TPaginaBradescoCNAB240::TPaginaBradescoCNAB240(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Bradesco"), QStringLiteral("TabBradescoCNAB240"),
                   QStringLiteral("pgFormaLancBradesco")),
      pgFormaLancBradesco(Subpaginas),
      TabCreditoCCBradesco(
          subpagina(QStringLiteral("TabCreditoCCBradesco"), QStringLiteral("Crédito em Conta Corrente"))),
      TabDupBancariaBradesco(subpagina(QStringLiteral("TabDupBancariaBradesco"),
                                       QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      TabTributoBradesco(subpagina(QStringLiteral("TabTributoBradesco"), QStringLiteral("Tributo"))),
      TabIpvaBradeco(subpagina(QStringLiteral("TabIpvaBradeco"), QStringLiteral("Ipva"))),
      TabContasTributosComCodigoBarras(subpagina(QStringLiteral("TabContasTributosComCodigoBarras"),
                                                 QStringLiteral("Contas e Tributos com Código de Barras"))),
      TabPix(subpagina(QStringLiteral("TabPix"), QStringLiteral("Pix"))) {}
