/*
 * Builds the form for a bank's cheque layout: two edits bound to the row's number of lines and
 * width, and below them a sample cheque. The sample is drawn in a group box at fixed pixel
 * positions, with buttons for the variable items and plain labels for most of the printed wording.
 * Both edits share the data source handed in, so they follow whichever row it stands on.
 */
#include "C_BancoDetalheCheque.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace {

// The button is placed by geometry inside its parent and belongs to no layout, so it stays where
// it is when the form is resized.
ui::SpeedButton* parte(QWidget* parent, const char* nome, const QString& texto, int left, int top,
                       int width) {
    auto* b = new ui::SpeedButton(parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setAutoRaise(true);
    b->setGeometry(left, top, width, 22);
    return b;
}

// No layout sizes this label, so adjustSize has to fit it to its text; a long caption could
// otherwise be cut off.
ui::Label* enfeite(QWidget* parent, const QString& texto, int left, int top) {
    auto* l = new ui::Label(texto, parent);
    l->move(left, top);
    l->adjustSize();
    return l;
}

} // namespace

// ClientArea comes from the base form and already exists when the members are initialised. The
// buttons wait for the body because GroupBox1 is their parent.
TCF_BancoDetalheCheque::TCF_BancoDetalheCheque(QWidget* owner, db::DataSource* source)
    : TF_Single_Form5(owner), DS_Banco(source),
      Label1(new ui::Label(QStringLiteral("Quantidade Linhas"), ClientArea)),
      DBEdit1(new ui::DBEdit(ClientArea)), Label2(new ui::Label(QStringLiteral("Largura"), ClientArea)),
      DBEdit2(new ui::DBEdit(ClientArea)), GroupBox1(new QGroupBox(ClientArea)) {
    setObjectName(QStringLiteral("F_BancoDetalheCheque"));
    setWindowTitle(QStringLiteral("Cheque"));
    resize(640, 330);

    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setDataSource(source);
    DBEdit1->setDataField(QStringLiteral("QUANTIDADE_LINHAS"));
    DBEdit1->setMaximumWidth(60);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setDataSource(source);
    DBEdit2->setDataField(QStringLiteral("LARGURA"));
    DBEdit2->setMaximumWidth(60);
    auto* tamanho = new QHBoxLayout;
    tamanho->addWidget(Label1);
    tamanho->addWidget(DBEdit1);
    tamanho->addSpacing(20);
    tamanho->addWidget(Label2);
    tamanho->addWidget(DBEdit2);
    tamanho->addStretch(1);
    ClientLayout->addLayout(tamanho);
    // What a field refuses names it by its caption.
    ui::captionFields(QString(), {Label1, DBEdit1, Label2, DBEdit2});

    // The cheque: each printed item is a button at its place on the form.
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // With no layout inside, the group box cannot work out its own size. The rightmost items end
    // at x = 580 (150 + 430, 12 + 568, 470 + 110, 510 + 70), so 600 leaves a margin of 20.
    GroupBox1->setMinimumSize(600, 220);
    SpeedButton1 = parte(GroupBox1, "SpeedButton1", QStringLiteral("&R$ 1.234,78"), 470, 24, 110);
    enfeite(GroupBox1, QStringLiteral("Pague por este cheque"), 12, 64);
    // One amount in words runs over two buttons: this text stops after "Setenta e " and the next
    // goes on with "Oito Centavos)" and 40 asterisks. It spells the value on SpeedButton1, so the
    // three texts change together.
    SpeedButton2 =
        parte(GroupBox1, "SpeedButton2",
              QStringLiteral("(&Hum mil, Duzentos e trinta e quatro reais e Setenta e "), 150, 60, 430);
    SpeedButton3 = parte(GroupBox1, "SpeedButton3",
                         QStringLiteral("&Oito Centavos)") + QString(40, QLatin1Char('*')), 12, 90, 568);
    enfeite(GroupBox1, QStringLiteral("Nominal a"), 12, 124);
    SpeedButton4 = parte(GroupBox1, "SpeedButton4", QStringLiteral("Nome da Empresa"), 90, 120, 300);
    SpeedButton5 = parte(GroupBox1, "SpeedButton5", QStringLiteral("Cidade, Dia de Mês "), 300, 152, 200);
    Button1 = new ui::PushButton(GroupBox1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setText(QStringLiteral("Ano"));
    Button1->setGeometry(510, 152, 70, 22);
    enfeite(GroupBox1, QStringLiteral("________________________________"), 330, 186);
    enfeite(GroupBox1, QStringLiteral("Assinatura"), 400, 200);
    ClientLayout->addWidget(GroupBox1, 1);
}
