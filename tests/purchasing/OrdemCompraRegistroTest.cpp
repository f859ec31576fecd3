/*
 * Runs the purchase order record, TOrdemCompraRegistro, against a seeded test database and checks
 * both what its dataset shows and what ends up stored. Each test starts from a fixture that
 * inserts company 1 and order 900, hands a connection to the module and only then builds the
 * record. The tests usually filter and open the main dataset, edit through its fields or a state
 * action, save through the detail dialog, and then read the tables with plain SQL. That SQL path
 * also plays the part of another session changing the order during an edit. The listing, new
 * order, save, state change, delete, history, validation and formatting rules are covered this
 * way.
 */
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/C_DetailGrid5.h"
#include "framework/Startup.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "purchasing/U_SituacaoOrdemCompra.h"
#include "runtime/Modulo.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Company 1 with its purchasing settings, a second currency, parties, a property and
// order 900 slaughtered on 10/03/2027 on line 7, with two items, two truck
// weighings and a cleared monitoring request.
const char* const Cadastro = R"sql(
INSERT INTO vorta_pec.parametros (codigo_empresa, habilitado_ue, utiliza_validade_oc) VALUES (1, 1, 0);
UPDATE vorta_fin.indice SET descricao = 'DÓLAR' WHERE codigo_indice = 2;
INSERT INTO vorta_rh.funcionario (codigo_funcionario, nome, username) VALUES (15, 'JOSÉ COMPRADOR', 'COMPRADOR');
INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, rg_inscricao) VALUES
  (501, 1501, 'ANTÔNIO PECUARISTA DA SILVA SAURO', 'F', '1234567890', '12.345-6'),
  (502, 1502, 'ASSESSORIA RURAL LTDA', 'J', '11222333000181', NULL),
  (503, 1503, 'FRIGORÍFICO PARCEIRO', 'J', NULL, NULL);
INSERT INTO vorta_pec.pecuarista (id_pecuarista, id_entidade, previdencia_contribuicao) VALUES (1, 501, 'S');
INSERT INTO vorta_fin.cidade (id_cidade, descricao, uf) VALUES (77, 'CAMPO GRANDE', 'MS');
INSERT INTO vorta_fin.cep (cep, codigo_cidade) VALUES ('79000000', 77);
INSERT INTO vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, numero_car, cep, cnpj_propriedade)
  VALUES (601, 501, 'FAZENDA BOA VISTA', 'MS-123', '79000000', NULL);
INSERT INTO vorta_pec.propriedade_rural_distancia VALUES (601, 1, 'T', 12.5), (601, 1, 'A', 80);
INSERT INTO vorta_ven.transportadora VALUES (31, 'TRANSPORTES BOI LTDA');
INSERT INTO vorta_pec.destino_abate (id_destino_abate, descricao, sigla, exige_conferencia_assinatura)
  VALUES (4, 'MERCADO INTERNO', 'MI', 1);
INSERT INTO vorta_pec.ordem_recebimento VALUES (88, 'GOIÁS');
INSERT INTO vorta_pec.previsao_escala_abate VALUES (7, '2027-03-10', 'F');
INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_compra,
  usuario, codigo_funcionario, id_entidade_acessor, id_entidade_proprietario, id_propriedade_rural,
  data_abate, data_embarque, situacao, codigo_indice, km_frete, cabeca, sequencial_transportadora,
  id_destino_abate, id_entidade_responsavel_abate, id_ordem_recebimento, negociacao_mercado_futuro,
  situacao_negociacao_m_futuro, resposta_negociacao_m_futuro, tipo_frete, rastreado)
  VALUES (900, 1, 7, '2027-03-01', 'COMPRADOR', 15, 502, 501, 601, '2027-03-10', '2027-03-09', 'FE', 1, 150,
          40, 31, 4, 503, 88, 1, 'A', '2027-03-02 14:35', 'C', NULL);
INSERT INTO vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
  quantidade, peso_medio, valor_arroba) VALUES (1, 900, 1, 25, 18.125, 310.33), (2, 900, 1, 15, 17.5, 305);
INSERT INTO vorta_pec.pesagem_gado (id_ordem_compra_gado) VALUES (900), (900);
INSERT INTO vorta_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, id_ordem_compra_gado,
  id_propriedade_rural, situacao_solicitacao, situacao_monitoramento) VALUES (1, 900, 601, 2, 1);
)sql";

