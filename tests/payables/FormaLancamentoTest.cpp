/*
 * Checks the rules that turn a paying bank, a file layout and a payment form into screen state and
 * column writes. Each test builds an Entrada with the helpers below and passes it to paginasBanco
 * for the bank's page, to formaLancamento for the state of a form code, or to mudaForma for what
 * choosing a combo item by its text writes. The Estado or Mudanca that comes back is then read
 * control by control. Absence carries meaning throughout: an optional without a value says that
 * the rule left a control or column alone, while false or an empty text says that it was
 * deliberately set. The remaining tests call tipoPessoaDocumento, recusaChavePix and pagaEmConta,
 * which answer directly from their arguments.
 */
#include "payables/Modalidade_Bancos.h"
#include "payables/Modalidade_FormaLancamento.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

using namespace formalancamento;

namespace {

// Decodes the literal as UTF-8, so accented captions and combo texts in this source compare equal
// to the ones the rules produce.
QString q(const char* t) {
    return QString::fromUtf8(t);
}

// Builds the smallest usable input: bank, form code and a fake row keyed by column name. Other
// fields keep the defaults of Entrada, which the tests below rely on to mean a stored row on an
// open list whose form has just changed. A test that needs a new row or a plain refresh must set
// inserindo or mudou itself.
Entrada entrada(std::int64_t banco, const char* codigo, std::map<QString, QString> linha = {}) {
    Entrada e;
    e.banco = banco;
    e.codigo = q(codigo);
    // The row is captured by value because the lambda outlives this function's parameter; a
    // reference capture would dangle as soon as the Entrada is returned. A column missing from the
    // map reads as a null QString, which Qt compares equal to an empty one.
    e.coluna = [linha](const QString& c) {
        auto it = linha.find(c);
        return it == linha.end() ? QString() : it->second;
    };
    return e;
}

// Folds a pending write into three outcomes: nullopt when the rule does not write the column, an
// empty text when it writes null, and the text otherwise. Expecting QString() therefore demands a
// write that empties the column, and fails if the rule merely says nothing.
std::optional<QString> escrito(const Estado& st, const char* coluna) {
    auto v = st.escrita(q(coluna));
    if (!v)
        return std::nullopt;
    return v->isNull() ? QString() : v->asText();
}

// Runs paginasBanco for each bank and layout and compares the whole set of bank pages, so a page
// left on by mistake fails as surely as one that is missing.
TEST(FormaLancamento, BankPagesFollowThePayingBankAndLayout) {
    struct Caso {
        std::int64_t banco;
        const char* leiaute;
        const char* pagina; // the one page shown; nullptr: none
    };
    // Only bank 237 is tried with more than one layout: "CNAB 240" has a page of its own, while
    // "CNAB 400" and a blank layout share TabBradesco. Banks 104 and 0 stand for a paying bank
    // without a page.
    const Caso casos[] = {
        {1, "", "TabBrasil"},     {33, "", "TabSantander"},
        {41, "", "tabBanrisul"},  {237, "CNAB 240", "TabBradescoCNAB240"},
        {237, "", "TabBradesco"}, {237, "CNAB 400", "TabBradesco"},
        {341, "", "TabItau"},     {356, "", "TabReal"},
        {399, "", "TabHSBC"},     {409, "", "TabUnibanco"},
        {745, "", "TabCitibank"}, {637, "", "tabSofisa"},
        {756, "", "TbSSicoob"},   {422, "", "tabSafra"},
        {104, "", nullptr},       {0, "", nullptr},
    };
    for (const Caso& c : casos) {
        Entrada e = entrada(c.banco, "01");
        e.leiaute = q(c.leiaute);
        const Estado st = paginasBanco(e);
        // Each page must hold an explicit true or false; an unset one would not equal the expected
        // optional. For 104 the null pagina short-circuits the condition before q could receive
        // it, so false is expected for all pages.
        for (const QString& p : paginasBancos())
            EXPECT_EQ(st.aba(p), std::optional<bool>(c.pagina && p == q(c.pagina)))
                << c.banco << " " << c.leiaute << " " << p.toStdString();
        // Choosing a bank's page also resets the previous form to a present but empty text. ASSERT
        // is needed here because the next line dereferences the optional.
        ASSERT_TRUE(st.anterior.has_value());
        EXPECT_TRUE(st.anterior->isEmpty());
    }
    // A closed list shows no page at all.
    Entrada fechada = entrada(1, "01");
    fechada.aberta = false;
    EXPECT_EQ(paginasBanco(fechada).aba(q("TabBrasil")), std::optional<bool>(false));
}

// Code "11" serves two screens at Banco do Brasil, and pagamentoFgts picks between them. With 0
// the slip tab opens and purpose "98" is written; with 1 the tax tab and the FGTS panel open and
// the purpose is not written.
TEST(FormaLancamento, BancoDoBrasilFgtsSlipDecidesTaxTabAndPurpose) {
    Entrada sem = entrada(1, "11");
    sem.pagamentoFgts = 0;
    const Estado a = formaLancamento(sem);
    EXPECT_EQ(escrito(a, "FINALIDADE_DOC"), q("98"));
    // Comparing an optional with false also requires that a value is present, so this fails if the
    // tab was merely left unset. The same holds for the other direct comparisons with true or
    // false in these tests.
    EXPECT_EQ(a.aba(q("TabTributoBB")), false);
    EXPECT_EQ(a.aba(q("TabDupBancariaBB")), true);
    EXPECT_TRUE(a.ativa(q("TabDupBancariaBB")));
    EXPECT_EQ(a.visivel(q("pnlFGTSBB")), false);
    EXPECT_EQ(a.visivel(q("pnlDadosFavorecidoBB")), false);
    EXPECT_EQ(a.visivel(q("pnlFavorecidoBB")), true);
    EXPECT_TRUE(a.tem(Acao::RecarregaGrade));

    Entrada com = entrada(1, "11");
    com.pagamentoFgts = 1;
    const Estado b = formaLancamento(com);
    // The purpose must not be written at all here; emptying it would also break the test, since
    // that counts as a write.
    EXPECT_FALSE(b.escrita(q("FINALIDADE_DOC")).has_value());
    EXPECT_EQ(b.aba(q("TabTributoBB")), true);
    EXPECT_EQ(b.visivel(q("pnlFGTSBB")), true);
    EXPECT_EQ(b.visivel(q("ckPagFGTSBB")), true);
}

TEST(FormaLancamento, BancoDoBrasilAccountEditsAndTaxPanels) {
    struct Caso {
        const char* codigo;
        bool banco, conta, item0, dup, tipoServ;
    };
    // "01" is the baseline with everything on. Each other row switches off its own part: "02" the
    // account, "10" both bank and account, "05" the first service item, "30" the slip service
    // group, and "04" the service type panel.
    const Caso casos[] = {
        {"01", true, true, true, true, true},   {"02", true, false, true, true, true},
        {"10", false, false, true, true, true}, {"05", true, true, false, true, true},
        {"30", true, true, true, false, true},  {"04", true, true, true, true, false},
    };
    for (const Caso& c : casos) {
        const Estado st = formaLancamento(entrada(1, c.codigo));
        EXPECT_EQ(st.habilitado(q("dbeCodBancoForn")), c.banco) << c.codigo;
        // Branch, account and both check digits have to move together, so one expected flag covers
        // the four fields.
        for (const char* n : {"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"})
            EXPECT_EQ(st.habilitado(q(n)), c.conta) << c.codigo << n;
        EXPECT_EQ(st.item(q("rgTipoServicoBB"), 0), c.item0) << c.codigo;
        EXPECT_EQ(st.habilitado(q("rgTipoServicoDupBB")), c.dup) << c.codigo;
        EXPECT_EQ(st.visivel(q("pnlTipoServPagBB")), c.tipoServ) << c.codigo;
    }
    // Tax rows: panels and the period caption.
    const Estado t = formaLancamento(entrada(1, "21"));
    EXPECT_EQ(t.legenda(q("lblExercicioBB")), q("Exercício (MMAAAA) / N° Parcela"));
    EXPECT_EQ(t.visivel(q("pnlIeTributoBB")), true);
    EXPECT_EQ(t.visivel(q("pnlValorOutrasEntidadesBB")), false);
    EXPECT_EQ(t.visivel(q("pnlFavorecidoBB")), false);
    EXPECT_EQ(t.visivel(q("pnlDadosFavorecidoBB")), false);
    // A credit code leaves the tax panels and caption as they were.
    const Estado c = formaLancamento(entrada(1, "01"));
    EXPECT_FALSE(c.visivel(q("pnlIeTributoBB")).has_value());
    EXPECT_FALSE(c.legenda(q("lblExercicioBB")).has_value());
}

TEST(FormaLancamento, SantanderCaptionsAndObservation) {
    Entrada e = entrada(33, "16");
    // The text shown in the combo is appended to a fixed prefix to form the caption of the tax
    // page, so the expected caption ends with exactly this text.
    e.textoCombo = q("Tributo - DARF Normal");
    const Estado st = formaLancamento(e);
    EXPECT_EQ(st.legenda(q("TabTributoSantander")),
              q("Tributos e Impostos SEM código de barras - Tributo - DARF Normal"));
    EXPECT_TRUE(st.ativa(q("TabSantander")));
    EXPECT_EQ(st.visivel(q("pnlFavorecidoSantander")), false);
    EXPECT_EQ(st.habilitado(q("dbeReferenciaTributoSantander")), true);

    // Without a combo text the stored description titles the page.
    Entrada d = entrada(33, "30", {{q("DESCRICAO_MODALIDADE"), q("Liquidação de Títulos do Próprio Banco")}});
    // The slip page takes the description bare, without a prefix such as the one the tax page puts
    // before its text.
    EXPECT_EQ(formaLancamento(d).legenda(q("TabDupBancariaSantander")),
              q("Liquidação de Títulos do Próprio Banco"));

    struct Caso {
        const char* codigo;
        bool observacao, contaCamara;
    };
    // The two flags are independent. "03" is the one code here that shows the clearing house
    // panel, and "35" the one that hides the observation; "01" and "20" show the observation
    // alone.
    for (const Caso& c : {Caso{"03", true, true}, Caso{"01", true, false}, Caso{"35", false, false},
                          Caso{"20", true, false}}) {
        const Estado s = formaLancamento(entrada(33, c.codigo));
        EXPECT_EQ(s.visivel(q("pnlObservacao")), c.observacao) << c.codigo;
        EXPECT_EQ(s.visivel(q("pnlCamaraCompensacaoSantander")), c.contaCamara) << c.codigo;
        EXPECT_EQ(s.visivel(q("pnlTipoServicoSantander")), true) << c.codigo;
        EXPECT_EQ(s.aba(q("TabCreditoCCSantander")), true);
    }
    // The payee bank is typed only off "01" and without a registered payee.
    Entrada fixo = entrada(33, "03");
    // Any registered payee number would do in place of 12; what counts is that the second check,
    // with the same code "03" and no payee set, gets the opposite answer.
    fixo.favorecido = 12;
    EXPECT_EQ(formaLancamento(fixo).habilitado(q("dbeCodBancoFornSantander")), false);
    EXPECT_EQ(formaLancamento(entrada(33, "03")).habilitado(q("dbeCodBancoFornSantander")), true);
    EXPECT_EQ(formaLancamento(entrada(33, "01")).habilitado(q("dbeCodBancoFornSantander")), false);
    // The bar-code sub-page types one code and writes the purpose.
    const Estado cb = formaLancamento(entrada(33, "11"));
    EXPECT_TRUE(cb.tem(Acao::LeiauteCodBarB));
    EXPECT_EQ(escrito(cb, "FINALIDADE_DOC"), q("98"));
}

TEST(FormaLancamento, BradescoOtherLayoutsDdaPanelByPayeeBank) {
    struct Caso {
        const char* banco;
        bool painel;
    };
    // Panel14 needs a payee bank that is filled in and differs from the paying bank 237. So "1"
    // and "341" show it, "237" hides it, and a blank bank hides it too instead of counting as a
    // different one.
    for (const Caso& c : {Caso{"1", true}, Caso{"237", false}, Caso{"", false}, Caso{"341", true}}) {
        const Estado st = formaLancamento(entrada(237, "30", {{q("CODIGO_BANCO_FORNECEDOR"), q(c.banco)}}));
        EXPECT_EQ(st.visivel(q("Panel14")), c.painel) << c.banco;
        EXPECT_TRUE(st.ativa(q("TabDDA")));
        EXPECT_EQ(st.aba(q("TabDDA")), true);
        EXPECT_EQ(st.aba(q("TabSheet_cc")), false);
    }
    // "31" keeps the DDA tab as it was and sets no active page.
    const Estado t = formaLancamento(entrada(237, "31"));
    EXPECT_EQ(t.aba(q("TabSheet_terceiro")), true);
    EXPECT_FALSE(t.aba(q("TabDDA")).has_value());
    EXPECT_TRUE(t.ativas.empty());
    // On insert "01" writes the document type, "07" the DOC/TED kind.
    Entrada n = entrada(237, "01");
    // The default is tied to inserting: the same code on a stored row, two lines below, must leave
    // TIPO_DOCUMENTO without any write, or opening an old record would change it.
    n.inserindo = true;
    EXPECT_EQ(escrito(formaLancamento(n), "TIPO_DOCUMENTO"), q("05"));
    EXPECT_FALSE(formaLancamento(entrada(237, "01")).escrita(q("TIPO_DOCUMENTO")).has_value());
    Entrada ted = entrada(237, "07");
    ted.inserindo = true;
    const Estado ts = formaLancamento(ted);
    // The column value and the tab caption describe the same choice, so both are checked on one
    // state: "C" goes with the caption "TED CIP".
    EXPECT_EQ(escrito(ts, "CAMPO_LIVRE"), q("C"));
    EXPECT_EQ(ts.legenda(q("TabSheet_doc")), q("TED CIP"));
}

// Form "45" pays by key and "47" by QR code, and the controls of one are disabled while the other
// is in use. The tax part then separates panels that are hidden from panels that are not touched.
TEST(FormaLancamento, ItauPixAndTaxPanels) {
    const Estado pix = formaLancamento(entrada(341, "45"));
    EXPECT_EQ(pix.aba(q("tbPIX")), true);
    // formaLancamento says nothing about the credit tab on a PIX form. Closing it belongs to
    // mudaForma, as the test of PIX by key or QR code checks.
    EXPECT_FALSE(pix.aba(q("TabCreditoCCItau")).has_value());
    EXPECT_TRUE(pix.ativas.empty());
    EXPECT_EQ(pix.habilitado(q("memoChave")), true);
    EXPECT_EQ(pix.habilitado(q("memoQRCode")), false);
    // The purpose "Fornecedores" is a new row's default; a stored row, or a
    // new one shown again, keeps the purpose chosen.
    EXPECT_EQ(pix.selecoes.count(q("cxDBRG_itau_pix")), 0u);
    Entrada nova = entrada(341, "45");
    // The row is now new, and mudou still has its default, which counts as a change; both
    // conditions are needed for selection 2 to appear.
    nova.inserindo = true;
    EXPECT_EQ(formaLancamento(nova).selecoes.at(q("cxDBRG_itau_pix")), 2);
    // Same new row, but shown again without a change of form. The selection must be absent from
    // the map, since even selecting the default again would override what the user picked.
    nova.mudou = false;
    EXPECT_EQ(formaLancamento(nova).selecoes.count(q("cxDBRG_itau_pix")), 0u);

    const Estado qr = formaLancamento(entrada(341, "47"));
    EXPECT_EQ(qr.habilitado(q("memoQRCode")), true);
    EXPECT_EQ(qr.habilitado(q("cxTipoChave")), false);
    EXPECT_EQ(qr.habilitado(q("memoChave")), false);

    const Estado t = formaLancamento(entrada(341, "16"));
    // This list must be shown and the next one hidden explicitly. A panel missing from the state
    // would fail either loop, because an empty optional equals neither true nor false.
    for (const char* n : {"pnlDataExercicioItau", "pnlValorOutrasEntidadesItau", "pnlCodigoPagamento",
                          "pnlTipoServicoTributoItau", "pnlNumReferenciaItau"})
        EXPECT_EQ(t.visivel(q(n)), true) << n;
    for (const char* n : {"pnlParcelaTributoItau", "pnlReceitaTributoItau", "pnlIeTributoItau",
                          "pnlDividaAtivaTributoItau", "pnlHonorarioItau"})
        EXPECT_EQ(t.visivel(q(n)), false) << n;
    EXPECT_EQ(t.legenda(q("lblExercicioItau")), q("Exercício (DDMMAAAA)"));
    // For a tax form the credit tab and the general payee panel stay untouched, while the panel
    // with the payee's data, checked between them, is actively hidden.
    EXPECT_FALSE(t.aba(q("TabCreditoCCItau")).has_value());
    EXPECT_EQ(t.visivel(q("pnlDadosFavorecidoItau")), false);
    EXPECT_FALSE(t.visivel(q("pnlFavorecidoItau")).has_value());
}

TEST(FormaLancamento, ServiceTypeItemsOnlyEverEnabled) {
    // Item 8: the second rule decides; items above it keep their state.
    const Estado itau = formaLancamento(entrada(341, "07"));
    // For the Itaú and Bradesco service groups checked here, a rule either enables an item or
    // stays silent. Items outside the enabled ones are expected to be unset and not false, so that
    // an earlier state survives.
    EXPECT_EQ(itau.item(q("rgTipoServicoItau"), 2), true);
    EXPECT_EQ(itau.item(q("rgTipoServicoItau"), 8), true);
    EXPECT_FALSE(itau.item(q("rgTipoServicoItau"), 0).has_value());
    EXPECT_FALSE(itau.item(q("rgTipoServicoItau"), 9).has_value());
    const Estado brd = formaLancamento(entrada(237, "06"));
    // The same code "06" gives two answers by layout: with a blank layout item 8 is not mentioned,
    // and with "CNAB 240" it is enabled.
    EXPECT_EQ(brd.item(q("rgTipoServicoBradesco"), 8), std::nullopt);
    Entrada b240 = entrada(237, "06");
    b240.leiaute = q("CNAB 240");
    EXPECT_EQ(formaLancamento(b240).item(q("rgTipoServicoBradesco"), 8), true);
    // The input is reused with just the code changed, so the layout is still "CNAB 240" for the
    // checks that follow.
    b240.codigo = q("04");
    const Estado c = formaLancamento(b240);
    EXPECT_EQ(c.item(q("rgTipoServicoBradesco"), 4), true);
    EXPECT_FALSE(c.item(q("rgTipoServicoBradesco"), 0).has_value());
    EXPECT_FALSE(c.item(q("rgTipoServicoBradesco"), 12).has_value());
}

// Santander and Real show the period taxes alike: the panels, the period's
// format and whether the reference can be typed ("18" and "22" leave it).
TEST(FormaLancamento, SantanderAndRealShowThePeriodTaxesAlike) {
    // Holds the control names through which each bank shows the same five roles, so a single table
    // of cases can run against both.
    struct Banco {
        std::int64_t codigo;
        QString periodo, receita, parcela, rotulo, referencia;
    };
    const Banco bancos[] = {{33, q("pnlDataExercicioSantander"), q("pnlReceitaTributoSantander"),
                             q("pnlParcelaTributoSantander"), q("lblExercicioSantander"),
                             q("dbeReferenciaTributoSantander")},
                            {356, q("pnlDataExercicio"), q("pnlReceitaTributoReal"),
                             q("pnlParcelaTributoReal"), q("lblExercicio"), q("dbeReferenciaTributo")}};
    struct Caso {
        const char* codigo;
        const char* formato;
        bool receita, parcela;
        // An empty optional stands for a code that leaves the reference field as it was. It is
        // compared with the state's own optional, so a rule that sets the field to true or false
        // would fail.
        std::optional<bool> referencia;
    };
    // "16" and "18" take a full date in the period, the others month and year. The revenue panel
    // belongs to "18", the instalment panel to "22" and "24", and the reference field is decided
    // by "16" and "17" alone.
    const Caso casos[] = {{"16", "Exercício (\"DDMMAAAA\")", false, false, true},
                          {"17", "Exercício (\"MMAAAA\")", false, false, false},
                          {"18", "Exercício (\"DDMMAAAA\")", true, false, std::nullopt},
                          {"22", "Exercício (\"MMAAAA\")", false, true, std::nullopt},
                          {"24", "Exercício (\"MMAAAA\")", false, true, std::nullopt}};
    for (const Banco& b : bancos)
        for (const Caso& c : casos) {
            const Estado st = formaLancamento(entrada(b.codigo, c.codigo));
            // Both loops share the same assertions, so each failure carries a label such as "33
            // 16" to tell which bank and code it came from.
            const std::string onde = std::to_string(b.codigo) + " " + c.codigo;
            EXPECT_EQ(st.legenda(b.rotulo), q(c.formato)) << onde;
            EXPECT_EQ(st.visivel(b.periodo), true) << onde;
            EXPECT_EQ(st.visivel(b.receita), c.receita) << onde;
            EXPECT_EQ(st.visivel(b.parcela), c.parcela) << onde;
            EXPECT_EQ(st.habilitado(b.referencia), c.referencia) << onde;
        }
}

// Covers what the table above does not: form "27" at Real, and the Unibanco groups, whose items
// are set to an explicit false as well as true.
TEST(FormaLancamento, RealReferenceAndUnibancoItems) {
    EXPECT_EQ(formaLancamento(entrada(356, "17")).habilitado(q("dbeReferenciaTributo")), false);
    EXPECT_EQ(formaLancamento(entrada(356, "16")).habilitado(q("dbeReferenciaTributo")), true);
    // "18" leaves the reference as the previous code set it.
    EXPECT_FALSE(formaLancamento(entrada(356, "18")).habilitado(q("dbeReferenciaTributo")).has_value());
    EXPECT_EQ(formaLancamento(entrada(356, "27")).visivel(q("pnlParcelaIpvaReal")), false);

    const Estado vazio = formaLancamento(entrada(409, ""));
    // With no code chosen, the service items still get a definite state: 0 to 3 are disabled, 4
    // and 5 enabled. An unset item would fail for either half.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(vazio.item(q("rgTipoServicoUnb"), i), i >= 4) << i;
    EXPECT_EQ(vazio.item(q("rgCamaraCompensacaoUnb"), 2), false);
    // The third clearing house item depends on the code: off while the code is blank, on for "01".
    EXPECT_EQ(formaLancamento(entrada(409, "01")).item(q("rgCamaraCompensacaoUnb"), 2), true);
    const Estado gps = formaLancamento(entrada(409, "07"));
    // The period is typed year first here, unlike the month-first or day-first captions expected
    // for the other banks in these tests.
    EXPECT_EQ(gps.legenda(q("lblExercicioUnb")), q("Exercício (AAAAMM)"));
    EXPECT_EQ(gps.visivel(q("pnlTipoDocumentoTribUnb")), true);
    EXPECT_EQ(gps.visivel(q("psqCodPagGPSUnb")), true);
}

// The branch panel is shown for "073" and explicitly hidden for "071". Form "081" instead asks the
// caller, through an action, to check the branch.
TEST(FormaLancamento, CitibankBranchPanel) {
    EXPECT_EQ(formaLancamento(entrada(745, "073")).visivel(q("pnlFilialCCCtb")), true);
    EXPECT_EQ(formaLancamento(entrada(745, "071")).visivel(q("pnlFilialCCCtb")), false);
    EXPECT_TRUE(formaLancamento(entrada(745, "081")).tem(Acao::ChecaFilialCitibank));
}

// The clearing house of a TED is written for a stored row and for a new one alike, whereas purpose
// "5" comes from the change rule and so appears on a new row only. Form "01" goes the other way
// and must write an empty clearing house, not just skip the column.
TEST(FormaLancamento, SofisaClearingHouseByState) {
    Entrada edita = entrada(637, "44");
    const Estado e = formaLancamento(edita);
    EXPECT_EQ(e.habilitado(q("rgpSofisaCamaraCompensacao")), false);
    EXPECT_EQ(escrito(e, "CODIGO_COMPENSACAO"), q("018"));
    EXPECT_FALSE(e.escrita(q("FINALIDADE_TED")).has_value()); // a stored row: no change rule
    Entrada novo = entrada(637, "44");
    novo.inserindo = true;
    const Estado n = formaLancamento(novo);
    EXPECT_EQ(escrito(n, "CODIGO_COMPENSACAO"), q("018"));
    EXPECT_EQ(escrito(n, "FINALIDADE_TED"), q("5"));
    // "01" empties the clearing house.
    EXPECT_EQ(escrito(formaLancamento(entrada(637, "01")), "CODIGO_COMPENSACAO"), QString());
}

TEST(FormaLancamento, NewerBanksChangeRulesWhileNew) {
    // New Banrisul "41".
    Entrada b = entrada(41, "41", {{q("FINALIDADE_TED"), q("7")}});
    // Marking the row as new lets the change rule run, since mudou keeps its default. The rule
    // fills a TED purpose only when it is blank: "7" survives here, and the same form without one
    // gets "5" below.
    b.inserindo = true;
    const Estado st = formaLancamento(b);
    EXPECT_EQ(escrito(st, "CODIGO_COMPENSACAO"), q("018"));
    EXPECT_EQ(st.habilitado(q("rgpBanrisulCamaraCompensacao")), false);
    EXPECT_FALSE(st.escrita(q("FINALIDADE_TED")).has_value()); // already set
    EXPECT_EQ(escrito(st, "INDICATIVO_FORMA_PAGAMENTO"), q("01"));
    // The rule hands back its own code as the previous form, which lets the next change know which
    // form is being left.
    EXPECT_EQ(st.anterior, q("41"));
    Entrada b2 = entrada(41, "41");
    b2.inserindo = true;
    EXPECT_EQ(escrito(formaLancamento(b2), "FINALIDADE_TED"), q("5"));

    // Sofisa: coming from a tax form empties the bar-code type; from another credit it does not.
    Entrada s = entrada(637, "01");
    s.inserindo = true;
    // The previous form decides what is emptied. Leaving tax form "16" clears the bar-code type
    // and two captions; leaving credit form "03" for the same "01" must clear neither.
    s.anterior = q("16");
    const Estado de16 = formaLancamento(s);
    EXPECT_EQ(escrito(de16, "ID_TIPO_CODBAR"), QString());
    EXPECT_TRUE(de16.tem(Acao::LimpaLegenda, q("LblBancoFornSofisa")));
    EXPECT_TRUE(de16.tem(Acao::LimpaLegenda, q("LblTipoCodigoBarraSofisa")));
    s.anterior = q("03");
    const Estado de03 = formaLancamento(s);
    EXPECT_FALSE(de03.escrita(q("ID_TIPO_CODBAR")).has_value());
    EXPECT_FALSE(de03.tem(Acao::LimpaLegenda));

    // Safra "CAB": purpose emptied, document type "OUT".
    Entrada f = entrada(422, "CAB", {{q("FINALIDADE_DOC"), q("20")}});
    // The row starts with purpose "20", so the empty purpose expected below proves that the rule
    // overwrites a filled column and does not just skip a blank one.
    f.inserindo = true;
    const Estado cab = formaLancamento(f);
    EXPECT_EQ(escrito(cab, "FINALIDADE_DOC"), QString());
    EXPECT_EQ(escrito(cab, "TIPO_DOCUMENTO"), q("OUT"));
    EXPECT_TRUE(cab.ativa(q("tabSafraTitulo")));

    // Safra "DOC": the document type and occurrence default on a new row
    // only; a stored row keeps its "Duplicata" and "Alteração".
    Entrada doc =
        entrada(422, "DOC", {{q("TIPO_DOCUMENTO"), q("DUP")}, {q("INDICATIVO_FORMA_PAGAMENTO"), q("02")}});
    // A new row shown again (its form unchanged) keeps them as well.
    for (const auto& [nova, mudou] :
         {std::pair{true, true}, std::pair{false, true}, std::pair{true, false}}) {
        doc.inserindo = nova;
        doc.mudou = mudou;
        // The defaults need both conditions, so they are expected in the first of the three
        // combinations only: a new row whose form has changed.
        const bool padrao = nova && mudou;
        const Estado sf = formaLancamento(doc);
        EXPECT_TRUE(sf.ativa(q("tabSafraContaCorrente")));
        EXPECT_EQ(sf.selecoes.count(q("rgSafraTipoDocumento")), padrao ? 1u : 0u);
        EXPECT_EQ(sf.selecoes.count(q("rgSafraCodigoOcorrencia")), padrao ? 1u : 0u);
        // Guarded because at() throws when the key is missing, which is the expected situation in
        // the two combinations without defaults.
        if (padrao) {
            EXPECT_EQ(sf.selecoes.at(q("rgSafraTipoDocumento")), 5);
            EXPECT_EQ(sf.selecoes.at(q("rgSafraCodigoOcorrencia")), 0);
        }
    }

    // Sofisa "45" new: account and PIX columns emptied on every refresh.
    Entrada p = entrada(637, "45", {{q("CHAVE_PIX"), q("a@b.com")}, {q("CODIGO_BANCO_FORNECEDOR"), q("1")}});
    p.inserindo = true;
    // Both passes use the same input, which still counts as changed, so the second must empty the
    // columns exactly as the first did. Columns that the row never held, such as TIPO_CHAVE, must
    // be written empty too.
    for (int vez = 0; vez < 2; ++vez) {
        const Estado px = formaLancamento(p);
        for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "CHAVE_PIX",
                              "TIPO_CHAVE", "PIX_QRCODE"})
            EXPECT_EQ(escrito(px, c), QString()) << c;
        // PIX form "45" at Sofisa does not record itself as the previous form, unlike "41" at
        // Banrisul above.
        EXPECT_FALSE(px.anterior.has_value());
        EXPECT_EQ(px.habilitado(q("edt_sofisa_pix_qrcode")), false);
    }
    // A stored Banrisul row: the change rule writes nothing.
    const Estado guardada = formaLancamento(entrada(41, "16"));
    EXPECT_FALSE(guardada.escrita(q("FINALIDADE_DOC")).has_value());
    EXPECT_FALSE(guardada.anterior.has_value());
}

