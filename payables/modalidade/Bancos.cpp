/*
 * Describes, as data, the page each bank has in the payment-modality dialog: which page class to
 * create, which controls play which part, and which launch codes and rules apply. Constant
 * descriptors name the controls for bank slips and for tax and utility bills, and the bank entries
 * point to them. The table is built on first use and handed out read-only. A BancoAcrescentado
 * object can extend it for as long as that object lives, so the table may change while the program
 * runs.
 */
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
#include "payables/Modalidade_CodBarras.h"
#include "payables/Modalidade_FormaLancamento.h"

#include <stdexcept>

namespace {

using L = BancoModalidade::Leiaute;
using formalancamento::Combo;

// clang-format off
const MembroBoleto boletoBrasil = {"TabDupBancariaBB", "edtCodBarBB", "rgTipoLayoutBB", "dbtTipoCodBarBB", "psqTipoCodBarBB",
     "lblTipoCodBarBB", "dbtCodBancoFornBB", "psqBancoBB", "lblBancoForn", "btnApagaCodBarBB", "30,31", false,
     "ComLed3", "lblCodBarBrasil", "cadBanco"};
// The members are filled by position, and most are strings, so two swapped names still compile.
// The eleventh holds a list of codes; here 11, 30 and 31, none of which is in the emConta list of
// entry 33 (01, 03, 05). That separation holds for each bank in the table.
const MembroBoleto boletoSantander = {"TabDupBancariaSantander", "edtCodBarSantander", "rgTipoLayoutSantander",
     "dbtTipoCodBarSantander", "psqTipoCodBarSantander", "lblTipoCodBarSantander", "dbtCodBancoFornSantander",
     "psqBancoSantander", "lblBancoFornSantander", "SpeedButton23", "11,30,31", false, "ComLed8",
     "lblCodBarraSantander", "SpeedButton14"};
// The nullptr stands for a label this page does not name. It cannot simply be left out, because
// SpeedButton36 would then slide from the fifteenth place into the fourteenth.
const MembroBoleto boletoBanrisul = {"tabBanrisulTT", "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout",
     "edtBanrisulTipoCodBarraTT", "btnBanrisulTipoCodigoBarra", "LblTipoCodigoBarraBanrisul",
     "edtBanrisulBancoFornecedorTT", "btnBanrisulBancoTT", "LblBancoFornBanrisul", "btnBanrisulCodBarraLimpa",
     "30, 31", true, "ComLed13", nullptr, "SpeedButton36"};
// Serves the entry of code 237 whose leiaute is OutroQueCnab240; boletoBradescoCNAB240 serves the
// other one. The list ends after the fourteenth member, so the last one takes its default, as in
// boletoHSBC.
const MembroBoleto boletoBradesco = {"TabSheet_terceiro", "ed_Codigo_Barra", "rg_Linha_Barra", "dbtTipoCodBar",
     "psqTipoCodBar", "lblTipoCodBar", "edBanco", "B_Banco_Pagfor", "lbbanco", "SpeedButton1", "31", false,
     "ComLed1", "lblCodBarBrd"};
// Accepts 19, 30 and 31, where the other layout of the same bank code accepts 31 alone, so a
// change to one descriptor does not carry over to the other.
const MembroBoleto boletoBradescoCNAB240 = {"TabDupBancariaBradesco", "edtCodBarBradesco", "rgTipoLayoutBradesco",
     "dbtTipoCodBarBradesco", "psqTipoCodBarbradesco", "lblTipoCodBarBradesco", "dbtCodBancoFornBradesco",
     "psqBancoBradesco1", "lblBancoFornBradesco", "SpeedButton26", "19,30,31", false, "ComLed9", nullptr,
     "SpeedButton25"};
// The longest code list of the table. 13, 19, 28, 30 and 31 belong here, while 01, 03, 05, 06, 07,
// 41 and 43 are the emConta codes of entry 341.
const MembroBoleto boletoItau = {"TabDupBancariaItau", "edtCodBarItau", "rgTipoLayoutItau", "dbtTipoCodBarItau",
     "psqTipoCodBarItau", "lblTipoCodBarItau", "dbtCodBancoFornItau", "psqBancoItau", "lblBancoFornItau",
     "SpeedButton22", "13,19,28,30,31", false, "ComLed7", "lblCodBarraItau", "SpeedButton21"};
// The tab name TabDupBancariaReal is repeated in the fgts member of entry 356, so a renamed tab
// has to be changed in both places.
const MembroBoleto boletoReal = {"TabDupBancariaReal", "edtCodBarReal", "rgTipoLayoutReal", "dbtTipoCodBarReal",
     "psqTipoCodBarReal", "lblTipoCodBarReal", "dbtCodBancoFornReal", "psqBancoReal", "lblBancoFornReal",
     "SpeedButton16", "30,31", false, "ComLed4", "lblCodBarraReal", "SpeedButton15"};
// Names such as DBEdit13, SpeedButton10 and Label21 say nothing by themselves; their position
// does. Compared with the other descriptors, places seven to nine hold the supplier bank's code
// edit, its search button and its label.
const MembroBoleto boletoHSBC = {"TabSheet2", "edtCodBarHSBC", "rgTipoLayoutHSBC", "dbtTipoCodBarHSBC", "psqTipoCodBarHSBC",
     "lblTipoCodBarHSBC", "DBEdit13", "SpeedButton10", "Label21", "SpeedButton12", "31", false, "ComLed2",
     "lblCodBarHSBC"};
// Entry 409 pairs these two codes with 01 and 02 in emConta. It has no fgts member, unlike the
// entry that uses boletoReal.
const MembroBoleto boletoUnibanco = {"TabDupBancariaUnb", "edtCodBarUnb", "rgTipoLayoutUnb", "dbtTipoCodBarUnb",
     "psqTipoCodBarUnb", "lblTipoCodBarUnb", "dbtCodBancoFornUnb", "psqBancoUnb", "lblBancoFornUnb",
     "SpeedButton18", "30,31", false, "ComLed5", "lblCodBarraUnb", "SpeedButton17"};
// The codes here are letters, and so are those in emConta of entry 422 (CC, DOC, TED). Launch
// codes therefore have to be handled as text throughout; turning them into numbers would lose this
// bank.
const MembroBoleto boletoSafra = {"tabSafraTitulo", "edtSafraCodBarraTT", "rgpSafraTipoLayout", "edtSafraTipoCodBarraTT",
     "btnSafraTipoCodigoBarra", "LblTipoCodigoBarraSafra", "edtSafraBancoFornecedorTT", "btnSafraBancoTT",
     "LblBancoFornSafra", "btnSafraCodBarraLimpa", "CAB, COB", true, "ComLed14", nullptr, "SpeedButton36"};
// Written with a blank after the comma and with true in the twelfth place. The four descriptors of
// the entries marked novo share this form; the others have no blank and false.
const MembroBoleto boletoSofisa = {"tabSofisaTT", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "edtSofisaTipoCodBarraTT",
     "btnSofisaTipoCodigoBarra", "LblTipoCodigoBarraSofisa", "edtSofisaBancoFornecedorTT", "btnSofisaBancoTT",
     "LblBancoFornSofisa", "btnSofisaCodBarraLimpa", "30, 31", true, "ComLed12", nullptr, "SpeedButton36"};
// Three digits with a leading zero, as in emConta of entry 745 (071, 072, 083). The zero is part
// of the code: 81 is a different text from 081.
const MembroBoleto boletoCitibank = {"TabDupBancariaCtb", "edtCodBarCtb", "rgTipoLayoutCtb", "dbtTipoCodBarCtb",
     "psqTipoCodBarCtb", "lblTipoCodBarCtb", "dbtCodBancoFornCtb", "psqBancoCtb", "lblBancoFornCtb",
     "SpeedButton20", "081", false, "ComLed6", "lblCodBarraCtb", "SpeedButton19"};
// Its code list reads "30, 31", so splitting at the comma alone would leave a blank before 31.
const MembroBoleto boletoSicoob = {"TbSDupBancariaSicoob", "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", "DBEdTipoCodBarSicoob",
     "SpBTipoCodigoBarraSicoob", "LblTipoCodigoBarraSicoob", "DBEdtCodBancoFornSicoob", "SpBBancoFornSicoob",
     "LblBancoFornSicoob", "SpBCodigoBarraSicoob", "30, 31", true, "ComLedSicoob", "LblCodBarSicoob",
     "SpeedButton31"};
// Positional like the slip descriptors, but with the four edits of the typed line grouped in inner
// braces as one member. Their order is the order of the line's parts, so they must not be
// rearranged. The last two places hold the ComLed name and a label, and either may be null.
const MembroArrecadacao arrecadacaoBradescoCNAB240 = {"TabContasTributosComCodigoBarras", "edtCodBarraBradescoCtaTriComCodigoBarra",
     {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
      "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
     "edtDataVencimentoCtaTriComCodigoBarra", "edtValorCtaTriComCodigoBarra",
     "rgTipoLayoutBradescoCtaTriComCodigoBarra", "SpeedButton27", "SpeedButton13", false, "ComLed10", nullptr};
// Has a ComLed name of its own: ComLed11 here, ComLed8 in boletoSantander, though both descriptors
// belong to entry 33.
const MembroArrecadacao arrecadacaoSantander = {"TabContasTributosComCodigoBarrasSantander", "edtCodBarraSantanderCtaTriComCodigoBarra",
     {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
      "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
     "edtDataVencimentoSantanderCtaTriComCodigoBarra", "edtValorSantanderCtaTriComCodigoBarra",
     "rgTipoLayoutSantanderCtaTriComCodigoBarra", "SpeedButton24", "SpeedButton28", false, "ComLed11", nullptr};
// With true before them, both closing places are null: this page names neither a ComLed nor a
// label for these bills. The tab name appears again in the fgts member of entry 41.
const MembroArrecadacao arrecadacaoBanrisul = {"tabBanrisulContasTributosComCodigoBarras", "EdtCodBarraBanrisulCtaTriComCodigoBarra",
     {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
      "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
     "edtDataVencimentoBanrisulCtaTriComCodigoBarra", "edtValorBanrisulCtaTriComCodigoBarra",
     "RdGTipoLayoutTributosBanrisul", "SpeedButton39", "btnBanrisulCodBrrasLimpaLinhaDigitavel", true, nullptr,
     nullptr};
// Same shape as arrecadacaoBanrisul, with true and two nulls. Its tab is also the one entry 637
// names for the FGTS mark.
const MembroArrecadacao arrecadacaoSofisa = {"tabSofisaContasTributosComCodigoBarras", "EdtCodBarraSofisaCtaTriComCodigoBarra",
     {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
      "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
     "EdtDataVencimentoSofisaCtaTriComCodigoBarra", "edtValorSofisaCtaTriComCodigoBarra",
     "RdGTipoLayoutTributosSofisa", "btnCodBarraSofisaCtaTriComCodigoBarra", "btnSofisaCodBrrasLimpaLinhaDigitavel",
     true, nullptr, nullptr};
// The flag is false here although boletoSicoob carries true, so it has to be set for each
// descriptor and cannot be derived from the bank. This is also the only one of the five that names
// both a ComLed and a label.
const MembroArrecadacao arrecadacaoSicoob = {"TbSContasTributosComCodigoBarrasSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra",
     {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
      "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
     "EdtDataVencimentoSicoobCtaTriComCodigoBarra", "edtValorSicoobCtaTriComCodigoBarra",
     "RdGTipoLayoutTributosSicoob", "SpeedButton30", "SpeedButton32", false, "ComLedCtoSicoob",
     "LblCodBarCtoSicoob"};
// clang-format on

std::vector<BancoModalidade>& tabela() {
    // Built once, on the first call. Designated initializers must follow the declaration order of
    // BancoModalidade, and a member left out takes its default; entry 399, for example, gives no
    // regras. Code 237 occurs twice and is told apart by leiaute, so a code alone does not
    // identify an entry. The entries marked novo give an ajuste and a linhaFavorecido but no
    // itens; the older ones are the reverse. The descriptors are held by pointer, which works
    // because they live at namespace scope.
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
         .dadosFavorecido = "TabBradesco",
         .boleto = &boletoBradesco},
        {.codigo = 399,
         .pagina = "TabHSBC",
         .cria = criaPagina<TPaginaHSBC>,
         .novo = false,
         .formaLancamento = "DBComboBox2",
         .itens = Combo::HSBC,
         .emConta = {"01", "03", "05"},
         .favorecido = "TabHSBC",
         .dadosFavorecido = "TabHSBC",
         .boleto = &boletoHSBC},
        {.codigo = 1,
         .pagina = "TabBrasil",
         .cria = criaPagina<TPaginaBrasil>,
         .novo = false,
         .formaLancamento = "dbFormaLancamento",
         .itens = Combo::Brasil,
         .regras = formalancamento::regrasBrasil,
         .emConta = {"01", "03", "05"},
         .favorecido = "pnlFavorecidoBB",
         .dadosFavorecido = "pnlDadosFavorecidoBB",
         .boleto = &boletoBrasil,
         .tributos = {{"TabTributoBB", "BB", true, nullptr, nullptr, nullptr}},
         .fgts = {"TabDupBancariaBB", "ckPagFGTSBB"}},
        {.codigo = 356,
         .pagina = "TabReal",
         .cria = criaPagina<TPaginaReal>,
         .novo = false,
         .formaLancamento = "dbFormaLancamentoReal",
         .itens = Combo::Real,
         .regras = formalancamento::regrasReal,
         .emConta = {"01", "03", "41", "43"},
         .favorecido = "pnlFavorecidoReal",
         .dadosFavorecido = "pnlDadosFavorecidoReal",
         .boleto = &boletoReal,
         .tributos = {{"TabTributoReal", "Real", true, nullptr, nullptr, nullptr},
                      {"TabIpvaReal", "IpvaReal", true, nullptr, nullptr, nullptr}},
         .fgts = {"TabDupBancariaReal", "ckPagFGTSReal"}},
        {.codigo = 409,
         .pagina = "TabUnibanco",
         .cria = criaPagina<TPaginaUnibanco>,
         .novo = false,
         .formaLancamento = "dbFormaLancamentoUnb",
         .itens = Combo::Unibanco,
         .regras = formalancamento::regrasUnibanco,
         .emConta = {"01", "02"},
         .favorecido = "pnlFavorecidoUnb",
         .dadosFavorecido = "pnlDadosFavorecidoUnb",
         .boleto = &boletoUnibanco,
         .tributos = {{"TabTributoUnb", "Unb", false, nullptr, nullptr, nullptr}}},
        {.codigo = 745,
         .pagina = "TabCitibank",
         .cria = criaPagina<TPaginaCitibank>,
         .novo = false,
         .formaLancamento = "dbFormaLancamentoCtb",
         .itens = Combo::Citibank,
         .regras = formalancamento::regrasCitibank,
         .emConta = {"071", "072", "083"},
         .favorecido = "pnlFavorecidoCtb",
         .dadosFavorecido = "pnlDadosFavorecidoCtb",
         .boleto = &boletoCitibank},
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
         .dadosFavorecido = "pnlDadosFavorecidoItau",
         .boleto = &boletoItau,
         .tributos = {{"TabTributoItau", "Itau", false, "dbtCodigoPagamentoItau", "psqCodigoPagamentoItau",
                       "pnlCodigoPagamento"},
                      {"TabIpvaItau", "IpvaItau", true, nullptr, nullptr, nullptr}}},
        {.codigo = 33,
         .pagina = "TabSantander",
         .cria = criaPagina<TPaginaSantander>,
         .novo = false,
         .formaLancamento = "dbFormaLancamentoSantander",
         .itens = Combo::Santander,
         .regras = formalancamento::regrasSantander,
         .emConta = {"01", "03", "05"},
         .favorecido = "pnlFavorecidoSantander",
         .dadosFavorecido = "pnlDadosFavorecidoSantander",
         .boleto = &boletoSantander,
         .arrecadacao = &arrecadacaoSantander,
         .tributos = {{"TabTributoSantander", "Santander", false, nullptr, nullptr, nullptr},
                      {"TabIpvaSantander", "IpvaSantander", true, nullptr, nullptr, nullptr}}},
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
         .dadosFavorecido = "pnlDadosFavorecidoBradesco",
         .boleto = &boletoBradescoCNAB240,
         .arrecadacao = &arrecadacaoBradescoCNAB240,
         .tributos = {{"TabTributoBradesco", "Bradesco", true, "dbtCodigoPagamentoBradesco",
                       "psqCodigoPagamentoBradesco", "pnlCodigoPagamentoBradesco"},
                      {"TabIpvaBradeco", "IpvaBradesco", true, nullptr, nullptr, nullptr}}},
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
                                           "DBLookupComboBox3"},
         .boleto = &boletoSicoob,
         .arrecadacao = &arrecadacaoSicoob,
         .tributos = {{"TbSTributoSicoob", "Sicoob", false, "Edt_CodigoPagamentoSicoob",
                       "SpBCodigoPagamentoSicoob", nullptr}},
         .fgts = {"TbSContasTributosComCodigoBarrasSicoob", "CkBPgtoFGTSSicoob"}},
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
                                           "DBLookupComboBox8"},
         .boleto = &boletoSofisa,
         .arrecadacao = &arrecadacaoSofisa,
         .tributos = {{"tabSofisaTributo", "Sofisa", false, "edtSofisaTributoCodPagamento",
                       "btnSofisaTributoCodPagamento", nullptr}},
         .fgts = {"tabSofisaContasTributosComCodigoBarras", "cxDBCheckBox1"}},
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
                                           "cmbBanrisulComplementoTipoServico", "cmbBanrisulFinalidadeTed"},
         .boleto = &boletoBanrisul,
         .arrecadacao = &arrecadacaoBanrisul,
         .tributos = {{"tabBanrisulTributo", "Banrisul", false, "edtBanrisulTributoCodPagamento",
                       "btnBanrisulTributoCodPagamento", nullptr}},
         .fgts = {"tabBanrisulContasTributosComCodigoBarras", "cxDBCheckBox2"}},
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
                             "edtSafraCnpjCpfFavorecido", nullptr},
         .boleto = &boletoSafra},
    };
    // Handed out as a modifiable reference, since BancoAcrescentado appends to this very vector.
    // The function stays inside the unnamed namespace, so other files get only the const view.
    return bancos;
}

} // namespace

