/*
 * Runs the taxpayer registration lookup of TF_SEFAZ against a fake HTTP server and a test
 * database. The fixture stores the service parameters with the fake server's port, so a scripted
 * reply travels through the real request, the parsing and the cache table. The tests then compare
 * the return code with the fields left in XMLCadastro: 0 stands for an active registration, 1 for
 * an inactive one and -1 for no usable answer. The dialog tests drive the same lookup through its
 * buttons from a handler that must be registered before the modal call, since that call returns
 * only once the dialog has closed.
 */
#include "ConnectorsTest.h"
#include "connectors/U_SEFAZ.h"
#include "platform/db/Error.h"
#include "platform/ui/Controls.h"
#include "runtime/U_Erro.h"

#include <QApplication>
#include <QByteArray>
#include <QKeyEvent>
#include <QRadioButton>
#include <memory>

namespace {

using fixtures::FakeHttpServer;

// Gives UTF-8 text, so the accented expectations in this file compare byte for byte and print
// readably when they fail.
std::string s(const QString& q) {
    return q.toStdString();
}

// Builds one registration; cSit "1" makes it active and "0" inactive. The name carries an entity
// that plain XML does not define and the city is only "-", so the reader has to decode the one and
// look up the other.
std::string infCad(const char* ie, const char* cSit, bool endereco = true) {
    std::string e = std::string("<infCad><IE>") + ie + "</IE><CNPJ>12345678000199</CNPJ><UF>MT</UF><cSit>" +
                    cSit +
                    "</cSit><xNome>Agropecu&aacute;ria Boa Vista &amp; Filhos</xNome><xFant>Boa Vista</xFant>"
                    "<xRegApur>NORMAL</xRegApur><CNAE>0151201</CNAE>";
    if (endereco)
        e += "<ender><xLgr>Rodovia MT 130</xLgr><xCpl>Km 12</xCpl><nro>S/N</nro><xBairro>Zona Rural</xBairro>"
             "<cMun>5107602</cMun><xMun>-</xMun><CEP>78.700-000</CEP></ender>";
    return e + "</infCad>";
}

// The registrations go in as they are, so a caller can pass several in a row, none, or extra
// markup behind them.
std::string reply(const char* cStat, const std::string& cadastros) {
    return std::string("<retConsCad><infCons><cStat>") + cStat +
           "</cStat><xMotivo>Consulta cadastro</xMotivo>" + cadastros + "</infCons></retConsCad>";
}

class SefazTest : public ConnectorsTest {
protected:
    // The base fixture has to come first, because the parameters row needs the port of its server.
    // The group "grupo 1" has a space and the company's CNPJ a slash, which makes the request test
    // check the encoding of both.
    void SetUp() override {
        ConnectorsTest::SetUp();
        committed("update vorta_fis.empresa set cgc = '11.222.333/0001-44' where codigo_empresa = 1");
        committed("insert into vorta_nfe.parametros values (1, '127.0.0.1', '" +
                  std::to_string(server.port()) + "', 'grupo 1', 'edoc', 'p@ss')");
        // The code 5107602 equals the cMun of infCad; without this row the "-" sent as city could
        // not be turned into a name.
        committed("insert into vorta_fin.cidade values (1, 'Rondonópolis', 'MT', 5107602)");
        form = std::make_unique<TF_SEFAZ>(nullptr);
    }
    // The form goes before the base fixture takes down what the form was working with, the reverse
    // of SetUp.
    void TearDown() override {
        form.reset();
        ConnectorsTest::TearDown();
    }
    int consulta() {
        return form->ConsultaCNPJ(1, QStringLiteral("12.345.678/0001-99"), QStringLiteral("MT"));
    }
    // Counts with the same punctuated CNPJ that consulta passes, so it also shows that the cache
    // keeps the key in that form.
    std::string cached() {
        return onHost(
            "select count(*) from vorta.cache_cadastro where cnpj = '12.345.678/0001-99' and uf = 'MT'");
    }

