/*
 * Drives the postal-code form against a fake HTTP server and a database, from the SOAP request it
 * sends to the rows it stores. Replies are written with the same registered description that
 * decodes the captured requests, so both directions rest on one set of contracts. A typical test
 * queues replies in the order the form will ask for them, runs Consulta or Pesquisa, then checks
 * the return code, Dados, the requests and the tables. Dialog tests install their whileModal
 * callback first, because it has to act while the dialog is open.
 */
#include "ConnectorsTest.h"
#include "connectors/U_CEP.h"
#include "connectors/U_SEFAZ.h"
#include "connectors/WS_CEP.h"
#include "platform/db/Query.h"
#include "platform/soap/Envelope.h"
#include "platform/soap/Error.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Menus.h"
#include "runtime/Settings.h"
#include "runtime/U_Erro.h"
#include "soap/Bindings.h"
#include "soap/Description.h"

#include <QRadioButton>
#include <QSpinBox>
#include <functional>
#include <memory>

namespace {

using fixtures::FakeHttpServer;

// Comparing std::string values lets Google Test print a mismatch as readable text. toStdString
// yields UTF-8, which the accented literals rely on.
std::string s(const QString& q) {
    return q.toStdString();
}

// The static's initializer runs on the first call, so the lookup below, dereferenced without a
// check, finds the interface that WS_CEP declares.
const soap::Interface& servico() {
    // Registered once per process, as a library does at load.
    static const bool registrado = [] {
        soapbindings::registerWS_CEP(soap::registry(), soapbindings::Namespaces::fromSettings());
        return true;
    }();
    (void)registrado;
    return *soap::registry().interface(QStringLiteral("IKPWCep"));
}

// Going through servico() puts the registration ahead of the lookup. The name must be one that the
// WS_CEP description declares, since the result is dereferenced unchecked.
const soap::Operation& operacao(const char* nome) {
    return *servico().operation(QString::fromLatin1(nome));
}

// The tests fill this by position, so the member order matters: {"1", "2", "3", "4", "5", "6"}
// makes "1" the cod_munic and "6" the bairro.
struct Endereco {
    const char* cod_munic;
    const char* cep;
    const char* endereco;
    const char* uf;
    const char* nome_munic;
    const char* bairro;
};

// The service's answer: the addresses as the service sends them.
std::string resposta(const char* op, const std::vector<Endereco>& enderecos) {
    // The contract is looked up before this function calls servico(), so the description must
    // already be registered. SetUp sees to that for the tests.
    const soap::ContractInfo& info =
        *soap::registry().contract(QStringLiteral("urn:ActionWebService"), QStringLiteral("CepStruct"));
    soap::Array itens;
    for (const Endereco& e : enderecos) {
        soap::Object o(info);
        // The contract marks all six fields "always", so each one is set, by the name on its "f"
        // line.
        o.set(QStringLiteral("cod_munic"), e.cod_munic);
        o.set(QStringLiteral("cep"), e.cep);
        o.set(QStringLiteral("endereco"), e.endereco);
        o.set(QStringLiteral("uf"), e.uf);
        o.set(QStringLiteral("nome_munic"), e.nome_munic);
        o.set(QStringLiteral("bairro"), e.bairro);
        itens.emplace_back(std::move(o));
    }
    // ConsultaCep and ConsultaEndereco both return a sequence of CepStruct, so one builder serves
    // both and op alone tells them apart. An empty list gives a valid reply without addresses.
    return soap::writeResponse(soap::registry(), servico(), operacao(op), itens).toStdString();
}

// The code has no hyphen here, as the service sends it; the form hands it back as 78700-000.
const Endereco Central{"5107602", "78700000", "Avenida Central", "MT", "Rondonópolis", "Centro"};

class CepTest : public ConnectorsTest {
protected:
    // The base is set up before the form, and TearDown goes the other way round, so the form never
    // outlives what the base prepared.
    void SetUp() override {
        ConnectorsTest::SetUp();
        // Called for its side effect: CepStruct must be registered before resposta looks it up.
        servico();
        form = std::make_unique<TF_CEP>(nullptr);
        form->Servidor = QString::fromStdString(server.url());
    }
    void TearDown() override {
        form.reset();
        ConnectorsTest::TearDown();
    }
    // The comparison id_cidade = codigo prints as t or f, so the leading "t" in an expected value
    // proves that both columns hold the same number. With no rows the aggregate is null, which the
    // tests see as "".
    std::string cidades() {
        return onHost(
            "select string_agg(concat_ws(' ', id_cidade = codigo, descricao, uf, codigo_municipio_ibge), "
            "'; ' order by id_cidade) from vorta_fin.cidade");
    }
    // The inner join leaves out a postal code whose codigo_cidade matches no city, so a listed row
    // also proves the link between the two tables.
    std::string ceps() {
        return onHost("select string_agg(concat_ws(' ', c.cep, c.logradouro, d.descricao, c.bairro), '; ' "
                      "order by c.cep) from vorta_fin.cep c join vorta_fin.cidade d on d.id_cidade = "
                      "c.codigo_cidade");
    }

