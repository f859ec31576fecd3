/*
 * Holds the tables that pair data-set columns with API members and kinds, and the global lists
 * built from them. initialization turns each table into a heap list through porColuna;
 * finalization frees the lists and sets the pointers back to null. The lists can be used only
 * between those two calls. Table order becomes list order, and a key is matched with its exact
 * case.
 */
#include "UMapeamentoDadosParaJSON.h"

#include "MapeamentoTabela.h"

namespace UMapeamentoDadosParaJSON {

// Null until initialization runs and again after finalization. This first pointer also tells
// initialization whether the lists already exist.
TListaMapeamento* ListaEscalaAbate = nullptr;
TListaMapeamento* ListaNotaProdutor = nullptr;
TListaMapeamento* ListaPesagemCarcacaLote = nullptr;
TListaMapeamento* ListaPesagemCarcaca = nullptr;
TListaMapeamento* ListaCarcacaLote = nullptr;
TListaMapeamento* ListaIntegracaoCarcaca = nullptr;
TListaMapeamento* ListaValidacaoEscala = nullptr;
TListaMapeamento* ListaLadoCarcaca = nullptr;

namespace {

using enum TJSONTipoCampo;
using mapeamento::Item;
using mapeamento::porColuna;

// " " (one space) stands for a member no column fills.
const Item EscalaAbate[] = {
    {"NUMERO_ORDEM_PRODUCAO", "nr_op", tpString},
    {"DATA_ABATE", "dt_abate", tpDate},
    {"CNPJ_FRIGORIFICO", "cnpj_emp_destino", tpString},
    {"PROPRIEDADE_RURAL", "faz_nome", tpString},
    {"NUMERO_CAR", "faz_num_car", tpString},
    {"INCRA", "faz_num_incra", tpString},
    {" ", "faz_num_lar_lau", tpString},
    {" ", "faz_num_licenca_ambiental", tpString},
    {" ", "faz_num_licenca_operacao", tpString},
    {"NIRF", "faz_num_nirf", tpString},
    {" ", "faz_num_sisbov", tpString},
    {"PROPRIEDADE_ENDERECO", "faz_endereco", tpString},
    {"PROPRIEDADE_CIDADE", "faz_cidade", tpString},
    {"PROPRIEDADE_ESTADO", "faz_estado", tpString},
    {"PROPRIEDADE_CEP", "faz_cep", tpString},
    {"ID_LOTE_ECOTRACE", "nr_lote_abate", tpString},
    {"SEQUENCIA", "nr_escala_abate", tpString},
    {"SEQUENCIA_INICIAL_LOTE", "nr_seq_abate", tpString},
    {"CURRAIS", "nr_currais", tpString},
    {"SIGLA", "mercado", tpString},
    {"QUANTIDADE", "qtde", tpInteger},
    {"ESPECIE", "tipo_animal", tpString},
    {"GTAS", "gtas", tpString},
    {"NOME_PRODUTOR", "prod_nome_razaosocial", tpString},
    {"CNPJ_PROPRIEDADE", "prod_cpf_cnpj", tpString},
    {"INSCRICAO_PRODUTOR", "prod_num_ie", tpString},
    {"NUMERO_RG", "prod_rg", tpString},
    {"RG_ORGAO_EMISSOR", "prod_rg_orgaoemissor", tpString},
    {"DATA_NASCIMENTO_FORNECEDOR", "prod_dt_nascimento", tpDate},
    {"ENDERECO", "prod_endereco", tpString},
    {"CIDADE", "prod_cidade", tpString},
    {"UF", "prod_estado", tpString},
    {"CEP", "prod_cep", tpString},
    {"E_MAIL", "prod_email", tpString},
    {" ", "dt_alteracao_escala", tpDate},
    {"NUMERO_MONITORAMENTO_TAC", "id_monitoramento", tpString},
};

// All three are text, the invoice number included, so the kind can't be inferred from a column
// name.
const Item NotaProdutor[] = {
    {"CHAVE_ACESSO", "chave", tpString},
    {"NUMERO_NOTA_FISCAL_PRODUTOR", "numero", tpString},
    {"SERIE", "serie", tpString},
};

// The date, sequence and carcass rows also appear in PesagemCarcaca and CarcacaLote. The tables
// are independent, so a renamed shared column has to be changed in each of them.
const Item PesagemCarcacaLote[] = {
    {"DATA_ABATE", "in_dt_abate", tpDate},
    {"SEQUENCIA", "in_nr_sequencial", tpInteger},
    {"CARCACA", "in_nr_banda", tpInteger},
    {"PESO", "in_peso", tpNumeric},
    {"ID_LOTE_ECOTRACE", "in_nr_lote_abate", tpString},
};

// The same rows as PesagemCarcacaLote without the lot.
const Item PesagemCarcaca[] = {
    {"DATA_ABATE", "in_dt_abate", tpDate},
    {"SEQUENCIA", "in_nr_sequencial", tpInteger},
    {"CARCACA", "in_nr_banda", tpInteger},
    {"PESO", "in_peso", tpNumeric},
};

// The same rows as PesagemCarcacaLote without the weight.
const Item CarcacaLote[] = {
    {"DATA_ABATE", "in_dt_abate", tpDate},
    {"SEQUENCIA", "in_nr_sequencial", tpInteger},
    {"CARCACA", "in_nr_banda", tpInteger},
    {"ID_LOTE_ECOTRACE", "in_nr_lote_abate", tpString},
};

// Column names are in lower case from this table on, unlike the ones above. Since IndexOf compares
// exactly, data_abate is found here and DATA_ABATE gives -1. Most members are the column with in_
// in front, but not all: id_contusao goes to in_flag_contusao, data_abate to in_dt_abate and
// id_escala_abate to in_nr_escala_abate. The kind does not follow from the prefix either: nr_banda
// is an integer and nr_lote_abate is text.
const Item IntegracaoCarcaca[] = {
    {"id_acabamento", "in_id_acabamento", tpInteger},
    {"id_conformacao", "in_id_conformacao", tpInteger},
    {"id_contusao", "in_flag_contusao", tpInteger},
    {"data_abate", "in_dt_abate", tpDate},
    {"id_destino_abate", "in_id_destino_abate", tpInteger},
    {"id_destino_mercado", "in_id_destino_mercado", tpNumeric},
    {"st_genero_animal", "in_st_genero_animal", tpString},
    {"st_forn_cpf_cnpj", "in_st_forn_cpf_cnpj", tpString},
    {"id_escala_abate", "in_nr_escala_abate", tpInteger},
    {"id_empresa_abate", "in_id_empresa_abate", tpString},
    {"st_forn_ie", "in_st_forn_ie", tpString},
    {"id_status_integracao", "in_id_status_integracao", tpInteger},
    {"nr_banda", "in_nr_banda", tpInteger},
    {"id_maturidade", "in_id_maturidade", tpInteger},
    {"nr_lote_abate", "in_nr_lote_abate", tpString},
    {"id_raca", "in_id_raca", tpInteger},
    {"nr_sequencial", "in_nr_sequencial", tpInteger},
    {"nr_sequencial_final", "in_nr_sequencial_final", tpInteger},
    {"st_sisbov", "in_st_sisbov", tpString},
    {"st_chip", "in_st_chip", tpString},
    {"peso", "in_peso", tpNumeric},
    {"in_dif", "in_dif", tpString},
    {"cod_barra_ind", "in_cod_barra_ind", tpString},
};

// Members here start with v_ instead of in_, and the rest of the name may change too:
// st_forn_cpf_cnpj loses its st_, and forn_nfs becomes v_forn_nfes. A name can't be derived from
// the column by rule.
const Item ValidacaoEscala[] = {
    {"data_abate", "v_dt_abate", tpDate},
    {"st_forn_cpf_cnpj", "v_forn_cpf_cnpj", tpString},
    {"st_forn_ie", "v_forn_ie", tpString},
    {"forn_nfs", "v_forn_nfes", tpString},
    {"nr_lote_abate", "v_nr_lote_abate", tpString},
    {"nr_sequencial", "v_nr_sequencial", tpInteger},
    {"nr_sequencial_final", "v_nr_sequencial_final", tpInteger},
    {"id_escala_abate", "v_nr_escala_abate", tpInteger},
};

// The date column is dt_abate here, while IntegracaoCarcaca and ValidacaoEscala read data_abate; a
// query feeding this list must use this spelling.
const Item LadoCarcaca[] = {
    {"dt_abate", "in_dt_abate", tpDate},
    {"nr_sequencial", "in_nr_sequencial", tpInteger},
    {"nr_lote_abate", "in_nr_lote_abate", tpString},
    {"nr_lado", "in_nr_lado", tpInteger},
};

} // namespace

void initialization() {
    // A repeated call must stop here: building again would overwrite the pointers and leak the
    // lists they held.
    if (ListaEscalaAbate)
        return;
    // Five entries of this table have the one-space key. IndexOf for it returns the first,
    // faz_num_lar_lau, at position 6; the other four are reached only by walking the list by
    // index.
    ListaEscalaAbate = porColuna(EscalaAbate);
    ListaNotaProdutor = porColuna(NotaProdutor);
    ListaIntegracaoCarcaca = porColuna(IntegracaoCarcaca);
    ListaPesagemCarcacaLote = porColuna(PesagemCarcacaLote);
    ListaPesagemCarcaca = porColuna(PesagemCarcaca);
    ListaCarcacaLote = porColuna(CarcacaLote);
    ListaValidacaoEscala = porColuna(ValidacaoEscala);
    ListaLadoCarcaca = porColuna(LadoCarcaca);
}

// Each call clears the pointer it is given, so running this twice does nothing the second time,
// and initialization can then build the lists again. Pointers obtained earlier from Objects are
// dangling afterwards.
void finalization() {
    LiberaListaObjetos(ListaEscalaAbate);
    LiberaListaObjetos(ListaNotaProdutor);
    LiberaListaObjetos(ListaPesagemCarcacaLote);
    LiberaListaObjetos(ListaPesagemCarcaca);
    LiberaListaObjetos(ListaCarcacaLote);
    LiberaListaObjetos(ListaIntegracaoCarcaca);
    LiberaListaObjetos(ListaValidacaoEscala);
    LiberaListaObjetos(ListaLadoCarcaca);
}

} // namespace UMapeamentoDadosParaJSON
