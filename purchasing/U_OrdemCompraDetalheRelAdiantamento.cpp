/*
 * Opens the data of a cattle purchase settlement and previews, prints or queues it for e-mail in
 * one of two layouts. Each of these actions copies the options from the controls and then runs
 * AbreConsultasAcerto, which loads the company's parameters, checks the layout and opens that
 * layout's queries. relatorio() and relatorioDados() choose by the same layout, so they depend on
 * that call. The before-print handlers set captions, visibility and bank accounts from the open
 * rows. For e-mail, the attachments are built as files, read into memory and stored with the
 * notification in one transaction.
 */
#include "U_OrdemCompraDetalheRelAdiantamento.h"

#include "framework/AnexoWorkflow.h"
#include "framework/NumEdit.h"
#include "framework/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Progress.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WaitCursor.h"
#include "runtime/TempFiles.h"
#include "runtime/U_VORTA.h"
#include "slaughter/RelatorioRomaneioAbate.h"
#include "slaughter/Romaneio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QScopeGuard>
#include <utility>
#include <vector>

namespace {

// The number a label shows, every digit of it; 0 when it shows none.
db::Decimal numeroMostrado(const QString& rotulo) {
    // The comma becomes a point before parsing, so " 2,3 " is read as 2.3. Text that does not
    // convert gives 0 instead of an error.
    try {
        return db::Decimal::parse(QString(rotulo).trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
    } catch (const db::ConversionError&) {
        return {};
    }
}

QString texto(db::Query& q, QStringView campo) {
    // The row test comes first so that no field is read without a row. A missing row, a null and a
    // blank field all give an empty string, so callers need only isEmpty() to choose a default.
    return q.isEmpty() || q.field(campo).isNull() ? QString() : q.field(campo).asText().trimmed();
}

// The advance's caption: it says so when part of it is what the order still
// has to deduct, not what a settlement took.
QString rotuloAdiantamento(db::Query& q) {
    return !q.isEmpty() && !q.field(u"A_DESCONTAR").isNull() && q.field(u"A_DESCONTAR").asInteger() == 1
               ? QStringLiteral("Adiantamento (a descontar)")
               : QStringLiteral("Adiantamento");
}

// A file read and removed; a file that cannot be read is an error.
QByteArray leEApaga(const QString& caminho) {
    QFile arquivo(caminho);
    // Set before the open, so the file is removed also when opening fails and the error is thrown.
    // On success the bytes are already in the result when the guard runs.
    const auto apaga = qScopeGuard([&] { QFile::remove(caminho); });
    if (!arquivo.open(QIODevice::ReadOnly))
        throw db::Error("Não foi possível ler o arquivo " + QFileInfo(caminho).fileName().toStdString());
    return arquivo.readAll();
}

} // namespace

TF_OrdemCompraDetalheRelAdiantamento::TF_OrdemCompraDetalheRelAdiantamento(QWidget* owner)
    : TCF_OrdemCompraDetalheRelAdiantamento(owner) {
    ckbInformaValorAdiantamento->onClick = [this] { ckbInformaValorAdiantamentoClick(); };
    edtValorAdiantamento->OnChange = [this](QObject*) { edtValorAdiantamentoChange(); };
    B_Envia->onClick = [this] { B_EnviaClick(); };
    ppRelatorioA->beforePrint = [this](report::Report&) { ppRelatorioABeforePrint(); };
    // The footer is one band reused for each group, so its handler has to fill the same labels
    // again from the current row every time.
    if (report::Group* g = ppRelatorioB->main().groups().front().get())
        g->footer.beforePrint = [this](report::Band&) { ppGroupFooterBand1BeforePrint(); };
    ppRelatorioA->summary().beforePrint = [this](report::Band&) { ppSummaryBand1BeforePrint(); };
    // Only what is the same for the whole of layout B is set here; whatever depends on the group
    // is left to the footer's handler.
    ppRelatorioB->beforePrint = [this](report::Report&) {
        if (auto* usuario = ppRelatorioB->find<report::Label>(u"ppLabelUsuarioB"))
            usuario->caption = UsuarioAtual();
        const bool idade = agrupaPorIdade();
        for (const char16_t* nome : {u"lblIdadeB", u"IDADE"})
            if (report::Element* e = ppRelatorioB->findElement(nome))
                e->visible = idade;
    };
    FormCreate();
}

TF_OrdemCompraDetalheRelAdiantamento::~TF_OrdemCompraDetalheRelAdiantamento() = default;

// vORDEM_COMPRA and vFILTRA_LOTE_ABATE must be set before the form is shown, because the advance
// is looked up by them.
void TF_OrdemCompraDetalheRelAdiantamento::FormShow() {
    TCF_OrdemCompraDetalheRelAdiantamento::FormShow();
    ckbImprimirGraxaria->setChecked(false);
    ckbInformaValorAdiantamento->setChecked(true);
    // Called directly so that the edit's read-only state and vINFORMA_ADTO agree with the box just
    // set, without relying on a click. With the box checked it leaves the amount alone.
    ckbInformaValorAdiantamentoClick();
    Q_Adiantamento->close();
    Q_Adiantamento->param(u"ID_ORDEM_COMPRA_GADO").setInteger(vORDEM_COMPRA);
    Q_Adiantamento->param(u"FILTRA_LOTE_ABATE").setInteger(vFILTRA_LOTE_ABATE);
    Q_Adiantamento->open();
    edtValorAdiantamento->setValue(Q_Adiantamento->field(u"VALOR_ADIANTAMENTO").asDecimal());
    // Copies the loaded amount into vVALOR_ADIANTAMENTO whether or not setting the edit raises its
    // change event.
    edtValorAdiantamentoChange();
}

// Keeps three things in step: the amount, the edit's lock and the vINFORMA_ADTO flag passed to the
// report queries. Unchecking sets the amount to 0; checking again only unlocks the edit, and the
// loaded amount returns when the form is next shown.
void TF_OrdemCompraDetalheRelAdiantamento::ckbInformaValorAdiantamentoClick() {
    const bool informa = ckbInformaValorAdiantamento->isChecked();
    if (!informa)
        edtValorAdiantamento->setValue(0);
    edtValorAdiantamento->setReadOnly(!informa);
    edtValorAdiantamento->setBackgroundRole(informa ? QPalette::Base : QPalette::Button);
    vINFORMA_ADTO = informa ? 1 : 0;
}

void TF_OrdemCompraDetalheRelAdiantamento::edtValorAdiantamentoChange() {
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->Value();
}

// Takes the amount and the graxaria option straight from the controls just before use.
// vINFORMA_ADTO is not read here because the checkbox's click handler keeps it.
void TF_OrdemCompraDetalheRelAdiantamento::leOpcoes() {
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->Value();
    vIMPRIME_GRAXARIA = ckbImprimirGraxaria->isChecked() ? 1 : 0;
}

bool TF_OrdemCompraDetalheRelAdiantamento::agrupaPorIdade() const {
    // AgruparPorIdade is an optional callback; while it is unset the answer is false and the age
    // elements stay hidden.
    return AgruparPorIdade && AgruparPorIdade();
}

// Answers from the row AbreConsultasAcerto last loaded into Q_Parametros. Without a row the result
// is empty, which that method rejects as a layout.
QString TF_OrdemCompraDetalheRelAdiantamento::layoutAcerto() {
    return texto(*Q_Parametros, u"LAYOUT_ACERTO");
}

// Loads everything one statement needs, in a fixed order: the parameters give the company code for
// Q_Parametro_Compra and the layout that decides which report query opens. Each query is closed
// before its parameters are set, so that opening it reads the new values. A layout other than A or
// B, an empty one included, throws before either report query is touched. The query of the layout
// not in use keeps its earlier state.
void TF_OrdemCompraDetalheRelAdiantamento::AbreConsultasAcerto(int graxaria, int reciboUnico, int informaAdto,
                                                               int filtraLote,
                                                               const db::Decimal& adiantamento,
                                                               std::int64_t ordem) {
    Q_Parametros->close();
    Q_Parametros->param(u"ID_ORDEM_COMPRA_GADO").setInteger(ordem);
    Q_Parametros->open();
    // Drops the accounts read for an earlier order; contasBancarias opens the one it needs when
    // report A prints.
    for (db::Query* c : {Q_ContasBancariasEntidade, Q_AcertoContasBancarias, Q_AllContasBancarias2})
        c->close();
    Q_Parametro_Compra->close();
    Q_Parametro_Compra->param(u"CODIGO_EMPRESA").setValue(Q_Parametros->field(u"CODIGO_EMPRESA").value());
    Q_Parametro_Compra->open();
    // Without a statement of its own nothing may be shown, printed or queued.
    const QString layout = layoutAcerto();
    if (layout != QStringLiteral("A") && layout != QStringLiteral("B"))
        throw db::Error(
            "O layout de acerto \"" + layout.toStdString() +
            "\" da empresa não tem relatório. Configure o layout A ou B nos parâmetros de compra.");
    if (layout == QStringLiteral("B")) {
        db::Query& b = *Q_RelatorioB;
        b.close();
        b.param(u"ADIANTAMENTO").setDecimal(adiantamento);
        b.param(u"INFORMA_ADTO").setInteger(informaAdto);
        b.param(u"ID_ORDEM_COMPRA_GADO").setInteger(ordem);
        b.param(u"FILTRA_LOTE_ABATE").setInteger(filtraLote);
        b.param(u"IMPRIME_RECIBO_UNICO").setInteger(reciboUnico);
        b.param(u"GRAXARIA").setInteger(graxaria);
        // Layout B takes its rate from the text in v_rotulo_funrural, where layout A uses the
        // number in v_aliquota_funrural. Text that does not convert sends 0.
        b.param(u"ALIQUOTA_FUNRURAL").setDecimal(numeroMostrado(v_rotulo_funrural));
        b.open();
        // The payment query and the currency format of the total are set up for layout A alone, so
        // layout B is complete here.
        return;
    }
    db::Query& q = *Q_RelatorioA;
    q.close();
    q.param(u"ADIANTAMENTO").setDecimal(adiantamento);
    q.param(u"INFORMA_ADTO").setInteger(informaAdto);
    q.param(u"ID_ORDEM_COMPRA_GADO").setInteger(ordem);
    q.param(u"FILTRA_LOTE_ABATE").setInteger(filtraLote);
    q.param(u"ALIQUOTA_FUNRURAL").setDecimal(v_aliquota_funrural);
    q.param(u"GRAXARIA").setInteger(graxaria);
    q.param(u"POR_IDADE").setInteger(agrupaPorIdade() ? 1 : 0);
    q.open();
    db::Query& v = *Q_AcertoFormaPagamento;
    v.close();
    v.param(u"ID_ORDEM_COMPRA_GADO").setInteger(ordem);
    v.param(u"FILTRA_LOTE_ABATE").setInteger(filtraLote);
    v.open();
    // The total's format follows the currency of the row just opened: DOLAR gets a "USD " prefix,
    // GUARANI a "GS " prefix and no decimals, and any other text, an empty one included, no
    // prefix. It is assigned on each run, so an earlier order's currency does not stay.
    const QString moeda = texto(q, u"DESCRICAO_MOEDA");
    ppTotalGeral->displayFormat = moeda == QStringLiteral("DOLAR")     ? QStringLiteral("\"USD \",#0.00##")
                                  : moeda == QStringLiteral("GUARANI") ? QStringLiteral("\"GS \",#0")
                                                                       : QStringLiteral(",#0.00##");
}

// The producer's register accounts when asked for; else, for a company that
// pays into payee accounts, the order's ones or, without any, the register's.
void TF_OrdemCompraDetalheRelAdiantamento::contasBancarias() {
    // The accounts print either in the page header, when the box is checked, or in this last
    // section. The two never show together: the checked branch leaves contas null, and the other
    // leaves the header's columns empty.
    report::Section& secao = *ppRelatorioA->sections().back();
    db::Query* contas = nullptr;
    // The producer's id comes from the current row of Q_RelatorioA, so that query must be open.
    // With no rows the id is null and is passed to the account queries as such.
    const db::Value pecuarista =
        Q_RelatorioA->isEmpty() ? db::Value() : Q_RelatorioA->field(u"ID_PECUARISTA").value();
    const auto abre = [](db::Query* q, QStringView parametro, const db::Value& valor) {
        q->close();
        q->param(parametro).setValue(valor);
        q->open();
        return q;
    };
    // The header's block: bank, branch and account of each register account.
    QStringList colunas[6];
    if (ckbContasBancarias->isChecked()) {
        db::Query& q = *abre(Q_ContasBancariasEntidade, u"ID_ENTIDADE", pecuarista);
        for (q.first(); !q.eof(); q.next()) {
            // Each account adds one entry to all six columns, also when a field is blank, so that
            // the same line number in every memo belongs to the same account.
            colunas[0] << QStringLiteral("Banco:");
            colunas[1] << texto(q, u"BANCO");
            colunas[2] << QStringLiteral("Agência:");
            colunas[3] << texto(q, u"AGENCIA_DV");
            colunas[4] << QStringLiteral("Conta Corrente:");
            colunas[5] << texto(q, u"CONTA_DV");
        }
    } else if (!Q_Parametro_Compra->isEmpty() &&
               Q_Parametro_Compra->field(u"CONTA_BANCARIA_FAVORECIDO").asInteger() == 1) {
        contas = abre(Q_AcertoContasBancarias, u"ID_ORDEM_COMPRA_GADO", db::Value(vORDEM_COMPRA));
        lblContasBancarias->caption = QStringLiteral("Contas Bancárias:  SR5");
        if (contas->isEmpty()) {
            contas = abre(Q_AllContasBancarias2, u"ID_ENTIDADE", pecuarista);
            lblContasBancarias->caption = QStringLiteral("Contas Bancárias:  SR2");
        }
    }
    // One flag drives the title, the memos and the header's height. Two accounts give 39 + 3.6 * 2
    // = 46.2, and none gives 36. All are set both ways because the report object is used again by
    // later runs.
    const bool cabecalho = !colunas[0].isEmpty();
    if (report::Element* e = ppRelatorioA->findElement(u"lblContasCabecalho"))
        e->visible = cabecalho;
    const char16_t* const memos[] = {u"contasCabecalhoRotuloBanco",   u"contasCabecalhoBanco",
                                     u"contasCabecalhoRotuloAgencia", u"contasCabecalhoAgencia",
                                     u"contasCabecalhoRotuloConta",   u"contasCabecalhoConta"};
    for (int i = 0; i < 6; ++i)
        if (auto* m = ppRelatorioA->find<report::Memo>(memos[i])) {
            m->lines = colunas[i];
            m->visible = cabecalho;
        }
    // Room below the accounts' lines before the statement's column headings.
    ppRelatorioA->pageHeader().height = cabecalho ? 39 + 3.6 * static_cast<double>(colunas[0].size()) : 36;
    const bool mostra = contas && !contas->isEmpty();
    // Without accounts the section loses its data set and its bands are hidden, so those of an
    // earlier run do not print again.
    secao.dataSet = mostra ? contas : nullptr;
    for (report::Band* b : secao.bands())
        b->visible = mostra;
}

namespace {

QString formata(const db::Value& v, const char* formato) {
    // A null stays blank on the report instead of printing as zero.
    if (v.isNull())
        return {};
    return db::formatNumber(QString::fromLatin1(formato), v.asDecimal());
}

} // namespace

// Serves both layouts by building element names from the prefix: "feto" gives "fetoTitulo",
// "fetoCabecalho0" and "fetoColuna0". The query runs once per lot and the rows are appended in the
// order of the lots, so each column is one continuous list. With no lots or no weighings the whole
// block is hidden.
void TF_OrdemCompraDetalheRelAdiantamento::preencheFeto(report::Report& relatorio, report::Band& banda,
                                                        double y, const QString& prefixo,
                                                        const std::vector<std::int64_t>& lotes) {
    QStringList colunas[4];
    db::Query& q = *Q_PesagemFeto;
    for (const std::int64_t lote : lotes) {
        q.close();
        q.param(u"ID_LOTE_ABATE").setInteger(lote);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            // Every row adds to all four columns, with an empty string for a null weight, which
            // keeps the lines side by side.
            colunas[0] << texto(q, u"SEQUENCIA_ABATE");
            colunas[1] << formata(q.field(u"PESO").value(), "#,##0.000");
            colunas[2] << formata(q.field(u"PESO_BRUTO").value(), "#,##0.000");
            colunas[3] << formata(q.field(u"TARA").value(), "#,##0.000");
        }
    }
    q.close();
    const bool tem = !colunas[0].isEmpty();
    if (report::Element* e = relatorio.findElement(prefixo + QStringLiteral("Titulo")))
        e->visible = tem;
    for (int i = 0; i < 4; ++i) {
        if (report::Element* e = relatorio.findElement(prefixo + QStringLiteral("Cabecalho%1").arg(i)))
            e->visible = tem;
        if (auto* m = relatorio.find<report::Memo>(prefixo + QStringLiteral("Coluna%1").arg(i))) {
            m->visible = tem;
            m->lines = colunas[i];
        }
    }
    // Computed from the caller's base height y and not from the band's current height, because the
    // band is reused and would otherwise grow by CabecalhoFeto at each printing.
    banda.height = y + (tem ? CabecalhoFeto : 0);
}

