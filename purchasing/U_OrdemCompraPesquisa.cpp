/*
 * Filters the purchase orders: it gathers the criteria on the form, binds them alike to the order
 * list and to its totals query, opens both and hands the first order's slaughter date to the
 * MostraDia callback. PreparaTotalOrdemCompra writes the totals' SQL around the source and
 * condition lines of TOrdemCompraRegistro. A typed or looked-up code is turned into an entity key
 * when its edit is left, and the search sends that key, not the code. The two producer edits share
 * one key, proprietario, so a code in one locks the other. FormShow must have run before a code is
 * resolved, since it opens the entity-type query that the check reads.
 */
#include "U_OrdemCompraPesquisa.h"

#include "U_OrdemCompra.h"
#include "U_OrdemCompraRegistro.h"
#include "U_SituacaoOrdemCompra.h"
#include "framework/NumEdit.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/ValorCampo.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ListBox.h"
#include "runtime/U_VORTA.h"

#include <QDate>

ui::FormPointer<TF_OrdemCompraPesquisa> F_OrdemCompraPesquisa;

namespace {

const QString Programa = QStringLiteral("/*PRG# 3356*/");

// The code as a whole number, halves going away from zero: 2.5 gives 3, while 0.4 gives 0 and so
// counts as no code at all.
std::int64_t codigoDe(const TNumEdit* edit) {
    return edit->Value().roundHalfAwayFromZero(0).toInt64();
}

} // namespace

// Only replaces the SQL and leaves the query closed; the search binds the parameters and opens it.
// The order of the pieces matters: the source lines must define the alias c before the lateral
// join uses it, and the condition lines come last.
void PreparaTotalOrdemCompra(db::Query& q) {
    q.close();
    q.sql().clear();
    q.sql().add(Programa);
    // Each order's value as the order query computes it, summed.
    q.sql().add(QStringLiteral("SELECT count(*) quantidade_ordem_compra,"));
    q.sql().add(QStringLiteral("       coalesce(sum(it.machos), 0) cabecas_machos,"));
    q.sql().add(QStringLiteral("       coalesce(sum(it.femeas), 0) cabecas_femeas,"));
    q.sql().add(QStringLiteral("       coalesce(sum(it.valor), 0) valor_total"));
    for (const QString& linha : TOrdemCompraRegistro::OrigemListagem())
        q.sql().add(linha);
    // The subquery aggregates without GROUP BY, so it gives exactly one row per order. An order
    // with no items therefore still counts in quantidade_ordem_compra, and one with many items
    // counts once.
    q.sql().add(QStringLiteral("         CROSS JOIN LATERAL"));
    q.sql().add(
        QStringLiteral("               (SELECT sum(CASE WHEN eg.sexo = 'M' THEN i.quantidade END) machos,"));
    q.sql().add(
        QStringLiteral("                       sum(CASE WHEN eg.sexo = 'F' THEN i.quantidade END) femeas,"));
    // Rounded per order, before the outer sum: two orders of 10.004 total 20.00, where rounding
    // the sum would give 20.01. An item with a null weight, price or quantity adds nothing.
    q.sql().add(QStringLiteral("                       coalesce(round(sum(i.peso_medio * i.valor_arroba * "
                               "i.quantidade), 2), 0) valor"));
    q.sql().add(QStringLiteral("                  FROM vorta_pec.item_ordem_compra_gado i"));
    // A left join, so an item whose species is not found keeps its value in the total although it
    // counts as neither male nor female.
    q.sql().add(QStringLiteral("                  LEFT JOIN vorta_pec.especie_gado eg"));
    q.sql().add(QStringLiteral("                    ON eg.id_especie_gado = i.id_especie_gado"));
    q.sql().add(QStringLiteral("                 WHERE i.id_ordem_compra_gado = c.id_ordem_compra_gado) it"));
    for (const QString& linha : TOrdemCompraRegistro::CondicoesListagem())
        q.sql().add(linha);
}

