/*
 * Runs the list of payment modalities of a payable title against a real database: opening it,
 * adding a row, posting a changed row, and refusing a delete. The tests insert titles and
 * modalities with SQL, place the title cursor on the title under test, and only then call Abre,
 * which works on the current title. Row edits go through post, applyUpdates and commitUpdates, and
 * the results are read back from the tables. Two parameterized suites take their cases from
 * tables: Carteira for the amount left to pay, Regra for the checks made on posting. The cases
 * share the fixture's title and row datasets and its record of messages shown.
 */
#include "ModalidadeTest.h"

#include "runtime/Rotinas.h"

#include <ostream>

namespace {

// Gives each parameterized test its name from the caso field, so any parameter type with such a
// field works. GoogleTest needs these names unique within a suite and made of letters, digits or
// underscores, so a new case can't be called "view only" or "view-only".
template <class T> std::string nomeCaso(const ::testing::TestParamInfo<T>& i) {
    return i.param.caso;
}

using ModalidadeListaTest = ModalidadeTest;

// Opening the list of a title without modalities works out what is left to
// pay and stores it, unless the title is settled or the user only views it.
struct Carteira {
    const char* caso;
    int baixaSemModalidade; // settled without a modality
    bool liquidado;
    bool somenteVisualiza;
    const char* guardado; // VALOR_CARTEIRA in the database afterwards
    const char* mostrado; // what Panel7 shows
    bool adiciona;
    // GoogleTest prints the parameter through this operator when a case fails; without it the
    // report would show the raw bytes of the struct.
    friend std::ostream& operator<<(std::ostream& o, const Carteira& c) { return o << c.caso; }
};

class CarteiraDaLista : public ModalidadeTest, public ::testing::WithParamInterface<Carteira> {};

// Each case has one title with one settlement that names no modality. It checks both the stored
// amount and the one on screen, because the two part ways when the user only views the title.
TEST_P(CarteiraDaLista, IsTheNetValueLessSettlementsWithoutModality) {
    const Carteira c = GetParam();
    titulo({.chave = 9001, .baixa = c.liquidado ? std::optional<int>(-1) : std::nullopt});
    if (c.liquidado)
        sql("UPDATE vorta_fin.titulo_pagar SET valor_pago = null WHERE sequencial_titulo_pagar = 9001");
    // The column id_titulo_pagar_modalidade is left out of the insert, which is what makes this a
    // settlement without modality.
    sql("INSERT INTO vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento,"
        " valor_liquido) VALUES (9001, 1, current_date, " +
        std::to_string(c.baixaSemModalidade) + ")");
    // Both boxes are set before the search because they decide what it lists, and the locate below
    // is asserted since all later steps act on the current title.
    lista->CB_Liquidados->setChecked(true);
    lista->CB_Vencidos->setChecked(true);
    lista->B_PesquisaClick();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9001}));
    detalhe().MainTable = &titulos();
    detalhe().NO_Update = c.somenteVisualiza;
    titulos().edit();
    // Starts as the opposite of the expected value, so the check fails if Abre never calls
    // HabilitaAdiciona. The flag favorecido starts false for the same reason.
    bool adiciona = !c.adiciona;
    bool favorecido = false;
    modalidades->HabilitaAdiciona = [&](bool b) { adiciona = b; };
    modalidades->HabilitaFavorecido = [&](bool b) { favorecido = b; };
    modalidades->Abre();
    // The database gives the amount with a decimal point, while the label below shows it with a
    // comma.
    EXPECT_EQ(sql("SELECT valor_carteira FROM vorta_fin.titulo_pagar WHERE sequencial_titulo_pagar = 9001"),
              c.guardado);
    EXPECT_EQ(modalidades->L_ValorCarteira->text(), QString::fromLatin1(c.mostrado));
    EXPECT_EQ(adiciona, c.adiciona);
    EXPECT_TRUE(favorecido) << "the payee may change while no modality exists";
    EXPECT_TRUE(mensagens().empty()) << ultima().toStdString();
}

