// The order detail form's socio-environmental monitoring: requests to the
// monitoring service about the order's property or its receiving property,
// their consults, the request list and the answer's details.
#include "AbaMonitoramento.h"
#include "Montagem.h"

#include "purchasing/U_OrdemCompraDetalhe.h"
#include "purchasing/U_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "purchasing/U_OrdemCompraRegras.h"
#include "purchasing/U_SituacaoOrdemCompra.h"

#include "connectors/U_NicePlanetAPI.h"
#include "framework/Posicionamento.h"
#include "platform/db/ApplyNow.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ListBox.h"
#include "runtime/U_DataModule_Library.h"
#include "runtime/U_VORTA.h"

#include <QDesktopServices>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>
#include <utility>
#include <vector>

namespace {

using framework::place;

// Key of the order's properties in vorta.clausula_in. The request list's SQL has the same 25
// written as a literal, so changing one without the other leaves the list reading another set.
constexpr std::int64_t ChavePropriedadesOrdem = 25;
// Key of the properties offered for one click of a request button. It is kept apart from 25, so
// narrowing this set to one property does not narrow the request list.
constexpr std::int64_t ChavePropriedadesDialogo = 26;

const QString SemCar =
    QStringLiteral("É Necessário informar o número do car, verifique o cadastro da propriedade rural!");

// Every stored column of a request row, in table order.
const char* const Colunas[] = {"id_ordem_compra_monitoramento",
                               "id_ordem_compra_gado",
                               "id_propriedade_rural",
                               "id_solicitacao",
                               "data_solicitacao",
                               "data_conclusao",
                               "situacao_solicitacao",
                               "id_monitoramento",
                               "usuario_solicitacao",
                               "situacao_monitoramento",
                               "mensagem",
                               "bioma",
                               "latitude",
                               "longitude",
                               "coordenadas_alteradas",
                               "parecer",
                               "tipo_monitoramento",
                               "data_monitoramento",
                               "anotacoes",
                               "status",
                               "latitude_decimal",
                               "longitude_decimal",
                               "id_smba",
                               "comercializacao",
                               "data_cadastro_partida",
                               "usuario_alteracao_pertida",
                               "blockchainhash",
                               "analise_cartografica_compl",
                               "analise_cartografica_parecer",
                               "link_pdf_resultado"};

// Joins the names in Colunas, each with the prefix, and puts the separator only between them: "m."
// and ", " give "m.id_ordem_compra_monitoramento, m.id_ordem_compra_gado, ...". The select, the
// insert's columns and its values are built through it, so their order stays the same. A column
// added to Colunas reaches the statements without further edits.
QString lista(const QString& prefixo, const QString& separador) {
    QStringList l;
    for (const char* c : Colunas)
        l << prefixo + QLatin1String(c);
    return l.join(separador);
}

// A situation code of the service ("0" to "3") as stored; anything else
// stays empty.
db::Value situacao(const QString& codigo) {
    // toInt returns 0 when it fails, and 0 is a real situation, so ok has to be tested too. " 2 "
    // gives 2; "", "abc" and "4" give a null value.
    bool ok = false;
    const int v = codigo.trimmed().toInt(&ok);
    return ok && v >= 0 && v <= 3 ? db::Value(static_cast<std::int64_t>(v)) : db::Value();
}

// An empty answer text becomes a null value, which also clears what the field held before. A text
// of one space is not empty and is kept.
db::Value texto(const QString& t) {
    return t.isEmpty() ? db::Value() : db::Value(t);
}

// The answer's details, from the biome to the result link.
void gravaDetalhes(db::Query& q, const TMonitoramento& r) {
    // The row must already be in edit or insert, and the caller posts it. The message is not among
    // these fields: gravaSituacao writes it, because it comes with unanswered requests too.
    q.field(u"bioma").setValue(texto(r.bioma));
    q.field(u"latitude").setValue(texto(r.latitude));
    q.field(u"longitude").setValue(texto(r.longitude));
    q.field(u"coordenadas_alteradas").setValue(texto(r.coordenadas_alteradas));
    q.field(u"parecer").setValue(texto(r.parecer));
    q.field(u"tipo_monitoramento").setValue(texto(r.tipo_monitoramento));
    q.field(u"data_monitoramento").setDateTime(r.data_monitoramento);
    q.field(u"anotacoes").setValue(texto(r.anotacoes));
    q.field(u"status").setValue(texto(r.status));
    q.field(u"latitude_decimal").setValue(texto(r.latitudeDecimal));
    q.field(u"longitude_decimal").setValue(texto(r.longitudeDecimal));
    q.field(u"id_smba").setValue(texto(r.id_smba));
    q.field(u"comercializacao").setValue(texto(r.nao_teve_comercializacao));
    q.field(u"data_cadastro_partida").setDateTime(r.data_cadastro_partida);
    // Fields are found by name, so this spelling has to match the one in Colunas and in the
    // monitoring grid's column.
    q.field(u"usuario_alteracao_pertida").setValue(texto(r.user_alteracao_partida));
    q.field(u"blockchainhash").setValue(texto(r.blockChainHash));
    q.field(u"analise_cartografica_compl").setValue(texto(r.analise_cartografica_complemento));
    q.field(u"analise_cartografica_parecer").setValue(texto(r.analise_cartografica_parecer));
    q.field(u"link_pdf_resultado").setValue(texto(r.pdf));
}

// An answered request: its conclusion, monitoring and details.
void gravaResposta(db::Query& q, const TMonitoramento& r) {
    // Called for a consult whose request situation is "2"; before that there is no conclusion to
    // store. The row must be in edit, as for gravaDetalhes, which it ends with.
    q.field(u"data_conclusao").setDateTime(r.data_conclusao);
    q.field(u"id_monitoramento").setValue(texto(r.monitoramento));
    q.field(u"situacao_monitoramento").setValue(situacao(r.status_monitoramento));
    // This field is computed by the list's CASE and is not in Colunas, so the update statements do
    // not store it. Setting it keeps the row in memory in step with the code until the list is
    // reopened.
    q.field(u"descricao_situacao_monitoramento").setValue(texto(r.status_monitoramento_descricao));
    gravaDetalhes(q, r);
}

// The part common to a consult and to a new request: where the request stands, its number at the
// service and the message. It neither opens nor posts the row, so callers can add more fields to
// the same post.
void gravaSituacao(db::Query& q, const TMonitoramento& r) {
    q.field(u"situacao_solicitacao").setValue(situacao(r.status_solicitacao));
    // Like the monitoring's description, a computed field: only the code set above it is stored.
    q.field(u"descricao_situacao_solicitacao").setValue(texto(r.status_solicitacao_descricao));
    q.field(u"id_solicitacao").setValue(texto(r.idSolicitacao));
    q.field(u"mensagem").setValue(texto(r.smessage));
}

// The property's rural environmental registry number (CAR); empty without one.
QString numeroCar(const db::Value& propriedade) {
    // Without a property there is no key to look up. The empty text returned makes the callers
    // warn with SemCar and stop before calling the service.
    if (propriedade.isNull())
        return {};
    return BuscaValor(QStringLiteral("VORTA_PEC.PROPRIEDADE_RURAL"), QStringLiteral("NUMERO_CAR"),
                      QStringLiteral("ID_PROPRIEDADE_RURAL"), QString(), propriedade)
        .asText();
}

// The plant's code at the monitoring service, from the company's purchase parameters.
QString codigoUnidade(db::Query& parametros) {
    // The parameter query may be closed or without rows. Its field is read only after both checks,
    // and an empty code is returned otherwise.
    return parametros.isOpen() && !parametros.isEmpty()
               ? parametros.field(u"NICEPLANET_CODIGO_UNIDADE").asText()
               : QString();
}

// The view column gets the field's own name, which must exist in the source's query. Field names
// are plain ASCII, while titles carry accents and so are read as UTF-8.
ui::CxGridColumn coluna(const char* campo, const char* titulo, int largura) {
    ui::CxGridColumn c;
    c.name = QString::fromLatin1(campo);
    c.fieldName = QString::fromLatin1(campo);
    c.caption = QString::fromUtf8(titulo);
    c.width = largura;
    c.editable = false;
    return c;
}

// The name matters beyond display: monta arranges the tab's buttons by the object names given
// here. The height is 24 for every button made through it.
ui::SpeedButton* botao(QWidget* pai, const char* nome, const QString& caption, const QString& hint, int left,
                       int top, int width) {
    return place(new ui::SpeedButton(caption, hint, pai), nome, left, top, width, 24);
}

// A read-only view of the grid under one band, over the source.
ui::CxGridBandedTableView* vistaComBanda(ui::CxGrid* grade, const char* nome, const QString& banda,
                                         std::vector<ui::CxGridColumn> colunas, db::DataSource* fonte) {
    // The columns are taken by value and moved into the view, so callers can pass a braced list.
    // The source must exist already, which is why the queries are created before the grids.
    ui::CxGridBandedTableView* v = grade->createBandedTableView(QString::fromLatin1(nome));
    v->addBand({banda, true, Qt::AlignLeft | Qt::AlignVCenter});
    v->setColumns(std::move(colunas));
    v->setReadOnly(true);
    v->setDataSource(fonte);
    return v;
}

} // namespace

