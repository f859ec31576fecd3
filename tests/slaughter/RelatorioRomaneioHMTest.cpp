#include "RomaneioLoteTest.h"
#include "fixtures/Screenshot.h"
#include "framework/U_Preview.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/report/PageViewer.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "slaughter/RelatorioLayoutM.h"
#include "slaughter/RelatorioRomaneioAbate.h"

#include <QDir>
#include <map>

namespace {

using romaneio_teste::RomaneioLoteTest;

db::Decimal dec(const QString& texto) {
    return db::Decimal::parse(texto);
}
db::Decimal dec(const char* texto) {
    return dec(QString::fromLatin1(texto));
}

QStringList linhas(report::Report& r) {
    const report::Document documento = r.generate();
    QStringList todas;
    for (const report::Page& p : documento.pages)
        todas << p.lines();
    return todas;
}

// The lines with their blanks collapsed, as a reader compares them.
QStringList linhasSimples(report::Report& r) {
    QStringList simples;
    for (const QString& l : linhas(r))
        simples << l.simplified();
    return simples;
}

void salvaPaginas(report::Report& r, const QString& nome) {
    if (fixtures::screenshotFolder().isEmpty())
        return;
    const report::Document documento = r.generate();
    for (int p = 0; p < documento.pageCount(); ++p)
        EXPECT_TRUE(fixtures::screenshot(report::pageImage(documento, p, 110),
                                         QStringLiteral("%1_%2").arg(nome).arg(p + 1)));
}

// Lot 700 of the order 500 (company 1) with its property and owner.
class RelatorioRomaneioHMTest : public RomaneioLoteTest {
protected:
    void SetUp() override {
        RomaneioLoteTest::SetUp();
        sql("UPDATE vorta_pec.ordem_compra_gado SET id_propriedade_rural = 801, id_entidade_proprietario = " +
            produtor);
        sql("INSERT INTO vorta_pec.parametros (codigo_empresa) VALUES (1)");
    }
    // A lot of the same order without any weighing.
    void loteVazio() {
        sql("INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia)"
            " VALUES (701, 500, 13, 1)");
    }
};

// The n-th carcass has the band numbers 2n - 1 and 2n; an upper bound
// above 999.98 prints as a dash.
TEST_F(RelatorioRomaneioHMTest, LayoutHNumbersTheHalvesAndDashesAnOpenUpperBound) {
    sql("UPDATE vorta_pec.classificacao_pesagem SET peso_final = 99999 WHERE id_classificacao_pesagem = 13");
    slaughter::RelatorioRomaneioAbate h(nullptr);
    h.abreLote(700);
    db::Query& q = *h.Q_RomaneioAbate;
    const struct {
        std::int64_t pesagem;
        const char* banda1;
        const char* banda2;
        const char* total;
        const char* final;
    } casos[] = {{1001, "0001", "0002", "258.5", "300"},
                 {1002, "0003", "0004", "239.5", "250"},
                 {1003, "0005", "0006", "95", "0"}};
    ASSERT_EQ(q.recordCount(), 3);
    q.first();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pesagem);
        EXPECT_EQ(q.field(u"ID_CARCACA_PESAGEM").asInteger(), c.pesagem);
        EXPECT_EQ(q.field(u"SEQBANDA1").asText(), c.banda1);
        EXPECT_EQ(q.field(u"SEQBANDA2").asText(), c.banda2);
        EXPECT_EQ(q.field(u"TOTAL").asDecimal(), dec(c.total));
        EXPECT_EQ(q.field(u"PESO_FINAL").asDecimal(), dec(c.final));
        // The three carcasses and the sanitary-slaughter ox.
        EXPECT_EQ(q.field(u"QUANTIDADE_CABECA").asInteger(), 4);
        EXPECT_EQ(q.field(u"TOTAL_GERAL").asDecimal(), dec("593"));
        q.next();
    }
    const QString texto = linhas(*h.rbRelatorioRomaneioAbate).join(QLatin1Char('\n'));
    for (const char* esperado :
         {"Romaneio de Abate", "JOSE APARECIDO FERREIRA", "FAZENDA SANTA LUZIA", "C-07, C-08", "0005", "0006",
          "95,00", "593,00", "Dorvalis - Sistemas Corporativos", "Quantidade de Animais"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    // The vitelo line: 95 kg, from 0,00, the open upper bound a dash.
    const QStringList todas = linhas(*h.rbRelatorioRomaneioAbate);
    const auto vitelo = std::find_if(todas.begin(), todas.end(),
                                     [](const QString& l) { return l.contains(QStringLiteral("0005")); });
    ASSERT_NE(vitelo, todas.end());
    EXPECT_TRUE(vitelo->simplified().endsWith(QStringLiteral("95,00 0,00 -"))) << vitelo->toStdString();
    salvaPaginas(*h.rbRelatorioRomaneioAbate, QStringLiteral("romaneio_layout_h"));
}

// The header names the plant that slaughtered the lot, by the order's
// company where it has no name of its own in the list, and the property's
// street, its postal code's where it has none.
TEST_F(RelatorioRomaneioHMTest, LayoutHNamesThePlantAndTheAddressTheLotHas) {
    const struct {
        const char* preparo;
        const char *estabelecimento, *endereco;
    } casos[] = {
        {"", "Frigovale Araguaia", "ZONA RURAL"},
        {"UPDATE vorta_pec.propriedade_rural SET endereco = 'ESTRADA DO CERRADO', numero = 'KM 12'",
         "Frigovale Araguaia", "ESTRADA DO CERRADO, KM 12"},
        {"UPDATE vorta_fis.empresa SET nome_fantasia = NULL WHERE codigo_empresa = 1",
         "Frigorífico Vale do Araguaia Ltda", "ESTRADA DO CERRADO, KM 12"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.preparo);
        if (*c.preparo)
            sql(c.preparo);
        slaughter::RelatorioRomaneioAbate h(nullptr);
        h.abreLote(700);
        EXPECT_EQ(h.Q_RomaneioAbate->field(u"ESTABELECIMENTO").asText(),
                  QString::fromUtf8(c.estabelecimento));
        EXPECT_EQ(h.Q_RomaneioAbate->field(u"ENDERECO").asText(), QString::fromUtf8(c.endereco));
        const QString texto = linhasSimples(*h.rbRelatorioRomaneioAbate).join(QLatin1Char('\n'));
        EXPECT_TRUE(
            texto.contains(QStringLiteral("Estabelecimento: ") + QString::fromUtf8(c.estabelecimento)))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Endereço: ") + QString::fromUtf8(c.endereco)))
            << texto.toStdString();
    }
}

// With the split by band each half is half an animal of its own side's
// class; without it one animal of both halves. The sanitary-slaughter ox
// (BOI INTEIRO, 200 kg) is one animal of its own.
TEST_F(RelatorioRomaneioHMTest, LayoutHSummaryCountsHalvesWhenTheCompanySplitsByBand) {
    const struct {
        int divide;
        std::vector<std::pair<const char*, const char*>> linhas; // cg + quantity, weight
    } casos[] = {
        {0, {{"BC 2", "498"}, {"BI 1", "200"}, {"VT 1", "95"}}},
        {1, {{"BC 1.5", "378.5"}, {"BI 1.5", "319.5"}, {"VT 1", "95"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.divide);
        sql("UPDATE vorta_pec.parametros SET utiliza_desclassificacao_banda = " + std::to_string(c.divide));
        slaughter::RelatorioRomaneioAbate h(nullptr);
        h.abreLote(700);
        db::Query& r = *h.Q_ResumoRomaneioAbate;
        std::map<QString, std::pair<db::Decimal, db::Decimal>> porCg;
        for (r.first(); !r.eof(); r.next()) {
            auto& soma = porCg[r.field(u"CG").asText()];
            soma.first = soma.first + r.field(u"QUANTIDADE").asDecimal();
            soma.second = soma.second + r.field(u"PESO").asDecimal();
        }
        EXPECT_EQ(porCg.size(), c.linhas.size());
        for (const auto& [chave, peso] : c.linhas) {
            const QStringList partes = QString::fromLatin1(chave).split(QLatin1Char(' '));
            EXPECT_EQ(porCg[partes[0]].first, dec(partes[1])) << chave;
            EXPECT_EQ(porCg[partes[0]].second, dec(peso)) << chave;
        }
        r.first();
        EXPECT_EQ(r.field(u"PESO_TOTAL").asDecimal(), dec("793"));
        EXPECT_EQ(r.field(u"QUANTIDADE_TOTAL").asDecimal(), dec("4"));
        r.last();
        EXPECT_EQ(r.field(u"CLASSIFICACAO").asText(), QStringLiteral("ABATE SANITÁRIO"));
    }
}

// The settlement's packing list covers the chosen lots of the order: their
// carcasses, and their animals with lot 700's sanitary-slaughter ox.
TEST_F(RelatorioRomaneioHMTest, LayoutHForAnOrderCoversTheChosenLots) {
    loteVazio();
    sql("INSERT INTO vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1,"
        " peso1, carcaca2, peso2, id_classificacao_pesagem) VALUES (1101, 701, 1, 1, 100, 2, 100, 11)");
    const struct {
        bool filtra;
        const char* escolhidos;
        int carcacas;
        int animais;
    } casos[] = {{false, "", 4, 5}, {true, "700", 3, 4}, {true, "701", 1, 1}, {true, "700, 701", 4, 5}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolhidos);
        fixtures::exec(host.get(), "DELETE FROM vorta.clausula_in");
        if (*c.escolhidos)
            fixtures::exec(
                host.get(),
                std::string("INSERT INTO vorta.clausula_in (chave, numero) SELECT 1, unnest(ARRAY[") +
                    c.escolhidos + "])");
        slaughter::RelatorioRomaneioAbate h(nullptr);
        h.abreOrdem(500, c.filtra);
        EXPECT_EQ(h.Q_RomaneioAbate->recordCount(), c.carcacas);
        EXPECT_EQ(h.Q_RomaneioAbate->field(u"QUANTIDADE_CABECA").asInteger(), c.animais);
        h.Q_ResumoRomaneioAbate2->last();
        EXPECT_EQ(h.Q_ResumoRomaneioAbate2->field(u"QUANTIDADE_TOTAL").asInteger(), c.animais);
    }
}

// Arroba figures are truncated to 4 places, then rounded to 3. The
// sanitary-slaughter ox (200 kg as band A) is a line of its own after the
// last ox weighed, so the oxen's and the lot's counts are their lines'.
TEST_F(RelatorioRomaneioHMTest, LayoutMArrobasAndLotTotals) {
    sql("UPDATE vorta_pec.carcaca_pesagem SET peso1 = 125, peso2 = 125 WHERE id_carcaca_pesagem = 1001");
    slaughter::RelatorioLayoutM m(nullptr);
    ASSERT_TRUE(m.abreLote(700));
    db::Query& q = *m.Q_LayoutM;
    const struct {
        std::int64_t pesagem; // 0: the sanitary-slaughter animal
        const char* descricao;
        const char *pesoA, *arroba, *animaisEspecie;
    } casos[] = {{1001, "Boi Gordo", "125", "16.667", "3"},
                 {1002, "Boi Gordo", "120", "15.967", "3"},
                 {0, "Boi Gordo - ABATE SANITÁRIO", "200", "13.333", "3"},
                 {1003, "Bezerro", "95", "6.333", "1"}};
    q.first();
    int numero = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pesagem);
        EXPECT_EQ(q.field(u"ID_CARCACA_PESAGEM").isNull() ? 0 : q.field(u"ID_CARCACA_PESAGEM").asInteger(),
                  c.pesagem);
        EXPECT_EQ(q.field(u"DESCRICAO_ESPECIE").asText(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(q.field(u"PESO").asDecimal(), dec(c.pesoA));
        EXPECT_EQ(q.field(u"TOTAL_ARROBA").asDecimal(), dec(c.arroba));
        EXPECT_EQ(q.field(u"QTD_ANIMAL_ESP").asDecimal(), dec(c.animaisEspecie));
        EXPECT_EQ(q.field(u"NUMERO_CARCACA").asInteger(), ++numero);
        q.next();
    }
    q.last();
    EXPECT_EQ(q.field(u"PRIMEIRA_CABECA").asInteger(), 1001);
    EXPECT_EQ(q.field(u"ULTIMA_CABECA").asInteger(), 1003);
    // 250 + 239.5 + 200 + 95.
    EXPECT_EQ(q.field(u"TOTAL_GERAL").asDecimal(), dec("784.5"));
    // Per species, the sanitary-slaughter animal counts as one head.
    db::Query& t = *m.Q_TotalGeral;
    t.first();
    EXPECT_EQ(t.field(u"QUANTIDADE").asInteger(), 3);
    EXPECT_EQ(t.field(u"TOTAL_KG").asDecimal(), dec("689.5"));
    EXPECT_EQ(t.field(u"QUANTIDADE_GERAL").asInteger(), 4);
}

// The condemned totals: "0" and "0,0" without condemned carcasses, the
// figures with them.
TEST_F(RelatorioRomaneioHMTest, LayoutMCondemnedTotals) {
    const struct {
        bool condenada;
        const char* esperado;
        const char* ausente;
    } casos[] = {{false, "Total Condenados: 0 0,0", "Total Condenados: 1"},
                 {true, "Total Condenados: 1 95,00", "Total Condenados: 0 0,0"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.condenada);
        if (c.condenada) {
            sql("INSERT INTO vorta_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao, graxaria)"
                " VALUES (67, 'GX', 'GRAXARIA', 1)");
            sql("UPDATE vorta_pec.carcaca_pesagem SET id_tipificacao_gado = 67 WHERE id_carcaca_pesagem = "
                "1003");
        }
        slaughter::RelatorioLayoutM m(nullptr);
        ASSERT_TRUE(m.abreLote(700));
        const QStringList simples = linhasSimples(*m.ppLayout_M);
        const QString texto = simples.join(QLatin1Char('\n'));
        EXPECT_TRUE(texto.contains(QString::fromLatin1(c.esperado))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QString::fromLatin1(c.ausente)));
        if (!c.condenada)
            salvaPaginas(*m.ppLayout_M, QStringLiteral("romaneio_layout_m"));
    }
}

// The value per species at the prices of the order's weight type (kg / 15
// times the unit value, rounded), and the packing list's total.
TEST_F(RelatorioRomaneioHMTest, LayoutMListsTheValuePerSpeciesAndTheTotal) {
    sql("INSERT INTO vorta_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, "
        "id_classificacao_pesagem,"
        " tipo_peso, quantidade, peso_liquido, valor_unitario) VALUES"
        " (1, 700, 12, 'M', 1, 258.5, 300), (2, 700, 11, 'M', 1, 239.5, 310), (3, 700, 13, 'M', 1, 95, 280),"
        " (4, 700, 12, 'V', 2, 900, 150)");
    const struct {
        int pesoMorto;
        std::vector<std::pair<const char*, const char*>> valores;
        const char* total;
        const char* naPagina;
    } casos[] = {
        // 258.5 / 15 x 300 + 239.5 / 15 x 310 = 10119.666..; 95 / 15 x 280 = 1773.333..
        {1,
         {{"Bezerro", "1773.33"}, {"Boi Gordo", "10119.67"}},
         "11893",
         "Bezerro 1.773,33|Boi Gordo 10.119,67|Total Romaneio 11.893,00"},
        {0, {{"Boi Gordo", "9000"}}, "9000", "Boi Gordo 9.000,00|Total Romaneio 9.000,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pesoMorto);
        sql("UPDATE vorta_pec.ordem_compra_gado SET peso_morto = " + std::to_string(c.pesoMorto));
        slaughter::RelatorioLayoutM m(nullptr);
        ASSERT_TRUE(m.abreLote(700));
        db::Query& q = *m.Q_Animais_Detalhe;
        ASSERT_EQ(q.recordCount(), static_cast<int>(c.valores.size()));
        q.first();
        for (const auto& [animal, valor] : c.valores) {
            EXPECT_EQ(q.field(u"ANIMAL").asText(), QString::fromLatin1(animal));
            EXPECT_EQ(q.field(u"VALOR").asDecimal(), dec(valor)) << animal;
            EXPECT_EQ(q.field(u"TOTAL_ROMANEIO").asDecimal(), dec(c.total));
            q.next();
        }
        const QStringList simples = linhasSimples(*m.ppLayout_M);
        const QString texto = simples.join(QLatin1Char('\n'));
        EXPECT_TRUE(texto.contains(QStringLiteral("Animal Valor T."))) << texto.toStdString();
        for (const QString& parte : QString::fromLatin1(c.naPagina).split(QLatin1Char('|')))
            EXPECT_TRUE(texto.contains(parte)) << parte.toStdString() << "\n" << texto.toStdString();
        // The list comes after the lot's species totals and before the condemned ones.
        EXPECT_LT(texto.indexOf(QStringLiteral("Total Geral:")),
                  texto.indexOf(QStringLiteral("Animal Valor")));
        EXPECT_LT(texto.indexOf(QStringLiteral("Total Romaneio")),
                  texto.indexOf(QStringLiteral("Condenados")));
        if (c.pesoMorto == 1)
            salvaPaginas(*m.ppLayout_M, QStringLiteral("romaneio_layout_m_valores"));
    }
}

// Each price row is valued to the cent in the company's purchase unit, as the
// statements value it, and the species' value is the sum of its rows: 241 kg
// at 300,10 per arroba is 4821,6066.., 4821,61 a row, 9643,22 for two rows
// (one more cent than 9643,2133.. rounded); by the kilogram 241 x 20,01 is
// 4822,41 a row. The unit price is headed by the unit.
TEST_F(RelatorioRomaneioHMTest, LayoutMValuesEachPriceRowToTheCentInThePurchaseUnit) {
    sql("UPDATE vorta_pec.ordem_compra_gado SET peso_morto = 1");
    const struct {
        const char* unidade;
        const char* valorUnitario;
        const char *valor, *cabecalho;
    } casos[] = {{"A", "300.10", "9643.22", "Valor@"}, {"KG", "20.01", "9644.82", "Valor Kg"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.unidade);
        sql("DELETE FROM vorta_pec.parametro_ordem_compra_gado");
        sql(std::string("INSERT INTO vorta_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra)"
                        " VALUES (1, '") +
            c.unidade + "')");
        sql("DELETE FROM vorta_pec.lote_abate_preco");
        sql(std::string(
                "INSERT INTO vorta_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate,"
                " id_classificacao_pesagem, tipo_peso, quantidade, peso_liquido, valor_unitario) VALUES"
                " (1, 700, 12, 'M', 1, 241, ") +
            c.valorUnitario + "), (2, 700, 11, 'M', 1, 241, " + c.valorUnitario + ")");
        slaughter::RelatorioLayoutM m(nullptr);
        ASSERT_TRUE(m.abreLote(700));
        db::Query& q = *m.Q_Animais_Detalhe;
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.field(u"VALOR").asDecimal(), dec(c.valor));
        EXPECT_EQ(q.field(u"TOTAL_ROMANEIO").asDecimal(), dec(c.valor));
        EXPECT_EQ(m.ppLabelValorUnitario->caption, QString::fromLatin1(c.cabecalho));
        const QString texto = linhasSimples(*m.ppLayout_M).join(QLatin1Char('\n'));
        EXPECT_TRUE(texto.contains(QStringLiteral("Classificação Qtd Peso Média Média@ ") +
                                   QString::fromLatin1(c.cabecalho) + QStringLiteral(" Total@")))
            << texto.toStdString();
    }
}

// The species' rows of a query as "description heads kg [average]".
QString porLinha(db::Query& q, const char16_t* descricao, bool media) {
    QStringList linhas;
    for (q.first(); !q.eof(); q.next())
        linhas << q.field(descricao).asText() + " " + QString::number(q.field(u"QUANTIDADE").asFloat()) +
                      " " + QString::number(q.field(u"PESO").asFloat()) +
                      (media ? " " + QString::number(q.field(u"MEDIA").asFloat()) : QString());
    return linhas.join(QLatin1Char('|'));
}

// Per species, each band is half a head in its own typification and quality
// (band B's where it has them), the sanitary-slaughter animal one head;
// rendering typifications are left out, and only the weighing range counts.
TEST_F(RelatorioRomaneioHMTest, LayoutMTypificationAndQualityPerSpecies) {
    const struct {
        const char* nome;
        const char* preparo;
        std::int64_t especie;
        std::int64_t ultima; // 0: the lot's last weighing
        const char* tipificacoes;
        const char* qualidades;
    } casos[] = {
        {"oxen", "", 1, 0, "BOI CASTRADO 1.5 378.5|BOI INTEIRO 1.5 319.5",
         "NORMAL 1.5 378.5 189.25|REGULAR 1.5 319.5 159.75"},
        {"a whole-weighed calf", "", 7, 0, "VITELA 1 95", "NORMAL 1 95 95"},
        {"the first weighing only", "", 1, 1001, "BOI CASTRADO 1 258.5|BOI INTEIRO 1 200",
         "NORMAL 1 258.5 258.5|REGULAR 1 200 200"},
        {"rendering left out",
         "UPDATE vorta_pec.tipificacao_gado SET graxaria = 1 WHERE id_tipificacao_gado = 62", 1, 0,
         "BOI CASTRADO 1.5 378.5", "NORMAL 1.5 378.5 189.25"},
        {"nothing but rendering", "UPDATE vorta_pec.tipificacao_gado SET graxaria = 1", 1, 0, "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparo)
            sql(c.preparo);
        slaughter::RelatorioLayoutM m(nullptr);
        ASSERT_TRUE(m.abreLote(700));
        if (c.ultima) {
            m.Q_TotalGeral->close();
            m.Q_TotalGeral->param(u"ULTIMA_CABECA").setInteger(c.ultima);
            m.Q_TotalGeral->open();
        }
        ASSERT_TRUE(m.Q_TotalGeral->locate(QStringLiteral("ID_ESPECIE_GADO"), {c.especie}));
        m.ppGroupHeaderBand2BeforePrint();
        EXPECT_EQ(porLinha(*m.Q_Tipificacao, u"TIPIFICACAO", false), QString::fromLatin1(c.tipificacoes));
        EXPECT_EQ(porLinha(*m.Q_Qualidade, u"QUALIDADE", true), QString::fromLatin1(c.qualidades));
    }
}

// On the page: per species its figures and its class, typification and
// quality tables, a table without rows left out; then the grand total of
// the lot's prices of the order's weight type, zero without prices.
TEST_F(RelatorioRomaneioHMTest, LayoutMPrintsTheSummaryPerSpeciesAndTheGrandTotal) {
    const struct {
        const char* nome;
        const char* precos;
        int pesoMorto;
        const char* naPagina;
        const char* foraDaPagina;
        const char* totalGeral;
    } casos[] = {
        {"dead weight",
         "(1, 700, 12, 'M', 1, 258.5, 300), (2, 700, 11, 'M', 1, 239.5, 310), (3, 700, 13, 'M', 1, 95, 280),"
         " (4, 700, 12, 'V', 2, 900, 150)",
         1,
         "Boi Gordo|Qtd Peso Média Média@ Total@|0003,0 698,00 232,67 15,511 46,533|"
         "Classificação Qtd Peso Média Média@ Valor@ Total@|ATE 250 0001,0 239,50 239,50 15,967 310,00 "
         "15,967|"
         "250 A 300 0001,0 258,50 258,50 17,233 300,00 17,233|"
         "ABATE SANITÁRIO 0001,0 200,00 200,00 13,333 13,333|Total Produto: 0003,0 698,00 46,533|"
         "Tipificação Qtd Peso|BOI CASTRADO 0001,5 378,50|BOI INTEIRO 0001,5 319,50|"
         "Qualidade Qtd Peso Média|NORMAL 0001,5 378,50 189,250|REGULAR 0001,5 319,50 159,750|"
         "Bezerro|VITELO 0001,0 95,00 95,00 6,333 280,00 6,333|Total Produto: 0001,0 95,00 6,333|"
         "VITELA 0001,0 95,00|NORMAL 0001,0 95,00 95,000",
         nullptr, "Total Geral: 0004,0 793,00 52,867"},
        // The live-weight row counts the received heads, the sanitary ox's
        // among them: no line of its own.
        {"live weight", "(4, 700, 12, 'V', 2, 900, 150)", 0,
         "250 A 300 0002,0 900,00 450,00 30,000 150,00 60,000", "ABATE SANITÁRIO 0001",
         "Total Geral: 0002,0 900,00 60,000"},
        {"no prices", nullptr, 1,
         "Classificação Qtd Peso Média Média@ Valor@ Total@|ABATE SANITÁRIO 0001,0 200,00 200,00 13,333 "
         "13,333|Total Produto: 0001,0 200,00 13,333|Tipificação Qtd Peso|BOI CASTRADO 0001,5 378,50",
         "VITELO 0001", "Total Geral: 0001,0 200,00 13,333"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM vorta_pec.lote_abate_preco");
        if (c.precos)
            sql(std::string("INSERT INTO vorta_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate,"
                            " id_classificacao_pesagem, tipo_peso, quantidade, peso_liquido, valor_unitario)"
                            " VALUES ") +
                c.precos);
        sql("UPDATE vorta_pec.ordem_compra_gado SET peso_morto = " + std::to_string(c.pesoMorto));
        slaughter::RelatorioLayoutM m(nullptr);
        ASSERT_TRUE(m.abreLote(700));
        const QStringList simples = linhasSimples(*m.ppLayout_M);
        const QString texto = simples.join(QLatin1Char('\n'));
        qsizetype depois = 0;
        for (const QString& parte : QString::fromUtf8(c.naPagina).split(QLatin1Char('|'))) {
            const qsizetype onde = simples.indexOf(parte, depois);
            EXPECT_GE(onde, 0) << parte.toStdString() << "\n" << texto.toStdString();
            if (onde >= 0)
                depois = onde;
        }
        if (c.foraDaPagina) {
            EXPECT_FALSE(texto.contains(QString::fromUtf8(c.foraDaPagina))) << texto.toStdString();
        }
        const qsizetype total = simples.indexOf(QString::fromLatin1(c.totalGeral));
        EXPECT_GT(total, depois) << texto.toStdString();
        EXPECT_LT(total, simples.indexOf(QStringLiteral("Animal Valor T."))) << texto.toStdString();
        if (c.pesoMorto == 1 && c.precos)
            salvaPaginas(*m.ppLayout_M, QStringLiteral("romaneio_layout_m_resumo"));
    }
}

// A lot without weighings: the message, no preview, the click ends silently.
TEST_F(RelatorioRomaneioHMTest, ALotWithoutWeighingsShowsTheMessageAndNoPreview) {
    loteVazio();
    const std::function<void()> acoes[] = {[] { slaughter::ImprimeRomaneioLayoutH(nullptr, 701); },
                                           [] { slaughter::ImprimeRomaneioLayoutM(nullptr, 701); }};
    for (const auto& acao : acoes) {
        const std::size_t antes = screen.seam->messages().size();
        EXPECT_THROW(acao(), db::Abort);
        ASSERT_EQ(screen.seam->messages().size(), antes + 1);
        EXPECT_EQ(screen.seam->messageTexts().back(),
                  QStringLiteral("Não há dados para impressão do relatório!"));
        EXPECT_TRUE(screen.seam->modalForms().empty());
        EXPECT_EQ(F_Preview, nullptr);
    }
}

// A lot with weighings shows the report in the preview, released afterwards.
TEST_F(RelatorioRomaneioHMTest, BothLayoutsShowTheirReportInThePreview) {
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"H", [] { slaughter::ImprimeRomaneioLayoutH(nullptr, 700); }},
        {"M", [] { slaughter::ImprimeRomaneioLayoutM(nullptr, 700); }}};
    for (const auto& [nome, acao] : casos) {
        SCOPED_TRACE(nome);
        int paginas = 0;
        screen.seam->whileModal([&](QDialog& shown) {
            paginas = dynamic_cast<TF_Preview&>(shown).ppViewer1->pageCount();
            return int(ui::mrOk);
        });
        acao();
        EXPECT_GE(paginas, 1);
        EXPECT_EQ(F_Preview, nullptr);
    }
}

} // namespace
