/*
 * Holds fixed tables that pair a database column with a member of the bank-slip API and give the
 * member's JSON type, and turns them into five lists that other code reads through global
 * pointers. initialization() builds the lists from the tables and finalization() releases them, so
 * a reader must run between the two. The title and the print kind are built by column, while the
 * assignor, the account and the agreement are built by member.
 */
#include "U_MapeamentoDadosPlugBoleto.h"

#include "MapeamentoTabela.h"

namespace U_MapeamentoDadosPlugBoleto {

// These stay null until initialization() has run. ListaTitulo has a second use: its being set is
// what tells initialization() that the work is done.
TListaMapeamento* ListaTitulo = nullptr;
TListaMapeamento* ListaTipoImpressao = nullptr;
TListaMapeamento* ListaCedente = nullptr;
TListaMapeamento* ListaConta = nullptr;
TListaMapeamento* ListaConvenio = nullptr;

namespace {

using enum TJSONTipoCampo;
using mapeamento::Item;
using mapeamento::porColuna;
using mapeamento::porMembro;

// Members the API takes but no column fills have an empty column and key.
const Item Titulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
};

// A table of one row, kept as an array so that it goes through the same porColuna call as the
// title. The value is typed tpInteger, whereas the title's rows are text apart from the money
// amount VALOR.
const Item TipoImpressao[] = {{"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger}};

// Keyed by the member; the mapping itself names neither column nor member.
const Item Cedente[] = {
    {"CedenteRazaoSocial", "", tpString},
    {"CedenteNomeFantasia", "", tpString},
    {"CedenteCPFCNPJ", "", tpString},
    {"CedenteEnderecoLogradouro", "", tpString},
    {"CedenteEnderecoNumero", "", tpString},
    {"CedenteEnderecoComplemento", "", tpString},
    {"CedenteEnderecoBairro", "", tpString},
    {"CedenteEnderecoCEP", "", tpString},
    {"CedenteEnderecoCidadeIBGE", "", tpString},
    {"CedenteTelefone", "", tpString},
    {"CedenteEmail", "", tpString},
};

// Laid out two rows to a line. As in Cedente, the first text is the member name and the second
// stays empty, which is why this table goes to porMembro and not to porColuna. The two flags at
// the end are the only tpBoolean rows; codes and numbers of the account are text.
const Item Conta[] = {
    {"ContaCodigoBanco", "", tpString},        {"ContaAgencia", "", tpString},
    {"ContaAgenciaDV", "", tpString},          {"ContaNumero", "", tpString},
    {"ContaNumeroDV", "", tpString},           {"ContaTipo", "", tpString},
    {"ContaCodigoBeneficiario", "", tpString}, {"ContaCodigoEmpresa", "", tpString},
    {"ContaValidacaoAtiva", "", tpBoolean},    {"ContaImpressaoAtualizada", "", tpBoolean},
};

// Same shape as Conta, but with three types mixed: numbers such as ConvenioNumero are text, Conta
// and ConvenioDensidaDeRemessa are integers, and three flags are booleans. A new row needs the
// type the API member takes, as it is the only type information the list gets.
const Item Convenio[] = {
    {"ConvenioNumero", "", tpString},
    {"ConvenioDescricao", "", tpString},
    {"ConvenioCarteira", "", tpString},
    {"ConvenioEspecie", "", tpString},
    {"ConvenioPadraoCNAB", "", tpString},
    {"ConvenioReiniciarDiariamente", "", tpBoolean},
    {"ConvenioNumeroRemessa", "", tpString},
    {"ConvenioUtilizaVan", "", tpBoolean},
    {"Conta", "", tpInteger},
    {"ConvenioDensidaDeRemessa", "", tpInteger},
    {"ConvenioApiId", "", tpString},
    {"ConvenioApiKey", "", tpString},
    {"ConvenioApiSecret", "", tpString},
    {"ConvenioEstacao", "", tpString},
    {"ConvenioNossoNumeroBanco", "", tpBoolean},
};

} // namespace

void initialization() {
    // Only the first list is tested, because the five are built together. A second call returns
    // here and leaves the pointers that readers may already hold unchanged.
    if (ListaTitulo)
        return;
    // These two tables have column names in their first text, so they are built by column. Titulo
    // also carries rows whose column is empty.
    ListaTitulo = porColuna(Titulo);
    ListaTipoImpressao = porColuna(TipoImpressao);
    // The remaining three have the member name in the first text and nothing in the second, so
    // they must go through porMembro.
    ListaCedente = porMembro(Cedente);
    ListaConta = porMembro(Conta);
    ListaConvenio = porMembro(Convenio);
}

void finalization() {
    // Pointers taken from these lists must not be used after this. A later initialization() builds
    // again only if ListaTitulo is null by then.
    LiberaListaObjetos(ListaTitulo);
    LiberaListaObjetos(ListaTipoImpressao);
    LiberaListaObjetos(ListaCedente);
    LiberaListaObjetos(ListaConta);
    LiberaListaObjetos(ListaConvenio);
}

} // namespace U_MapeamentoDadosPlugBoleto
