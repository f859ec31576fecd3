// TF_OrdemCompraDetalhe as OrdemCompraAtual, what its dialogs read of it, and where they find it.
#include "OrdemCompraAtual.h"

#include "AbaLotes.h"
#include "purchasing/U_OrdemCompraDetalhe.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "purchasing/U_OrdemCompraRegras.h"
#include "purchasing/ordem/AbaFinanceiro.h"
#include "purchasing/ordem/AbaFormaPagamento.h"
#include "purchasing/ordem/AbaItens.h"
#include "purchasing/ordem/AbreDetalhe.h"

// The SQL must therefore select at least two columns: the chosen row's code first, the text to
// search second.
PedidoPesquisa pedidoLista(const QString& sql, const ParametrosPesquisa& parametros) {
    PedidoPesquisa pedido;
    pedido.sql = sql;
    pedido.campoPadrao = 2;
    pedido.parametros = parametros;
    return pedido;
}

// The order detail's side: what it returns today; a list that moves to a tab
// of its own is returned from there.

QWidget* TF_OrdemCompraDetalhe::janela() {
    return this;
}

// This is the calendar's own table, not a copy, so what a dialog edits here is at once the
// calendar's current row.
db::Query& TF_OrdemCompraDetalhe::ordem() {
    return *Calendario.Registro.MainTable;
}

db::DataSource& TF_OrdemCompraDetalhe::fonteOrdem() {
    return *Calendario.Registro.DS_MainTable;
}

std::int64_t TF_OrdemCompraDetalhe::ParametroCompra(const char16_t* coluna) {
    return Calendario.ParametroCompra(coluna);
}

QString TF_OrdemCompraDetalhe::ParametroCompraTexto(const char16_t* coluna) {
    return Calendario.ParametroCompraTexto(coluna);
}

db::Query& TF_OrdemCompraDetalhe::parametros() {
    return *Q_Parametros;
}

void TF_OrdemCompraDetalhe::Grava() {
    // A term still being typed is saved with the order: its rules run before
    // anything is written, and the base writes it (OnCommit) in the order's
    // transaction.
    formaPagamento().VerificaPendente();
    // Must stay after the check: an exception from the pending term's rules leaves before the base
    // has written anything.
    TCF_OrdemCompraDetalhe::Grava();
}

void TF_OrdemCompraDetalhe::Altera() {
    TCF_OrdemCompraDetalhe::Altera();
}

bool TF_OrdemCompraDetalhe::somenteLeitura() const {
    return somenteLeitura_;
}

bool TF_OrdemCompraDetalhe::atualizandoSituacao() const {
    return v_atualizando_situacao;
}

// The list belongs to the items tab, so the reference is good only as long as that tab object is.
db::DataSource& TF_OrdemCompraDetalhe::fonteItens() {
    return *itens().DS_Item_Ordem_Compra_Gado;
}

void TF_OrdemCompraDetalhe::comissaoAssessor(const QString& assessor, TComissaoEspecie& comissao) {
    itens().ComissaoEspecie(assessor, comissao);
}

db::Decimal TF_OrdemCompraDetalhe::aliquotaComissao(std::int64_t tipo, std::int64_t especie) {
    return itens().aliquotaComissaoEspecie(tipo, especie);
}

// Every call opens the prices again before returning the query, so keep the reference while
// walking the rows instead of calling this inside the loop.
db::Query& TF_OrdemCompraDetalhe::precosNegociados() {
    itens().AbrePrecosNegociados();
    return *itens().QNegociacaoEspecie;
}

// First half of a pair: it runs inside the item's transaction, and confirmaTotaisComItem must
// follow with the outcome, also when the save failed.
void TF_OrdemCompraDetalhe::gravaTotaisComItem() {
    itens().GravaTotaisDaOrdem();
}

void TF_OrdemCompraDetalhe::confirmaTotaisComItem(bool gravou) {
    itens().ConfirmaTotaisDaOrdem(gravou);
}

db::Query& TF_OrdemCompraDetalhe::lotesAbate() {
    return *lotes().Q_LoteAbate;
}

int TF_OrdemCompraDetalhe::lancaLoteAbatePreco(std::int64_t idOrdemCompraGado) {
    return lotes().LancarLoteAbatePreco(idOrdemCompraGado);
}

db::DataSource& TF_OrdemCompraDetalhe::fonteAdiantamentos() {
    return *financeiro().DS_Adiantamento;
}

// The checks come first, so an advance they refuse with an exception never leads to the question
// about registering its account.
void TF_OrdemCompraDetalhe::checaAdiantamento() {
    financeiro().Q_AdiantamentoBeforePost();
    financeiro().PerguntaRegistroConta();
}

// Without this reset, the answer given for one advance would still stand when the next one is
// saved.
void TF_OrdemCompraDetalhe::esqueceRegistroConta() {
    financeiro().vRegistraContaAdiantamento = false;
}

db::DataSource& TF_OrdemCompraDetalhe::fonteContasBancarias() {
    return *financeiro().DS_AcertoContasBancarias;
}

// The pointer is read afresh on each call and may be null, so callers must test it and should not
// keep it beyond the form's life.
OrdemCompraAtual* OrdemCompraAberta() {
    return F_OrdemCompraDetalhe.data();
}

// The caller gets a reference but not the ownership: the detail lives until the owner is
// destroyed, and each use must end before that.
OrdemCompraAtual& OrdemCompraParaDialogos(QWidget* owner) {
    return *DetalheParaDialogos(owner);
}

OrdemCompraAtual& OrdemCompraNaOrdem(QWidget* owner, std::int64_t ordem) {
    return *DetalheNaOrdem(owner, ordem);
}
