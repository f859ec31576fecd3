/*
 * Checks the slaughter report of lot 700 at three levels: the fields of the form's queries, the
 * text lines of the generated pages, and the preview dialog. The fixture builds one small data set
 * on top of the base fixture's rows, and each test may alter it with SQL before calling
 * abreRomaneio, which reopens the queries. Data therefore has to be changed first and reopened
 * second, or the assertions read the earlier rows. The expected figures follow arithmetically from
 * the seeded weights, prices and rates, so changing one seed value shifts results in several
 * tests.
 */
#include "RomaneioLoteTest.h"
#include "fixtures/Screenshot.h"
#include "framework/U_Preview.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/report/PageViewer.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "slaughter/U_OrdemCompraDetalheRomaneioAbate.h"

#include <QDir>
#include <QRegularExpression>

namespace {

using romaneio_teste::RomaneioLoteTest;

// Lot 700's slaughter records: 41 a steer of 450 kg stored in cold room 01
// with a contusion that took 4 kg off, 42 a heifer of 50 kg sent to
// rendering with an occurrence that takes nothing off; its calf of 95 kg was
// weighed but not recorded, and its sanitary-slaughter ox weighs 200 kg on
// average: the lot's animals are these four. The plant scale weighed the lot
// at 1100 kg gross, 1000 kg net. The producer is entity 1234; the company
// groups its prices for a carcass-weight negotiation in kg.
class RomaneioAbateTest : public RomaneioLoteTest {
protected:
    // The base fixture must run first, because many statements here only update rows that it has
    // already inserted, such as weighings 1001 and 1002 and records 1 and 2.
    void SetUp() override {
        RomaneioLoteTest::SetUp();
        // The returned id is spliced into the order's update below, which makes this entity the
        // order's assessor. Its code 55 is printed padded to eight digits, as 00000055.
        const std::string assessor = sql("INSERT INTO vorta_ven.entidade (codigo_entidade, nome) VALUES (55,"
                                         " 'MARCOS ASSESSORIA') RETURNING id_entidade");
        sql("UPDATE vorta_ven.entidade SET codigo_entidade = 1234 WHERE id_entidade = " + produtor);
        // With peso_morto = 1 the negotiation uses the 'M' price row. One test sets it to 0 to
        // switch to the 'V' row.
        sql("UPDATE vorta_pec.ordem_compra_gado SET id_entidade_proprietario = " + produtor +
            ", id_entidade_acessor = " + assessor + ", peso_morto = 1");
        sql("UPDATE vorta_pec.lote_abate SET data = timestamp '2026-12-10 00:00:00', peso_fazenda = 1200");
        sql("INSERT INTO vorta_pec.idade (id_idade, codigo, descricao) VALUES (1, '01', 'ATE 24 MESES')");
        sql("INSERT INTO vorta_pec.tipificacao_carcaca (id_tipificacao_carcaca, descricao) VALUES"
            " (1, 'GORDURA MEDIANA')");
        // The graxaria flag is what counts an animal as rendering. Record 2 takes typification 67,
        // so its 50 kg appear in peso_graxaria and are left out of the plant yield.
        sql("INSERT INTO vorta_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao, graxaria) VALUES"
            " (67, 'GX', 'GRAXARIA', 1)");
        sql("INSERT INTO vorta_mat.camara (id_camara, codigo, descricao) VALUES (1, '01', 'CAMARA FRIA 01')");
        // The cold room is reached through the storage address: record 1 points to address 10,
        // which points to room 1. Record 2 gets no address, so its room is expected to be empty.
        sql("INSERT INTO vorta_mat.endereco_almoxarifado (id_endereco_almoxarifado, id_camara) VALUES (10, "
            "1)");
        // An animal's carcass weight is the sum of its two halves: 225 + 225 gives the steer's 450
        // kg, and 25 + 25 below gives the heifer's 50 kg.
        sql("UPDATE vorta_pec.carcaca_pesagem SET peso1 = 225, peso2 = 225 WHERE id_carcaca_pesagem = 1001");
        sql("UPDATE vorta_pec.carcaca_pesagem SET peso1 = 25, peso2 = 25 WHERE id_carcaca_pesagem = 1002");
        sql("UPDATE vorta_pec.registro_abate SET id_lote_abate = 700, id_especie = 1, sexo = 'M', id_idade = "
            "1,"
            " id_tipificacao_carcaca = 1, id_tipificacao = 61, id_qualidade = 24, id_endereco_almoxarifado = "
            "10"
            " WHERE id_registro_abate = 1");
        sql("UPDATE vorta_pec.registro_abate SET id_lote_abate = 700, id_especie = 1, sexo = 'F', id_idade = "
            "1,"
            " id_tipificacao_carcaca = 1, id_tipificacao = 67, id_qualidade = 25 WHERE id_registro_abate = "
            "2");
        // The two plant weights serve different figures: the loss on the way compares the farm
        // weight with the gross 1100, while the plant yield divides by the net 1000.
        sql("INSERT INTO vorta_pec.balancao_lote (id_lote_abate, peso_bruto, peso_liquido) VALUES (700, "
            "1100, 1000)");
        sql("INSERT INTO vorta_pec.tipo_ocorrencia_qualidade (id_tipo_ocorrencia_qualidade, descricao) VALUES"
            " (1, 'CONTUSAO')");
        // The 2.5 kg here differs on purpose from the 4 kg recorded for animal 1 below, so the
        // tests can tell which one the report uses. They expect the recorded 4.
        sql("INSERT INTO vorta_pec.ocorrencia_qualidade (id_ocorrencia_qualidade, codigo,"
            " id_tipo_ocorrencia_qualidade, desconto_quilo) VALUES (1, 'CT01', 1, 2.5), (2, 'AB02', 1, 0)");
        sql("INSERT INTO vorta_pec.registro_abate_ocorrencia (id_registro_abate, id_ocorrencia_qualidade,"
            " desconto_quilos) VALUES (1, 1, 4), (2, 2, 0)");
        // The producer's Funrural at the company's 1.5 % for an individual.
        sql("INSERT INTO vorta_pec.parametros (codigo_empresa, agrupar_itens_valor_unitario, imprime_inss,"
            " funrural_pessoa_fisica) VALUES (1, 1, 1, 1.5)");
        sql("INSERT INTO vorta_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) VALUES (1, "
            "'KG')");
        // The rate is per head: the price row's quantity of 2 times 2.5 gives the 5,00 expected as
        // valor_fundesa.
        sql("INSERT INTO vorta_pec.valor_fundesa (codigo_empresa, id_especie_gado, valor_cabeca) VALUES (1, "
            "1, 2.5)");
        // Both rows share the same class, quality and typification and differ in tipo_peso, so a
        // query that failed to filter on it would return two negotiation rows instead of one. The
        // net weight of the 'M' row is 500 - 4 = 496.
        sql("INSERT INTO vorta_pec.lote_abate_preco (id_lote_abate, id_classificacao_pesagem, valor_unitario,"
            " tipo_peso, id_qualidade_carcaca, id_tipificacao_gado, id_idade, id_especie_gado_nota, "
            "quantidade, peso,"
            " desconto_peso, peso_liquido) VALUES (700, 12, 20, 'M', 24, 61, 1, 1, 2, 500, 4, 496),"
            " (700, 12, 21, 'V', 24, 61, 1, 1, 2, 900, 0, 900)");
        form = std::make_unique<TF_OrdemCompraDetalheRomaneioAbate>(nullptr);
    }
    void TearDown() override {
        // The form goes before the base fixture is torn down, the reverse of the order in SetUp.
        form.reset();
        RomaneioLoteTest::TearDown();
    }
    // The lot's queries, reopened.
    db::Query& relatorio() {
        // The reference returned is always the form's own QRelatorio, so a second call changes
        // what an earlier reference reads.
        form->abreRomaneio(700);
        return *form->QRelatorio;
    }
    // Null becomes an empty string, so an expected "" matches a null field as well as an empty
    // one.
    static QString texto(db::Query& q, QStringView campo) {
        return q.field(campo).isNull() ? QString() : q.field(campo).asText();
    }
    // The mask gives two decimals and no thousands separator, hence "9920,00" here, while the
    // printed pages show "1.200,00".
    static QString valor(db::Query& q, QStringView campo) {
        return db::formatNumber(QStringLiteral("0.00"), q.field(campo).asDecimal());
    }
    // The report's pages as a reader sees them, line by line.
    QStringList linhas() {
        // Generates the document directly, without opening the preview, so no modal handler is
        // needed.
        form->abreRomaneio(700);
        const report::Document paginas = form->ppReport->generate();
        QStringList todas;
        for (const report::Page& p : paginas.pages)
            todas << p.lines();
        return todas;
    }

