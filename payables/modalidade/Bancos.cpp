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
        {237, "TabBradesco", criaPagina<TPaginaBradesco>, false, L::OutroQueCnab240, "DBComboBox1",
         Combo::Bradesco},
        {399, "TabHSBC", criaPagina<TPaginaHSBC>, false, L::Qualquer, "DBComboBox2", Combo::HSBC},
        {1, "TabBrasil", criaPagina<TPaginaBrasil>, false, L::Qualquer, "dbFormaLancamento", Combo::Brasil},
        {356, "TabReal", criaPagina<TPaginaReal>, false, L::Qualquer, "dbFormaLancamentoReal", Combo::Real},
        {409, "TabUnibanco", criaPagina<TPaginaUnibanco>, false, L::Qualquer, "dbFormaLancamentoUnb",
         Combo::Unibanco},
        {745, "TabCitibank", criaPagina<TPaginaCitibank>, false, L::Qualquer, "dbFormaLancamentoCtb",
         Combo::Citibank},
        {341, "TabItau", criaPagina<TPaginaItau>, false, L::Qualquer, "dbFormaLancamentoItau", Combo::Itau},
        {33, "TabSantander", criaPagina<TPaginaSantander>, false, L::Qualquer, "dbFormaLancamentoSantander",
         Combo::Santander},
        {237, "TabBradescoCNAB240", criaPagina<TPaginaBradescoCNAB240>, false, L::Cnab240,
         "DBCBFormaLancamentoBradesco", Combo::Bradesco240},
        {756, "TbSSicoob", criaPagina<TPaginaSicoob>, true, L::Qualquer, "DBLkC_ModalidadeSicoob"},
        {637, "tabSofisa", criaPagina<TPaginaSofisa>, true, L::Qualquer, "cmbSofisaModalidade"},
        {41, "tabBanrisul", criaPagina<TPaginaBanrisul>, true, L::Qualquer, "cmbBanrisulModalidade"},
        {422, "tabSafra", criaPagina<TPaginaSafra>, true, L::Qualquer, "cmbSafraModalidade"},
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
