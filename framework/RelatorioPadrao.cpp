/*
 * Builds the common frame of the listing reports and fills it with columns. The constructor lays
 * out the page header and footer inside report_, moldaListagem reshapes them and supplies the
 * column header and detail bands, and criaColunas then puts a title and a data field on those
 * bands for the columns that fit. Positions are written in designer units and pass through
 * unidades, because the report keeps its geometry in millimetres. The element pointers refer to
 * objects held by the report's bands, and later steps move or hide them through these pointers.
 */
#include "RelatorioPadrao.h"

#include "platform/report/PreviewWindow.h"
#include "runtime/U_VORTA.h"

#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <cmath>

namespace framework {

double unidades(double designUnits) {
    return report::fromDesignUnits(designUnits);
}

// Rounds to the nearest unit instead of cutting, so that a whole number of units turned into
// millimetres and back does not come out one short through floating-point error.
int emUnidades(double millimetres) {
    return static_cast<int>(std::lround(report::toDesignUnits(millimetres)));
}

namespace {

QRectF caixa(double left, double top, double width, double height) {
    return {unidades(left), unidades(top), unidades(width), unidades(height)};
}

// The width the footer's issue date and page number move by when the page
// turns to landscape.
constexpr double DeslocamentoPaisagem = 328;

} // namespace

RelatorioPadrao::RelatorioPadrao(QObject* owner, const Desenho& desenho) : QObject(owner) {
    report_.title = QStringLiteral("Visualização");
    report_.page.paper = QPageSize::A4;
    report_.page.orientation = report::Orientation::Portrait;
    report_.page.margins = QMarginsF(10, 10, 10, 10);

    QRBand2 = &report_.pageHeader();
    QRBand2->name = QStringLiteral("QRBand2");
    QRBand2->height = unidades(56);
    QRImage1 = QRBand2->add<report::Image>(QStringLiteral("QRImage1"), caixa(0, 0, 145, 47));
    QRImage1->scale = report::Image::Scale::Stretch;
    // The right edge falls on the end of the 718-unit width: 318 + 400.
    QRLabel1 = QRBand2->add<report::Label>(QStringLiteral("QRLabel1"), caixa(318, 12, 400, 24));
    QRLabel1->caption = QStringLiteral("Título do Relatório");
    QRLabel1->alignToBand = report::BandAlign::Right;
    QRLabel1->alignment = Qt::AlignRight | Qt::AlignVCenter;
    QRLabel1->font.setPointSizeF(14);
    QRLabel1->font.setBold(true);
    LinhaCabecalho = QRBand2->add<report::Line>(QStringLiteral("LinhaCabecalho"), caixa(0, 50, 718, 4));

    QRBand4 = &report_.pageFooter();
    QRBand4->name = QStringLiteral("QRBand4");
    QRBand4->height = unidades(33);
    ShapeRodape = QRBand4->add<report::Line>(QStringLiteral("ShapeRodape"), caixa(0, 0, 718, 4));
    QRLabel4 = QRBand4->add<report::Label>(QStringLiteral("QRLabel4"), caixa(0, 10, 200, 15));
    QRLabel4->caption = desenho.rodape;
    QRLabel5 = QRBand4->add<report::Label>(QStringLiteral("QRLabel5"), caixa(470, 10, 45, 15));
    QRLabel5->caption = QStringLiteral("Emissão:");
    // The field starts at 517 and the page caption at 640, so a larguraEmissao above 123 runs into
    // that caption.
    QRSysData1 = QRBand4->add<report::SystemField>(QStringLiteral("QRSysData1"),
                                                   caixa(517, 10, desenho.larguraEmissao, 15));
    QRSysData1->kind = report::SystemField::Kind::DateTime;
    QRLabel6 = QRBand4->add<report::Label>(QStringLiteral("QRLabel6"), caixa(640, 10, 40, 15));
    QRLabel6->caption = QStringLiteral("Página:");
    // Ends at 682 + 36 = 718, the right margin in portrait; criaColunas shifts it when the page
    // turns.
    QRSysData2 = QRBand4->add<report::SystemField>(QStringLiteral("QRSysData2"), caixa(682, 10, 36, 15));
    QRSysData2->kind = report::SystemField::Kind::PageNumber;
    QRSysData2->alignment = Qt::AlignRight;
}

RelatorioPadrao::~RelatorioPadrao() = default;

void carregaLogotipo(report::Image& imagem) {
    // A hidden image is left unmarked, so it can still be loaded by a later call once it is made
    // visible.
    if (!imagem.visible || imagem.tag != 0)
        return;
    // Marked before the attempt, so a logo that fails to load is not tried again for this image.
    imagem.tag = 1;
    try {
        if (const auto logotipo = LogotipoEmpresa())
            imagem.picture = *logotipo;
    } catch (...) { // NOLINT(bugprone-empty-catch): the header prints without the logo
    }
}

void RelatorioPadrao::PassoLogotipo() {
    carregaLogotipo(*QRImage1);
}

void RelatorioPadrao::Preview() {
    report::PreviewWindow::preview(report_, QApplication::activeWindow());
}

// The shape both generations give their listings over the report base:
// a taller header with the title low, no rules, the footer texts higher.
void moldaListagem(RelatorioPadrao& l, report::Band*& cabecalho, report::Band*& detalhe,
                   double alturaCabecalho, double alturaTitulos, double alturaDetalhe) {
    l.QRBand2->height = unidades(alturaCabecalho);
    l.LinhaCabecalho->visible = false;
    l.ShapeRodape->visible = false;
    // moveTop changes the vertical place alone; the horizontal positions and sizes from the
    // constructor stay, which the landscape shift in criaColunas builds on.
    for (report::Element* e : std::initializer_list<report::Element*>{l.QRLabel4, l.QRLabel5, l.QRSysData1,
                                                                      l.QRLabel6, l.QRSysData2})
        e->geometry.moveTop(unidades(4));
    // The caller's pointers are set here, so this call has to come before criaColunas, which needs
    // both bands.
    cabecalho = &l.relatorio().columnHeader();
    cabecalho->name = QStringLiteral("ColumnHeaderBand1");
    cabecalho->height = unidades(alturaTitulos);
    cabecalho->background = QColor(0xC0, 0xC0, 0xC0);
    detalhe = &l.relatorio().detail();
    detalhe->name = QStringLiteral("DetailBand1");
    detalhe->height = unidades(alturaDetalhe);
}

db::DataType tipoDoCampo(db::Query* dados, const QString& campo) {
    db::Field* f = dados && dados->isOpen() ? dados->findField(campo) : nullptr;
    return f ? f->dataType() : db::DataType::Null;
}

// The column's width in the grid: as set, else as the grid shows it, else
// what the grid would give it.
int larguraDaColuna(const QTableView& tabela, int indice, int definida, const QString& titulo,
                    db::DataType tipo) {
    // Zero counts as a set width; a negative value means that none was set.
    if (definida >= 0)
        return definida;
    // Qt gives 0 for a hidden column, which then falls through to the default width.
    if (const int mostrada = tabela.columnWidth(indice); mostrada > 0)
        return mostrada;
    return ui::defaultColumnWidth(tabela.fontMetrics(), tabela.horizontalHeader()->font(), titulo, tipo);
}

void criaColunas(RelatorioPadrao& listagem, report::Band& cabecalho, report::Band& detalhe,
                 const std::vector<ColunaListagem>& colunas) {
    report::Report& r = listagem.relatorio();
    for (const ColunaListagem& coluna : colunas) {
        // The header band itself remembers how far the columns have come. On an empty band the
        // first starts at 0; if it is 100 wide, the next starts at 110. Elements the caller put on
        // the band beforehand push the columns right as well.
        const int esquerda = cabecalho.elements().empty() ? 0 : emUnidades(cabecalho.rightmostEdge()) + 10;
        auto* titulo = cabecalho.add<report::Label>(
            {}, QRectF(unidades(esquerda), unidades(3), unidades(coluna.largura), unidades(14)));
        titulo->caption = coluna.titulo;
        titulo->font.setBold(true);
        titulo->alignment = coluna.alinhamentoTitulo;
        auto* dado = detalhe.add<report::DataField>(
            {}, QRectF(unidades(esquerda), unidades(2), unidades(coluna.largura), unidades(13)));
        dado->fieldName = coluna.campo;
        dado->displayFormat = coluna.formato;
        dado->alignment = coluna.alinhamentoDado;

        // Reads the page width at every call, so the second test below measures against the
        // landscape page when the first has just turned it. A column from 700 to 800 passes the
        // 718 units of portrait, turns the page and then fits, as landscape gives about 1046.
        const auto passa = [&] { return esquerda + coluna.largura > emUnidades(r.page.printableWidth()); };
        // The orientation test lets the footer shift happen once; without it each further column
        // past the edge would push the texts another 328 units. QRLabel4 stays, being at the left
        // margin. The page remains in landscape even if the column that turned it is then left
        // out.
        if (passa() && r.page.orientation == report::Orientation::Portrait) {
            r.page.orientation = report::Orientation::Landscape;
            for (report::Element* e : std::initializer_list<report::Element*>{
                     listagem.QRLabel5, listagem.QRSysData1, listagem.QRLabel6, listagem.QRSysData2})
                e->geometry.translate(unidades(DeslocamentoPaisagem), 0);
        }
        // Title and field go together, or the header and detail bands would no longer match. With
        // the title gone, rightmostEdge falls back to the previous column, so a narrower one later
        // in the list may still fit in that place.
        if (passa()) {
            cabecalho.remove(titulo);
            detalhe.remove(dado);
        }
    }
}

// The box goes to the band unconverted, so it is in millimetres; a caller with designer units
// converts them first. The band holds the label, and the pointer returned is for further
// adjustment.
report::Label* rotulo(report::Band& banda, const QRectF& caixa, const QString& texto, double pontos,
                      Qt::Alignment alinhamento, bool negrito) {
    auto* l = banda.add<report::Label>({}, caixa);
    l->caption = texto;
    l->font.setPointSizeF(pontos);
    l->font.setBold(negrito);
    l->alignment = alinhamento;
    return l;
}

// nome serves both as the element's name and as the data set field it prints. As in rotulo, the
// box is in millimetres.
report::DataField* campo(report::Band& banda, const QString& nome, const QRectF& caixa, double pontos,
                         Qt::Alignment alinhamento, const QString& formato) {
    auto* f = banda.add<report::DataField>(nome, caixa);
    f->fieldName = nome;
    f->font.setPointSizeF(pontos);
    f->alignment = alinhamento;
    f->displayFormat = formato;
    return f;
}

} // namespace framework
