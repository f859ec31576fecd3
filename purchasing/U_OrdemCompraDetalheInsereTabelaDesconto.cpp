/*
 * Gathers up to four code filters and hands them, with the order and its company, to the routine
 * that adds the matching discount rows. Each code follows one path: leaving the edit writes its
 * description in the label, the button picks a code from a list and then runs the same exit rule,
 * and F3 presses the button. The company is read when the dialog shows, so that has to happen
 * before the classification list or the confirmation is used. The routine reports back through two
 * callbacks, and whether the first of them ran also decides if the dialog closes.
 */
#include "U_OrdemCompraDetalheInsereTabelaDesconto.h"

#include "ConsultaOrdemCompra.h"
#include "TabelaDescontoOrdem.h"
#include "framework/NumEdit.h"
#include "ordem/OrdemCompraAtual.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "runtime/U_VORTA.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <algorithm>

namespace {

const QString Programa = QStringLiteral("/*PRG# 8970*/");

// A filter of 0 or less means every value.
std::int64_t filtro(const TNumEdit* edit) {
    // Decimals are cut off and negatives raised to zero: 12.7 gives 12, and -3 gives 0, which
    // means every value.
    return std::max<std::int64_t>(0, edit->Value().truncated(0).toInt64());
}

// The same cleaned number as the final filter, so lookups and generation agree on the code.
db::Value codigo(const TNumEdit* edit) {
    return db::Value(filtro(edit));
}

// The edit's description in its label: all values, or the code's
// description; a code that is not found takes the focus back.
void descreve(TNumEdit* edit, ui::Label* rotulo, const char* tabela, const char* chave) {
    if (edit->Value() <= db::Decimal()) {
        rotulo->setText(QStringLiteral("< Todas > "));
        return;
    }
    // The lookup yields null for a code that is not found; it becomes an empty text, which clears
    // the old description and then triggers the return of the focus.
    const db::Value d = BuscaValor(QString::fromLatin1(tabela), QStringLiteral("DESCRICAO"),
                                   QString::fromLatin1(chave), QString(), codigo(edit));
    const QString texto = d.isNull() ? QString() : d.asText();
    rotulo->setText(texto);
    if (texto.isEmpty())
        edit->setFocus();
}

} // namespace

// Keeps a reference to the order and not a copy, so the object behind it must live as long as the
// dialog.
TF_OrdemCompraDetalheInsereTabelaDesconto::TF_OrdemCompraDetalheInsereTabelaDesconto(
    QWidget* owner, OrdemCompraAtual& detalhe)
    : TCF_OrdemCompraDetalheInsereTabelaDesconto(owner), Detalhe(detalhe) {
    const std::pair<TNumEdit*, ui::SpeedButton*> pares[] = {{nedtEspecie, btnEspecie},
                                                            {nedtClassificacao, btnClassificacao},
                                                            {nedtTipificacao, btnTipificacao},
                                                            {nedtQualidade, btnQualidade}};
    // F3 in a code clicks its lookup.
    for (const auto& [edit, botao] : pares)
        edit->OnKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            // Setting the key to zero marks it as used, after the VCL convention. The button is
            // captured by value because the loop's own variables are gone when the key is pressed.
            if (key == Qt::Key_F3) {
                key = 0;
                botao->click();
            }
        };
    nedtEspecie->OnExit = [this](QObject*) { nedtEspecieExit(); };
    nedtClassificacao->OnExit = [this](QObject*) { nedtClassificacaoExit(); };
    nedtTipificacao->OnExit = [this](QObject*) { nedtTipificacaoExit(); };
    nedtQualidade->OnExit = [this](QObject*) { nedtQualidadeExit(); };
    btnEspecie->onClick = [this] { btnEspecieClick(); };
    btnClassificacao->onClick = [this] { btnClassificacaoClick(); };
    btnTipificacao->onClick = [this] { btnTipificacaoClick(); };
    btnQualidade->onClick = [this] { btnQualidadeClick(); };
    btnConfirma->onClick = [this] { btnConfirmaClick(); };
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::FormShow() {
    TCF_OrdemCompraDetalheInsereTabelaDesconto::FormShow();
    nedtEspecie->setFocus();
    auto q = ordemcompra::consulta(
        Programa,
        {QStringLiteral("SELECT codigo_empresa,"),
         QStringLiteral("       to_char(codigo_empresa, '09') || ' - ' || razao_social desc_empresa"),
         QStringLiteral("  FROM vorta_fis.empresa WHERE codigo_empresa = :empresa")});
    // The company comes from the order's current row, not from the session, so the discount rows
    // offered are those of the order's company.
    q->param(u"empresa").setValue(Detalhe.ordem().field(u"Empresa").value());
    q->open();
    // A company that is not found leaves 0 and an empty label instead of raising an error.
    CodigoEmpresa = q->isEmpty() ? 0 : q->field(u"codigo_empresa").asInteger();
    txtEmpresa->setText(q->isEmpty() ? QString() : q->field(u"desc_empresa").asText());
    // Clears what an earlier run left in the bar when the same dialog is shown again.
    barraDeProgresso->setValue(0);
}

