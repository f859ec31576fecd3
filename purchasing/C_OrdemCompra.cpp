/*
 * Assembles the purchase-order calendar form: it replaces the base's table, data source and update
 * object with those of the order record, creates the lookup and parameter queries, and fills the
 * selection bar, the planner and the legend. Order rows travel from the record's table through
 * DS_MainTable to the period source, which maps their fields to planner cards. The replacement
 * must come before the planner is set up, since the planner binds to DS_MainTable. The glyph
 * images are made in the initialiser list because the selection bar copies their pixmaps onto its
 * buttons.
 */
#include "C_OrdemCompra.h"

#include "U_OrdemCompraRegistro.h"
#include "U_OrdemCompraRegras.h"
#include "U_SituacaoOrdemCompra.h"
#include "framework/Consulta.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/report/Report.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBPlanner.h"
#include "platform/ui/DataControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// Each value picks one branch of desenha and backs one hidden image. A value added without a case
// there would give a fully transparent picture.
enum class Glifo { Retorna, Fechar, Cancelar, Calcular, Aprovar, DesfazCalcular };

// The state actions' pictures, drawn once: a padlock (close), a red cross
// (cancel), a calculator (calculate), a green tick (approve) and a blue
// arrow turning back (undo; on the calculator for undoing a calculation).
QPixmap desenha(Glifo glifo) {
    // The glyphs' coordinates are laid out for this 20 by 20 area. A new pixmap has undefined
    // content, so it is made transparent before anything is drawn.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Shared by the calculate and undo-calculation glyphs. It leaves the painter with no pen and a
    // dark brush, so whatever is drawn after it has to set its own.
    const auto calculadora = [&p] {
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.setBrush(QColor(225, 225, 215));
        p.drawRoundedRect(QRectF(4.5, 1.5, 11, 17), 1.5, 1.5);
        p.setBrush(QColor(150, 190, 150));
        p.drawRect(QRectF(6.5, 3.5, 7, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 70, 70));
        // Nine keys of 1.6 a side, 2.5 apart across and 2.7 down. The last one starts at 11.5 by
        // 14.9 and ends at 13.1 by 16.5, inside the body, which reaches 15.5 by 18.5.
        for (int linha = 0; linha < 3; ++linha)
            for (int coluna = 0; coluna < 3; ++coluna)
                p.drawRect(QRectF(6.5 + coluna * 2.5, 9.5 + linha * 2.7, 1.6, 1.6));
    };
    // Draws a curve from the lower right over the top to (6, 6), then a filled triangle with its
    // tip at (2, 6.5) over the curve's end. The pen is switched off for the triangle, as a 2.4
    // outline would blunt it.
    const auto volta = [&p](const QColor& cor) {
        QPainterPath arco;
        arco.moveTo(15, 15);
        arco.cubicTo(18, 8, 12, 3, 6, 6);
        p.setPen(QPen(cor, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arco);
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        p.drawPolygon(QPolygonF({QPointF(2, 6.5), QPointF(8, 2), QPointF(8.5, 10)}));
    };
    switch (glifo) {
    case Glifo::Retorna:
        volta(QColor(30, 90, 190));
        break;
    case Glifo::Fechar:
        p.setPen(QPen(QColor(110, 110, 110), 2.2));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so 0
        // and 180 * 16 give the upper half of the ellipse. The two sides go down from y 7, its
        // mid-height, to 9; the body is painted afterwards from 8.5 and covers their ends.
        p.drawArc(QRectF(6, 2, 8, 10), 0, 180 * 16);
        p.drawLine(QPointF(6, 7), QPointF(6, 9));
        p.drawLine(QPointF(14, 7), QPointF(14, 9));
        p.setPen(QPen(QColor(150, 110, 20), 1));
        p.setBrush(QColor(230, 180, 50));
        p.drawRoundedRect(QRectF(3.5, 8.5, 13, 10), 1.5, 1.5);
        p.setBrush(QColor(90, 60, 10));
        p.drawEllipse(QPointF(10, 13), 1.4, 1.4);
        break;
    case Glifo::Cancelar:
        p.setPen(QPen(QColor(200, 30, 30), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.5, 4.5), QPointF(15.5, 15.5));
        p.drawLine(QPointF(15.5, 4.5), QPointF(4.5, 15.5));
        break;
    case Glifo::Calcular:
        calculadora();
        break;
    case Glifo::Aprovar:
        p.setPen(QPen(QColor(20, 150, 40), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(3.5, 10.5), QPointF(8, 15), QPointF(16.5, 4.5)}));
        break;
    case Glifo::DesfazCalcular:
        calculadora();
        // Only the arrow is shrunk, so the calculator has to be drawn first. The shift comes after
        // the scale and is therefore scaled too: a point lands at 0.7 * (x + 9) by 0.7 * (y + 10),
        // which puts the tip (2, 6.5) at 7.7 by 11.55, over the calculator's lower part.
        p.scale(0.7, 0.7);
        p.translate(9, 10);
        volta(QColor(30, 90, 190));
        break;
    }
    return pixmap;
}