    std::unique_ptr<TF_SEFAZ> form;
};

TEST_F(SefazTest, AnActiveRegistrationIsAskedForReadAndCached) {
    server.reply(200, reply("111", infCad("123456", "1")));

    EXPECT_EQ(consulta(), 0);

    const auto got = server.received();
    ASSERT_EQ(got.size(), 1U);
    EXPECT_EQ(got[0].method, "GET");
    // The company's own CNPJ goes as cnpj and the one looked up as CNPJConsCad; swapping them
    // would still give a well-formed request. In the address the space becomes %20 and the slash
    // %2F, while the headers below carry the plain text.
    EXPECT_EQ(got[0].target, "/ManagerAPIWeb/nfe/conscad?grupo=grupo%201&cnpj=11.222.333%2F0001-44"
                             "&CNPJConsCad=12.345.678%2F0001-99&UF=MT");
    EXPECT_EQ(got[0].header("encode"), "true");
    EXPECT_EQ(got[0].header("cnpj"), "11.222.333/0001-44");
    EXPECT_EQ(got[0].header("grupo"), "grupo 1");
    EXPECT_EQ(got[0].header("authorization"), "Basic " + QByteArray("edoc:p@ss").toBase64().toStdString());
    const TXMLCadastro& c = form->XMLCadastro;
    EXPECT_EQ(s(c.SituacaoRetorno), "111");
    EXPECT_EQ(s(c.Nome), "Agropecuária Boa Vista & Filhos");
    EXPECT_EQ(s(c.Endereco), "Rodovia MT 130, Km 12");
    // "-" as the city: the city comes from its national code.
    EXPECT_EQ(s(c.Cidade), "Rondonópolis");
    // The reply has "78.700-000"; the dot is dropped and the hyphen stays.
    EXPECT_EQ(s(c.CEP), "78700-000");
    EXPECT_EQ(s(c.IE), "123456");
    EXPECT_EQ(s(form->L_nome->caption()), "Agropecuária Boa Vista & Filhos");
    EXPECT_EQ(s(form->R_endereco1->text()), "Rodovia MT 130, Km 12 S/N Zona Rural Rondonópolis-MT");
    EXPECT_EQ(s(form->LProgresso->caption()), "Retorno: 111 - Consulta cadastro");
    EXPECT_EQ(cached(), "1");
}

TEST_F(SefazTest, AnInactiveRegistrationAnswersOne) {
    server.reply(200, reply("111", infCad("123456", "0")));
    EXPECT_EQ(consulta(), 1);
}

TEST_F(SefazTest, AReplyYoungerThanADayIsUsedWithoutAsking) {
    // No reply is scripted and the date is left to the column's default, so the 0 can only come
    // from the stored XML.
    onHost("insert into vorta.cache_cadastro (cnpj, uf, xml) values ('12.345.678/0001-99', 'MT', '" +
           reply("111", infCad("123456", "1")) + "')");
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(server.count(), 0U);
}

TEST_F(SefazTest, OldOrStatuslessCacheRowsAreIgnoredAndReplaced) {
    // The first row is an hour past the limit and says inactive, so using it would give 1 instead
    // of 0. The second is fresh but has no status. The third belongs to another CNPJ and is three
    // days old; the total of one row at the end shows that it is removed too.
    onHost("insert into vorta.cache_cadastro (cnpj, uf, xml, data) values ('12.345.678/0001-99', 'MT', '" +
           reply("111", infCad("123456", "0")) +
           "', sysdate() - interval '25 hours'),"
           " ('12.345.678/0001-99', 'MT', '<erro/>', sysdate()), ('99', 'SP', 'x', sysdate() - interval '3 "
           "days')");
    server.reply(200, reply("111", infCad("123456", "1")));
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(server.count(), 1U);
    EXPECT_EQ(onHost("select count(*) from vorta.cache_cadastro"), "1");
    EXPECT_EQ(cached(), "1");
}

TEST_F(SefazTest, ALongReplyIsUsedButNotCached) {
    // The XML comment alone takes the reply past 4000 characters without changing what is read
    // from it.
    server.reply(200, reply("111", infCad("123456", "1") + "<!--" + std::string(4000, 'x') + "-->"));
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(cached(), "0");
}

TEST_F(SefazTest, AHostWithItsSchemeIsUsedAsItIs) {
    committed("update vorta_nfe.parametros set edoc_host = 'http://127.0.0.1'");
    server.reply(200, reply("111", infCad("123456", "1")));
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(server.count(), 1U);
}

TEST_F(SefazTest, AManagerExceptionAnswersMinusOneWithTheCleanedText) {
    // The status is 200, so only the text reveals the failure. Both exception words, the "|" and
    // the ";" are cut out, which joins "Cadastro" and "nao"; the last blank stays because nothing
    // trims the result.
    server.reply(200, "EspdManNFeException|Cadastro;nao encontrado exception");
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(s(form->XMLCadastro.MotivoRetorno), "Cadastronao encontrado ");
    EXPECT_EQ(s(form->XMLCadastro.SituacaoRetorno), "");
    EXPECT_EQ(cached(), "0");
}

TEST_F(SefazTest, TransportFailuresAndMissingParametersAnswerMinusOne) {
    server.reply(500, "falha interna");
    EXPECT_EQ(consulta(), -1);
    EXPECT_NE(s(form->XMLCadastro.MotivoRetorno).find("500"), std::string::npos);

    // The last member makes the server stay silent, so the short ReadTimeout ends the call.
    server.reply(FakeHttpServer::Reply{200, "", {}, true});
    form->ReadTimeout = 200;
    EXPECT_EQ(consulta(), -1);
    EXPECT_FALSE(form->XMLCadastro.MotivoRetorno.isEmpty());

    // Comes last because the two failures above need the parameters to reach the server at all.
    committed("delete from vorta_nfe.parametros");
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(s(form->XMLCadastro.MotivoRetorno), "Parametros NFE não configurado para a empresa");
}

// The session ended before the lookup: the lost connection reaches the
// caller, not an answer of -1 as from a failed service; nothing is asked.
TEST_F(SefazTest, ALookupOnALostSessionIsTheLostConnection) {
    const fixtures::Connection admin = testDb.connect();
    // A second connection ends the host's session. The 30000 milliseconds let the call wait until
    // the backend is really gone, so the lookup cannot still find it alive.
    fixtures::exec(admin.get(),
                   "SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(host.get())) + ", 30000)");
    EXPECT_THROW(consulta(), db::ConnectionLost);
    EXPECT_EQ(server.count(), 0U);
}

struct SeveralCase {
    const char* what;
    std::string cadastros;
    const char* customerIe; // null: no customer
    int expected;
    const char* ie; // the element the answer came from
    friend std::ostream& operator<<(std::ostream& o, const SeveralCase& c) { return o << c.what; }
};

class SefazSeveral : public SefazTest, public ::testing::WithParamInterface<SeveralCase> {};

TEST_P(SefazSeveral, TheCustomersOrTheFirstActiveRegistrationAnswers) {
    const SeveralCase& c = GetParam();
    // The customer's CNPJ is stored without punctuation and its IE with dots, yet "1.1.1" has to
    // match the "111" of the reply.
    if (c.customerIe)
        committed(std::string("insert into vorta_fin.cliente values (1, 'Boa Vista', '12345678000199', '") +
                  c.customerIe + "')");
    server.reply(200, reply("112", c.cadastros));
    EXPECT_EQ(consulta(), c.expected);
    EXPECT_EQ(s(form->XMLCadastro.IE), c.ie);
}

// Without a customer the search passes over inactive registrations: 111 is skipped and 222 answers
// 0. With the customer's own 111 it stops there and answers 1, although 222 is active. When none
// is active, the last one read stays in XMLCadastro.
INSTANTIATE_TEST_SUITE_P(
    Sefaz, SefazSeveral,
    ::testing::Values(
        SeveralCase{"InactiveThenActive", infCad("111", "0") + infCad("222", "1"), nullptr, 0, "222"},
        SeveralCase{"CustomersInactiveStopsAtOnce", infCad("111", "0") + infCad("222", "1"), "1.1.1", 1,
                    "111"},
        SeveralCase{"AllInactive", infCad("111", "0") + infCad("222", "0", false), nullptr, 1, "222"},
        SeveralCase{"NoElement", "<outro/>", nullptr, -1, ""}));

TEST_F(SefazTest, TheDialogOffersThePostalAddressAndTakesIt) {
    server.reply(200, reply("111", infCad("123456", "0")));
    // Stands in for the postal code service; 0 reports the address as found.
    form->ConsultaCep = [](const QString& cep, TEnderecoCep& e) {
        EXPECT_EQ(cep.toStdString(), "78700-000");
        e = {QStringLiteral("Avenida Central"), QStringLiteral("Centro"), QStringLiteral("Rondonópolis"),
             QStringLiteral("MT")};
        return 0;
    };
    screen.seam->whileModal([this](QDialog&) {
        form->cmbUF->setCurrentText(QStringLiteral("MT"));
        form->cxButton1->click();
        EXPECT_EQ(s(form->R_endereco2->text()), "Avenida Central Centro Rondonópolis-MT");
        EXPECT_TRUE(form->b_confirmar->isEnabled());
        form->R_endereco2->setChecked(true);
        form->b_confirmar->click();
        return 1;
    });
    // An inactive registration whose postal code was found answers 0.
    EXPECT_EQ(form->ConsultaNovoCNPJ(1, QStringLiteral("12.345.678/0001-99")), 0);
    EXPECT_EQ(s(form->XMLCadastro.Endereco), "Avenida Central");
    // The postal address has no number, so the "S/N" of the registration must not survive beside
    // the new street.
    EXPECT_EQ(s(form->XMLCadastro.Numero), "");
}

TEST_F(SefazTest, AFailedDialogLookupOffersANewOne) {
    committed("delete from vorta_nfe.parametros");
    // Answers the question asked after the failed lookup; "no" ends it without another attempt.
    screen.seam->answer(ui::mrNo);
    screen.seam->whileModal([this](QDialog&) {
        form->cxButton1->click();
        return 2;
    });
    EXPECT_EQ(form->ConsultaNovoCNPJ(1, QStringLiteral("1")), -1);
    ASSERT_EQ(screen.seam->messages().size(), 1U);
    EXPECT_EQ(s(screen.seam->messages()[0].text), "Deseja efetuar nova consulta?");
}

TEST_F(SefazTest, ADatabaseFailureBehindTheDialogsButtonShowsTheErrorFormAndTheDialogGoesOn) {
    // Several registrations: the customer's one is read from a table that is gone.
    server.reply(200, reply("112", infCad("111", "0") + infCad("222", "0")));
    committed("alter table vorta_fin.cliente rename to cliente_fora");
    screen.seam->whileModal([this](QDialog&) {
        // Registered from inside the first handler, because the error form opens on top of the
        // dialog while the click is still running.
        screen.seam->whileModal([](QDialog&) { return int(ui::mrOk); });
        form->cmbUF->setCurrentText(QStringLiteral("MT"));
        form->cxButton1->click();
        EXPECT_TRUE(form->isVisible());
        return int(ui::mrCancel);
    });
    EXPECT_EQ(form->ConsultaNovoCNPJ(1, QStringLiteral("12.345.678/0001-99")), -1);
    ASSERT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_SEFAZ", "F_Erro"}));
    EXPECT_TRUE(F_Erro->sMensagemTecnica.contains(QStringLiteral("cliente"))) << s(F_Erro->sMensagemTecnica);
}

TEST_F(SefazTest, TheStateListIgnoresTypedKeys) {
    form->cmbUF->setCurrentText(QStringLiteral("MT"));
    // A Qt combo box normally jumps to an entry that starts with the typed letter, which would
    // move the choice away from MT.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("S"));
    QApplication::sendEvent(form->cmbUF, &press);
    EXPECT_EQ(s(form->cmbUF->currentText()), "MT");
}

TEST(SefazTags, GetValueTag) {
    EXPECT_EQ(s(TF_SEFAZ::GetValueTag(QStringLiteral("a"), QStringLiteral("<a>1</a><a>2</a>"))), "1");
    // A closing tag ahead of the opening one gives an empty text rather than a wrong range, and an
    // opening tag with attributes does not count as a match.
    EXPECT_EQ(s(TF_SEFAZ::GetValueTag(QStringLiteral("a"), QStringLiteral("</a><a>1"))), "");
    EXPECT_EQ(s(TF_SEFAZ::GetValueTag(QStringLiteral("a"), QStringLiteral("<a x='1'>1</a>"))), "");
    EXPECT_TRUE(TF_SEFAZ::FindString(QStringLiteral("EXC"), QStringLiteral("xEXCx")));
    EXPECT_FALSE(TF_SEFAZ::FindString(QStringLiteral("exc"), QStringLiteral("xEXCx")));
    EXPECT_EQ(s(NomeDocumento(TTipoDocumentoConsulta::tdIE)), "IE");
}

} // namespace