    std::unique_ptr<TF_OrdemCompraDetalheRomaneioAbate> form;
};

// One line per animal of the lot: the recorded ones in slaughter order with
// what the line recorded, then the weighing it did not record (its own
// class, typification and quality), then the sanitary-slaughter animal.
TEST_F(RomaneioAbateTest, TheAnimalLinesNameTheRecordsAttributes) {
    db::Query& q = relatorio();
    ASSERT_EQ(q.recordCount(), 4);
    q.first();
    EXPECT_EQ(texto(q, u"nome_fornecedor"), "00001234 - JOSE APARECIDO FERREIRA");
    EXPECT_EQ(texto(q, u"codigo_fornecedor"), "00001234");
    EXPECT_EQ(texto(q, u"nome_assessor"), "00000055 - MARCOS ASSESSORIA");
    EXPECT_EQ(texto(q, u"procedencia"), "FAZENDA SANTA LUZIA - NOVA XAVANTINA/MT");
    const struct {
        const char* sequencia;
        const char* peso;
        const char* sexo;
        const char* idade;
        const char* qualidade;
        const char* ocorrencia;
        const char* camara;
        const char* classe;
        const char* destino;
    } esperado[] = {
        {"41", "450,00", "MACHO", "01 - ATE 24 MESES", "24 - NORMAL", "Sim", "01 - CAMARA FRIA 01",
         "250 A 300", "BOI CASTRADO"},
        {"42", "50,00", "FÊMEA", "01 - ATE 24 MESES", "25 - REGULAR", "Sim", "", "ATE 250", "GRAXARIA"},
        {"", "95,00", "", "", "24 - NORMAL", "Não", "", "VITELO", "VITELA"},
        {"", "200,00", "", "", "25 - REGULAR", "Não", "", "ABATE SANITÁRIO", "BOI INTEIRO"},
    };
    // The table and the query advance together, so the table's order is also the expected row
    // order. The weight labels a failure because it differs in every row.
    for (const auto& e : esperado) {
        SCOPED_TRACE(e.peso);
        EXPECT_EQ(texto(q, u"sequencia_abate"), e.sequencia);
        EXPECT_EQ(valor(q, u"peso_carcaca"), e.peso);
        EXPECT_EQ(texto(q, u"sexo"), QString::fromUtf8(e.sexo));
        EXPECT_EQ(texto(q, u"idade"), e.idade);
        EXPECT_EQ(texto(q, u"qualidade"), e.qualidade);
        // The flag says whether an occurrence was recorded, not whether it cost weight: the heifer
        // shows "Sim" although her occurrence takes off 0 kg.
        EXPECT_EQ(texto(q, u"ocorrencia"), QString::fromUtf8(e.ocorrencia));
        EXPECT_EQ(texto(q, u"camara"), e.camara);
        EXPECT_EQ(texto(q, u"classificacao_pesagem"), QString::fromUtf8(e.classe));
        EXPECT_EQ(texto(q, u"destino"), e.destino);
        q.next();
    }
    // The occurrence that takes nothing off is not listed.
    ASSERT_EQ(form->Q_Ocorrencias->recordCount(), 1);
    EXPECT_EQ(texto(*form->Q_Ocorrencias, u"codigo"), "CT01");
    EXPECT_EQ(texto(*form->Q_Ocorrencias, u"descricao"), "CONTUSAO");
    EXPECT_EQ(valor(*form->Q_Ocorrencias, u"desconto_quilos"), "4,00");
    // A record that names no sex is a male's, as the slaughter line records.
    sql("UPDATE vorta_pec.registro_abate SET sexo = NULL WHERE id_registro_abate = 2");
    db::Query& r = relatorio();
    // Moves to the heifer by her slaughter number instead of relying on the row the reopened query
    // stands on.
    ASSERT_TRUE(r.locate(QStringLiteral("SEQUENCIA_ABATE"), {db::Value(std::int64_t{42})}));
    EXPECT_EQ(texto(r, u"sexo"), "MACHO");
}

TEST_F(RomaneioAbateTest, WeightsAndYieldsOfTheLot) {
    const struct {
        const char* fazenda;
        const char* liquidoPropriedade;
        const char* quebra;
        const char* rendimentoPropriedade;
        const char* percentualQuebra;
    } casos[] = {
        // 795 kg of carcass on 1200 - 4 kg; 100 kg lost on the way.
        {"1200", "1196,00", "100,00", "66,47 %", "8,33 %"},
        {"0", "-4,00", "0,00", "0 %", "0 %"},
        {"NULL", "-4,00", "0,00", "0 %", "0 %"},
        // The farm's net weight is nothing: no yield instead of a failure.
        {"4", "0,00", "-1096,00", "0 %", "-27400 %"},
    };
    // Only the farm weight changes between passes. The plant figures at the end of the loop must
    // stay the same in each, which shows that they do not depend on it.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fazenda);
        // The value is pasted in as text so that the NULL case becomes the SQL keyword.
        sql(std::string("UPDATE vorta_pec.lote_abate SET peso_fazenda = ") + c.fazenda);
        db::Query& q = relatorio();
        ASSERT_FALSE(q.isEmpty());
        // Farm weight less the 4 kg of deductions. A null farm weight counts as zero, which gives
        // -4,00.
        EXPECT_EQ(valor(q, u"peso_propriedade_liquido"), c.liquidoPropriedade);
        // Farm weight less plant gross: 1200 - 1100 = 100, and 4 - 1100 = -1096. Without a farm
        // weight the loss is 0 and not -1100.
        EXPECT_EQ(valor(q, u"quebra"), c.quebra);
        // 795 / 1196 gives 66,47 %. When the farm's net weight is zero or negative the yield is
        // reported as 0 %.
        EXPECT_EQ(texto(q, u"rendimento_propriedade"), c.rendimentoPropriedade);
        // The loss over the farm weight: 100 / 1200 is 8,33 %, and -1096 / 4 is -27400 %. A zero
        // or null farm weight gives 0 %, which avoids a division by zero.
        EXPECT_EQ(texto(q, u"percentual_quebra"), c.percentualQuebra);
        // 450 + 50 + 95 + 200 = 795 kg of the lot's four animals, 50 of them
        // to rendering, on a plant net of 1000.
        EXPECT_EQ(texto(q, u"rendimento_frigorifico"), "74,5 %");
        EXPECT_EQ(valor(q, u"peso_carcacas"), "795,00");
        EXPECT_EQ(valor(q, u"peso_graxaria"), "50,00");
        EXPECT_EQ(valor(q, u"cabecas"), "4,00");
        // The carcass average is 795 / 4 = 198,75. The plant average below divides the net scale
        // weight by the same four head, 1000 / 4 = 250.
        EXPECT_EQ(valor(q, u"media_abate"), "198,75");
        EXPECT_EQ(valor(q, u"media_frigorifico"), "250,00");
    }
}

