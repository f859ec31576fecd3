#include "slaughter/RomaneioLayoutIJ.h"
#include "RomaneioLoteTest.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using romaneio_teste::comparaPaginas;
using romaneio_teste::linha;
using romaneio_teste::paginas;
using romaneio_teste::RomaneioLoteTest;

// Order 500 bought by an assessor from the producer's property, in a company
// with cattle parameters; weighing 1002 loses 2 % of its weight.
class RomaneioLayoutIJTest : public RomaneioLoteTest {
protected:
    // The base SetUp goes first: it creates order 500 and weighing 1002, which are updated here,
    // and fills produtor, which is spliced into the order's update.
    void SetUp() override {
        RomaneioLoteTest::SetUp();
        const std::string assessor =
            sql("INSERT INTO vorta_ven.entidade (codigo_entidade, nome) VALUES (7002,"
                " 'MARCOS ASSESSORIA PECUARIA') RETURNING id_entidade");
        sql("UPDATE vorta_pec.ordem_compra_gado SET id_propriedade_rural = 801, id_entidade_proprietario = " +
            produtor + ", id_entidade_acessor = " + assessor + " WHERE id_ordem_compra_gado = 500");
        sql("INSERT INTO vorta_pec.parametros (codigo_empresa) VALUES (1)");
        // Sides of 120 and 121 kg give each discounted column its own value, and their sum of 241
        // still lies within class "ATE 250".
        sql("UPDATE vorta_pec.carcaca_pesagem SET peso2 = 121, percentual_desconto_peso = 2"
            " WHERE id_carcaca_pesagem = 1002");
        // Both are asked of the database in the form in which comMarcas looks for them in the
        // pages: day/month/year, and the user in capitals.
        hoje = QString::fromStdString(sql("SELECT to_char(current_date, 'DD/MM/YYYY')"));
        usuario = QString::fromStdString(sql("SELECT upper(session_user)"));
    }
    // The layout as the settlement writes it; the printer keeps the pages.
    QByteArray arquivo(void (*rotina)(textprint::TextPrinter&, bool, const QString&, std::int64_t),
                       std::int64_t lote = 700) {
        // Every call uses the same file name, so a test that runs several layouts has to take its
        // bytes from the return value and not from the file later on.
        const QString caminho = dir.filePath(QStringLiteral("romaneio.txt"));
        rotina(impressora, false, caminho, lote);
        QFile f(caminho);
        // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and this
        // method returns one.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Boi Gordo weighings 1101 on with their slaughter records 101 on.
    void maisCarcacas(int quantidade) {
        for (int i = 0; i < quantidade; ++i) {
            const int id = 1101 + i;
            // The step of two leaves room for side B, which pesagem numbers one higher: i = 0
            // takes sides 101 and 102, i = 1 takes 103 and 104. The 249.5 kg of both sides fit
            // class 11, which ends at 250.
            pesagem(id, 1, 101 + 2 * i, 125, 124.5, 11, 24, 61);
            // Sequences from 100 on put these carcasses after 41 and 42 of the base lot, and i =
            // 56 gets 156. Record ids from 100 on keep clear of the base lot's 1 and 2.
            sql("INSERT INTO vorta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, "
                "sequencia_abate)"
                " VALUES (" +
                std::to_string(100 + i) + ", " + std::to_string(id) + ", " + std::to_string(100 + i) + ")");
        }
    }
    // The page with the day and the session user in place of their marks.
    QString comMarcas(QString pagina) const {
        // Without the marks a golden text would match only on the day and under the user it was
        // written with.
        return pagina.replace(hoje, QStringLiteral("<hoje>")).replace(usuario, QStringLiteral("<usuario>"));
    }

    // Shared by all calls within a test; the loops below read its pages after each call, before
    // the next one prints over them.
    textprint::TextPrinter impressora;
    QTemporaryDir dir;
    QString hoje, usuario;
};

TEST_F(RomaneioLayoutIJTest, LayoutJListsTheCarcassesInSlaughterOrderWithTheirDiscountedWeights) {
    arquivo(slaughter::EmiteRomaneioLayoutJ);
    comparaPaginas(comMarcas(paginas(impressora)), QStringLiteral("layout_j"));
    EXPECT_EQ(impressora.charactersPerInch, 12);
    EXPECT_EQ(impressora.columnCount, 90);
    // The name starts at the second column, and mid itself takes 30 characters, so the expected
    // text ends within the last word. The pitch below is checked at that same column 2.
    EXPECT_EQ(linha(impressora, 1, 1).mid(1, 30).trimmed(), "Frigorifico Vale do Araguaia L");
    EXPECT_EQ(impressora.pitchAt(0, 1, 2), textprint::Pitch::Expanded);
    // 2 % of 120 and 121 each, and of their sum.
    const QString descontada = linha(impressora, 1, 11);
    EXPECT_EQ(descontada.left(3), "042");
    EXPECT_EQ(descontada.mid(14, 20), "120,00 121,00 241,00");
    // 120 less 2 % is 117,60 and 121 less 2 % is 118,58, together 236,18. The arrobas further on
    // come from this discounted sum: 236,18 / 15 = 15,745, printed as 15,75.
    EXPECT_EQ(descontada.mid(35, 20), "117,60 118,58 236,18");
    EXPECT_EQ(descontada.mid(56, 5), "15,75");
    // Columns here count from 1 while mid counts from 0, so the three discounted weights read from
    // index 35 start at columns 36, 43 and 50. Column 29 is the undiscounted sum and 57 the
    // arrobas, both in normal type.
    for (const int coluna : {36, 43, 50})
        EXPECT_TRUE(impressora.boldAt(0, 11, coluna)) << coluna;
    EXPECT_FALSE(impressora.boldAt(0, 11, 29));
    EXPECT_FALSE(impressora.boldAt(0, 11, 57));
    // Without a slaughter record: "000", after the others.
    EXPECT_EQ(linha(impressora, 1, 12).left(14), "000 Bezerro   ");
}

TEST_F(RomaneioLayoutIJTest, APageBreakRepeatsTheHeaderAndTheListGoesOnAtLine8) {
    // With the base lot's three this makes 60 weighings, 59 of them with a slaughter record. Page
    // 1 takes 041, 042 and 100 to 151, which are 54 rows; 152 to 156 and the calf without a record
    // are left for page 2.
    maisCarcacas(57);
    arquivo(slaughter::EmiteRomaneioLayoutJ);
    ASSERT_EQ(impressora.pageCount(), 2);
    // 54 carcasses on lines 10 to 63; the 55th opens page 2 under its header.
    EXPECT_EQ(linha(impressora, 1, 63).left(3), "151");
    EXPECT_TRUE(linha(impressora, 1, 64).trimmed().isEmpty());
    for (int l = 1; l <= 7; ++l)
        EXPECT_EQ(linha(impressora, 2, l), linha(impressora, 1, l)) << l;
    EXPECT_EQ(linha(impressora, 2, 8).left(3), "152");
    EXPECT_EQ(linha(impressora, 2, 13).left(3), "000");
    EXPECT_EQ(linha(impressora, 2, 14), QString(90, QLatin1Char('-')));
    EXPECT_EQ(linha(impressora, 2, 16).mid(35, 18), "RESUMO DO ROMANEIO");
}

// Whatever line the carcass list ends on, nothing prints on lines 65 and 66,
// which an 11-inch (Letter) sheet loses to the printer's margins: the
// summary's heading, its column titles and first row start a page together,
// and the rule stays with the totals.
TEST_F(RomaneioLayoutIJTest, NothingPrintsBelowLine64AndTheSummaryHeadingKeepsItsRows) {
    // 46 and the base lot's three make 49 weighings, one fewer than the first n, so the loop below
    // adds exactly one for each n.
    maisCarcacas(46);
    int extra = 46;
    // n carcasses end the list at line 9 + n (from line 10), its rule on the
    // next: from line 59 to the page's first line after 54 of them.
    for (int n = 50; n <= 56; ++n) {
        // The lot grows from one n to the next and is never reset. Ids and sides go on where
        // maisCarcacas stopped, at 1147 and 193, but these weighings get no slaughter record, as
        // only the count of rows matters here.
        for (; 3 + extra < n; ++extra)
            pesagem(1101 + extra, 1, 101 + 2 * extra, 125, 124.5, 11, 24, 61);
        for (auto rotina : {slaughter::EmiteRomaneioLayoutI, slaughter::EmiteRomaneioLayoutJ}) {
            SCOPED_TRACE(std::to_string(extra) + (rotina == slaughter::EmiteRomaneioLayoutI ? " I" : " J"));
            arquivo(rotina);
            for (int p = 1; p <= impressora.pageCount(); ++p)
                for (int l = 65; l <= 66; ++l)
                    EXPECT_TRUE(linha(impressora, p, l).trimmed().isEmpty()) << p << ", " << l;
            int pagina = 0, titulo = 0;
            // The outer loop ends through titulo, because the break leaves only the loop over the
            // lines.
            for (int p = 1; p <= impressora.pageCount() && !titulo; ++p)
                for (int l = 1; l <= 66; ++l)
                    if (linha(impressora, p, l).contains("RESUMO DO ROMANEIO")) {
                        pagina = p;
                        titulo = l;
                        break;
                    }
            ASSERT_GT(titulo, 0);
            // The title, the column titles and the first row are looked for on consecutive lines
            // of the same page, so a page break between them fails the test.
            EXPECT_TRUE(linha(impressora, pagina, titulo + 1).startsWith("ESPECIE"));
            EXPECT_TRUE(linha(impressora, pagina, titulo + 2).startsWith("Bezerro"));
            const QString ultima = paginas(impressora).split("\f").last();
            // The total has to follow the rule directly on the last page. The pattern can end the
            // rule with a line break because paginas cuts the blanks that pad each line.
            EXPECT_TRUE(ultima.contains(QRegularExpression(QStringLiteral("-{90}\n +TOTAL:"))));
        }
    }
}

TEST_F(RomaneioLayoutIJTest, ALotWithoutWeighingsPrintsTheFrameAndZeroTotals) {
    // Lot 701 hangs on the same order, so the header still has its data; only the carcasses are
    // lacking.
    sql("INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote) VALUES (701, "
        "500, 13)");
    const std::pair<void (*)(textprint::TextPrinter&, bool, const QString&, std::int64_t), const char*>
        casos[] = {{slaughter::EmiteRomaneioLayoutJ, "layout_j_vazio"},
                   {slaughter::EmiteRomaneioLayoutI, "layout_i_vazio"}};
    for (const auto& [rotina, golden] : casos) {
        SCOPED_TRACE(golden);
        arquivo(rotina, 701);
        comparaPaginas(comMarcas(paginas(impressora)), QString::fromUtf8(golden));
        ASSERT_EQ(impressora.pageCount(), 1);
        EXPECT_EQ(linha(impressora, 1, 3).mid(12, 5), "00013");
        EXPECT_EQ(linha(impressora, 1, 9), QString(90, QLatin1Char('-')));
        EXPECT_EQ(linha(impressora, 1, 10), QString(90, QLatin1Char('-')));
        EXPECT_TRUE(linha(impressora, 1, 14).startsWith(QString(90, QLatin1Char('-'))));
        EXPECT_TRUE(linha(impressora, 1, 15).contains("TOTAL:"));
        EXPECT_TRUE(linha(impressora, 1, 15).contains("0000"));
    }
}

TEST_F(RomaneioLayoutIJTest, LayoutIPrintsFewerColumnsAndTheSummaryByClass) {
    arquivo(slaughter::EmiteRomaneioLayoutI);
    comparaPaginas(comMarcas(paginas(impressora)), QStringLiteral("layout_i"));
    EXPECT_EQ(linha(impressora, 1, 11).left(50), "042 Boi Gordo 120,00 121,00 241,00 15,75   ATE 250");
    for (int l = 8; l <= 12; ++l)
        for (int c = 1; c <= 90; ++c)
            ASSERT_FALSE(impressora.boldAt(0, l, c)) << l << ", " << c;
}

// A settlement of two lots of different producers: each file names its own
// lot's producer, property and city.
TEST_F(RomaneioLayoutIJTest, EachLayoutIFileNamesItsOwnLotsProducer) {
    sql("INSERT INTO vorta_fin.cidade (id_cidade, descricao, uf) VALUES (9002, 'AGUA BOA', 'MT')");
    sql("INSERT INTO vorta_fin.cep (cep, logradouro, codigo_cidade) VALUES ('78635000', 'ZONA RURAL', 9002)");
    const std::string outro = sql("INSERT INTO vorta_ven.entidade (codigo_entidade, nome) VALUES (7003,"
                                  " 'ANTONIO CARLOS RIBEIRO') RETURNING id_entidade");
    sql("INSERT INTO vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep)"
        " VALUES (802, " +
        outro + ", 'FAZENDA BOA ESPERANCA', '78635000')");
    sql("INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote) VALUES (702, "
        "500, 14)");
    // Lot 702 reaches its producer through its pen: C-09 points to item 9003, that to receipt 901,
    // and that to the other producer and property 802. Order 500 still names the first producer
    // and property 801, so a header filled from the order alone would be wrong for this lot.
    sql("INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado,"
        " id_entidade_proprietario, id_propriedade_rural) VALUES (901, 500, " +
        outro + ", 802)");
    sql("INSERT INTO vorta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
        " id_especie_gado, quantidade) VALUES (9003, 901, 1, 1)");
    sql("INSERT INTO vorta_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, curral)"
        " VALUES (702, 9003, 'C-09')");
    const struct {
        std::int64_t lote;
        const char* pecuarista;
        const char* fazenda;
        const char* cidade;
    } casos[] = {{700, "JOSE APARECIDO FERREIRA", "FAZENDA SANTA LUZIA", "NOVA XAVANTINA"},
                 {702, "ANTONIO CARLOS RIBEIRO", "FAZENDA BOA ESPERANCA", "AGUA BOA"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lote);
        const QByteArray texto = arquivo(slaughter::EmiteRomaneioLayoutI, c.lote);
        const QList<QByteArray> linhas = texto.split('\n');
        ASSERT_GE(linhas.size(), 6);
        // Lines count from 0 here, so index 3 is the fourth line of the file. trimmed drops the
        // padding and any carriage return left by the split.
        EXPECT_EQ(linhas[3].mid(12, 36).trimmed(), c.pecuarista);
        EXPECT_EQ(linhas[4].mid(12, 36).trimmed(), c.fazenda);
        EXPECT_EQ(linhas[4].mid(62).trimmed(), c.cidade);
    }
}

} // namespace
