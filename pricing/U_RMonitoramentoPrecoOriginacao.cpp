/*
 * Gathers the filters of the price report, opens its query and sends the result to the screen or
 * to the printer. Both output buttons end in B_VisualizaClick, which calls AbreRelatorio first and
 * goes on only when that returns true. AbreRelatorio checks the dates, fills the query parameters
 * and then reads the rows once to decide the column layout, so the report elements depend on the
 * data just opened. The supplier is chosen by typing a code or through the lookup, and both ways
 * end in edtFornecedorExit, which shows the name.
 */
#include "U_RMonitoramentoPrecoOriginacao.h"

#include "RelatorioOriginacao.h"
#include "framework/NumEdit.h"
#include "framework/RelatorioPadrao.h"
#include "framework/U_PesquisaGlobal5.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/report/Progress.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WaitCursor.h"
#include "runtime/U_VORTA.h"

#include <cstdint>
#include <optional>

ui::FormPointer<TF_RMonitoramentoPrecoOriginacao> F_RMonitoramentoPrecoOriginacao;

namespace {

// Turns a date into a timestamp at midnight, and an empty or invalid date into a null parameter
// instead of a bogus day.
db::Value dia(const QDate& d) {
    return d.isValid() ? db::Value(QDateTime(d, QTime(0, 0))) : db::Value();
}

// The last two columns, in inches: without "Prazo" the justification takes
// its place; both ways they end at the same right edge.
constexpr double JustificativaEsquerda = 7.5939, JustificativaLargura = 3.5413;
// Making room for "Prazo" moves the left edge by 8.0417 - 7.5939 = 0.4478 inch and narrows the
// column by 3.5413 - 3.0937 = 0.4476 inch, so a change to one number needs its partner changed
// too.
constexpr double JustificativaComPrazoEsquerda = 8.0417, JustificativaComPrazoLargura = 3.0937;

} // namespace

TF_RMonitoramentoPrecoOriginacao::TF_RMonitoramentoPrecoOriginacao(QWidget* owner)
    : TCF_RMonitoramentoPrecoOriginacao(owner) {
    btnFornecedor->onClick = [this] { btnFornecedorClick(); };
    edtFornecedor->OnExit = [this](QObject*) { edtFornecedorExit(); };
    ppHeaderBand2->beforePrint = [this](report::Band&) { ppHeaderBand2BeforePrint(); };
}

TF_RMonitoramentoPrecoOriginacao::~TF_RMonitoramentoPrecoOriginacao() = default;

void TF_RMonitoramentoPrecoOriginacao::FormShow() {
    TCF_RMonitoramentoPrecoOriginacao::FormShow();
    // Closing first makes the company list read afresh each time the form is shown, and it is open
    // before the current company is selected in it.
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboEmpresa->setKeyValue(EmpresaAtual());
    const QDate hoje = DataHoraServidor().date();
    cxDataAbateInicial->setDate(hoje);
    cxDataAbateFinal->setDate(hoje);
}

// --- supplier ------------------------------------------------------------------------

void TF_RMonitoramentoPrecoOriginacao::btnFornecedorClick() {
    // The owners of any order, of any company.
    const QString sql = QStringLiteral("select /*PRG# 3404*/ DISTINCT p.codigo_entidade \"Código\",\n"
                                       "       p.nome \"Nome\", p.cpf_cnpj \"CPF/CNPJ\"\n"
                                       "  from vorta_ven.entidade p, vorta_pec.ordem_compra_gado o\n"
                                       " where o.ID_ENTIDADE_PROPRIETARIO = p.ID_ENTIDADE");
    const db::Value codigo = F_PesquisaGlobal5->Open(sql, 1, PesquisaColunaNome, PesquisaOperadorContendo,
                                                     pgWordSearch, QString());
    // Focus returns to the supplier code before the null test, so this happens whether or not a
    // row was chosen.
    edtFornecedor->setFocus();
    if (codigo.isNull())
        return;
    edtFornecedor->setValue(codigo.asDecimal());
    // Shows the name at once, without waiting for the focus to leave the field.
    edtFornecedorExit();
}