// A refresh of a new modality whose bank and form did not change runs no
// change rule: nothing the user typed is replaced or emptied.
TEST(FormaLancamento, NewerBanksRulesWaitForARealChange) {
    // A row with the columns that the change rules fill or empty already typed in, so any
    // replacement or clearing shows up as a difference from this map.
    const std::map<QString, QString> digitado = {
        {q("TIPO_CHAVE"), q("04")},          {q("CHAVE_PIX"), q("CHAVE-77")},
        {q("PIX_QRCODE"), q("QR")},          {q("FINALIDADE_DOC"), q("10")},
        {q("FINALIDADE_TED"), q("99")},      {q("COMP_TIPO_SERVICO"), q("13")},
        {q("CODIGO_COMPENSACAO"), q("018")}, {q("CODIGO_BANCO_FORNECEDOR"), q("1")}};
    struct Caso {
        std::int64_t banco;
        const char* codigo;
        const char* camara; // the clearing house the form fixes, or the one chosen
    };
    for (const Caso c :
         {Caso{41, "45", "009"}, Caso{41, "01", "018"}, Caso{422, "CC", "018"}, Caso{637, "01", "018"},
          Caso{637, "45", "018"}, Caso{637, "47", "018"}, Caso{756, "01", "018"}, Caso{756, "30", "018"}}) {
        // Each case works on its own copy, so the clearing house put in for one bank does not leak
        // into the next.
        std::map<QString, QString> linha = digitado;
        // Some forms write their fixed clearing house on every refresh. Giving the row that same
        // code, "009" for Banrisul "45", makes such a write repeat the stored value, which the
        // loop below accepts.
        linha[q("CODIGO_COMPENSACAO")] = q(c.camara);
        Entrada e = entrada(c.banco, c.codigo, linha);
        e.inserindo = true;
        // A tax form as the previous one is the situation in which a real change to a credit form
        // empties columns, so it puts the mudou flag under the hardest condition.
        e.anterior = q("16");
        e.mudou = false;
        const Estado st = formaLancamento(e);
        // Writes are allowed as long as each repeats what the row already holds. A column that the
        // row lacks is compared with "?", so writing it fails the test, even when the written
        // value is empty.
        for (const auto& [coluna, valor] : st.escritas)
            EXPECT_EQ(valor.isNull() ? QString() : valor.asText(),
                      linha.count(coluna) ? linha.at(coluna) : QStringLiteral("?"))
                << c.banco << "/" << c.codigo << " writes " << coluna.toStdString();
        EXPECT_FALSE(st.anterior.has_value()) << c.banco << "/" << c.codigo;
        EXPECT_FALSE(st.tem(Acao::ChaveFornecedor));
        // The same refresh after a real change runs the rules.
        e.mudou = true;
        // The counterpart of the quiet run: with only mudou switched on, each case must write
        // something. Without this check the loop above could pass simply because a bank had no
        // rules.
        EXPECT_FALSE(formaLancamento(e).escritas.empty()) << c.banco << "/" << c.codigo;
    }
    // The previous form counts until the bank changes.
    Entrada pagina = entrada(637, "16");
    // With mudou off, paginasBanco must leave anterior without a value. The first test gets a
    // present, empty text instead, which is the reset for a changed bank.
    pagina.mudou = false;
    EXPECT_FALSE(paginasBanco(pagina).anterior.has_value());
}