// The three queries are handed in, not created here, and the search copes with each of them being
// null. Lookup buttons 2, 3 and 4 serve edits 4, 5 and 1 in that order; the F3 handlers and the
// producer locking rely on the same pairing.
TF_OrdemCompraPesquisa::TF_OrdemCompraPesquisa(QWidget* owner, db::Query* mainTable,
                                               db::Query* totalOrdemCompra, db::Query* empresa)
    : TCF_OrdemCompraPesquisa(owner), MainTable(mainTable), Q_TotalOrdemCompra(totalOrdemCompra),
      Q_Empresa(empresa) {
    SpeedButton1->onClick = [this] { SpeedButton1Click(); };
    SpeedButton2->onClick = [this] { SpeedButton2Click(); };
    SpeedButton3->onClick = [this] { SpeedButton3Click(); };
    SpeedButton4->onClick = [this] { SpeedButton4Click(); };
    NumEdit4->OnExit = [this](QObject*) { NumEdit4Exit(); };
    NumEdit5->OnExit = [this](QObject*) { NumEdit5Exit(); };
    NumEdit1->OnExit = [this](QObject*) { NumEdit1Exit(); };
    NumEdit4->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { NumEdit4KeyDown(s, k, m); };
    NumEdit5->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { NumEdit5KeyDown(s, k, m); };
    NumEdit1->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { NumEdit1KeyDown(s, k, m); };
    CheckBox7->onClick = [this] { CheckBox7Click(); };
}

void TF_OrdemCompraPesquisa::FormShow() {
    TCF_OrdemCompraPesquisa::FormShow();
    Q_EspecieGado->close();
    Q_EspecieGado->open();
    // Closed first so that the two type codes take effect on opening. It then stays open: its
    // fields "Assessor" and "Pecuarista" supply the type ids that the code check and the lookups
    // bind.
    Q_Tipo_Entidade->close();
    Q_Tipo_Entidade->param(u"CODIGO_TIPO_ASSESSOR").setInteger(6);
    Q_Tipo_Entidade->param(u"CODIGO_TIPO_PECUARISTA").setInteger(5);
    Q_Tipo_Entidade->open();
    DataInicial->setDate(QDate::currentDate());
    DataFinal->setDate(QDate::currentDate());
    // Key 0 stands for no chosen species; the search sends the same 0 when the combo's key is
    // null.
    DBLookupComboBox1->setKeyValue(db::Value(std::int64_t{0}));
    for (TNumEdit* edit : {NumEdit4, NumEdit5, NumEdit1})
        edit->setValue(0);
    for (ui::Label* nome : {Label6, Label7, Label8})
        nome->setCaption(QString());
    // With both producer codes back at 0 neither producer edit excludes the other.
    habilitaProdutor(NumEdit5, SpeedButton3, true);
    habilitaProdutor(NumEdit1, SpeedButton4, true);
    // The keys are reset together with the edits, as each key is only meaningful beside the code
    // it was resolved from.
    assessor = 0;
    proprietario = 0;
}

// --- codes -----------------------------------------------------------------------------

bool TF_OrdemCompraPesquisa::validaEntidade(TNumEdit* edit, ui::Label* nome, const char16_t* papel,
                                            const QString& mensagem, std::int64_t& chave) {
    // Resolves the code in three steps: the name for the label, the entity's key, then whether
    // that entity holds the wanted role. The key is written to chave before the role is known, so
    // a refusal has to take it back.
    const std::int64_t codigo = codigoDe(edit);
    const db::Value descricao = BuscaValor(QStringLiteral("VORTA_VEN.ENTIDADE"), QStringLiteral("NOME"),
                                           QStringLiteral("CODIGO_ENTIDADE"), QString(), db::Value(codigo));
    nome->setCaption(descricao.isNull() ? QString() : descricao.asText());
    Q_Entidade->close();
    Q_Entidade->param(u"ENTIDADE").setInteger(codigo);
    Q_Entidade->open();
    // An unknown code yields key 0, and the role query below then runs with that 0 instead of
    // needing a branch of its own.
    chave = Q_Entidade->isEmpty() ? 0 : Q_Entidade->field(u"ID_ENTIDADE").asInteger();
    Q_Entidade->close();

    db::Query relacionamento;
    relacionamento.sql().setLines({
        QStringLiteral("SELECT %1 r.id_entidade").arg(Programa),
        QStringLiteral("  FROM vorta_ven.relacionamento_entidade r"),
        QStringLiteral(" WHERE r.id_entidade = :ID_ENTIDADE"),
        QStringLiteral("   AND r.id_tipo_entidade = :ID_TIPO_ENTIDADE"),
    });
    // One row is enough to accept: an entity may hold several roles, and only the one named by
    // papel is asked for here.
    relacionamento.param(u"ID_ENTIDADE").setInteger(chave);
    relacionamento.param(u"ID_TIPO_ENTIDADE").setValue(Q_Tipo_Entidade->field(papel).value());
    relacionamento.open();
    if (!relacionamento.isEmpty())
        return true;
    ui::messageDlg(mensagem, ui::MsgType::Information, ui::Ok);
    // Key, code and name are cleared together, so that a refused code cannot leave its key behind
    // for the search. The focus returns to the edit for another try.
    chave = 0;
    edit->setValue(0);
    nome->setCaption(QString());
    edit->setFocus();
    return false;
}

