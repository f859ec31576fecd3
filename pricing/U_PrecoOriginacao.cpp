/*
 * Lists a company's price tables within a period and passes the work on a table to two dialogs,
 * which it creates and deletes itself. The detail dialog edits the same MainTable that the grid
 * here shows, so the defaults and checks hooked to that query in the constructor also run for what
 * is entered there. The copy dialog gets the company and the table's key through its public
 * fields, and its final date is read back afterwards. B_LocalizaClick takes its parameters from
 * the company and date controls, so these must be filled before a search.
 */
#include "U_PrecoOriginacao.h"

#include "U_PrecoOriginacaoCopiar.h"
#include "U_PrecoOriginacaoDetalhe.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "runtime/U_VORTA.h"

ui::FormPointer<TF_PrecoOriginacao> F_PrecoOriginacao;

// The ended flag wins over the letter: 1 with "A" gives "Encerrada", while 0 or null with "A"
// gives "Aprovada". The detail dialog compares these exact texts in ExibeSituacao and editavel, so
// a word changed here must change there too.
QString DescricaoSituacao(const db::Value& encerrada, const QString& situacao) {
    if (!encerrada.isNull() && encerrada.asInteger() == 1)
        return QStringLiteral("Encerrada");
    if (situacao == QLatin1String("I"))
        return QStringLiteral("Incompleta");
    if (situacao == QLatin1String("P"))
        return QStringLiteral("Ag. Aprovação");
    if (situacao == QLatin1String("A"))
        return QStringLiteral("Aprovada");
    if (situacao == QLatin1String("R"))
        return QStringLiteral("Reprovada");
    return {};
}

TF_PrecoOriginacao::TF_PrecoOriginacao(QWidget* owner) : TCF_PrecoOriginacao(owner) {
    MainTable->afterInsert = [this](db::Query&) { MainTableAfterInsert(); };
    MainTable->beforePost = [this](db::Query&) { MainTableBeforePost(); };
    MainTable->afterPost = [this](db::Query&) { MainTableAfterPost(); };
    bCopiar->onClick = [this] { bCopiarClick(); };
    cxGridCotaDBTV->onCellDblClick = [this] { cxGridCotaDBTVCellDblClick(); };
    FormCreate();
}

TF_PrecoOriginacao::~TF_PrecoOriginacao() {
    FormDestroy();
}

void TF_PrecoOriginacao::FormCreate() {
    F_PrecoOriginacaoDetalhe = new TF_PrecoOriginacaoDetalhe(this);
    F_PrecoOriginacaoCopiar = new TF_PrecoOriginacaoCopiar(this);
}

void TF_PrecoOriginacao::FormDestroy() {
    // The query is closed before the dialogs that work on it are deleted.
    MainTable->close();
    delete F_PrecoOriginacaoDetalhe;
    delete F_PrecoOriginacaoCopiar;
}

void TF_PrecoOriginacao::FormShow() {
    TCF_PrecoOriginacao::FormShow();
    Q_Empresa->close();
    Q_Empresa->open();
    // Company and dates are set before the search that reads them. Opened on 30 June, the list
    // covers 1 May to 30 June.
    DBLookupComboBox1->setKeyValue(EmpresaAtual());
    const QDate hoje = QDate::currentDate();
    cxDateEditInicio->setDate(hoje.addDays(-60));
    cxDateEditFim->setDate(hoje);
    B_Localiza->click();
}

void TF_PrecoOriginacao::B_LocalizaClick() {
    TCF_PrecoOriginacao::B_LocalizaClick();
    // A cleared date box goes to the query as null, a filled one as midnight of its day.
    const auto dia = [](const QDate& d) {
        return d.isValid() ? db::Value(QDateTime(d, QTime(0, 0))) : db::Value();
    };
    MainTable->close();
    MainTable->param(u"codigo_empresa").setValue(DBLookupComboBox1->keyValue());
    MainTable->param(u"data_inicial").setValue(dia(cxDateEditInicio->date()));
    MainTable->param(u"data_final").setValue(dia(cxDateEditFim->date()));
    MainTable->open();
}

void TF_PrecoOriginacao::B_NovoClick() {
    F_PrecoOriginacaoDetalhe->NovoRegistro(*MainTable);
}

void TF_PrecoOriginacao::B_AlteraClick() {
    TCF_PrecoOriginacao::B_AlteraClick();
    F_PrecoOriginacaoDetalhe->AlteraRegistro(*MainTable);
}

