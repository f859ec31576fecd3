#pragma once

#include "fixtures/ModuleSession.h"
#include "fixtures/Screenshot.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/Startup.h"
#include "framework/U_LoginOrdemCompra.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/U_OrdemCompraDetalhe.h"
#include "purchasing/U_OrdemCompraItens.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "purchasing/U_OrdemCompraRegras.h"
#include "purchasing/ordem/AbaLotes.h"
#include "purchasing/ordem/AbaCabecalho.h"
#include "purchasing/ordem/AbreDetalhe.h"
#include "runtime/Modulo.h"
#include "runtime/U_VORTA.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// Company 1 buying with approval, a 30-day slaughter window and its
// purchase-order parameters; the buyer's employee with every right; producers
// (501 an individual, 504 a legal entity), an assessor, their properties, and
// order 900 (pending, slaughtered today) of producer 501 on property 601.
inline const char* const CadastroDetalhe = R"sql(
INSERT INTO vorta_pec.parametros (codigo_empresa, habilitado_ue, utiliza_validade_oc, aprovacao_ordem_compra,
  bloq_negociacao_oc_aprovada, dias_limite_abate) VALUES (1, 0, 0, 1, 0, 30);
INSERT INTO vorta_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, codigo_empresa, unidade_compra,
  sequencial_especie_titulo) VALUES (1, 1, 'A', 1);
INSERT INTO vorta_rh.funcionario (codigo_funcionario, nome, username, permissao_ordem_compra_gado,
  cancelar_ordem_compra_gado, altera_tab_desconto_gado) VALUES (15, 'JOSÉ COMPRADOR', 'COMPRADOR', 1, 1, 1);
INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, uf) VALUES
  (501, 1501, 'ANTÔNIO PECUARISTA', 'F', '12345678909', 'MS'),
  (502, 1502, 'ASSESSORIA RURAL LTDA', 'J', '11222333000181', 'MS'),
  (504, 1504, 'AGROPECUÁRIA BOA VISTA LTDA', 'J', '12.345.678/0001-99', 'MT');
INSERT INTO vorta_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) VALUES (501, 105), (504, 105), (502, 106);
INSERT INTO vorta_pec.pecuarista (id_pecuarista, id_entidade, tipo_pessoa) VALUES (1, 501, 'F'), (2, 504, 'J');
INSERT INTO vorta_fin.cidade (id_cidade, descricao, uf) VALUES (77, 'CAMPO GRANDE', 'MS');
INSERT INTO vorta_fin.cep (cep, codigo_cidade) VALUES ('79000000', 77);
INSERT INTO vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, numero_car, cep) VALUES
  (601, 501, 'FAZENDA BOA VISTA', 'MS-123', '79000000'),
  (602, 501, 'FAZENDA SANTA RITA', 'MS-456', '79000000'),
  (604, 504, 'FAZENDA MATO GROSSO', 'MT-789', NULL);
INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_compra,
  usuario, codigo_funcionario, id_entidade_acessor, id_entidade_proprietario, id_propriedade_rural,
  data_abate, data_embarque, situacao, codigo_indice, cabeca, tipo_frete, tipo_abate, peso_morto)
  VALUES (900, 1, 7, current_date, 'COMPRADOR', 15, 502, 501, 601, current_date, current_date, 'PE', 1, 40,
          'C', 'P', 1);
)sql";

// Types a new order's assessor, producer and property codes as the user
// does, each followed by its field's exit; then the procedence, when given.
inline void digitaCabecalho(TF_OrdemCompraDetalhe& d, db::Query& ordem, int assessor, int pecuarista,
                            int propriedade, const QString& procedencia = {}) {
    ordem.field(u"Código Assessor").setInteger(assessor);
    d.cabecalho().DBEdit1Exit();
    ordem.field(u"Código Pecuarista").setInteger(pecuarista);
    d.cabecalho().DBEdit2Exit();
    ordem.field(u"ID_PROPRIEDADE_RURAL").setInteger(propriedade);
    d.cabecalho().DBEdit3Exit();
    if (procedencia.isEmpty())
        return;
    ordem.field(u"SIGLA").setText(procedencia);
    d.cabecalho().DBEdt_ProcedenciaExit();
}

// Types an item in the item dialog as the user does: the breed and species
// codes, each followed by its exit (the species brings its price under
// per-order pricing), then heads and average weight.
inline void digitaItem(TF_OrdemCompraItens& itens, db::Query& item, int raca, int especie, int quantidade,
                       const QString& peso) {
    item.field(u"CODIGO_RACA").setInteger(raca);
    itens.DBEdit5Exit();
    item.field(u"Código").setInteger(especie);
    itens.DBEdit1Exit();
    item.field(u"Quantidade").setInteger(quantidade);
    item.field(u"Média de Peso").setText(peso);
}

