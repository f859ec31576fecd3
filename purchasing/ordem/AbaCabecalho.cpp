// The order detail form's header: parties, places, slaughter data and the
// live-weight results.
#include "AbaCabecalho.h"
#include "Montagem.h"

#include "framework/ValorCampo.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"
#include "purchasing/ConsultaOrdemCompra.h"
#include "purchasing/U_OrdemCompraDetalhe.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "purchasing/U_OrdemCompraRegras.h"
#include "purchasing/ordem/AbaItens.h"
#include "purchasing/ordem/Montagem.h"
#include "runtime/U_VORTA.h"

namespace {

// Shared by the exits of the producer, the slaughter responsible and the receiving producer.
const QString InativoPecuarista = QStringLiteral(
    "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");

using ordem::consulta;

using ordemcompra::zeroOuNulo;

void informa(const QString& texto) {
    ui::messageDlg(texto, ui::MsgType::Information, ui::Ok);
}

// Does nothing for a hidden or disabled control, so callers need not test it first.
void foca(QWidget* w) {
    if (w->isVisible() && w->isEnabled())
        w->setFocus();
}

// Passing through an edit re-checks only a value the user brought in: a
// stored producer made inactive, or a property blocked, since the order was
// written is told once by the save, not at every exit.
bool trazido(const db::Field& f) {
    // On a new order each value counts as brought in. On a stored one the texts decide: 120 still
    // at 120 gives false, 120 changed to 135 gives true.
    return f.dataSet().state() == db::Query::State::Insert || f.oldValue().asText() != f.value().asText();
}

// Turns the entity code the user types into the internal key. Callers read the result with
// asInteger and take 0 as "no such entity".
db::Value chaveEntidade(const db::Value& codigo) {
    return BuscaValor(QStringLiteral("VORTA_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                      QStringLiteral("CODIGO_ENTIDADE"), QString(), codigo);
}

QString nomeEntidade(const db::Value& codigo) {
    return BuscaValor(QStringLiteral("VORTA_VEN.ENTIDADE"), QStringLiteral("NOME"),
                      QStringLiteral("CODIGO_ENTIDADE"), QString(), codigo)
        .asText();
}

// The entities of a role (:ID_TIPO_ENTIDADE), for the assessor and producer searches.
QString listaEntidades(bool soProdutores) {
    // The text ends inside its WHERE, which lets the producer condition be appended with AND.
    // EXISTS is used for it, so an entity with several pecuarista rows is not repeated by them.
    return QStringLiteral("SELECT DISTINCT e.codigo_entidade \"Entidade\", e.nome \"Nome\", e.cpf_cnpj"
                          "  FROM vorta_ven.v_entidade e"
                          "  JOIN vorta_ven.relacionamento_entidade r ON r.id_entidade = e.id_entidade"
                          " WHERE r.id_tipo_entidade = :ID_TIPO_ENTIDADE") +
           (soProdutores ? QStringLiteral(" AND EXISTS (SELECT 1 FROM vorta_pec.pecuarista p"
                                          " WHERE p.id_entidade = e.id_entidade)")
                         : QString());
}

// A producer's (:ID_ENTIDADE) properties whose latest block-history row is no block.
QString listaPropriedades() {
    // The subquery counts 'B' rows dated at the property's latest history date and wants none.
    // Blocked on the 3rd and given a row of another type on the 10th, the property is listed; with
    // a 'B' row on the 10th it is not. A property without history has no latest date, counts 0 and
    // is listed.
    return QStringLiteral(
        "SELECT a.id_propriedade_rural \"Propriedade Rural\", a.descricao \"Descrição\", a.cep \"Cep\","
        "       concat_ws(' ', a.endereco, a.numero) \"Endereço\", a.telefone \"Telefone\""
        "  FROM vorta_pec.propriedade_rural a"
        " WHERE a.id_entidade = :ID_ENTIDADE"
        "   AND (SELECT count(*) FROM vorta_pec.historico_bloqueio_propriedade h"
        "         WHERE h.id_propriedade_rural = a.id_propriedade_rural AND h.tipo = 'B'"
        "           AND h.data = (SELECT max(x.data) FROM vorta_pec.historico_bloqueio_propriedade x"
        "                          WHERE x.id_propriedade_rural = a.id_propriedade_rural)) = 0");
}

// The name must match the :ID_TIPO_ENTIDADE placeholder of listaEntidades, as dono's must match
// :ID_ENTIDADE in listaPropriedades.
ParametrosPesquisa tipoEntidade(std::int64_t tipo) {
    return {{QStringLiteral("ID_TIPO_ENTIDADE"), db::Value(tipo)}};
}

ParametrosPesquisa dono(std::int64_t entidade) {
    return {{QStringLiteral("ID_ENTIDADE"), db::Value(entidade)}};
}

} // namespace

// The detail form is the QObject parent, so this object is deleted along with it. The queries
// exist before the handlers are wired, because some handlers use them.
TAbaCabecalho::TAbaCabecalho(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    setObjectName(QStringLiteral("abaCabecalho"));
    CriaConsultas();
    ligaCabecalho();
}

// The distances of a property and the live-weight results of the order.
void TAbaCabecalho::CriaConsultas() {
    using ordem::consulta;
    // One row with the distance over earth ('T') and over asphalt ('A') between a property and a
    // company. DBEdit3Exit sets both parameters and adds the two distances up.
    Q_RetornaKM =
        consulta(this, "Q_RetornaKM",
                 {"SELECT vorta_pec_pkg_propriedade_rural_distanc.distancia_propriedade_rural(",
                  "         :ID_PROPRIEDADE_RURAL, :codigo_empresa, 'T') distancia_terra,",
                  "       vorta_pec_pkg_propriedade_rural_distanc.distancia_propriedade_rural(",
                  "         :ID_PROPRIEDADE_RURAL, :codigo_empresa, 'A') distancia_asfalto", "  FROM dual"});
    // Slaughter weight and heads of the order's carcass weighings.
    Q_TotaisNegociacaoPesoVivo = consulta(
        this, "Q_TotaisNegociacaoPesoVivo",
        {"SELECT t.*,", "       CASE WHEN CAST(:PESO_ORIGEM AS numeric) = 0 THEN 0",
         "            ELSE t.peso_abate / CAST(:PESO_ORIGEM AS numeric) * 100 END rendimento_real,",
         "       round((CAST(:PESO_ORIGEM AS numeric) - coalesce(t.peso_liquido_balancao, 0)) / t.cabecas, "
         "2)",
         "         quebra_peso_viagem_cb,",
         "       round((CAST(:PESO_ORIGEM AS numeric) * round(CAST(:RENDIMENTO_NEGOCIADO AS numeric) / 100, "
         "2)",
         "              - t.peso_abate) / t.cabecas, 2) quebra_sobra_cb",
         "  FROM (SELECT sum(coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0)) peso_abate,",
         "               count(*) cabecas, max(o.peso_liquido_balancao) peso_liquido_balancao",
         "          FROM vorta_pec.carcaca_pesagem cp",
         "          JOIN vorta_pec.lote_abate l ON l.id_lote_abate = cp.id_lote_abate",
         "          JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado",
         "         WHERE o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
         "         GROUP BY o.id_ordem_compra_gado) t"});
}

void TAbaCabecalho::ligaCabecalho() {
    // Lets the edit's own search action press the button beside it. With soHabilitado a disabled
    // button is left alone, which the currency and the carrier ask for. The pointers are captured
    // by value because the handler outlives this call.
    const auto busca = [](ui::DBEdit* edit, ui::SpeedButton* botao, bool soHabilitado = false) {
        edit->onSearch = [botao, soHabilitado] {
            if (!soHabilitado || botao->isEnabled())
                botao->click();
        };
    };
    d_.SpeedButton12->onClick = [this] { SpeedButton12Click(); };
    d_.DBEdit1->onEnter = [this] { DBEdit1Enter(); };
    d_.DBEdit1->onExit = [this] { DBEdit1Exit(); };
    busca(d_.DBEdit1, d_.SpeedButton12);
    d_.SpeedButton9->onClick = [this] { SpeedButton9Click(); };
    d_.DBEdit2->onExit = [this] { DBEdit2Exit(); };
    busca(d_.DBEdit2, d_.SpeedButton9);
    d_.SpeedButton10->onClick = [this] { SpeedButton10Click(); };
    d_.DBEdit3->onEnter = [this] { DBEdit3Enter(); };
    d_.DBEdit3->onExit = [this] { DBEdit3Exit(); };
    busca(d_.DBEdit3, d_.SpeedButton10);
    // The integration key runs the property's checks.
    d_.edtIdOrdemCompraIntegracao->onEnter = [this] { DBEdit3Enter(); };
    d_.edtIdOrdemCompraIntegracao->onExit = [this] { DBEdit3Exit(); };
    busca(d_.edtIdOrdemCompraIntegracao, d_.SpeedButton10);
    d_.SpeedButton14->onClick = [this] { SpeedButton14Click(); };
    d_.DBEdit7->onExit = [this] { DBEdit7Exit(); };
    busca(d_.DBEdit7, d_.SpeedButton14);
    // A boarding day the order cannot use is told as the user leaves it.
    d_.VuviveDBDateTimeEdit1->onExit = [this] {
        // An order that is only being viewed is not checked.
        if (d_.Calendario.Registro.MainTable->isEditing())
            d_.Calendario.EmbarqueNaJanela();
    };
    d_.b_moeda->onClick = [this] { b_moedaClick(); };
    d_.DBEdit4->onExit = [this] { DBEdit4Exit(); };
    busca(d_.DBEdit4, d_.b_moeda, true);
    d_.b_transportadora->onClick = [this] { b_transportadoraClick(); };
    d_.DBEdit6->onExit = [this] { DBEdit6Exit(); };
    busca(d_.DBEdit6, d_.b_transportadora, true);
    d_.cxDBRadioGroup1->onClick = [this] { cxDBRadioGroup1Click(); };
    d_.BTN_ResponsavelAbate->onClick = [this] { BTN_ResponsavelAbateClick(); };
    d_.DBEDT_ResponsavelAbate->onExit = [this] { DBEDT_ResponsavelAbateExit(); };
    d_.b_destino_abate->onClick = [this] { b_destino_abateClick(); };
    d_.DBEdt_Procedencia->onExit = [this] { DBEdt_ProcedenciaExit(); };
    busca(d_.DBEdt_Procedencia, d_.b_destino_abate);
    d_.cxDBRadioGroupNegociacao->onClick = [this] { cxDBRadioGroupNegociacaoClick(); };
    d_.btnPecuaristaReceb->onClick = [this] { btnPecuaristaRecebClick(); };
    d_.edtPecuaristaReceb->onExit = [this] { edtPecuaristaRecebExit(); };
    busca(d_.edtPecuaristaReceb, d_.btnPecuaristaReceb);
    d_.btnPropriedadeReceb->onClick = [this] { btnPropriedadeRecebClick(); };
    d_.edtPropriedadeReceb->onExit = [this] { edtPropriedadeRecebExit(); };
    busca(d_.edtPropriedadeReceb, d_.btnPropriedadeReceb);
    // One handler serves the four edits: leaving any of them reads the live-weight results again.
    for (ui::DBEdit* e : {d_.edtPesoOrigem, d_.edtRendimentoNegociado, d_.edtLucroLote, d_.edtReducaoCusto})
        e->onExit = [this] { CalculaNegociacaoPesoVivo(); };
    d_.bPesquisaOrdemRecebimento->onClick = [this] { bPesquisaOrdemRecebimentoClick(); };
    d_.DBEditOrdemRecebimento->onExit = [this] { DBEditOrdemRecebimentoExit(); };
    d_.b_vincularOrdemRecebimento->onClick = [this] { b_vincularOrdemRecebimentoClick(); };
    d_.bVisualizarCartaoAssinatura->onClick = [this] { bVisualizarCartaoAssinaturaClick(); };
}

// Proposes the logged-in user as the buyer, found by the employee's username. It writes straight
// into the order, so the row must already be in edit or insert; unlike the exit handlers it does
// not call garanteEdicao.
void TAbaCabecalho::CompradorPadrao() {
    db::Query& o = *d_.Calendario.Registro.MainTable;
    auto q = consulta({QStringLiteral("SELECT codigo_funcionario FROM vorta_rh.funcionario"),
                       QStringLiteral(" WHERE username = :username")});
    q->param(u"username").setText(UsuarioAtual());
    q->open();
    // A user who is no employee leaves the buyer as it was.
    if (q->isEmpty())
        return;
    o.field(u"Código Funcionário").setValue(q->field(u"codigo_funcionario").value());
    o.field(u"Comprador Ordem Compra")
        .setValue(BuscaValor(QStringLiteral("VORTA_RH.FUNCIONARIO"), QStringLiteral("NOME"),
                             QStringLiteral("CODIGO_FUNCIONARIO"), QString(),
                             q->field(u"codigo_funcionario").value()));
}

// Called before order fields are written. isEditing is also true for a row being inserted, so a
// new order is not disturbed.
void TAbaCabecalho::garanteEdicao() {
    db::Query& o = *d_.Calendario.Registro.MainTable;
    if (!o.isEditing())
        o.edit();
}

// Reopens the form's entity query for one entity code. It stays open on that entity, and temPapel
// reads the entity's key from it.
void TAbaCabecalho::AtivaEntidade(const db::Value& entidade) {
    d_.Q_Entidade->close();
    d_.Q_Entidade->param(u"ENTIDADE").setValue(entidade);
    d_.Q_Entidade->open();
}

// Tells whether the entity with this code holds a role. papel is the name of a column of
// Q_Tipo_Entidade, "Assessor" or "Proprietario", whose value is the role's id; the relation table
// is then asked for the pair of entity and role. A code without an entity gives false.
bool TAbaCabecalho::temPapel(const db::Value& codigo, const char16_t* papel) {
    AtivaEntidade(codigo);
    if (d_.Q_Entidade->isEmpty())
        return false;
    // Opened once and left open, since its parameters are constants. The search buttons read the
    // role ids from it too, and pass 0 while it is closed.
    if (!d_.Q_Tipo_Entidade->isOpen()) {
        d_.Q_Tipo_Entidade->param(u"CODIGO_TIPO_ASSESSOR").setInteger(6);
        d_.Q_Tipo_Entidade->param(u"CODIGO_TIPO_POPRIETARIO").setInteger(5);
        d_.Q_Tipo_Entidade->open();
    }
    auto q = consulta(
        {QStringLiteral("SELECT 1 FROM vorta_ven.relacionamento_entidade"),
         QStringLiteral(" WHERE id_entidade = :id_entidade AND id_tipo_entidade = :id_tipo_entidade")});
    q->param(u"id_entidade").setValue(d_.Q_Entidade->field(u"ID_ENTIDADE").value());
    q->param(u"id_tipo_entidade").setValue(d_.Q_Tipo_Entidade->field(papel).value());
    q->open();
    return !q->isEmpty();
}

// The common path of the search buttons: focus the edit, let the user choose, write the choice
// into the order and run the edit's exit handler. A chosen value thus goes through the same checks
// as a typed one.
void TAbaCabecalho::pesquisa(ui::DBEdit* edit, const QString& campo, const QString& sql,
                             const ParametrosPesquisa& parametros, const std::function<void()>& saida) {
    // Focused first, so that the edit's onEnter can note the old value before the search replaces
    // it.
    foca(edit);
    const db::Value valor = d_.Pesquisa(pedidoLista(sql, parametros));
    if (valor.isNull())
        return;
    // Only after a choice was made: a cancelled search does not put the order in edit.
    garanteEdicao();
    d_.Calendario.Registro.MainTable->field(campo).setValue(valor);
    // Called by hand because the focus stays on the edit, so no exit happens by itself.
    saida();
}

// --- assessor --------------------------------------------------------------------

void TAbaCabecalho::SpeedButton12Click() {
    pesquisa(
        d_.DBEdit1, QStringLiteral("Código Assessor"), listaEntidades(false),
        tipoEntidade(d_.Q_Tipo_Entidade->isOpen() ? d_.Q_Tipo_Entidade->field(u"Assessor").asInteger() : 0),
        [this] { DBEdit1Exit(); });
}

void TAbaCabecalho::DBEdit1Enter() {
    // Taken on entry, before the user types, so it holds the assessor the order had until then.
    d_.vAssessorAnterior = d_.Calendario.Registro.MainTable->field(u"Código Assessor").asInteger();
}

// Resolves the typed code in steps: key, existence, active state, role and name, then the
// commission method. An empty or zero code stops early, and an unknown code or an inactive
// assessor just brought in is refused. The items' commission is updated only by a run that reaches
// the end.
void TAbaCabecalho::DBEdit1Exit() {
    garanteEdicao();
    db::Query& o = *d_.Calendario.Registro.MainTable;
    // Reset first, so that the early ways out below leave it false rather than at the previous
    // assessor's value.
    d_.digita_comissao = false;
    const db::Field& codigo = o.field(u"Código Assessor");
    if (codigo.isNull())
        o.field(u"ID_ENTIDADE_ACESSOR").clear();
    else
        o.field(u"ID_ENTIDADE_ACESSOR").setInteger(chaveEntidade(codigo.value()).asInteger());
    if (zeroOuNulo(codigo)) {
        o.field(u"Assessor Pecuário").clear();
        return;
    }
    if (o.field(u"ID_ENTIDADE_ACESSOR").asInteger() == 0) {
        // The key was overwritten with 0 just above. Key and name go back to their stored values
        // before the code is refused, so that the three fields agree again.
        for (const char16_t* campo : {u"ID_ENTIDADE_ACESSOR", u"Assessor Pecuário"})
            o.field(campo).setValue(o.field(campo).oldValue());
        framework::recusaCodigo(d_.DBEdit1, QStringLiteral("Assessor Pecuário"), o.field(u"Código Assessor"));
    }
    // Asked only for a code the user brought in; an assessor made inactive after the order was
    // stored does not stop the user here.
    if (trazido(codigo) && EntidadeAtiva(o.field(u"ID_ENTIDADE_ACESSOR").asInteger()) == 0)
        ui::recusa(
            QStringLiteral("Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o "
                           "Cadastro de Entidades! "),
            ui::MsgType::Error);
    if (temPapel(codigo.value(), u"Assessor")) {
        o.field(u"Assessor Pecuário").setText(nomeEntidade(codigo.value()));
    } else {
        // An entity without the role is not refused with an exception: the code is emptied and the
        // handler goes on to the commission.
        informa(QStringLiteral("O Código selecionado não é um assessor valido! "));
        o.field(u"Código Assessor").clear();
        foca(d_.DBEdit1);
        o.field(u"Assessor Pecuário").clear();
    }
    auto q = consulta(
        {QStringLiteral("SELECT t.metodo_calculo FROM vorta_pec.assessor_pecuario a"),
         QStringLiteral("  JOIN vorta_pec.tipo_comissao t ON t.id_tipo_comissao = a.id_tipo_comissao"),
         QStringLiteral(" WHERE a.id_entidade = :ID_ENTIDADE")});
    q->param(u"ID_ENTIDADE").setValue(o.field(u"ID_ENTIDADE_ACESSOR").value());
    q->open();
    // True only for method "F". An assessor without a row in assessor_pecuario, or without a
    // commission type, yields no row and gives false.
    d_.digita_comissao = !q->isEmpty() && q->field(u"metodo_calculo").asText() == QLatin1String("F");
    // Comes last, when the assessor and digita_comissao both have their new values.
    d_.itens().AtualizaComissaoItens();
}

// --- producer --------------------------------------------------------------------

void TAbaCabecalho::SpeedButton9Click() {
    pesquisa(d_.DBEdit2, QStringLiteral("Código Pecuarista"), listaEntidades(true),
             tipoEntidade(
                 d_.Q_Tipo_Entidade->isOpen() ? d_.Q_Tipo_Entidade->field(u"Proprietario").asInteger() : 0),
             [this] { DBEdit2Exit(); });
}

// Resolves the producer like the assessor and then lets what depends on the producer follow: the
// signature card, the social security text, the Funrural, the third-party warehouse check and the
// slaughter responsible.
void TAbaCabecalho::DBEdit2Exit() {
    garanteEdicao();
    db::Query& o = *d_.Calendario.Registro.MainTable;
    const db::Field& codigo = o.field(u"Código Pecuarista");
    if (!codigo.isNull()) {
        const std::int64_t id = chaveEntidade(codigo.value()).asInteger();
        // The same entity key goes into both fields; AtualizaResponsavelAbate later copies
        // ID_PECUARISTA from here.
        o.field(u"ID_ENTIDADE_PROPRIETARIO").setInteger(id);
        o.field(u"ID_PECUARISTA").setInteger(id);
        AtivaCartaoAssinatura();
    }
    if (!zeroOuNulo(codigo)) {
        // A code of no entity is not found, whatever the register says of inactive ones.
        if (o.field(u"ID_ENTIDADE_PROPRIETARIO").asInteger() == 0) {
            // The two keys already hold the 0 of the failed lookup, so they return to their stored
            // values together with the name.
            for (const char16_t* campo : {u"ID_ENTIDADE_PROPRIETARIO", u"ID_PECUARISTA", u"Pecuarista"})
                o.field(campo).setValue(o.field(campo).oldValue());
            framework::recusaCodigo(d_.DBEdit2, QStringLiteral("Pecuarista"), o.field(u"Código Pecuarista"));
        }
        if (trazido(codigo) && EntidadeAtiva(o.field(u"ID_ENTIDADE_PROPRIETARIO").asInteger()) == 0)
            ui::recusa(InativoPecuarista, ui::MsgType::Error);
        if (temPapel(codigo.value(), u"Proprietario")) {
            o.field(u"Pecuarista").setText(nomeEntidade(codigo.value()));
        } else {
            informa(QStringLiteral("O Código selecionado não é um pecuarista válido! "));
            foca(d_.DBEdit2);
            o.field(u"Pecuarista").clear();
        }
        // The contribution code is turned into its text in the query. A producer may have several
        // rows: the one with the lowest id_pecuarista is used.
        auto p = consulta(
            {QStringLiteral("SELECT destaca_funrural, tipo_pessoa,"),
             QStringLiteral("       CASE previdencia_contribuicao WHEN 'I' THEN 'Contribuinte Individual'"),
             QStringLiteral("            WHEN 'S' THEN 'Segurado Especial' ELSE 'Não Informado' END"),
             QStringLiteral("         previdencia"), QStringLiteral("  FROM vorta_pec.pecuarista"),
             QStringLiteral(" WHERE id_entidade = :id_entidade ORDER BY id_pecuarista")});
        p->param(u"id_entidade").setValue(o.field(u"ID_ENTIDADE_PROPRIETARIO").value());
        p->open();
        if (!p->isEmpty())
            o.field(u"PREVIDENCIA").setValue(p->field(u"previdencia").value());
        if (!p->isEmpty()) {
            // A producer that does not have the Funrural shown separately loses the check box, and
            // the order's value is forced to 0 so that no earlier mark stays behind it.
            if (p->field(u"destaca_funrural").asInteger() != 1) {
                d_.DBCheckBox4->hide();
                o.field(u"Funrural").setInteger(0);
            } else {
                d_.DBCheckBox4->show();
                // The default is set only for a new order or a changed producer: 0 for a person of
                // type "F", 1 for the others. On a stored order with the same producer the saved
                // choice is kept.
                if (o.state() == db::Query::State::Insert ||
                    codigo.oldValue().asText() != codigo.value().asText())
                    o.field(u"Funrural")
                        .setInteger(p->field(u"tipo_pessoa").asText() == QLatin1String("F") ? 0 : 1);
            }
        }
        if (!d_.Calendario.validarOCTerceiro()) {
            ui::messageDlg(
                QStringLiteral("É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de Terceiro\" "
                               "para o Pecuarista ") +
                    codigo.asText() + QStringLiteral(" - ") + o.field(u"Pecuarista").asText(),
                ui::MsgType::Warning, ui::Ok);
            foca(d_.DBEdit2);
            // Stops here, after the message, so the slaughter responsible is not updated for a
            // producer that cannot be used.
            throw db::Abort();
        }
    } else {
        o.field(u"Pecuarista").clear();
    }
    // Also runs for an empty code, so the responsible's panel always agrees with TIPO_ABATE on a
    // normal way out.
    AtualizaResponsavelAbate(o.field(u"TIPO_ABATE").asText());
}

// --- property ----------------------------------------------------------------------

void TAbaCabecalho::SpeedButton10Click() {
    // Both remembered texts start empty, so that one left from an earlier visit cannot make the
    // comparison in DBEdit3Exit come out equal.
    GuardaEntradaUF.clear();
    GuardaSaidaUF.clear();
    pesquisa(d_.DBEdit3, QStringLiteral("ID_PROPRIEDADE_RURAL"), listaPropriedades(),
             dono(d_.Calendario.Registro.MainTable->field(u"ID_ENTIDADE_PROPRIETARIO").asInteger()),
             [this] { DBEdit3Exit(); });
}

void TAbaCabecalho::DBEdit3Enter() {
    // Holds the edit's text, which is the property's key and not a state code. DBEdit3Exit
    // compares it with the text on leaving to see whether the property changed.
    GuardaEntradaUF = d_.DBEdit3->text();
}

// Returns true for a blocked property, and the callers then stop before copying its data. The
// warning and the focus come only for a property just brought in; a stored one that was blocked
// later returns true silently.
bool TAbaCabecalho::verificaBloqueio(const db::Field& propriedade, QWidget* foco) {
    QString motivo;
    if (!d_.Calendario.PropriedadeBloqueada(propriedade.asInteger(), motivo))
        return false;
    if (!trazido(propriedade))
        return true;
    ui::messageBox(QStringLiteral("Atenção! Propriedade Rural Bloqueada!\rMotivo: ") + motivo,
                   QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Ok);
    foca(foco);
    return true;
}

// Checks the property against the producer and the blocks, copies its data into the order, and
// finally replaces the distances with those for the order's company. A property that fails a check
// leaves before the copy, so the order's place data stay as they were.
void TAbaCabecalho::DBEdit3Exit() {
    garanteEdicao();
    db::Query& o = *d_.Calendario.Registro.MainTable;
    const db::Field& chave = o.field(u"ID_PROPRIEDADE_RURAL");
    // Without a property only the dependent fields are emptied; the distance step at the end still
    // runs.
    if (zeroOuNulo(chave)) {
        for (const char16_t* campo : {u"Propriedade Rural", u"Cidade", u"Distância Asfalto",
                                      u"Distância Terra", u"UF", u"Distância Total"})
            o.field(campo).clear();
    } else {
        // The property is checked together with the order's producer, which is why the producer
        // has to be resolved first.
        if (!d_.Calendario.ValidaPropriedade(chave.asInteger(),
                                             o.field(u"ID_ENTIDADE_PROPRIETARIO").asInteger())) {
            foca(d_.DBEdit3);
            return;
        }
        if (verificaBloqueio(chave, d_.DBEdit3))
            return;
        o.field(u"Propriedade Rural")
            .setValue(BuscaValor(QStringLiteral("VORTA_PEC.PROPRIEDADE_RURAL"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("ID_PROPRIEDADE_RURAL"), QString(), chave.value()));
        // Noted only once the property was accepted.
        GuardaSaidaUF = d_.DBEdit3->text();
        // City and state are reached through the postal code. A property whose code has no match
        // in cep or cidade gives no row, and the copies below are skipped.
        auto q = consulta(
            {QStringLiteral("SELECT c.descricao \"Cidade\", p.distancia_asfalto, p.distancia_terra,"),
             QStringLiteral("       p.numero_car, p.latitude, p.longitude, c.uf,"),
             QStringLiteral("       p.distancia_asfalto + p.distancia_terra distancia_total"),
             QStringLiteral("  FROM vorta_pec.propriedade_rural p"),
             QStringLiteral("  JOIN vorta_fin.cep ON cep.cep = p.cep"),
             QStringLiteral("  JOIN vorta_fin.cidade c ON c.id_cidade = cep.codigo_cidade"),
             QStringLiteral(" WHERE p.id_propriedade_rural = :id_propriedade_rural")});
        q->param(u"id_propriedade_rural").setValue(chave.value());
        q->open();
        if (!q->isEmpty()) {
            // Each pair is the order's field followed by the query's column.
            const std::pair<const char16_t*, const char16_t*> copias[] = {
                {u"Cidade", u"Cidade"},
                {u"NUMERO_CAR", u"numero_car"},
                {u"Distância Asfalto", u"distancia_asfalto"},
                {u"Distância Terra", u"distancia_terra"},
                {u"UF", u"uf"},
                {u"Distância Total", u"distancia_total"},
                {u"LATITUDE", u"latitude"},
                {u"LONGITUDE", u"longitude"}};
            for (const auto& [destino, origem] : copias)
                o.field(destino).setValue(q->field(origem).value());
            d_.Q_PropriedadeRural->close();
            d_.Q_PropriedadeRural->param(u"ID_PROPRIEDADE_RURAL").setValue(chave.value());
            d_.Q_PropriedadeRural->open();
        }
    }
    // The items' tariffs follow the property's state (the items' own step).
    if (GuardaEntradaUF != GuardaSaidaUF)
        d_.itens().AtualizaPautaItens();
    // These distances overwrite the ones just copied from the property's own record, because they
    // depend on the company as well. The total is added here: 30 of asphalt and 12.5 of earth give
    // 42.5.
    if (o.isEditing()) {
        Q_RetornaKM->close();
        Q_RetornaKM->param(u"ID_PROPRIEDADE_RURAL").setValue(chave.value());
        // EmpresaSelecionada is a callback that may be unset; the order's own company is used
        // then.
        Q_RetornaKM->param(u"codigo_empresa")
            .setInteger(d_.Calendario.EmpresaSelecionada ? d_.Calendario.EmpresaSelecionada()
                                                         : o.field(u"Empresa").asInteger());
        Q_RetornaKM->open();
        o.field(u"Distância Asfalto").setValue(Q_RetornaKM->field(u"DISTANCIA_ASFALTO").value());
        o.field(u"Distância Terra").setValue(Q_RetornaKM->field(u"DISTANCIA_TERRA").value());
        o.field(u"Distância Total")
            .setDecimal(Q_RetornaKM->field(u"DISTANCIA_ASFALTO").asDecimal() +
                        Q_RetornaKM->field(u"DISTANCIA_TERRA").asDecimal());
    }
}

// --- buyer ---------------------------------------------------------------------------

void TAbaCabecalho::SpeedButton14Click() {
    foca(d_.DBEdit7);
    // The buyers are the previous generation's lookup, returning the code.
    PedidoPesquisa pedido;
    pedido.sql = QStringLiteral("select /*PRG #1754*/ f.nome \"Nome\", f.codigo_funcionario \"Código\""
                                "  from vorta_rh.funcionario f, vorta_ven.v_entidade e"
                                " where f.id_entidade = e.id_entidade and f.data_demissao is null"
                                "   and upper(f.nome) like :wordsearch");
    // Column 2 of the select is the employee's code; column 1 is the name the user searches by.
    pedido.resultado = 2;
    pedido.geracaoAnterior = true;
    const db::Value valor = d_.Pesquisa(pedido);
    if (valor.isNull())
        return;
    garanteEdicao();
    d_.Calendario.Registro.MainTable->field(u"Código Funcionário").setValue(valor);
    DBEdit7Exit();
}

// Unlike the producer's exit this one does not start an edit: passing through an order that is
// only viewed changes nothing.
void TAbaCabecalho::DBEdit7Exit() {
    db::Query& o = *d_.Calendario.Registro.MainTable;
    if (!o.isEditing())
        return;
    const db::Field& codigo = o.field(u"Código Funcionário");
    if (zeroOuNulo(codigo)) {
        o.field(u"Comprador Ordem Compra").clear();
        return;
    }
    auto q = consulta({QStringLiteral("SELECT codigo_funcionario, id_entidade FROM vorta_rh.funcionario"),
                       QStringLiteral(" WHERE codigo_funcionario = :codigo")});
    q->param(u"codigo").setValue(codigo.value());
    q->open();
    if (!q->isEmpty()) {
        o.field(u"Comprador Ordem Compra")
            .setValue(BuscaValor(QStringLiteral("VORTA_RH.FUNCIONARIO"), QStringLiteral("NOME"),
                                 QStringLiteral("CODIGO_FUNCIONARIO"), QString(), codigo.value()));
        // The buyer's name is already written when an inactive one is refused. The test does not
        // go through trazido, so it is repeated at each exit while the order is in edit.
        if (EntidadeAtiva(q->field(u"id_entidade").asInteger()) == 0)
            ui::recusa(QStringLiteral(
                           "Atenção! Esse Comprador encontra-se inativado no Sistema. Verificar o Cadastro "
                           "de Entidades! "),
                       ui::MsgType::Error);
        return;
    }
    // A code of no employee is emptied and the focus returns to the edit, without an exception.
    informa(QStringLiteral("O Código selecionado não é um Funcionário Comprador válido! "));
    o.field(u"Código Funcionário").clear();
    foca(d_.DBEdit7);
    o.field(u"Comprador Ordem Compra").clear();
}

// --- currency and carrier -------------------------------------------------------------

namespace {

// Turns the three currency columns of the configuration into one list and looks the currency up in
// it. The query that includes this text must name vorta_fin.indice "i". A currency column left
// null matches nothing.
const QString MoedasDaConfiguracao = QStringLiteral(
    "EXISTS (SELECT 1 FROM (SELECT moeda_nacional m FROM vorta.config_vorta"
    " UNION ALL SELECT moeda_estrangeira1 FROM vorta.config_vorta"
    " UNION ALL SELECT moeda_estrangeira2 FROM vorta.config_vorta) c WHERE c.m = i.codigo_indice)");

} // namespace

void TAbaCabecalho::b_moedaClick() {
    pesquisa(d_.DBEdit4, QStringLiteral("Código Moeda"),
             QStringLiteral("SELECT /*PRG# 3362*/ i.codigo_indice \"Código\", i.descricao \"Descrição\""
                            "  FROM vorta_fin.indice i WHERE ") +
                 MoedasDaConfiguracao + QStringLiteral(" ORDER BY i.codigo_indice"),
             {}, [this] { DBEdit4Exit(); });
}

// Looks the currency up twice: first among the configured ones, for the description, and, when
// that finds nothing, in the whole table, to tell a currency that is merely not configured from
// one that does not exist.
void TAbaCabecalho::DBEdit4Exit() {
    garanteEdicao();
    db::Query& o = *d_.Calendario.Registro.MainTable;
    // Only the national currency and the two foreign ones of the configuration.
    auto q =
        consulta({QStringLiteral("SELECT i.descricao FROM vorta_fin.indice i"),
                  QStringLiteral(" WHERE i.codigo_indice = :codigo_indice AND ") + MoedasDaConfiguracao});
    q->param(u"codigo_indice").setValue(o.field(u"Código Moeda").value());
    q->open();
    o.field(u"Descrição Moeda").setValue(q->isEmpty() ? db::Value() : q->field(u"descricao").value());
    // A currency that does not exist is never stored: the calendar and the
    // printouts read the order through it. One the configuration does not
    // name only has no description.
    if (q->isEmpty() && !o.field(u"Código Moeda").isNull() &&
        BuscaValor(QStringLiteral("vorta_fin.indice"), QStringLiteral("codigo_indice"),
                   QStringLiteral("codigo_indice"), QString(), o.field(u"Código Moeda").value())
            .isNull()) {
        // The description was blanked a few lines above; it gets its stored text back before the
        // code is refused.
        o.field(u"Descrição Moeda").setValue(o.field(u"Descrição Moeda").oldValue());
        framework::recusaCodigo(d_.DBEdit4, QStringLiteral("Moeda"), o.field(u"Código Moeda"));
    }
}

void TAbaCabecalho::b_transportadoraClick() {
    pesquisa(d_.DBEdit6, QStringLiteral("Código Transportadora"),
             QStringLiteral("SELECT sequencial_transportadora \"Código\", razao_social \"Razão Social\""
                            "  FROM vorta_ven.transportadora"),
             {}, [this] { DBEdit6Exit(); });
}

// Does not start an edit by itself. Only a null code counts as empty here, so a 0 is looked up
// like the others and refused if no carrier has it.
void TAbaCabecalho::DBEdit6Exit() {
    db::Query& o = *d_.Calendario.Registro.MainTable;
    if (!o.isEditing())
        return;
    const db::Field& codigo = o.field(u"Código Transportadora");
    if (codigo.isNull()) {
        o.field(u"Razão Social Transportadora").clear();
        return;
    }
    auto q = consulta({QStringLiteral("SELECT razao_social FROM vorta_ven.transportadora"),
                       QStringLiteral(" WHERE sequencial_transportadora = :codigo")});
    q->param(u"codigo").setValue(codigo.value());
    q->open();
    o.field(u"Razão Social Transportadora")
        .setValue(q->isEmpty() ? db::Value() : q->field(u"razao_social").value());
    if (q->isEmpty()) {
        // Undoes the blank written just above, so that a refused code does not cost the order its
        // stored carrier name.
        o.field(u"Razão Social Transportadora").setValue(o.field(u"Razão Social Transportadora").oldValue());
        framework::recusaCodigo(d_.DBEdit6, QStringLiteral("Transportadora"),
                                o.field(u"Código Transportadora"));
    }
}

// --- slaughter type and responsible ----------------------------------------------------------

void TAbaCabecalho::cxDBRadioGroup1Click() {
    db::Query& o = *d_.Calendario.Registro.MainTable;
    if (!o.isEditing())
        return;
    // Index 1 is "T"; the other choices, and no choice at all, count as "P".
    const QString tipo = d_.cxDBRadioGroup1->itemIndex() == 1 ? QStringLiteral("T") : QStringLiteral("P");
    o.field(u"TIPO_ABATE").setText(tipo);
    // Only a new order has its responsible filled in or emptied by the click. On a stored order
    // the next line just shows or hides the panel.
    if (o.state() == db::Query::State::Insert)
        AtualizaResponsavelAbate(tipo);
    d_.PNL_ResponsavelAbate->setVisible(tipo == QLatin1String("T"));
    if (!d_.Calendario.validarOCTerceiro())
        ui::recusa(
            QStringLiteral("É Necessário Cadastrar um Almoxarifado do Tipo \"Estoque de Terceiro\" para o "
                           "Pecuarista ") +
                o.field(u"Código Pecuarista").asText() + QStringLiteral(" - ") +
                o.field(u"Pecuarista").asText(),
            ui::MsgType::Warning);
}

// Keeps the responsible's panel and its three fields in step with the slaughter type. Type "T"
// shows the panel and proposes the producer as responsible; another type hides it and empties the
// fields.
void TAbaCabecalho::AtualizaResponsavelAbate(const QString& tipo) {
    db::Query& o = *d_.Calendario.Registro.MainTable;
    if (tipo != QLatin1String("T")) {
        d_.PNL_ResponsavelAbate->hide();
        // The fields are emptied only while the order is in edit, and only those that hold
        // something, so that empty ones are not written for nothing.
        if (o.isEditing())
            for (const char16_t* campo :
                 {u"ID_ENTIDADE_RESPONSAVEL_ABATE", u"CODIGO_RESPONSAVEL_ABATE", u"RESPONSAVEL_ABATE"})
                if (!o.field(campo).isNull())
                    o.field(campo).clear();
        return;
    }
    d_.PNL_ResponsavelAbate->show();
    // With the edit disabled the order is not put in edit and nothing is proposed.
    if (!d_.DBEDT_ResponsavelAbate->isEnabled())
        return;
    garanteEdicao();
    // A responsible already chosen is kept; the producer is proposed only where there is none and
    // the order has a producer.
    if (o.field(u"CODIGO_RESPONSAVEL_ABATE").isNull() && !o.field(u"Código Pecuarista").isNull()) {
        o.field(u"ID_ENTIDADE_RESPONSAVEL_ABATE").setValue(o.field(u"ID_PECUARISTA").value());
        o.field(u"CODIGO_RESPONSAVEL_ABATE").setValue(o.field(u"Código Pecuarista").value());
        o.field(u"RESPONSAVEL_ABATE").setValue(o.field(u"Pecuarista").value());
    }
}

void TAbaCabecalho::BTN_ResponsavelAbateClick() {
    // Lists the active entities whatever their role: the responsible need not be a producer.
    pesquisa(d_.DBEDT_ResponsavelAbate, QStringLiteral("CODIGO_RESPONSAVEL_ABATE"),
             QStringLiteral("SELECT DISTINCT codigo_entidade \"Entidade\", nome \"Nome\", cpf_cnpj"
                            "  FROM vorta_ven.entidade WHERE ativa = 1"),
             {}, [this] { DBEDT_ResponsavelAbateExit(); });
}

void TAbaCabecalho::DBEDT_ResponsavelAbateExit() {
    garanteEdicao();
    db::Query& o = *d_.Calendario.Registro.MainTable;
    // Decides by the edit's text, so an edit holding only blanks counts as empty too.
    if (d_.DBEDT_ResponsavelAbate->text().trimmed().isEmpty()) {
        o.field(u"ID_ENTIDADE_RESPONSAVEL_ABATE").clear();
        o.field(u"RESPONSAVEL_ABATE").clear();
        return;
    }
    const db::Field& codigo = o.field(u"CODIGO_RESPONSAVEL_ABATE");
    if (!codigo.isNull())
        o.field(u"ID_ENTIDADE_RESPONSAVEL_ABATE").setInteger(chaveEntidade(codigo.value()).asInteger());
    if (o.field(u"ID_ENTIDADE_RESPONSAVEL_ABATE").asInteger() == 0) {
        // Unlike the producer's exit, an unknown code is emptied here instead of the stored values
        // being put back. The abort then ends the exit after the message.
        o.field(u"RESPONSAVEL_ABATE").clear();
        o.field(u"CODIGO_RESPONSAVEL_ABATE").clear();
        ui::messageDlg(QStringLiteral("Responsável não encontrado, ou não cadastrado"), ui::MsgType::Warning,
                       ui::Ok);
        foca(d_.DBEDT_ResponsavelAbate);
        throw db::Abort();
    }
    if (trazido(codigo) && EntidadeAtiva(o.field(u"ID_ENTIDADE_PROPRIETARIO").asInteger()) == 0)
        ui::recusa(InativoPecuarista, ui::MsgType::Error);
    o.field(u"RESPONSAVEL_ABATE").setText(nomeEntidade(codigo.value()));
}

// --- procedence, negotiation, payment days ----------------------------------------------------

void TAbaCabecalho::b_destino_abateClick() {
    foca(d_.DBEdt_Procedencia);
    // A destination whose ativo is null counts as active, as it does in DBEdt_ProcedenciaExit, so
    // a code picked here is found again there.
    const db::Value valor = d_.Pesquisa(pedidoLista(
        QStringLiteral("SELECT d.sigla \"Sigla\", d.descricao \"Descrição\" FROM vorta_pec.destino_abate d"
                       " WHERE d.tipo_destino = 'P' AND (d.ativo = 1 OR d.ativo IS NULL)")));
    if (valor.isNull())
        return;
    garanteEdicao();
    d_.Calendario.Registro.MainTable->field(u"SIGLA").setText(valor.asText());
    DBEdt_ProcedenciaExit();
}

// Fills the destination's fields from the typed abbreviation. The signature check flag ends as the
// destination's own value, as 0 for an unknown abbreviation, or as null for an empty one.
void TAbaCabecalho::DBEdt_ProcedenciaExit() {
    garanteEdicao();
    db::Query& o = *d_.Calendario.Registro.MainTable;
    const QString sigla = d_.DBEdt_Procedencia->text();
    if (!sigla.isEmpty()) {
        auto q = consulta(
            {QStringLiteral("SELECT sigla, rastreado, descricao, id_destino_abate,"),
             QStringLiteral("       exige_conferencia_assinatura FROM vorta_pec.destino_abate"),
             QStringLiteral(" WHERE sigla = :SIGLA AND tipo_destino = 'P' AND coalesce(ativo, 1) = 1")});
        q->param(u"SIGLA").setText(sigla);
        q->open();
        if (!q->isEmpty()) {
            o.field(u"RASTREADO").setValue(q->field(u"rastreado").value());
            o.field(u"DESCRICAO_DESTINO_ABATE").setValue(q->field(u"descricao").value());
            o.field(u"ID_DESTINO_ABATE").setValue(q->field(u"id_destino_abate").value());
            o.field(u"EXIGE_CONFERENCIA_ASSINATURA")
                .setValue(q->field(u"exige_conferencia_assinatura").value());
        } else {
            o.field(u"DESCRICAO_DESTINO_ABATE").clear();
            ui::messageDlg(QStringLiteral("Sigla não cadastrada ou inativa!!"), ui::MsgType::Warning, ui::Ok);
            foca(d_.DBEdt_Procedencia);
            o.field(u"SIGLA").clear();
            o.field(u"EXIGE_CONFERENCIA_ASSINATURA").setInteger(0);
        }
    } else {
        for (const char16_t* campo :
             {u"ID_DESTINO_ABATE", u"SIGLA", u"DESCRICAO_DESTINO_ABATE", u"EXIGE_CONFERENCIA_ASSINATURA"})
            o.field(campo).clear();
    }
    // Runs last, when EXIGE_CONFERENCIA_ASSINATURA has its new value in all three cases.
    AtivaCartaoAssinatura();
}

void TAbaCabecalho::cxDBRadioGroupNegociacaoClick() {
    // The lot prices' live-weight page only for a live-weight purchase.
    const int indice = d_.cxDBRadioGroupNegociacao->itemIndex();
    // The page control may be absent, hence the test. Index 1 is the live-weight purchase.
    if (ui::PageControl* pages = d_.PageControlPrecosLote)
        pages->setTabVisible(pages->indexOf(d_.TabSheetPesoVivo), indice == 1);
}

void TAbaCabecalho::DBEdit5Exit() {
    db::Query& o = *d_.Calendario.Registro.MainTable;
    // Only a term the user changed is saved: passing through saved the
    // whole order, and told its save checks, at every exit.
    if (!o.isEditing() || !trazido(o.field(u"DIAS_PRAZO_NEGOCIADO")))
        return;
    // The term is stored before the negotiated prices are opened again.
    d_.Grava();
    d_.Altera();
    d_.itens().AbrePrecosNegociados();
}

// --- receiving producer and property ----------------------------------------------------------

void TAbaCabecalho::btnPecuaristaRecebClick() {
    pesquisa(d_.edtPecuaristaReceb, QStringLiteral("CODIGO_ENTIDADE_RECEB"), listaEntidades(true),
             tipoEntidade(
                 d_.Q_Tipo_Entidade->isOpen() ? d_.Q_Tipo_Entidade->field(u"Proprietario").asInteger() : 0),
             [this] { edtPecuaristaRecebExit(); });
}

// Follows the producer's exit on the receiving fields, without the signature card, the Funrural
// and the warehouse check.
void TAbaCabecalho::edtPecuaristaRecebExit() {
    garanteEdicao();
    db::Query& o = *d_.Calendario.Registro.MainTable;
    const db::Field& codigo = o.field(u"CODIGO_ENTIDADE_RECEB");
    if (!codigo.isNull())
        o.field(u"ID_ENTIDADE_PROPRIETARIO_RECEB").setInteger(chaveEntidade(codigo.value()).asInteger());
    // Tested after the key was looked up, so a code of 0 also ends with both key and name empty.
    if (zeroOuNulo(codigo)) {
        o.field(u"NOME_ENTIDADE_RECEB").clear();
        o.field(u"ID_ENTIDADE_PROPRIETARIO_RECEB").clear();
        return;
    }
    if (o.field(u"ID_ENTIDADE_PROPRIETARIO_RECEB").asInteger() == 0) {
        // Key and name return to their stored values, since the failed lookup has just put 0 in
        // the key.
        for (const char16_t* campo : {u"ID_ENTIDADE_PROPRIETARIO_RECEB", u"NOME_ENTIDADE_RECEB"})
            o.field(campo).setValue(o.field(campo).oldValue());
        framework::recusaCodigo(d_.edtPecuaristaReceb, QStringLiteral("Pecuarista"),
                                o.field(u"CODIGO_ENTIDADE_RECEB"));
    }
    if (trazido(codigo) && EntidadeAtiva(o.field(u"ID_ENTIDADE_PROPRIETARIO_RECEB").asInteger()) == 0)
        ui::recusa(InativoPecuarista, ui::MsgType::Error);
    // An entity without the producer role gets a message and loses its name, but the exit is not
    // aborted.
    if (temPapel(codigo.value(), u"Proprietario")) {
        o.field(u"NOME_ENTIDADE_RECEB").setText(nomeEntidade(codigo.value()));
    } else {
        informa(QStringLiteral("O Código selecionado não é um pecuarista válido! "));
        foca(d_.edtPecuaristaReceb);
        o.field(u"NOME_ENTIDADE_RECEB").clear();
    }
}

void TAbaCabecalho::btnPropriedadeRecebClick() {
    db::Query& o = *d_.Calendario.Registro.MainTable;
    // The property list is filtered by the receiving producer, so the search is refused until
    // there is one.
    if (zeroOuNulo(o.field(u"CODIGO_ENTIDADE_RECEB")))
        ui::recusa(QStringLiteral("Informe o pecuarista!!"), ui::MsgType::Warning);
    pesquisa(d_.edtPropriedadeReceb, QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"), listaPropriedades(),
             dono(o.field(u"ID_ENTIDADE_PROPRIETARIO_RECEB").asInteger()),
             [this] { edtPropriedadeRecebExit(); });
}

// Checks the property against the receiving producer and for blocks, as DBEdit3Exit does for the
// order's own. Only the description is copied: distances and tariffs stay with the order's own
// property.
void TAbaCabecalho::edtPropriedadeRecebExit() {
    garanteEdicao();
    db::Query& o = *d_.Calendario.Registro.MainTable;
    const db::Field& chave = o.field(u"ID_PROPRIEDADE_RURAL_RECEB");
    if (zeroOuNulo(chave)) {
        o.field(u"DESC_PROPRIEDADE_RECEBIMENTO").clear();
        return;
    }
    if (!d_.Calendario.ValidaPropriedade(chave.asInteger(),
                                         o.field(u"ID_ENTIDADE_PROPRIETARIO_RECEB").asInteger())) {
        foca(d_.edtPropriedadeReceb);
        return;
    }
    if (verificaBloqueio(chave, d_.edtPropriedadeReceb))
        return;
    o.field(u"DESC_PROPRIEDADE_RECEBIMENTO")
        .setValue(BuscaValor(QStringLiteral("VORTA_PEC.PROPRIEDADE_RURAL"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("ID_PROPRIEDADE_RURAL"), QString(), chave.value()));
}

// --- live weight --------------------------------------------------------------------------------

void TAbaCabecalho::CalculaNegociacaoPesoVivo() {
    // Needed because the four result fields are written below, whether or not the input changed.
    garanteEdicao();
    db::Query& o = *d_.Calendario.Registro.MainTable;
    Q_TotaisNegociacaoPesoVivo->close();
    Q_TotaisNegociacaoPesoVivo->param(u"ID_ORDEM_COMPRA_GADO")
        .setValue(o.field(u"ID_ORDEM_COMPRA_GADO").value());
    // Origin weight and negotiated yield come from the order's current row, so the results follow
    // values not yet saved.
    Q_TotaisNegociacaoPesoVivo->param(u"PESO_ORIGEM").setDecimal(o.field(u"PESO_ORIGEM").asDecimal());
    Q_TotaisNegociacaoPesoVivo->param(u"RENDIMENTO_NEGOCIADO")
        .setDecimal(o.field(u"RENDIMENTO_NEGOCIADO").asDecimal());
    Q_TotaisNegociacaoPesoVivo->open();
    const bool vazio = Q_TotaisNegociacaoPesoVivo->isEmpty();
    // With an origin of 10000, a slaughter weight of 5200, 9800 on the scale, 20 heads and a
    // negotiated yield of 53, the real yield is 5200 / 10000 * 100 = 52, the trip loss per head
    // (10000 - 9800) / 20 = 10, and the difference per head (10000 * 0.53 - 5200) / 20 = 5. The
    // names are the same in the query and in the order, so one list serves both.
    for (const char16_t* campo :
         {u"RENDIMENTO_REAL", u"PESO_LIQUIDO_BALANCAO", u"QUEBRA_PESO_VIAGEM_CB", u"QUEBRA_SOBRA_CB"}) {
        // The query groups by order, so one without weighed carcasses gives no row, and no
        // division by zero heads. The results are then stored as 0.
        if (vazio)
            o.field(campo).setInteger(0);
        else
            o.field(campo).setValue(Q_TotaisNegociacaoPesoVivo->field(campo).value());
    }
}
