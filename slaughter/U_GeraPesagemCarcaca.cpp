/*
 * Writes drawn carcass weighings for one slaughter lot without a scale, and can delete them again.
 * B_SairClick drives a run: it checks the fields, sets the weight range, asks the user, draws and
 * classes the heads into sorteio_, and only then opens the transaction in which rows are inserted
 * or overwritten and the qualities spread. numero_carcaca, sorteio_ and destaExecucao_ carry the
 * run's state from one step to the next, so the order of the steps matters. SpeedButton2Click
 * deletes rows of the species typed in the form. AbreGeraPesagemCarcaca creates the form, shows it
 * modally and destroys it.
 */
#include "U_GeraPesagemCarcaca.h"

#include "framework/NumEdit.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/ValorCampo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Decimal.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "runtime/U_VORTA.h"

#include <QDateTime>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <memory>

ui::FormPointer<TF_GeraPesagemCarcaca> F_GeraPesagemCarcaca;

namespace {

const QString MsgExcede = QStringLiteral("Valor ultrapassa a Quantidade de Cabeças existente no Lote!");
// Ends in a space because the count of rows is appended to it.
const QString MsgConcluido = QStringLiteral("Processamento Concluído com Sucesso! ");

// "1 pesagem gerada", "5 pesagens geradas".
QString contagem(std::size_t n, const QString& singular, const QString& plural) {
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? singular : plural);
}

// Only Yes counts as agreement; any other result of the dialog is taken as No.
bool confirma(const QString& texto) {
    return ui::messageDlg(texto, ui::MsgType::Confirmation, ui::Yes | ui::No) == ui::mrYes;
}

void reabre(db::Query& q) {
    q.close();
    q.open();
}

} // namespace

TF_GeraPesagemCarcaca::TF_GeraPesagemCarcaca(QWidget* owner, db::DataSource* lote, db::DataSource* ordem,
                                             std::int64_t codigo_empresa)
    : TCF_GeraPesagemCarcaca(owner), id_lote_abate_(0), quantidade_prevista_(0),
      codigo_empresa_(codigo_empresa) {
    // The lot's values are copied once, so moving its dataset later does not change the lot a run
    // writes to. Without an open dataset holding a row, the id and the planned quantity stay 0,
    // and any positive head count is then reported as too high on leaving the field.
    db::Query* l = lote ? lote->dataSet() : nullptr;
    if (l && l->isOpen() && !l->isEmpty()) {
        id_lote_abate_ = l->field(u"ID_LOTE_ABATE").asInteger();
        quantidade_prevista_ = l->field(u"QUANTIDADE_PREVISTA").asFloat();
        data_inicio_ = l->field(u"DATA_INICIO").asDateTime();
    }
    DBText2->setDataSource(ordem);
    DBText3->setDataSource(ordem);
    DBText4->setDataSource(lote);
    NumEdit1->OnExit = [this](QObject*) { NumEdit1Exit(); };
    NumEdit3->OnExit = [this](QObject*) { NumEdit3Exit(); };
    NumEdit3->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) { NumEdit3KeyDown(key); };
    SpeedButton12->onClick = [this] { SpeedButton12Click(); };
    SpeedButton2->onClick = [this] { SpeedButton2Click(); };
    SpeedButton1->onClick = [this] { SpeedButton1Click(); };
    // Escape leaves: here the leave button is the generation.
    Sair1->onClick = [this] { SpeedButton1->click(); };
    Random = [this](int n) {
        // uniform_int_distribution needs its lower bound not above its upper one, and n = 0 would
        // ask for 0 to -1. Very small averages get here: a peso_maximo of 0.12 times 3 truncates
        // to 0.
        if (n <= 0)
            return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(gerador_);
    };
}

TF_GeraPesagemCarcaca::~TF_GeraPesagemCarcaca() = default;

std::int64_t TF_GeraPesagemCarcaca::idLote() const {
    return id_lote_abate_;
}

double TF_GeraPesagemCarcaca::quantidadePrevista() const {
    return quantidade_prevista_;
}

