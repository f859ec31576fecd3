/*
 * Builds two dialogs for the occurrences of a payable title: an editor bound to the row the given
 * data source stands on, and a read-only window that shows a note. The editor's constructor sets
 * just its name, title and size and leaves montaComponentes to ui::buildOnFirstOpen, so its
 * control pointers stay null until the first opening. After that the bound fields edit the row in
 * place. The note window makes its memo at once in the constructor.
 */
#include "C_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QVBoxLayout>

TCF_Titulo_Pagar_Detalhe_Ocorrencia::TCF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget* owner,
                                                                         db::DataSource* source)
    : TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    setWindowTitle(QStringLiteral("Detalhes Ocorrências"));
    resize(600, 360);
    // Most titles are opened and closed without adding an occurrence.
    ui::buildOnFirstOpen(*this, [this, source] { montaComponentes(source); });
}

// Runs on the first opening, not during construction, so the source captured by the constructor
// must still exist by then.
void TCF_Titulo_Pagar_Detalhe_Ocorrencia::montaComponentes(db::DataSource* source) {
    // Returning the control with its own type lets one expression create it, bind it and fill the
    // member.
    const auto liga = [source](auto* c, const char* nome, const char* campo) {
        c->setObjectName(QString::fromLatin1(nome));
        c->setDataSource(source);
        c->setDataField(QString::fromLatin1(campo));
        return c;
    };
    VuviveDBDateTimeEdit1 = liga(new ui::DBDateEdit(ClientArea), "VuviveDBDateTimeEdit1", "DATA");
    VuviveDBDateTimeEdit1->setFixedWidth(118);
    DBEdit1 = liga(new ui::DBEdit(ClientArea), "DBEdit1", "ID_OCORRENCIA_PAGAR");
    DBEdit1->setFixedWidth(70);
    b_ocorrencia =
        new ui::SpeedButton(QStringLiteral("..."), QStringLiteral("Pesquisa Ocorrência"), ClientArea);
    b_ocorrencia->setObjectName(QStringLiteral("b_ocorrencia"));
    DBText3 = liga(new ui::DBText(ClientArea), "DBText3", "DESCRICAO_OCORRENCIA");
    QFont f = DBText3->font();
    f.setBold(true);
    DBText3->setFont(f);
    QPalette p = DBText3->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    DBText3->setPalette(p);
    VuviveMaskEdit1 = new ui::Edit(ClientArea);
    VuviveMaskEdit1->setObjectName(QStringLiteral("VuviveMaskEdit1"));
    // This edit has no data source or field, so what is typed here does not reach the row by
    // itself.
    VuviveMaskEdit1->setMaxLength(250);
    DBMemo1 = liga(new ui::DBMemo(ClientArea), "DBMemo1", "OBSERVACAO");

    auto* g = new QGridLayout;
    g->addWidget(new ui::Label(QStringLiteral("Data"), ClientArea), 0, 0);
    g->addWidget(VuviveDBDateTimeEdit1, 0, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(new ui::Label(QStringLiteral("Ocorrência"), ClientArea), 1, 0);
    g->addWidget(DBEdit1, 1, 1);
    g->addWidget(b_ocorrencia, 1, 2);
    g->addWidget(DBText3, 1, 3);
    g->addWidget(new ui::Label(QStringLiteral("Complemento"), ClientArea), 2, 0);
    g->addWidget(VuviveMaskEdit1, 2, 1, 1, 3);
    // The description in column 3 takes the spare width; the date spans columns 1 and 2 so that it
    // does not widen the code's column.
    g->setColumnStretch(3, 1);
    ClientLayout->addLayout(g);
    ClientLayout->addWidget(new ui::Label(QStringLiteral("Observação"), ClientArea));
    ClientLayout->addWidget(DBMemo1, 1);
    // What a field refuses names it by its caption.
    ui::captionFields(QStringLiteral("Data"), {VuviveDBDateTimeEdit1});
    ui::captionFields(QStringLiteral("Ocorrência"), {DBEdit1});
    ui::captionFields(QStringLiteral("Observação"), {DBMemo1});
}

TCF_Titulo_Pagar_Ocorrencia::TCF_Titulo_Pagar_Ocorrencia(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Ocorrencia"));
    setWindowTitle(QStringLiteral("Observação"));
    resize(480, 260);
    mObservacao = new ui::Memo(ClientArea);
    mObservacao->setObjectName(QStringLiteral("mObservacao"));
    mObservacao->setReadOnly(true);
    mObservacao->clear();
    ClientLayout->addWidget(mObservacao, 1);
}
