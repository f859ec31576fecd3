/*
 * Runs the dialog that changes the classification of a lot's carcasses and closes the lot.
 * AbreReclassificacaoPesagens builds it on the focused lot; showing it settles whether band B is
 * in use and then opens the weighings. Saving gathers the grid's rows into a list, hands them to
 * reclassificacao::GravaReclassificacao and reloads. Closing the lot sets encerrou_, which the
 * opener reads after the modal run to refresh the lots list. The lot id is taken once, in the
 * constructor, and bandaB_ steers both the columns and the validation.
 */
#include "U_ReclassificacaoPesagens.h"

#include "ConsultaOrdemCompra.h"
#include "ReclassificacaoPesagens.h"
#include "U_LoteAbateQuantidadeMortos.h"
#include "ordem/OrdemCompraAtual.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "runtime/U_VORTA.h"

#include <memory>

ui::FormPointer<TF_ReclassificacaoPesagens> F_ReclassificacaoPesagens;

namespace {

// A closed query has no current row to read, so isOpen is tested before isEmpty.
bool temLote(const db::Query& q) {
    return q.isOpen() && !q.isEmpty();
}

} // namespace

TF_ReclassificacaoPesagens::TF_ReclassificacaoPesagens(QWidget* owner, OrdemCompraAtual& detalhe)
    : TCF_ReclassificacaoPesagens(owner), detalhe_(detalhe),
      idLoteAbate_(detalhe.lotesAbate().field(u"ID_LOTE_ABATE").asInteger()) {
    B_Confirma->onClick = [this] { GravaReclassificacao(); };
    btnEncerrarLote->onClick = [this] { btnEncerrarLoteClick(); };
    // Wired before FormShow opens Q_Pesagens, so the first opening already sets the close button's
    // state.
    Q_Pesagens->afterOpen = [this](db::Query&) { Q_PesagensAfterOpen(); };
    ligaValidacoes();
}

// Hangs a null check on each required column. The band B entries look at bandaB_ when a value is
// validated, not here, because ConfiguraBandas sets it only later, at show.
void TF_ReclassificacaoPesagens::ligaValidacoes() {
    struct Obrigatorio {
        const char16_t* campo;
        const char* mensagem;
        bool bandaB;
    };
    static const Obrigatorio obrigatorios[] = {
        {u"ESPECIE_A", "Espécie é um campo obrigatório. Por favor, verifique!", false},
        {u"TIPIFICACAO_A", "Tipificação é um campo obrigatório. Por favor, verifique!", false},
        {u"QUALIDADE_A", "Qualidade é um campo obrigatório. Por favor, verifique!", false},
        {u"CLASSIFICACAO", "Classificação da Pesagem é um campo obrigatório. Por favor, verifique!", false},
        {u"TIPIFICACAO_B", "Tipificação é campo obrigatório. Por favor, verifique!", true},
        {u"QUALIDADE_B", "Qualidade é um campo obrigatório. Por favor, verifique!", true},
    };
    // The entry is captured by copy, since the loop reference is gone by the time a validation
    // runs.
    for (const Obrigatorio& o : obrigatorios)
        Q_Pesagens->fieldOptions(o.campo).onValidate = [this, o](db::Field&, const db::Value& valor) {
            if (valor.isNull() && (!o.bandaB || bandaB_))
                ui::recusa(QString::fromUtf8(o.mensagem));
        };
}

void TF_ReclassificacaoPesagens::FormShow() {
    TCF_ReclassificacaoPesagens::FormShow();
    // The bands come first: AbrePesagens puts a row in edit, and the validators need bandaB_
    // settled by then.
    ConfiguraBandas();
    AbrePesagens();
}

void TF_ReclassificacaoPesagens::ConfiguraBandas() {
    Q_Bandas->close();
    Q_Bandas->param(u"CODIGO_EMPRESA").setValue(EmpresaAtual());
    Q_Bandas->open();
    // A company without a row, or with a value other than 1, works without band B.
    bandaB_ = !Q_Bandas->isEmpty() && Q_Bandas->field(u"UTILIZA_DESCLASSIFICACAO_BANDA").asInteger() == 1;
    for (const int c : {TipificacaoB, QualidadeB}) {
        ui::CxGridColumn coluna = CXG_PesagensDBTableView1->column(c);
        coluna.visible = bandaB_;
        CXG_PesagensDBTableView1->setColumn(c, coluna);
    }
}

