/*
 * Sets up the page that the origination reports share: A4 paper, margins, a header with logo and
 * title, and a footer with user, issue time and page number. The caller chooses orientation, title
 * and header height, then adds its own content to the bands. The returned Moldura hands back the
 * logo, title and user label so the caller can fill or adjust them.
 */
#include "RelatorioOriginacao.h"

#include "runtime/U_VORTA.h"

namespace pricing {

namespace {

// A4 with a quarter of an inch all round: 197.3 mm wide standing, 284.3 lying.
constexpr double Margem = 6.35;
constexpr double PontosCabecalhoRodape = 7;
// Holds the footer texts, which end at 1.1 + 3.5 = 4.6 mm.
constexpr double AlturaRodape = 4.8;

} // namespace

Moldura moldaRelatorio(report::Report& relatorio, report::Orientation orientacao, const QString& titulo,
                       double alturaCabecalho) {
    relatorio.title = titulo;
    relatorio.page.paper = QPageSize::A4;
    relatorio.page.orientation = orientacao;
    relatorio.page.margins = QMarginsF(Margem, Margem, Margem, Margem);
    // Depends on the paper, orientation and margins set just above, so it has to follow them.
    const double largura = relatorio.page.printableWidth();
    Moldura m{};

    report::Band& cabecalho = relatorio.pageHeader();
    cabecalho.name = QStringLiteral("ppHeaderBand2");
    // Should be no less than 17.7 mm, where the rule under logo and title lies.
    cabecalho.height = alturaCabecalho;
    m.logotipo = cabecalho.add<report::Image>(QStringLiteral("ppImageLogo"), {0, 0, 31.0, 16.4});
    m.logotipo->scale = report::Image::Scale::Proportional;
    m.titulo =
        rotulo(cabecalho, {40, 4, largura - 41, 8}, titulo, 14, Qt::AlignRight | Qt::AlignVCenter, true);
    m.titulo->name = QStringLiteral("ppLabelTitulo");
    cabecalho.add<report::Line>({}, {0, 17.7, largura, 0});

    report::Band& rodape = relatorio.pageFooter();
    rodape.name = QStringLiteral("ppFooterBand2");
    rodape.height = AlturaRodape;
    rodape.add<report::Line>({}, {0, 0.4, largura, 0});
    const double topo = 1.1, altura = 3.5, p = PontosCabecalhoRodape;
    rotulo(rodape, {0, topo, 45, altura}, QStringLiteral("DORVALIS Software"), p);
    // The user, the issue and the page spread over the width of the page.
    const double usuario = largura * 0.30, emissao = largura * 0.62, pagina = largura - 18;
    rotulo(rodape, {usuario, topo, 11, altura}, QStringLiteral("Usuário:"), p);
    // Created empty, for the caller to fill. On a portrait page it ends at about 120.2 mm, just
    // short of the issue label at 122.3, so there is little room to widen it.
    m.usuario = rotulo(rodape, {usuario + 11, topo, 50, altura}, {}, p);
    m.usuario->name = QStringLiteral("ppLabelUsuario");
    rotulo(rodape, {emissao, topo, 11, altura}, QStringLiteral("Emissão:"), p);
    auto* data = rodape.add<report::SystemField>(QStringLiteral("ppSystemVariableEmissao"),
                                                 {emissao + 11, topo, 25, altura});
    data->kind = report::SystemField::Kind::DateTime;
    data->displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    data->font.setPointSizeF(p);
    rotulo(rodape, {pagina, topo, 8, altura}, QStringLiteral("Pag.:"), p, Qt::AlignRight);
    // Ends exactly at the right margin: largura - 18 + 9 + 9.
    auto* numero = rodape.add<report::SystemField>(QStringLiteral("ppSystemVariablePagina"),
                                                   {pagina + 9, topo, 9, altura});
    numero->kind = report::SystemField::Kind::PageNumber;
    numero->font.setPointSizeF(p);
    return m;
}

} // namespace pricing