// The form is the QObject parent, so it deletes this object, and d_ refers to a form that outlives
// normal use of it. monta goes first: it says by name where each control belongs, and
// CriaMonitoramento then creates those controls.
TAbaMonitoramento::TAbaMonitoramento(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    monta();
    CriaMonitoramento();
}

// The buttons over the requests' and the monitorings' grids.
void TAbaMonitoramento::monta() {
    // The layout belongs to the tab, so it replaces the fixed positions given when the buttons and
    // grids are created.
    auto* monitoramento = new QVBoxLayout(d_.tabMonitoramento);
    monitoramento->setContentsMargins(8, 6, 8, 6);
    auto* botoes = ordem::linha({});
    monitoramento->addLayout(botoes);
    ordem::acolhe(d_.tabMonitoramento, QStringLiteral("bNovaSolicitacao"),
                  [botoes](QWidget* b) { botoes->insertWidget(0, b); });
    // Inserting at count() - 1 puts the button before the row's last item instead of at the very
    // end, while the new request's button takes position 0.
    ordem::acolhe(d_.tabMonitoramento, QStringLiteral("btnAtualizaSolicitacao"),
                  [botoes](QWidget* b) { botoes->insertWidget(botoes->count() - 1, b); });
    // Position 1 is directly under the row of buttons. The request grid lands above the monitoring
    // grid whichever arrives first: if the other is already at 1, this insert pushes it to 2.
    // Stretches 5 and 4 share the remaining height, so of 900 pixels about 500 go to the requests
    // and 400 to the monitoring.
    ordem::acolhe(d_.tabMonitoramento, QStringLiteral("grdSolicitacao"),
                  [monitoramento](QWidget* grade) { monitoramento->insertWidget(1, grade, 5); });
    ordem::acolhe(d_.tabMonitoramento, QStringLiteral("grdMonitoramento"),
                  [monitoramento](QWidget* grade) { monitoramento->addWidget(grade, 4); });
}