TEST(FormaLancamento, NewerBanksSubPages) {
    // Safra "01" is none of its codes: the sub-page control stays hidden.
    const Estado safra = formaLancamento(entrada(422, "01"));
    // Hidden must be stated as false here; an unset value would leave the sub-pages of an earlier
    // code on the screen.
    EXPECT_EQ(safra.visivel(q("pgcSafraTipoDocumentos")), false);
    // Banrisul tax "17": month caption, six characters, reference hidden; "16" shows it again.
    const Estado t17 = formaLancamento(entrada(41, "17"));
    EXPECT_EQ(t17.legenda(q("LblExercicioBanrisul")), q("Exercício (MMAAAA)"));
    // The length limit has to agree with the caption: MMAAAA allows six characters, and "16" below
    // goes back to eight. If only one were updated, the field would refuse or accept a period of
    // the other length.
    EXPECT_EQ(t17.maximos.at(q("edtExercicioBanrisul")), 6);
    EXPECT_EQ(t17.visivel(q("edtBanrisulTributoNumeroReferencia")), false);
    const Estado t16 = formaLancamento(entrada(41, "16"));
    EXPECT_EQ(t16.maximos.at(q("edtExercicioBanrisul")), 8);
    EXPECT_EQ(t16.visivel(q("edtBanrisulTributoNumeroReferencia")), true);
    EXPECT_EQ(t16.visivel(q("PnlBanrisulFavorecido")), false);
    // Banrisul PIX in edit: clearing house "009", PIX controls on.
    const Estado pix = formaLancamento(entrada(41, "45"));
    // The row is a stored one, so this write comes from the rule that runs on every refresh and
    // not from the change rule.
    EXPECT_EQ(escrito(pix, "CODIGO_COMPENSACAO"), q("009"));
    EXPECT_EQ(pix.habilitado(q("pnlBanrisulPix")), true);
    EXPECT_EQ(pix.editavel(q("edt_Banrisul_chave_pix")), true);
    EXPECT_TRUE(pix.tem(Acao::CliqueTipoChave));
}