// The gross value is net weight times unit price, and both deductions come off it. In kg: 496 x 20
// = 9920, less 1.5 % (148,80) and 2 head x 2,50 (5,00), leaves 9766,20. With unit 'A', printed as
// @, the weight is first divided by 15: 496 / 15 x 20 = 661,33, less 9,92 and 5,00, leaves 646,41.
TEST_F(RomaneioAbateTest, TheNegotiationPricesTheNetWeightAndTakesTheTaxes) {
    const struct {
        const char* parametros;
        const char* unidade;
        const char* bruto;
        const char* funrural;
        const char* liquido;
    } casos[] = {
        {"UPDATE vorta_pec.parametro_ordem_compra_gado SET unidade_compra = 'KG'", "KG", "9920,00", "148,80",
         "9766,20"},
        {"UPDATE vorta_pec.parametro_ordem_compra_gado SET unidade_compra = 'A'", "@", "661,33", "9,92",
         "646,41"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.unidade);
        sql(c.parametros);
        form->abreRomaneio(700);
        db::Query& n = *form->Q_Negociacao;
        ASSERT_EQ(n.recordCount(), 1);
        EXPECT_EQ(texto(n, u"descricao_negociacao"), "Negociação Peso de Carcaça (Morto)");
        EXPECT_EQ(texto(n, u"unidade_compra"), c.unidade);
        // The weight stays in kg for both units; the conversion affects only the value.
        EXPECT_EQ(valor(n, u"peso_liquido"), "496,00");
        EXPECT_EQ(valor(n, u"valor_bruto"), c.bruto);
        EXPECT_EQ(valor(n, u"valor_funrural"), c.funrural);
        EXPECT_EQ(valor(n, u"valor_fundesa"), "5,00");
        EXPECT_EQ(valor(n, u"valor_liquido"), c.liquido);
        // With the decimal comma of every printed figure.
        EXPECT_EQ(texto(n, u"aliquota_funrural"), "1,50%");
        EXPECT_EQ(texto(n, u"fundesa_cabeca"), "R$ 2,50");
    }
    // Live weight: the 'V' rows.
    sql("UPDATE vorta_pec.ordem_compra_gado SET peso_morto = 0");
    form->abreRomaneio(700);
    EXPECT_EQ(texto(*form->Q_Negociacao, u"descricao_negociacao"), "Negociação Peso Vivo");
    EXPECT_EQ(valor(*form->Q_Negociacao, u"peso_liquido"), "900,00");
    // Not grouped by unit price: no negotiation.
    for (const char* agrupar : {"0", "NULL", "2"}) {
        // Only the value 1 turns the negotiation on; 0, null and even 2 leave it empty. The
        // summary count after the loop is read from the last of these reopenings, so it also shows
        // that the summary does not need the grouping.
        sql(std::string("UPDATE vorta_pec.parametros SET agrupar_itens_valor_unitario = ") + agrupar);
        form->abreRomaneio(700);
        EXPECT_TRUE(form->Q_Negociacao->isEmpty()) << agrupar;
    }
    // The carcass-weight price row and the sanitary-slaughter animal.
    EXPECT_EQ(form->Q_ResumoAbate->recordCount(), 2);
}