// Fits the form to the company's purchase parameter and to the order's situation. With the
// integration off, the number panel and both tabs are hidden and the request query is not opened
// here, which is why other methods check isOpen before reading it.
void TAbaMonitoramento::ConfiguraMonitoramento() {
    db::Query& ordem = *d_.Calendario.Registro.MainTable;
    const bool integracao = d_.Calendario.ParametroCompra(u"UTILIZA_INTEGRACAO_NICEPLANET") == 1;
    d_.pnlNumeroMonitoramentoTac->setVisible(integracao);
    d_.mostraAba(d_.tbPropriedadeRecebimento, integracao);
    // The monitoring numbers can be typed only while the order is pending. This is set before the
    // early return, so it holds with the integration off as well.
    const bool pendente = ordem.field(u"Situação").asText() == SituacaoPendente;
    d_.DBEdtNumeroTAC->setEnabled(pendente);
    d_.edtMonitTacReceb->setEnabled(pendente);
    if (!integracao) {
        d_.mostraAba(d_.tabMonitoramento, false);
        return;
    }
    // The order's properties in the IN list, and their requests.
    AbreSolicitacoesMonitoramento();
    d_.mostraAba(d_.tabMonitoramento, true);
}

// The order of the calls matters: the grids take the data sources as arguments, and the request
// query's scroll handler uses the monitoring query. Both queries must therefore exist before the
// first open.
void TAbaMonitoramento::CriaMonitoramento() {
    criaBotoesMonitoramento();
    criaConsultaSolicitacoes();
    criaConsultaMonitoramento();
    montaGradesMonitoramento();

    // Opening the tab shows the order's requests as they are now.
    ui::on(d_.PageControl2, &QTabWidget::currentChanged, this, [this] {
        // The signal comes for a change to any tab, so the current page is compared to avoid
        // querying when the user goes elsewhere. The captions are refreshed after the list because
        // they are read from its current row.
        if (d_.PageControl2->currentWidget() == d_.tabMonitoramento) {
            AbreSolicitacoesMonitoramento();
            AtualizaBotoesMonitoramento();
        }
    });

    // The priority dialog lives as long as the form.
    F_OrdemCompraDetalhePrioridadeMonitoramento = new TF_OrdemCompraDetalhePrioridadeMonitoramento(&d_);
}

// The buttons beside the monitoring numbers and on the monitoring tab.
void TAbaMonitoramento::criaBotoesMonitoramento() {
    // The button starts at 306 and is 180 wide, so it ends at 486; a panel narrower than 490 would
    // cut it. A wider panel keeps its width.
    d_.pnlNumeroMonitoramentoTac->resize(std::max(d_.pnlNumeroMonitoramentoTac->width(), 490),
                                         d_.pnlNumeroMonitoramentoTac->height());
    btnIntegracaoNicePlanet = botao(
        d_.pnlNumeroMonitoramentoTac, "btnIntegracaoNicePlanet", QStringLiteral("Solicitar Monitoramento"),
        QStringLiteral("Solicitar ou consultar o monitoramento da propriedade"), 306, 2, 180);
    btnSolicitacaoReceb = botao(
        d_.tbPropriedadeRecebimento, "btnSolicitacaoReceb", QStringLiteral("Solicitar Monitoramento"),
        QStringLiteral("Solicitar ou consultar o monitoramento da propriedade de recebimento"), 296, 70, 180);
    bNovaSolicitacao = botao(d_.tabMonitoramento, "bNovaSolicitacao", QStringLiteral("Nova Solicitação"),
                             QStringLiteral("Inserir Solicitação de Monitoramento"), 8, 6, 140);
    btnAtualizaSolicitacao =
        botao(d_.tabMonitoramento, "btnAtualizaSolicitacao", QStringLiteral("Consultar Solicitação"),
              QStringLiteral("Consultar Solicitação de Monitoramento"), 154, 6, 150);
    // Three buttons share one handler, and the pointer passed tells it which property is meant:
    // the main one, the receiving one, or the user's choice in the dialog for a new request.
    btnIntegracaoNicePlanet->onClick = [this] { btnIntegracaoNicePlanetClick(btnIntegracaoNicePlanet); };
    btnSolicitacaoReceb->onClick = [this] { btnIntegracaoNicePlanetClick(btnSolicitacaoReceb); };
    bNovaSolicitacao->onClick = [this] { btnIntegracaoNicePlanetClick(bNovaSolicitacao); };
    btnAtualizaSolicitacao->onClick = [this] { btnAtualizaSolicitacaoClick(); };
}