// Shared fixture: owns the database, the connection given to the module and the record under test,
// and offers short helpers for opening, saving and reading back.
class OrdemCompraRegistroTest : public ::testing::Test {
protected:
    // The order matters: the rows are seeded first, then the host connection takes its role and
    // company, then the module starts and receives that connection through DBSync. The record is
    // built last, once the connection is in place.
    void SetUp() override {
        testDb.sql(Cadastro);
        // Role and company are set on the host connection itself, before it is handed over, so the
        // record's work runs as vorta_user for company 1 while the seeding above does not.
        fixtures::exec(host.get(), "SET ROLE vorta_user");
        fixtures::exec(host.get(), "CALL vorta_pkg_vorta.set_empresa(1)");
        runtime::InicializaModulo(framework::startupForms(false));
        runtime::DBSync(nullptr, host.get(), nullptr);
        registro = std::make_unique<TOrdemCompraRegistro>(nullptr);
        registro->EmpresaSelecionada = [] { return std::int64_t{1}; };
        registro->LinhaSelecionada = [] { return std::int64_t{7}; };
    }
    // The record is released before the module is finalized, the reverse of SetUp. Leaving it to
    // the fixture's destructor would destroy it after the module had already gone.
    void TearDown() override {
        registro.reset();
        runtime::finalizeModule();
    }

    // Returns the result as text, which is why expectations on stored values are written as
    // strings.
    std::string sql(const std::string& statement) { return testDb.sql(statement); }
    db::Query& ordens() { return *registro->MainTable; }
    // The default period covers order 900, slaughtered on 10/03/2027. FiltroPadrao has to come
    // before open, since it sets the parameters the query runs with. A test may call this again on
    // a dataset that is already open and expects freshly read rows.
    void abre(const QDate& inicio = QDate(2027, 3, 1), const QDate& fim = QDate(2027, 3, 29)) {
        registro->FiltroPadrao(1, 7, inicio, fim);
        ordens().open();
    }
    // Reads the stored row rather than the dataset, so a test can tell a written value from one
    // merely typed. The column argument may be any SQL expression; several tests pass concat_ws to
    // compare many columns at once.
    std::string coluna(const std::string& column, int id = 900) {
        return sql("SELECT " + column +
                   " FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = " + std::to_string(id));
    }
    // Saves the current edit as the record dialog does.
    void grava() {
        // The dialog lives just for this call and works on the record's own dataset. An error
        // raised by Grava passes through to the test, which the refused save relies on.
        TF_DetailGrid5 dialogo(nullptr);
        dialogo.MainTable = &ordens();
        dialogo.Grava();
    }

    // Members are destroyed in reverse order, so the database declared first outlives the
    // connection opened from it, and the connection outlives the record declared last.
    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    std::unique_ptr<TOrdemCompraRegistro> registro;
};