// On a title of 1000, a settlement of 300 leaves 700, and one of 1200 leaves 0 rather than -200.
// The settled title has 0 left although its settlement is only 300. In viewOnly the label still
// shows 700,00 but the stored amount stays at 1000.00. Adding is allowed where the amount shown is
// above zero, viewOnly included.
INSTANTIATE_TEST_SUITE_P(Modalidade, CarteiraDaLista,
                         ::testing::Values(Carteira{"open", 300, false, false, "700.00", "700,00", true},
                                           Carteira{"overpaid", 1200, false, false, "0.00", "0,00", false},
                                           Carteira{"settled", 300, true, false, "0.00", "0,00", false},
                                           Carteira{"viewOnly", 300, false, true, "1000.00", "700,00", true}),
                         nomeCaso<Carteira>);

TEST_F(ModalidadeListaTest, AListedRowTakesTheSupplierBankDataAndTheTotalsOfItsTitle) {
    titulo({.chave = 9002});
    modalidade(11, 9002, "200");
    modalidade(12, 9002, "100");
    modalidade(13, 9002, "150");
    // The 48 digits are four blocks of 12, each of a single repeated digit, so a block cut at the
    // wrong place shows at once in LINHA_DIGITAVEL_BLOCO2.
    sql("UPDATE vorta_fin.titulo_pagar_modalidade SET linha_digitavel_boleto ="
        " '111111111111222222222222333333333333444444444444' WHERE id_titulo_pagar_modalidade = 11");
    // The last value of each item is the modality it belongs to: row 12 gets one 'R' item and row
    // 13 gets two 'O' items. The totals below depend on these letters.
    sql("INSERT INTO vorta_fin.item_pagamento_eletronico VALUES (1, 9002, 'R', 12), (2, 9002, 'O', 13),"
        " (3, 9002, 'O', 13)");
    sql("UPDATE vorta_fin.titulo_pagar_modalidade SET modalidade_pagamento = '45'"
        " WHERE id_titulo_pagar_modalidade = 12");
    // The cursor has to move from the title opened here to 9002. The cancel comes before the
    // locate so that no pending edit goes along, and Abre comes last because it lists the rows of
    // the title the cursor is on.
    abre({.chave = 9099});
    titulos().cancel();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9002}));
    modalidades->Abre();
    ASSERT_EQ(linhas().recordCount(), 3);
    EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").asInteger(), 341);
    EXPECT_EQ(campo("CODIGO_AGENCIA_FORNECEDOR").asText(), "901");
    EXPECT_EQ(campo("CONTA_CORRENTE_FORNECEDOR").asText(), "20771");
    EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO").asText(), "J");
    // The supplier's PIX key is a PIX by key's; a credit pays no key.
    EXPECT_TRUE(campo("CHAVE_PIX").isNull());
    EXPECT_TRUE(campo("TIPO_CHAVE").isNull());
    // Row 12 was turned into a '45' above, so it is the one that shows the supplier's key and key
    // type.
    ASSERT_TRUE(linhas().locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), {12}));
    EXPECT_EQ(campo("CHAVE_PIX").asText(), "PIX@BOIADEIRA.COM.BR");
    EXPECT_EQ(campo("TIPO_CHAVE").asText(), "02");
    ASSERT_TRUE(linhas().locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), {11}));
    EXPECT_EQ(campo("BANCO_MODALIDADE").asText(), "ITAU UNIBANCO S.A.");
    EXPECT_EQ(campo("LINHA_DIGITAVEL_BLOCO2").asText(), "222222222222");
    // 200 + 100 + 150 are launched, and the rejected 100 is row 12 alone. Rejected rows still
    // count in the launched total.
    EXPECT_EQ(campo("VALOR_TOTAL_LANCADO").asText(), "450.00");
    EXPECT_EQ(campo("VALOR_TOTAL_REJEITADO").asText(), "100.00");
    // Row 13 is worth 150 and has two 'O' items, so it counts twice: 2 x 150 = 300.
    EXPECT_EQ(campo("VALOR_TOTAL_LIQUIDADO").asText(), "300.00") << "once for each item";
}