// Sofisa and Sicoob show their pages by the same rules, each with its own names.
TEST(FormaLancamento, SofisaAndSicoobShareTheirPageRules) {
    // One member for each role on the page, so that the checks below are written once and each
    // bank supplies its own control names.
    struct Banco {
        std::int64_t codigo;
        const char *controle, *credito, *camara, *bancoCredito, *boleto, *bancoBoleto, *codBarras, *seletor,
            *tributo, *referencia, *rotulo, *exercicio, *favorecido;
        const char* tributoSoSeu; // a tax code only this bank's list holds, or nullptr
        const char* creditoSoSeu; // a credit code only this bank's list holds
    };
    // The values are matched to the members by position, and all the names are plain strings, so
    // two swapped entries would still compile and test the wrong control. Keep the order of the
    // struct when adding a bank or a role.
    const Banco bancos[] = {
        {637, "pgcSofisaTipoDocumentos", "tabSofisaContaCorrente", "rgpSofisaCamaraCompensacao",
         "edtSofisaBancoFornecedor", "tabSofisaTT", "edtSofisaBancoFornecedorTT",
         "tabSofisaContasTributosComCodigoBarras", "RdGTipoLayoutTributosSofisa", "tabSofisaTributo",
         "edtSofisaTributoNumeroReferencia", "LblExercicioSofisa", "edtExercicioSofisa",
         "pnlSofisaFavorecido", "22", "44"},
        {756, "PgCSicoob", "TbSCreditoCCSicoob", "cxDBRadioGroup28", "DBEdit156", "TbSDupBancariaSicoob",
         "DBEdtCodBancoFornSicoob", "TbSContasTributosComCodigoBarrasSicoob", "RdGTipoLayoutTributosSicoob",
         "TbSTributoSicoob", "DBEdit189", "LblExercicioSicoob", "DBEditExercicioSicoob",
         "PnlFavorecidoCPF_CNPJSicoob", nullptr, nullptr},
    };
    for (const Banco& b : bancos) {
        // The assertions below mostly do not say which bank they run for; the trace adds the bank
        // code to each failure message.
        SCOPED_TRACE(b.codigo);
        // A stored TED: its clearing house, fixed; the payee's bank checked.
        const Estado ted =
            formaLancamento(entrada(b.codigo, "41", {{q("CODIGO_BANCO_FORNECEDOR"), q("237")}}));
        EXPECT_EQ(ted.visivel(q(b.controle)), true);
        EXPECT_TRUE(ted.ativa(q(b.credito)));
        EXPECT_EQ(ted.habilitado(q(b.camara)), false);
        EXPECT_EQ(escrito(ted, "CODIGO_COMPENSACAO"), q("018"));
        EXPECT_TRUE(ted.tem(Acao::ChecaBancoPagina, q(b.bancoCredito)));
        // The clearing house follows the form: "03" writes "700", where the TED "41" above writes
        // "018".
        EXPECT_EQ(escrito(formaLancamento(entrada(b.codigo, "03")), "CODIGO_COMPENSACAO"), q("700"));
        // A credit in account: the clearing house free and emptied; no bank, no check.
        const Estado cc = formaLancamento(entrada(b.codigo, "01"));
        EXPECT_EQ(cc.habilitado(q(b.camara)), true);
        // Emptying has to be a real write here. If the rule kept silent, the house of an earlier
        // TED would stay on a credit that uses none.
        EXPECT_EQ(escrito(cc, "CODIGO_COMPENSACAO"), QString());
        EXPECT_FALSE(cc.tem(Acao::ChecaBancoPagina));
        // A new TED leaves the clearing house to the change rule.
        Entrada nova = entrada(b.codigo, "41");
        // The value is the same "018" as for the stored TED above, although another rule supplies
        // it; the column must not be left blank between the two.
        nova.inserindo = true;
        EXPECT_EQ(escrito(formaLancamento(nova), "CODIGO_COMPENSACAO"), q("018"));
        // Slips: the grid and the slip bank's check.
        const Estado boleto = formaLancamento(entrada(b.codigo, "31"));
        EXPECT_TRUE(boleto.ativa(q(b.boleto)));
        // Opening the slip page must also close the credit page explicitly, since both sit under
        // the same control.
        EXPECT_EQ(boleto.aba(q(b.credito)), false);
        EXPECT_TRUE(boleto.tem(Acao::RecarregaGrade));
        EXPECT_TRUE(boleto.tem(Acao::ChecaBancoBoleto, q(b.bancoBoleto)));
        // Bills with bar code: the page's own layout selector.
        const Estado contas = formaLancamento(entrada(b.codigo, "11"));
        EXPECT_TRUE(contas.ativa(q(b.codBarras)));
        // The action carries the name of the selector, because each bank's page has its own one to
        // read the layout from.
        EXPECT_TRUE(contas.tem(Acao::LeiauteSeletor, q(b.seletor)));
        // Taxes: payee panel hidden, period by form, reference only for "16".
        const Estado t18 = formaLancamento(entrada(b.codigo, "18"));
        EXPECT_TRUE(t18.ativa(q(b.tributo)));
        EXPECT_EQ(t18.visivel(q(b.favorecido)), false);
        EXPECT_EQ(t18.visivel(q(b.referencia)), false);
        EXPECT_EQ(t18.legenda(q(b.rotulo)), q("Exercício (DDMMAAAA)"));
        EXPECT_EQ(t18.maximos.at(q(b.exercicio)), 8);
        const Estado t16 = formaLancamento(entrada(b.codigo, "16"));
        EXPECT_EQ(t16.visivel(q(b.referencia)), true);
        EXPECT_EQ(t16.visivel(q(b.favorecido)), false);
        const Estado t17 = formaLancamento(entrada(b.codigo, "17"));
        EXPECT_EQ(t17.legenda(q(b.rotulo)), q("Exercício (MMAAAA)"));
        EXPECT_EQ(t17.maximos.at(q(b.exercicio)), 6);
        // What only one bank's lists hold leaves the other's sub-pages hidden.
        for (const char* codigo : {"22", "44"}) {
            const Estado st = formaLancamento(entrada(b.codigo, codigo));
            // Sofisa owns both codes, "22" as a tax and "44" as a credit, so its control is shown
            // twice; Sicoob has null for both and must hide it twice. Each null check comes before
            // q, which would otherwise be given a null pointer.
            const bool seu = (b.tributoSoSeu && q(codigo) == q(b.tributoSoSeu)) ||
                             (b.creditoSoSeu && q(codigo) == q(b.creditoSoSeu));
            EXPECT_EQ(st.visivel(q(b.controle)), seu) << codigo;
            // When no sub-page applies, the payee panel must be switched back on explicitly, as an
            // earlier tax form would have hidden it.
            if (!seu) {
                EXPECT_EQ(st.visivel(q(b.favorecido)), true) << codigo;
            }
        }
        // PIX forms are Sofisa's only.
        const Estado pix = formaLancamento(entrada(b.codigo, "47"));
        // For Sicoob the same code "47" matches none of its lists, so the control has to be hidden
        // and nothing more is checked.
        EXPECT_EQ(pix.visivel(q(b.controle)), b.codigo == 637);
        if (b.codigo == 637) {
            EXPECT_TRUE(pix.ativa(q("tabSofisaPIX")));
            EXPECT_EQ(pix.habilitado(q("edt_sofisa_pix_qrcode")), true);
            EXPECT_EQ(pix.habilitado(q("edt_Sofisa_chave_pix")), false);
            // The purpose " Crédito em Conta" is a new row's default only.
            EXPECT_EQ(pix.selecoes.count(q("ckb_sofisa_tipo_do_pagamento")), 0u);
            // The stored row above must select nothing; making the row new is the only difference
            // that brings in selection 0.
            Entrada novaPix = entrada(b.codigo, "47");
            novaPix.inserindo = true;
            EXPECT_EQ(formaLancamento(novaPix).selecoes.at(q("ckb_sofisa_tipo_do_pagamento")), 0);
        }
    }
}