// Checks the joined and calculated fields of one fully populated order, first as single values,
// then as the composed HTML text and the written-out issue date.
TEST_F(OrdemCompraRegistroTest, ReadsTheOrderWithItsPartiesAndFigures) {
    abre();
    ASSERT_EQ(ordens().recordCount(), 1);
    // Several values are derived from the seed. The ten stored digits 1234567890 are padded to
    // eleven and shown as 012.345.678-90. The distances 12.5 and 80 add up to 92.50. Two weighings
    // make 2 trips, and 2 × 150 km gives 300.00. The null RASTREADO reads as 0, and the order
    // total 220680.78125 is rounded to two decimals.
    const std::pair<const char16_t*, const char*> esperados[] = {
        {u"Número Ordem Compra", "900"},
        {u"ID_ORDEM_COMPRA_GADO", "900"},
        {u"Comprador Ordem Compra", "JOSÉ COMPRADOR"},
        {u"Código Assessor", "1502"},
        {u"Assessor Pecuário", "ASSESSORIA RURAL LTDA"},
        {u"Código Pecuarista", "1501"},
        {u"ID_PECUARISTA", "501"},
        {u"TIPO_ENTIDADE", "F"},
        {u"HABILITADO_UE", "1"},
        {u"RG_INSCRICAO", "12.345-6"},
        {u"previdencia", "Segurado Especial"},
        {u"CPF_CNPJ", "012.345.678-90"},
        {u"Propriedade Rural", "FAZENDA BOA VISTA"},
        {u"Cidade", "CAMPO GRANDE"},
        {u"UF", "MS"},
        {u"Distância Terra", "12.50"},
        {u"Distância Total", "92.50"},
        {u"Viagens", "2"},
        {u"Total Km", "300.00"},
        // 25 × 18.125 × 310.33 + 15 × 17.5 × 305 = 140618.28125 + 80062.5
        {u"Valor Total", "220680.78"},
        {u"Situação", "FE"},
        {u"Descrição Situação", "Fechada"},
        {u"Descrição Moeda", "Real"},
        {u"Razão Social Transportadora", "TRANSPORTES BOI LTDA"},
        {u"RASTREADO", "0"},
        {u"desconsidera_despesa_acessoria", "0"},
        {u"SIGLA", "MI"},
        {u"EXIGE_CONFERENCIA_ASSINATURA", "1"},
        {u"SITUACAO_ESCALA_OC", "F"},
        {u"STATUS_MONITORAMENTO", "Liberado"},
        {u"RESPONSAVEL_ABATE", "FRIGORÍFICO PARCEIRO"},
        {u"CODIGO_RESPONSAVEL_ABATE", "1503"},
        {u"procedencia_ordem_recebimento", "GOIÁS"},
        {u"DESCR_SIT_NEGOCIACAO_M_FUTURO", "Aceita - 02/03/2027 14:35"},
        {u"campo_resource", "0"},
    };
    // A mismatch does not stop the loop, so one run reports all the wrong fields, each with its
    // name.
    for (const auto& [campo, valor] : esperados)
        EXPECT_EQ(ordens().field(campo).value().asText().toStdString(), valor)
            << QString::fromUtf16(campo).toStdString();

    const QString item = ordens().field(u"NUMERO_DESCRICAO_OC").asText();
    const QStringList linhas = item.split(QStringLiteral("\r\n"));
    // The later checks index into this list, so a wrong number of lines must stop the test here.
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("color=\"green\">Liberado<")));
    EXPECT_EQ(linhas[1], QStringLiteral("<P>O.C: Nº 900</P>"));
    // The producer's name is cut to its first 20 characters, spaces included.
    EXPECT_EQ(linhas[2], QStringLiteral("<P>Pec: ANTÔNIO PECUARISTA D</P>"));
    EXPECT_EQ(linhas[4], QStringLiteral("<P>Cabeças: 40</P>"));
    // The seeded order has NEGOCIACAO_MERCADO_FUTURO set to 1, which is what this coloured label
    // reflects.
    EXPECT_TRUE(linhas[5].contains(QStringLiteral("#9EBD79")) &&
                linhas[5].contains(QStringLiteral("Mercado Futuro")));

    // The month names are padded with blanks to nine characters, as PostgreSQL's to_char does with
    // month names. The field keeps that padding, so March is followed by four blanks before the
    // next " de ".
    static const char* const meses[] = {"JANEIRO  ", "FEVEREIRO", "MARÇO    ", "ABRIL    ",
                                        "MAIO     ", "JUNHO    ", "JULHO    ", "AGOSTO   ",
                                        "SETEMBRO ", "OUTUBRO  ", "NOVEMBRO ", "DEZEMBRO "};
    // Today is asked of the database rather than of the local clock, so the expected text follows
    // the server's date.
    const QDate hoje = QDate::fromString(
        QString::fromStdString(sql("SELECT to_char(current_date, 'YYYY-MM-DD')")), Qt::ISODate);
    EXPECT_EQ(ordens().field(u"Emissão").asText(),
              hoje.toString(QStringLiteral("dd")) + QStringLiteral(" de ") +
                  QString::fromUtf8(meses[hoje.month() - 1]) + QStringLiteral(" de ") +
                  hoje.toString(QStringLiteral("yyyy")));
}

// Each added order except 901 and 906 breaks one listing condition, so a condition that stops
// working shows up as one extra key.
TEST_F(OrdemCompraRegistroTest, ListsOnlyOrdersWithCompanySettingsAndPurchaseType) {
    // Order 906 is cancelled and still expected in the list: the state does not filter it out.
    sql("INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao,"
        " data_abate, situacao, codigo_indice, tipo_registro) VALUES"
        " (901, 1, 7, '2027-03-10', 'PE', 99, 'C')," // no such currency: listed all the same
        " (902, 2, 7, '2027-03-10', 'PE', 1, 'C'),"  // company without settings
        " (903, 1, 7, '2027-03-10', 'PE', 1, 'T'),"  // not a purchase
        " (904, 1, 8, '2027-03-10', 'PE', 1, 'C'),"  // another line
        " (905, 1, 7, '2027-04-10', 'PE', 1, 'C'),"  // outside the period
        " (906, 1, 7, '2027-03-10', 'CA', 1, 'C')");
    abre();
    std::vector<std::int64_t> chaves;
    for (ordens().first(); !ordens().eof(); ordens().next())
        chaves.push_back(ordens().field(u"Número Ordem Compra").asInteger());
    // Comparing the vectors checks the sequence as well as the set of keys.
    EXPECT_EQ(chaves, (std::vector<std::int64_t>{900, 901, 906}));
    // The slot counts the day's listed orders from 0.
    ordens().last();
    // Orders 900, 901 and 906 share 10/03/2027, so the third of them sits in slot 2.
    EXPECT_EQ(ordens().field(u"campo_resource").asInteger(), 2);
}