// Code 0 means every assessor, so it skips the check and its message; any other code must belong
// to an entity with the assessor role.
void TF_OrdemCompraPesquisa::NumEdit4Exit() {
    if (codigoDe(NumEdit4) == 0) {
        assessor = 0;
        Label6->setCaption(QStringLiteral("<Todos>"));
        return;
    }
    validaEntidade(NumEdit4, Label6, u"Assessor",
                   QStringLiteral("O Código selecionado não é um assessor válido! "), assessor);
}

// Edit and lookup button change together; with the button left enabled, a code could still be
// picked into a locked edit.
void TF_OrdemCompraPesquisa::habilitaProdutor(TNumEdit* edit, ui::SpeedButton* botao, bool habilitado) {
    edit->setEnabled(habilitado);
    ui::setColor(edit, QColor::fromRgba(habilitado ? ui::clWhite : ui::clMenu));
    botao->setEnabled(habilitado);
}

// Shared by both producer edits, with outro and outroBotao as the opposite pair. At code 0 the
// opposite pair is freed, but proprietario keeps its old key; that has no effect, because the
// search reads the key only when one of the two codes is not 0.
void TF_OrdemCompraPesquisa::NumEditProdutorExit(TNumEdit* edit, ui::Label* nome, TNumEdit* outro,
                                                 ui::SpeedButton* outroBotao) {
    if (codigoDe(edit) == 0) {
        nome->setCaption(QStringLiteral("<Todos>"));
        habilitaProdutor(outro, outroBotao, true);
        return;
    }
    // Locked before the check, since an accepted code puts its key in the proprietario that both
    // edits share.
    habilitaProdutor(outro, outroBotao, false);
    // A refused code is cleared: the other producer is free again.
    if (!validaEntidade(edit, nome, u"Pecuarista",
                        QStringLiteral("O Código selecionado não é um pecuarista válido! "), proprietario))
        habilitaProdutor(outro, outroBotao, true);
}

void TF_OrdemCompraPesquisa::NumEdit5Exit() {
    NumEditProdutorExit(NumEdit5, Label7, NumEdit1, SpeedButton4);
}

void TF_OrdemCompraPesquisa::NumEdit1Exit() {
    NumEditProdutorExit(NumEdit1, Label8, NumEdit5, SpeedButton3);
}

// --- lookups ---------------------------------------------------------------------------

void TF_OrdemCompraPesquisa::pesquisaEntidade(TNumEdit* edit, const char16_t* papel,
                                              void (TF_OrdemCompraPesquisa::*saida)()) {
    edit->setFocus();
    // With the type query closed the role is null, and the lookup is then bound to type 0.
    const db::Value tipo = Q_Tipo_Entidade->isOpen() ? Q_Tipo_Entidade->field(papel).value() : db::Value();
    const QString sql = QStringLiteral("SELECT %1 DISTINCT e.codigo_entidade \"Entidade\", e.nome \"Nome\",\n"
                                       "       e.cpf_cnpj \"CPF_CNPJ\"\n"
                                       "  FROM vorta_ven.entidade e, vorta_ven.relacionamento_entidade r\n"
                                       " WHERE e.id_entidade = r.id_entidade\n"
                                       "   AND r.id_tipo_entidade = :ID_TIPO_ENTIDADE")
                            .arg(Programa);
    const db::Value codigo = F_PesquisaGlobal5->Open(
        sql, 1, PesquisaColunaNome, PesquisaOperadorContendo, pgWordSearch, QString(),
        {{QStringLiteral("ID_TIPO_ENTIDADE"), tipo.isNull() ? db::Value(std::int64_t{0}) : tipo}});
    // A null answer means nothing was picked: the code, name and key already there stay as they
    // were.
    if (codigo.isNull())
        return;
    // The value is set from code, so the edit's exit handler is called explicitly. A picked entity
    // thus goes through the same check, key and locking as a typed one.
    edit->setValue(codigo.asInteger());
    (this->*saida)();
}