// The person type comes from the number of digits, ignoring punctuation: 11 digits give "F" and 14
// give "J". Any other length, blank included, falls back on the type passed as the second
// argument.
TEST(FormaLancamento, PersonTypeFollowsTheDocument) {
    struct Caso {
        const char *documento, *outro, *tipo;
    };
    // In the first two cases the fallback is the opposite of the expected type, which proves that
    // the document wins. "1234" has four digits, so the "F" passed in is kept.
    for (const Caso& c : {Caso{"123.456.789-09", "J", "F"}, Caso{"12.345.678/0001-95", "F", "J"},
                          Caso{"", "J", "J"}, Caso{"1234", "F", "F"}})
        EXPECT_EQ(tipoPessoaDocumento(q(c.documento), q(c.outro)), q(c.tipo)) << c.documento;
}

// Input for a row being inserted with no form code yet, as it stands before the user picks an item
// in the combo. mudaForma has to find the code from the item's text.
Entrada nova(std::int64_t banco, std::map<QString, QString> linha = {}) {
    Entrada e = entrada(banco, "", std::move(linha));
    e.inserindo = true;
    return e;
}

TEST(FormaLancamentoMudanca, RealTaxAndBarCodeItemsOnANewRow) {
    // The item is looked up by its text within the bank's own combo, and its code "18" is written
    // to the row together with the defaults of that form.
    const Mudanca darf = mudaForma(Combo::Real, q("Tributo - DARF Simples"), nova(356));
    EXPECT_EQ(escrito(darf, "MODALIDADE_PAGAMENTO"), q("18"));
    EXPECT_EQ(escrito(darf, "FINALIDADE_DOC"), q("22"));
    EXPECT_EQ(escrito(darf, "CODIGO_RECEITA_TRIBUTO"), q("6106"));
    EXPECT_EQ(escrito(darf, "VALOR_RECEITA_BRUTA_ACUMULADA"), q("0"));
    // A tax has no payee, so the payee's name and person type are emptied by an actual write; the
    // bar-code payments below must leave the name untouched.
    EXPECT_EQ(escrito(darf, "RAZAO_SOCIAL_FAVORECIDO"), QString());
    EXPECT_EQ(escrito(darf, "TIPO_PESSOA_FAVORECIDO"), QString());
    EXPECT_TRUE(darf.mostra);

    struct Caso {
        const char *fgts, *finalidade;
    };
    // PAGAMENTO_FGTS decides the purpose of the bar-code form: "1" gives "22", while "0" and a
    // blank column both give "98".
    for (const Caso& c : {Caso{"1", "22"}, Caso{"0", "98"}, Caso{"", "98"}}) {
        const Mudanca m = mudaForma(Combo::Real, q("Pagamento de Contas e Tributos com Código de Barras"),
                                    nova(356, {{q("PAGAMENTO_FGTS"), q(c.fgts)}}));
        EXPECT_EQ(escrito(m, "MODALIDADE_PAGAMENTO"), q("11"));
        EXPECT_EQ(escrito(m, "FINALIDADE_DOC"), q(c.finalidade)) << c.fgts;
        // A bar-code payment keeps its payee.
        EXPECT_FALSE(m.escrita(q("RAZAO_SOCIAL_FAVORECIDO")).has_value());
    }
    // A stored row keeps its purpose on a tax form.
    EXPECT_FALSE(mudaForma(Combo::Real, q("Tributo - DARF Normal"), entrada(356, "01"))
                     .escrita(q("FINALIDADE_DOC"))
                     .has_value());
}