// The invoice conditions follow the chain from order to settlement to invoice: invoice 1, of
// entity 501, leads to order 920, and the cancelled invoice 2, of entity 503, leads to order 921.
// Order 900 has no settlement at all.
TEST_F(OrdemCompraRegistroTest, SearchConditionsNarrowTheList) {
    // 920: another producer's order whose settlement invoice is the first
    // producer's; 921: the first producer's order whose invoice was cancelled.
    sql("INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao,"
        " data_compra, id_entidade_proprietario, data_abate, situacao, codigo_indice) VALUES"
        " (920, 1, 7, '2027-03-05', 503, '2027-03-12', 'PE', 1),"
        " (921, 1, 7, '2027-03-06', 501, '2027-03-15', 'PE', 1);"
        "INSERT INTO vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,"
        " id_especie_gado, quantidade) VALUES (3, 920, 2, 10);"
        "INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, id_entidade, situacao)"
        " VALUES (1, 501, 'A'), (2, 503, 'C');"
        "INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado) VALUES (1, 920), (2, 921);"
        "INSERT INTO vorta_pec.acerto_nota_fiscal VALUES (1, 1), (2, 2);");
    // One search: the parameters set on top of the standard filter and the keys expected, in
    // order.
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char16_t*, int>> parametros;
        std::vector<std::int64_t> chaves;
    };
    const std::vector<Caso> casos = {
        {"sem filtro", {}, {900, 920, 921}},
        {"assessor", {{u"ASSESSOR", 502}}, {900}},
        {"pecuarista da ordem", {{u"PROPRIETARIO", 501}}, {900, 921}},
        {"pecuarista da nota", {{u"PROPRIETARIO", 501}, {u"PROPRIETARIO_NOTA", 1}}, {920}},
        {"qualquer nota não cancelada", {{u"PROPRIETARIO_NOTA", 1}}, {920}},
        {"nota cancelada", {{u"PROPRIETARIO", 503}, {u"PROPRIETARIO_NOTA", 1}}, {}},
        {"espécie", {{u"ID_ESPECIE_GADO", 2}}, {920}},
        {"ordem", {{u"ID_ORDEM_COMPRA_GADO", 921}}, {921}},
        {"linha de outra", {{u"ID_LINHA_PRODUCAO", 8}}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The standard filter must also clear what the previous case set. The species case, for
        // example, would find nothing if the producer 503 and the invoice flag before it were
        // still in force.
        registro->FiltroPadrao(1, 7, QDate(2027, 3, 1), QDate(2027, 3, 29));
        // Parameters go in after FiltroPadrao, which would otherwise reset them, and before open,
        // which uses them.
        for (const auto& [nome, valor] : c.parametros)
            ordens().param(nome).setInteger(valor);
        ordens().open();
        std::vector<std::int64_t> chaves;
        for (ordens().first(); !ordens().eof(); ordens().next())
            chaves.push_back(ordens().field(u"Número Ordem Compra").asInteger());
        EXPECT_EQ(chaves, c.chaves);
    }
    // By purchase date instead of slaughter date.
    registro->FiltroPadrao(1, 7, QDate(2027, 3, 2), QDate(2027, 3, 5));
    // Both switches are needed to move the period to the purchase date. From 02/03 to 05/03 it
    // leaves out order 900, bought on 01/03, and 921, bought on 06/03, and keeps 920, bought on
    // the last day, so the end date is inclusive. By slaughter date none of the three would match.
    ordens().param(u"ABATE").setInteger(0);
    ordens().param(u"ORDEM_COMPRA").setInteger(1);
    ordens().open();
    ASSERT_EQ(ordens().recordCount(), 1);
    EXPECT_EQ(ordens().field(u"Número Ordem Compra").asInteger(), 920);
}