void TF_GeraPesagemCarcaca::FormShow() {
    TCF_GeraPesagemCarcaca::FormShow();
    NumEdit1->setValue(db::Decimal::fromDouble(quantidadePrevista()));
    // A lot that already has a start date shows it; otherwise the server's time is proposed, and
    // the value left in the field is stored by the first run.
    VuviveDateTimeEdit1->setDateTime(data_inicio_.isValid() ? data_inicio_ : DataHoraServidor());
    // A default-built mt19937 starts from a fixed state, so without this seed each form would
    // repeat the same draws.
    gerador_.seed(static_cast<std::mt19937::result_type>(QDateTime::currentMSecsSinceEpoch()));
}

// Warns and moves the focus but does not stop the caller, which has to return by itself, as
// B_SairClick does.
void TF_GeraPesagemCarcaca::excedeLote() {
    ui::messageDlg(MsgExcede, ui::MsgType::Error, ui::Ok);
    NumEdit1->setFocus();
}

void TF_GeraPesagemCarcaca::NumEdit1Exit() {
    // Compares the typed count alone; weighings already in the lot are taken into account only in
    // B_SairClick. A count equal to the planned quantity passes.
    if (NumEdit1->Value().toDouble() > quantidadePrevista())
        excedeLote();
}

void TF_GeraPesagemCarcaca::NumEdit3Exit() {
    // Zero means no species was typed, and the description on screen stays as it is.
    if (NumEdit3->Value().isZero())
        return;
    // Decimals are cut before the lookup, so 3.7 searches for species 3, the same code that
    // classing and writing use.
    const db::Value descricao = BuscaValor(QStringLiteral("VORTA_PEC.ESPECIE_GADO"),
                                           QStringLiteral("DESCRICAO"), QStringLiteral("ID_ESPECIE_GADO"),
                                           QString(), db::Value(NumEdit3->Value().truncated(0).toInt64()));
    // A code without a description clears the label, so the text of the previous species does not
    // stay beside the new code.
    Label9->setText(descricao.isNull() ? QString() : descricao.asText());
}

void TF_GeraPesagemCarcaca::NumEdit3KeyDown(int& key) {
    if (key == Qt::Key_F3)
        SpeedButton12->click();
}

void TF_GeraPesagemCarcaca::SpeedButton12Click() {
    NumEdit3->setFocus();
    const db::Value codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT id_especie_gado \"Código\", descricao \"Descrição\", sexo \"Sexo\""
                       " FROM vorta_pec.especie_gado"),
        1, 1, 3, pgSingle, QString());
    // A null result means nothing was chosen: the typed species and its description are kept.
    if (codigo.isNull())
        return;
    NumEdit3->setValue(codigo.asDecimal());
    // The code was set by the program, so the description is refreshed here without waiting for
    // the user to leave the field.
    NumEdit3Exit();
}

double TF_GeraPesagemCarcaca::ArredondaMeioQuilo(double peso) {
    // The drawn weights are sums of tenths and hundredths: cut the binary
    // noise first, or 99.0 could come out as 99.5.
    const double w = std::round(peso * 1e6) / 1e6;
    const double t = std::trunc(w);
    const double f = w - t;
    if (f == 0)
        return w;
    // A weight already on a half stays there and anything beyond it goes to the next kilogram:
    // 99.2 and 99.5 give 99.5, while 99.51 gives 100.
    if (f <= 0.5)
        return t + 0.5;
    return t + 1;
}

// Tenths and hundredths are added as decimals, so a drawn weight is exact
// before it is rounded up.
void TF_GeraPesagemCarcaca::sorteiaPesos(double& peso1, double& peso2) {
    const db::Decimal minimo = db::Decimal::fromDouble(peso_minimo);
    // The first half starts at the minimum and grows by tenths. An average of 100 gives a minimum
    // of 80 and a maximum of 120, so the draw runs from 0 to 359; a draw of 123 adds 12.3 and
    // makes 92.3, stored as 92.5.
    ValorRandomico = Random(static_cast<int>(std::trunc(peso_maximo * 3)));
    db::Decimal calculado =
        db::Decimal(static_cast<std::int64_t>(ValorRandomico)) * db::Decimal::parse(u"0.1") + minimo;
    ValorCalculado = calculado.toDouble();
    peso1 = ArredondaMeioQuilo(ValorCalculado);
    // The second half adds hundredths to the first half's value before rounding, so the halves
    // stay close and the second is not the lighter. From 92.3 the draw runs from 0 to 91; a draw
    // of 50 makes 92.8, stored as 93.
    ValorRandomico = Random(static_cast<int>(std::trunc(ValorCalculado)));
    calculado =
        db::Decimal(static_cast<std::int64_t>(ValorRandomico)) * db::Decimal::parse(u"0.01") + calculado;
    ValorCalculado = calculado.toDouble();
    peso2 = ArredondaMeioQuilo(ValorCalculado);
}

