/*
 * Shows the conversion of the title on screen as two lists, the titles it started from and the
 * titles it produced. The queries exist from construction while the widgets are built later, so
 * Abre can run before the page has been shown. Abre finds the conversion's key from the current
 * title and opens both lists with it; the grids and the texts above them then read from those
 * queries. While painting, each grid asks destaca whether a row is the current title, so the
 * highlight depends on the title's query being open too.
 */
#include "PaginaConversao.h"
#include "Montagem.h"
#include "TituloAtual.h"

#include "payables/Consulta.h"
#include "platform/db/DataSource.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TPaginaConversao::TPaginaConversao(QWidget* aba, TituloAtual& atual)
    : QObject(aba), aba_(aba), atual_(atual) {
    // Ends in a comma on purpose: each query goes on with its own value, conversion and species
    // columns, and both lists can then share one set of grid columns.
    const char* const colunas =
        "SELECT /*PRG #4044*/ t.sequencial_titulo_pagar chave, t.codigo_fornecedor, t.data_emissao,"
        " t.data_vencimento, t.codigo_empresa_local, t.codigo_empresa, t.numero_titulo,";
    // One row per conversion item, with the item's own value, so an origin title split over two
    // items is listed twice.
    Q_ConversaoOrigem = titulo::consulta(
        this, "Q_ConversaoOrigem",
        {colunas, "       i.valor, c.sequencial_conversao conversao, c.data, e.codigo_especie esp",
         "  FROM vorta_fin.item_conversao_pagar i",
         "  JOIN vorta_fin.conversao_titulo_pagar c ON c.sequencial_conversao = i.sequencial_conversao",
         "  JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = i.sequencial_titulo_origem",
         "  JOIN vorta_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo",
         " WHERE i.sequencial_conversao = :SEQUENCIAL_CONVERSAO AND t.codigo_empresa = c.codigo_empresa",
         " ORDER BY t.sequencial_titulo_pagar"});
    // Here the value is the title's own. The IN subquery lists a destination title once even when
    // several items point to it; a plain join on the items would repeat it.
    Q_ConversaoDestino = titulo::consulta(
        this, "Q_ConversaoDestino",
        {colunas, "       t.valor, c.sequencial_conversao conversao, c.data, e.codigo_especie esp",
         "  FROM vorta_fin.conversao_titulo_pagar c",
         "  JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar IN (SELECT "
         "i.sequencial_titulo_destino",
         "       FROM vorta_fin.item_conversao_pagar i WHERE i.sequencial_conversao = "
         "c.sequencial_conversao)",
         "  JOIN vorta_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo",
         " WHERE c.sequencial_conversao = :SEQUENCIAL_CONVERSAO AND t.codigo_empresa = c.codigo_empresa",
         " ORDER BY t.sequencial_titulo_pagar"});
    DS_ConversaoDestino = new db::DataSource(Q_ConversaoDestino, this);
    titulo::montaAoMostrar(aba, [this] { monta(); });

    Q_ConversaoOrigem->afterOpen = [](db::Query& q) {
        q.fieldOptions(u"VALOR").displayFormat = QStringLiteral(",0.00;-,0.00");
    };
    // The handler formats whichever query it is given, so one serves both lists.
    Q_ConversaoDestino->afterOpen = Q_ConversaoOrigem->afterOpen;
}