// Covers what insert alone fills in, before anything is typed or saved.
TEST_F(OrdemCompraRegistroTest, NewOrderTakesItsDefaultsAndAKeyFromTheSequence) {
    const QDate hoje = QDate::currentDate();
    // Two orders slaughtered today take slots 0 and 1, so the new order is expected in slot 2.
    sql("INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, "
        "codigo_indice)"
        " VALUES (910, 1, '" +
        hoje.toString(Qt::ISODate).toStdString() + "', 1), (911, 1, '" +
        hoje.toString(Qt::ISODate).toStdString() + "', 1)");
    bool zerada = false;
    // Assigned before insert, since it is the insert that must call it.
    registro->ZeraModificacao = [&] { zerada = true; };
    abre(hoje, hoje);

    ordens().insert();
    const std::int64_t primeira = ordens().field(u"Número Ordem Compra").asInteger();
    EXPECT_GT(primeira, 0);
    // Both key fields carry the same number as soon as the insert begins, so dependent code can
    // use either before the first save.
    EXPECT_EQ(ordens().field(u"ID_ORDEM_COMPRA_GADO").asInteger(), primeira);
    EXPECT_TRUE(zerada);
    const std::pair<const char16_t*, const char*> esperados[] = {
        {u"Empresa", "1"},
        {u"ID_LINHA_PRODUCAO", "7"},
        {u"Situação", "PE"},
        {u"Comprador", "COMPRADOR"},
        {u"Peso Morto", "1"},
        {u"Funrural", "0"},
        {u"Pesar Balança", "1"},
        {u"ALIQUOTA_ICMS", "0"},
        {u"VALOR_ICMS", "1"},
        {u"Valor Total", "0"},
        {u"KM_FRETE", "0"},
        {u"CABECA", "0"},
        {u"Código Moeda", "1"},
        {u"Tipo Frete", "C"},
        {u"TIPO_ABATE", "P"},
        {u"RASTREADO", "0"},
        {u"NEGOCIACAO_MERCADO_FUTURO", "0"},
        {u"campo_resource", "2"}, // the two orders already stored for the day
    };
    for (const auto& [campo, valor] : esperados)
        EXPECT_EQ(ordens().field(campo).value().asText().toStdString(), valor)
            << QString::fromUtf16(campo).toStdString();
    // The four dates start as today with the time at midnight, not as the current moment.
    for (const char16_t* campo : {u"Data", u"DATA_EMISSAO", u"Data Embarque", u"Data Abate"})
        EXPECT_EQ(ordens().field(campo).asDateTime(), hoje.startOfDay());

    // Abandoned: its number is gone; a second new order of the day starts
    // from the same stored count.
    ordens().cancel();
    ordens().insert();
    // Cancelling does not give the number back, so keys may have gaps. The exact step of one holds
    // because nothing else draws from the sequence in between.
    EXPECT_EQ(ordens().field(u"Número Ordem Compra").asInteger(), primeira + 1);
    EXPECT_EQ(ordens().field(u"campo_resource").asInteger(), 2);
    ordens().cancel();
}

// Follows a new order from insert through save to a fresh read, mixing defaults with typed values.
TEST_F(OrdemCompraRegistroTest, SavingANewOrderWritesItsColumnsAndReadsBackListed) {
    // A new order gets today as its slaughter date, so the period must include today for the row
    // to be listed when read again.
    abre(QDate::currentDate(), QDate::currentDate());
    ordens().insert();
    const std::int64_t id = ordens().field(u"Número Ordem Compra").asInteger();
    ordens().field(u"ID_ENTIDADE_PROPRIETARIO").setInteger(501);
    ordens().field(u"ID_PROPRIEDADE_RURAL").setInteger(601);
    ordens().field(u"Observação").setText(QStringLiteral("Gado de recria"));
    ordens().field(u"Código Transportadora").setInteger(31);
    ordens().field(u"Quantidade Caminhão").setInteger(3);
    ordens().field(u"Código Funcionário").setInteger(15);
    grava();
    const int i = static_cast<int>(id);
    // The defaults given at insert must reach the table along with the typed values. The record
    // type C is not typed here, yet it has to be stored, because orders of another type are left
    // out of the list. The ICMS value appears as 1.00 because the column keeps two decimals.
    EXPECT_EQ(
        coluna("concat_ws('|', situacao, codigo_empresa, id_linha_producao, usuario, valor_icms, peso_morto,"
               " pesar_balanca, funrural_livre, tipo_frete, tipo_abate, codigo_indice, tipo_registro,"
               " observacao, sequencial_transportadora, quantidade_caminhao, codigo_funcionario,"
               " id_entidade_proprietario, id_propriedade_rural)",
               i),
        "PE|1|7|COMPRADOR|1.00|1|1|0|C|P|1|C|Gado de recria|31|3|15|501|601");
    // After a successful save no change may remain waiting in the dataset.
    EXPECT_FALSE(ordens().updatesPending());

    // Closing and opening again forces the row to come from the database. The producer's name then
    // has to be found through the typed entity key, since the name itself was not entered.
    ordens().close();
    ordens().open();
    ASSERT_TRUE(ordens().locate(QStringLiteral("Número Ordem Compra"), {db::Value(id)}));
    EXPECT_EQ(ordens().field(u"Pecuarista").asText(), QStringLiteral("ANTÔNIO PECUARISTA DA SILVA SAURO"));
}