// The summary total "3 696,00" adds the price row's 2 head and 496 kg to the sanitary animal's 1
// head and 200 kg.
TEST_F(RomaneioAbateTest, TheReportPrintsTitleAnimalsSummarySectionsAndFooter) {
    const QString todas = linhas().join(QLatin1Char('\n'));
    const QString esperados[] = {
        "Romaneio Abate",
        "Fornecedor 00001234 - JOSE APARECIDO FERREIRA",
        "Município FAZENDA SANTA LUZIA - NOVA XAVANTINA/MT",
        "41 450,00 MACHO 01 - ATE 24 MESES GORDURA MEDIANA 24 - NORMAL 250 A 300 Sim BOI CASTRADO 01 - "
        "CAMARA FRIA 01",
        "42 50,00 FÊMEA",
        "95,00 24 - NORMAL VITELO Não VITELA",
        "200,00 25 - REGULAR ABATE SANITÁRIO Não BOI INTEIRO",
        "795,00",
        "Peso Balança 1.200,00 1.100,00 100,00 4",
        "Peso Liquido 1.196,00 1.000,00 795,00",
        "Rendimento/Quebra 66,47 % 74,5 % 8,33 %",
        "Ocorrências Abate",
        "41 Boi Gordo CT01 CONTUSAO 4,00",
        "Resumo do Abate",
        "Boi Gordo BOI CASTRADO 250 A 300 ATE 24 MESES NORMAL 2 496,00",
        "Boi Gordo BOI INTEIRO ABATE SANITÁRIO REGULAR 1 200,00",
        "3 696,00",
        "Negociação Peso de Carcaça (Morto)",
        "Valor (KG)",
        "DORVALIS Software",
        "Pag.: 1",
    };
    // Each fragment is searched for anywhere in the joined text, so this proves presence but not
    // order. A failure prints the whole report for comparison.
    for (const QString& e : esperados)
        EXPECT_TRUE(todas.contains(e)) << e.toStdString() << "\n" << todas.toStdString();
    // The issue time changes with each run, so only its format is matched.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Emissão: \\d\\d/\\d\\d/\\d{4} \\d{1,2}:\\d\\d"))
                    .match(todas)
                    .hasMatch());
}

