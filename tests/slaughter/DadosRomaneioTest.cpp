/*
 * Checks the queries behind a lot's packing list against known weighings: the list itself, the
 * totals by weight class, typification, quality and species, and the header. The shared fixture
 * supplies lot 700 with weighings 1001 to 1003 and one sanitary animal, which has no weighing in
 * that range. abreTotal opens one totals query for a lot and a range of weighings, and
 * abreCabecalho opens the header. The way of counting is fixed when DadosRomaneio is constructed:
 * half carcasses under their own side, or whole carcasses under side A.
 */
#include "RomaneioLoteTest.h"
#include "platform/db/Query.h"

#include <map>

namespace {

using romaneio_teste::DetalheTeste;
using romaneio_teste::RomaneioLoteTest;
using slaughter::Contagem;
using slaughter::DadosRomaneio;

// Rows of a totals query as "key=quantity/weight".
std::map<std::string, std::string> porDescricao(db::Query& q, const char* chave) {
    // The map sorts by description and keeps one entry for each, so the order of the rows is lost
    // and a repeated description would hide the earlier row. Tests that care about order or
    // repeats walk the query themselves.
    std::map<std::string, std::string> linhas;
    for (q.first(); !q.eof(); q.next())
        linhas[q.field(QString::fromUtf8(chave)).asText().toStdString()] =
            q.field(u"Quantidade").asDecimal().toString().toStdString() + "/" +
            q.field(u"Peso").asDecimal().toString().toStdString();
    return linhas;
}

std::string decimal(db::Query& q, const char* campo) {
    return q.field(QString::fromUtf8(campo)).asDecimal().toString().toStdString();
}

TEST_F(RomaneioLoteTest, TheHostedQueriesCountSanitaryAnimalsAndHalfCarcasses) {
    // A weighing whose class is unknown is left out of the list and, being
    // the last, out of the range.
    pesagem(1004, 1, 7, 150, 150, 99, 24, 61);
    DetalheTeste detalhe;
    DadosRomaneio& d = detalhe.dados;
    d.Q_Principal->open();
    // Three rows, not four: weighing 1004 is dropped. The last row being 1003 shows that the upper
    // end of the range follows the rows listed, not the rows stored.
    ASSERT_EQ(d.Q_Principal->recordCount(), 3);
    d.Q_Principal->last();
    EXPECT_EQ(d.Q_Principal->field(u"ID_CARCACA_PESAGEM").asInteger(), 1003);
    EXPECT_EQ(d.Q_Principal->field(u"Item").asInteger(), 3);
    EXPECT_EQ(d.Q_Principal->field(u"PESAGEM_UNICA").asText(), "U");
    d.Q_Principal->first();
    EXPECT_EQ(decimal(*d.Q_Principal, "Total"), "258.500");
    // The weight in arrobas of 15 kg: 258.500 / 15 = 17.23.
    EXPECT_EQ(decimal(*d.Q_Principal, "Peso@"), "17.23");
    EXPECT_EQ(d.Q_Principal->field(u"SEQUENCIA_ABATE_REGISTRO").asInteger(), 41);
    EXPECT_EQ(d.Q_Principal->field(u"Sequência Abate").asInteger(), 0);

    // The plain totals include the sanitary animal and the ones named for items do not: 793.000
    // over 4 heads is 198.25, and without its 200.000 kg, 593.000 over 3 is 197.67.
    d.abreTotal(*d.Q_Totalizacao, 700, 1001, 1003);
    EXPECT_EQ(d.Q_Totalizacao->field(u"Qtde Cabeças").asInteger(), 4);
    EXPECT_EQ(d.Q_Totalizacao->field(u"QTDE_CABECAS_ITENS").asInteger(), 3);
    EXPECT_EQ(decimal(*d.Q_Totalizacao, "Total Final"), "793.000");
    EXPECT_EQ(decimal(*d.Q_Totalizacao, "Média"), "198.25");
    EXPECT_EQ(decimal(*d.Q_Totalizacao, "TOTAL_FINAL_ITENS"), "593.000");
    EXPECT_EQ(decimal(*d.Q_Totalizacao, "MEDIA_ITENS"), "197.67");
    EXPECT_EQ(decimal(*d.Q_Totalizacao, "MEDIA_ARROBA_ITEM"), "13.18");
    // This equals the four weights converted and rounded one by one: 17.23 + 15.97 + 6.33 + 13.33
    // = 52.86. Converting the sum, 793.000 / 15, would round to 52.87.
    EXPECT_EQ(decimal(*d.Q_Totalizacao, "TOTAL@"), "52.86");

    // The weight classes leave the sanitary animal out: its line adds it, so
    // that the lines add up to the four heads.
    d.abreTotal(*d.Q_CalcTotalClassif, 700, 1001, 1003);
    EXPECT_EQ(porDescricao(*d.Q_CalcTotalClassif, "DESCRICAO"),
              (std::map<std::string, std::string>{{"250 A 300", "1/258.500"},
                                                  {"ATE 250", "1/239.500"},
                                                  {"VITELO", "1/95.000"},
                                                  {"ABATE SANITÁRIO", "1/200.000"}}));
    // The map above cannot show the order, so the place of the sanitary line at the end is checked
    // on the query.
    d.Q_CalcTotalClassif->last();
    EXPECT_EQ(d.Q_CalcTotalClassif->field(u"DESCRICAO").asText(), QStringLiteral("ABATE SANITÁRIO"));
    // The last argument picks a species; with 1 the calf of 95.000 kg is left out. The second
    // carcass weighs 120.000 + 119.500 and its sides differ in typification, so each side counts
    // half: 258.500 + 120.000 = 378.500 for 1.5 heads, and 119.500 + 200.000 = 319.500 for the
    // other 1.5.
    d.abreTotal(*d.Q_TotalTipificacao, 700, 1001, 1003, 1);
    EXPECT_EQ(porDescricao(*d.Q_TotalTipificacao, "DESCRICAO"),
              (std::map<std::string, std::string>{{"BOI CASTRADO", "1.5/378.500"},
                                                  {"BOI INTEIRO", "1.5/319.500"}}));
    d.abreTotal(*d.Q_TotalQualidade, 700, 1001, 1003, 1);
    EXPECT_EQ(porDescricao(*d.Q_TotalQualidade, "DESCRICAO"),
              (std::map<std::string, std::string>{{"NORMAL", "1.5/378.500"}, {"REGULAR", "1.5/319.500"}}));
    d.abreTotal(*d.Q_TotalEspecie, 700, 1001, 1003);
    EXPECT_EQ(d.Q_TotalEspecie->recordCount(), 2);
    // A range that leaves the weighings out still has the sanitary animal.
    d.abreTotal(*d.Q_Totalizacao, 700, 0, 0);
    EXPECT_EQ(d.Q_Totalizacao->field(u"Qtde Cabeças").asInteger(), 1);
    EXPECT_EQ(d.Q_Totalizacao->field(u"QTDE_CABECAS_ITENS").asInteger(), 0);
    // With no weighings there is nothing to divide by, so the average comes back null and not
    // zero.
    EXPECT_TRUE(d.Q_Totalizacao->field(u"MEDIA_ITENS").isNull());
}

// Here the second carcass goes in one piece to the typification of its side A: 258.500 + 239.500 =
// 498.000 for two heads. That leaves BOI INTEIRO with the sanitary animal alone.
TEST_F(RomaneioLoteTest, TheTextFileCountsWholeCarcassesUnderSideA) {
    DadosRomaneio d(nullptr, {}, Contagem::Carcaca);
    d.abreTotal(*d.Q_TotalTipificacao, 700, 1001, 1003, 1);
    EXPECT_EQ(
        porDescricao(*d.Q_TotalTipificacao, "DESCRICAO"),
        (std::map<std::string, std::string>{{"BOI CASTRADO", "2/498.000"}, {"BOI INTEIRO", "1/200.000"}}));
    // A species of 0 means no filter: the calf's 95.000 kg is back and the two lines add up to
    // 793.000. The species 1 total below stays at 698.000.
    d.abreTotal(*d.Q_TotalQualidade, 700, 1001, 1003, 0);
    EXPECT_EQ(porDescricao(*d.Q_TotalQualidade, "DESCRICAO"),
              (std::map<std::string, std::string>{{"NORMAL", "3/593.000"}, {"REGULAR", "1/200.000"}}));
    d.abreTotal(*d.Q_Totalizacao, 700, 1001, 1003, 1);
    EXPECT_EQ(d.Q_Totalizacao->field(u"Qtde_Cabecas").asInteger(), 3);
    EXPECT_EQ(decimal(*d.Q_Totalizacao, "Total_Final"), "698.000");
    d.abreTotal(*d.Q_TotalLayout_D, 700, 1001, 1003);
    // The rows are gathered in query order because BOI CASTRADO appears twice, once for each
    // carcass, which porDescricao would merge into one.
    QStringList linhas;
    for (d.Q_TotalLayout_D->first(); !d.Q_TotalLayout_D->eof(); d.Q_TotalLayout_D->next())
        linhas << d.Q_TotalLayout_D->field(u"Tipificação").asText() + "|" +
                      d.Q_TotalLayout_D->field(u"Quantidade").asText();
    EXPECT_EQ(linhas.join(", "), "VITELA|1, BOI CASTRADO|1, BOI CASTRADO|1, BOI INTEIRO|1");
}

// The quantities 1, 1, 0.5, 0.5 and 1 still add up to four heads, though the split carcass takes
// two lines. The whole list is compared, so the order of the lines is checked too.
TEST_F(RomaneioLoteTest, TheSplitCarcassIsHalfUnderEachTypificationInTheDTable) {
    DetalheTeste detalhe;
    DadosRomaneio& d = detalhe.dados;
    d.abreTotal(*d.Q_TotalLayout_D, 700, 1001, 1003);
    QStringList linhas;
    for (d.Q_TotalLayout_D->first(); !d.Q_TotalLayout_D->eof(); d.Q_TotalLayout_D->next())
        linhas << QStringList{d.Q_TotalLayout_D->field(u"Espécie").asText(),
                              d.Q_TotalLayout_D->field(u"Classificação").asText(),
                              d.Q_TotalLayout_D->field(u"Tipificação").asText(),
                              d.Q_TotalLayout_D->field(u"Qualidade").asText(),
                              d.Q_TotalLayout_D->field(u"Quantidade").asText(),
                              d.Q_TotalLayout_D->field(u"Média").asText()}
                      .join("|");
    // Side B of the second carcass takes its own typification and quality,
    // as in the typification and quality tables; half an animal's weight is
    // its average; the sanitary animal's line says what it is.
    EXPECT_EQ(linhas, (QStringList{"Bezerro|VITELO|VITELA|NORMAL|1.0|95.00",
                                   "Boi Gordo|250 A 300|BOI CASTRADO|NORMAL|1.0|258.50",
                                   "Boi Gordo|ATE 250|BOI CASTRADO|NORMAL|0.5|120.00",
                                   "Boi Gordo|ATE 250|BOI INTEIRO|REGULAR|0.5|119.50",
                                   "Boi Gordo|ABATE SANITÁRIO|BOI INTEIRO|REGULAR|1|200.00"}));
}

TEST_F(RomaneioLoteTest, TheHeaderLeavesOutComplementaryAndCancelledSettlementInvoices) {
    // The generated keys are returned because the supplier rows below refer to them.
    const std::string outro = sql("INSERT INTO vorta_ven.entidade (codigo_entidade, nome) VALUES (7002, "
                                  "'PRODUTOR COMPLEMENTAR') RETURNING id_entidade");
    const std::string cancelado = sql("INSERT INTO vorta_ven.entidade (codigo_entidade, nome) VALUES (7003, "
                                      "'NOTA CANCELADA') RETURNING id_entidade");
    sql("INSERT INTO vorta_mat.fornecedor (codigo_fornecedor, razao_social, id_entidade) VALUES"
        " (61, 'COMPLEMENTAR', " +
        outro + "), (62, 'CANCELADA', " + cancelado + "), (63, 'JOSE', " + produtor + ")");
    sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, situacao, codigo_fornecedor) VALUES"
        " (71, 'A', 61), (72, 'C', 62), (73, 'A', 63)");
    sql("INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado, id_propriedade_rural) VALUES (81, "
        "500, 801)");
    sql("INSERT INTO vorta_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (81, 700)");
    // Each of the first two invoices fails for one reason only: 71 is active but of type 'C', and
    // 72 has an ordinary type but is itself cancelled. Invoice 73 has a null type and must count;
    // a bare comparison with 'C' in SQL would yield null and lose it.
    sql("INSERT INTO vorta_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo_nota) VALUES"
        " (81, 71, 'C'), (81, 72, 'N'), (81, 73, NULL)");
    DetalheTeste detalhe;
    ASSERT_TRUE(detalhe.dados.abreCabecalho(700));
    db::Query& c = *detalhe.dados.Q_PesagemCarcaca;
    // One row although the lot has three invoices, two pens and two species: pens and species are
    // joined into one text each, so they do not multiply the header.
    EXPECT_EQ(c.recordCount(), 1);
    EXPECT_EQ(c.field(u"Pecuarista").asText(), "JOSE APARECIDO FERREIRA");
    EXPECT_EQ(c.field(u"Propriedade Rural").asText(), "FAZENDA SANTA LUZIA");
    EXPECT_EQ(c.field(u"Cidade").asText(), "NOVA XAVANTINA");
    EXPECT_EQ(c.field(u"UF").asText(), "MT");
    EXPECT_EQ(c.field(u"Curral").asText(), "C-07, C-08");
    EXPECT_EQ(c.field(u"Cabeças").asInteger(), 4);
    EXPECT_EQ(c.field(u"Espécie").asText(), "3 BOI GORDO, 1 BEZERRO");
    EXPECT_EQ(c.field(u"DESCRICAO_DESTINO").asText(), "MI - MERCADO INTERNO");
    EXPECT_EQ(c.field(u"DATA_INICIO").asText(), "10/12/2026");
    EXPECT_EQ(c.field(u"HORA_INICIO").asText(), "07:45");
    EXPECT_EQ(c.field(u"Pesadas").asInteger(), 3);
    EXPECT_EQ(c.field(u"SEQUENCIA").asInteger(), 3);
}