// Separates three outcomes for typed values: refused when the row changed underneath, written
// after reading it again, and left out of the update for the line and the approval.
TEST_F(OrdemCompraRegistroTest, ModifyWritesTheRowStateButNeverTheLineOrApproval) {
    sql("UPDATE vorta_pec.ordem_compra_gado SET usuario_aprovacao = 'CHEFE' WHERE id_ordem_compra_gado = "
        "900");
    abre();
    // concat_ws skips nulls, which would shift the parts, so an empty justification is turned into
    // a dash to keep its place.
    const std::string colunas = "concat_ws('|', situacao, id_linha_producao, usuario_aprovacao, "
                                "coalesce(justificativa_cancelamento, '-'), cabeca)";
    const std::string cabeca = coluna("cabeca");
    ordens().edit();
    // What another session stored meanwhile is not overwritten: the save is
    // refused, nothing is written and the typing stays.
    sql("UPDATE vorta_pec.ordem_compra_gado SET situacao = 'AP' WHERE id_ordem_compra_gado = 900");
    // The line and the approver are typed on purpose: later checks show that 7 and the stored
    // approver survive them.
    ordens().field(u"ID_LINHA_PRODUCAO").setInteger(99);
    ordens().field(u"USUARIO_APROVACAO").setText(QStringLiteral("OUTRO"));
    ordens().field(u"JUSTIFICATIVA_CANCELAMENTO").setText(QStringLiteral("Produtor desistiu"));
    ordens().field(u"CABECA").setInteger(41);
    // A try block is used instead of EXPECT_THROW because the message shown to the user is checked
    // too.
    try {
        grava();
        ADD_FAILURE() << "the save must be refused";
    } catch (const db::Error& e) {
        EXPECT_STREQ(e.what(),
                     "Falha na gravação: o registro não foi encontrado ou foi alterado por outro usuário.");
    }
    // The stored row still has the other session's AP, no justification and the old head count, so
    // the refused save wrote no part of the edit.
    EXPECT_EQ(coluna(colunas), "AP|7|CHEFE|-|" + cabeca);
    EXPECT_EQ(ordens().field(u"CABECA").asInteger(), 41);

    // Read again with the typing kept, the row's state is written, the line
    // and the approval never.
    registro->ReleRegistro();
    // The untouched state field takes the stored value, while the head count typed before keeps
    // its 41.
    EXPECT_EQ(ordens().field(u"Situação").asText(), QStringLiteral("AP"));
    EXPECT_EQ(ordens().field(u"CABECA").asInteger(), 41);
    ordens().field(u"Situação").setText(QStringLiteral("FE"));
    grava();
    EXPECT_EQ(coluna(colunas), "FE|7|CHEFE|Produtor desistiu|41");
    EXPECT_FALSE(ordens().updatesPending());
}

// A state action's procedure changes the order under the row; the row reads
// it again keeping what was typed, so the save after the action neither is
// refused nor undoes the procedure or another session's change.
TEST_F(OrdemCompraRegistroTest, AStateActionReadsTheOrderAgainKeepingWhatWasTyped) {
    // Closing is an action on a PE order, and the seed stores FE, so the state is set back first.
    sql("UPDATE vorta_pec.ordem_compra_gado SET situacao = 'PE' WHERE id_ordem_compra_gado = 900");
    abre();
    ordens().edit();
    ordens().field(u"CABECA").setInteger(41);
    // Stands for another session's change to a column the user has not touched; the last checks
    // prove that it survives the save.
    sql("UPDATE vorta_pec.ordem_compra_gado SET data_embarque = current_date + 1"
        " WHERE id_ordem_compra_gado = 900");
    // The action runs while the row is being edited, so it has to reread the order without ending
    // the edit.
    registro->ExecutaAcao(TOrdemCompraRegistro::Acao::Fechar, 900, 1);
    // The closing date is written by the action, not typed. It is kept here to show that the later
    // save does not change it.
    const std::string fechamento = coluna("data_fechamento");
    ASSERT_FALSE(fechamento.empty());
    EXPECT_EQ(ordens().state(), db::Query::State::Edit);
    EXPECT_EQ(ordens().field(u"Situação").asText(), QStringLiteral("FE"));
    EXPECT_EQ(ordens().field(u"CABECA").asInteger(), 41);
    grava();
    // Each part has a different source: FE from the action, 41 from the typing and one day ahead
    // from the other session.
    EXPECT_EQ(coluna("concat_ws('|', situacao, cabeca, data_embarque::date - current_date)"), "FE|41|1");
    EXPECT_EQ(coluna("data_fechamento"), fechamento);
    EXPECT_FALSE(ordens().updatesPending());
}

