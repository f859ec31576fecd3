#include "PaginaSafra.h"

TPaginaSafra::TPaginaSafra(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Safra"), QStringLiteral("tabSafra"),
                   QStringLiteral("pgcSafraTipoDocumentos")),
      pgcSafraTipoDocumentos(Subpaginas),
      tabSafraContaCorrente(
          subpagina(QStringLiteral("tabSafraContaCorrente"), QStringLiteral("Crédito em Conta Corrente"))),
      tabSafraTitulo(subpagina(QStringLiteral("tabSafraTitulo"),
                               QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))) {}