TEST(FormaLancamentoMudanca, BancoDoBrasilOnlyForItsOwnPayingBank) {
    // The combo belongs to one bank, so a paying bank of 341 must produce no write at all, even
    // though the item's text is a valid one.
    EXPECT_TRUE(mudaForma(Combo::Brasil, q("Tributo - DARF Normal"), nova(341)).escritas.empty());
    const Mudanca m = mudaForma(Combo::Brasil, q("OP à disposição"), nova(1));
    EXPECT_EQ(escrito(m, "MODALIDADE_PAGAMENTO"), q("10"));
    // A payment order is collected in person and not credited, so bank and account columns left
    // from an earlier form must be emptied.
    for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CONTA_CORRENTE_FORNECEDOR"})
        EXPECT_EQ(escrito(m, c), QString()) << c;
}

// Both PIX forms are picked by text. By key, the supplier's key is asked for, the bank account is
// emptied and the typed key stays; by QR code, the key is emptied and no key is asked for.
TEST(FormaLancamentoMudanca, PixByKeyOrQrCode) {
    const Mudanca chave = mudaForma(Combo::Itau, q("PIX TRANSFERÊNCIA"), entrada(341, "01"));
    EXPECT_EQ(escrito(chave, "MODALIDADE_PAGAMENTO"), q("45"));
    EXPECT_TRUE(chave.tem(Acao::ChaveFornecedor));
    EXPECT_TRUE(chave.ativa(q("tbPIX")));
    for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                          "DIGITO_CONTA_FORNECEDOR", "PIX_QRCODE"})
        EXPECT_EQ(escrito(chave, c), QString()) << c;
    // CHAVE_PIX is left alone because the ChaveFornecedor action above deals with the key;
    // emptying it here would be a second, conflicting instruction.
    EXPECT_FALSE(chave.escrita(q("CHAVE_PIX")).has_value());
    // This row is a stored one, yet the purpose is selected: picking the form in the combo sets
    // the default, whereas formaLancamento sets it on new rows only.
    EXPECT_EQ(chave.selecoes.at(q("cxDBRG_itau_pix")), 2);
    EXPECT_EQ(chave.aba(q("TabCreditoCCItau")), false);

    Entrada b240 = entrada(237, "01");
    // The layout has to agree with the combo being tested, since bank 237 has separate pages for
    // CNAB 240 and for its other layouts.
    b240.leiaute = q("CNAB 240");
    const Mudanca qr = mudaForma(Combo::Bradesco240, q("Pix QR-CODE"), b240);
    EXPECT_EQ(escrito(qr, "MODALIDADE_PAGAMENTO"), q("47"));
    EXPECT_FALSE(qr.tem(Acao::ChaveFornecedor));
    EXPECT_EQ(escrito(qr, "CHAVE_PIX"), QString());
    EXPECT_TRUE(qr.ativa(q("TabPix")));
}