// Walks through allowed and refused transitions, forcing the starting state by SQL so that no case
// depends on the outcome of the one before.
TEST_F(OrdemCompraRegistroTest, StateActionsMoveTheOrderAndTheRowReadsTheStoredStateBack) {
    using A = TOrdemCompraRegistro::Acao;
    // One transition: the starting state, the action and the state it should lead to.
    struct Caso {
        const char* de;
        A acao;
        const char* para; // null: refused
    };
    const Caso casos[] = {
        {"PE", A::Fechar, "FE"},           {"FE", A::DesfazerFechar, "PE"},
        {"PE", A::Cancelar, "CA"},         {"AP", A::Cancelar, "CA"},
        {"CA", A::DesfazerCancelar, "PE"}, {"FE", A::Aprovar, "AP"},
        {"AP", A::DesfazerAprovar, "FE"},  {"RE", A::Calcular, "AC"},
        {"AC", A::DesfazerCalcular, "RE"}, {"PE", A::Aprovar, nullptr},
        {"CA", A::Fechar, nullptr},        {"AP", A::Calcular, nullptr},
    };
    abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.de) + " -> " + (c.para ? c.para : "refused"));
        sql(std::string("UPDATE vorta_pec.ordem_compra_gado SET situacao = '") + c.de +
            "' WHERE id_ordem_compra_gado = 900");
        // The starting state was written outside the dataset, so the row must be refreshed before
        // the action. The assertion stops the test if that refresh did not bring it in.
        registro->AtualizaRegistro();
        ASSERT_EQ(ordens().field(u"Situação").asText().toStdString(), c.de);
        if (!c.para) {
            // The refused action fails inside an explicit transaction. Rolling it back clears the
            // failed state, without which PostgreSQL would reject further statements in that
            // transaction.
            ordens().database().startTransaction();
            EXPECT_THROW(registro->ExecutaAcao(c.acao, 900, 1), db::Error);
            ordens().database().rollback();
            continue;
        }
        registro->ExecutaAcao(c.acao, 900, 1);
        registro->AtualizaRegistro();
        EXPECT_EQ(ordens().field(u"Situação").asText().toStdString(), c.para);
        // The description must change together with the code, not stay as it was when the row was
        // first read.
        EXPECT_EQ(ordens().field(u"Descrição Situação").asText(),
                  DescricaoSituacao(QString::fromLatin1(c.para)));
        EXPECT_FALSE(ordens().updatesPending());
    }
    // A later save keeps the state read back.
    ordens().edit();
    ordens().field(u"CABECA").setInteger(12);
    grava();
    EXPECT_EQ(coluna("concat_ws('|', situacao, cabeca)"), "AP|12");
    // The refreshed row keeps its slot on the calendar.
    EXPECT_EQ(ordens().field(u"campo_resource").asInteger(), 0);
}

// The modification header 70 and its item and term rows must go together with the order they refer
// to.
TEST_F(OrdemCompraRegistroTest, DeletingAnOrderRemovesItsModificationsFirst) {
    // The weighings and the monitoring request are removed so that they do not stand in the way of
    // the delete.
    sql("DELETE FROM vorta_pec.pesagem_gado; DELETE FROM vorta_pec.ordem_compra_monitoramento;"
        "INSERT INTO vorta_pec.modifica_oc (id_modifica_oc, id_ordem_compra_gado) VALUES (70, 900);"
        "INSERT INTO vorta_pec.modifica_oc_item (id_modifica_oc, id_ordem_compra_gado) VALUES (70, 900);"
        "INSERT INTO vorta_pec.modifica_oc_prazo (id_modifica_oc, id_ordem_compra_gado) VALUES (70, 900);");
    abre();
    TF_DetailGrid5 dialogo(nullptr);
    dialogo.ExcluiRegistro(ordens(), false, ui::mrYes);
    // The four counts are added up, so a row left behind in one of the tables makes the result
    // differ from 0.
    EXPECT_EQ(sql("SELECT (SELECT count(*) FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 900)"
                  " + (SELECT count(*) FROM vorta_pec.modifica_oc) + (SELECT count(*) FROM "
                  "vorta_pec.modifica_oc_item)"
                  " + (SELECT count(*) FROM vorta_pec.modifica_oc_prazo)"),
              "0");
    // Order 900 was the one listed row, so the dataset must be empty without being opened again.
    EXPECT_TRUE(ordens().isEmpty());
}

// The counterpart of the successful delete: a failure must also bring back modification rows
// already removed.
TEST_F(OrdemCompraRegistroTest, AFailedDeleteKeepsTheOrderAndItsModifications) {
    // The truck weighings hold on to the order.
    sql("INSERT INTO vorta_pec.modifica_oc (id_modifica_oc, id_ordem_compra_gado) VALUES (70, 900)");
    abre();
    TF_DetailGrid5 dialogo(nullptr);
    EXPECT_THROW(dialogo.ExcluiRegistro(ordens(), false, ui::mrYes), db::Error);
    // One order plus one modification gives 2; a smaller sum means that part of the failed delete
    // was kept.
    EXPECT_EQ(sql("SELECT (SELECT count(*) FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 900)"
                  " + (SELECT count(*) FROM vorta_pec.modifica_oc)"),
              "2");
    EXPECT_EQ(ordens().recordCount(), 1);
}

