/*
 * Assembles the record dialog for one payable title, almost wholly in the constructor. The header
 * and tab sheets come first, then the page objects that fill the sheets, and last the queries the
 * rules read. Pages that edit or follow the title are handed its data source or the form itself,
 * so they work on the browser's current row and not on a copy. Some objects the pages own are also
 * stored in the form's own fields, so a page must exist before those fields are set.
 */
#include "C_Titulo_Pagar_Detalhe.h"

#include "titulo/Montagem.h"
#include "titulo/PaginaAnexos.h"
#include "titulo/PaginaCabecalho.h"
#include "titulo/PaginaConversao.h"
#include "titulo/PaginaDistribuicao.h"
#include "titulo/PaginaDocumento.h"
#include "titulo/PaginaFavorecido.h"
#include "titulo/PaginaHistorico.h"
#include "titulo/PaginaHistoricoPagamento.h"
#include "titulo/PaginaNotaEntrada.h"
#include "titulo/PaginaOcorrencias.h"
#include "titulo/PaginaTitulosAdiantamento.h"
#include "titulo/Titulo_Modalidades.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using titulo::consulta;
using titulo::grade;
using titulo::negrito;

} // namespace

// The base form is built before the members, which is why addToolButton can already be called in
// the initializer list. The source must be non-null and must outlive the form: the constructor
// dereferences it for the modality list, and titulo() reads it again on later calls.
TCF_Titulo_Pagar_Detalhe::TCF_Titulo_Pagar_Detalhe(QWidget* owner, db::DataSource* source)
    : TF_DetailGrid2(owner), DS_TituloPagar(source),
      b_parcela(addToolButton(QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"),
                              QStringLiteral("Gera as parcelas do título"))) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe"));
    resize(1000, 660);

    // Header ---------------------------------------------------------------------------
    Cabecalho = new TPaginaCabecalho(ClientLayout, *this, source);

    // Tabs -----------------------------------------------------------------------------
    PageControl1 = new ui::PageControl(ClientArea);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Relies on PageControl1 being assigned already, since the lambda reads it through the
    // captured form. Object names pass through fromLatin1 and so stay plain ASCII, while the
    // accented captions arrive as ready QString literals.
    const auto aba = [this](const char* nome, const QString& titulo) {
        auto* t = new ui::TabSheet(PageControl1, titulo);
        t->setObjectName(QString::fromLatin1(nome));
        return t;
    };
    TabSheet1 = aba("TabSheet1", QStringLiteral("Documento"));
    TabSheet2 = aba("TabSheet2", QStringLiteral("Distribuição Financeira"));
    tbFavorecido = aba("tbFavorecido", QStringLiteral("Favorecido"));
    // TabSheet4 is created ahead of TabSheet3, so the numbers in the field names do not give the
    // creation order.
    TabSheet4 = aba("TabSheet4", QStringLiteral("Modalidade Pagamento"));
    TabSheet3 = aba("TabSheet3", QStringLiteral("Histórico Pagamento"));
    TabSheet5 = aba("TabSheet5", QStringLiteral("Ocorrências"));
    tabAnexos = aba("tabAnexos", QStringLiteral("Anexos"));
    TabSheet6 = aba("TabSheet6", QStringLiteral("Nota Entrada"));
    TabSheet7 = aba("TabSheet7", QStringLiteral("Histórico Cancelamento PagFor"));
    tbs_Conversao = aba("tbs_Conversao", QStringLiteral("Conversão"));
    tabTitulosAdiantamento = aba("tabTitulosAdiantamento", QStringLiteral("Títulos de Adiantamento"));
    tbHistoricoCancelamentoBaixa =
        aba("tbHistoricoCancelamentoBaixa", QStringLiteral("Hist. Cancelamento Baixa"));
    tbsHistoricoAprovacao = aba("tbsHistoricoAprovacao", QStringLiteral("Histórico Aprovação"));
    ClientLayout->addWidget(PageControl1, 1);

    // Documento, Distribuição Financeira, Favorecido ----------------------------------------
    Documento = new TPaginaDocumento(TabSheet1, *this, source);
    // Pages given *this receive a form still under construction. The modality fields, the later
    // pages and the queries below are not assigned yet, so a page may keep the reference but must
    // not read those fields from its constructor. PopupMenu2 is inherited and is passed with the
    // value it has at this point.
    Distribuicao = new TPaginaDistribuicao(TabSheet2, *this, PopupMenu2);
    Favorecido = new TPaginaFavorecido(tbFavorecido, *this, source);

    // Modalidade Pagamento ---------------------------------------------------------------
    // The list itself (queries, grid, portfolio panel) is the modality list's.
    Modalidades = new TTitulo_Modalidades(TabSheet4, source->dataSet());
    Modalidades->setObjectName(QStringLiteral("Modalidades"));
    // These four are second pointers to objects the modality list already holds, not copies.
    // Opening or moving Q_Titulo_Modalidade through the form therefore acts on the very query the
    // list uses.
    Q_Titulo_Modalidade = Modalidades->Q_Titulo_Modalidade;
    DS_Titulo_Modalidade = Modalidades->DS_Titulo_Modalidade;
    Q_Total_Modalidade = Modalidades->Q_Total_Modalidade;
    Panel7 = Modalidades->Panel7;
    {
        QWidget* p = TabSheet4;
        SpeedButton1 = new ui::SpeedButton(QStringLiteral("&Adiciona"), QString(), p);
        SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
        SpeedButton2 = new ui::SpeedButton(QStringLiteral("&Modifica"), QString(), p);
        SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
        SpeedButton3 = new ui::SpeedButton(QStringLiteral("E&xclui"), QString(), p);
        SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
        // The menu's parent is the form, whereas the three buttons belong to the tab. Its items
        // repeat the buttons' captions and add the keyboard shortcuts.
        PopupMenu4 = new ui::PopupMenu(this);
        PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
        MenuItem1 = PopupMenu4->addItem(QStringLiteral("MenuItem1"), QStringLiteral("&Adiciona"),
                                        QStringLiteral("Insert"));
        MenuItem2 = PopupMenu4->addItem(QStringLiteral("MenuItem2"), QStringLiteral("&Modifica"),
                                        QStringLiteral("Alt+Enter"));
        MenuItem3 = PopupMenu4->addItem(QStringLiteral("MenuItem3"), QStringLiteral("E&xclui"),
                                        QStringLiteral("Ctrl+Delete"));
        // The grid is made on the tab's first show, maybe while the
        // view-only lock holds the form's other grids.
        Modalidades->AoMontarGrade([this](ui::DBGrid& grade) {
            // DBGrid3 stays null until this callback runs, so code that uses it earlier has to
            // test it. Inside the lambda the parameter grade hides the titulo::grade function
            // named at the top of the file.
            DBGrid3 = &grade;
            ui::setPopupMenu(&grade, PopupMenu4);
            travaComoOsOutros(&grade);
        });
        auto* bs = new QHBoxLayout;
        bs->addWidget(SpeedButton1);
        bs->addWidget(SpeedButton2);
        bs->addWidget(SpeedButton3);
        bs->addStretch(1);
        // Constructing the layout with p installs it on the tab. The button row has no parent
        // until addLayout hands it to v, and the stretch of 1 gives the list the height the
        // buttons leave over.
        auto* v = new QVBoxLayout(p);
        v->addLayout(bs);
        v->addWidget(Modalidades, 1);
    }

    // Histórico Pagamento, Ocorrências, Anexos, Nota Entrada / Compensação ---------------------
    HistoricoPagamento = new TPaginaHistoricoPagamento(TabSheet3, *this, source);
    Ocorrencias = new TPaginaOcorrencias(TabSheet5);
    Anexos = new TPaginaAnexos(tabAnexos);
    NotaEntrada = new TPaginaNotaEntrada(TabSheet6);
    // Must follow the creation of the pages above, because these fields copy pointers out of them.
    Q_Baixa = HistoricoPagamento->Q_Baixa;
    b_add_ocorrencia = Ocorrencias->b_add_ocorrencia;
    b_del_ocorrencia = Ocorrencias->b_del_ocorrencia;
    // The attachments grid is also made late, so cxGridAnexosDBTV is null until the page delivers
    // it here.
    Anexos->AoMontarGrade([this](ui::DBGrid& grade) { cxGridAnexosDBTV = &grade; });
    Q_NotaEntrada = NotaEntrada->Q_NotaEntrada;

    // Histórico Cancelamento PagFor ----------------------------------------------------------
    CancelamentoPagFor = paginaCancelamentoPagFor(TabSheet7, *this);

    // Conversão ----------------------------------------------------------------------------
    Conversao = new TPaginaConversao(tbs_Conversao, *this);

    // Títulos de Adiantamento ------------------------------------------------------------
    TitulosAdiantamento = new TPaginaTitulosAdiantamento(tabTitulosAdiantamento, *this);

    // Hist. Cancelamento Baixa and Histórico Aprovação ---------------------------------------
    CancelamentoBaixa = paginaCancelamentoBaixa(tbHistoricoCancelamentoBaixa, *this);
    Aprovacao = paginaAprovacao(tbsHistoricoAprovacao, *this);

    // Queries read by the rules ----------------------------------------------------------------
    Q_Cotacao = consulta(
        this, "Q_Cotacao",
        {"SELECT /*PRG #4044*/ CASE CAST(:ORIGEM AS varchar) WHEN 'T' THEN CAST(:VALOR AS numeric)",
         "       ELSE vorta_fin.valor_indice(CAST(:CODIGO_INDICE AS numeric), CAST(:HOJE AS timestamp))",
         "       END valor_cambio,",
         "       vorta_fin.valor_indice(CAST(:CODIGO_INDICE AS numeric), CAST(:HOJE AS timestamp))",
         "       cotacao_hoje", "  FROM dual"});
    // A null or zero company matches every row, and a null quantity counts as 1: rows holding 2,
    // null and 3 give max(2, 1, 3) = 3. When no row matches, the aggregate still returns one row,
    // but its value is null and not 1, because the coalesce sits inside the max.
    Q_Parametros = consulta(
        this, "Q_Parametros",
        {"SELECT /*PRG #4044*/ max(coalesce(p.qtde_aprovacao_financeira, 1)) qtde_aprovacao_financeira",
         "  FROM vorta_fin.parametros p",
         " WHERE coalesce(CAST(:codigo_empresa AS numeric), 0) = 0 OR p.codigo_empresa = :codigo_empresa"});
    // Finds the conversion items whose destination is the title in :chave. The result is empty
    // when there are none, and a title with several items yields several rows in no guaranteed
    // order.
    Q_Conversao =
        consulta(this, "Q_Conversao",
                 {"SELECT /*PRG #4044*/ i.sequencial_conversao FROM vorta_fin.item_conversao_pagar i",
                  " WHERE i.sequencial_titulo_destino = :chave"});

    // Needs the header built, as RG_Origem belongs to it.
    FirstTabField = Cabecalho->RG_Origem;
}

// Looks the data set up through the data source on each call, while the modality list was given
// the one found at construction. The data source must have a data set, since the pointer is
// dereferenced unchecked. The method is const for the form only: the caller gets a modifiable
// query, and moving it moves the browser's current row.
db::Query& TCF_Titulo_Pagar_Detalhe::titulo() const {
    return *DS_TituloPagar->dataSet();
}