// Finds the weight class for both halves together, by species and company. Returns 0 when the
// query finds none, which SorteiaCabecas treats as a refusal.
std::int64_t TF_GeraPesagemCarcaca::classificacao(double pesoTotal) {
    Q_ClassificacaoPesagem->close();
    Q_ClassificacaoPesagem->param(u"peso_total").setFloat(pesoTotal);
    Q_ClassificacaoPesagem->param(u"id_especie_gado").setInteger(NumEdit3->Value().truncated(0).toInt64());
    Q_ClassificacaoPesagem->param(u"codigo_empresa").setInteger(codigo_empresa_);
    Q_ClassificacaoPesagem->open();
    const std::int64_t id = Q_ClassificacaoPesagem->isEmpty()
                                ? 0
                                : Q_ClassificacaoPesagem->field(u"ID_CLASSIFICACAO_PESAGEM").asInteger();
    Q_ClassificacaoPesagem->close();
    return id;
}

void TF_GeraPesagemCarcaca::SorteiaCabecas(bool umaNaMedia) {
    // The list also feeds the writing step and the final count, so heads of an earlier run must
    // not remain in it.
    sorteio_.clear();
    for (int i = 0; i < quantidade_cabecas; ++i) {
        Cabeca c;
        // A single head takes the typed average for both halves as it stands, without rounding to
        // half kilograms.
        if (umaNaMedia && quantidade_cabecas == 1)
            c.peso1 = c.peso2 = NumEdit2->Value().toDouble();
        else
            sorteiaPesos(c.peso1, c.peso2);
        // Classed by the sum of the rounded halves, the same figures that are written: 92.5 and 93
        // are classed as 185.5.
        c.classe = classificacao(c.peso1 + c.peso2);
        sorteio_.push_back(c);
    }
    // A weighing without its weight class cannot be priced: refused before
    // anything is written.
    for (const Cabeca& c : sorteio_)
        if (c.classe == 0)
            framework::recusaCampo(
                NumEdit2,
                QStringLiteral("Não há Classificação de Pesagem ativa da Espécie ") +
                    QString::number(NumEdit3->Value().truncated(0).toInt64()) +
                    QStringLiteral(" para uma carcaça de ") +
                    QLocale(QLocale::Portuguese, QLocale::Brazil).toString(c.peso1 + c.peso2, 'f', 1) +
                    QStringLiteral(" Kg (as duas meias carcaças). Ajuste a Média ou cadastre a "
                                   "classificação desse peso."),
                ui::MsgType::Error);
}

// Fills the parameters that the insert and the overwrite share; each caller adds the row's id.
// Every call uses up two carcass numbers, so it must run exactly once per head.
void TF_GeraPesagemCarcaca::bindPesagem(db::Query& q, const Cabeca& c) {
    q.param(u"id_classificacao_pesagem").setInteger(c.classe);
    // The counter is raised before use, so it holds the last number given: from 4, this head gets
    // 5 and 6.
    q.param(u"carcaca1").setInteger(++numero_carcaca);
    q.param(u"carcaca2").setInteger(++numero_carcaca);
    q.param(u"peso1").setFloat(c.peso1);
    q.param(u"peso2").setFloat(c.peso2);
    q.param(u"id_especie_gado").setInteger(NumEdit3->Value().truncated(0).toInt64());
}

void TF_GeraPesagemCarcaca::inserePesagem(const Cabeca& c) {
    const std::int64_t id = ProximoSequencial(QStringLiteral("VORTA_PEC.SQ_CARCACA_PESAGEM"));
    // Recorded so that UpdateCarcacas recognises the row as belonging to this run.
    destaExecucao_.insert(id);
    Q_InserePesagem->param(u"id_carcaca_pesagem").setInteger(id);
    bindPesagem(*Q_InserePesagem, c);
    Q_InserePesagem->param(u"id_lote_abate").setInteger(idLote());
    Q_InserePesagem->exec();
}