TEST_F(ModalidadeListaTest, ANewRowIsACreditForWhatIsNotYetLaunched) {
    titulo({.chave = 9003, .valor = 1000});
    modalidade(21, 9003, "200");
    modalidade(22, 9003, "100");
    modalidade(23, 9003, "150");
    // Marks row 22 as rejected, so its 100 becomes available again for a new row.
    sql("INSERT INTO vorta_fin.item_pagamento_eletronico VALUES (1, 9003, 'R', 22)");
    // This payment names modality 23, unlike those of the Carteira cases, and so makes up the 150
    // settled in the sum below.
    sql("INSERT INTO vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento,"
        " valor_liquido, id_titulo_pagar_modalidade) VALUES (9003, 1, current_date, 150, 23)");
    abre({.chave = 9098});
    titulos().cancel();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9003}));
    // Fixes the next number of the sequence, so the id of the appended row can be checked exactly.
    // It has to come before the append, which takes that number.
    sql("ALTER SEQUENCE vorta_fin.sq_titulo_pagar_modalidade RESTART WITH 500");
    modalidades->Abre();
    linhas().append();
    EXPECT_EQ(campo("ID_TITULO_PAGAR_MODALIDADE").asInteger(), 500);
    EXPECT_EQ(campo("SEQUENCIAL_TITULO_PAGAR").asInteger(), 9003);
    EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "01");
    EXPECT_EQ(campo("DESCRICAO_MODALIDADE").asText(), "Crédito Conta Corrente");
    EXPECT_EQ(campo("CODIGO_INDICE").asInteger(), 1);
    // 1000 less (450 launched - 100 rejected - 150 settled).
    EXPECT_EQ(campo("VALOR").asDecimal(), db::Decimal(800));
    EXPECT_EQ(campo("TIPO_CONTA").asText(), "2") << "the supplier keeps a savings account";
}

// The checks a row meets when it is posted, on a title of 110.
struct Regra {
    const char* caso;
    // Changes the row while it is in edit and leaves the posting to the test body. It takes the
    // base fixture because Regra is declared ahead of RegraAoGravar; the functions cast back to
    // reach the forwarders.
    std::function<void(ModalidadeTest&)> prepara;
    // Must be "" and not null for a post that passes, because the test body reads its first
    // character.
    const char* mensagem; // empty: the post passes
    // Optional, and called only after a post that passes, once the row is in the database.
    std::function<void(ModalidadeTest&)> confere = nullptr;
    friend std::ostream& operator<<(std::ostream& o, const Regra& r) { return o << r.caso; }
};

// The lambdas and free functions that prepare a row are not members of the fixture, so they reach
// its field, SQL and read-back helpers through these public forwarders.
class RegraAoGravar : public ModalidadeTest, public ::testing::WithParamInterface<Regra> {
public:
    db::Field& f(const char* nome) { return campo(nome); }
    void sqlPublico(const std::string& s) { sql(s); }
    // Tied to row 31, the one the test body inserts; both must change together.
    std::string modalidadeGravada(const std::string& col) { return daModalidade(col, 31); }
};

// Fills in a whole PIX by key of type 03, which is checked as a CPF/CNPJ key. With the account
// type and the purpose also set, the length of the key is all that can fail. The cast holds only
// because each caller passes a RegraAoGravar.
void pix(ModalidadeTest& t, const char* chave) {
    auto& r = static_cast<RegraAoGravar&>(t);
    r.f("CODIGO_BANCO_MODALIDADE").setInteger(237);
    r.f("MODALIDADE_PAGAMENTO").setText(QStringLiteral("45"));
    r.f("TIPO_CHAVE").setText(QStringLiteral("03"));
    r.f("CHAVE_PIX").setText(QString::fromLatin1(chave));
    r.f("TIPO_CONTA").setText(QStringLiteral("2"));
    r.f("FINALIDADE_DOC").setText(QStringLiteral("20"));
}

// Sets up a slip paid from bank 341 to a supplier's account at bank 237, the pairing whose account
// number is checked for special characters.
void boleto237(ModalidadeTest& t, const char* conta) {
    auto& r = static_cast<RegraAoGravar&>(t);
    r.f("CODIGO_BANCO_MODALIDADE").setInteger(341);
    r.f("MODALIDADE_PAGAMENTO").setText(QStringLiteral("31"));
    r.f("CODIGO_BANCO_FORNECEDOR").setInteger(237);
    r.f("CODIGO_AGENCIA_FORNECEDOR").setText(QStringLiteral("1234"));
    r.f("CONTA_CORRENTE_FORNECEDOR").setText(QString::fromLatin1(conta));
}