    std::unique_ptr<TF_CEP> form;
};

TEST_F(CepTest, TheRequestCarriesTheActionAndTheDigitsOfTheCode) {
    server.reply(200, resposta("ConsultaCep", {Central}));

    EXPECT_EQ(form->Consulta(QStringLiteral("78700-000")), 0);

    const auto got = server.received();
    ASSERT_EQ(got.size(), 1U);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].target, "/WS/ConsultaCepWS.dll/soap/IKPWCep");
    // The action comes from the interface line, with %operationName% replaced by ConsultaCep; the
    // quotes are part of the header value.
    EXPECT_EQ(got[0].header("soapaction"), "\"urn:U_KPW-IKPWCep#ConsultaCep\"");
    EXPECT_EQ(got[0].header("content-type"), "text/xml; charset=utf-8");
    // Decoding with the description checks the parameters in their declared order: pHashAut, cep,
    // pInfo. The hyphen typed by the user is gone, so 78700-000 arrives as 78700000.
    const auto args = soap::readRequest(soap::registry(), servico(), operacao("ConsultaCep"),
                                        QByteArray::fromStdString(got[0].body));
    ASSERT_EQ(args.size(), 3U);
    EXPECT_EQ(s(args[0].toString()), s(runtime::settings().cep.hashAut));
    EXPECT_EQ(s(args[1].toString()), "78700000");
    EXPECT_EQ(s(args[2].toString()), s(runtime::settings().cep.sessionInfo));
}

TEST_F(CepTest, AKnownCodeFillsTheAddressAndIsKeptLocally) {
    // The open transaction separates two views: ceps() sees the new row from inside it, while
    // committed() still counts 0.
    onHost("begin");
    // The second address must be ignored: Dados and both tables are expected to hold the first one
    // alone.
    server.reply(200, resposta("ConsultaCep", {Central, {"1", "2", "3", "4", "5", "6"}}));

    EXPECT_EQ(form->Consulta(QStringLiteral("78700-000")), 0);

    const TDadosCEP& d = form->Dados;
    EXPECT_EQ(s(d.CodigoMunicipio), "5107602");
    EXPECT_EQ(s(d.CEP), "78700-000");
    EXPECT_EQ(s(d.Endereco), "Avenida Central");
    EXPECT_EQ(s(d.UF), "MT");
    EXPECT_EQ(s(d.Municipio), "Rondonópolis");
    EXPECT_EQ(s(d.Bairro), "Centro");
    // The id of a new city is not known beforehand, so the test asks just for a positive one.
    EXPECT_GT(d.IDCidade, 0);
    EXPECT_EQ(cidades(), "t Rondonópolis MT 5107602");
    EXPECT_EQ(ceps(), "78700-000 Avenida Central Rondonópolis Centro");
    // Stored in the host's transaction, without a commit of its own.
    EXPECT_EQ(committed("select count(*) from vorta_fin.cep"), "0");
    onHost("rollback");
}