// The fetus weighings of the smallest chosen lot and the summary's captions.
void TF_OrdemCompraDetalheRelAdiantamento::ppSummaryBand1BeforePrint() {
    // Holds at most one lot, that of the query's current row. Without a row or with a null lot it
    // stays empty, and preencheFeto then hides the block.
    std::vector<std::int64_t> lotes;
    if (!Q_RelatorioA->isEmpty() && !Q_RelatorioA->field(u"ID_LOTE_ABATE").isNull())
        lotes.push_back(Q_RelatorioA->field(u"ID_LOTE_ABATE").asInteger());
    preencheFeto(*ppRelatorioA, ppRelatorioA->summary(), AlturaResumoA, QStringLiteral("feto"), lotes);
}

// The group's quality and age summaries for its sequence, and the fetus
// weighings of its lot (of every chosen lot for a single statement).
void TF_OrdemCompraDetalheRelAdiantamento::ppGroupFooterBand1BeforePrint() {
    const db::Value sequencia = Q_RelatorioB->field(u"SEQUENCIA").value();
    std::vector<std::int64_t> lotes;
    // Sequence 0 takes its lots from QLotes, since one footer then stands for all of them. Any
    // other sequence, a null one included, uses the lot of the current row.
    if (!sequencia.isNull() && sequencia.asInteger() == 0) {
        QLotes->close();
        QLotes->open();
        for (QLotes->first(); !QLotes->eof(); QLotes->next())
            lotes.push_back(QLotes->field(u"ID_LOTE_ABATE").asInteger());
        QLotes->close();
    } else if (!Q_RelatorioB->field(u"ID_LOTE_ABATE").isNull()) {
        lotes.push_back(Q_RelatorioB->field(u"ID_LOTE_ABATE").asInteger());
    }
    report::Band& rodape = ppRelatorioB->main().groups().front()->footer;
    preencheFeto(*ppRelatorioB, rodape, AlturaRodapeB, QStringLiteral("fetoB"), lotes);
    // Fundepec on its own line when Fundesa took its place; the advance
    // says when it is still to be deducted.
    const bool ambos = !Q_RelatorioB->field(u"VALOR_FUNDEPEC_FUNDESA").isNull();
    for (const char16_t* nome : {u"lblFundepecFundesaB", u"VALOR_FUNDEPEC_FUNDESA"})
        if (report::Element* e = ppRelatorioB->findElement(nome))
            e->visible = ambos;
    if (auto* l = ppRelatorioB->find<report::Label>(u"lblAdiantamentoB"))
        l->caption = rotuloAdiantamento(*Q_RelatorioB);
    // A null or zero VALOR_FUNDESA keeps the FundePec caption; a value such as 10.00 changes it to
    // Fundesa.
    if (auto* l = ppRelatorioB->find<report::Label>(u"lblFundepecB"))
        l->caption = !Q_RelatorioB->field(u"VALOR_FUNDESA").isNull() &&
                             Q_RelatorioB->field(u"VALOR_FUNDESA").asDecimal() > db::Decimal()
                         ? QStringLiteral("Fundesa")
                         : QStringLiteral("FundePec:");
    // Fills labels named prefix, line and column, counted from 0: "qualidade_1_2" receives
    // PESO_LIQUIDO of the second quality row. The column is the position in campos, so reordering
    // that list moves values to other labels. An empty format means the field is printed as text,
    // and a label absent from the report is passed over.
    const auto preenche = [&](db::Query& q, const char* prefixo,
                              std::initializer_list<std::pair<const char16_t*, const char*>> campos) {
        q.close();
        q.param(u"ID_ORDEM_COMPRA_GADO").setInteger(vORDEM_COMPRA);
        q.param(u"FILTRA_LOTE_ABATE").setInteger(vFILTRA_LOTE_ABATE);
        q.param(u"SEQUENCIA").setValue(sequencia);
        q.open();
        q.first();
        // Goes through a fixed number of lines, not through the rows. Labels past the last row are
        // emptied, or they would still show the previous group's text; rows past LinhasResumo are
        // not printed.
        for (int linha = 0; linha < LinhasResumo; ++linha) {
            int coluna = 0;
            for (const auto& [campo, formato] : campos) {
                auto* l = ppRelatorioB->find<report::Label>(
                    QStringLiteral("%1_%2_%3").arg(QLatin1String(prefixo)).arg(linha).arg(coluna));
                if (l)
                    l->caption = q.eof()    ? QString()
                                 : *formato ? formata(q.field(campo).value(), formato)
                                            : texto(q, campo);
                ++coluna;
            }
            if (!q.eof())
                q.next();
        }
    };
    // The PERCENTUAL column exists only in this summary, so from column 3 on the same column
    // number stands for a different field in the age summary below.
    preenche(*Q_ResumoQualidadeB, "qualidade",
             {{u"QUALIDADE", ""},
              {u"QUANTIDADE", "#,0"},
              {u"PESO_LIQUIDO", "#,##0.00"},
              {u"PERCENTUAL", "0"},
              {u"MEDIA_KG", "#,##0.00"},
              {u"MEDIA_ARROBA", "#,##0.00"}});
    preenche(*Q_ResumoIdadeB, "idade",
             {{u"IDADE", ""},
              {u"QUANTIDADE", "#,0"},
              {u"PESO_LIQUIDO", "#,##0.00"},
              {u"MEDIA_KG", "#,##0.00"},
              {u"MEDIA_ARROBA", "#,##0.00"}});
}

