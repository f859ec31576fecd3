#include "PaginaBanrisul.h"
#include "PaginaBradesco.h"
#include "PaginaBradescoCNAB240.h"
#include "PaginaBrasil.h"
#include "PaginaCitibank.h"
#include "PaginaHSBC.h"
#include "PaginaItau.h"
#include "PaginaReal.h"
#include "PaginaSafra.h"
#include "PaginaSantander.h"
#include "PaginaSicoob.h"
#include "PaginaSofisa.h"
#include "PaginaUnibanco.h"
#include "payables/Modalidade_Bancos.h"
#include "payables/Modalidade_FormaLancamento.h"

#include <stdexcept>

namespace {

using L = BancoModalidade::Leiaute;
using formalancamento::Combo;

std::vector<BancoModalidade>& tabela() {
    static std::vector<BancoModalidade> bancos = {
        {.codigo = 237,
         .pagina = "TabBradesco",
         .cria = criaPagina<TPaginaBradesco>,
         .novo = false,
         .leiaute = L::OutroQueCnab240,
         .formaLancamento = "DBComboBox1",
         .itens = Combo::Bradesco,
         .regras = formalancamento::regrasBradesco,
         .emConta = {"01", "03", "05", "07", "08"},
         .favorecido = "TabBradesco",
         .dadosFavorecido = "TabBradesco"},
        {.codigo = 399,
         .pagina = "TabHSBC",
         .cria = criaPagina<TPaginaHSBC>,
         .novo = false,
         .formaLancamento = "DBComboBox2",
         .itens = Combo::HSBC,
         .emConta = {"01", "03", "05"},
         .favorecido = "TabHSBC",
         .dadosFavorecido = "TabHSBC"},
        {.codigo = 1,
         .pagina = "TabBrasil",
         .cria = criaPagina<TPaginaBrasil>,
         .novo = false,
         .formaLancamento = "dbFormaLancamento",
         .itens = Combo::Brasil,
         .regras = formalancamento::regrasBrasil,
         .emConta = {"01", "03", "05"},
         .favorecido = "pnlFavorecidoBB",
         .dadosFavorecido = "pnlDadosFavorecidoBB"},
        {.codigo = 356,
         .pagina = "TabReal",
         .cria = criaPagina<TPaginaReal>,
         .novo = false,
         .formaLancamento = "dbFormaLancamentoReal",
         .itens = Combo::Real,
         .regras = formalancamento::regrasReal,
         .emConta = {"01", "03", "41", "43"},
         .favorecido = "pnlFavorecidoReal",
         .dadosFavorecido = "pnlDadosFavorecidoReal"},
        {.codigo = 409,
         .pagina = "TabUnibanco",
         .cria = criaPagina<TPaginaUnibanco>,
         .novo = false,
         .formaLancamento = "dbFormaLancamentoUnb",
         .itens = Combo::Unibanco,
         .regras = formalancamento::regrasUnibanco,
         .emConta = {"01", "02"},
         .favorecido = "pnlFavorecidoUnb",
         .dadosFavorecido = "pnlDadosFavorecidoUnb"},
        {.codigo = 745,
         .pagina = "TabCitibank",
         .cria = criaPagina<TPaginaCitibank>,
         .novo = false,
         .formaLancamento = "dbFormaLancamentoCtb",
         .itens = Combo::Citibank,
         .regras = formalancamento::regrasCitibank,
         .emConta = {"071", "072", "083"},
         .favorecido = "pnlFavorecidoCtb",
         .dadosFavorecido = "pnlDadosFavorecidoCtb"},
        {.codigo = 341,
         .pagina = "TabItau",
         .cria = criaPagina<TPaginaItau>,
         .novo = false,
         .formaLancamento = "dbFormaLancamentoItau",
         .itens = Combo::Itau,
         .regras = formalancamento::regrasItau,
         .emConta = {"01", "03", "05", "06", "07", "41", "43"},
         .pix = true,
         .favorecido = "pnlFavorecidoItau",
         .dadosFavorecido = "pnlDadosFavorecidoItau"},
        {.codigo = 33,
         .pagina = "TabSantander",
         .cria = criaPagina<TPaginaSantander>,
         .novo = false,
         .formaLancamento = "dbFormaLancamentoSantander",
         .itens = Combo::Santander,
         .regras = formalancamento::regrasSantander,
         .emConta = {"01", "03", "05"},
         .favorecido = "pnlFavorecidoSantander",
         .dadosFavorecido = "pnlDadosFavorecidoSantander"},
        {.codigo = 237,
         .pagina = "TabBradescoCNAB240",
         .cria = criaPagina<TPaginaBradescoCNAB240>,
         .novo = false,
         .leiaute = L::Cnab240,
         .formaLancamento = "DBCBFormaLancamentoBradesco",
         .itens = Combo::Bradesco240,
         .regras = formalancamento::regrasBradesco240,
         .emConta = {"01", "03", "05", "41", "43"},
         .pix = true,
         .favorecido = "pnlDadosFavorecidoBradesco",
         .dadosFavorecido = "pnlDadosFavorecidoBradesco"},
        {.codigo = 756,
         .pagina = "TbSSicoob",
         .cria = criaPagina<TPaginaSicoob>,
         .novo = true,
         .formaLancamento = "DBLkC_ModalidadeSicoob",
         .regras = formalancamento::regrasSicoob,
         .ajuste = &formalancamento::ajusteSicoob,
         .emConta = {"01", "03", "05", "41", "43"},
         .favorecido = "PnlFavorecidoCPF_CNPJSicoob",
         .dadosFavorecido = "PnlFavorecidoCPF_CNPJSicoob",
         .linhaFavorecido =
             LinhaFavorecido{"edtSicoobFavorecido", "PnlFavorecidoSicoob", "RdGTipoPessoaSicoob",
                             "DBEdtCnpjCpfSicoob", "PnlFavorecidoCPF_CNPJSicoob"},
         .finalidades = FinalidadesCredito{"TbSCreditoCCSicoob", "DBLookupComboBox1", "DBLookupComboBox2",
                                           "DBLookupComboBox3"}},
        {.codigo = 637,
         .pagina = "tabSofisa",
         .cria = criaPagina<TPaginaSofisa>,
         .novo = true,
         .formaLancamento = "cmbSofisaModalidade",
         .regras = formalancamento::regrasSofisa,
         .ajuste = &formalancamento::ajusteSofisa,
         .emConta = {"01", "03", "05", "41", "43", "44"},
         .pix = true,
         .favorecido = "pnlSofisaFavorecido",
         .dadosFavorecido = "pnlSofisaFavorecido",
         .linhaFavorecido =
             LinhaFavorecido{"edtSofisaFavorecido", "pnlSofisaFavorecido", "rgSofisaTipoPessoaFavorecido",
                             "edtSofisaCnpjCpfFavorecido", nullptr},
         .finalidades = FinalidadesCredito{"tabSofisaContaCorrente", "DBLookupComboBox6", "DBLookupComboBox7",
                                           "DBLookupComboBox8"}},
        {.codigo = 41,
         .pagina = "tabBanrisul",
         .cria = criaPagina<TPaginaBanrisul>,
         .novo = true,
         .formaLancamento = "cmbBanrisulModalidade",
         .regras = formalancamento::regrasBanrisul,
         .ajuste = &formalancamento::ajusteBanrisul,
         .emConta = {"01", "03", "05", "41", "43"},
         .pixEmConta = true,
         .pix = true,
         .favorecido = "PnlBanrisulFavorecido",
         .dadosFavorecido = "PnlBanrisulFavorecido",
         .linhaFavorecido =
             LinhaFavorecido{"edtBanrisulFavorecido", "PnlBanrisulFavorecido",
                             "rgBanrisulTipoPessoaFavorecido", "edtBanrisulCnpjCpfFavorecido", nullptr},
         .finalidades = FinalidadesCredito{"tabBanrisulContaCorrente", "cmbBanrisulTipoPagamento",
                                           "cmbBanrisulComplementoTipoServico", "cmbBanrisulFinalidadeTed"}},
        {.codigo = 422,
         .pagina = "tabSafra",
         .cria = criaPagina<TPaginaSafra>,
         .novo = true,
         .formaLancamento = "cmbSafraModalidade",
         .regras = formalancamento::regrasSafra,
         .ajuste = &formalancamento::ajusteSafra,
         .emConta = {"CC", "DOC", "TED"},
         .favorecido = "PnlSafraFavorecido",
         .dadosFavorecido = "PnlSafraFavorecido",
         .linhaFavorecido =
             LinhaFavorecido{"edtSafraFavorecido", "PnlSafraFavorecido", "rgSafraTipoPessoaFavorecido",
                             "edtSafraCnpjCpfFavorecido", nullptr}},
    };
    return bancos;
}

} // namespace

const std::vector<BancoModalidade>& bancosModalidade() {
    return tabela();
}

BancoAcrescentado::BancoAcrescentado(const BancoModalidade& banco) {
    if (bancoModalidade(banco.nome()))
        throw std::logic_error("A página \"" + banco.nome().toStdString() +
                               "\" já está na tabela de bancos.");
    tabela().push_back(banco);
}

BancoAcrescentado::~BancoAcrescentado() {
    tabela().pop_back();
}