// The preview shows the report and is released afterwards. With
// VORTA_SCREENSHOTS set its pages are saved there as pictures.
TEST_F(RomaneioAbateTest, ViewingShowsTheReportInThePreview) {
    // Starts at zero so that the page check below fails if the handler never ran.
    int paginas = 0;
    // The handler has to be registered before visualizarRomaneio, which shows the dialog modally.
    // The reference cast throws if the dialog shown is not the preview.
    screen.seam->whileModal([&](QDialog& shown) {
        auto& preview = dynamic_cast<TF_Preview&>(shown);
        EXPECT_TRUE(preview.Executed);
        paginas = preview.ppViewer1->pageCount();
        return int(ui::mrOk);
    });
    form->visualizarRomaneio(700);
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(F_Preview, nullptr);
    // Saving pictures is optional; without a folder the test ends with the checks above.
    if (!fixtures::screenshotFolder().isEmpty()) {
        const report::Document documento = form->ppReport->generate();
        // Pages are indexed from 0 but the picture names count from 1.
        for (int p = 0; p < documento.pageCount(); ++p)
            EXPECT_TRUE(fixtures::screenshot(report::pageImage(documento, p, 110),
                                             QStringLiteral("romaneio_layout_n_%1").arg(p + 1)));
    }
}

} // namespace

