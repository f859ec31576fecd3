/*
 * Provides the database lot, the session and the page helpers that the romaneio layout tests
 * share. RomaneioLoteTest inserts a slaughtered lot, then takes over the session, and derived
 * fixtures call its SetUp before they change rows through sql or pesagem. Once a layout has
 * printed, linha reads one line of a page, while paginas joins the pages into one text that
 * comparaPaginas checks against a golden file.
 */
#pragma once

#include "fixtures/ModuleSession.h"
#include "fixtures/OrigemRomaneio.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/Startup.h"
#include "platform/db/Value.h"
#include "platform/textprint/TextPrinter.h"
#include "slaughter/DadosRomaneio.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

namespace romaneio_teste {

// What the order detail hands the printed layouts, with lot 700 current.
class DetalheTeste : public fixtures::OrigemRomaneioTeste {
public:
    DetalheTeste() : OrigemRomaneioTeste(700) {}
};

// A buyer's session and a slaughtered order 500 with its lot 700 (number 12,
// sequence 3): 3 heads received from Fazenda Santa Luzia into pens C-07 and
// C-08, and its weighings: two Boi Gordo split carcasses (the second with
// side B typified and graded on its own) and a whole-weighed Bezerro; one
// sanitary-slaughter Boi Gordo of 200 kg.
class RomaneioLoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        sql("INSERT INTO vorta_fin.cidade (id_cidade, descricao, uf) VALUES (9001, 'NOVA XAVANTINA', 'MT')");
        sql("INSERT INTO vorta_fin.cep (cep, logradouro, codigo_cidade) VALUES ('78690000', 'ZONA RURAL', "
            "9001)");
        // The generated id is kept as text, ready to be spliced into the statements below and into
        // those of derived fixtures.
        produtor = sql("INSERT INTO vorta_ven.entidade (codigo_entidade, nome) VALUES (7001, "
                       "'JOSE APARECIDO FERREIRA') RETURNING id_entidade");
        sql("INSERT INTO vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep)"
            " VALUES (801, " +
            produtor + ", 'FAZENDA SANTA LUZIA', '78690000')");
        sql("INSERT INTO vorta_pec.destino_abate (id_destino_abate, descricao, sigla)"
            " VALUES (3, 'MERCADO INTERNO', 'MI')");
        sql("INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate)"
            " VALUES (500, 1, timestamp '2026-12-10 00:00:00')");
        sql("INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia,"
            " quantidade_prevista, id_destino_abate, observacoes, data_inicio)"
            " VALUES (700, 500, 12, 3, 4, 3, 'GADO CALMO', timestamp '2026-12-10 07:45:00')");
        sql("INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado,"
            " id_entidade_proprietario, id_propriedade_rural) VALUES (900, 500, " +
            produtor + ", 801)");
        // Three head of species 1 and one of species 7 make up the 4 the lot expects: two oxen and
        // the calf are weighed below, and the third ox is the sanitary slaughter.
        sql("INSERT INTO vorta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
            " id_especie_gado, quantidade) VALUES (9001, 900, 1, 3), (9002, 900, 7, 1)");
        sql("INSERT INTO vorta_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, curral)"
            " VALUES (700, 9001, 'C-07'), (700, 9002, 'C-08')");
        // Each class belongs to one species and holds a range of total weight. "250 A 300" starts
        // at 250.001, so exactly 250 kg stays in "ATE 250".
        sql("INSERT INTO vorta_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, peso_inicial,"
            " peso_final, codigo_empresa, id_especie_gado) VALUES (11, 'ATE 250', 0, 250, 1, 1),"
            " (12, '250 A 300', 250.001, 300, 1, 1), (13, 'VITELO', 0, 200, 1, 7)");
        sql("INSERT INTO vorta_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao) VALUES"
            " (61, 'BC', 'BOI CASTRADO'), (62, 'BI', 'BOI INTEIRO'), (63, 'VT', 'VITELA')");
        // The class is passed in and not worked out from the weights, so the two have to agree:
        // 258.5 kg is class 12, 239.5 kg class 11 and the calf's 95 kg class 13.
        pesagem(1001, 1, 1, 130.5, 128, 12, 24, 61);
        pesagem(1002, 1, 3, 120, 119.5, 11, 24, 61, "25", "62");
        pesagem(1003, 7, 5, 95, 0, 13, 24, 63);
        sql("INSERT INTO vorta_pec.abate_sanitario (id_lote_abate, id_especie_gado, id_tipificacao_gado,"
            " id_qualidade_carcaca, peso_medio) VALUES (700, 1, 62, 25, 200)");
        // The calf, weighing 1003, gets no record on purpose; layout J prints it with sequence
        // "000" after the others.
        sql("INSERT INTO vorta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, sequencia_abate)"
            " VALUES (1, 1001, 41), (2, 1002, 42)");
        // Comes last, so the session starts with the lot already in the database.
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
    }
    void TearDown() override { fixtures::releaseSession(); }

    // Returns what the statement yields as text, such as the id of a RETURNING clause.
    std::string sql(const std::string& statement) { return testDb.sql(statement); }

    // A weighing of lot 700; a whole-weighed one has no second carcass.
    void pesagem(int id, int especie, int carcaca1, double peso1, double peso2, int classe, int qualidade,
                 int tipificacao, const std::string& qualidadeB = "NULL",
                 const std::string& tipificacaoB = "NULL") {
        // Species 7 is the calf, weighed whole: its carcaca2 becomes NULL, but peso2 is still
        // written, so callers pass 0. For other species side B gets carcaca1 + 1, so callers step
        // carcaca1 by two to keep the numbers apart.
        const bool unica = especie == 7;
        sql("INSERT INTO vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado,"
            " carcaca1, peso1, carcaca2, peso2, id_classificacao_pesagem, id_qualidade_carcaca,"
            " id_qualidade_carcaca_b, id_tipificacao_gado, id_tipificacao_gado_b) VALUES (" +
            std::to_string(id) + ", 700, " + std::to_string(especie) + ", " + std::to_string(carcaca1) +
            ", " + std::to_string(peso1) + ", " +
            (unica ? std::string("NULL") : std::to_string(carcaca1 + 1)) + ", " + std::to_string(peso2) +
            ", " + std::to_string(classe) + ", " + std::to_string(qualidade) + ", " + qualidadeB + ", " +
            std::to_string(tipificacao) + ", " + tipificacaoB + ")");
    }
    // The value goes into the SQL as it stands, so a text needs its own quotes and NULL works too.
    // Without a WHERE it applies to every row; the same holds for layout below.
    void subLayout(const std::string& valor) {
        sql("UPDATE vorta.config_vorta SET layout_pesagem_carcaca = " + valor);
    }
    void layout(const std::string& valor) {
        sql("UPDATE vorta.config_vorta SET layout_romaneio_ordem_compra = " + valor);
    }

    // Declared before host, which connects through it: members are destroyed in reverse order, so
    // the connection goes before the database.
    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    std::string produtor;
};