void TF_RMonitoramentoPrecoOriginacao::edtFornecedorExit() {
    // The code is rounded to a whole number, so 12.5 looks up 13; zero stands for all suppliers
    // and skips the lookup.
    const std::int64_t codigo = edtFornecedor->Value().roundHalfAwayFromZero(0).toInt64();
    if (codigo == 0) {
        lblFornecedor->setCaption(QStringLiteral("<Todos>"));
        return;
    }
    const db::Value nome = BuscaValor(QStringLiteral("VORTA_VEN.ENTIDADE"), QStringLiteral("NOME"),
                                      QStringLiteral("CODIGO_ENTIDADE"), QString(), db::Value(codigo));
    if (nome.isNull()) {
        ui::recusa(QStringLiteral("Fornecedor não localizado!"), ui::MsgType::Warning, {}, edtFornecedor);
    }
    lblFornecedor->setCaption(nome.asText());
}

// --- the report ----------------------------------------------------------------------

bool TF_RMonitoramentoPrecoOriginacao::AbreRelatorio() {
    Q_Relatorio->close();
    // An empty date counts as the earliest one.
    const QDate inicio = cxDataAbateInicial->date(), fim = cxDataAbateFinal->date();
    // A start on the 10th with no end is refused, while no start with an end on the 10th passes,
    // as do two empty dates or two equal ones.
    if (inicio.isValid() && (!fim.isValid() || inicio > fim)) {
        ui::messageDlg(
            QStringLiteral("Atenção! Data de Abate Inicial não pode ser maior que a Data de Abate Final"),
            ui::MsgType::Warning, ui::Ok);
        return false;
    }
    Q_Relatorio->param(u"CODIGO_EMPRESA").setValue(DBLookupComboEmpresa->keyValue());
    Q_Relatorio->param(u"data_inicial").setValue(dia(inicio));
    Q_Relatorio->param(u"data_final").setValue(dia(fim));
    // Rounded the same way as in edtFornecedorExit, so the filter uses the code whose name is on
    // display.
    Q_Relatorio->param(u"CODIGO_ENTIDADE")
        .setInteger(edtFornecedor->Value().roundHalfAwayFromZero(0).toInt64());
    Q_Relatorio->param(u"SITUACAO").setText(situacaoDoItem(RdClassificacao->itemIndex()));
    {
        ui::WaitCursor ampulheta;
        Q_Relatorio->open();
    }

    // "Prazo" only when some order has negotiated days.
    const auto coloca = [](report::Element* e, double esquerda, double largura) {
        e->geometry.moveLeft(report::fromInches(esquerda));
        e->geometry.setWidth(report::fromInches(largura));
    };
    // The elements keep their geometry between runs, so the layout without "Prazo" is restored
    // first; otherwise a run with negotiated days would leave its narrower column to the next one.
    for (report::Element* e : {static_cast<report::Element*>(ppLabelJustificativa),
                               static_cast<report::Element*>(ppDBMemoJustificativa)})
        coloca(e, JustificativaEsquerda, JustificativaLargura);
    ppLabelPrazo->visible = false;
    ppDBTextPrazo->visible = false;
    bool comPrazo = false;
    for (Q_Relatorio->first(); !Q_Relatorio->eof() && !comPrazo; Q_Relatorio->next()) {
        const db::Field& dias = Q_Relatorio->field(u"DIAS_PRAZO_NEGOCIADO");
        // Null, zero and negative days do not count; the first positive value ends the loop.
        comPrazo = !dias.isNull() && dias.asDecimal() > db::Decimal(0);
    }
    if (comPrazo) {
        ppLabelPrazo->visible = true;
        ppDBTextPrazo->visible = true;
        for (report::Element* e : {static_cast<report::Element*>(ppLabelJustificativa),
                                   static_cast<report::Element*>(ppDBMemoJustificativa)})
            coloca(e, JustificativaComPrazoEsquerda, JustificativaComPrazoLargura);
    }
    // The scan leaves the cursor past the row that decided it, or at the end, so it goes back for
    // the report to start at the first row.
    Q_Relatorio->first();
    return true;
}

void TF_RMonitoramentoPrecoOriginacao::B_VisualizaClick(ui::SpeedButton* Sender) {
    if (!AbreRelatorio())
        return;
    if (Sender == B_Visualiza) {
        Preview(*ppRelatorio);
        return;
    }
    // Without generated pages the print dialog is not opened.
    if (const auto paginas = report::generateWithProgress(*ppRelatorio, this))
        report::printWithDialog(*paginas, this);
}

void TF_RMonitoramentoPrecoOriginacao::ppHeaderBand2BeforePrint() {
    // The logo once for the form's life; the user on every page.
    framework::carregaLogotipo(*ppImageLogo);
    ppLabelUsuario->caption = UsuarioAtual();
}

VORTA_FORM(TF_RMonitoramentoPrecoOriginacao) {
    return new TF_RMonitoramentoPrecoOriginacao(owner);
}