// Returns the live table, not a copy, so later additions show through it. Adding an entry may move
// the vector's storage; do not keep iterators or pointers to entries across the life of a
// BancoAcrescentado.
const std::vector<BancoModalidade>& bancosModalidade() {
    return tabela();
}

// Adds an entry for the lifetime of this object. If the constructor throws, the table is unchanged
// and the destructor does not run, so no other entry is removed by mistake.
BancoAcrescentado::BancoAcrescentado(const BancoModalidade& banco) {
    // The name has to be new, not the bank code: a second entry for 341 under an unused page name
    // is accepted, while one named TabItau is refused.
    if (bancoModalidade(banco.nome()))
        throw std::logic_error("A página \"" + banco.nome().toStdString() +
                               "\" já está na tabela de bancos.");
    // The entry is copied, but its descriptor pointers still lead to the caller's objects, which
    // must outlive this one. The call also makes sure the table exists before this object is
    // complete, so even a static instance is destroyed before the table is.
    tabela().push_back(banco);
}

BancoAcrescentado::~BancoAcrescentado() {
    // Takes off the last entry without looking at which one it is, so instances must end in the
    // reverse order of their creation. With A added and then B, ending A first would remove B's
    // entry. Nested scopes give the right order by themselves.
    tabela().pop_back();
}