// The report's pages as a reader sees them: every line of every page, blanks
// at the end cut, pages separated by a form-feed line.
inline QString paginas(const textprint::TextPrinter& impressora) {
    QStringList linhas;
    for (int p = 0; p < impressora.pageCount(); ++p) {
        // The form feed is an entry of its own, so line breaks surround it after the join. A page
        // split off at "\f" therefore begins with a line break, except the first.
        if (p > 0)
            linhas << QStringLiteral("\f");
        for (QString l : impressora.page(p)) {
            // Works on a copy of the line; the printer's page keeps its padding.
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
            linhas << l;
        }
    }
    return linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Compares with the expected pages in tests/fixtures/romaneio; with
// VORTA_UPDATE_GOLDEN set, writes them instead.
inline void comparaPaginas(const QString& obtido, const QString& nome) {
    const QString caminho = QStringLiteral(ROMANEIO_FIXTURES "/") + nome + QStringLiteral(".txt");
    QFile arquivo(caminho);
    // In this mode nothing is compared, so a run that writes the golden files says nothing about
    // the layouts.
    if (qEnvironmentVariableIsSet("VORTA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(obtido.toUtf8());
        return;
    }
    // A failed ASSERT leaves only this function; the calling test goes on with its own checks.
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QStringList esperado = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
    const QStringList linhas = obtido.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(esperado.size(), linhas.size()); ++i)
        ASSERT_EQ(linhas.value(i).toStdString(), esperado.value(i).toStdString())
            << nome.toStdString() << ", line " << i + 1 << " of the whole text";
}

// The line of a page, 1-based, padded to its full width.
inline QString linha(const textprint::TextPrinter& impressora, int pagina, int numero) {
    // Both numbers start at 1, unlike the printer's own page index. The page and the line have to
    // exist, as at has no fallback; tests check pageCount first where it may vary.
    return impressora.page(pagina - 1).at(numero - 1);
}

} // namespace romaneio_teste