void TF_PrecoOriginacao::cxGridCotaDBTVCellDblClick() {
    B_Altera->click();
}

void TF_PrecoOriginacao::B_ExcluiClick() {
    TCF_PrecoOriginacao::B_ExcluiClick();
    F_PrecoOriginacaoDetalhe->ExcluiRegistro(*MainTable, true, 0);
}

void TF_PrecoOriginacao::MainTableAfterInsert() {
    // The key is drawn at insertion, not at saving, because the items copy it from the header row.
    // The letter and its text are set together: the detail dialog unlocks its fields only when the
    // text reads "Incompleta".
    MainTable->field(u"id_preco_originacao")
        .setInteger(ProximoSequencial(QStringLiteral("vorta_pec.sq_preco_originacao")));
    MainTable->field(u"codigo_empresa").setValue(DBLookupComboBox1->keyValue());
    MainTable->field(u"situacao").setText(QStringLiteral("I"));
    MainTable->field(u"DESCRICAO_SITUACAO").setText(QStringLiteral("Incompleta"));
    MainTable->field(u"encerrada").setInteger(0);
    MainTable->field(u"UTILIZA_PRECO_DIAS_PRAZO").setInteger(0);
}

void TF_PrecoOriginacao::MainTableBeforePost() {
    // The text is derived again at each post, so it follows the flag and the letter. A letter
    // without a text leaves the field as it was.
    const QString descricao =
        DescricaoSituacao(MainTable->field(u"encerrada").value(), MainTable->field(u"situacao").asText());
    if (!descricao.isEmpty())
        MainTable->field(u"DESCRICAO_SITUACAO").setText(descricao);
    const db::Field& inicial = MainTable->field(u"vigencia_inicial");
    const db::Field& final = MainTable->field(u"vigencia_final");
    // A new table is stored only with what makes it a table: a name and the
    // period it holds for.
    if (MainTable->state() == db::Query::State::Insert) {
        const std::pair<const db::Field*, const char*> exigidos[] = {
            {&MainTable->field(u"descricao"), "Descrição"},
            {&inicial, "Vigência Inicial"},
            {&final, "Vigência Final"}};
        for (const auto& [campo, nome] : exigidos)
            if (campo->isNull() || campo->asText().trimmed().isEmpty())
                ui::recusa(QStringLiteral("Atenção! Informe o campo \"%1\"").arg(QString::fromUtf8(nome)));
    }
    // An empty date is the earliest one: an empty end after a given start is
    // refused, an empty start is not.
    if (!inicial.isNull() && (final.isNull() || inicial.asDateTime() > final.asDateTime())) {
        ui::recusa(QStringLiteral("Atenção! Vigência Final não pode ser menor que a Vigência Inicial"));
    }
}

void TF_PrecoOriginacao::MainTableAfterPost() {
    Ativa_Desativa_Botoes();
    // A table that ends after the searched period pushes the period's end forward, never back:
    // with a search up to 10 March and a table valid to 31 March, the box moves to 31 March for
    // the next search.
    const db::Field& final = MainTable->field(u"vigencia_final");
    if (!final.isNull() && cxDateEditFim->date() < final.asDateTime().date())
        cxDateEditFim->setDate(final.asDateTime().date());
}

void TF_PrecoOriginacao::bCopiarClick() {
    F_PrecoOriginacaoCopiar->vcodigoEmpresa = DBLookupComboBox1->keyValue().asInteger();
    // Zero stands for no table to copy, when the list is closed or empty.
    F_PrecoOriginacaoCopiar->vid_preco_copiar = MainTable->isOpen() && !MainTable->isEmpty()
                                                    ? MainTable->field(u"id_preco_originacao").asInteger()
                                                    : 0;
    // Whatever became of the copy, the list reaches the proposed period's end
    // and searches again, so that a new copy starting in it is listed.
    const auto depois = [this] {
        cxDateEditFim->setDate(F_PrecoOriginacaoCopiar->cxDateVigenciaFinal->date());
        B_Localiza->click();
    };
    // The refresh runs on both ways out, and an error from the dialog is passed on after it.
    try {
        ui::execModal(*F_PrecoOriginacaoCopiar);
    } catch (...) {
        depois();
        throw;
    }
    depois();
}

VORTA_FORM(TF_PrecoOriginacao) {
    return new TF_PrecoOriginacao(owner);
}