// The request list: the order's requests and those made for its
// properties outside an order, newest first.
void TAbaMonitoramento::criaConsultaSolicitacoes() {
    // Besides the stored columns, the query computes the two descriptions and two flags telling
    // whether a row concerns the order's main or receiving property. With a null parameter the
    // comparison is not true, so the flag is 0. The descending order is relied on elsewhere: the
    // first row is the newest request. A property without a registered owner still appears through
    // the left join, with an empty pecuarista.
    Q_OrdemCompraMonitoramento = new db::Query(this);
    Q_OrdemCompraMonitoramento->setObjectName(QStringLiteral("Q_OrdemCompraMonitoramento"));
    Q_OrdemCompraMonitoramento->sql().setLines({
        QStringLiteral("/*PRG# 3362*/"),
        QStringLiteral("SELECT ") + lista(QStringLiteral("m."), QStringLiteral(", ")) + QStringLiteral(","),
        QStringLiteral("       CASE m.situacao_solicitacao WHEN 0 THEN 'Em Aberto' WHEN 1 THEN 'Em Análise'"),
        QStringLiteral("            WHEN 2 THEN 'Respondida' WHEN 3 THEN 'Dados Insuficientes' END"),
        QStringLiteral("         descricao_situacao_solicitacao,"),
        QStringLiteral("       CASE m.situacao_monitoramento WHEN 0 THEN 'Em Aberto' WHEN 1 THEN 'Liberado'"),
        QStringLiteral("            WHEN 2 THEN 'Alerta' WHEN 3 THEN 'Bloqueado' END"),
        QStringLiteral("         descricao_situacao_monitoramento,"),
        QStringLiteral("       pr.descricao propriedade_rural, e.nome pecuarista,"),
        QStringLiteral("       CASE WHEN m.id_propriedade_rural = :id_propriedade_rural THEN 1 ELSE 0 END"),
        QStringLiteral("         propriedade_principal,"),
        QStringLiteral(
            "       CASE WHEN m.id_propriedade_rural = :id_propriedade_rural_receb THEN 1 ELSE 0 END"),
        QStringLiteral("         propriedade_recebimento"),
        QStringLiteral("  FROM vorta_pec.ordem_compra_monitoramento m"),
        QStringLiteral(
            "  JOIN vorta_pec.propriedade_rural pr ON pr.id_propriedade_rural = m.id_propriedade_rural"),
        QStringLiteral("  LEFT JOIN vorta_ven.entidade e ON e.id_entidade = pr.id_entidade"),
        QStringLiteral(" WHERE m.id_ordem_compra_gado = :id_ordem_compra_gado"),
        QStringLiteral("    OR (m.id_ordem_compra_gado IS NULL"),
        QStringLiteral("        AND m.id_propriedade_rural IN (SELECT c.numero FROM vorta.clausula_in c"),
        QStringLiteral("                                        WHERE c.chave = 25))"),
        QStringLiteral(" ORDER BY m.id_ordem_compra_monitoramento DESC"),
    });
    // The list joins other tables, so its changes are written through these explicit statements,
    // which touch only the request table.
    UpdateSQLOrdemCompraMonitoramento = new db::UpdateSql(this);
    UpdateSQLOrdemCompraMonitoramento->setObjectName(QStringLiteral("UpdateSQLOrdemCompraMonitoramento"));
    UpdateSQLOrdemCompraMonitoramento->insertSql() = {
        QStringLiteral("INSERT INTO vorta_pec.ordem_compra_monitoramento (") +
            lista(QString(), QStringLiteral(", ")) + QStringLiteral(")"),
        QStringLiteral("VALUES (") + lista(QStringLiteral(":"), QStringLiteral(", ")) + QStringLiteral(")")};
    // Builds "mensagem = :mensagem" and the like for every column in Colunas. The key is among
    // them, so the WHERE uses the OLD_ parameter, the value before the edit, to find the row.
    QStringList atribuicoes;
    for (const char* c : Colunas)
        atribuicoes << QLatin1String(c) + QStringLiteral(" = :") + QLatin1String(c);
    UpdateSQLOrdemCompraMonitoramento->modifySql() = {
        QStringLiteral("UPDATE vorta_pec.ordem_compra_monitoramento SET ") +
            atribuicoes.join(QStringLiteral(", ")),
        QStringLiteral(" WHERE id_ordem_compra_monitoramento = :OLD_id_ordem_compra_monitoramento")};
    UpdateSQLOrdemCompraMonitoramento->deleteSql() = {
        QStringLiteral("DELETE FROM vorta_pec.ordem_compra_monitoramento"),
        QStringLiteral(" WHERE id_ordem_compra_monitoramento = :OLD_id_ordem_compra_monitoramento")};
    // A post stays in the cache until it is applied. The afterPost handler does that at once, so a
    // q.post() in the click handlers is enough to write the row.
    Q_OrdemCompraMonitoramento->setCachedUpdates(true);
    Q_OrdemCompraMonitoramento->setUpdateObject(UpdateSQLOrdemCompraMonitoramento);
    Q_OrdemCompraMonitoramento->afterInsert = [this](db::Query&) { Q_OrdemCompraMonitoramentoAfterInsert(); };
    Q_OrdemCompraMonitoramento->afterPost = [this](db::Query&) { Q_OrdemCompraMonitoramentoAfterPost(); };
    // Moving in the list and opening it run the same handler, so the monitoring grid follows the
    // selected row from the first one shown.
    Q_OrdemCompraMonitoramento->afterScroll = [this](db::Query&) { Q_OrdemCompraMonitoramentoAfterScroll(); };
    Q_OrdemCompraMonitoramento->afterOpen = [this](db::Query&) { Q_OrdemCompraMonitoramentoAfterScroll(); };
    DS_OrdemCompraMonitoramento = new db::DataSource(Q_OrdemCompraMonitoramento, this);
    DS_OrdemCompraMonitoramento->setObjectName(QStringLiteral("DS_OrdemCompraMonitoramento"));
}