TEST(FormaLancamentoMudanca, BradescoCnab240MatchesTheExactText) {
    struct Caso {
        const char *texto, *codigo;
    };
    // Some of the list's texts end in a tab, and the match includes it: "Tributo - IPVA\t" finds
    // "25", and the same words without the tab find nothing. Trimming texts on either side would
    // therefore stop these items from being recognised.
    for (const Caso& c : {Caso{"Tributo - IPVA\t", "25"}, Caso{"Tributo - Licenciamento\t", "26"},
                          Caso{"Cadastro de favorecidos \t", "99"}, Caso{"Pix Transferência", "45"},
                          Caso{"Tributo - IPVA", nullptr}, Caso{"Cadastro de favorecidos\t", nullptr}}) {
        const Mudanca m = mudaForma(Combo::Bradesco240, q(c.texto), entrada(237, ""));
        // A null code marks a text that must match no item, in which case the form column may not
        // be written, not even with an empty value.
        if (c.codigo)
            EXPECT_EQ(escrito(m, "MODALIDADE_PAGAMENTO"), q(c.codigo)) << c.texto;
        else
            EXPECT_FALSE(m.escrita(q("MODALIDADE_PAGAMENTO")).has_value()) << c.texto;
    }
}

// Checks how the payee's bank is defaulted or cleared according to the item and the bank already
// in the row, and which controls the federal tax item changes.
TEST(FormaLancamentoMudanca, HsbcDefaultBankAndPages) {
    struct Caso {
        const char* item;
        const char* banco;
        // Has three meanings, like the helper of the same name: nullopt for no write, an empty
        // text for a column that is cleared, and a text for the bank written.
        std::optional<QString> escrito;
    };
    // A slip from another bank cannot keep 399, so it is emptied, while 341 stays. An account
    // credit fills a blank bank with 399 but respects "1". A DOC with no bank is left blank.
    const Caso casos[] = {
        {"Liquidação de Títulos em Carteira em outros Bancos", "399", QString()},
        {"Liquidação de Títulos em Carteira em outros Bancos", "341", std::nullopt},
        {"DOC - Documento de Crédito", "", std::nullopt},
        {"Crédito Conta Corrente", "", q("399")},
        {"Crédito Conta Corrente", "1", std::nullopt},
    };
    for (const Caso& c : casos) {
        const Mudanca m =
            mudaForma(Combo::HSBC, q(c.item), entrada(399, "", {{q("CODIGO_BANCO_FORNECEDOR"), q(c.banco)}}));
        EXPECT_EQ(escrito(m, "CODIGO_BANCO_FORNECEDOR"), c.escrito) << c.item << c.banco;
        // These HSBC items leave mostra off, in contrast to the Real items, where the test expects
        // it on.
        EXPECT_FALSE(m.mostra);
    }
    const Mudanca tributos = mudaForma(Combo::HSBC, q("Arrecadação de Tributos Federais"), entrada(399, ""));
    EXPECT_EQ(escrito(tributos, "FINALIDADE_DOC"), q("95"));
    EXPECT_EQ(tributos.legenda(q("TabSheet1")), q("Arrecadação de Tributos Federeais"));
    EXPECT_EQ(tributos.visivel(q("DBEdit11")), true);
    EXPECT_EQ(tributos.editavel(q("VuviveDBRadioGroup12")), false);
    // The combo can hold a blank item; choosing it must leave the row as it is and not store an
    // empty form code.
    EXPECT_TRUE(mudaForma(Combo::HSBC, q(" "), entrada(399, "")).escritas.empty());
}