// Anything but B gives report A. That is enough because AbreConsultasAcerto has already refused
// other layouts, so it must run first for the current order.
report::Report& TF_OrdemCompraDetalheRelAdiantamento::relatorio() {
    return layoutAcerto() == QStringLiteral("B") ? *ppRelatorioB : *ppRelatorioA;
}

// Must choose by the same test as relatorio(), so that the e-mail's texts and addresses come from
// the data behind the attached statement.
db::Query& TF_OrdemCompraDetalheRelAdiantamento::relatorioDados() {
    return layoutAcerto() == QStringLiteral("B") ? *Q_RelatorioB : *Q_RelatorioA;
}

// Fits report A to the company and the order just before it prints. Visibility is set to true or
// false on each run, never only switched on, because the same report object serves later orders.
// An empty parameter or report query counts as an option turned off or gives the default caption.
void TF_OrdemCompraDetalheRelAdiantamento::ppRelatorioABeforePrint() {
    ppLabelUsuario->caption = UsuarioAtual();
    const QString funrural = texto(*Q_Parametros, u"DESCRICAO_FUNRURAL");
    lblFunrural->caption = funrural.isEmpty() ? QStringLiteral("Funrural") : funrural;
    lblDespesas->caption =
        !Q_Parametros->isEmpty() && Q_Parametros->field(u"DIGITA_FUNRURAL_ORDEM_COMPRA").asInteger() == 1
            ? QStringLiteral("Descontos")
            : QStringLiteral("Despesas");
    const bool inss = !Q_Parametros->isEmpty() && Q_Parametros->field(u"IMPRIME_INSS").asInteger() == 1;
    lblFunrural->visible = inss;
    if (report::Element* valor = ppRelatorioA->findElement(u"VALOR_FUNRURAL"))
        valor->visible = inss;
    // Without the Funrural's line the TFSA it carries prints on its own.
    const bool tfsa = !inss && !Q_RelatorioA->isEmpty() && !Q_RelatorioA->field(u"DESCONTO_TFSA").isNull() &&
                      Q_RelatorioA->field(u"DESCONTO_TFSA").asDecimal() > db::Decimal();
    for (const char16_t* nome : {u"lblTFSA", u"DESCONTO_TFSA"})
        if (report::Element* e = ppRelatorioA->findElement(nome))
            e->visible = tfsa;
    // Label and value are switched together by name, and a name the report does not contain is
    // passed over.
    const auto mostra = [this](std::initializer_list<const char16_t*> nomes, bool visivel) {
        for (const char16_t* nome : nomes)
            if (report::Element* e = ppRelatorioA->findElement(nome))
                e->visible = visivel;
    };
    db::Query& a = *Q_RelatorioA;
    mostra({u"lblBonusFidelidade", u"VALOR_BONUS_FIDELIDADE", u"lblBonusUE", u"VALOR_BONUS_UE",
            u"lblBonusQualidade", u"VALOR_BONUS_QUALIDADE", u"PERC_BONUS_FIDELIDADE",
            u"lblPERC_BONUS_FIDELIDADE", u"PERC_BONUS_UE", u"lblPERC_BONUS_UE", u"PERC_BONUS_QUALIDADE",
            u"lblPERC_BONUS_QUALIDADE"},
           !a.isEmpty() && a.field(u"PROGRAMA_BONUS").asInteger() == 1);
    mostra({u"lblValorGTA", u"VALOR_GTA", u"lblValorComissao", u"VALOR_COMISSAO", u"lblValorFrete",
            u"VALOR_FRETE"},
           !Q_Parametros->isEmpty() &&
               Q_Parametros->field(u"IMPR_FRETE_COMISS_DESPESA_GTA").asInteger() == 1);
    mostra({u"lblIdade", u"IDADE"}, agrupaPorIdade());
    // The currency shows only when the company's country code is present and differs from 55; a
    // null code hides it.
    mostra({u"lblMoneda", u"DESCRICAO_MOEDA"}, !a.isEmpty() && !a.field(u"CODIGO_PAIS_EMPRESA").isNull() &&
                                                   a.field(u"CODIGO_PAIS_EMPRESA").asInteger() != 55);
    // Has to run while Q_RelatorioA is open on a row, as the producer's id is read from there.
    contasBancarias();
    // Fundesa wins over a configured caption: with VALOR_FUNDESA at 10.00 the line reads "Fundesa"
    // even if the company named the field. With 0 or null, the configured name is used, or
    // "Fundepec" when that is blank.
    const bool fundesa = !a.isEmpty() && !a.field(u"VALOR_FUNDESA").isNull() &&
                         a.field(u"VALOR_FUNDESA").asDecimal() > db::Decimal();
    const QString fundepec = texto(*Q_Parametros, u"DESCRICAO_CAMPO_FUNDEPEC");
    const QString fundeinfra = texto(*Q_Parametros, u"DESCRICAO_CAMPO_FUNDEINFRA");
    if (auto* l = ppRelatorioA->find<report::Label>(u"lblFundepec"))
        l->caption = fundesa              ? QStringLiteral("Fundesa")
                     : fundepec.isEmpty() ? QStringLiteral("Fundepec")
                                          : fundepec;
    if (auto* l = ppRelatorioA->find<report::Label>(u"lblFundeinfra"))
        l->caption = fundeinfra.isEmpty() ? QStringLiteral("Fundeinfra") : fundeinfra;
    // Fundepec on its own line when Fundesa took its place above.
    mostra({u"lblFundepecFundesa", u"VALOR_FUNDEPEC_FUNDESA"},
           !a.isEmpty() && !a.field(u"VALOR_FUNDEPEC_FUNDESA").isNull());
    if (auto* l = ppRelatorioA->find<report::Label>(u"lblFundepecFundesa"))
        l->caption = fundepec.isEmpty() ? QStringLiteral("Fundepec") : fundepec;
    lblAdiantamento->caption = rotuloAdiantamento(a);
}