void TF_OrdemCompraPesquisa::SpeedButton2Click() {
    pesquisaEntidade(NumEdit4, u"Assessor", &TF_OrdemCompraPesquisa::NumEdit4Exit);
}

void TF_OrdemCompraPesquisa::SpeedButton3Click() {
    pesquisaEntidade(NumEdit5, u"Pecuarista", &TF_OrdemCompraPesquisa::NumEdit5Exit);
}

void TF_OrdemCompraPesquisa::SpeedButton4Click() {
    pesquisaEntidade(NumEdit1, u"Pecuarista", &TF_OrdemCompraPesquisa::NumEdit1Exit);
}

void TF_OrdemCompraPesquisa::NumEdit4KeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3) {
        // Key is a reference, so zeroing it tells the caller that F3 has been used; this is done
        // before the click, which opens the lookup.
        Key = 0;
        SpeedButton2->click();
    }
}

void TF_OrdemCompraPesquisa::NumEdit5KeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3) {
        Key = 0;
        SpeedButton3->click();
    }
}

void TF_OrdemCompraPesquisa::NumEdit1KeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3) {
        Key = 0;
        SpeedButton4->click();
    }
}

// --- period ----------------------------------------------------------------------------

void TF_OrdemCompraPesquisa::CheckBox7Click() {
    // Ticking the box starts the period again at today and does not bring back earlier dates.
    // Unticking it empties both dates, which the search then fills in itself.
    const bool selecionar = CheckBox7->isChecked();
    RadioGroup1->setEnabled(selecionar);
    DataInicial->setEnabled(selecionar);
    DataFinal->setEnabled(selecionar);
    const QDate dia = selecionar ? QDate::currentDate() : QDate();
    DataInicial->setDate(dia);
    DataFinal->setDate(dia);
}

// --- search ----------------------------------------------------------------------------