// The label is a store, not something to look at: it stays hidden, its pixmap is copied to a
// button and its object name tells which glyph that button carries.
QLabel* imagem(QWidget* owner, const char* nome, Glifo glifo) {
    auto* label = new QLabel(owner);
    label->setObjectName(QString::fromLatin1(nome));
    label->setPixmap(desenha(glifo));
    label->hide();
    return label;
}

} // namespace

using framework::consulta;

// Initialisation follows the header's order, which keeps Panel_Selecao ahead of its controls,
// ToolBar2 ahead of the state buttons and Q_Empresa ahead of DS_Linha. Q_Empresa lists the current
// company's lines first: with a line "A" of another company and a line "B" of the current one, "B"
// has ordem 1 and comes before "A" with 2. Q_TotalOrdemCompra starts without a statement and
// cannot be opened until it gets one.
TCF_OrdemCompra::TCF_OrdemCompra(QWidget* owner)
    : TF_EntryGrid5(owner), Registro(new TOrdemCompraRegistro(this)),
      b_enviar(addToolButton(QStringLiteral("b_enviar"), QStringLiteral("&Enviar"), {})),
      btnReprogramar(addToolButton(QStringLiteral("btnReprogramar"), QStringLiteral("&Reprogramar"),
                                   QStringLiteral("Reprogramar ordem de compra para outra data de abate"))),
      btnFecharPrevisao(addToolButton(QStringLiteral("btnFecharPrevisao"),
                                      QStringLiteral("&Fechar Previsão Abate"),
                                      QStringLiteral("Fechar Previsão Escala Abate"))),
      Panel_Selecao(new ui::Panel(ClientArea)),
      Label1(new ui::Label(QStringLiteral("Linha Produção"), Panel_Selecao)),
      DBLookupComboBox1(new ui::DBLookupComboBox(Panel_Selecao)),
      Label2(new ui::Label(QStringLiteral("Data Base"), Panel_Selecao)),
      cxDatePeriodo(new ui::DateEdit(Panel_Selecao)), ToolBar2(new ui::ToolBar(Panel_Selecao)),
      SpeedButton1(new ui::SpeedButton(QStringLiteral("&Fechar"), {}, ToolBar2)),
      SpeedButton2(new ui::SpeedButton(QStringLiteral("&Cancelar"), {}, ToolBar2)),
      SpeedButton3(new ui::SpeedButton(QStringLiteral("C&alcular"), {}, ToolBar2)),
      SpeedButton4(new ui::SpeedButton(QStringLiteral("A&provar"), {}, ToolBar2)),
      ImageRetorna(imagem(this, "ImageRetorna", Glifo::Retorna)),
      ImageFechar(imagem(this, "ImageFechar", Glifo::Fechar)),
      ImageCancelar(imagem(this, "ImageCancelar", Glifo::Cancelar)),
      ImageCalcular(imagem(this, "ImageCalcular", Glifo::Calcular)),
      ImageAprovar(imagem(this, "ImageAprovar", Glifo::Aprovar)),
      ImageDesfazCalcular(imagem(this, "ImageDesfazCalcular", Glifo::DesfazCalcular)),
      Panel_Legenda(new ui::Panel(ClientArea)), DBPlanner2(new ui::DBPlanner(ClientArea)),
      DBPeriodSource1(new ui::DBPeriodSource(this)),
      Q_Empresa(
          consulta(this, "Q_Empresa",
                   {"SELECT l.id_linha_producao, l.codigo_empresa, l.descricao, l.pesagem_item_recebimento,",
                    "       l.utiliza_integ_api_dorvalis,",
                    "       CASE WHEN l.codigo_empresa = vorta_pkg_vorta.get_empresa() THEN 1 ELSE 2 END "
                    "ordem",
                    "  FROM vorta_pcp.linha_producao l", " WHERE l.ativa = 1", "   AND l.tipo_processo = 'M'",
                    "   AND vorta.permissao_empresa(l.codigo_empresa) = 1", " ORDER BY ordem, l.descricao"})),
      DS_Linha(new db::DataSource(Q_Empresa, this)), Q_Parametro_Compra(CriaParametroCompra(this)),
      Q_Parametros(
          consulta(this, "Q_Parametros",
                   {"SELECT filtra_ordem_fechada, aprovacao_ordem_compra, bloq_negociacao_oc_aprovada,",
                    "       imprime_despesas_acessorias_oc, nvl(ativa_alcada_compra, 0) ativa_alcada_compra",
                    "  FROM vorta_pec.parametros", " WHERE codigo_empresa = :CODIGO_EMPRESA"})),
      // The user's own approval permission: equality, so that a "_" or "%" in
      // a user name never matches another user's row.
      Q_Permissao(consulta(this, "Q_Permissao",
                           {"SELECT trim(usuario) usuario", "  FROM vorta_pec.permissao_aprovacao",
                            " WHERE codigo_empresa = :EMPRESA", "   AND trim(usuario) = trim(:USUARIO)"})),
      Q_TotalOrdemCompra(consulta(this, "Q_TotalOrdemCompra", {})) {
    setObjectName(QStringLiteral("F_OrdemCompra"));
    setWindowTitle(QStringLiteral("Ordens de Compra de Matéria Prima"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);
    // Room on a 1366x768 desktop for the title bar and a panel.
    resize(1280, 680);

    // The order record's row is this browse form's list.
    delete DS_MainTable;
    // Until the assignments below, the inherited pointers refer to deleted objects, so nothing
    // that reads them may be put in between.
    delete MainTable;
    delete UPD_MainTable;
    // These are aliases, not copies: the form and the record work on the same row, and the objects
    // must not be deleted through the form's names.
    MainTable = Registro->MainTable;
    DS_MainTable = Registro->DS_MainTable;
    UPD_MainTable = Registro->UPD_MainTable;
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
    UPD_MainTable->setObjectName(QStringLiteral("UPD_MainTable"));
    DS_Linha->setObjectName(QStringLiteral("DS_Linha"));

    // The search is shown here; the base keeps it hidden.
    B_Pesquisa_Principal->show();
    // "Sair" stays the last button of the bar; the bar closes the gap of a
    // button hidden later in the order of the tags.
    B_Sair->setParent(nullptr);
    // Having been detached from its parent, the button comes back behind the three buttons added
    // in the initialiser list, and the numbering below follows that order.
    ToolBar1->addControl(B_Sair);
    // The number advances only for widgets, so a layout among the children leaves no gap: two
    // buttons with a layout between them get 0 and 1.
    int ordem = 0;
    for (QObject* botao : ToolBar1->children())
        if (botao->isWidgetType())
            ui::setTag(botao, ordem++);

    montaSelecao();
    montaLegenda();
    montaPlanejador();

    // The order of these calls is the order on screen from top to bottom, and the stretch of 1
    // gives the calendar the spare height.
    ClientLayout->addWidget(Panel_Selecao);
    ClientLayout->addWidget(DBPlanner2, 1);
    ClientLayout->addWidget(Panel_Legenda);

    criaRelatorios();
}

// The production line, the base date and the state buttons above the calendar.
void TCF_OrdemCompra::montaSelecao() {
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Panel_Selecao->setObjectName(QStringLiteral("Panel_Selecao"));
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // The list shows the line's description while the value chosen is its id.
    DBLookupComboBox1->setListSource(DS_Linha);
    DBLookupComboBox1->setKeyField(QStringLiteral("ID_LINHA_PRODUCAO"));
    DBLookupComboBox1->setListField(QStringLiteral("DESCRICAO"));
    DBLookupComboBox1->setMinimumWidth(260);
    cxDatePeriodo->setObjectName(QStringLiteral("cxDatePeriodo"));
    // The slashes are fixed and _ marks a place still to be typed, so an unfilled box shows
    // __/__/____.
    cxDatePeriodo->setInputMask(QStringLiteral("99/99/9999;_"));
    cxDatePeriodo->setFixedWidth(110);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    // Glyph above caption, the four of one width.
    const struct {
        ui::SpeedButton* botao;
        const char* nome;
        QLabel* imagem;
    } estados[] = {{SpeedButton1, "SpeedButton1", ImageFechar},
                   {SpeedButton2, "SpeedButton2", ImageCancelar},
                   {SpeedButton3, "SpeedButton3", ImageCalcular},
                   {SpeedButton4, "SpeedButton4", ImageAprovar}};
    for (const auto& e : estados) {
        e.botao->setObjectName(QString::fromLatin1(e.nome));
        e.botao->setGlyph(e.imagem->pixmap());
        // Records by name which image the button carries, so this can be read without comparing
        // pixmaps; code that changes the glyph has to change this property with it.
        e.botao->setProperty("glyph", e.imagem->objectName());
        e.botao->adjustSize();
        // 76 is a minimum, applied after the glyph and caption have set the natural size: a button
        // of 60 grows to 76, one of 90 stays at 90.
        e.botao->resize(std::max(e.botao->width(), 76), e.botao->height());
        ToolBar2->addControl(e.botao);
    }
    // Calculate starts disabled, and nothing in the construction of the form enables it.
    SpeedButton3->setEnabled(false);

    auto* selecao = new QHBoxLayout(Panel_Selecao);
    selecao->setContentsMargins(8, 4, 8, 4);
    selecao->addWidget(Label1);
    selecao->addWidget(DBLookupComboBox1);
    selecao->addSpacing(16);
    selecao->addWidget(Label2);
    selecao->addWidget(cxDatePeriodo);
    selecao->addSpacing(24);
    selecao->addWidget(ToolBar2);
    selecao->addStretch(1);
}

// The states' plural captions in their calendar colours.
void TCF_OrdemCompra::montaLegenda() {
    Panel_Legenda->setObjectName(QStringLiteral("Panel_Legenda"));
    auto* legenda = new QHBoxLayout(Panel_Legenda);
    legenda->setContentsMargins(8, 2, 8, 2);
    auto* titulo = new ui::Label(QStringLiteral("Legenda:"), Panel_Legenda);
    titulo->setObjectName(QStringLiteral("Label_Legenda"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    legenda->addWidget(titulo);
    // The legend follows the shared list of states, so a state added there appears here in the
    // same order. The object name is built from the state's code, which must be unique for a
    // lookup by name to find the right label.
    for (const TSituacaoOrdemCompra& s : SituacoesOrdemCompra()) {
        auto* item = new ui::Label(s.legenda, Panel_Legenda);
        item->setObjectName(QStringLiteral("Legenda_") + QString::fromLatin1(s.codigo));
        item->setFont(negrito);
        // QColor's name has the #rrggbb form a style sheet accepts: red 200, green 30, blue 30
        // becomes #c81e1e.
        item->setStyleSheet(QStringLiteral("color: %1;").arg(s.cor.name()));
        legenda->addSpacing(12);
        legenda->addWidget(item);
    }
    legenda->addStretch(1);
}

// One column per day, 100 orders per day, each card one position high.
void TCF_OrdemCompra::montaPlanejador() {
    DBPlanner2->setObjectName(QStringLiteral("DBPlanner2"));
    // 100 positions of height 90 make a day 9000 high against a form of 680, so a taller card
    // means fewer orders in view at once.
    DBPlanner2->setPositions(100);
    DBPlanner2->setPositionHeight(90);
    DBPlanner2->setColumnWidth(180);
    DBPeriodSource1->setObjectName(QStringLiteral("DBPeriodSource1"));
    // Start and end read the same field, so a card begins and ends on its slaughter date and does
    // not spread over several days. The names here must match the order row's columns exactly,
    // accents and spaces included.
    DBPeriodSource1->startTimeField = QStringLiteral("Data Abate");
    DBPeriodSource1->endTimeField = QStringLiteral("Data Abate");
    DBPeriodSource1->keyField = QStringLiteral("Número Ordem Compra");
    DBPeriodSource1->resourceField = QStringLiteral("CAMPO_RESOURCE");
    DBPeriodSource1->notesField = QStringLiteral("NUMERO_DESCRICAO_OC");
    // The source is attached after the field names and the planner after that, so neither meets a
    // half-filled mapping.
    DBPeriodSource1->setDataSource(DS_MainTable);
    DBPlanner2->setItemSource(DBPeriodSource1);
}