// The monitoring of the selected request.
void TAbaMonitoramento::criaConsultaMonitoramento() {
    // Reads the same table as the list, by monitoring number instead of by request. Several
    // requests answered with one monitoring appear together, newest first. A null parameter
    // matches no row, which empties the grid for an unanswered request.
    Q_Monitoramento = new db::Query(this);
    Q_Monitoramento->setObjectName(QStringLiteral("Q_Monitoramento"));
    Q_Monitoramento->sql().setLines({
        QStringLiteral("/*PRG# 3362*/"),
        QStringLiteral("SELECT m.*,"),
        QStringLiteral("       CASE m.situacao_monitoramento WHEN 0 THEN 'Em Aberto' WHEN 1 THEN 'Liberado'"),
        QStringLiteral("            WHEN 2 THEN 'Alerta' WHEN 3 THEN 'Bloqueado' END"),
        QStringLiteral("         descricao_situacao_monitoramento"),
        QStringLiteral("  FROM vorta_pec.ordem_compra_monitoramento m"),
        QStringLiteral(" WHERE m.id_monitoramento = :id_monitoramento"),
        QStringLiteral(" ORDER BY m.id_ordem_compra_monitoramento DESC"),
    });
    DS_Monitoramento = new db::DataSource(Q_Monitoramento, this);
    DS_Monitoramento->setObjectName(QStringLiteral("DS_Monitoramento"));
}

// The requests over the selected request's monitoring.
void TAbaMonitoramento::montaGradesMonitoramento() {
    grdSolicitacao = place(new ui::CxGrid(d_.tabMonitoramento), "grdSolicitacao", 8, 36, 960, 200);
    grdSolicitacaoDBBandedTableView1 =
        vistaComBanda(grdSolicitacao, "grdSolicitacaoDBBandedTableView1", QStringLiteral("Solicitações"),
                      {
                          coluna("id_solicitacao", "ID", 70),
                          coluna("data_solicitacao", "Data", 130),
                          coluna("usuario_solicitacao", "Usuário", 100),
                          coluna("descricao_situacao_solicitacao", "Situação", 120),
                          coluna("pecuarista", "Pecuarista", 170),
                          coluna("propriedade_rural", "Propriedade Rural", 170),
                          coluna("mensagem", "Mensagem", 260),
                      },
                      DS_OrdemCompraMonitoramento);

    // The link column has to stay last: the click handler recognises it by position, not by name.
    // A column added after it would take over the click.
    grdMonitoramento = place(new ui::CxGrid(d_.tabMonitoramento), "grdMonitoramento", 8, 244, 960, 160);
    grdMonitoramentoDBBandedTableView1 =
        vistaComBanda(grdMonitoramento, "grdMonitoramentoDBBandedTableView1", QStringLiteral("Monitoramento"),
                      {
                          coluna("id_monitoramento", "ID", 80),
                          coluna("data_conclusao", "Data", 130),
                          coluna("descricao_situacao_monitoramento", "Situação", 90),
                          coluna("mensagem", "Mensagem", 200),
                          coluna("bioma", "Bioma", 100),
                          coluna("latitude", "Latitude", 90),
                          coluna("longitude", "Longitude", 90),
                          coluna("coordenadas_alteradas", "Coordenadas Alteradas", 80),
                          coluna("parecer", "Parecer", 200),
                          coluna("tipo_monitoramento", "Tipo", 90),
                          coluna("data_monitoramento", "Data", 130),
                          coluna("anotacoes", "Anotações", 200),
                          coluna("status", "Status", 90),
                          coluna("latitude_decimal", "Latitude Decimal", 90),
                          coluna("longitude_decimal", "Longitude Decimal", 90),
                          coluna("id_smba", "ID SMBA", 80),
                          coluna("comercializacao", "Comercialização", 90),
                          coluna("data_cadastro_partida", "Data Partida", 130),
                          coluna("usuario_alteracao_pertida", "Usuário Partida", 100),
                          coluna("blockchainhash", "Código Hash", 160),
                          coluna("analise_cartografica_compl", "Analise Cartográfica Complementar", 200),
                          coluna("analise_cartografica_parecer", "Analise Cartográfica Receber", 200),
                          coluna("link_pdf_resultado", "Arquivo Retorno NicePlanet", 260),
                      },
                      DS_Monitoramento);
    // The last column is a link: a click on it opens the result.
    grdMonitoramentoDBBandedTableView1->onCellClick = [this] {
        // Positions count from 0, so with the 23 columns above the link is column 22. Clicks on
        // other columns do nothing here.
        if (grdMonitoramentoDBBandedTableView1->focusedColumn() ==
            grdMonitoramentoDBBandedTableView1->columnCount() - 1)
            grdMonitoramentoLinkClick();
    };
    // The opening is held in a member, so it can be replaced without touching the checks in
    // grdMonitoramentoLinkClick, which calls it last. By default the address goes to the desktop's
    // handler.
    AbreEndereco = [](const QString& endereco) { return QDesktopServices::openUrl(QUrl(endereco)); };
}

// Rebuilds the IN list from the order's present properties and reopens the requests. The IN list
// must be filled before open, since the SQL reads it then; clearing it first drops a property the
// order no longer has. Reopening loses the selected row, so a caller that needs it must locate it
// again.
void TAbaMonitoramento::AbreSolicitacoesMonitoramento() {
    db::Query& o = *d_.Calendario.Registro.MainTable;
    const db::Value principal = o.field(u"ID_PROPRIEDADE_RURAL").value();
    const db::Value recebimento = o.field(u"ID_PROPRIEDADE_RURAL_RECEB").value();
    LimpaClausulaIn(ChavePropriedadesOrdem);
    if (!principal.isNull())
        InsereClausulaIn(ChavePropriedadesOrdem, principal);
    // A receiving property of 0 means none, just as null does, and is left out of the list.
    if (!recebimento.isNull() && recebimento.asInteger() != 0)
        InsereClausulaIn(ChavePropriedadesOrdem, recebimento);
    Q_OrdemCompraMonitoramento->close();
    Q_OrdemCompraMonitoramento->param(u"id_ordem_compra_gado")
        .setValue(o.field(u"Número Ordem Compra").value());
    Q_OrdemCompraMonitoramento->param(u"id_propriedade_rural").setValue(principal);
    Q_OrdemCompraMonitoramento->param(u"id_propriedade_rural_receb").setValue(recebimento);
    Q_OrdemCompraMonitoramento->open();
}

