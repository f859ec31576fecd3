/*
 * Validates a cattle purchase order row before it is posted and guards edits made in the order
 * detail. Instala hooks MainTableBeforePost into the shared record. That method runs the checks of
 * verificacoes_ in table order against Registro.MainTable, and a check refuses by throwing, which
 * stops the post. Most checks only read the row and the database, but some also write: two fill in
 * derived texts or counts, one sets the price table of a new order, and one updates receipts after
 * asking. Company parameters come from a query opened on first use, and VerificaSituacao works
 * apart from the post, answering with a bool.
 */
#include "U_OrdemCompraRegras.h"

#include "ConsultaOrdemCompra.h"
#include "U_OrdemCompraRegistro.h"
#include "U_SituacaoOrdemCompra.h"
#include "connectors/U_SEFAZ.h"
#include "framework/ValorCampo.h"
#include "framework/Verificacoes.h"
#include "ordem/OrdemCompraAtual.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "runtime/U_VORTA.h"

#include <QStyle>
#include <QWidget>

namespace {

// SQL comment tag given to the statements built through the local consulta below. VerificaSituacao
// passes a different tag, so it calls ordemcompra::consulta directly.
const QString Programa = QStringLiteral("/*PRG# 3356*/");

// Shortens the calls in this unit by supplying Programa. The caller owns the query through the
// unique_ptr, so its result is gone when the check returns; values needed later must be copied out
// first.
std::unique_ptr<db::Query> consulta(std::initializer_list<QString> linhas) {
    return ordemcompra::consulta(Programa, linhas);
}

// Tells whether the field was changed since the row was last read or saved, by comparing its old
// and current values as text. Many checks use it to run only when their field moved.
bool difere(const db::Field& f) {
    const db::Value antes = f.oldValue();
    const db::Value agora = f.value();
    // A null on one side only is a change, a null on both sides is not. So null to 5 differs, null
    // to null does not, and null to an empty text does, because only one of them is null.
    if (antes.isNull() || agora.isNull())
        return antes.isNull() != agora.isNull();
    return antes.asText() != agora.asText();
}

using ordemcompra::zeroOuNulo;
using ui::recusa;

// The order detail on screen, when there is one.
QWidget* detalheAberto() {
    OrdemCompraAtual* d = OrdemCompraAberta();
    return d ? d->janela() : nullptr;
}

// With no detail open the answer is false, so a post made from elsewhere, such as the calendar, is
// validated in full.
bool atualizandoSituacao() {
    OrdemCompraAtual* d = OrdemCompraAberta();
    return d && d->atualizandoSituacao();
}

// The detail form's control that takes the focus after a refusal, only while
// the form is showing. It is found by its name in the form's own window (not
// in a dialog over it), whichever tab holds it.
QWidget* noDetalhe(const char* nome) {
    QWidget* d = detalheAberto();
    // A null result is normal here: the checks hand it on to the refusal as it is, and the refusal
    // then has no control to focus.
    if (!d || !d->isVisible())
        return nullptr;
    for (QWidget* w : d->findChildren<QWidget*>(QLatin1String(nome)))
        if (w->window() == d->window())
            return w;
    return nullptr;
}

// Takes a QDateTime, so callers holding a QDate go through startOfDay first. An invalid date gives
// an empty text.
QString formataData(const QDateTime& d) {
    return d.date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Numbers in their shortest decimal form.
QString numero(const db::Field& f) {
    // A null field gives an empty text rather than "0", so a message or calendar text shows no
    // number where none was given.
    return f.isNull() ? QString() : f.asDecimal().toString();
}

} // namespace

// Builds the company parameter query without opening it; :CODIGO_EMPRESA must be set first, which
// AbreParametroCompra does. The unit 'A' is returned as '@', so code reading unidade_compra
// through this query must compare with '@'. A column read through ParametroCompra or
// ParametroCompraTexto has to be in this select list.
db::Query* CriaParametroCompra(QObject* owner) {
    auto* q = new db::Query(owner);
    q->setObjectName(QStringLiteral("Q_Parametro_Compra"));
    for (const char* l :
         {"SELECT codigo_empresa, categoria_entrada_ct,",
          "       CASE WHEN unidade_compra = 'A' THEN '@' ELSE unidade_compra END unidade_compra,",
          "       visualiza_compra_transferencia, utiliza_liberacao_preco, programa_bonus,",
          "       valida_cadast_ambiental_rural, informar_comprador_oc, controle_desconto,",
          "       conta_bancaria_favorecido, utiliza_fechamento_previsao, utiliza_integracao_niceplanet,",
          "       niceplanet_codigo_unidade, visualiza_negociacao_peso_vivo, validar_cota_oc,",
          "       validar_cota_metodo, cota_abate_data_digitacao, aprovacao_preco_acima_wf,",
          "       segmentar_acerto_vivo_destino, aceite_negociacao_futura, negociacao_peso_vivo_lote,",
          "       nvl(informar_guia_recolhimento, 0) informar_guia_recolhimento, informar_preco_tabela_oc",
          "  FROM vorta_pec.parametro_ordem_compra_gado", " WHERE codigo_empresa = :CODIGO_EMPRESA"})
        q->sql().add(QString::fromUtf8(l));
    return q;
}

// Uses the parameter query handed in, or creates its own when none is given. A query handed in is
// shared: opening it here for another company changes what its other users read, and the reverse.
// The registro is held by reference and must outlive this object.
TOrdemCompraRegras::TOrdemCompraRegras(TOrdemCompraRegistro& registro, QWidget* owner,
                                       db::Query* parametroCompra)
    : QObject(owner), Registro(registro), Formulario(owner),
      Q_Parametro_Compra(parametroCompra ? parametroCompra : CriaParametroCompra(this)),
      Q_VerificaSituacao(new db::Query(this)), QPrecoOriginacao(new db::Query(this)) {
    Q_VerificaSituacao->setObjectName(QStringLiteral("Q_VerificaSituacao"));
    // Picks the history rows of the property's latest date and puts the highest id first, so the
    // first row decides. With two records on the same latest day, ids 7 and 9,
    // PropriedadeBloqueada reads number 9.
    for (const char* l :
         {"SELECT h.tipo \"Tipo\", h.situacao_aprovacao, h.motivo \"Motivo\"",
          "  FROM vorta_pec.historico_bloqueio_propriedade h",
          " WHERE h.id_propriedade_rural = :ID_PROPRIEDADE_RURAL",
          "   AND h.data = (SELECT max(x.data) FROM vorta_pec.historico_bloqueio_propriedade x",
          "                  WHERE x.id_propriedade_rural = h.id_propriedade_rural)",
          " ORDER BY h.id_historico_bloqueio_propriedade DESC"})
        Q_VerificaSituacao->sql().add(QString::fromUtf8(l));
    QPrecoOriginacao->setObjectName(QStringLiteral("QPrecoOriginacao"));
    // Lists the active, not closed price tables of a company valid on :data_filtro, one row per
    // item of a table. The latest start comes first: if tables starting on the 1st and on the 10th
    // both cover the 15th, the one from the 10th leads, and TabelaDePrecoVigente takes the table
    // of that first row.
    for (const char* l :
         {"SELECT p.id_preco_originacao, i.id_especie_gado, i.valor_base, i.valor_margem_negociacao,",
          "       p.descricao", "  FROM vorta_pec.preco_originacao p",
          "  JOIN vorta_pec.preco_originacao_item i ON i.id_preco_originacao = p.id_preco_originacao",
          " WHERE p.codigo_empresa = :codigo_empresa", "   AND p.situacao = 'A'",
          "   AND coalesce(p.encerrada, 0) = 0",
          "   AND :data_filtro BETWEEN p.vigencia_inicial AND p.vigencia_final",
          " ORDER BY p.vigencia_inicial DESC, p.id_preco_originacao, i.id_especie_gado"})
        QPrecoOriginacao->sql().add(QString::fromUtf8(l));
    // The icons come from the owner's style, so without an owner they stay empty.
    if (owner) {
        QStyle* s = owner->style();
        ImageFechar = s->standardIcon(QStyle::SP_DialogApplyButton);
        ImageRetorna = s->standardIcon(QStyle::SP_ArrowBack);
        ImageCancelar = s->standardIcon(QStyle::SP_DialogCancelButton);
        ImageAprovar = s->standardIcon(QStyle::SP_DialogYesButton);
    }
}

// Connects the rules to the record; until it runs, this object validates nothing on a post. The
// first callback captures this, so the rules object must still exist whenever the record calls
// ValidaOrdem. Calling it for a second rules object on the same record replaces the first one's
// hooks.
void TOrdemCompraRegras::Instala() {
    Registro.ValidaOrdem = [this] { MainTableBeforePost(); };
    Registro.AtualizandoSituacao = [] { return atualizandoSituacao(); };
}

// The company chosen through the installed selector wins; EmpresaAtual() answers only when no
// selector was set. The checks on parameters and price tables use this company, while the
// slaughter window and the CNPJ lookup use the row's own "Empresa" field.
std::int64_t TOrdemCompraRegras::empresaSelecionada() const {
    return EmpresaSelecionada ? EmpresaSelecionada() : EmpresaAtual().asInteger();
}

// Closes before setting the parameter so the open that follows reads the new company.
// ParametroCompra does not compare companies: once the query is open it goes on answering for the
// company given here, so a change of company needs another call to this method.
void TOrdemCompraRegras::AbreParametroCompra(std::int64_t empresa) {
    Q_Parametro_Compra->close();
    Q_Parametro_Compra->param(u"CODIGO_EMPRESA").setInteger(empresa);
    Q_Parametro_Compra->open();
}

// Reads one numeric parameter, opening the query on first use.
std::int64_t TOrdemCompraRegras::ParametroCompra(const char16_t* coluna) {
    if (!Q_Parametro_Compra->isOpen())
        AbreParametroCompra(empresaSelecionada());
    // A company without a parameter row reads as 0, so tests such as == 1 or == 2 treat the option
    // as switched off. ParametrosDaEmpresa is the check that reports the missing row itself.
    if (Q_Parametro_Compra->isEmpty())
        return 0;
    return Q_Parametro_Compra->field(coluna).asInteger();
}

// Text counterpart of ParametroCompra: the same opening on first use, with an empty text when the
// company has no parameter row.
QString TOrdemCompraRegras::ParametroCompraTexto(const char16_t* coluna) {
    if (!Q_Parametro_Compra->isOpen())
        AbreParametroCompra(empresaSelecionada());
    return Q_Parametro_Compra->isEmpty() ? QString() : Q_Parametro_Compra->field(coluna).asText();
}

// Reads the state stored in the database now, not the one in the row, so that
// SituacaoNaoMudouPorOutroProcesso can compare the two. An order that is not stored gives an empty
// text.
QString TOrdemCompraRegras::situacao_ordem_compra(std::int64_t idOrdemCompraGado) {
    auto q = consulta({QStringLiteral("SELECT situacao FROM vorta_pec.ordem_compra_gado"),
                       QStringLiteral(" WHERE id_ordem_compra_gado = :id_ordem_compra_gado")});
    q->param(u"id_ordem_compra_gado").setInteger(idOrdemCompraGado);
    q->open();
    return q->isEmpty() ? QString() : q->field(u"situacao").asText();
}

// Looks for the property among those of the producer and shows the warning itself when it is not
// found, so a caller needs no second message. Mind the argument order: the property comes first,
// the producer second, and both are plain integers that the compiler will not tell apart.
bool TOrdemCompraRegras::ValidaPropriedade(std::int64_t idPropriedade, std::int64_t idProdutor) {
    auto q = consulta({QStringLiteral("SELECT 1 FROM vorta_pec.propriedade_rural"),
                       QStringLiteral(" WHERE id_entidade = :id_entidade"),
                       QStringLiteral("   AND id_propriedade_rural = :id_propriedade_rural")});
    q->param(u"id_entidade").setInteger(idProdutor);
    q->param(u"id_propriedade_rural").setInteger(idPropriedade);
    q->open();
    if (!q->isEmpty())
        return true;
    ui::messageDlg(QStringLiteral("ATENÇÃO! A proriedade rural informada não pertence a este produtor."),
                   ui::MsgType::Warning, ui::Ok);
    return false;
}

bool TOrdemCompraRegras::validarOCTerceiro() {
    db::Query& o = *Registro.MainTable;
    // The warehouse matters only for slaughter type 'T' with a producer given. Any other order
    // answers true without a query, so true means "nothing to object", not "warehouse found".
    if (o.field(u"TIPO_ABATE").asText() != QLatin1String("T") || zeroOuNulo(o.field(u"Código Pecuarista")))
        return true;
    auto q =
        consulta({QStringLiteral("SELECT 1 FROM vorta_mat.v_almoxarifado a"),
                  QStringLiteral("  JOIN vorta_mat.endereco_almoxarifado ea"),
                  QStringLiteral("    ON ea.codigo_almoxarifado = a.codigo_almoxarifado"),
                  QStringLiteral("  JOIN vorta_ven.entidade e ON e.id_entidade = ea.id_entidade_relacionada"),
                  QStringLiteral(" WHERE a.terceiros = 2 AND e.codigo_entidade = :codigo_entidade")});
    q->param(u"codigo_entidade").setValue(o.field(u"Código Pecuarista").value());
    q->open();
    return !q->isEmpty();
}

// True as soon as one lot of the order has a closing date, even when its other lots are still
// open.
bool TOrdemCompraRegras::VerificaExisteEscalaAbate() {
    auto q = consulta({QStringLiteral("SELECT 1 FROM vorta_pec.lote_abate"),
                       QStringLiteral(" WHERE id_ordem_compra_gado = :id_ordem_compra_gado"),
                       QStringLiteral("   AND data_fechamento IS NOT NULL")});
    q->param(u"id_ordem_compra_gado").setValue(Registro.MainTable->field(u"ID_ORDEM_COMPRA_GADO").value());
    q->open();
    return !q->isEmpty();
}

// One weighed carcass with liberado_entrada = 1 in any lot of the order is enough. Lots without
// weighings, or with weighings not yet released, answer false.
bool TOrdemCompraRegras::VerificaExisteAbate() {
    auto q =
        consulta({QStringLiteral("SELECT 1 FROM vorta_pec.lote_abate l"),
                  QStringLiteral("  JOIN vorta_pec.carcaca_pesagem c ON c.id_lote_abate = l.id_lote_abate"),
                  QStringLiteral(" WHERE l.id_ordem_compra_gado = :id_ordem_compra_gado"),
                  QStringLiteral("   AND c.liberado_entrada = 1")});
    q->param(u"id_ordem_compra_gado").setValue(Registro.MainTable->field(u"ID_ORDEM_COMPRA_GADO").value());
    q->open();
    return !q->isEmpty();
}

bool TOrdemCompraRegras::PropriedadeBloqueada(std::int64_t idPropriedade, QString& motivo) {
    Q_VerificaSituacao->close();
    Q_VerificaSituacao->param(u"ID_PROPRIEDADE_RURAL").setInteger(idPropriedade);
    Q_VerificaSituacao->open();
    // Blocked means that the deciding history record has type 'B' and its approval is not 'A'. No
    // history, another type, or a 'B' record with approval 'A' all leave the property free. motivo
    // is written only when the answer is true, so callers must not read it otherwise.
    if (Q_VerificaSituacao->isEmpty() || Q_VerificaSituacao->field(u"Tipo").asText() != QLatin1String("B") ||
        Q_VerificaSituacao->field(u"SITUACAO_APROVACAO").asText() == QLatin1String("A"))
        return false;
    motivo = Q_VerificaSituacao->field(u"Motivo").asText();
    return true;
}

bool TOrdemCompraRegras::ValidaProcedenciaAssinatura() {
    db::Query& o = *Registro.MainTable;
    // Without a destination there is nothing to look up, and the null value ends the check at the
    // next test. Only a destination whose exige_conferencia_assinatura is 1 goes further.
    const db::Value exige =
        o.field(u"id_destino_abate").isNull()
            ? db::Value()
            : BuscaValor(QStringLiteral("vorta_pec.destino_abate"),
                         QStringLiteral("exige_conferencia_assinatura"), QStringLiteral("id_destino_abate"),
                         QString(), o.field(u"id_destino_abate").value());
    if (exige.asInteger() != 1)
        return true;
    // An edit that leaves the destination as it was is not checked again, so an order already
    // stored with this destination can still be saved after its receipts change. An insert is
    // checked whatever the old value.
    if (o.state() != db::Query::State::Insert && !difere(o.field(u"id_destino_abate")))
        return true;
    auto q = consulta(
        {QStringLiteral("SELECT count(*) recebimentos,"),
         QStringLiteral("       max(coalesce(a.documentacao_aceita, 0)) documentacao_aceita"),
         QStringLiteral("  FROM vorta_pec.recebimento_gado r"),
         QStringLiteral("  LEFT JOIN vorta_pec.recebimento_gado_assinatura a"),
         QStringLiteral("    ON a.id_recebimento_gado_assinatura = r.id_recebimento_gado_assinatura"),
         QStringLiteral(" WHERE r.id_ordem_compra_gado = :id_ordem_compra_gado")});
    q->param(u"id_ordem_compra_gado").setValue(o.field(u"ID_ORDEM_COMPRA_GADO").value());
    q->open();
    // The statement aggregates without grouping, so it returns one row even when there are no
    // receipts, and no empty test is needed. A receipt without a signature record counts as 0. Two
    // receipts with 0 and 1 give a maximum of 1 and pass; two with 0 and 0 are refused; no
    // receipts pass because the count is 0.
    if (q->field(u"recebimentos").asInteger() > 0 && q->field(u"documentacao_aceita").asInteger() == 0) {
        ui::messageDlg(QStringLiteral("Atenção! Não é permitido informar a Procedência ") +
                           o.field(u"SIGLA").asText() + QStringLiteral(" pois a Ordem de Compra ") +
                           numero(o.field(u"ID_ORDEM_COMPRA_GADO")) +
                           QStringLiteral(" possui Recebimento sem Conferência de Assinatura ou com a "
                                          "Documentação Recusada."),
                       ui::MsgType::Warning, ui::Ok);
        return false;
    }
    return true;
}

// Receipts and producer invoices follow a producer or property change.
void TOrdemCompraRegras::atualizaRecebimentos() {
    db::Query& o = *Registro.MainTable;
    // The row already holds the new producer and property while the stored receipts still hold the
    // former ones. The search for receipts to update therefore uses the old values, and the new
    // ones are read only for the updates further down.
    const db::Value id = o.field(u"ID_ORDEM_COMPRA_GADO").value();
    const db::Value antesPropriedade = o.field(u"ID_PROPRIEDADE_RURAL").oldValue();
    const db::Value antesProdutor = o.field(u"ID_ENTIDADE_PROPRIETARIO").oldValue();
    // Runs an existence query with :id bound. comAnteriores must be true only for a statement that
    // contains :propriedade and :produtor, since those two are bound in that case alone.
    const auto existe = [&](std::initializer_list<QString> linhas, bool comAnteriores) {
        try {
            auto q = consulta(linhas);
            q->param(u"id").setValue(id);
            if (comAnteriores) {
                q->param(u"propriedade").setValue(antesPropriedade);
                q->param(u"produtor").setValue(antesProdutor);
            }
            q->open();
            return !q->isEmpty();
        } catch (const db::ConnectionLost&) {
            throw; // the session is gone: no failure of this step
        } catch (const db::Error&) {
            // Each check counts a failed reading as "no".
            return false;
        }
    };
    const bool semAcerto =
        !existe({QStringLiteral("SELECT 1 FROM vorta_pec.acerto WHERE id_ordem_compra_gado = :id")}, false);
    const bool recebimentos = existe({QStringLiteral("SELECT 1 FROM vorta_pec.recebimento_gado"),
                                      QStringLiteral(" WHERE id_ordem_compra_gado = :id"),
                                      QStringLiteral("   AND id_propriedade_rural = :propriedade"),
                                      QStringLiteral("   AND id_entidade_proprietario = :produtor")},
                                     true);
    const bool notas = existe(
        {QStringLiteral("SELECT 1 FROM vorta_mat.nota_entrada WHERE id_ordem_compra_gado = :id")}, false);
    // Nothing is asked or updated once the order has a settlement, nor when it has neither a
    // receipt with the former producer and property nor an entry invoice. An order with one such
    // receipt and no settlement goes on to the question.
    if (!semAcerto || !(recebimentos || notas))
        return;
    // Anything but Yes aborts, which refuses the whole post: the order must not be saved with the
    // new producer while its receipts keep the former one.
    if (ui::messageDlg(
            QStringLiteral("Será necessário atualizar o Pecuarista e/ou Propriedade em todos os "
                           "Recebimentos e Notas Fiscais desta Ordem de Compra. Deseja continuar?"),
            ui::MsgType::Confirmation, ui::Yes | ui::No) != ui::mrYes)
        throw db::Abort();
    const db::Value propriedade = o.field(u"ID_PROPRIEDADE_RURAL").value();
    const db::Value produtor = o.field(u"ID_ENTIDADE_PROPRIETARIO").value();
    // Both statements go by the order key alone, so all receipts and producer invoices of the
    // order take the new pair, whatever they held before. The producer column is
    // id_entidade_proprietario in the first table and id_entidade in the second.
    for (const QString& sql :
         {QStringLiteral("UPDATE vorta_pec.recebimento_gado SET id_propriedade_rural = :propriedade,"
                         " id_entidade_proprietario = :produtor WHERE id_ordem_compra_gado = :id"),
          QStringLiteral("UPDATE vorta_pec.nota_fiscal_produtor SET id_propriedade_rural = :propriedade,"
                         " id_entidade = :produtor WHERE id_ordem_compra_gado = :id")}) {
        auto q = consulta({sql});
        q->param(u"propriedade").setValue(propriedade);
        q->param(u"produtor").setValue(produtor);
        q->param(u"id").setValue(id);
        // Unlike the existence checks above, a failure here is not caught: it leaves through the
        // post and stops the order from being saved.
        q->exec();
    }
}

// Makes a table entry out of the method's name as text and its member pointer, so the name kept
// with a check cannot drift from the method it runs.
#define VERIFICACAO(nome)                                                                                    \
    framework::Verificacao<TOrdemCompraRegras> {                                                             \
#nome, &TOrdemCompraRegras::nome                                                                     \
    }
// The order matters. The two "Informado/Informada" checks precede those that rely on a producer
// and a property, and EscalaFechadaMantemPartes refuses a change before
// RecebimentosSeguemPecuarista would carry it into the receipts. A new check belongs after those
// whose result it needs; one that is not listed here does not run on a post.
const framework::Verificacao<TOrdemCompraRegras> TOrdemCompraRegras::verificacoes_[] = {
    VERIFICACAO(ValoresNaoNegativos),
    VERIFICACAO(EscalaFechadaMantemPartes),
    VERIFICACAO(SituacaoNaoMudouPorOutroProcesso),
    VERIFICACAO(PecuaristaInformado),
    VERIFICACAO(PropriedadeInformada),
    VERIFICACAO(RecebimentoDoPecuaristaPrincipal),
    VERIFICACAO(CnpjDoPecuaristaAtivo),
    VERIFICACAO(RecebimentosSeguemPecuarista),
    VERIFICACAO(PropriedadeDoPecuarista),
    VERIFICACAO(OrdemNaoFaturada),
    VERIFICACAO(AbateDentroDaValidade),
    VERIFICACAO(PropriedadeDesbloqueada),
    VERIFICACAO(PropriedadeRecebimentoDesbloqueada),
    VERIFICACAO(DataAbateNaJanela),
    VERIFICACAO(EmbarqueNaJanela),
    VERIFICACAO(VagaNoDia),
    VERIFICACAO(TextoDoCalendario),
    VERIFICACAO(CadastroAmbientalExigido),
    VERIFICACAO(CompradorExigido),
    VERIFICACAO(ParametrosDaEmpresa),
    VERIFICACAO(AlmoxarifadoDeTerceiro),
    VERIFICACAO(ProcedenciaPorRastreabilidade),
    VERIFICACAO(ProcedenciaPorExportacaoUE),
    VERIFICACAO(AssessorAtivo),
    VERIFICACAO(PecuaristaAtivo),
    VERIFICACAO(ProcedenciaContraAssinaturas),
    VERIFICACAO(TabelaDePrecoVigente),
    VERIFICACAO(PropriedadeRecebimentoDistinta),
};
#undef VERIFICACAO

// Hands out a view of the static table without copying it, in the order in which the checks run.
std::span<const framework::Verificacao<TOrdemCompraRegras>> TOrdemCompraRegras::Verificacoes() {
    return verificacoes_;
}

void TOrdemCompraRegras::MainTableBeforePost() {
    if (atualizandoSituacao())
        return;
    // What the rules derive on the way is not the user's: a refused post
    // leaves the row as he had it, so closing has nothing to ask.
    db::Query& o = *Registro.MainTable;
    // Remembers the two fields written by VagaNoDia and TextoDoCalendario, taken before the first
    // check so the values are those from before the post.
    const std::pair<const char16_t*, db::Value> derivados[] = {
        {u"campo_resource", o.field(u"campo_resource").value()},
        {u"NUMERO_DESCRICAO_OC", o.field(u"NUMERO_DESCRICAO_OC").value()}};
    try {
        framework::verificaEmOrdem(Verificacoes(), *this);
    } catch (...) {
        // Only a field whose text really changed is written back, so a refusal that came before
        // the deriving checks touches neither of them.
        for (const auto& [campo, antes] : derivados)
            if (o.field(campo).value().asText() != antes.asText())
                o.field(campo).setValue(antes);
        // The exception must go on after the restoring; swallowing it would let a refused row be
        // stored.
        throw;
    }
}

bool TOrdemCompraRegras::alterando() const {
    return Registro.MainTable->state() == db::Query::State::Edit;
}

// Together with alterando this separates a new order from a stored one being edited. Checks that
// compare with stored rows usually need the latter.
bool TOrdemCompraRegras::inserindo() const {
    return Registro.MainTable->state() == db::Query::State::Insert;
}

// Returned as a Value rather than an integer so it can be bound to a statement as the row holds
// it, null included.
db::Value TOrdemCompraRegras::idOrdem() const {
    return Registro.MainTable->field(u"ID_ORDEM_COMPRA_GADO").value();
}

void TOrdemCompraRegras::ValoresNaoNegativos() {
    db::Query& o = *Registro.MainTable;
    static const std::pair<const char16_t*, const char*> naoNegativos[] = {
        {u"PESO_ORIGEM", "Peso Origem"},
        {u"RENDIMENTO_NEGOCIADO", "Rendimento Negociado (%)"},
        {u"DIAS_PRAZO_NEGOCIADO", "Prazo Pagamento"},
        {u"VALOR_COMISSAO", "Valor Comissão"}};
    for (const auto& [campo, rotulo] : naoNegativos) {
        // A column the query does not have, a null and a zero all pass; only a value below zero is
        // refused. A commission of 0 is accepted, one of -1 is not.
        db::Field* f = o.findField(campo);
        if (!f || f->isNull() || !(f->asDecimal() < db::Decimal(0)))
            continue;
        // Leaving the payment days saves the order: the refused value is not
        // kept, or every later exit would refuse it again.
        if (QStringView(campo) == u"DIAS_PRAZO_NEGOCIADO")
            f->setValue(f->oldValue());
        framework::recusaCampo(framework::mostraCampo(detalheAberto(), QString::fromUtf16(campo)),
                               framework::textoNaoNegativo(QString::fromUtf8(rotulo)));
    }
}

void TOrdemCompraRegras::EscalaFechadaMantemPartes() {
    db::Query& o = *Registro.MainTable;
    // The change is tested first, so the lots are queried only when the producer or the property
    // moved. Other fields of an order with a closed lot can still be edited.
    if ((difere(o.field(u"Código Pecuarista")) || difere(o.field(u"ID_PROPRIEDADE_RURAL"))) &&
        VerificaExisteEscalaAbate())
        recusa(
            QStringLiteral("ATENÇÃO! Operação não Permitida!. Escala de Abate já fechada para essa Ordem de "
                           "Compra, não será possivel alterar Pecuarista e Propriedade Rural."));
}

void TOrdemCompraRegras::SituacaoNaoMudouPorOutroProcesso() {
    db::Query& o = *Registro.MainTable;
    // Compares the state the row was read with against the one stored now. The old value is used
    // because the current one may have been altered by this very edit. If the row was read in one
    // state and another session has since stored a different one, the save is refused instead of
    // being written over it. A new order has no stored state to compare.
    if (alterando() &&
        o.field(u"Situação").oldValue().asText() != situacao_ordem_compra(idOrdem().asInteger()))
        recusa(QStringLiteral("ATENÇÃO! Operação Cancelada, a situação desta Ordem de Compra foi atualizada "
                              "por Outro processo!"));
}

void TOrdemCompraRegras::PecuaristaInformado() {
    // Tests for null only, whereas other checks also treat a zero code as not given.
    if (Registro.MainTable->field(u"Código Pecuarista").isNull())
        recusa(QStringLiteral("ATENÇÃO! É necessário informar o Pecuarista!"), ui::MsgType::Warning, {},
               noDetalhe("DBEdit2"));
}

void TOrdemCompraRegras::PropriedadeInformada() {
    // From here on the checks can count on a property being present; CnpjDoPecuaristaAtivo,
    // PropriedadeDesbloqueada and PropriedadeRecebimentoDistinta read it without testing for null.
    if (Registro.MainTable->field(u"ID_PROPRIEDADE_RURAL").isNull())
        recusa(QStringLiteral("ATENÇÃO! É necessário informar a Propriedade Rural!"), ui::MsgType::Warning,
               {}, noDetalhe("DBEdit3"));
}

void TOrdemCompraRegras::RecebimentoDoPecuaristaPrincipal() {
    if (!alterando())
        return;
    db::Query& o = *Registro.MainTable;
    auto q = consulta(
        {QStringLiteral("SELECT r.pecuarista_principal, e.codigo_entidade"),
         QStringLiteral("  FROM vorta_pec.recebimento_gado r"),
         QStringLiteral("  LEFT JOIN vorta_ven.entidade e ON e.id_entidade = r.id_entidade_proprietario"),
         QStringLiteral(" WHERE r.id_ordem_compra_gado = :id_ordem_compra_gado"),
         QStringLiteral(" ORDER BY r.id_recebimento_gado")});
    q->param(u"id_ordem_compra_gado").setValue(idOrdem());
    q->open();
    // Only the first receipt by key is looked at. It refuses when it carries the
    // pecuarista_principal flag and its owner's code equals the producer now in the row. With the
    // flag at 0, or with another owner, the save goes on even if a later receipt would match.
    if (!q->isEmpty() && q->field(u"pecuarista_principal").asInteger() == 1 &&
        q->field(u"codigo_entidade").asText() == o.field(u"Código Pecuarista").asText())
        recusa(QStringLiteral("Já existe Recebimento para essa Ordem de Compra !\r\nPara alterar o "
                              "Pecuarista e/ou Propriedade da Ordem de Compra, desmarque primeiro o flag "
                              "de Fornecedor diferente no Recebimento!"),
               ui::MsgType::Warning, QStringLiteral("Atenção"));
}

void TOrdemCompraRegras::CnpjDoPecuaristaAtivo() {
    db::Query& o = *Registro.MainTable;
    // The registry lookup is made only for a new order or a changed property, so ordinary edits do
    // not depend on an external service.
    if (!inserindo() && !(alterando() && difere(o.field(u"ID_PROPRIEDADE_RURAL"))))
        return;
    // The property's own CNPJ is preferred to the producer's, and the state of the city found by
    // the property's postal code is preferred to the producer's state. The postal code joins are
    // outer, so a property without a known code still returns a row with the producer's state.
    auto q =
        consulta({QStringLiteral("SELECT coalesce(pr.cnpj_propriedade, e.cpf_cnpj) cpf_cnpj,"),
                  QStringLiteral("       coalesce(ci.uf, e.uf) uf, e.tipo_entidade"),
                  QStringLiteral("  FROM vorta_ven.entidade e"),
                  QStringLiteral("  JOIN vorta_pec.pecuarista p ON p.id_entidade = e.id_entidade"),
                  QStringLiteral("  JOIN vorta_pec.propriedade_rural pr ON pr.id_entidade = e.id_entidade"),
                  QStringLiteral("  LEFT JOIN vorta_fin.cep cp ON cp.cep = pr.cep"),
                  QStringLiteral("  LEFT JOIN vorta_fin.cidade ci ON ci.id_cidade = cp.codigo_cidade"),
                  QStringLiteral(" WHERE pr.id_propriedade_rural = :id_propriedade_rural"),
                  QStringLiteral("   AND e.id_entidade = :id_pecuarista")});
    q->param(u"id_propriedade_rural").setValue(o.field(u"ID_PROPRIEDADE_RURAL").value());
    q->param(u"id_pecuarista").setValue(o.field(u"ID_PECUARISTA").value());
    q->open();
    // Only producers of entity type 'J' are looked up; others, and a pair of producer and property
    // that finds no row, pass without a consultation.
    if (q->isEmpty() || q->field(u"tipo_entidade").asText() != QLatin1String("J"))
        return;
    // F_SEFAZ is shared outside this class: it is created once, on the first lookup, under the
    // owner form, and reused afterwards.
    if (!F_SEFAZ)
        F_SEFAZ = new TF_SEFAZ(Formulario);
    const int situacao = F_SEFAZ->ConsultaCNPJ(o.field(u"Empresa").asInteger(),
                                               q->field(u"cpf_cnpj").asText(), q->field(u"uf").asText());
    // Of the answers, 1 and -1 refuse and any other lets the order through.
    if (situacao == 1)
        recusa(QStringLiteral("ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique "
                              "e tente novamente."),
               ui::MsgType::Warning, {}, noDetalhe("DBEdit2"));
    // An unanswered lookup also blocks the save, so a new order of such a producer cannot be
    // stored while the service is out of reach.
    if (situacao == -1)
        recusa(QStringLiteral("ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de "
                              "conexão ocorreu. Por favor, tente novamente mais tarde."));
}

void TOrdemCompraRegras::RecebimentosSeguemPecuarista() {
    db::Query& o = *Registro.MainTable;
    // Asked only for a stored order. By this point EscalaFechadaMantemPartes has already refused
    // the change if a lot was closed, so receipts are not moved for an order with a closed lot.
    if (alterando() && (difere(o.field(u"Código Pecuarista")) || difere(o.field(u"ID_PROPRIEDADE_RURAL"))))
        atualizaRecebimentos();
}

void TOrdemCompraRegras::PropriedadeDoPecuarista() {
    db::Query& o = *Registro.MainTable;
    // With either key zero or null there is no pair to verify. The abort carries no text because
    // ValidaPropriedade has already shown the warning.
    if (!zeroOuNulo(o.field(u"ID_ENTIDADE_PROPRIETARIO")) && !zeroOuNulo(o.field(u"ID_PROPRIEDADE_RURAL")) &&
        !ValidaPropriedade(o.field(u"ID_PROPRIEDADE_RURAL").asInteger(),
                           o.field(u"ID_ENTIDADE_PROPRIETARIO").asInteger()))
        throw db::Abort();
}

void TOrdemCompraRegras::OrdemNaoFaturada() {
    auto q = consulta(
        {QStringLiteral("SELECT /*PRG# 3362*/ CASE WHEN EXISTS (SELECT 1 FROM vorta_pec.acerto_lote al"),
         QStringLiteral("                    JOIN vorta_pec.acerto a ON a.id_acerto = al.id_acerto"),
         QStringLiteral("                   WHERE al.id_lote_abate = l.id_lote_abate"),
         QStringLiteral("                     AND coalesce(a.cancelado, 0) <> 1)"),
         QStringLiteral("                 AND l.data_liberacao_fat IS NOT NULL THEN 1 ELSE 0 END faturado"),
         QStringLiteral("  FROM vorta_pec.lote_abate l"),
         QStringLiteral(" WHERE l.id_ordem_compra_gado = :id_ordem_compra_gado"),
         QStringLiteral(" ORDER BY 1")});
    q->param(u"id_ordem_compra_gado").setValue(idOrdem());
    q->open();
    // The rows come sorted by the computed flag, lowest first, and only the first is read. Lots
    // flagged 0 and 1 therefore give 0 and the save passes; the order is refused once all its lots
    // are flagged 1, meaning a release date and a settlement that is not cancelled. An order
    // without lots passes.
    if (!q->isEmpty() && q->field(u"faturado").asInteger() == 1)
        recusa(QStringLiteral("Operação não Permitida!\r\nOrdem de Compra Faturada!"));
}

void TOrdemCompraRegras::AbateDentroDaValidade() {
    db::Query& o = *Registro.MainTable;
    // Applies only to an edit made while the detail form is showing; a post made without the form
    // is not held to the validity date. Equal dates pass, and an empty validity date sets no
    // limit.
    if (o.field(u"utiliza_validade_oc").asInteger() == 1 && alterando() && detalheAberto() &&
        detalheAberto()->isVisible() && !o.field(u"DATA_VALIDADE").isNull() &&
        o.field(u"DATA_VALIDADE").asDateTime() < o.field(u"Data Abate").asDateTime())
        recusa(QStringLiteral("Operação não Permitida!\r\nA Data do Abate não poderá ser maior que a Data de "
                              "Validade da Ordem de Compra!"));
}

void TOrdemCompraRegras::PropriedadeDesbloqueada() {
    QString motivo;
    if (PropriedadeBloqueada(Registro.MainTable->field(u"ID_PROPRIEDADE_RURAL").asInteger(), motivo))
        recusa(QStringLiteral("Atenção! Propriedade Rural Bloqueada!\rMotivo: ") + motivo,
               ui::MsgType::Warning, QStringLiteral("Atenção"));
}

void TOrdemCompraRegras::PropriedadeRecebimentoDesbloqueada() {
    const db::Field& receb = Registro.MainTable->field(u"ID_PROPRIEDADE_RURAL_RECEB");
    QString motivo;
    // The receipt property is optional, so the block is looked up only when one is given.
    if (!zeroOuNulo(receb) && PropriedadeBloqueada(receb.asInteger(), motivo))
        recusa(QStringLiteral("Atenção! Propriedade Rural Bloqueada!\rMotivo: ") + motivo,
               ui::MsgType::Warning, QStringLiteral("Atenção"));
}

void TOrdemCompraRegras::DataAbateNaJanela() {
    db::Query& o = *Registro.MainTable;
    // Without a limit both ends are the zero date: every day is outside.
    const QDate zero(1899, 12, 30);
    auto [inicio, fim] = ordemcompra::janelaAbate(o.field(u"Empresa"));
    if (!inicio.isValid() || !fim.isValid())
        inicio = fim = zero;
    // The time is dropped and both ends belong to the window: with limits on the 10th and the
    // 20th, a slaughter on the 20th at 15:00 passes and one on the 21st does not. An empty date is
    // refused too, so the checks after this one find it filled.
    const QDate abate = o.field(u"Data Abate").asDateTime().date();
    if (o.field(u"Data Abate").isNull() || abate < inicio || abate > fim)
        recusa(QStringLiteral("A Data do Abate deve estar entre: ") + formataData(inicio.startOfDay()) +
                   QStringLiteral(" A ") + formataData(fim.startOfDay()),
               ui::MsgType::Warning, {}, noDetalhe("VuviveDBDateTimeEdit2"));
}

// Checked when the boarding day is given or changed: an order stored with
// its dates as they are, or moved to a later slaughter day, still saves. A
// slaughter day moved before the boarding day is refused whatever the road
// (the card dragged, the field typed).
void TOrdemCompraRegras::EmbarqueNaJanela() {
    db::Query& o = *Registro.MainTable;
    const db::Field& embarque = o.field(u"Data Embarque");
    const db::Field& abate = o.field(u"Data Abate");
    if (embarque.isNull() || abate.isNull())
        return;
    // Compared by day, so boarding later on the slaughter day itself does not count as after it.
    // With boarding on the 10th and slaughter moved from the 12th to the 9th, the window is
    // checked; moved to the 14th instead, the unchanged boarding day is left alone.
    const bool depoisDoAbate = embarque.asDateTime().date() > abate.asDateTime().date();
    if (!difere(embarque) && !(difere(abate) && depoisDoAbate))
        return;
    // The window is worked out from the order's own date and the slaughter day as they are now in
    // the row, so a changed slaughter day is judged by its new value.
    const auto [inicio, fim] =
        ordemcompra::janelaEmbarque(o.field(u"Data").asDateTime().date(), abate.asDateTime().date());
    framework::exigeDataEntre(embarque, QStringLiteral("Embarque"),
                              framework::mostraCampo(detalheAberto(), QStringLiteral("Data Embarque")),
                              inicio, fim);
}

void TOrdemCompraRegras::VagaNoDia() {
    db::Query& o = *Registro.MainTable;
    // The count depends on the slaughter day alone, so an edit that keeps the day keeps the stored
    // number.
    if (!inserindo() && !difere(o.field(u"Data Abate")))
        return;
    auto q = consulta({QStringLiteral("select /*PRG# 7184*/ count(*) qtd"),
                       QStringLiteral("  from vorta_pec.ordem_compra_gado"),
                       QStringLiteral(" where data_abate = :data_abate"),
                       QStringLiteral("   and Id_Ordem_Compra_Gado <> :id")});
    q->param(u"data_abate").setValue(o.field(u"Data Abate").value());
    q->param(u"id").setValue(idOrdem());
    q->open();
    // Counts the other orders on that slaughter day, leaving this one out so it is not counted
    // against itself: three others give 3, an empty day gives 0. The check refuses nothing; it
    // only fills campo_resource, which MainTableBeforePost puts back if a later check refuses.
    o.field(u"campo_resource").setInteger(q->isEmpty() ? 0 : q->field(u"qtd").asInteger());
}

// The calendar item's text until the calendar reads it again.
void TOrdemCompraRegras::TextoDoCalendario() {
    db::Query& o = *Registro.MainTable;
    // Names are cut to 20 characters to keep the item short, and a missing code gives an empty
    // name without a query, leaving just the label.
    const auto nome = [](const db::Field& codigo) {
        if (zeroOuNulo(codigo))
            return QString();
        return BuscaValor(QStringLiteral("VORTA_VEN.ENTIDADE"), QStringLiteral("NOME"),
                          QStringLiteral("CODIGO_ENTIDADE"), QString(), codigo.value())
            .asText()
            .left(20);
    };
    // Four lines: order number, producer, adviser and head count. Order 812 with 40 head and no
    // adviser reads "O.C: Nº 812", "Pec: " with the name, "Ass: " alone and "Cabeças: 40".
    o.field(u"NUMERO_DESCRICAO_OC")
        .setText(QStringLiteral("O.C: Nº ") + numero(o.field(u"Número Ordem Compra")) +
                 QStringLiteral("\r\n") + QStringLiteral("Pec: ") + nome(o.field(u"Código Pecuarista")) +
                 QStringLiteral("\r\n") + QStringLiteral("Ass: ") + nome(o.field(u"Código Assessor")) +
                 QStringLiteral("\r\n") + QStringLiteral("Cabeças: ") + numero(o.field(u"CABECA")));
}

void TOrdemCompraRegras::CadastroAmbientalExigido() {
    // The row is tested first, so the parameters are opened only when the number is missing. A
    // company without parameters passes here and is stopped by ParametrosDaEmpresa.
    if (Registro.MainTable->field(u"numero_car").isNull() &&
        ParametroCompra(u"valida_cadast_ambiental_rural") == 1)
        recusa(QStringLiteral(
            "Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural não "
            "possui o Cadastro Ambiental."));
}

void TOrdemCompraRegras::CompradorExigido() {
    // Same scheme as the environmental register: a missing buyer is refused only where
    // informar_comprador_oc is 1.
    if (Registro.MainTable->field(u"Código Funcionário").isNull() &&
        ParametroCompra(u"informar_comprador_oc") == 1)
        recusa(QStringLiteral(
            "Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural não "
            "possui o Comprador Informado."));
}

void TOrdemCompraRegras::ParametrosDaEmpresa() {
    const std::int64_t empresa = empresaSelecionada();
    // Queries the table directly instead of using ParametroCompra, which cannot tell a missing row
    // from a parameter of 0. Both parameter tables need a row for the company, and each has its
    // own message so the user knows which one to fill in.
    auto q = consulta({QStringLiteral("SELECT 1 FROM vorta_pec.parametro_ordem_compra_gado"),
                       QStringLiteral(" WHERE codigo_empresa = :empresa")});
    q->param(u"empresa").setInteger(empresa);
    q->open();
    if (q->isEmpty())
        recusa(
            QStringLiteral("Não existe parametros de Ordem de Compra de Gado configurado para a empresa ") +
            QString::number(empresa) + QLatin1Char('.'));
    auto p = consulta({QStringLiteral("SELECT 1 FROM vorta_pec.parametros WHERE codigo_empresa = :empresa")});
    p->param(u"empresa").setInteger(empresa);
    p->open();
    if (p->isEmpty())
        recusa(QStringLiteral("Não existe parametros de Compra de Gado configurado para a empresa ") +
               QString::number(empresa) + QLatin1Char('.'));
}

void TOrdemCompraRegras::AlmoxarifadoDeTerceiro() {
    db::Query& o = *Registro.MainTable;
    // validarOCTerceiro only answers; the message is put together here, with the producer's code
    // and name taken from the row.
    if (!validarOCTerceiro())
        recusa(QStringLiteral("É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de Terceiro\" para "
                              "o Pecuarista ") +
                   o.field(u"Código Pecuarista").asText() + QStringLiteral(" - ") +
                   o.field(u"Pecuarista").asText(),
               ui::MsgType::Warning, {}, noDetalhe("DBEdit2"));
}

void TOrdemCompraRegras::ProcedenciaPorRastreabilidade() {
    db::Query& o = *Registro.MainTable;
    // Either the row's own flag or the general setting makes the origin mandatory, and the setting
    // is read only when the row's flag is not 1. An origin already given passes in both cases.
    if ((o.field(u"rastreado").asInteger() == 1 ||
         LeConfiguracao(QStringLiteral("UTILIZA_RASTREABILIDADE")).asInteger() == 1) &&
        o.field(u"sigla").isNull())
        recusa(QStringLiteral("Atenção! O sistema está configurado para \"Utilizar Rastreabilidade\", "
                              "portanto é obrigatório informar a procedência para todas as compras "
                              "efetuadas, mesmo não sendo animais Rastreados!"),
               ui::MsgType::Warning, {}, noDetalhe("DBEdt_Procedencia"));
}

void TOrdemCompraRegras::ProcedenciaPorExportacaoUE() {
    db::Query& o = *Registro.MainTable;
    if (o.field(u"HABILITADO_UE").asInteger() == 1 && o.field(u"ID_DESTINO_ABATE").asText().isEmpty())
        recusa(QStringLiteral("A empresa da Ordem de Compra está com o parâmetro \"Habilitado Exportação "
                              "para União Européia\" marcado.\rÉ obrigatório informar a PROCEDÊNCIA neste "
                              "caso."),
               ui::MsgType::Warning, {}, noDetalhe("DBEdt_Procedencia"));
}

void TOrdemCompraRegras::AssessorAtivo() {
    const db::Field& assessor = Registro.MainTable->field(u"ID_ENTIDADE_ACESSOR");
    // Only an answer of 0 refuses. An order without an adviser is not looked up.
    if (!zeroOuNulo(assessor) && EntidadeAtiva(assessor.asInteger()) == 0)
        recusa(QStringLiteral("Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o "
                              "Cadastro de Entidades! "),
               ui::MsgType::Error);
}

void TOrdemCompraRegras::PecuaristaAtivo() {
    db::Query& o = *Registro.MainTable;
    // The producer code decides whether there is something to check, but the lookup goes by the
    // entity key, so the row must carry both in step.
    if (!zeroOuNulo(o.field(u"Código Pecuarista")) &&
        EntidadeAtiva(o.field(u"ID_ENTIDADE_PROPRIETARIO").asInteger()) == 0)
        recusa(QStringLiteral(
                   "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de "
                   "Entidades! "),
               ui::MsgType::Error);
}

void TOrdemCompraRegras::ProcedenciaContraAssinaturas() {
    // The message was already shown by ValidaProcedenciaAssinatura, so the abort is silent.
    if (!ValidaProcedenciaAssinatura())
        throw db::Abort();
}

// A new order takes the price table in force.
void TOrdemCompraRegras::TabelaDePrecoVigente() {
    // Only a VALIDAR_COTA_OC of 2 ties orders to a price table; with any other value the price
    // query is left as it was and the order gets no table from here.
    if (ParametroCompra(u"VALIDAR_COTA_OC") != 2)
        return;
    db::Query& o = *Registro.MainTable;
    // The parameter chooses the reference day: the order's date when it is 1, otherwise the
    // slaughter date. An order dated the 3rd for slaughter on the 20th is thus priced by the table
    // valid on the 3rd or on the 20th.
    const QDateTime data = ParametroCompra(u"cota_abate_data_digitacao") == 1
                               ? o.field(u"Data").asDateTime()
                               : o.field(u"Data Abate").asDateTime();
    QPrecoOriginacao->close();
    QPrecoOriginacao->param(u"codigo_empresa").setInteger(empresaSelecionada());
    QPrecoOriginacao->param(u"data_filtro").setDateTime(data);
    QPrecoOriginacao->open();
    // An edit also reopens the price query for its date but stops here: it keeps the table it was
    // stored with and is not refused when none is in force.
    if (!inserindo())
        return;
    if (QPrecoOriginacao->isEmpty())
        recusa(QStringLiteral("Atenção! Não existe tabela de Preço vigente na data ") + formataData(data) +
                   QStringLiteral(". Por favor verifique!"),
               ui::MsgType::Error);
    // Reached only with a row present, since the refusal above does not return. The first row
    // belongs to the valid table with the latest start.
    o.field(u"id_preco_originacao").setValue(QPrecoOriginacao->field(u"id_preco_originacao").value());
}

void TOrdemCompraRegras::PropriedadeRecebimentoDistinta() {
    db::Query& o = *Registro.MainTable;
    // The negotiation property is known to be filled by now, thanks to PropriedadeInformada, so
    // the comparison is not between two empty fields.
    if (o.field(u"id_propriedade_rural_receb").asInteger() == o.field(u"id_propriedade_rural").asInteger())
        recusa(QStringLiteral(
                   "Atenção! A Propriedade Rural do Recebimento não pode ser igual a da Negociação. Por "
                   "favor verifique!"),
               ui::MsgType::Error);
}

// --- the state guard of the detail edits -------------------------------------------------

bool TOrdemCompraRegras::VerificaSituacao(bool bloqueiaRecebida) {
    // The detail's statement: this guards the detail's edits.
    auto q = ordemcompra::consulta(
        QStringLiteral("/*PRG# 3362*/"),
        {QStringLiteral("SELECT situacao, coalesce(id_modifica_oc, 0) id_modifica_oc"),
         QStringLiteral("  FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = :id")});
    q->param(u"id").setValue(Registro.MainTable->field(u"Número Ordem Compra").value());
    q->open();
    // An order not yet in the database has no stored state to protect, so its edits are allowed.
    if (q->isEmpty())
        return true;
    // An order with a modification record open to it is editable in whatever state it is,
    // cancelled and calculated included, because this test comes before those on the state.
    if (q->field(u"id_modifica_oc").asDecimal() > db::Decimal(0))
        return true;
    const QString situacao = q->field(u"situacao").asText();
    OrdemCompraAtual* detalhe = OrdemCompraAberta();
    // Whether the open detail has its include button enabled. That lifts the refusal for approved
    // and received orders only; cancelled and calculated ones stay closed. With no detail open it
    // is false.
    const bool inclui = detalhe && detalhe->habilitaBotaoInclui();
    // Hides ui::recusa inside this method on purpose of its result: it shows the warning and
    // returns false instead of throwing, so the caller must test the answer and stop the edit
    // itself.
    const auto recusa = [](const char* texto) {
        ui::messageBox(QString::fromUtf8(texto), QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Ok);
        return false;
    };
    if (situacao == SituacaoAprovada && !inclui)
        return recusa("ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Aprovada!");
    if (situacao == SituacaoCancelada)
        return recusa("ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Cancelada!");
    if (situacao == SituacaoCalculada)
        return recusa("ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Calculada!");
    // A received order is refused only if the caller asks for it through bloqueiaRecebida, so
    // edits still permitted after receipt can pass false.
    if (situacao == SituacaoRecebida && bloqueiaRecebida && !inclui)
        return recusa("ATENÇÃO! Operação não permitida! Esta Ordem de Compra não pode ser alterada pois já "
                      "foi recebida!");
    return true;
}