// Each call adds a history row, and ordering by its key shows that AP was recorded before CA.
TEST_F(OrdemCompraRegistroTest, ApprovalHistoryRowsAndTheirFailure) {
    abre();
    registro->InsereLog(QStringLiteral("AP"), 900);
    registro->InsereLog(QStringLiteral("CA"), 900);
    EXPECT_EQ(sql("SELECT string_agg(tipo, ',' ORDER BY id_historico_aprovacao_compra)"
                  " FROM vorta_pec.historico_aprovacao_compra WHERE id_ordem_compra_gado = 900"),
              "AP,CA");
    ordens().database().startTransaction();
    // No order 12345 exists, and the error must reach the caller rather than be swallowed. The
    // surrounding transaction is rolled back to leave the connection usable.
    EXPECT_THROW(registro->InsereLog(QStringLiteral("AP"), 12345), db::Error);
    ordens().database().rollback();
}

// The validation callback vetoes a post by throwing; the second callback tells the record when to
// skip it.
TEST_F(OrdemCompraRegistroTest, EveryPostIsValidatedUnlessTheStateIsBeingRefreshed) {
    int validacoes = 0;
    bool atualizando = false;
    // Counts its calls before throwing, so the test can tell a skipped validation from one that
    // passed.
    registro->ValidaOrdem = [&] {
        ++validacoes;
        throw db::Abort();
    };
    registro->AtualizandoSituacao = [&] { return atualizando; };
    abre();
    ordens().edit();
    ordens().field(u"CABECA").setInteger(50);
    EXPECT_THROW(ordens().post(), db::Abort);
    EXPECT_EQ(validacoes, 1);
    // A vetoed post leaves the row in edit, so the user can correct it and try again.
    EXPECT_EQ(ordens().state(), db::Query::State::Edit);
    // With the refresh flag on, the same post goes through and the count stays at 1.
    atualizando = true;
    ordens().post();
    EXPECT_EQ(validacoes, 1);
    // Posting keeps the change in the dataset as pending; writing it to the database is a separate
    // step, done by the dialog's save elsewhere in these tests.
    EXPECT_TRUE(ordens().updatesPending());
}

// The state table exists both in the program and in the database, so this test fails when one of
// them changes alone.
TEST_F(OrdemCompraRegistroTest, StateTextsAreTheDatabaseOnesAndTheLegendIsComplete) {
    QStringList codigos;
    for (const TSituacaoOrdemCompra& s : SituacoesOrdemCompra()) {
        codigos << QLatin1String(s.codigo);
        EXPECT_EQ(
            sql(std::string("SELECT vorta_pec_pkg_ordem_compra_gado.descricao_situacao('") + s.codigo + "')"),
            s.texto.toStdString());
        // The legend is the plural of the state text, formed by adding an s.
        EXPECT_EQ(s.legenda, s.texto + QLatin1Char('s')) << s.codigo;
    }
    // The sequence of the codes is part of the check, not just their presence.
    EXPECT_EQ(codigos, QStringList({"PE", "FE", "AP", "RE", "AC", "CA"}));
    EXPECT_EQ(SituacaoOrdemCompra(QStringLiteral("AC"))->cor, QColor(0x80, 0x00, 0x80));
    EXPECT_EQ(SituacaoOrdemCompra(QStringLiteral("CA"))->cor, QColor(0xFF, 0x00, 0xFF));
    // An unknown code yields a null pointer, so callers must test it before use, while the
    // description falls back to an empty text.
    EXPECT_EQ(SituacaoOrdemCompra(QStringLiteral("XX")), nullptr);
    EXPECT_TRUE(DescricaoSituacao(QStringLiteral("XX")).isEmpty());
}

// Eleven digits take the CPF mask and fourteen the CNPJ mask. The property's own CNPJ wins over
// the producer's document when both are present, and with neither the field is empty.
TEST_F(OrdemCompraRegistroTest, DocumentIsFormattedByItsLength) {
    struct Caso {
        const char* produtor;
        const char* propriedade;
        const char* esperado;
    };
    const Caso casos[] = {
        {"12345678901", nullptr, "123.456.789-01"},
        {"11222333000181", nullptr, "11.222.333/0001-81"},
        {"11222333000181", "44555666000172", "44.555.666/0001-72"},
        {nullptr, nullptr, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        // Both columns are written in each case, null included, so that no document from the
        // previous case remains. The property update needs no condition because the seed holds a
        // single property.
        testDb.sql(std::string("UPDATE vorta_ven.entidade SET cpf_cnpj = ") +
                   (c.produtor ? std::string("'") + c.produtor + "'" : "NULL") + " WHERE id_entidade = 501;" +
                   "UPDATE vorta_pec.propriedade_rural SET cnpj_propriedade = " +
                   (c.propriedade ? std::string("'") + c.propriedade + "'" : "NULL") + ";");
        abre();
        EXPECT_EQ(ordens().field(u"CPF_CNPJ").asText().toStdString(), c.esperado);
    }
}

} // namespace