void TF_ReclassificacaoPesagens::AbrePesagens() {
    for (db::Query* lista : {Q_Especie, Q_TipificacaoA, Q_TipificacaoB, Q_QualidadeA, Q_QualidadeB}) {
        lista->close();
        lista->open();
    }
    Q_Pesagens->close();
    Q_Pesagens->param(u"ID_LOTE_ABATE").setValue(idLoteAbate_);
    Q_Pesagens->open();
    // Opened after Q_Pesagens because empresa() reads the company from the weighing row.
    Q_Classificacao->close();
    Q_Classificacao->param(u"CODIGO_EMPRESA").setValue(empresa());
    Q_Classificacao->open();
    if (!Q_Pesagens->isEmpty())
        Q_Pesagens->edit();
}

void TF_ReclassificacaoPesagens::Q_PesagensAfterOpen() {
    // A lot without weighings has nothing to close.
    btnEncerrarLote->setEnabled(!Q_Pesagens->isEmpty() && Q_Pesagens->field(u"DATA_ENCERRAMENTO").isNull());
}

// Falls back to the current company while the weighing list is closed or empty.
std::int64_t TF_ReclassificacaoPesagens::empresa() {
    if (temLote(*Q_Pesagens))
        return Q_Pesagens->field(u"CODIGO_EMPRESA").asInteger();
    return EmpresaAtual().asInteger();
}

void TF_ReclassificacaoPesagens::GravaReclassificacao() {
    db::Query& p = *Q_Pesagens;
    if (!temLote(p))
        return;
    // Posts the row still being typed, so that its values are in the list gathered below.
    if (p.isEditing())
        p.post();
    std::vector<reclassificacao::Carcaca> carcacas;
    {
        // The grid is not repainted row by row while the list is walked.
        p.disableControls();
        // Used as a scope guard: the deleter turns the controls back on when the block ends, also
        // if reading a field throws.
        const std::unique_ptr<db::Query, void (*)(db::Query*)> reativa(
            &p, [](db::Query* q) { q->enableControls(); });
        for (p.first(); !p.eof(); p.next())
            carcacas.push_back({p.field(u"ID_CARCACA_PESAGEM").value(), p.field(u"ESPECIE_A").value(),
                                p.field(u"TIPIFICACAO_A").value(), p.field(u"QUALIDADE_A").value(),
                                p.field(u"TIPIFICACAO_B").value(), p.field(u"QUALIDADE_B").value()});
    }
    // Each carcass commits on its own: those before a failure stay changed,
    // and the list shows what the database holds either way.
    try {
        reclassificacao::GravaReclassificacao(carcacas, bandaB_, empresa());
    } catch (...) {
        AbrePesagens();
        // Rethrown after the reload, so the failure still reaches the caller.
        throw;
    }
    AbrePesagens();
}