// Runs when a click handler appends a row, before it fills in the answer. It supplies the key, the
// order and the user; the property is left to the caller, and without it the list's inner join
// would not show the request.
void TAbaMonitoramento::Q_OrdemCompraMonitoramentoAfterInsert() {
    db::Query& q = *Q_OrdemCompraMonitoramento;
    // The key is taken from the sequence before the post, because later updates find the row by
    // it.
    q.field(u"id_ordem_compra_monitoramento")
        .setInteger(ProximoSequencial(QStringLiteral("vorta_pec.sq_ordem_compra_monitoramento")));
    q.field(u"id_ordem_compra_gado").setValue(d_.MainTable->field(u"Número Ordem Compra").value());
    q.field(u"usuario_solicitacao").setText(UsuarioAtual());
}

// Writes the posted row and then closes the cached change. The order matters: if applyNow throws,
// commitUpdates is not reached and the change is not marked as done.
void TAbaMonitoramento::Q_OrdemCompraMonitoramentoAfterPost() {
    db::applyNow(*Q_OrdemCompraMonitoramento);
    Q_OrdemCompraMonitoramento->commitUpdates();
}

// Reopens the monitoring query for the current request. It runs on each move of the cursor, so
// code that walks or locates in the list also reopens the monitoring.
void TAbaMonitoramento::Q_OrdemCompraMonitoramentoAfterScroll() {
    db::Query& q = *Q_OrdemCompraMonitoramento;
    Q_Monitoramento->close();
    // An empty list has no current row to read, so a null goes in and the monitoring grid shows
    // nothing.
    Q_Monitoramento->param(u"id_monitoramento")
        .setValue(q.isEmpty() ? db::Value() : q.field(u"id_monitoramento").value());
    Q_Monitoramento->open();
}

// Sets the captions from the list's current row alone, which after a reopen is the newest request.
// With that request still without a monitoring number and about the receiving property,
// btnSolicitacaoReceb reads "Consultar Monitoramento" and the other button keeps its caption. With
// an empty or closed list both stay as they are.
void TAbaMonitoramento::AtualizaBotoesMonitoramento() {
    db::Query& q = *Q_OrdemCompraMonitoramento;
    if (!q.isOpen() || q.isEmpty())
        return;
    const QString caption = q.field(u"id_monitoramento").asText().isEmpty()
                                ? QStringLiteral("Consultar Monitoramento")
                                : QStringLiteral("Solicitar Monitoramento");
    // The two flags are tested separately: if the order has the same property in both roles, both
    // buttons change.
    if (q.field(u"propriedade_principal").asInteger() == 1)
        btnIntegracaoNicePlanet->setCaption(caption);
    if (q.field(u"propriedade_recebimento").asInteger() == 1)
        btnSolicitacaoReceb->setCaption(caption);
}