// Needs sorteio_ filled and numero_carcaca set to the last number in use.
void TF_GeraPesagemCarcaca::GeraPesagens() {
    for (const Cabeca& c : sorteio_)
        inserePesagem(c);
}

void TF_GeraPesagemCarcaca::SobrepoeCarcacas() {
    // Heads and existing rows are paired in the query's order. With fewer heads than rows, the
    // rows left over are not touched: 3 heads over 5 rows leave the last 2 as they were.
    Q_SelecionaPesagens->first();
    for (const Cabeca& c : sorteio_) {
        if (Q_SelecionaPesagens->eof()) {
            // More heads than rows to replace: the rest become new rows,
            // numbered on, so that every head asked for has its weighing.
            inserePesagem(c);
            continue;
        }
        bindPesagem(*Q_SobrepoePesagem, c);
        const std::int64_t id = Q_SelecionaPesagens->field(u"ID_CARCACA_PESAGEM").asInteger();
        // An overwritten row keeps its id but counts as part of this run, so its quality may be
        // changed too.
        destaExecucao_.insert(id);
        Q_SobrepoePesagem->param(u"id_carcaca_pesagem").setInteger(id);
        Q_SobrepoePesagem->exec();
        Q_SelecionaPesagens->next();
    }
}

void TF_GeraPesagemCarcaca::UpdateCarcacas() {
    // Integer arithmetic rounds the 30% share down: 10 heads give 3, 4 give 1, and 3 or fewer give
    // none.
    const int k = quantidade_cabecas * 30 / 100;
    // Opened after the heads are written, so that the rows of this run can be among those it
    // returns.
    Q_PesagensPorPeso->close();
    Q_PesagensPorPeso->param(u"id_lote_abate").setInteger(idLote());
    Q_PesagensPorPeso->open();
    reabre(*Q_Qualidades);
    std::vector<std::int64_t> qualidades;
    for (Q_Qualidades->first(); !Q_Qualidades->eof(); Q_Qualidades->next())
        qualidades.push_back(Q_Qualidades->field(u"ID_QUALIDADE_CARCACA").asInteger());
    Q_Qualidades->close();
    if (!qualidades.empty()) {
        // Only this run's weighings: a scale's weighing keeps its quality.
        int i = 0;
        // Rows of other runs are skipped without raising i, so they do not use up the share; the
        // loop ends early if the rows run out.
        for (Q_PesagensPorPeso->first(); i < k && !Q_PesagensPorPeso->eof(); Q_PesagensPorPeso->next()) {
            const std::int64_t id = Q_PesagensPorPeso->field(u"ID_CARCACA_PESAGEM").asInteger();
            if (!destaExecucao_.contains(id))
                continue;
            // Each quality is given once in the query's order, and the last one repeats. With a
            // share of 3 and two qualities, the rows get the first, the second and the second
            // again.
            const std::size_t q = std::min(static_cast<std::size_t>(i), qualidades.size() - 1);
            Q_AlteraQualidade->param(u"id_qualidade_carcaca").setInteger(qualidades[q]);
            Q_AlteraQualidade->param(u"id_carcaca_pesagem").setInteger(id);
            Q_AlteraQualidade->exec();
            ++i;
        }
    }
    Q_PesagensPorPeso->close();
}