// Called on leaving the edit and also after a choice from the list, so both ways end in the same
// label.
void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtEspecieExit() {
    descreve(nedtEspecie, txtEspecie, "VORTA_PEC.ESPECIE_GADO", "ID_ESPECIE_GADO");
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtClassificacaoExit() {
    descreve(nedtClassificacao, txtClassificacao, "VORTA_PEC.CLASSIFICACAO_PESAGEM",
             "ID_CLASSIFICACAO_PESAGEM");
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtTipificacaoExit() {
    descreve(nedtTipificacao, txtTipificacao, "VORTA_PEC.TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO");
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtQualidadeExit() {
    descreve(nedtQualidade, txtQualidade, "VORTA_PEC.QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA");
}

namespace {

// The lookup's choice into the edit, then the edit's exit rule.
template <class Saida>
void escolhe(OrdemCompraAtual& detalhe, TNumEdit* edit, const QString& sql,
             const ParametrosPesquisa& parametros, Saida saida) {
    // Null means nothing was chosen, and the edit and its label stay as they were. After a choice
    // the exit rule is called directly, because the focus is still in the edit and its description
    // would otherwise wait until the user leaves it.
    const db::Value v = detalhe.Pesquisa(pedidoLista(sql, parametros));
    if (v.isNull())
        return;
    edit->setValue(v.asDecimal());
    saida();
}

} // namespace

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnEspecieClick() {
    // The focus moves to the edit before the list opens, so the user comes back to the code and
    // not to the button.
    nedtEspecie->setFocus();
    escolhe(Detalhe, nedtEspecie,
            QStringLiteral("SELECT id_especie_gado \"Código\", descricao \"Descrição\""
                           " FROM vorta_pec.especie_gado ORDER BY descricao"),
            {}, [this] { nedtEspecieExit(); });
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnClassificacaoClick() {
    nedtClassificacao->setFocus();
    // Only a blank species is refused. A typed 0 passes and means every species, as the list's
    // condition shows.
    if (nedtEspecie->text().trimmed().isEmpty()) {
        ui::messageDlg(QStringLiteral("É necessário informar a Espécie Gado!"), ui::MsgType::Warning, ui::Ok);
        nedtEspecie->setFocus();
        return;
    }
    // With species 0 the first half of the condition holds and the classifications of the company
    // are all listed; with species 3 only those of species 3 are.
    escolhe(Detalhe, nedtClassificacao,
            QStringLiteral("SELECT id_classificacao_pesagem \"Código\", descricao \"Descrição\","
                           " peso_inicial \"Peso Inicial\", peso_final \"Peso Final\""
                           " FROM vorta_pec.classificacao_pesagem"
                           " WHERE codigo_empresa = :empresa"
                           " AND (CAST(:especie AS numeric) = 0 OR id_especie_gado = :especie)"
                           " ORDER BY descricao"),
            {{QStringLiteral("empresa"), db::Value(CodigoEmpresa)},
             {QStringLiteral("especie"), codigo(nedtEspecie)}},
            [this] { nedtClassificacaoExit(); });
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnTipificacaoClick() {
    nedtTipificacao->setFocus();
    escolhe(Detalhe, nedtTipificacao,
            QStringLiteral("SELECT id_tipificacao_gado \"Código\", descricao \"Descrição\""
                           " FROM vorta_pec.tipificacao_gado ORDER BY descricao"),
            {}, [this] { nedtTipificacaoExit(); });
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnQualidadeClick() {
    nedtQualidade->setFocus();
    escolhe(Detalhe, nedtQualidade,
            QStringLiteral("SELECT id_qualidade_carcaca \"Código\", descricao \"Descrição\""
                           " FROM vorta_pec.qualidade_carcaca ORDER BY descricao"),
            {}, [this] { nedtQualidadeExit(); });
}

// Nothing to add or a No keeps the dialog open; a failure on a row keeps the
// rows before it (each committed) and the dialog open; done, it closes.
void TF_OrdemCompraDetalheInsereTabelaDesconto::btnConfirmaClick() {
    // The filters are fixed here, before any question or progress, so the whole run works with one
    // set of values.
    const tabeladesconto::Filtro f{
        CodigoEmpresa,           Detalhe.ordem().field(u"Número Ordem Compra").asInteger(),
        filtro(nedtEspecie),     filtro(nedtClassificacao),
        filtro(nedtTipificacao), filtro(nedtQualidade)};
    bool confirmada = false;
    tabeladesconto::Progresso progresso;
    // The total is known only when the generation really starts, so this callback both sizes the
    // bar and records that the user agreed.
    progresso.inicio = [&](int total) {
        confirmada = true;
        barraDeProgresso->setRange(0, total);
        barraDeProgresso->setValue(0);
    };
    progresso.avanca = [&](int linkadas) {
        barraDeProgresso->setValue(linkadas);
        // Lets the bar repaint during the loop but holds back clicks and keys, so a second
        // confirmation cannot start inside the first.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The callbacks hold references to local variables, so they may be used only until this call
    // returns. An exception leaves the method here, before the close.
    tabeladesconto::ConfirmaGeracao(f, progresso);
    if (confirmada)
        close();
}

// The registry supplies an owner alone, so the order is found starting from that owner.
VORTA_FORM(TF_OrdemCompraDetalheInsereTabelaDesconto) {
    return new TF_OrdemCompraDetalheInsereTabelaDesconto(owner, OrdemCompraNaOrdem(owner, 5008));
}
