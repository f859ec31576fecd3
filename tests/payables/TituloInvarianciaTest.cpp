#include "PayablesTest.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListBox.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// The demonstration data's titles, opened as the purchase order opens them.
class TituloInvarianciaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The buyer sees every title.
        testDb.sql("UPDATE vorta_rh.funcionario SET username = upper('" + fixtures::buyer().name +
                   "'), visualizar_titulo_pagar = 1 WHERE codigo_funcionario = 15");
        host = testDb.connect(fixtures::buyer());
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        F_Titulo_Pagar = new TF_Titulo_Pagar(runtime::Application());
        lista.reset(F_Titulo_Pagar);
    }
    void TearDown() override {
        lista.reset();
        fixtures::releaseSession();
    }

    // Every row of the title tables and of every table that hangs on a title
    // or on a modality, as the server prints them.
    std::set<std::string> linhas() {
        const QString todas = QString::fromStdString(testDb.sql(
            "SELECT string_agg(r, E'\\n' ORDER BY r) FROM ("
            " SELECT format('%s: %s', c.table_name, x.linha) r"
            "   FROM (SELECT DISTINCT c.table_schema, c.table_name FROM information_schema.columns c"
            "           JOIN information_schema.tables t ON t.table_schema = c.table_schema"
            "                AND t.table_name = c.table_name AND t.table_type = 'BASE TABLE'"
            "          WHERE c.table_schema LIKE 'vorta%' AND c.column_name IN ('sequencial_titulo_pagar',"
            "                'id_titulo_pagar_modalidade')) c"
            "   CROSS JOIN LATERAL vorta_teste_linhas(c.table_schema, c.table_name) x) y"));
        std::set<std::string> out;
        for (const QString& l : todas.split(QLatin1Char('\n')))
            out.insert(l.toStdString());
        return out;
    }
    // The rows that differ: the columns of each changed row, as they were and
    // as they are; whole rows that came or went.
    static std::string diferencas(const std::set<std::string>& antes, const std::set<std::string>& depois) {
        const auto separa = [](const std::string& l) {
            const auto p = l.find(": ");
            return std::make_pair(
                l.substr(0, p), QJsonDocument::fromJson(QByteArray::fromStdString(l.substr(p + 2))).object());
        };
        std::vector<std::string> sumiram, vieram;
        for (const std::string& l : antes)
            if (!depois.count(l))
                sumiram.push_back(l);
        for (const std::string& l : depois)
            if (!antes.count(l))
                vieram.push_back(l);
        std::string out;
        for (const std::string& a : sumiram) {
            const auto [tabela, velho] = separa(a);
            bool par = false;
            for (const std::string& d : vieram) {
                const auto [tabela2, novo] = separa(d);
                if (tabela2 != tabela)
                    continue;
                // The same row when most columns agree: list what changed.
                int iguais = 0;
                for (const QString& k : velho.keys())
                    iguais += velho.value(k) == novo.value(k);
                if (iguais < velho.size() / 2)
                    continue;
                par = true;
                for (const QString& k : velho.keys())
                    if (velho.value(k) != novo.value(k))
                        out += "\n" + tabela + "." + k.toStdString() + ": " +
                               QJsonDocument(QJsonArray{velho.value(k)})
                                   .toJson(QJsonDocument::Compact)
                                   .toStdString() +
                               " -> " +
                               QJsonDocument(QJsonArray{novo.value(k)})
                                   .toJson(QJsonDocument::Compact)
                                   .toStdString();
            }
            if (!par)
                out += "\n- " + a;
        }
        for (const std::string& d : vieram) {
            const auto [tabela, novo] = separa(d);
            bool par = false;
            for (const std::string& a : sumiram) {
                const auto [tabela2, velho] = separa(a);
                int iguais = 0;
                for (const QString& k : velho.keys())
                    iguais += velho.value(k) == novo.value(k);
                par = par || (tabela2 == tabela && iguais >= velho.size() / 2);
            }
            if (!par)
                out += "\n+ " + d;
        }
        return out;
    }
    void enquanto(const std::function<void()>& acao) {
        screen.seam->whileModal([acao](QDialog& f) {
            QApplication::setActiveWindow(&f);
            acao();
            return ui::mrCancel;
        });
    }

    fixtures::TestDatabase testDb{fixtures::Template::demo};
    fixtures::Connection host;
    fixtures::SeamGuard screen;
    std::unique_ptr<TF_Titulo_Pagar> lista;
};

TEST_F(TituloInvarianciaTest, OpeningAndSavingEveryTitleAndModalityWithoutAChangeWritesNothing) {
    testDb.sql("CREATE FUNCTION vorta_teste_linhas(s text, t text) RETURNS TABLE (linha text)"
               " LANGUAGE plpgsql AS $$ BEGIN"
               " RETURN QUERY EXECUTE format('SELECT CAST(to_jsonb(x) AS text) FROM %I.%I x', s, t); END $$");
    testDb.sql("GRANT EXECUTE ON FUNCTION vorta_teste_linhas(text, text) TO PUBLIC");
    // Every title the buyer may see, one by one.
    const std::string chaves = testDb.sql(
        "SELECT string_agg(CAST(sequencial_titulo_pagar AS text), ',' ORDER BY sequencial_titulo_pagar)"
        "  FROM vorta_fin.titulo_pagar");
    ASSERT_FALSE(chaves.empty());
    int abertos = 0, modalidades = 0;
    for (const QString& texto : QString::fromStdString(chaves).split(QLatin1Char(','))) {
        const std::int64_t chave = texto.toLongLong();
        lista->CB_Abertos->setChecked(true);
        lista->CB_Liquidados->setChecked(true);
        lista->CB_Vencidos->setChecked(true);
        lista->B_PesquisaClick();
        if (!lista->Q_TituloPagar->locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {chave}))
            continue;
        ++abertos;
        const std::set<std::string> antes = linhas();
        enquanto([&] {
            TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
            db::Query& m = *d.Q_Titulo_Modalidade;
            const int n = m.recordCount();
            for (int r = 0; r < n; ++r) {
                d.PageControl1->setCurrentWidget(d.TabSheet4);
                m.first();
                for (int i = 0; i < r; ++i)
                    m.next();
                ++modalidades;
                enquanto([&] { F_Titulo_Pagar_Detalhe_Modalidade->B_Grava->click(); });
                d.SpeedButton2->click();
            }
            d.PageControl1->setCurrentWidget(d.TabSheet1);
            if (d.B_Grava->isEnabled())
                d.B_Grava->click();
        });
        lista->B_Altera->click();
        EXPECT_EQ(diferencas(antes, linhas()), "") << "title " << chave;
    }
    EXPECT_GE(abertos, 10);
    EXPECT_GE(modalidades, 6);
    // Rows the checks refuse stay as they are; nothing asks whether to save.
    for (const QString& m : screen.seam->messageTexts())
        EXPECT_FALSE(m.contains(QStringLiteral("Deseja"))) << m.toStdString();
}

} // namespace