// Handles all three request buttons. It stores the order, then either consults an existing request
// of the button's property or asks through the dialog and sends a new one. Each way out goes
// through final, so a new early return must call it too.
void TAbaMonitoramento::btnIntegracaoNicePlanetClick(QObject* Sender) {
    db::Query& o = *d_.MainTable;
    db::Query& q = *Q_OrdemCompraMonitoramento;
    // 1. A request refers to the stored order.
    if (o.state() == db::Query::State::Insert) {
        d_.Grava();
        d_.Altera();
    } else if (o.state() == db::Query::State::Edit) {
        o.post();
        o.edit();
    }
    // Read only after the order is stored, so that a newly inserted order already has its number
    // here.
    const db::Value chave = o.field(u"Número Ordem Compra").value();
    const db::Value principal = o.field(u"ID_PROPRIEDADE_RURAL").value();
    const db::Value recebimento = o.field(u"ID_PROPRIEDADE_RURAL_RECEB").value();
    const bool temRecebimento = !recebimento.isNull() && recebimento.asInteger() != 0;
    const QString unidade = codigoUnidade(*d_.Calendario.Q_Parametro_Compra);
    std::unique_ptr<tNicePlanetAPI> api;
    // Captures by reference, so it releases the client created later inside the try. The list is
    // reopened before the captions are set, since they come from its first row.
    const auto final = [&] {
        // 8. Whatever happened: the client goes, the list and buttons are fresh.
        api.reset();
        AbreSolicitacoesMonitoramento();
        AtualizaBotoesMonitoramento();
    };
    try {
        // 2, 3.
        api = std::make_unique<tNicePlanetAPI>(DataModule_Library->Database1);
        AbreSolicitacoesMonitoramento();

        // 4.
        db::Value selecionada;
        // Each click starts from an empty set, otherwise properties of an earlier click would
        // still be offered. A new request offers the main property and the receiving one if there
        // is any; the other buttons offer only their own, and only they fill selecionada.
        LimpaClausulaIn(ChavePropriedadesDialogo);
        if (Sender == bNovaSolicitacao) {
            InsereClausulaIn(ChavePropriedadesDialogo, principal);
            if (temRecebimento)
                InsereClausulaIn(ChavePropriedadesDialogo, recebimento);
        } else {
            selecionada = Sender == btnSolicitacaoReceb ? recebimento : principal;
            if (!selecionada.isNull())
                InsereClausulaIn(ChavePropriedadesDialogo, selecionada);
        }

        // 5.
        bool consulta = false;
        if (Sender != bNovaSolicitacao && !q.isEmpty() && !selecionada.isNull()) {
            q.first();
            const std::int64_t s = q.field(u"situacao_solicitacao").asInteger();
            // 0 is "Em Aberto" and 1 is "Em Análise", the two situations without a final answer.
            // locate does more than test: it moves the cursor, and the row it finds supplies the
            // request number sent below and receives the answer.
            if (s == 0 || s == 1)
                consulta = q.locate(QStringLiteral("id_propriedade_rural"), {selecionada});
        }

        if (consulta) {
            // 6.
            const QString car = numeroCar(selecionada);
            // The service is asked by CAR, so without one the user is sent to the property's
            // registration and nothing is changed in the request.
            if (car.trimmed().isEmpty()) {
                ui::messageDlg(SemCar, ui::MsgType::Warning, ui::Ok);
                final();
                return;
            }
            // The stored request number goes along, which makes this a question about that
            // request; the new request further down passes an empty one.
            const TMonitoramento r = api->obterMonitoramento(
                car, unidade, chave.asText(), q.field(u"id_solicitacao").asText(), true,
                o.field(u"PRIORIDADE_SOLICITACAO").asText(), QStringLiteral(" "), selecionada.asText());
            // An answer without a request number leaves both the request and the order untouched.
            if (!r.idSolicitacao.isEmpty()) {
                if (!o.isEditing())
                    o.edit();
                q.edit();
                gravaSituacao(q, r);
                // A request made outside an order is listed through its property with no order
                // number. Consulting it from here ties it to this order; one that already has an
                // order keeps it.
                if (q.field(u"id_ordem_compra_gado").isNull() ||
                    q.field(u"id_ordem_compra_gado").asInteger() == 0)
                    q.field(u"id_ordem_compra_gado").setValue(chave);
                // "2" is "Respondida". Only then are the conclusion and details stored and the
                // number copied to the order, which is saved at once and returned to edit. If main
                // and receiving property are the same, the comparison picks
                // NUMERO_MONITORAMENTO_TAC.
                if (r.status_solicitacao == QLatin1String("2")) {
                    gravaResposta(q, r);
                    // The answer is the monitoring number of the property it is about.
                    o.field(selecionada == principal ? u"NUMERO_MONITORAMENTO_TAC"
                                                     : u"NUMERO_MONIT_TAC_RECEB")
                        .setValue(texto(r.monitoramento));
                    d_.Grava();
                    d_.Altera();
                }
                // The post fires the afterPost handler, which writes the row. It stands outside
                // the test for "2", so a changed situation or message is stored for unanswered
                // requests too.
                q.post();
            }
        } else {
            // 7.
            TF_OrdemCompraDetalhePrioridadeMonitoramento& d = *F_OrdemCompraDetalhePrioridadeMonitoramento;
            // Starts from the order's priority: 1 selects the second option, and any other value
            // the first.
            d.rdgPrioridade->setItemIndex(o.field(u"PRIORIDADE_SOLICITACAO").asInteger() == 1 ? 1 : 0);
            d.vNovaSolicitacao = Sender == bNovaSolicitacao;
            // The dialog object is reused for every request, so the flag must be cleared before it
            // is shown. A confirmation from the previous use would otherwise count for a dialog
            // the user has just closed.
            d.vConfirmaSolicitacao = false;
            ui::execModal(d);
            if (!d.vConfirmaSolicitacao) {
                final();
                return;
            }
            // No selected option, index -1, counts as priority 0.
            const int prioridade = d.rdgPrioridade->itemIndex() == 1 ? 1 : 0;
            if (!o.isEditing())
                o.edit();
            o.field(u"PRIORIDADE_SOLICITACAO").setInteger(prioridade);
            const QString observacao = d.edtObservacao->toPlainText();
            // The property comes from the dialog and not from selecionada, which is null for a new
            // request, where the user may choose between two.
            const db::Value propriedade = d.cmbPropriedade->keyValue();
            const QString car = numeroCar(propriedade);
            if (car.trimmed().isEmpty()) {
                ui::messageDlg(SemCar, ui::MsgType::Warning, ui::Ok);
                final();
                return;
            }
            // Pending: the service still works on a request of this property.
            for (q.first(); !q.eof(); q.next()) {
                const std::int64_t s = q.field(u"situacao_solicitacao").asInteger();
                // All three conditions must hold for a refusal. With property 40 chosen, a request
                // of 40 in situation 1 without a monitoring number blocks the new one; a request
                // of 40 in situation 2, or one of another property, does not.
                if (q.field(u"id_propriedade_rural").asInteger() == propriedade.asInteger() &&
                    (s == 0 || s == 1) && q.field(u"id_monitoramento").asText().isEmpty()) {
                    ui::messageDlg(
                        QStringLiteral("Operação não permitida! Já existe uma Solicitação Pendente"),
                        ui::MsgType::Warning, ui::Ok);
                    final();
                    return;
                }
            }
            const TMonitoramento r =
                api->obterMonitoramento(car, unidade, chave.asText(), QString(), true,
                                        QString::number(prioridade), observacao, propriedade.asText());
            // A row is added only for an accepted request: with a situation of "0" and number
            // "815" it is stored, while an empty situation or number "0" adds nothing to the list.
            if (!r.status_solicitacao.isEmpty() && r.idSolicitacao != QLatin1String("0")) {
                // The append fires the afterInsert handler, so the key, the order number and the
                // user are already set when the answer is written.
                q.append();
                gravaSituacao(q, r);
                q.field(u"data_solicitacao").setDateTime(DataHoraServidor());
                // Only the details are taken here. The conclusion date and the monitoring number
                // are stored by a later consult, once the request is answered.
                gravaDetalhes(q, r);
                q.field(u"id_propriedade_rural").setValue(propriedade);
                q.post();
            }
        }
    } catch (...) {
        // Releases the client and refreshes the list, then throws the same exception on, so the
        // caller still learns of the failure.
        final();
        throw;
    }
    final();
}