// The calendar as the detail form sees it: its order record, opened on the
// line's orders around today, and its rules installed on the record.
class OrdemCompraDetalheTest : public ::testing::Test {
protected:
    explicit OrdemCompraDetalheTest(fixtures::Template from = fixtures::Template::base) : testDb(from) {}
    void SetUp() override {
        carrega();
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        calendario = std::make_unique<QWidget>();
        registro = new TOrdemCompraRegistro(calendario.get());
        registro->EmpresaSelecionada = [this] { return empresa; };
        registro->LinhaSelecionada = [this] { return linha; };
        regras = new TOrdemCompraRegras(*registro, calendario.get());
        regras->EmpresaSelecionada = [this] { return empresa; };
        regras->Instala();
    }
    // The rows the test starts from.
    virtual void carrega() { testDb.sql(CadastroDetalhe); }
    void TearDown() override {
        calendario.reset();
        fixtures::releaseSession();
    }

    std::string sql(const std::string& statement) { return testDb.sql(statement); }
    db::Query& ordens() { return *registro->MainTable; }
    void abre() {
        const QDate hoje = QDate::currentDate();
        registro->FiltroPadrao(empresa, linha, hoje.addDays(-15), hoje.addDays(15));
        ordens().open();
    }
    void posiciona(int id) {
        if (!ordens().isOpen())
            abre();
        ASSERT_TRUE(ordens().locate(QStringLiteral("Número Ordem Compra"), {id}));
    }
    std::string coluna(const std::string& column, int id = 900) {
        return sql("SELECT " + column +
                   " FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = " + std::to_string(id));
    }
    // Runs the action on the form shown for the operation through the
    // calendar's entry point.
    void detalhe(TOperacaoDetalhe operacao, std::function<void(TF_OrdemCompraDetalhe&)> action) {
        screen.seam->whileModal([action = std::move(action)](QDialog& d) {
            action(static_cast<TF_OrdemCompraDetalhe&>(d));
            return ui::mrCancel;
        });
        AbreOrdemCompraDetalhe(*regras, operacao);
    }
    void altera(int id, std::function<void(TF_OrdemCompraDetalhe&)> action) {
        posiciona(id);
        detalhe(TOperacaoDetalhe::Altera, std::move(action));
    }
    // Every stored column of the order and of its items, as text.
    std::string colunasGravadas(int id) {
        const std::string chave = std::to_string(id);
        return sql("SELECT row_to_json(o)::text FROM vorta_pec.ordem_compra_gado o"
                   " WHERE id_ordem_compra_gado = " +
                   chave) +
               "\n" +
               sql("SELECT coalesce(string_agg(row_to_json(i)::text, '|' ORDER BY "
                   "id_item_ordem_compra_gado), '')"
                   " FROM vorta_pec.item_ordem_compra_gado i WHERE id_ordem_compra_gado = " +
                   chave);
    }
    // Opens the order in the detail form and leaves it at once: no question,
    // nothing written.
    void abreEDeixaSemMudar(int id) {
        SCOPED_TRACE(id);
        const std::string antes = colunasGravadas(id);
        const std::size_t mensagensAntes = mensagens().size();
        altera(id, [this](TF_OrdemCompraDetalhe& d) {
            EXPECT_FALSE(RegistroAlterado(&ordens()));
            EXPECT_FALSE(ordens().updatesPending());
            d.B_Sair->click();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(mensagens().size(), mensagensAntes) << ultimaMensagem().toStdString();
        EXPECT_EQ(colunasGravadas(id), antes);
    }
    // The session's lot-price generation switch.
    QString gerarRegistros() {
        db::Query q;
        q.sql().add(QStringLiteral(
            "SELECT coalesce(current_setting('vorta_pec_pkg_lote_abate_preco.g_gerar_registros', true), '') "
            "v"));
        q.open();
        return q.field(u"v").asText();
    }
    std::vector<QString> mensagens() const { return screen.seam->messageTexts(); }
    QString ultimaMensagem() const {
        return screen.seam->messages().empty() ? QString() : screen.seam->messages().back().text;
    }
    int erros() const {
        return static_cast<int>(std::count(screen.seam->modalForms().begin(), screen.seam->modalForms().end(),
                                           QStringLiteral("F_Erro")));
    }

    // Enters the lot-price change mode with the buyer's password.
    void alteraPrecos(TF_OrdemCompraDetalhe& d) {
        screen.seam->whileModal([](QDialog& dialogo) {
            QApplication::setActiveWindow(&dialogo);
            auto& login = static_cast<TF_LoginOrdemCompra&>(dialogo);
            login.Edit2->setText(QString::fromStdString(fixtures::buyer().password));
            login.B_Ok->click();
            return dialogo.result();
        });
        d.lotes().SpeedButton1->click();
        ASSERT_TRUE(d.lotes().login_alteracao_LoteAbatePreco);
    }

    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    // The calendar's selected line and its company.
    std::int64_t empresa = 1;
    std::int64_t linha = 7;
    std::unique_ptr<QWidget> calendario;
    TOrdemCompraRegistro* registro = nullptr;
    TOrdemCompraRegras* regras = nullptr;
};

// The detail form over the demonstration data set.
class OrdemCompraDetalheDemoTest : public OrdemCompraDetalheTest {
protected:
    OrdemCompraDetalheDemoTest() : OrdemCompraDetalheTest(fixtures::Template::demo) {}
    void carrega() override {}
    // For a person to look at: set VORTA_SCREENSHOTS.
    static void foto(QWidget& tela, const QString& nome) {
        if (fixtures::screenshotFolder().isEmpty())
            return;
        tela.show();
        EXPECT_TRUE(fixtures::screenshot(tela, nome));
    }
};