namespace {

// A failing query reaches the caller; no preview is left behind.
TEST_F(RomaneioAbateTest, AFailingQueryShowsNoPreviewAndLeavesNone) {
    // The view is dropped after SetUp has built the form, so the failure arises when the report's
    // queries run and not during construction.
    testDb.sql("DROP VIEW vorta_pec.v_carcaca_pesagem_balancao");
    EXPECT_ANY_THROW(form->visualizarRomaneio(700));
    // The error must come before any dialog is shown, so the seam has no modal form on record.
    EXPECT_TRUE(screen.seam->modalForms().empty());
    EXPECT_EQ(F_Preview, nullptr);
}

} // namespace

namespace {

// The title prints on the first page only: later pages start with animals.
TEST_F(RomaneioAbateTest, LaterPagesStartWithTheAnimalLines) {
    // Adds 150 animals to overflow the first page. Ids start at 3001, clear of weighings 1001 and
    // 1002, and the halves 120 + 121 give each animal 241 kg, the weight looked for on page two.
    sql("INSERT INTO vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1,"
        " peso1, carcaca2, peso2, id_classificacao_pesagem, id_qualidade_carcaca, id_tipificacao_gado)"
        " SELECT 3000 + g, 700, 1, 2 * g, 120, 2 * g + 1, 121, 11, 24, 61 FROM generate_series(1, 150) g");
    // Each record is tied to its weighing by the same g. Slaughter numbers start at 101, so these
    // animals follow 41 and 42, which stay on the first page.
    sql("INSERT INTO vorta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, sequencia_abate,"
        " id_lote_abate, id_especie, sexo, id_idade, id_tipificacao_carcaca, id_tipificacao, id_qualidade)"
        " SELECT 100 + g, 3000 + g, 100 + g, 700, 1, 'M', 1, 1, 61, 24 FROM generate_series(1, 150) g");
    form->abreRomaneio(700);
    const report::Document paginas = form->ppReport->generate();
    // Fatal on failure, because pages[1] is read right after it.
    ASSERT_GE(paginas.pageCount(), 2);
    const QStringList primeira = paginas.pages[0].lines();
    const QStringList segunda = paginas.pages[1].lines();
    EXPECT_TRUE(primeira.join('\n').contains("Romaneio Abate"));
    EXPECT_FALSE(segunda.join('\n').contains("Romaneio Abate"));
    ASSERT_FALSE(segunda.isEmpty());
    // The very first line of page two must already be an animal, so a repeated title or heading
    // above it would fail the match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+ 241,00 MACHO")).match(segunda.first()).hasMatch())
        << segunda.first().toStdString();
    // The footer text is expected on the last page, however many pages the animals fill.
    EXPECT_TRUE(paginas.pages.back().lines().join('\n').contains("DORVALIS Software"));
}

} // namespace