void TF_OrdemCompraDetalheRelAdiantamento::B_VisualizaClick() {
    // Comes first because the values passed below are read from the members, not from the
    // controls.
    leOpcoes();
    AbreConsultasAcerto(vIMPRIME_GRAXARIA, vIMPRIME_RECIBO_UNICO, vINFORMA_ADTO, vFILTRA_LOTE_ABATE,
                        vVALOR_ADIANTAMENTO, vORDEM_COMPRA);
    Preview(relatorio());
}

void TF_OrdemCompraDetalheRelAdiantamento::B_ImprimeClick() {
    leOpcoes();
    AbreConsultasAcerto(vIMPRIME_GRAXARIA, vIMPRIME_RECIBO_UNICO, vINFORMA_ADTO, vFILTRA_LOTE_ABATE,
                        vVALOR_ADIANTAMENTO, vORDEM_COMPRA);
    // An empty result means there are no pages, so the print dialog is not opened.
    if (const auto paginas = report::generateWithProgress(relatorio(), this))
        report::printWithDialog(*paginas, this);
}

void TF_OrdemCompraDetalheRelAdiantamento::B_EnviaClick() {
    leOpcoes();
    EnviarEmail();
}

// Creates the text printer on first use and keeps it, so that the files of all lots go through the
// same object. The form owns it; callers get only a reference.
textprint::TextPrinter& TF_OrdemCompraDetalheRelAdiantamento::impressora() {
    if (!RDprint1_)
        RDprint1_ = std::make_unique<textprint::TextPrinter>();
    return *RDprint1_;
}