void TPaginaConversao::monta() {
    QWidget* p = aba_;
    Panel16 = new ui::Panel(p);
    Panel16->setObjectName(QStringLiteral("Panel16"));
    // These texts share the destination grid's data source, so they have nothing to show when that
    // list is empty.
    const auto conv = [&](const char* nome, const char* campo) {
        auto* t = new ui::DBText(Panel16);
        t->setObjectName(QString::fromLatin1(nome));
        t->setDataSource(DS_ConversaoDestino);
        t->setDataField(QString::fromLatin1(campo));
        titulo::negrito(t);
        return t;
    };
    txtConversao = conv("txtConversao", "CONVERSAO");
    txtConversaoData = conv("txtConversaoData", "DATA");
    txtConversaoValor = conv("txtConversaoValor", "VALOR");
    auto* hl = new QHBoxLayout(Panel16);
    hl->addWidget(titulo::rotulo(Panel16, QStringLiteral("Conversão")));
    hl->addWidget(txtConversao);
    hl->addSpacing(20);
    hl->addWidget(titulo::rotulo(Panel16, QStringLiteral("Data")));
    hl->addWidget(txtConversaoData);
    hl->addSpacing(20);
    hl->addWidget(titulo::rotulo(Panel16, QStringLiteral("Valor")));
    hl->addWidget(txtConversaoValor);
    hl->addStretch(1);
    // The field names must exist in both queries, since both grids are made from this list.
    const std::vector<ui::GridColumn> colunas = {{"CODIGO_EMPRESA_LOCAL", "Local"},
                                                 {"CODIGO_EMPRESA", "Empresa"},
                                                 {"CHAVE", "Chave"},
                                                 {"ESP", "Esp"},
                                                 {"NUMERO_TITULO", "Número Título"},
                                                 {"DATA_EMISSAO", "Emissão"},
                                                 {"DATA_VENCIMENTO", "Vencimento"},
                                                 {"VALOR", "Valor"}};
    gb_Origem = new QGroupBox(QStringLiteral("Origem"), p);
    gb_Origem->setObjectName(QStringLiteral("gb_Origem"));
    dbg_Origem = titulo::grade(gb_Origem, "dbg_Origem", new db::DataSource(Q_ConversaoOrigem, this), colunas);
    (new QVBoxLayout(gb_Origem))->addWidget(dbg_Origem);
    gb_Destino = new QGroupBox(QStringLiteral("Destino"), p);
    gb_Destino->setObjectName(QStringLiteral("gb_Destino"));
    dbg_Destino = titulo::grade(gb_Destino, "dbg_Destino", DS_ConversaoDestino, colunas);
    (new QVBoxLayout(gb_Destino))->addWidget(dbg_Destino);
    auto* v = new QVBoxLayout(p);
    v->addWidget(Panel16);
    v->addWidget(gb_Origem, 1);
    v->addWidget(gb_Destino, 1);
    // The style is worked out at paint time from the query, so nothing needs refreshing here when
    // another title's lists are opened.
    dbg_Origem->dataModel().cellStyle = [this](int row, int, int role) {
        return destaca(*Q_ConversaoOrigem, row, role);
    };
    dbg_Destino->dataModel().cellStyle = [this](int row, int, int role) {
        return destaca(*Q_ConversaoDestino, row, role);
    };
}

// A title may have been origin in one conversion and destination in another; the highest key wins.
// With conversions 12 and 31 the lists show 31 only.
bool TPaginaConversao::Abre() {
    auto c = payables::consulta(
        QStringLiteral("SELECT /*PRG #4044*/ max(i.sequencial_conversao) sequencial_conversao"
                       "  FROM vorta_fin.item_conversao_pagar i"
                       " WHERE i.sequencial_titulo_origem = :chave OR i.sequencial_titulo_destino = :chave"));
    // One value fills both places where :chave stands in the statement.
    c->param(u"chave").setValue(atual_.titulo().field(u"SEQUENCIAL_TITULO_PAGAR").value());
    c->open();
    const db::Value conv = c->field(u"sequencial_conversao").value();
    // With no conversion max() still returns one row, holding null. The comparison with null
    // matches nothing, so both lists come out empty and the result is false.
    titulo::abre(Q_ConversaoOrigem, "SEQUENCIAL_CONVERSAO", conv);
    titulo::abre(Q_ConversaoDestino, "SEQUENCIAL_CONVERSAO", conv);
    return !Q_ConversaoDestino->isEmpty();
}

// Called once per cell and role; an empty QVariant leaves the grid's normal look.
QVariant TPaginaConversao::destaca(db::Query& lista, int row, int role) const {
    db::Query& t = atual_.titulo();
    if ((role != Qt::ForegroundRole && role != Qt::FontRole) || !lista.isOpen() || !t.isOpen())
        return {};
    // Takes the key from the row being painted, not from the query's current record.
    const db::Value chave = lista.valueAt(row, lista.field(u"CHAVE").index());
    if (chave.asText() != t.field(u"SEQUENCIAL_TITULO_PAGAR").asText())
        return {};
    if (role == Qt::ForegroundRole)
        return QColor(0, 0, 128);
    // Starts from the page's font so that only the weight differs from the other rows.
    QFont f = aba_->font();
    f.setBold(true);
    return f;
}