void TF_OrdemCompraPesquisa::SpeedButton1Click() {
    // Stopping here leaves both queries untouched, so the results of the previous search stay
    // open.
    if (!terminaEdicao())
        return;
    // A period that ends before it starts finds nothing: refused, not searched.
    if (CheckBox7->isChecked() && DataInicial->date().isValid() && DataFinal->date().isValid() &&
        DataFinal->date() < DataInicial->date()) {
        PageControl1->setCurrentWidget(TabSheet2);
        framework::recusaCampo(DataFinal,
                               QStringLiteral("Atenção! O campo \"Data Final\" não pode ser anterior "
                                              "à \"Data Inicial\"."));
    }
    // Both queries are closed before any parameter changes. Either one may be missing, and the
    // search goes on with the other.
    QList<db::Query*> consultas;
    for (db::Query* q : {MainTable.data(), Q_TotalOrdemCompra.data()})
        if (q) {
            q->close();
            consultas << q;
        }

    // Without an open, non-empty company query, company and production line are both bound as
    // null.
    const bool comEmpresa = Q_Empresa && Q_Empresa->isOpen() && !Q_Empresa->isEmpty();
    const db::Value empresa = comEmpresa ? Q_Empresa->field(u"codigo_empresa").value() : db::Value();
    const db::Value linha = comEmpresa ? Q_Empresa->field(u"id_linha_producao").value() : db::Value();
    // The code decides, not the stored key: with the edit at 0 the filter is 0 whatever assessor
    // still holds.
    const std::int64_t idAssessor = codigoDe(NumEdit4) != 0 ? assessor : 0;
    std::int64_t idProprietario = 0;
    int proprietarioNota = 0;
    // Both branches send the same key; proprietarioNota alone tells the SQL which edit it came
    // from, 0 for NumEdit5 and 1 for NumEdit1. NumEdit5 is asked first and would win if both held
    // a code.
    if (codigoDe(NumEdit5) != 0) {
        idProprietario = proprietario;
    } else if (codigoDe(NumEdit1) != 0) {
        idProprietario = proprietario;
        proprietarioNota = 1;
    }
    const db::Value especie = DBLookupComboBox1->keyValue();
    const std::int64_t idEspecie = especie.isNull() ? 0 : especie.asInteger();
    QDate inicio = DataInicial->date(), fim = DataFinal->date();
    // One missing date replaces both with the server's day, so the date parameters always get real
    // values. A start of the 10th with no end becomes today to today, not the 10th to today.
    if (!inicio.isValid() || !fim.isValid())
        inicio = fim = DataHoraServidor().date();
    // An unticked period gives -1, the index of no item, instead of the radio group's last choice,
    // so the date criterion is not applied by leftover state.
    const int dataEscolhida = CheckBox7->isChecked() ? RadioGroup1->itemIndex() : -1;
    // The position in this array is the parameter's number: the third box fills SITUACAO3.
    // Reordering the entries would filter by the wrong states.
    const QString situacoes[] = {
        CheckBox1->isChecked() ? SituacaoPendente : QString(),
        CheckBox2->isChecked() ? SituacaoFechada : QString(),
        CheckBox3->isChecked() ? SituacaoRecebida : QString(),
        CheckBox4->isChecked() ? SituacaoCalculada : QString(),
        CheckBox5->isChecked() ? SituacaoAprovada : QString(),
        CheckBox6->isChecked() ? SituacaoCancelada : QString(),
    };

    // The list and the totals get identical values, which keeps the totals those of the orders
    // listed. A parameter added to the shared conditions must be bound here for both.
    for (db::Query* q : consultas) {
        q->param(u"EMPRESA").setValue(empresa);
        q->param(u"ID_LINHA_PRODUCAO").setValue(linha);
        q->param(u"ASSESSOR").setInteger(idAssessor);
        q->param(u"PROPRIETARIO").setInteger(idProprietario);
        q->param(u"PROPRIETARIO_NOTA").setInteger(proprietarioNota);
        q->param(u"ID_ESPECIE_GADO").setInteger(idEspecie);
        q->param(u"ID_ORDEM_COMPRA_GADO").setInteger(codigoDe(NumEdit6));
        q->param(u"DATA_INICIO").setDateTime(inicio.startOfDay());
        q->param(u"DATA_FIM").setDateTime(fim.startOfDay());
        // At most one of these four flags is 1, as they all compare the same choice; it selects
        // which date of the order the period applies to.
        q->param(u"ORDEM_COMPRA").setInteger(dataEscolhida == dpOrdemCompra ? 1 : 0);
        q->param(u"ABATE").setInteger(dataEscolhida == dpAbate ? 1 : 0);
        q->param(u"FECHAMENTO").setInteger(dataEscolhida == dpFechamento ? 1 : 0);
        q->param(u"EMISSAO").setInteger(dataEscolhida == dpEmissao ? 1 : 0);
        for (int i = 0; i < 6; ++i)
            q->param(QStringLiteral("SITUACAO%1").arg(i + 1)).setText(situacoes[i]);
    }
    for (db::Query* q : consultas)
        q->open();
    // With only a totals query there is no list to report on or to take a day from.
    if (!MainTable)
        return;
    if (MainTable->isEmpty()) {
        ui::messageDlg(QStringLiteral("Nenhuma ordem de compra encontrada"), ui::MsgType::Information,
                       ui::Ok);
        return;
    }
    // The list may hold orders of any day while the calendar shows a month
    // around its base date: the first order found (the earliest slaughter)
    // becomes the base date, so that it is on screen.
    MainTable->first();
    const db::Field& abate = MainTable->field(u"Data Abate");
    // The callback is optional, and an order without a slaughter date leaves the calendar where it
    // is.
    if (MostraDia && !abate.isNull())
        MostraDia(abate.asDateTime().date());
}

// Opened by itself, the search creates a TF_OrdemCompra to supply its three queries. MostraDia is
// not set here, so a search from this form moves no calendar unless it is assigned afterwards.
VORTA_FORM(TF_OrdemCompraPesquisa) {
    auto* calendario = new TF_OrdemCompra(owner);
    return new TF_OrdemCompraPesquisa(owner, calendario->MainTable, calendario->Q_TotalOrdemCompra,
                                      calendario->Q_Empresa);
}