// Switches the CNPJ/CPF check on or off in the settings table after Abre has run. The bad number
// must be refused with the setting on and accepted with it off, so the setting can't be one
// remembered from opening the list.
void favorecido(ModalidadeTest& t, bool validar, const char* cnpj) {
    auto& r = static_cast<RegraAoGravar&>(t);
    r.sqlPublico(std::string("UPDATE vorta.config_vorta SET validar_cnpj_cpf = ") + (validar ? "1" : "0"));
    r.f("CODIGO_BANCO_MODALIDADE").setInteger(237);
    r.f("RAZAO_SOCIAL_FAVORECIDO").setText(QStringLiteral("CASA DO PECUARISTA"));
    r.f("TIPO_PESSOA_FAVORECIDO").setText(QStringLiteral("J"));
    r.f("CNPJ_CPF_FAVORECIDO").setText(QString::fromLatin1(cnpj));
}

TEST_P(RegraAoGravar, RefusesWithItsMessageOrStoresTheRow) {
    const Regra& r = GetParam();
    titulo({.chave = 9010, .valor = 110});
    modalidade(31, 9010, "100", "01", 341);
    abre({.chave = 9097});
    titulos().cancel();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9010}));
    modalidades->Abre();
    // The row starts as a valid credit of 100 on a title of 110, so a refusal comes from what
    // prepara changes.
    linhas().edit();
    r.prepara(*this);
    if (*r.mensagem) {
        // A refused post throws, shows its message and leaves the row in edit, so the user can
        // correct it without typing it again.
        EXPECT_THROW(linhas().post(), db::Abort);
        EXPECT_EQ(ultima(), QString::fromUtf8(r.mensagem));
        EXPECT_EQ(linhas().state(), db::Query::State::Edit);
    } else {
        // The post runs the checks and applyUpdates writes the row to the database. Since confere
        // reads from the table and not from the dataset, it has to come after both.
        linhas().post();
        linhas().applyUpdates();
        linhas().commitUpdates();
        EXPECT_TRUE(mensagens().empty()) << ultima().toStdString();
        if (r.confere)
            r.confere(*this);
    }
}

const char* const ValorMaior = "O valor a pagar não pode ser maior que o valor do título!";
const char* const ChaveCpf = "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar.";