// Writes the romaneio files and returns their paths; the caller has to remove them. Layout H gives
// one PDF for the whole order, any other layout one file for each row of QLotes. The second case
// reads the company code from Q_Parametros, which must already be open.
QStringList TF_OrdemCompraDetalheRelAdiantamento::GeraArquivosRomaneio() {
    const auto ordem = vORDEM_COMPRA;
    QStringList arquivos;
    // A file already written is removed when a later one fails.
    auto limpa = qScopeGuard([&] {
        for (const QString& a : std::as_const(arquivos))
            QFile::remove(a);
    });
    if (slaughter::layoutArquivo(LeConfiguracao(QStringLiteral("LAYOUT_ROMANEIO_ORDEM_COMPRA"))) ==
        slaughter::LayoutRomaneio::H) {
        slaughter::RelatorioRomaneioAbate romaneio(nullptr);
        romaneio.abreOrdem(ordem, vFILTRA_LOTE_ABATE == 1);
        // The file name is also the attachment's name. For order 123 it is
        // ROMANEIO_DE_ABATE_ACERTO_OC123.PDF.
        const QString nome =
            QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC") + QString::number(ordem) + QStringLiteral(".PDF");
        const QString caminho = QDir(runtime::privateTempDir()).filePath(nome);
        report::writePdf(romaneio.rbRelatorioRomaneioAbate->generate(), caminho);
        arquivos << caminho;
    } else {
        const db::Value empresa = Q_Parametros->field(u"CODIGO_EMPRESA").value();
        QLotes->close();
        QLotes->open();
        for (QLotes->first(); !QLotes->eof(); QLotes->next())
            arquivos << slaughter::GeraArquivoRomaneioAcerto(impressora(), empresa, ordem,
                                                             QLotes->field(u"ID_LOTE_ABATE").asInteger());
    }
    // From here the files belong to the caller; without this the guard would delete them on
    // return.
    limpa.dismiss();
    return arquivos;
}