// A lot lacking these details must keep its header row, so their absence may only empty fields.
// The destination is put together from code and description, and with both gone the separator " -
// " is what remains. The producer is null because this lot has no settlement.
TEST_F(RomaneioLoteTest, ALotWithoutDestinationOrPensStillHasItsHeader) {
    sql("UPDATE vorta_pec.lote_abate SET id_destino_abate = NULL WHERE id_lote_abate = 700");
    sql("DELETE FROM vorta_pec.lote_abate_curral");
    DetalheTeste detalhe;
    ASSERT_TRUE(detalhe.dados.abreCabecalho(700));
    db::Query& c = *detalhe.dados.Q_PesagemCarcaca;
    EXPECT_EQ(c.field(u"DESCRICAO_DESTINO").asText(), " - ");
    EXPECT_TRUE(c.field(u"Curral").isNull());
    EXPECT_TRUE(c.field(u"Pecuarista").isNull());
    EXPECT_EQ(c.field(u"NUMERO_LOTE").asInteger(), 12);
}

// The rows with no slaughter record disappear, leaving two of the three. The number 41 also moves:
// it now stands in "Sequência Abate", and SEQUENCIA_ABATE_REGISTRO is 0, the reverse of what the
// first test finds without this layout.
TEST_F(RomaneioLoteTest, WithLayoutIOnlyWeighingsWithASlaughterRecordAreListed) {
    layout("'layout_i'");
    DetalheTeste detalhe;
    detalhe.dados.Q_Principal->open();
    ASSERT_EQ(detalhe.dados.Q_Principal->recordCount(), 2);
    EXPECT_EQ(detalhe.dados.Q_Principal->field(u"Sequência Abate").asInteger(), 41);
    EXPECT_EQ(detalhe.dados.Q_Principal->field(u"SEQUENCIA_ABATE_REGISTRO").asInteger(), 0);
}

} // namespace