// The cases come mostly in pairs around a limit: an amount of 120 against 110.004, a key of 12
// characters against 11 or 14, an account with a dash against digits alone. The 14-character key
// is a CPF of 11 digits with its punctuation. The two CNPJs differ only in the last check digit.
INSTANTIATE_TEST_SUITE_P(
    Modalidade, RegraAoGravar,
    ::testing::Values(
        Regra{"amountAboveTheTitle",
              [](ModalidadeTest& mt) { static_cast<RegraAoGravar&>(mt).f("VALOR").setInteger(120); },
              ValorMaior},
        Regra{"amountRoundsToTheTitle",
              [](ModalidadeTest& mt) {
                  // Above 110 as typed, but it rounds to 110.00 and so is not greater than the
                  // title.
                  static_cast<RegraAoGravar&>(mt).f("VALOR").setDecimal(db::Decimal::parse(u"110.004"));
              },
              ""},
        Regra{"cpfKeyOf12", [](ModalidadeTest& mt) { pix(mt, "123456789012"); }, ChaveCpf},
        Regra{"cpfKeyOf11", [](ModalidadeTest& mt) { pix(mt, "52998224725"); }, "",
              [](ModalidadeTest& mt) {
                  // The field was set to "2" and the column holds "02", so the value is padded to
                  // two digits on its way to the table.
                  EXPECT_EQ(static_cast<RegraAoGravar&>(mt).modalidadeGravada("tipo_conta"), "02");
              }},
        Regra{"cpfKeyOf14", [](ModalidadeTest& mt) { pix(mt, "529.982.247-25"); }, ""},
        Regra{"pixWithoutService",
              [](ModalidadeTest& mt) {
                  pix(mt, "52998224725");
                  // Cleared after pix(), which fills it in; the message must name just this one of
                  // the four required fields.
                  static_cast<RegraAoGravar&>(mt).f("FINALIDADE_DOC").clear();
              },
              "Os campos \"Tipo de Chave\", \"Chave\", \"Tipo de Conta\" e \"Tipo do Pagamento\" da aba "
              "\"Pix\" "
              "são obrigatórios para a forma de pagamento \"X\": informe \"Tipo do Pagamento\".\nFavor "
              "Verificar!"},
        Regra{"hsbcDocToTheSameBank",
              [](ModalidadeTest& mt) {
                  // Form 03 is refused when the paying and the receiving bank are both 399; the
                  // next case is its mirror, with form 01 refused because the banks differ.
                  auto& r = static_cast<RegraAoGravar&>(mt);
                  r.f("CODIGO_BANCO_MODALIDADE").setInteger(399);
                  r.f("MODALIDADE_PAGAMENTO").setText(QStringLiteral("03"));
                  r.f("CODIGO_BANCO_FORNECEDOR").setInteger(399);
              },
              "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"},
        Regra{"hsbcCreditToAnotherBank",
              [](ModalidadeTest& mt) {
                  auto& r = static_cast<RegraAoGravar&>(mt);
                  r.f("CODIGO_BANCO_MODALIDADE").setInteger(399);
                  r.f("MODALIDADE_PAGAMENTO").setText(QStringLiteral("01"));
                  r.f("CODIGO_BANCO_FORNECEDOR").setInteger(237);
              },
              "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"},
        Regra{"bradescoSlipAccountWithDash", [](ModalidadeTest& mt) { boleto237(mt, "1234-5"); },
              "Atenção! A Conta Corrente informada(1234-5) possui caracteres especiais. Verifique o cadastro "
              "de "
              "Entidades!"},
        Regra{"bradescoSlipAccountDigits", [](ModalidadeTest& mt) { boleto237(mt, "1234567"); }, "",
              [](ModalidadeTest& mt) {
                  auto& r = static_cast<RegraAoGravar&>(mt);
                  // The expected digits come from DigitoModulo11Peso7 itself, so this checks that
                  // the digits of branch and account are worked out and stored, each in its own
                  // column, and not the arithmetic.
                  EXPECT_EQ(r.modalidadeGravada("digito_agencia_fornecedor"),
                            DigitoModulo11Peso7("1234").toStdString());
                  EXPECT_EQ(r.modalidadeGravada("digito_conta_fornecedor"),
                            DigitoModulo11Peso7("1234567").toStdString());
              }},
        Regra{"badCnpjChecked", [](ModalidadeTest& mt) { favorecido(mt, true, "11.444.777/0001-62"); },
              "CNPJ do Favorecido inválido !"},
        Regra{"goodCnpjChecked", [](ModalidadeTest& mt) { favorecido(mt, true, "11.444.777/0001-61"); }, ""},
        Regra{"badCnpjUnchecked", [](ModalidadeTest& mt) { favorecido(mt, false, "11.444.777/0001-62"); },
              ""},
        Regra{"sicoobSlipWithoutBarCode",
              [](ModalidadeTest& mt) {
                  // Nothing here fills in a bar code, and that absence is what the post refuses
                  // for bank 756 with form 11.
                  auto& r = static_cast<RegraAoGravar&>(mt);
                  r.f("CODIGO_BANCO_MODALIDADE").setInteger(756);
                  r.f("MODALIDADE_PAGAMENTO").setText(QStringLiteral("11"));
              },
              "Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."},
        Regra{
            "noPayingBank",
            [](ModalidadeTest& mt) { static_cast<RegraAoGravar&>(mt).f("CODIGO_BANCO_MODALIDADE").clear(); },
            "É necessário informar o Banco! "}),
    nomeCaso<Regra>);