// Asks for confirmation, checks the database again, asks for the dead animals when the parameters
// want them, and then closes the lot. Each early return leaves encerrou_ false and the dialog
// open.
void TF_ReclassificacaoPesagens::btnEncerrarLoteClick() {
    if (ui::messageDlg(QStringLiteral("Deseja Encerrar o Lote?"), ui::MsgType::Confirmation,
                       ui::Yes | ui::No) != ui::mrYes)
        return;
    // Read again: the lot may have been closed since the list was opened.
    auto encerrado = ordemcompra::consulta(
        QStringLiteral("/*PRG# 3367*/"),
        {QStringLiteral("SELECT data_encerramento FROM vorta_pec.lote_abate WHERE id_lote_abate = :lote")});
    encerrado->param(u"lote").setValue(idLoteAbate_);
    encerrado->open();
    if (!encerrado->isEmpty() && !encerrado->field(u"DATA_ENCERRAMENTO").isNull()) {
        ui::messageBox(QStringLiteral("Atenção!\rEste Lote já foi encerrado."), QStringLiteral("Atenção"),
                       ui::MsgType::Warning, ui::Ok);
        return;
    }
    // Stays true when the dead animals are not asked for, so the closing goes on without that
    // form.
    bool confirmado = true;
    db::Query& parametros = detalhe_.parametros();
    if (parametros.isOpen() && !parametros.isEmpty() &&
        parametros.field(u"INFORMAR_ANIMAIS_MORTOS").asInteger() == 1) {
        db::Query& p = *Q_Pesagens;
        auto mortos = std::make_unique<TF_LoteAbateQuantidadeMortos>(this);
        mortos->AbreLote(idLoteAbate_);
        db::Query& m = *mortos->MainTable;
        m.edit();
        const std::int64_t viagem = p.field(u"QUANTIDADE_MORTO").asInteger();
        const std::int64_t sequestro = p.field(u"QUANTIDADE_MORTOS_SEQUESTRO").asInteger();
        m.field(u"QTDE_MORTOS_VIAGEM").setInteger(viagem);
        m.field(u"QTDE_MORTOS_SEQUESTRO").setInteger(sequestro);
        // The total is derived here from the two counts: 2 dead on the trip and 1 in sequestro
        // give 3. The weights below are added the same way.
        m.field(u"TOTAL_MORTOS").setInteger(viagem + sequestro);
        m.field(u"PESO_MORTOS_VIAGEM").setValue(p.field(u"PESO_MORTOS_VIAGEM").value());
        m.field(u"PESO_MORTOS_SEQUESTRO").setValue(p.field(u"PESO_MORTOS_SEQUESTRO").value());
        m.field(u"PESO_TOTAL_MORTOS")
            .setDecimal(p.field(u"PESO_MORTOS_VIAGEM").asDecimal() +
                        p.field(u"PESO_MORTOS_SEQUESTRO").asDecimal());
        m.field(u"CODIGO_EMPRESA").setValue(p.field(u"CODIGO_EMPRESA").value());
        m.field(u"QTDE_PESADAS").setValue(p.field(u"PESADAS").value());
        mortos->AlteraRegistro(m);
        // Copied out because the form is destroyed at the end of this block.
        confirmado = mortos->vConfirmado;
    }
    if (!confirmado)
        return;
    reclassificacao::EncerraLote(idLoteAbate_, empresa());
    // Reached only if EncerraLote did not throw, and set before close() so that the opener finds
    // it.
    encerrou_ = true;
    close();
}

void TF_ReclassificacaoPesagens::FormClose(bool& accept) {
    db::Query& p = *Q_Pesagens;
    // Counts both a row changed but not yet posted and posted rows still waiting to be written.
    const bool alterado = (p.isEditing() && p.modified()) || (p.isOpen() && p.updatesPending());
    if (alterado &&
        ui::messageDlg(QStringLiteral("As alterações realizadas não serão salvas. Deseja realmente sair?"),
                       ui::MsgType::Confirmation, ui::Yes | ui::No) != ui::mrYes)
        accept = false;
}

void AbreReclassificacaoPesagens(OrdemCompraAtual& detalhe) {
    db::Query& lotes = detalhe.lotesAbate();
    if (!temLote(lotes))
        ui::recusa(QStringLiteral("Selecione o Lote Abate a ser reclassificado."));
    // Kept before the dialog runs: reopening the list below loses the focused row, and locate
    // finds it again by this key.
    const db::Value lote = lotes.field(u"ID_LOTE_ABATE").value();
    F_ReclassificacaoPesagens = new TF_ReclassificacaoPesagens(detalhe.janela(), detalhe);
    // Owns the form and deletes it on return.
    const std::unique_ptr<TF_ReclassificacaoPesagens> dialogo(F_ReclassificacaoPesagens.data());
    ui::execModal(*dialogo);
    // A closed lot may go to invoicing now: its row and buttons say so.
    if (dialogo->encerrou()) {
        lotes.close();
        lotes.open();
        lotes.locate(QStringLiteral("ID_LOTE_ABATE"), {lote});
    }
}

VORTA_FORM(TF_ReclassificacaoPesagens) {
    return new TF_ReclassificacaoPesagens(owner, OrdemCompraNaOrdem(owner, 5001));
}