TEST(FormaLancamentoMudanca, SantanderPayeeBankAndObservation) {
    struct Caso {
        const char* banco;
        bool caixa;
    };
    // "33" and "033" both count as Santander itself, so a leading zero makes no difference. With
    // any other bank, or none, the credit in account raises SomenteTransferencia and writes the
    // bank column.
    for (const Caso& c : {Caso{"33", false}, Caso{"033", false}, Caso{"341", true}, Caso{"", true}}) {
        const Mudanca m = mudaForma(Combo::Santander, q("Crédito em Conta Corrente"),
                                    entrada(33, "", {{q("CODIGO_BANCO_FORNECEDOR"), q(c.banco)}}));
        EXPECT_EQ(m.tem(Acao::SomenteTransferencia), c.caixa) << c.banco;
        EXPECT_EQ(m.escrita(q("CODIGO_BANCO_FORNECEDOR")).has_value(), c.caixa) << c.banco;
        EXPECT_EQ(escrito(m, "CODIGO_COMPENSACAO"), q("000"));
        EXPECT_FALSE(m.tem(Acao::ConsultaBancoSantander));
    }
    Entrada obs = entrada(33, "");
    // The notice needs two things: a text in the observation and a form that cannot carry it. The
    // DARF raises it, the payment order and the cashier item do not, and the same DARF without a
    // text stays quiet.
    obs.observacao = q("PAGAR SOMENTE APOS CONFERENCIA");
    EXPECT_TRUE(mudaForma(Combo::Santander, q("Tributo - DARF Normal"), obs).tem(Acao::AvisoObservacao));
    EXPECT_TRUE(
        mudaForma(Combo::Santander, q("Tributo - DARF Normal"), obs).tem(Acao::ConsultaBancoSantander));
    EXPECT_FALSE(mudaForma(Combo::Santander, q("Ordem de Pagamento/Recibo"), obs).tem(Acao::AvisoObservacao));
    EXPECT_FALSE(mudaForma(Combo::Santander, q("Caixa \"Autenticação\""), obs).tem(Acao::AvisoObservacao));
    EXPECT_FALSE(
        mudaForma(Combo::Santander, q("Tributo - DARF Normal"), entrada(33, "")).tem(Acao::AvisoObservacao));
}

TEST(FormaLancamentoMudanca, CitibankBranchOnlyForTheCheque) {
    // Walks the first five items by position, taking each text from the list itself, so rewording
    // an item does not matter but reordering does. Every item writes CODIGO_FILIAL except the one
    // at index 2.
    for (int i = 0; i < 5; ++i) {
        const Mudanca m = mudaForma(
            Combo::Citibank, q(itens(Combo::Citibank)[static_cast<std::size_t>(i)].texto), entrada(745, ""));
        EXPECT_EQ(m.escrita(q("CODIGO_FILIAL")).has_value(), i != 2) << i;
    }
}

} // namespace

namespace {

// Every PIX key type as the save and the key's exit check it: what passes
// and what is refused, pasted or typed (the key filter does not run on a
// paste), with the message naming the field.
TEST(FormaLancamentoPix, EachKeyTypeTakesItsOwnForm) {
    // The messages are compared in full, so a change of wording must be made in both places. A
    // phone key is judged on its digits, 10 to 13 with an optional leading plus: "+556191" has six
    // and is refused, as is one with spaces and a hyphen.
    const QString telefone =
        q("Atenção! A Chave PIX do tipo Telefone tem de 10 a 13 algarismos, com ou sem o sinal + à "
          "frente, sem espaços, letras ou outros sinais (como +5561912345678): corrija o campo \"Chave\".");
    const QString email = q("O padrão do Tipo Chave E-mail está incorreto\nFavor verificar.");
    // This type has two messages, and the length comes first: "123456789012" has 12 characters and
    // gets this one, while "abcdefghijk" has 11, passes the length and is refused for its letters.
    const QString cpfTamanho = q("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar.");
    const QString cpfLetras =
        q("Atenção! A Chave PIX do tipo CPF/CNPJ tem os 11 algarismos do CPF ou os 14 do CNPJ, "
          "com ou sem os sinais . - /: corrija o campo \"Chave\".");
    // Hyphens are optional, so the 36-character form and the bare 32 characters both pass, in
    // either case. A final G is enough to refuse a key of the right length, because it is not a
    // hexadecimal digit.
    const QString aleatoria = q("Atenção! A Chave PIX do tipo Chave Aleatória tem 32 algarismos e letras de "
                                "A a F, com ou sem os traços "
                                "(como 123E4567-E89B-12D3-A456-426614174000): corrija o campo \"Chave\".");
    // The emoji rows guard against counting stored units: a QString keeps such a character as two,
    // so ten digits plus one emoji has size 12, yet the expected message is the one about letters,
    // as for 11 characters. Types "05" and blank accept any text, and a blank key is not refused
    // for its form.
    const struct {
        const char* tipo;
        QString chave;
        QString mensagem; // empty: it passes
    } casos[] = {
        {"01", q("+5561912345678"), {}},
        {"01", q("+556134567890"), {}},
        {"01", q("61912345678"), {}},
        {"01", q("abc'; DROP--"), telefone},
        {"01", q("+55619\U0001F600123456"), telefone},
        {"01", q("+55 61 91234-5678"), telefone},
        {"01", q("+556191"), telefone},
        {"02", q("FINANCEIRO@BOIADEIRA.COM.BR"), {}},
        {"02", q("nome.sobrenome@empresa.com"), {}},
        {"02", q("semarroba.com"), email},
        {"02", q("nome @empresa.com"), email},
        {"02", q("nome@@empresa.com"), email},
        {"02", q("nome@empresa"), email},
        {"02", q("joão@empresa.com"), email},
        {"02", q("'; DROP--@x.com"), email},
        {"03", q("52998224725"), {}},
        {"03", q("529.982.247-25"), {}},
        {"03", q("04252011000110"), {}},
        {"03", q("123456789012"), cpfTamanho},
        {"03", q("04.252.011/0001-10"), cpfTamanho},
        {"03", q("abcdefghijk"), cpfLetras},
        {"03", q("5299822472\U0001F600"), cpfLetras},
        {"04", q("123E4567-E89B-12D3-A456-426614174000"), {}},
        {"04", q("123e4567e89b12d3a456426614174000"), {}},
        {"04", q("7F3A-91BC-BOI"), aleatoria},
        {"04", q("123E4567-E89B-12D3-A456-42661417400G"), aleatoria},
        {"05", q("qualquer texto"), {}},
        {"", q("qualquer texto"), {}},
        {"01", QString(), {}},
        {"02", q("   "), {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(recusaChavePix(q(c.tipo), c.chave), c.mensagem) << c.tipo << " " << c.chave.toStdString();
}

// The forms of payment that pay into the payee's account, bank by bank.
TEST(FormaLancamentoPix, TheFormsPaidIntoAnAccount) {
    // The answer depends on the bank as well as the code, because the same code differs between
    // banks: "02" pays into an account at 409 but not at 341 or 399.
    const struct {
        std::int64_t banco;
        // Matters for bank 237: "07" pays into an account under "PADRAO" and does not under "CNAB
        // 240".
        const char* leiaute;
        const char* codigo;
        // Matters for the PIX form of bank 41: "45" pays into an account with key type "05" but
        // not with "04". The other rows leave it blank.
        const char* tipoChave;
        bool conta;
    } casos[] = {
        {341, "", "01", "", true},         {341, "", "02", "", false},
        {341, "", "10", "", false},        {341, "", "45", "", false},
        {341, "", "31", "", false},        {341, "", "43", "", true},
        {1, "", "03", "", true},           {1, "", "04", "", false},
        {33, "", "05", "", true},          {33, "", "10", "", false},
        {237, "CNAB 240", "01", "", true}, {237, "CNAB 240", "07", "", false},
        {237, "PADRAO", "07", "", true},   {237, "PADRAO", "02", "", false},
        {399, "", "02", "", false},        {399, "", "05", "", true},
        {409, "", "02", "", true},         {409, "", "04", "", false},
        {745, "", "072", "", true},        {745, "", "073", "", false},
        {41, "", "45", "05", true},        {41, "", "45", "04", false},
        {41, "", "41", "", true},          {422, "", "TED", "", true},
        {422, "", "CHQ", "", false},       {637, "", "44", "", true},
        {637, "", "04", "", false},        {756, "", "43", "", true},
        {756, "", "31", "", false},        {104, "", "01", "", false},
    };
    // The last row, bank 104, has no rules here, so even the common code "01" must answer false
    // instead of falling back on another bank's list.
    for (const auto& c : casos)
        EXPECT_EQ(pagaEmConta(c.banco, q(c.leiaute), q(c.codigo), q(c.tipoChave)), c.conta)
            << c.banco << " " << c.leiaute << " " << c.codigo << " " << c.tipoChave;
}

} // namespace