// A row stores what its form of payment uses: a PIX by key turned into a
// credit leaves its key behind, a QR code turned into a key its QR code; a
// credit changed in its amount never takes the supplier's key with it.
TEST_F(ModalidadeListaTest, AFormOfPaymentStoresOnlyWhatItUses) {
    titulo({.chave = 9012, .valor = 1000});
    modalidade(51, 9012, "100", "45", 237);
    modalidade(52, 9012, "100", "47", 237);
    modalidade(53, 9012, "100", "01", 341);
    // Banrisul's PIX by bank data is paid into the account, without a key.
    modalidade(54, 9012, "100", "45", 41);
    // Row 54 has key type 05 and no key; the checks at the end expect it to stay that way.
    sql("UPDATE vorta_fin.titulo_pagar_modalidade SET tipo_chave = '05' WHERE id_titulo_pagar_modalidade = "
        "54");
    sql("UPDATE vorta_fin.titulo_pagar_modalidade SET tipo_chave = '02', chave_pix = 'A@B.COM',"
        " tipo_conta = '01', finalidade_doc = '01' WHERE id_titulo_pagar_modalidade = 51");
    sql("UPDATE vorta_fin.titulo_pagar_modalidade SET pix_qrcode = '00020126580014BR.GOV.BCB.PIX',"
        " tipo_conta = '01', finalidade_doc = '01' WHERE id_titulo_pagar_modalidade = 52");
    abre({.chave = 9094});
    titulos().cancel();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9012}));
    modalidades->Abre();
    // Changes one row and stores it. The ASSERT_TRUE leaves only this lambda, not the test, so
    // after a failed locate the checks that follow still run and fail against the unchanged row.
    const auto grava = [this](int id, const std::function<void()>& muda) {
        ASSERT_TRUE(linhas().locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), {id}));
        linhas().edit();
        muda();
        linhas().post();
        linhas().applyUpdates();
        linhas().commitUpdates();
    };
    grava(51, [this] {
        campo("MODALIDADE_PAGAMENTO").setText(QStringLiteral("01"));
        campo("CODIGO_BANCO_FORNECEDOR").setInteger(341);
    });
    // concat_ws skips nulls but not empty strings, so a plain "01" proves that the key type and
    // the key are both null. An empty key would leave a trailing bar.
    EXPECT_EQ(daModalidade("concat_ws('|', modalidade_pagamento, tipo_chave, chave_pix)", 51), "01");
    grava(52, [this] {
        campo("MODALIDADE_PAGAMENTO").setText(QStringLiteral("45"));
        campo("TIPO_CHAVE").setText(QStringLiteral("02"));
        campo("CHAVE_PIX").setText(QStringLiteral("C@D.COM"));
    });
    // Had the QR code stayed, it would follow as a fourth part after the key.
    EXPECT_EQ(daModalidade("concat_ws('|', modalidade_pagamento, tipo_chave, chave_pix, pix_qrcode)", 52),
              "45|02|C@D.COM");
    // Only the amount changes, yet the post stores the row again; neither a key type nor a key may
    // come in with it.
    grava(53, [this] { campo("VALOR").setInteger(150); });
    EXPECT_EQ(daModalidade("concat_ws('|', valor, tipo_chave, chave_pix)", 53), "150.00");
    grava(54, [this] { campo("VALOR").setInteger(120); });
    EXPECT_EQ(daModalidade("concat_ws('|', valor, tipo_chave, chave_pix)", 54), "120.00|05")
        << "a PIX by bank data never takes the supplier's key";
    EXPECT_TRUE(mensagens().empty()) << ultima().toStdString();
}

// The amount check rounds as money does everywhere, the server's way: a half
// of a cent away from zero, whichever the neighbour.
TEST_F(ModalidadeListaTest, ArredondaValorRoundsAsTheServerDoes) {
    // 110.005 and -0.125 tell this rounding from half-to-even, which would give 110.00 and -0.12.
    // 110.0049 and 110.0051 lie just on either side of the half. The values are kept as text and
    // parsed as decimals, since a binary floating-point number can't hold 110.005 exactly.
    const std::pair<const char*, const char*> casos[] = {
        {"110.004", "110.00"}, {"110.005", "110.01"}, {"110.015", "110.02"},  {"110.0051", "110.01"},
        {"-0.125", "-0.13"},   {"-0.135", "-0.14"},   {"110.0049", "110.00"}, {"110", "110.00"}};
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(TTitulo_Modalidades::ArredondaValor(db::Decimal::parse(QString::fromLatin1(valor))),
                  db::Decimal::parse(QString::fromLatin1(esperado)))
            << valor;
}

TEST_F(ModalidadeListaTest, APaidModalityCannotBeDeleted) {
    titulo({.chave = 9011});
    modalidade(41, 9011, "100");
    sql("INSERT INTO vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento,"
        " valor_liquido, id_titulo_pagar_modalidade) VALUES (9011, 1, current_date, 100, 41)");
    // The delete goes straight to the database and not through the list, so the refusal has to
    // come from the database itself. It is the payment naming modality 41 that holds the row.
    EXPECT_THROW(sql("DELETE FROM vorta_fin.titulo_pagar_modalidade WHERE id_titulo_pagar_modalidade = 41"),
                 std::exception);
}

} // namespace