// The city inserted beforehand must be reused under its id 900. After the second lookup both lists
// still hold one entry, so neither the city nor the code is stored twice.
TEST_F(CepTest, AKnownCityGetsOnlyThePostalCodeAndASecondLookupChangesNothing) {
    onHost("insert into vorta_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) "
           "values (900, 900, 'Rondonópolis', 'MT', 5107602)");
    // One reply is queued per lookup, so the second Consulta has an answer waiting too.
    server.reply(200, resposta("ConsultaCep", {Central}));
    server.reply(200, resposta("ConsultaCep", {Central}));

    EXPECT_EQ(form->Consulta(QStringLiteral("78700-000")), 0);
    EXPECT_EQ(form->Dados.IDCidade, 900);
    EXPECT_EQ(form->Consulta(QStringLiteral("78700-000")), 0);

    EXPECT_EQ(cidades(), "t Rondonópolis MT 5107602");
    EXPECT_EQ(ceps(), "78700-000 Avenida Central Rondonópolis Centro");
}

// UF and municipality code agree with the stored row, and only the letter case of the name
// differs. That is enough for a new id, which leaves two cities in MT.
TEST_F(CepTest, ACityNameDifferingInCaseIsASecondCity) {
    onHost("insert into vorta_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) "
           "values (900, 900, 'RONDONÓPOLIS', 'MT', 5107602)");
    server.reply(200, resposta("ConsultaCep", {Central}));

    EXPECT_EQ(form->Consulta(QStringLiteral("78700-000")), 0);

    EXPECT_NE(form->Dados.IDCidade, 900);
    EXPECT_EQ(onHost("select count(*) from vorta_fin.cidade where uf = 'MT'"), "2");
}

// A well-formed reply with no address answers -1, which keeps "no such code" apart from the 9 of a
// failed call. Dados stays empty and nothing is stored.
TEST_F(CepTest, ACodeTheServiceLacksAnswersMinusOne) {
    server.reply(200, resposta("ConsultaCep", {}));

    EXPECT_EQ(form->Consulta(QStringLiteral("00000-000")), -1);

    EXPECT_TRUE(form->Dados.CEP.isEmpty());
    EXPECT_EQ(ceps(), "");
}

// nome becomes the suffix of the test name. reply is queued only while inalcancavel is false, so
// the unreachable case leaves it empty.
struct Falha {
    const char* nome;
    FakeHttpServer::Reply reply;
    bool inalcancavel = false;
};

class CepFalha : public CepTest, public ::testing::WithParamInterface<Falha> {};

// Callers get the same 9 whether the transport, the HTTP status, the XML or the service itself
// fails, and both tables must stay empty.
TEST_P(CepFalha, AnyFailureAnswersNineAndStoresNothing) {
    const Falha& f = GetParam();
    // The unreachable case queues no reply and sends the form to a closed port instead of the fake
    // server.
    if (f.inalcancavel)
        form->Servidor = QStringLiteral("http://127.0.0.1:%1").arg(FakeHttpServer::closedPort());
    else
        server.reply(f.reply);
    // A low limit keeps the TimedOut case from holding up the run.
    form->ReadTimeout = 200;

    EXPECT_EQ(form->Consulta(QStringLiteral("78700-000")), 9);

    EXPECT_EQ(onHost("select count(*) from vorta_fin.cep"), "0");
    EXPECT_EQ(onHost("select count(*) from vorta_fin.cidade"), "0");
}