// Consults the request selected in the list, whichever property it is about, in two steps: the
// answer is stored in the request's row, then the monitoring number found in the table is copied
// to the order.
void TAbaMonitoramento::btnAtualizaSolicitacaoClick() {
    db::Query& o = *d_.MainTable;
    db::Query& q = *Q_OrdemCompraMonitoramento;
    const QString unidade = codigoUnidade(*d_.Calendario.Q_Parametro_Compra);
    // Remembers the selected row by its key, because reopening the list moves the cursor. A closed
    // or empty list gives null, which later means there is nothing to consult.
    const db::Value linha =
        q.isOpen() && !q.isEmpty() ? q.field(u"id_ordem_compra_monitoramento").value() : db::Value();
    std::unique_ptr<tNicePlanetAPI> api;
    const auto final = [&] {
        api.reset();
        AbreSolicitacoesMonitoramento();
        AtualizaBotoesMonitoramento();
        // Goes back to the user's row after the captions are set, so these come from the newest
        // request while the selection stays where it was.
        if (!linha.isNull())
            q.locate(QStringLiteral("id_ordem_compra_monitoramento"), {linha});
    };
    try {
        // 1.
        api = std::make_unique<tNicePlanetAPI>(DataModule_Library->Database1);
        // The null test comes first, so that no field is read from a closed or empty list. A
        // request without a number at the service cannot be consulted.
        if (linha.isNull() || q.field(u"id_solicitacao").asText().isEmpty()) {
            final();
            return;
        }
        // Both values are kept from the row before it is edited and posted, because the second
        // step still needs them.
        const QString idSolicitacao = q.field(u"id_solicitacao").asText();
        const bool principal = q.field(u"propriedade_principal").asInteger() == 1;
        const TMonitoramento r = api->obterMonitoramento(
            o.field(u"NUMERO_CAR").asText(), unidade, o.field(u"Número Ordem Compra").asText(), idSolicitacao,
            true, o.field(u"PRIORIDADE_SOLICITACAO").asText(), QStringLiteral(" "), QStringLiteral("0"));
        if (!r.idSolicitacao.isEmpty()) {
            if (!o.isEditing())
                o.edit();
            q.edit();
            q.field(u"situacao_solicitacao").setValue(situacao(r.status_solicitacao));
            q.field(u"mensagem").setValue(texto(r.smessage));
            // The monitoring number is written only for an answered request. The descriptions need
            // no update here, as final reopens the list and the query computes them again.
            if (r.status_solicitacao == QLatin1String("2")) {
                q.field(u"data_conclusao").setDateTime(r.data_conclusao);
                q.field(u"id_monitoramento").setValue(texto(r.monitoramento));
                q.field(u"situacao_monitoramento").setValue(situacao(r.status_monitoramento));
            }
            q.post();
        }

        // 2. The monitoring number of the property the request is about.
        auto maior = std::make_unique<db::Query>();
        maior->sql().setLines({QStringLiteral("/*PRG# 3362*/"),
                               QStringLiteral("SELECT max(id_monitoramento) id_monitoramento"),
                               QStringLiteral("  FROM vorta_pec.ordem_compra_monitoramento"),
                               QStringLiteral(" WHERE id_ordem_compra_gado = :id_ordem_compra_gado"),
                               QStringLiteral("   AND id_solicitacao = :id_solicitacao")});
        maior->param(u"id_ordem_compra_gado").setValue(o.field(u"Número Ordem Compra").value());
        maior->param(u"id_solicitacao").setText(idSolicitacao);
        maior->open();
        const QString monitoramento = maior->field(u"id_monitoramento").asText();
        if (!monitoramento.isEmpty()) {
            // Changes pending in the order are saved first and the edit reopened; an order not in
            // edit only has to enter it. Either way the number is then set in an editable row.
            if (o.isEditing()) {
                d_.Grava();
                d_.Altera();
            } else {
                o.edit();
            }
            // The flag kept from the request row decides which of the order's two numbers is
            // filled.
            o.field(principal ? u"NUMERO_MONITORAMENTO_TAC" : u"NUMERO_MONIT_TAC_RECEB")
                .setText(monitoramento);
            d_.Grava();
            d_.Altera();
        }
    } catch (...) {
        final();
        throw;
    }
    final();
}

// Opens the result of the current monitoring row. With the query closed or empty there is no row
// to read, and the click does nothing.
void TAbaMonitoramento::grdMonitoramentoLinkClick() {
    if (!Q_Monitoramento->isOpen() || Q_Monitoramento->isEmpty())
        return;
    const QString endereco = Q_Monitoramento->field(u"link_pdf_resultado").asText().trimmed();
    // The address comes from outside: only web pages are opened.
    const QUrl url(endereco, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    // A valid address, a host and a web scheme are all required. An empty field, a text without a
    // scheme and a local file address each end here without a message.
    if (!url.isValid() || url.host().isEmpty() ||
        (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
        return;
    // The parsed address is passed on rather than the stored text, so what is opened is what was
    // checked.
    AbreEndereco(url.toString());
}
