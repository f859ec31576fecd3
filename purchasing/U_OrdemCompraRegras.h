#pragma once

#include "framework/Verificacoes.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;
class TOrdemCompraRegistro;

namespace db {
class Query;
class Value;
} // namespace db

// The calendar's side of an order: the save validation of its order row, the
// checks the order detail form calls as well, and what the detail form reads
// of the calendar (working company and line, purchase-order parameters,
// approval permission, state glyphs). The calendar creates one over its
// order record; Instala hooks the validation into the record.
class TOrdemCompraRegras : public QObject {
public:
    // owner: the calendar's window, which owns the taxpayer-registration form.
    // parametroCompra: the calendar's purchase-order parameters; without a
    // calendar the rules keep a query of their own.
    TOrdemCompraRegras(TOrdemCompraRegistro& registro, QWidget* owner, db::Query* parametroCompra = nullptr);

    TOrdemCompraRegistro& Registro;
    QWidget* Formulario;

    // The company of the calendar's selected line (its Q_Empresa); the
    // session's working company when not given.
    std::function<std::int64_t()> EmpresaSelecionada;
    // utiliza_integ_api_dorvalis of the selected line; false when not given.
    std::function<bool()> UtilizaIntegApiDorvalis;
    // The session user may approve (a row of the calendar's Q_Permissao);
    // when not given it is read for the order's company.
    std::function<bool()> PodeAprovar;
    // The company's purchase-order parameters, the one copy every reader
    // reads: the calendar's query, reopened at each search for the selected
    // line's company and by the detail form's show for the order's.
    db::Query* const Q_Parametro_Compra;
    // The state buttons' glyphs.
    QIcon ImageFechar, ImageRetorna, ImageCancelar, ImageAprovar;

    // The validation becomes the record's save validation.
    void Instala();

    // The rules of a post of the order row: the checks below, in order; a
    // refusal shows its message and raises the silent abort. Nothing is
    // checked while the detail form refreshes the state.
    void MainTableBeforePost();
    static std::span<const framework::Verificacao<TOrdemCompraRegras>> Verificacoes();

    // The checks, each runnable alone on the calendar's order row.
    // Weights, yields, terms and the commission are never below zero.
    void ValoresNaoNegativos();
    // A closed slaughter schedule keeps the producer and the property.
    void EscalaFechadaMantemPartes();
    // Another session changed the state meanwhile.
    void SituacaoNaoMudouPorOutroProcesso();
    void PecuaristaInformado();
    void PropriedadeInformada();
    // A receipt from the main producer blocks the change.
    void RecebimentoDoPecuaristaPrincipal();
    // A legal-entity producer's registration must be active (asked of the
    // tax service on insert and on a property change).
    void CnpjDoPecuaristaAtivo();
    // Receipts and invoices follow a producer or property change.
    void RecebimentosSeguemPecuarista();
    void PropriedadeDoPecuarista();
    // An order whose every lot is invoiced is closed to changes.
    void OrdemNaoFaturada();
    // The slaughter day not past the order's validity.
    void AbateDentroDaValidade();
    void PropriedadeDesbloqueada();
    void PropriedadeRecebimentoDesbloqueada();
    // The slaughter day lies in the window around today.
    void DataAbateNaJanela();
    // The cattle board within the order's days before the slaughter.
    void EmbarqueNaJanela();
    // The slot within the day (campo_resource).
    void VagaNoDia();
    void TextoDoCalendario();
    // Registry and buyer, when the company demands them.
    void CadastroAmbientalExigido();
    void CompradorExigido();
    // The company's purchase-order and purchase parameters exist.
    void ParametrosDaEmpresa();
    // A third party's slaughter needs the producer's stock warehouse.
    void AlmoxarifadoDeTerceiro();
    // The procedence, when traceability or exports demand it.
    void ProcedenciaPorRastreabilidade();
    void ProcedenciaPorExportacaoUE();
    void AssessorAtivo();
    void PecuaristaAtivo();
    // Procedence against the receipts' signatures.
    void ProcedenciaContraAssinaturas();
    void TabelaDePrecoVigente();
    // The receiving property is another one.
    void PropriedadeRecebimentoDistinta();

    bool ValidaPropriedade(std::int64_t idPropriedade, std::int64_t idProdutor);
    bool validarOCTerceiro();
    bool VerificaExisteEscalaAbate();
    bool VerificaExisteAbate();
    bool ValidaProcedenciaAssinatura();
    // The order's state in the database; empty when it has no row.
    QString situacao_ordem_compra(std::int64_t idOrdemCompraGado);
    // The latest block-history row of a property: true when it is a block
    // without approval, with its reason.
    bool PropriedadeBloqueada(std::int64_t idPropriedade, QString& motivo);
    // Reopens Q_Parametro_Compra for the company.
    void AbreParametroCompra(std::int64_t empresa);
    // A column of the purchase-order parameters (0 for null or no row),
    // opened for the selected line's company when it is not open.
    std::int64_t ParametroCompra(const char16_t* coluna);
    // The same as text (empty for no row).
    QString ParametroCompraTexto(const char16_t* coluna);
    // The stored state allows the detail form's item, term, advance and
    // contract edits; a refusal is shown. bloqueiaRecebida: a received
    // order refuses unless late items are allowed.
    bool VerificaSituacao(bool bloqueiaRecebida);

    db::Query* Q_VerificaSituacao;
    db::Query* QPrecoOriginacao;

private:
    static const framework::Verificacao<TOrdemCompraRegras> verificacoes_[];
    // An order already stored is being changed (not one being inserted).
    bool alterando() const;
    bool inserindo() const;
    db::Value idOrdem() const;
    std::int64_t empresaSelecionada() const;
    void atualizaRecebimentos();
};

// The purchase-order parameters query (Q_Parametro_Compra) of a company,
// not yet opened: CODIGO_EMPRESA is its parameter.
db::Query* CriaParametroCompra(QObject* owner);