void TF_GeraPesagemCarcaca::VerificaParametros(bool media) {
    // Empty fields first, in the form's order, each focused.
    const std::pair<TNumEdit*, bool> campos[] = {{NumEdit1, true}, {NumEdit3, true}, {NumEdit2, media}};
    for (const auto& [campo, usado] : campos)
        if (usado && campo->Value().isZero())
            framework::recusaCampo(campo, QStringLiteral("É necessário informar os parâmetros!"),
                                   ui::MsgType::Error);
    if (NumEdit1->Value().isNegative())
        framework::recusaCampo(NumEdit1, framework::textoMaiorQueZero(QStringLiteral("Quantidade Cabeças")),
                               ui::MsgType::Error);
    // Negative codes are refused before the lookup, and the remaining ones are cut to whole
    // numbers as in NumEdit3Exit.
    const double especie = NumEdit3->Value().toDouble();
    if (especie < 0 || BuscaValor(QStringLiteral("VORTA_PEC.ESPECIE_GADO"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("ID_ESPECIE_GADO"), QString(),
                                  db::Value(static_cast<std::int64_t>(especie)))
                           .isNull())
        framework::recusaCampo(
            NumEdit3,
            framework::textoCodigoInexistente(QStringLiteral("Espécie"),
                                              QString::number(static_cast<std::int64_t>(especie))),
            ui::MsgType::Error);
    if (media && NumEdit2->Value().isNegative())
        framework::recusaCampo(NumEdit2, framework::textoMaiorQueZero(QStringLiteral("Média")),
                               ui::MsgType::Error);
}

// Runs the whole generation. The steps up to the draw only read and ask, so a No to the first
// question or a refusal leaves the database as it was.
void TF_GeraPesagemCarcaca::B_SairClick() {
    VerificaParametros(true);
    const double cabecas = NumEdit1->Value().toDouble();
    const double media = NumEdit2->Value().toDouble();
    ValorRandomico = 0;
    ValorCalculado = 0;
    quantidade_cabecas = static_cast<int>(std::trunc(cabecas));
    // The range is 20% either side of the average: 100 gives 80 to 120.
    ValorPercentual = media * 20 / 100;
    peso_minimo = media - ValorPercentual;
    peso_maximo = media + ValorPercentual;
    // Ids left from an earlier run would let this one change the qualities of that run's rows.
    destaExecucao_.clear();

    // Stays open through the run, because the id range and the highest carcass numbers are read
    // from it further down.
    Q_ResumoPesagens->close();
    Q_ResumoPesagens->param(u"id_lote_abate").setInteger(idLote());
    Q_ResumoPesagens->open();
    const std::int64_t existentes = Q_ResumoPesagens->field(u"QTDE").asInteger();
    const double prevista = quantidadePrevista();

    if (!confirma(QStringLiteral("Deseja Gerar Pesagens para o Lote selecionado?")))
        return;
    enum class Modo { Gera, Substitui, Acrescenta } modo = Modo::Gera;
    // Answering No to this question does not cancel: the new weighings are added after the
    // existing ones.
    if (existentes != 0)
        modo = confirma(QStringLiteral("Já existem Pesagens para o Lote selecionado, deseja substituí-las?"))
                   ? Modo::Substitui
                   : Modo::Acrescenta;
    const double total = modo == Modo::Gera        ? cabecas
                         : modo == Modo::Substitui ? (cabecas - static_cast<double>(existentes)) + cabecas
                                                   : cabecas + static_cast<double>(existentes);
    // Checked here as well because the check on leaving the field only warns and the user can go
    // on.
    if (total > prevista) {
        excedeLote();
        return;
    }
    // Every head is drawn and classed before the first row is written; the
    // run is then written whole, or not at all.
    SorteiaCabecas(modo != Modo::Substitui);
    // Opened after the questions and the draw, so no transaction is held while a dialog waits for
    // an answer.
    db::Transaction transacao(Q_InserePesagem->database());
    // Only a lot without a start date gets one; an existing date is not overwritten by the one on
    // screen.
    if (!data_inicio_.isValid()) {
        Q_DataInicio->param(u"data_inicio").setDateTime(VuviveDateTimeEdit1->dateTime());
        Q_DataInicio->param(u"id_lote_abate").setInteger(idLote());
        Q_DataInicio->exec();
    }
    if (modo == Modo::Substitui) {
        Q_SelecionaPesagens->close();
        Q_SelecionaPesagens->param(u"id_lote_abate").setInteger(idLote());
        Q_SelecionaPesagens->param(u"menor_id").setValue(Q_ResumoPesagens->field(u"MENOR_ID").value());
        Q_SelecionaPesagens->param(u"maior_id").setValue(Q_ResumoPesagens->field(u"MAIOR_ID").value());
        Q_SelecionaPesagens->open();
        // Two less than the higher number of the first row, so that row keeps its pair and the
        // following ones are numbered on from it: 5 and 6 give 4, and the first head gets 5 and 6
        // again.
        numero_carcaca = std::max(Q_SelecionaPesagens->field(u"CARCACA1").asInteger(),
                                  Q_SelecionaPesagens->field(u"CARCACA2").asInteger()) -
                         2;
        SobrepoeCarcacas();
        Q_SelecionaPesagens->close();
    } else {
        // An empty lot starts at 1. Otherwise numbering goes on after the highest number in either
        // column: 9 and 10 make the next head 11 and 12.
        numero_carcaca = modo == Modo::Gera
                             ? 0
                             : std::max(Q_ResumoPesagens->field(u"MAIOR_CARCACA1").asInteger(),
                                        Q_ResumoPesagens->field(u"MAIOR_CARCACA2").asInteger());
        GeraPesagens();
    }
    // Must follow the writing, which fills destaExecucao_, and come before the commit, so that
    // rows and qualities are saved together.
    UpdateCarcacas();
    transacao.commit();
    // Remembered only after the commit; if a run fails, the next one still writes the date.
    if (!data_inicio_.isValid())
        data_inicio_ = VuviveDateTimeEdit1->dateTime();
    Q_ResumoPesagens->close();
    SpeedButton2->setEnabled(true);
    ui::messageDlg(MsgConcluido + contagem(sorteio_.size(), QStringLiteral("pesagem gerada."),
                                           QStringLiteral("pesagens geradas.")),
                   ui::MsgType::Information, ui::Ok);
}

// Deletes at most as many rows as the head count now in the form, taken from those the query
// returns for this lot and the species now typed.
void TF_GeraPesagemCarcaca::SpeedButton2Click() {
    VerificaParametros(false);
    const auto n = static_cast<int>(NumEdit1->Value().roundHalfAwayFromZero(0).toInt64());
    if (!confirma(QStringLiteral("Deseja Desfazer o Processo? ")))
        return;
    Q_PesagensEspecie->close();
    Q_PesagensEspecie->param(u"id_lote_abate").setInteger(idLote());
    Q_PesagensEspecie->param(u"id_especie_gado").setInteger(NumEdit3->Value().truncated(0).toInt64());
    Q_PesagensEspecie->open();
    std::size_t excluidas = 0;
    {
        // The inner block ends the transaction before any message is shown.
        db::Transaction transacao(Q_ExcluiPesagem->database());
        Q_PesagensEspecie->first();
        // Stops at the head count or at the last row, whichever comes first; excluidas keeps the
        // real number for the message.
        for (int i = 0; i < n && !Q_PesagensEspecie->eof(); ++i) {
            Q_ExcluiPesagem->param(u"id_carcaca_pesagem")
                .setInteger(Q_PesagensEspecie->field(u"ID_CARCACA_PESAGEM").asInteger());
            Q_ExcluiPesagem->exec();
            Q_PesagensEspecie->next();
            ++excluidas;
        }
        transacao.commit();
    }
    Q_PesagensEspecie->close();
    // Undoing is offered once per run: the button is enabled again by the next successful
    // generation.
    SpeedButton2->setEnabled(false);
    if (excluidas == 0)
        ui::messageDlg(QStringLiteral("Nenhuma pesagem gerada da Espécie ") +
                           QString::number(NumEdit3->Value().truncated(0).toInt64()) +
                           QStringLiteral(" neste lote: nada foi desfeito."),
                       ui::MsgType::Information, ui::Ok);
    else
        ui::messageDlg(MsgConcluido + contagem(excluidas, QStringLiteral("pesagem excluída."),
                                               QStringLiteral("pesagens excluídas.")),
                       ui::MsgType::Information, ui::Ok);
}

void TF_GeraPesagemCarcaca::SpeedButton1Click() {
    close();
}

void AbreGeraPesagemCarcaca(QWidget* owner, db::DataSource* lote, db::DataSource* ordem,
                            std::int64_t codigo_empresa) {
    std::unique_ptr<TF_GeraPesagemCarcaca> form(
        new TF_GeraPesagemCarcaca(owner, lote, ordem, codigo_empresa));
    // The global only refers to the form. The unique_ptr owns it and destroys it on return, so the
    // form must not be reached through the global after that.
    F_GeraPesagemCarcaca = form.get();
    ui::execModal(*form);
}
