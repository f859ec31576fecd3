#pragma once

#include "framework/Pesquisa.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <cstdint>

class QWidget;

namespace db {
class DataSource;
class Query;
} // namespace db

// The commission type of an order's assessor.
struct TComissaoEspecie {
    std::int64_t idEspecieComissao = 0;
    int utiliza = 0;
    int permite_alterar_aliquota = 0;
};

// A lookup as the order detail offers its lists: word search, the chosen
// row's first column, the second column first searched, "contains".
PedidoPesquisa pedidoLista(const QString& sql, const ParametrosPesquisa& parametros = {});

// What the dialogs of the order detail read of it: the calendar's order row,
// the purchase parameters, the save and the state checks, the read-only flag,
// the lookups, and the few lists of its tabs whose rows they edit. The order
// detail implements it; a dialog takes it instead of the form.
class OrdemCompraAtual {
public:
    virtual ~OrdemCompraAtual() = default;

    // The lookup dialogs; tests put their own in its place.
    FuncaoPesquisa Pesquisa = abrePesquisa;

    // The window the dialogs are shown over.
    virtual QWidget* janela() = 0;

    // --- the order ---------------------------------------------------------------
    // The calendar's order row, edited in place, and its data source.
    virtual db::Query& ordem() = 0;
    virtual db::DataSource& fonteOrdem() = 0;
    // A column of the calendar's purchase-order parameters (0 for null or no
    // row; empty text), opened for the company when they are not.
    virtual std::int64_t ParametroCompra(const char16_t* coluna) = 0;
    virtual QString ParametroCompraTexto(const char16_t* coluna) = 0;
    // The company's order parameters (Q_Parametros) as the form's show read them.
    virtual db::Query& parametros() = 0;
    // Saves the order row; edits it again.
    virtual void Grava() = 0;
    virtual void Altera() = 0;
    // Whether items, terms, advances or contracts of the order may change
    // now; the argument: a receipt blocks the change.
    virtual bool VerificaSituacao(bool recebimentoBloqueia) = 0;
    // True when the negotiated value and terms may change; otherwise aborts
    // after telling why.
    virtual bool ValidaAlteracaoNegociado() = 0;
    // Items may be added to an approved or received order.
    virtual bool habilitaBotaoInclui() = 0;
    // The order's lot is settled: nothing but leaving is enabled.
    virtual bool somenteLeitura() const = 0;
    // The form writes the order's state: the row's save rules stand aside.
    virtual bool atualizandoSituacao() const = 0;

    // --- items -------------------------------------------------------------------
    virtual db::DataSource& fonteItens() = 0;
    // The commission type of the assessor's code; the rate of a species in a
    // commission type (an error when it has none).
    virtual void comissaoAssessor(const QString& assessor, TComissaoEspecie& comissao) = 0;
    virtual db::Decimal aliquotaComissao(std::int64_t tipo, std::int64_t especie) = 0;
    // The negotiated prices per species, read again.
    virtual db::Query& precosNegociados() = 0;
    // Inside an item's save or delete: the order's totals and instalments
    // follow the item in its transaction. After it: committed or not.
    virtual void gravaTotaisComItem() = 0;
    virtual void confirmaTotaisComItem(bool gravou) = 0;

    // --- slaughter lots ------------------------------------------------------------
    virtual db::Query& lotesAbate() = 0;
    // Whether the order may take a new lot: 0, told why, once it was
    // received or has a lot.
    virtual int lancaLoteAbatePreco(std::int64_t idOrdemCompraGado) = 0;

    // --- advances and payee accounts -----------------------------------------------
    virtual db::DataSource& fonteAdiantamentos() = 0;
    // The current advance's checks, then whether an account the register
    // lacks is to be registered: before its save begins.
    virtual void checaAdiantamento() = 0;
    // After the advance's save, the answer is spent.
    virtual void esqueceRegistroConta() = 0;
    virtual db::DataSource& fonteContasBancarias() = 0;
};

// The order detail on screen (F_OrdemCompraDetalhe); null when there is none.
OrdemCompraAtual* OrdemCompraAberta();

// The order detail over a calendar of its own, both owned by the owner, for
// opening its dialogs without the calendar on screen; the second on one of
// the first company's orders, as the calendar's change leaves it.
OrdemCompraAtual& OrdemCompraParaDialogos(QWidget* owner);
OrdemCompraAtual& OrdemCompraNaOrdem(QWidget* owner, std::int64_t ordem);