// Malformed breaks off inside its opening tag, whereas NotTheDescribedReply is well-formed XML
// with status 200 and fails only because it is not the expected response. Google Test needs the
// names unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cep, CepFalha,
                         ::testing::Values(Falha{"SoapFault",
                                                 {500,
                                                  soap::writeFault(QStringLiteral("SOAP-ENV:Server"),
                                                                   QStringLiteral("Acesso negado"))
                                                      .toStdString(),
                                                  {},
                                                  false}},
                                           Falha{"HttpError", {404, "<html>not found</html>", {}, false}},
                                           Falha{"Malformed", {200, "<SOAP-ENV:Envelope", {}, false}},
                                           Falha{"NotTheDescribedReply", {200, "<a/>", {}, false}},
                                           Falha{"TimedOut", {200, "", {}, true}},
                                           Falha{"Unreachable", {}, true}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// The city table is empty, so the city would have to be created with its municipality code. "abc"
// is no number, so the lookup answers 9 and no city is left behind.
TEST_F(CepTest, ANonNumericMunicipalityCodeOfANewCityIsAFailure) {
    server.reply(200, resposta("ConsultaCep", {{"abc", "78700000", "Rua", "MT", "Nova", "Centro"}}));
    EXPECT_EQ(form->Consulta(QStringLiteral("78700-000")), 9);
    EXPECT_EQ(cidades(), "");
}

TEST_F(CepTest, TheAddressSearchListsTheCodesCutToTheirColumnsAndLooksUpTheChosenOne) {
    // The replies are queued in the order of use: the search result for B_Localizar, then the
    // lookup that follows the choice of a row.
    server.reply(200,
                 resposta("ConsultaEndereco", {Central,
                                               {"5107602", "78700100", "Avenida Presidente Getulio Vargas",
                                                "MT", "Rondonópolis", "Vila Aurora Prolongamento Sul"}}));
    server.reply(200, resposta("ConsultaCep", {Central}));
    screen.seam->whileModal([this](QDialog&) {
        form->edtEnd->setText(QStringLiteral("RUA & <NORTE>"));
        form->edtMunic->setText(QStringLiteral("RONDONÓPOLIS"));
        form->edtUf->setText(QStringLiteral("MT"));
        form->spnLimite->setValue(10);
        form->B_Localizar->click();
        EXPECT_EQ(form->CDS->recordCount(), 2);
        // Moving to the second row lets the later check on the ConsultaCep request tell the chosen
        // row from the first.
        form->CDS->last();
        EXPECT_EQ(s(form->CDS->field(u"Cep").asText()), "78700-100");
        // The grid's columns keep 20 characters: "Avenida Presidente Getulio Vargas" stops after
        // the G, and the district below is cut likewise.
        EXPECT_EQ(s(form->CDS->field(u"Endereco").asText()), "Avenida Presidente G");
        EXPECT_EQ(s(form->CDS->field(u"Bairro").asText()), "Vila Aurora Prolonga");
        EXPECT_EQ(s(form->CDS->field(u"Municipio").asText()), "Rondonópolis");
        EXPECT_EQ(s(form->CDS->field(u"Uf").asText()), "MT");
        form->B_OK->click();
        return 1;
    });

    EXPECT_EQ(form->Pesquisa(), 0);

    const auto got = server.received();
    ASSERT_EQ(got.size(), 2U);
    EXPECT_EQ(got[0].header("soapaction"), "\"urn:U_KPW-IKPWCep#ConsultaEndereco\"");
    // Text travels escaped and reads back whole.
    EXPECT_NE(got[0].body.find("RUA &amp; &lt;NORTE"), std::string::npos);
    const auto args = soap::readRequest(soap::registry(), servico(), operacao("ConsultaEndereco"),
                                        QByteArray::fromStdString(got[0].body));
    // The order is pHashAut, endereco, bairro, nome_munic, uf, limit, pInfo, so indexes 1 to 5
    // hold what the user entered. The district was left blank and travels as empty text.
    ASSERT_EQ(args.size(), 7U);
    EXPECT_EQ(s(args[1].toString()), "RUA & <NORTE>");
    EXPECT_EQ(s(args[2].toString()), "");
    EXPECT_EQ(s(args[3].toString()), "RONDONÓPOLIS");
    EXPECT_EQ(s(args[4].toString()), "MT");
    EXPECT_EQ(args[5].toInteger(), 10);
    const auto consulta = soap::readRequest(soap::registry(), servico(), operacao("ConsultaCep"),
                                            QByteArray::fromStdString(got[1].body));
    // The row shows 78700-100, and the lookup sends it without the hyphen.
    EXPECT_EQ(s(consulta[1].toString()), "78700100");
}

// Cancelling before a search answers -2, distinct from the -1 of an unknown code, and sends no
// request at all.
TEST_F(CepTest, TheSearchDialogClosedOtherwiseAnswersMinusTwo) {
    screen.seam->whileModal([this](QDialog&) {
        form->MCancela->click();
        return 2;
    });
    EXPECT_EQ(form->Pesquisa(), -2);
    EXPECT_EQ(server.count(), 0U);
}

TEST_F(CepTest, TheSearchDialogShowsItsTitlesAndADoubleClickOrThePopUpClosesItWithOK) {
    EXPECT_EQ(s(form->windowTitle()), "Pesquisa CEP");
    QStringList titulos;
    for (int i = 0; i < form->Grid->columnCount(); ++i)
        titulos << form->Grid->titleOf(i);
    EXPECT_EQ(titulos, QStringList({"CEP", "Endereco", "Bairro", "Municipio", "UF"}));
    // Both ways of closing run through the same steps, and each pass queues its own search and
    // lookup replies.
    for (const auto& fecha : std::vector<std::function<void()>>{[this] { form->Grid->onDblClick(); },
                                                                [this] { form->MOK->click(); }}) {
        server.reply(200, resposta("ConsultaEndereco", {Central}));
        int resultado = 0;
        // The dialog's result is copied out here, because the reference to the dialog is available
        // only inside the callback.
        screen.seam->whileModal([&](QDialog& d) {
            // The search runs before the dialog closes, so there is a row to choose.
            form->MLocalizar->click();
            fecha();
            resultado = d.result();
            return resultado;
        });
        server.reply(200, resposta("ConsultaCep", {Central}));
        EXPECT_EQ(form->Pesquisa(), 0);
        EXPECT_EQ(resultado, ui::mrOk);
    }
}

// A fault during the search opens F_Erro on top of F_CEP, as the order in modalForms shows. The
// search dialog survives it, so the user can try again or cancel, and cancelling answers -2 as
// usual.
TEST_F(CepTest, AFailedSearchReachesTheErrorFormAndLeavesTheDialogOpen) {
    server.reply(500,
                 soap::writeFault(QStringLiteral("Server"), QStringLiteral("Limite excedido")).toStdString());
    screen.seam->whileModal([this](QDialog& d) {
        form->B_Localizar->click();
        EXPECT_TRUE(d.isVisible());
        form->B_Cancela->click();
        return 2;
    });
    EXPECT_EQ(form->Pesquisa(), -2);
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_CEP", "F_Erro"}));
    // The fault's text must reach the technical message, not just some general wording.
    EXPECT_NE(s(F_Erro->sMensagemTecnica).find("Limite excedido"), std::string::npos);
}

TEST_F(CepTest, TheRegistrationDialogChecksItsPostalCodeWithTheService) {
    committed("update vorta_fis.empresa set cgc = '11.222.333/0001-44' where codigo_empresa = 1");
    // The parameters name the fake server's own port, so one server answers both the registration
    // query and the postal lookup.
    committed("insert into vorta_nfe.parametros values (1, '127.0.0.1', '" + std::to_string(server.port()) +
              "', 'grupo 1', 'edoc', 'p@ss')");
    // The registration reply comes first and gives the street as "Rodovia"; the postal reply
    // queued after it gives "Avenida Central".
    server.reply(200, "<retConsCad><infCons><cStat>111</cStat><xMotivo>ok</xMotivo><infCad><IE>1</IE>"
                      "<UF>MT</UF><cSit>1</cSit><xNome>Boa Vista</xNome><ender><xLgr>Rodovia</xLgr>"
                      "<nro>1</nro><xBairro>Rural</xBairro><xMun>Rondonópolis</xMun><CEP>78700000</CEP>"
                      "</ender></infCad></infCons></retConsCad>");
    server.reply(200, resposta("ConsultaCep", {Central}));
    TF_SEFAZ sefaz(nullptr);
    // TF_SEFAZ has a postal form of its own, so the address set on the fixture's form does not
    // reach it.
    sefaz.F_CEP->Servidor = QString::fromStdString(server.url());
    screen.seam->whileModal([&sefaz](QDialog&) {
        sefaz.cmbUF->setCurrentText(QStringLiteral("MT"));
        sefaz.cxButton1->click();
        EXPECT_EQ(s(sefaz.R_endereco2->text()), "Avenida Central Centro Rondonópolis-MT");
        // Choosing the postal service's address is what makes Endereco end up as "Avenida Central"
        // instead of "Rodovia".
        sefaz.R_endereco2->setChecked(true);
        sefaz.b_confirmar->click();
        return 1;
    });

    EXPECT_EQ(sefaz.ConsultaNovoCNPJ(1, QStringLiteral("12.345.678/0001-99")), 0);

    EXPECT_EQ(s(sefaz.XMLCadastro.Endereco), "Avenida Central");
    // Index 1 is the second request; the first went to the registration query.
    EXPECT_EQ(server.received().at(1).header("soapaction"), "\"urn:U_KPW-IKPWCep#ConsultaCep\"");
    EXPECT_EQ(ceps(), "78700-000 Avenida Central Rondonópolis Centro");
}

TEST_F(CepTest, TheRegistrationDialogReportsAFailedPostalService) {
    committed("update vorta_fis.empresa set cgc = '11.222.333/0001-44' where codigo_empresa = 1");
    committed("insert into vorta_nfe.parametros values (1, '127.0.0.1', '" + std::to_string(server.port()) +
              "', 'grupo 1', 'edoc', 'p@ss')");
    server.reply(200, "<retConsCad><infCons><cStat>111</cStat><xMotivo>ok</xMotivo><infCad><IE>1</IE>"
                      "<UF>MT</UF><cSit>1</cSit><ender><CEP>78700000</CEP></ender></infCad></infCons>"
                      "</retConsCad>");
    // The registration query succeeds and just the postal lookup fails, yet the whole call answers
    // 9 and the progress label names the postal service.
    server.reply(404, "no");
    TF_SEFAZ sefaz(nullptr);
    sefaz.F_CEP->Servidor = QString::fromStdString(server.url());
    screen.seam->answer(ui::mrNo);
    screen.seam->whileModal([&sefaz](QDialog&) {
        sefaz.cmbUF->setCurrentText(QStringLiteral("MT"));
        sefaz.cxButton1->click();
        return 2;
    });

    EXPECT_EQ(sefaz.ConsultaNovoCNPJ(1, QStringLiteral("12.345.678/0001-99")), 9);
    EXPECT_EQ(s(sefaz.LProgresso->caption()),
              "Problema de comunicação com WebService CEP. Verifique sua conexão "
              "com a Internet e tente consultar novamente.");
}

TEST(CepProxy, TheServiceAndDescriptionAddressesFollowTheServer) {
    // The base address may end in a slash or not: this call has one and the next has none, and
    // both give a single slash before WS.
    EXPECT_EQ(s(EnderecoServicoCep(QStringLiteral("http://ws.example:8080/"))),
              "http://ws.example:8080/WS/ConsultaCepWS.dll/soap/IKPWCep");
    EXPECT_EQ(s(EnderecoDescricaoCep(QStringLiteral("http://ws.example"))),
              "http://ws.example/WS/ConsultaCepWS.dll/wsdl/IKPWCep");
    auto rio = std::make_shared<THTTPRIO>();
    // No address is passed, so the description's location is expected to come from the configured
    // server.
    GetIKPWCep(true, {}, rio);
    EXPECT_EQ(s(rio->WSDLLocation), s(EnderecoDescricaoCep(runtime::settings().cep.server)));
    EXPECT_EQ(s(rio->Service), "IKPWCepservice");
    EXPECT_EQ(s(rio->Port), "IKPWCepPort");
    // The hyphen goes in after the fifth digit. An empty code stays empty instead of turning into
    // a lone hyphen.
    EXPECT_EQ(s(CepComHifen(QStringLiteral("78700000"))), "78700-000");
    EXPECT_EQ(s(CepComHifen({})), "");
}

} // namespace
