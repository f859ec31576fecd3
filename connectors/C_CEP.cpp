/*
 * Builds the postal-code search dialog: search fields on top, a result grid in the middle, OK and
 * Cancel at the bottom. The constructor creates, names and lays out the widgets but connects no
 * button or menu item; TF_CEP derives from it, attaches the handlers and fills CDS. Rows go from
 * CDS through DS to Grid, so the field names given to CDS and to the grid columns have to agree.
 */
#include "C_CEP.h"

#include "Componentes.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Menus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpinBox>

using connectors::named;

namespace {

ui::Label* legenda(QWidget* parent, const char* name, const QString& texto) {
    auto* l = named<ui::Label>(parent, name);
    l->setCaption(texto);
    return l;
}

// The search texts go to the service in upper case, as the user sees them.
ui::Edit* maiusculas(QWidget* parent, const char* name) {
    auto* e = named<ui::Edit>(parent, name);
    // textEdited fires for the user's typing and not for setText, so the setText below does not
    // call this handler again. For the same reason, text set by code is not turned into upper
    // case.
    ui::on(e, &QLineEdit::textEdited, e, [e](const QString& texto) {
        const QString upper = texto.toUpper();
        if (upper != texto) {
            // setText moves the cursor to the end, so the position is put back. Typing x inside AB
            // gives AxB with the cursor at 2; without this it would jump to 3 after the change to
            // AXB.
            const int pos = e->cursorPosition();
            e->setText(upper);
            e->setCursorPosition(pos);
        }
    });
    return e;
}

} // namespace

TCF_CEP::TCF_CEP(QWidget* owner) : TF_Global_Form5(owner) {
    setObjectName(QStringLiteral("F_CEP"));
    setWindowTitle(QStringLiteral("Pesquisa CEP"));
    Panel_ToolBar->hide();

    auto* top = new QWidget(ClientArea);
    auto* grid = new QGridLayout(top);
    LMunic = legenda(top, "LMunic", QStringLiteral("Município"));
    edtMunic = maiusculas(top, "edtMunic");
    LUf = legenda(top, "LUf", QStringLiteral("UF"));
    edtUf = maiusculas(top, "edtUf");
    LEnd = legenda(top, "LEnd", QStringLiteral("Endereço"));
    edtEnd = maiusculas(top, "edtEnd");
    LBairro = legenda(top, "LBairro", QStringLiteral("Bairro"));
    edtBairro = maiusculas(top, "edtBairro");
    LLimite = legenda(top, "LLimite", QStringLiteral("Limitar ao máximo"));
    spnLimite = named<QSpinBox>(top, "spnLimite");
    // A spin box stops at 99 unless given a range, so larger limits need this call.
    spnLimite->setRange(0, 1000000);
    spnLimite->setValue(0);
    B_Localizar = named<ui::PushButton>(top, "B_Localizar");
    B_Localizar->setText(QStringLiteral("&Localizar"));
    grid->addWidget(LMunic, 0, 0);
    grid->addWidget(edtMunic, 1, 0);
    grid->addWidget(LUf, 0, 1);
    grid->addWidget(edtUf, 1, 1);
    grid->addWidget(LEnd, 2, 0);
    grid->addWidget(edtEnd, 3, 0);
    grid->addWidget(LBairro, 2, 1);
    grid->addWidget(edtBairro, 3, 1);
    grid->addWidget(LLimite, 4, 0);
    grid->addWidget(spnLimite, 5, 0);
    grid->addWidget(B_Localizar, 5, 1);
    ClientLayout->addWidget(top);

    LResultados = legenda(ClientArea, "LResultados", QStringLiteral("Resultados"));
    ClientLayout->addWidget(LResultados);
    CDS = new db::Query(this);
    CDS->setObjectName(QStringLiteral("CDS"));
    CDS->setInMemory(true);
    CDS->setCachedUpdates(true);
    // TF_CEP::LocalizarClick writes these fields by name; renaming one means changing that method
    // and the grid columns too.
    for (const char* coluna : {"Cep", "Endereco", "Bairro", "Municipio", "Uf"})
        CDS->addFieldDef(QString::fromLatin1(coluna), db::DataType::Text);
    DS = new db::DataSource(CDS, this);
    Grid = named<ui::DBGrid>(ClientArea, "Grid");
    Grid->setDataSource(DS);
    Grid->setColumns({{QStringLiteral("Cep"), QStringLiteral("CEP")},
                      {QStringLiteral("Endereco"), QStringLiteral("Endereco")},
                      {QStringLiteral("Bairro"), QStringLiteral("Bairro")},
                      {QStringLiteral("Municipio"), QStringLiteral("Municipio")},
                      {QStringLiteral("Uf"), QStringLiteral("UF")}});
    // Only the grid has a stretch factor, so it takes the spare height when the window grows.
    ClientLayout->addWidget(Grid, 1);

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    MLocalizar = PopupMenu1->addItem(QStringLiteral("MLocalizar"), QStringLiteral("Localizar"));
    MOK = PopupMenu1->addItem(QStringLiteral("MOK"), QStringLiteral("OK"));
    MCancela = PopupMenu1->addItem(QStringLiteral("MCancela"), QStringLiteral("Cancela"));
    ui::setPopupMenu(Grid, PopupMenu1);

    auto* botoes = new QWidget(ClientArea);
    auto* linha = new QHBoxLayout(botoes);
    // The stretch comes before the buttons and pushes them to the right edge.
    linha->addStretch();
    B_OK = named<ui::PushButton>(botoes, "B_OK");
    B_OK->setText(QStringLiteral("&OK"));
    B_Cancela = named<ui::PushButton>(botoes, "B_Cancela");
    B_Cancela->setText(QStringLiteral("&Cancela"));
    linha->addWidget(B_OK);
    linha->addWidget(B_Cancela);
    ClientLayout->addWidget(botoes);
}