// Stores a notification with enviado 0 and its attachments; it sends nothing itself. Both
// addresses are checked before any PDF is built, so a missing one ends with a message and nothing
// written. Failures while building or storing are shown to the user, but an error from
// AbreConsultasAcerto, such as an unsupported layout, passes on to the caller.
void TF_OrdemCompraDetalheRelAdiantamento::EnviarEmail() {
    if (ui::messageBox(QStringLiteral("Deseja enviar o acerto para o email do Pecuarista?"),
                       QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Yes | ui::No) != ui::mrYes)
        return;
    const ui::WaitCursor espera;
    Q_ParametrosEmail->close();
    Q_ParametrosEmail->open();
    AbreConsultasAcerto(vIMPRIME_GRAXARIA, vIMPRIME_RECIBO_UNICO, vINFORMA_ADTO, vFILTRA_LOTE_ABATE,
                        vVALOR_ADIANTAMENTO, vORDEM_COMPRA);
    db::Query& a = relatorioDados();
    a.first();
    // A null slaughter date becomes empty text, so its marker disappears from the message.
    const QString dataAbate = a.field(u"DATA_ABATE").isNull()
                                  ? QString()
                                  : a.field(u"DATA_ABATE").asDateTime().toString("dd/MM/yyyy");
    const std::pair<QString, QString> campos[] = {
        {QStringLiteral("<DATA_ABATE>"), dataAbate},
        {QStringLiteral("<NOME_FANTASIA_EMPRESA>"), texto(a, u"NOME_FANTASIA_EMPRESA")},
        {QStringLiteral("<CIDADE_EMPRESA>"), texto(a, u"CIDADE_EMPRESA")},
        {QStringLiteral("<UF_EMPRESA>"), texto(a, u"UF_EMPRESA")},
    };
    QString assunto = texto(*Q_ParametrosEmail, u"ASSUNTO");
    QString mensagem = texto(*Q_ParametrosEmail, u"MENSAGEM");
    for (const auto& [marca, valor] : campos) {
        assunto = SubstituiTexto(assunto, marca, valor);
        mensagem = SubstituiTexto(mensagem, marca, valor);
    }
    // Kept out of the list above because the producer's name is replaced in the message only; the
    // same marker in the subject stays as it was written.
    mensagem = SubstituiTexto(mensagem, QStringLiteral("<NOME_PECUARISTA>"), texto(a, u"PECUARISTA"));
    QString remetente = texto(*Q_ParametrosEmail, u"EMAIL_REMETENTE");
    // The configured sender has priority, then the buyer's own address; only when both are blank
    // does the sending stop.
    if (remetente.isEmpty())
        remetente = texto(a, u"E_MAIL_COMPRADOR");
    if (remetente.isEmpty()) {
        ui::messageDlg(
            QStringLiteral("É necessário configurar o e-mail do Setor de Compras. (Cadastro Empresa -> "
                           "Parâmetros Internet ->  E-Mail Setor Compras)"),
            ui::MsgType::Error, ui::Ok);
        return;
    }
    const QString destinatario = texto(a, u"E_MAIL_PECUARISTA");
    if (destinatario.isEmpty()) {
        ui::messageDlg(
            QStringLiteral("Não existe e-mail cadastrado no cadastro do pecuarista! Verifique o e-mail "
                           "configurado\r\nnos Dados Gerais da Entidade ou então e-mail do tipo "
                           "\"Pessoal\" na relação de e-mails\r\ncadastrados."),
            ui::MsgType::Error, ui::Ok);
        return;
    }
    if (assunto.isEmpty())
        assunto = QStringLiteral("Falha envio/estrutura Integração Safe Trace");

    try {
        // Every attachment is read (and its file removed) before anything is
        // written: the notification goes in with all of them or not at all.
        std::vector<std::pair<QString, QByteArray>> anexos;
        const QString acerto =
            QStringLiteral("ACERTO_OC") + QString::number(vORDEM_COMPRA) + QStringLiteral(".PDF");
        // The callback writes whichever report relatorio() selects, using the rows opened above,
        // so no query may be reopened for another order in between. For order 123 the attachment
        // is named ACERTO_OC123.PDF.
        anexos.emplace_back(acerto, framework::pdfTemporario(acerto, [this](const QString& arquivo) {
                                report::writePdf(relatorio().generate(), arquivo);
                            }));
        if (ckbEnviarRomaneio->isChecked()) {
            const QStringList arquivos = GeraArquivosRomaneio();
            // leEApaga removes each file as it reads it. This guard covers those not yet reached
            // when one of them fails; removing a file that is already gone does no harm.
            auto limpa = qScopeGuard([&] {
                for (const QString& f : arquivos)
                    QFile::remove(f);
            });
            for (const QString& f : arquivos)
                anexos.emplace_back(QFileInfo(f).fileName(), leEApaga(f));
        }
        // Begun only now that all attachments are in memory, so that no transaction stays open
        // while the PDFs are rendered.
        db::Transaction transacao(Q_RelatorioA->database());
        // Taken before the insert because the attachment rows below need the same id to refer to
        // their notification.
        const std::int64_t id = ProximoSequencial(QStringLiteral("VORTA.SQ_NOTIFICACAO"));
        db::Query n;
        n.sql().setLines(
            {QStringLiteral(
                 "INSERT INTO vorta.notificacao (id_notificacao, id_processo_notificacao, data_criacao,"),
             QStringLiteral(
                 "  usuario_criacao, tipo, remetente, destinatario, assunto, mensagem, enviado, tabela,"),
             QStringLiteral("  chave, codigo_empresa)"),
             QStringLiteral(
                 "VALUES (:ID, :PROCESSO, current_date, trim(upper(session_user)), 'E', :REMETENTE,"),
             QStringLiteral(
                 "  :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, 'VORTA_PEC.LOTE_ABATE', 0, :EMPRESA)")});
        n.param(u"ID").setInteger(id);
        // Without a row of e-mail parameters the notification is stored with a null process.
        n.param(u"PROCESSO")
            .setValue(Q_ParametrosEmail->isEmpty()
                          ? db::Value()
                          : Q_ParametrosEmail->field(u"ID_PROCESSO_NOTIFICACAO").value());
        n.param(u"REMETENTE").setText(remetente);
        n.param(u"DESTINATARIO").setText(destinatario);
        n.param(u"ASSUNTO").setText(assunto);
        n.param(u"MENSAGEM").setText(mensagem);
        n.param(u"EMPRESA").setValue(Q_Parametros->field(u"CODIGO_EMPRESA").value());
        n.exec();
        // One row per attachment, the settlement first and then any romaneios, each with its own
        // id from the sequence and the shared notification id.
        for (const auto& [nome, bytes] : anexos) {
            db::Query x;
            x.sql().setLines(
                {QStringLiteral("INSERT INTO vorta.notificacao_anexo (id_notificacao_anexo,"
                                " id_notificacao, anexo, nome_arquivo)"),
                 QStringLiteral("VALUES (nextval('vorta.sq_notificacao_anexo'), :ID, :ANEXO, :NOME)")});
            x.param(u"ID").setInteger(id);
            x.param(u"ANEXO").setBlob(bytes);
            x.param(u"NOME").setText(nome);
            x.exec();
        }
        // Reached only after the last attachment is inserted, so a notification is never committed
        // with part of its files.
        transacao.commit();
    } catch (const db::Abort&) {
        // Handlers are tried in order, so this one and the next must stand before the
        // std::exception one. Both errors then reach the caller instead of ending in the message
        // box.
        throw;
    } catch (const db::ConnectionLost&) {
        throw; // the session is gone: no failure of this step
    } catch (const std::exception& e) {
        ui::messageDlg(QStringLiteral("Erro ao gerar Notificação. Erro: ") + QString::fromUtf8(e.what()),
                       ui::MsgType::Error, ui::Ok);
    }
}

VORTA_FORM(TF_OrdemCompraDetalheRelAdiantamento) {
    return new TF_OrdemCompraDetalheRelAdiantamento(owner);
}
