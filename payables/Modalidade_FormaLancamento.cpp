/*
 * Works out what the payment-modality dialog shows and writes for a form of payment, as data by
 * control and column name rather than by touching a widget. formaLancamento() finds the row of the
 * paying bank and layout, runs its display rule and then its change rules on the same Estado, so
 * the order of the two decides which entry counts. mudaForma() is a separate path, for a choice in
 * a combo with a fixed list, and gives a Mudanca. The checks near the end return a refusal text,
 * empty when the value is accepted.
 */
#include "Modalidade_FormaLancamento.h"
#include "Modalidade_Bancos.h"

#include "platform/db/Decimal.h"
#include "platform/db/Error.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace formalancamento {

namespace {

// Reads the literal as UTF-8, which the accented captions need: as Latin-1 the two bytes of "í"
// would become two characters.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

// Compares whole codes, unlike contido(): "1" is not in {"01", "10"}. The codes must be plain
// ASCII or Latin-1.
template <class Lista> bool em(const QString& codigo, const Lista& lista) {
    return std::any_of(lista.begin(), lista.end(), [&](const char* c) { return codigo == QLatin1String(c); });
}
// A template parameter cannot be deduced from a braced list, so this overload names the type. The
// empty angle brackets in its body pick the template above; without them the function would call
// itself without end.
bool em(const QString& codigo, std::initializer_list<const char*> lista) {
    return em<>(codigo, lista);
}

// The newer banks test whether the code occurs in a list text; an empty code never matches.
bool contido(const QString& codigo, const char* lista) {
    // A search for a piece of text, not a comparison of items: "30" is found in "20, 30, 31", but
    // so would be "0, 3". It holds as long as the code is a whole one. The empty test comes first
    // because QString::contains() finds an empty text in any text.
    return !codigo.isEmpty() && QString::fromLatin1(lista).contains(codigo);
}

// A code's text as a number, 0 when it is none (an empty column).
db::Decimal numero(const QString& texto) {
    // A decimal comma becomes a point before parsing, so "1,5" is read as 1.5. Just the conversion
    // error is turned into zero; any other exception passes to the caller.
    try {
        return db::Decimal::parse(QString(texto).replace(QLatin1Char(','), QLatin1Char('.')));
    } catch (const db::ConversionError&) {
        return {};
    }
}

// Declared ahead because methods of Regras take it by reference; its definition and the banks'
// data come further down.
struct PaginasNovo;

// One run of a display rule: the input, held by reference, so it must outlive the object, and the
// result being built. Tabs, visibility, captions, items and selections are kept by name, so a
// later entry replaces an earlier one, and a rule may set a general value and correct it
// afterwards. Active pages, column writes and steps are appended and keep their order.
struct Regras {
    const Entrada& e;
    Estado st;

    void aba(const char* n, bool v) { st.abas[s(n)] = v; }
    void ativa(const char* n) { st.ativas.push_back(s(n)); }
    void visivel(const char* n, bool v) { st.visiveis[s(n)] = v; }
    void habilita(const char* n, bool v) { st.habilitados[s(n)] = v; }
    void editavel(const char* n, bool v) { st.editaveis[s(n)] = v; }
    void legenda(const char* n, const QString& t) { st.legendas[s(n)] = t; }
    void item(const char* n, int i, bool v) { st.itens[{s(n), i}] = v; }
    void seleciona(const char* n, int i) { st.selecoes[s(n)] = i; }
    // Appended even when the column was written before; Estado::escrita() searches from the end,
    // so the last write counts.
    void escreve(const char* c, const db::Value& v) { st.escritas.emplace_back(s(c), v); }
    void esvazia(std::initializer_list<const char*> cs) {
        for (const char* c : cs)
            escreve(c, db::Value());
    }
    // Just records the step with the control it is for, if it has one; nothing runs here. The
    // steps stay in the order in which the rules asked for them.
    void passo(Acao a, const char* alvo = "") { st.passos.push_back({a, s(alvo)}); }
    // The column as the writes so far leave it.
    QString atual(const char* c) const {
        // The run's own writes come before the stored row, so a rule that runs second sees what
        // the first one decided for the column and not the old value.
        if (auto v = st.escrita(s(c)))
            return v->asText();
        return e.valor(s(c));
    }
    // Blanks alone count as empty, since columns may come padded.
    bool vazio(const char* c) const { return atual(c).trimmed().isEmpty(); }
    // A default the display writes: on a new row whose bank or form of
    // payment was just chosen, never on a refresh or a stored row.
    bool padraoNovo() const { return e.inserindo && e.mudou; }

    // Shows one sub-page of a bank: its tab and the active page; the others' tabs hidden.
    void mostra(const char* sub, std::initializer_list<const char*> todas) {
        // Each listed tab gets an entry, true for one and false for the rest, so the sub-page of
        // the previous form of payment does not stay visible. A tab left out of the list gets no
        // entry at all.
        for (const char* t : todas)
            aba(t, QLatin1String(t) == QLatin1String(sub));
        ativa(sub);
    }
    // What favorecido() shows of the payee: Ambos is the name panel with the panel of person type
    // and document, Nome the first without the second, Nenhum neither of them.
    enum class Fav { Ambos, Nome, Nenhum, Igual };
    void favorecido(const QString& sufixo, Fav f) {
        if (f == Fav::Igual)
            return;
        // For Itaú no entry is made for the name panel, whatever is asked: Fav::Nome there comes
        // down to hiding the panel of person type and document.
        if (sufixo != u"Itau")
            st.visiveis[QStringLiteral("pnlFavorecido") + sufixo] = f != Fav::Nenhum;
        st.visiveis[QStringLiteral("pnlDadosFavorecido") + sufixo] = f == Fav::Ambos;
    }

    void brasil();
    void santander();
    void itau();
    void real();
    void unibanco();
    void citibank();
    void bradesco240();
    void bradesco();
    void tributos(const QString& sufixo, const char* codigo, std::initializer_list<int> marcas);
    void tributoComPeriodo(const QString& sufixo, const char* rotulo, const char* rotuloReferencia,
                           const char* referencia);
    void MostraFormaLancamentoBanrisul();
    void MostraFormaLancamentoSafra();
    void MostraFormaLancamentoSofisa();
    void MostraFormaLancamentoSicoob();
    void inicioNovo(const PaginasNovo& b);
    void mostraNovo(const PaginasNovo& b, const char* sub);
    bool paginasComunsNovo(const PaginasNovo& b);
    bool creditoNovo(const PaginasNovo& b);
    void ajustaNovo(const AjusteNovo& b);
};

// Tax panels by role, in the columns' order of the rules' tables.
const char* const papeis[] = {"pnlFGTS",
                              "pnlDataExercicio",
                              "pnlParcelaTributo",
                              "pnlReceitaTributo",
                              "pnlValorOutrasEntidades",
                              "pnlIeTributo",
                              "pnlDividaAtivaTributo",
                              "pnlTipoServicoTributo"};
// Positions in papeis, in the same order: tributos() uses the number both as the index of the name
// and as the mark to look for. With {PERIODO, IE} the panels 1 and 5 are shown and the other six
// hidden. A panel added to one list must be added at the same place in the other.
enum { FGTS, PERIODO, PARCELA, RECEITA, OUTRAS, IE, DIVIDA, SERVICO };

// Writes an entry for all eight panels, false for those without a mark, so nothing stays from the
// tax chosen before. An empty list of marks hides the whole set.
void Regras::tributos(const QString& sufixo, const char* /*codigo*/, std::initializer_list<int> marcas) {
    for (int p = 0; p < 8; ++p) {
        QString nome = QString::fromLatin1(papeis[p]) + sufixo;
        // Real's period panel has no bank suffix in its name, while its other tax panels have one;
        // without this case the entry would go to another name.
        if (p == PERIODO && sufixo == u"Real")
            nome = QStringLiteral("pnlDataExercicio");
        st.visiveis[nome] = std::find(marcas.begin(), marcas.end(), p) != marcas.end();
    }
}

// The taxes Santander and Real show alike (16, 17, 18, 22 to 24): the panels,
// the period's format and whether the reference can be typed.
void Regras::tributoComPeriodo(const QString& sufixo, const char* rotulo, const char* rotuloReferencia,
                               const char* referencia) {
    const QString& c = e.codigo;
    // The reference's label and edit change together. "16" opens them and "17" closes them, so
    // going from one to the other puts them right again.
    const auto podeReferencia = [&](bool v) {
        habilita(rotuloReferencia, v);
        habilita(referencia, v);
    };
    if (c == u"16") {
        tributos(sufixo, "16", {PERIODO, OUTRAS, SERVICO});
        legenda(rotulo, s("Exercício (\"DDMMAAAA\")"));
        podeReferencia(true);
    } else if (c == u"17") {
        tributos(sufixo, "17", {PERIODO, OUTRAS, SERVICO});
        legenda(rotulo, s("Exercício (\"MMAAAA\")"));
        podeReferencia(false);
    } else if (c == u"18") {
        // From here on the reference gets no entry: this form and "22" to "24" decide the panels
        // and the caption and leave the enabling out of the result.
        tributos(sufixo, "18", {PERIODO, RECEITA, OUTRAS, SERVICO});
        legenda(rotulo, s("Exercício (\"DDMMAAAA\")"));
    } else if (em(c, {"22", "23", "24"})) {
        tributos(sufixo, "22", {PERIODO, PARCELA, IE, DIVIDA, SERVICO});
        legenda(rotulo, s("Exercício (\"MMAAAA\")"));
    }
}

// Goes over the code twice: first for the sub-page and the payee panels, then for the tax panels
// and the caption of the period. A last group sets single controls whatever the code is.
void Regras::brasil() {
    const QString& c = e.codigo;
    const auto subs = {"TabCreditoCCBB", "TabDupBancariaBB", "TabTributoBB"};
    if (em(c, {"01", "02", "03", "04", "05", "10"})) {
        mostra("TabCreditoCCBB", subs);
        favorecido(QStringLiteral("BB"), Fav::Ambos);
    } else if (em(c, {"30", "31"})) {
        mostra("TabDupBancariaBB", subs);
        favorecido(QStringLiteral("BB"), Fav::Ambos);
        passo(Acao::RecarregaGrade);
    } else if (c == u"11") {
        mostra("TabDupBancariaBB", subs);
        // Bar-code payments use the slip sub-page; with pagamentoFgts at 1 the tax tab is offered
        // beside it. This must come after mostra(), which has just hidden that tab. Without the
        // FGTS payment the purpose is written as "98"; with it the column is left as it is.
        aba("TabTributoBB", e.pagamentoFgts == 1);
        favorecido(QStringLiteral("BB"), Fav::Nome);
        if (e.pagamentoFgts != 1)
            escreve("FINALIDADE_DOC", "98");
        passo(Acao::RecarregaGrade);
    } else if (em(c, {"16", "17", "18", "21", "22", "23", "24"})) {
        mostra("TabTributoBB", subs);
        favorecido(QStringLiteral("BB"), Fav::Nenhum);
    }
    const QString bb = QStringLiteral("BB");
    const char* rotulo = "lblExercicioBB";
    if (c == u"16") {
        tributos(bb, "16", {PERIODO, OUTRAS});
        legenda(rotulo, s("Exercício (DDMMAAAA)"));
    } else if (c == u"17") {
        tributos(bb, "17", {PERIODO, OUTRAS});
        legenda(rotulo, s("Exercício (MMAAAA)"));
    } else if (c == u"18") {
        tributos(bb, "18", {PERIODO, RECEITA, OUTRAS});
        legenda(rotulo, s("Exercício (MMAAAA)"));
    } else if (c == u"21") {
        tributos(bb, "21", {PERIODO, IE});
        legenda(rotulo, s("Exercício (MMAAAA) / N° Parcela"));
    } else if (em(c, {"22", "23", "24"})) {
        tributos(bb, "22", {PERIODO, PARCELA, OUTRAS, IE, DIVIDA});
        legenda(rotulo, s("Exercício (MMAAAA)"));
    } else if (c == u"11") {
        // With the FGTS payment its panel is the one shown; without it the empty list hides all
        // eight. The type is spelled out because a conditional expression cannot choose between
        // two bare braced lists.
        tributos(bb, "11",
                 e.pagamentoFgts == 1 ? std::initializer_list<int>{FGTS} : std::initializer_list<int>{});
    }
    // From here on the entries are made for any code, true or false, so a control closed by one
    // form opens again with the next. "02" closes the payee's branch and account but leaves the
    // bank open; "10" closes the bank as well; "01" opens them all.
    habilita("dbeCodBancoForn", c != u"10");
    for (const char* n : {"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"})
        habilita(n, !em(c, {"02", "10"}));
    item("rgTipoServicoBB", 0, c != u"05");
    habilita("rgTipoServicoDupBB", !em(c, {"30", "31"}));
    visivel("pnlTipoServPagBB", c != u"04");
    visivel("ckPagFGTSBB", c == u"11");
}

void Regras::santander() {
    const QString& c = e.codigo;
    ativa("TabSantander");
    // The captions follow the text of the combo; while that is empty, the description stored in
    // the row takes its place.
    const QString d = e.textoCombo.isEmpty() ? e.valor(QStringLiteral("DESCRICAO_MODALIDADE")) : e.textoCombo;
    const auto subs = {"TabCreditoCCSantander", "TabDupBancariaSantander", "TabTributoSantander",
                       "TabIpvaSantander", "TabContasTributosComCodigoBarrasSantander"};
    const QString sa = QStringLiteral("Santander");
    const QString semCodigo = s("Tributos e Impostos SEM código de barras - ") + d;
    if (em(c, {"01", "03", "05", "10", "20", "35"})) {
        mostra("TabCreditoCCSantander", subs);
        legenda("TabCreditoCCSantander", d);
        favorecido(sa, Fav::Ambos);
    } else if (c == u"11") {
        mostra("TabContasTributosComCodigoBarrasSantander", subs);
        legenda("TabContasTributosComCodigoBarrasSantander", d);
        favorecido(sa, Fav::Ambos);
        passo(Acao::LeiauteCodBarB);
        // Written here whatever pagamentoFgts holds, unlike brasil() and real(), which write "98"
        // when the payment is not of FGTS.
        escreve("FINALIDADE_DOC", "98");
        passo(Acao::RecarregaGrade);
    } else if (em(c, {"16", "17", "18", "22", "23", "24"})) {
        mostra("TabTributoSantander", subs);
        legenda("TabTributoSantander", semCodigo);
        favorecido(sa, Fav::Nenhum);
    } else if (em(c, {"25", "26", "27"})) {
        mostra("TabIpvaSantander", subs);
        legenda("TabIpvaSantander", semCodigo);
        favorecido(sa, Fav::Nenhum);
    } else if (em(c, {"30", "31"})) {
        mostra("TabDupBancariaSantander", subs);
        legenda("TabDupBancariaSantander", d);
        favorecido(sa, Fav::Ambos);
        passo(Acao::RecarregaGrade);
    }
    // Can be called for any form: a code that is not one of the shared taxes matches no branch
    // there and adds nothing.
    tributoComPeriodo(sa, "lblExercicioSantander", "lblReferenciaTributoSantander",
                      "dbeReferenciaTributoSantander");
    // The account type and the clearing house go with "03"; the other credit forms hide both. A
    // slip or tax code is in neither list and makes no entry for them.
    if (c == u"03") {
        visivel("pnlTipoContaSantander", true);
        visivel("pnlCamaraCompensacaoSantander", true);
    } else if (em(c, {"01", "05", "10", "20", "35"})) {
        visivel("pnlTipoContaSantander", false);
        visivel("pnlCamaraCompensacaoSantander", false);
    }
    if (em(c, {"01", "03", "05", "10", "20", "35"}))
        visivel("pnlTipoServicoSantander", true);
    // Decides again over the false that formaLancamento() entered before the rule. "35" is a
    // credit form without this panel. Troca::santander() relies on the same five forms for its
    // notice, so the two lists must change together.
    visivel("pnlObservacao", em(c, {"01", "03", "05", "10", "20"}));
    // The payee's bank is open to change when the form is not "01" and the row has no payee
    // number: "03" with favorecido 0 opens the edit and its lookup, "03" with favorecido 12 closes
    // them, and "01" closes them in both cases.
    const bool banco = c != u"01" && e.favorecido == 0;
    habilita("dbeCodBancoFornSantander", banco);
    habilita("psqBancoSantander1", banco);
}

// Itaú and Bradesco CNAB 240 share their tax, account and service-type rules.
void itauBradesco(Regras& r, bool itau) {
    // The two banks' controls have the same base names and differ in the suffix, so one routine
    // serves both: `itau` picks the suffix and the lists that differ. It writes straight into the
    // state of the calling rule, after that rule has chosen the sub-page.
    const QString& c = r.e.codigo;
    const QString sufixo = itau ? QStringLiteral("Itau") : QStringLiteral("Bradesco");
    const QByteArray suf = sufixo.toLatin1();
    const auto nome = [&](const char* base) { return QString::fromLatin1(base) + sufixo; };
    // Itaú's panel has no suffix in its name, so the general way of building names would miss it.
    const QString pagamento =
        itau ? QStringLiteral("pnlCodigoPagamento") : QStringLiteral("pnlCodigoPagamentoBradesco");
    // How one tax form looks: the codes it serves, its tax panels, three more panels and the
    // caption of the period. The initializer lists do not own their elements, which live as long
    // as the local array `linhas`; a Linha must not be kept beyond this function.
    struct Linha {
        std::initializer_list<const char*> codigos;
        std::initializer_list<int> marcas; // tax panels shown
        bool honorario, codigoPagamento, referencia;
        const char* rotulo;
    };
    const Linha linhas[] = {
        {{"16"}, {PERIODO, OUTRAS, SERVICO}, false, true, true, "Exercício (DDMMAAAA)"},
        {{"17"}, {PERIODO, OUTRAS, SERVICO}, false, false, false, "Exercício (MMAAAA)"},
        {{"18"}, {PERIODO, RECEITA, OUTRAS, SERVICO}, false, false, false, "Exercício (DDMMAAAA)"},
        {{"22"}, {PERIODO, PARCELA, IE, DIVIDA, SERVICO}, true, false, false, "Exercício (MMAAAA)"},
    };
    for (const Linha& l : linhas) {
        // A form without a row here gets no entry for the tax panels, neither shown nor hidden;
        // for those forms the sub-page choice of the calling rule is what counts.
        if (std::none_of(l.codigos.begin(), l.codigos.end(),
                         [&](const char* k) { return c == QLatin1String(k); }))
            continue;
        // Starts at PERIODO, so the FGTS panel at position 0 gets no entry for these two banks.
        // The bounds also tie this loop to the enum: a role added after SERVICO would be left out.
        for (int p = PERIODO; p <= SERVICO; ++p)
            r.st.visiveis[QString::fromLatin1(papeis[p]) + sufixo] =
                std::find(l.marcas.begin(), l.marcas.end(), p) != l.marcas.end();
        r.st.visiveis[nome("pnlHonorario")] = l.honorario;
        r.st.visiveis[pagamento] = l.codigoPagamento;
        r.st.visiveis[nome("pnlNumReferencia")] = l.referencia;
        r.st.legendas[nome("lblExercicio")] = QString::fromUtf8(l.rotulo);
    }
    // PIX controls. The purpose is a new row's default: one the user chose
    // stays through every refresh and reopening.
    if (c == u"45" || c == u"47") {
        // "45" pays by key and "47" by QR code: the key's type and text are open for the first,
        // the QR text for the second. Both codes set all three controls, so going from one to the
        // other closes what the first had opened.
        const bool chave = c == u"45";
        const bool padrao = r.padraoNovo();
        if (itau) {
            r.habilita("cxTipoChave", chave);
            r.habilita("memoChave", chave);
            r.habilita("memoQRCode", !chave);
            if (padrao)
                r.seleciona("cxDBRG_itau_pix", 2);
        } else {
            r.habilita("cxDBRG_tipo_chave_pix", chave);
            r.habilita("DBM_chave_pix", chave);
            r.habilita("DBM_pix_qrcode", !chave);
            if (padrao)
                r.seleciona("cxDBRG_tipo_do_pagamento", 0);
        }
    }
    // Closes the payee's branch and account with their digits and labels for "02" and "10"; any
    // other code, PIX included, opens them.
    const bool conta = !em(c, {"02", "10"});
    for (const char* base : {"dbAgForn", "dbDigAgForn", "dbCcForn", "dbDigCcForn", "lblAgForn",
                             "lblDigAgForn", "lblContaForn", "lblDigContaForn"})
        r.st.habilitados[nome(base)] = conta;
    // Service-type items: enabled when the code is in the item's list; the others kept.
    // Vectors: a conditional's initializer lists would not outlive the statement.
    using L = std::vector<const char*>;
    const L comum0 = {"01", "02", "03", "05", "10", "41"}, comum1 = {"01", "02", "03", "10", "41"};
    const L item2 = itau ? L{"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}
                         : L{"01", "02", "03", "05", "10", "30", "31", "41", "43"};
    const L item3 = itau ? L{"16", "17", "18", "19", "21", "22", "25", "27", "28", "29"}
                         : L{"16", "17", "18", "19", "21", "22", "25", "27"};
    const L item4 = itau ? L{"01", "02", "03", "10", "41", "60"} : L{"01", "02", "03", "04", "10", "41"};
    // The position is the radio item that the list rules: listas[0] decides item 0 and listas[7]
    // item 7. For Itaú, "05" is in the lists of items 0, 2 and 5, and the rule after the loop adds
    // item 8; items 1, 3, 4, 6 and 7 get no entry. A change in the order of the radio group needs
    // the same change here.
    const L listas[] = {comum0, comum1, item2, item3, item4, comum0, comum1, comum1};
    const QString servico = nome("rgTipoServico");
    for (int i = 0; i < 8; ++i)
        if (em(c, listas[i]))
            r.st.itens[{servico, i}] = true;
    // Item 8 gets two rules in a row and the second decides; items above keep their state.
    const L oitava = itau ? item2 : L{"01", "02", "03", "05", "06", "10", "30", "31", "41", "43"};
    if (em(c, oitava))
        r.st.itens[{servico, 8}] = true;
    const QString dup = nome("rgTipoServicoDup");
    // The slip sub-page's service types are a second radio group with its own numbering. Item 0
    // takes "13" for Itaú alone, while item 1 below takes it for both banks.
    const L dup0 = itau ? L{"13", "30", "31"} : L{"30", "31"};
    if (em(c, dup0))
        r.st.itens[{dup, 0}] = true;
    if (em(c, {"13", "30", "31"}))
        r.st.itens[{dup, 1}] = true;
    if (em(c, {"19", "28"}))
        r.st.itens[{dup, 2}] = true;
    (void)suf;
}

void Regras::itau() {
    const QString& c = e.codigo;
    const QString it = QStringLiteral("Itau");
    if (em(c, {"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"})) {
        mostra("TabCreditoCCItau",
               {"TabCreditoCCItau", "TabDupBancariaItau", "TabTributoItau", "TabIpvaItau", "tbPIX"});
        favorecido(it, Fav::Ambos);
    } else if (em(c, {"13", "19", "28", "30", "31"})) {
        mostra("TabDupBancariaItau",
               {"TabCreditoCCItau", "TabDupBancariaItau", "TabTributoItau", "TabIpvaItau", "tbPIX"});
        favorecido(it, Fav::Ambos);
        // Decided inside this group because it divides the slip forms: "30" and "31" show the
        // panel, while "13", "19" and "28" hide it.
        visivel("pnlPagadorItau", em(c, {"30", "31"}));
        passo(Acao::RecarregaGrade);
    } else if (em(c, {"16", "17", "18", "22"})) {
        mostra("TabTributoItau", {"TabDupBancariaItau", "TabTributoItau", "TabIpvaItau", "tbPIX"});
        favorecido(it, Fav::Nome);
    } else if (em(c, {"25", "27"})) {
        mostra("TabIpvaItau",
               {"TabCreditoCCItau", "TabDupBancariaItau", "TabTributoItau", "TabIpvaItau", "tbPIX"});
        favorecido(it, Fav::Nome);
    } else if (em(c, {"45", "47"})) {
        // The PIX tab is shown but not asked for as the active page; that comes from Troca::pix()
        // when the user picks the form in the combo. The payee panels get no entry for these two
        // codes.
        aba("tbPIX", true);
        for (const char* t : {"TabDupBancariaItau", "TabTributoItau", "TabIpvaItau"})
            aba(t, false);
    }
    // Runs for any code, after the sub-page is chosen: it adds the tax panels, the PIX controls,
    // the account fields and the service-type items that Itaú shares with Bradesco.
    itauBradesco(*this, true);
}

// Built like brasil(), with the taxes shared with santander() taken from tributoComPeriodo() and
// the remaining codes handled after it.
void Regras::real() {
    const QString& c = e.codigo;
    const auto subs = {"TabCreditoCCReal", "TabDupBancariaReal", "TabTributoReal", "TabIpvaReal"};
    const QString re = QStringLiteral("Real");
    if (em(c, {"01", "02", "03", "10", "20", "41", "43"})) {
        mostra("TabCreditoCCReal", subs);
        favorecido(re, Fav::Ambos);
    } else if (em(c, {"30", "31"})) {
        mostra("TabDupBancariaReal", subs);
        favorecido(re, Fav::Ambos);
        passo(Acao::RecarregaGrade);
    } else if (c == u"11") {
        mostra("TabDupBancariaReal", subs);
        aba("TabTributoReal", e.pagamentoFgts == 1);
        favorecido(re, Fav::Nome);
        if (e.pagamentoFgts != 1)
            escreve("FINALIDADE_DOC", "98");
        passo(Acao::RecarregaGrade);
    } else if (em(c, {"16", "17", "18", "19", "22", "23", "24"})) {
        mostra("TabTributoReal", subs);
        favorecido(re, Fav::Nenhum);
    } else if (em(c, {"25", "26", "27"})) {
        mostra("TabIpvaReal", subs);
        favorecido(re, Fav::Nenhum);
    }
    // The names passed here carry no bank suffix, unlike Santander's, so they are given in full
    // instead of being built from `re`.
    tributoComPeriodo(re, "lblExercicio", "lblReferenciaTributo", "dbeReferenciaTributo");
    if (c == u"19") {
        tributos(re, "19", {SERVICO});
    } else if (c == u"11") {
        // With the FGTS payment just its panel remains of the tax set, and without it none does,
        // which matches the tax tab shown or hidden above.
        tributos(re, "11",
                 e.pagamentoFgts == 1 ? std::initializer_list<int>{FGTS} : std::initializer_list<int>{});
    } else if (em(c, {"01", "02", "03", "10"})) {
        visivel("pnlFGTSReal", false);
        visivel("pnlDataExercicio", false);
    }
    visivel("pnlParcelaIpvaReal", c != u"27");
    habilita("dbeCodBancoFornReal", c != u"01");
    habilita("psqBancoReal1", c != u"01");
    // For "02" and "10" the account and its digit are closed, while the branch gets no entry,
    // unlike brasil(). Being decided for any code, both open again when another form is chosen.
    habilita("dbCcFornReal", !em(c, {"02", "10"}));
    habilita("dbDigCcFornReal", !em(c, {"02", "10"}));
    habilita("rgTipoServicoDupReal", !em(c, {"30", "31"}));
    visivel("ckPagFGTSReal", c == u"11");
}

// Unibanco numbers its forms its own way: in its combo "05", "06" and "07" are DARF Simples, DARF
// Normal and GPS, where other banks have credits. The tax rules that go by "16", "17" and "18"
// therefore cannot be reused, and the panels are listed here by name.
void Regras::unibanco() {
    const QString& c = e.codigo;
    const auto subs = {"TabCreditoCCUnb", "TabDupBancariaUnb", "TabTributoUnb"};
    const QString un = QStringLiteral("Unb");
    if (em(c, {"01", "02", "03", "04"})) {
        mostra("TabCreditoCCUnb", subs);
        favorecido(un, Fav::Ambos);
    } else if (em(c, {"30", "31"})) {
        mostra("TabDupBancariaUnb", subs);
        favorecido(un, Fav::Ambos);
        passo(Acao::RecarregaGrade);
    } else if (em(c, {"05", "06", "07"})) {
        mostra("TabTributoUnb", subs);
        favorecido(un, Fav::Nome);
        for (const char* p :
             {"pnlFGTSUnb", "pnlParcelaTributoUnb", "pnlIeTributoUnb", "pnlDividaAtivaTributoUnb"})
            visivel(p, false);
        for (const char* p :
             {"pnlDataExercicioUnb", "pnlValorOutrasEntidadesUnb", "pnlTipoServicoTributoUnb"})
            visivel(p, true);
        // "07" is the GPS of this bank's combo: it shows the document type and takes the period as
        // year and month, while the two DARF forms take a full date.
        visivel("pnlTipoDocumentoTribUnb", c == u"07");
        legenda("lblExercicioUnb", c == u"07" ? s("Exercício (AAAAMM)") : s("Exercício (AAAAMMDD)"));
        // The reference is closed for "05", DARF Simples, and open for the other two taxes.
        habilita("lblReferenciaTributoUnb", c != u"05");
        habilita("dbeReferenciaTributoUnb", c != u"05");
    }
    // Outside the branches, so that any other form hides the revenue panel and the payment-code
    // lookup again.
    visivel("pnlReceitaTributoUnb", c == u"05");
    visivel("psqCodPagGPSUnb", c == u"07");
    item("rgCamaraCompensacaoUnb", 2, c == u"01");
    for (int i = 0; i < 4; ++i)
        item("rgTipoServicoUnb", i, em(c, {"01", "02"}));
    // Items 4 and 5 also stay open while no form of payment is chosen yet. "01" opens items 0 to 3
    // and closes these two, "04" does the reverse, and "30" closes all six.
    for (int i = 4; i < 6; ++i)
        item("rgTipoServicoUnb", i, c == u"04" || c.isEmpty());
}

// Citibank's codes have three digits, so none of them meets the two-digit rules of the other
// banks. "071", "072", "073" and "083" are credits and "081" is the slip.
void Regras::citibank() {
    const QString& c = e.codigo;
    const auto subs = {"TabCreditoCCCtb", "TabDupBancariaCtb"};
    const QString ct = QStringLiteral("Ctb");
    bool credito = false;
    if (em(c, {"071", "072", "073", "083"})) {
        mostra("TabCreditoCCCtb", subs);
        favorecido(ct, Fav::Ambos);
        credito = true;
    } else if (c == u"081") {
        mostra("TabDupBancariaCtb", subs);
        favorecido(ct, Fav::Ambos);
        passo(Acao::RecarregaGrade);
    }
    // The branch goes with the cheque form "073"; Troca::citibank() empties the branch column when
    // another item is chosen.
    visivel("pnlFilialCCCtb", c == u"073");
    // Whatever the code: the dialog runs the branch check when the credit tab shows.
    (void)credito;
    passo(Acao::ChecaFilialCitibank);
}

// Bradesco with its CNAB 240 rules: this routine picks the sub-page and the payee panels and
// leaves the field rules to itauBradesco(). bradesco() below is a separate rule with tabs and
// codes of its own.
void Regras::bradesco240() {
    const QString& c = e.codigo;
    const auto subs = {"TabCreditoCCBradesco", "TabDupBancariaBradesco",           "TabTributoBradesco",
                       "TabIpvaBradeco",       "TabContasTributosComCodigoBarras", "TabPix"};
    const QString br = QStringLiteral("Bradesco");
    if (em(c, {"01", "02", "03", "04", "05", "10", "41", "43"})) {
        mostra("TabCreditoCCBradesco", subs);
        favorecido(br, Fav::Ambos);
    } else if (c == u"11") {
        mostra("TabContasTributosComCodigoBarras", subs);
        favorecido(br, Fav::Ambos);
        passo(Acao::LeiauteCodBarB);
    } else if (em(c, {"19", "30", "31"})) {
        mostra("TabDupBancariaBradesco", subs);
        favorecido(br, Fav::Ambos);
        passo(Acao::RecarregaGrade);
    } else if (em(c, {"16", "17", "18", "22"})) {
        mostra("TabTributoBradesco", subs);
        favorecido(br, Fav::Nome);
    } else if (em(c, {"25", "27"})) {
        mostra("TabIpvaBradeco", subs);
        favorecido(br, Fav::Nome);
    } else if (em(c, {"45", "47"})) {
        // Written out instead of calling mostra(), which would also ask for the active page. Here
        // the tabs alone are decided; Troca::pix() asks for the active page when the form is
        // picked.
        for (const char* t : subs)
            aba(t, QLatin1String(t) == QLatin1String("TabPix"));
    }
    itauBradesco(*this, false);
}

void Regras::bradesco() {
    const QString& c = e.codigo;
    const char* const pags[] = {"TabSheet_cc", "TabSheet_doc", "TabSheet_terceiro", "TabSheet_ChequeOp",
                                "TabDDA"};
    // Shows tab n of the five and hides the other four. It does not choose the active page, which
    // is why the branches call ativa() beside it.
    const auto so = [&](int n) {
        for (int i = 0; i < 5; ++i)
            aba(pags[i], i == n);
    };
    if (c == u"01") {
        ativa("TabSheet_cc");
        legenda("TabSheet_cc", s("Crédito em Conta Corrente"));
        so(0);
        // The document type is given to a new row; a stored one keeps its own.
        if (e.inserindo)
            escreve("TIPO_DOCUMENTO", "05");
    } else if (c == u"05") {
        ativa("TabSheet_cc");
        legenda("TabSheet_cc", s("Crédito em Conta Corrente Real Time"));
        so(0);
    } else if (em(c, {"03", "07", "08"})) {
        ativa("TabSheet_doc");
        // One tab serves three forms, so its caption has to be set each time: "03" is the DOC,
        // "07" and "08" are the two kinds of TED.
        legenda("TabSheet_doc", c == u"03" ? s("DOC - Documento de Ordem de Crédito")
                                           : (c == u"07" ? s("TED CIP") : s("TED STR")));
        so(1);
        if (c == u"07" && e.inserindo)
            escreve("CAMPO_LIVRE", "C");
    } else if (c == u"02") {
        ativa("TabSheet_ChequeOp");
        so(3);
    } else if (c == u"31") {
        for (int i = 0; i < 4; ++i)
            aba(pags[i], i == 2);
    } else if (c == u"30") {
        ativa("TabDDA");
        legenda("TabDDA", s("Rastreamento de Titulos (DDA)"));
        so(4);
        // The panel is for a slip of another bank, so it needs a payee bank that is filled and is
        // not 237. Compared as a number, "0237" is still 237: "341" shows the panel, while "237",
        // "0237" and a blank column hide it. Troca::bradesco() repeats the test for the combo.
        const QString banco = e.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).trimmed();
        visivel("Panel14", !banco.isEmpty() && banco.toLongLong() != 237);
    }
}

// What the newer banks' display routines share: their sub-pages, payee panel,
// slip, bar-code and tax pages, told once per bank as data.
struct PaginasNovo {
    const char* controle;                  // the sub-page control
    std::array<const char*, 5> subpaginas; // nullptr past the last
    const char* favorecido;                // the payee panel shown first
    const char *boletos, *boleto, *bancoBoleto;
    const char *codBarras, *seletorCodBarras;
    const char *tributos, *tributo;
    std::array<const char*, 6> camposTributo; // hidden on the tax page; "16" shows them again
    const char *rotuloExercicio, *exercicio;
    // Sofisa and Sicoob: the credit page and its clearing house.
    const char *creditos, *credito, *camara, *camaraFixa, *bancoCredito;
};

// The values are given by position, so a field added to or moved in PaginasNovo needs the same
// change in all three tables. The five credit fields at the end are null because Banrisul's credit
// forms are handled in its own routine, which does not call creditoNovo().
const PaginasNovo banrisulNovo = {
    "pgcBanrisulTipoDocumentos",
    {"tabBanrisulContaCorrente", "tabBanrisulTT", "tabBanrisulContasTributosComCodigoBarras",
     "tabBanrisulTributo", nullptr},
    "PnlBanrisulFavorecido",
    "20, 30, 31",
    "tabBanrisulTT",
    "edtBanrisulBancoFornecedorTT",
    "tabBanrisulContasTributosComCodigoBarras",
    "RdGTipoLayoutTributosBanrisul",
    "16, 17, 18",
    "tabBanrisulTributo",
    {"lblBanrisulTributoNumeroReferencia", "edtBanrisulTributoNumeroReferencia",
     "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento",
     "ettBanrisulTributoCodPagamento"},
    "LblExercicioBanrisul",
    "edtExercicioBanrisul",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};
// The one of the three tables that fills all five sub-pages: the last is the PIX page, which
// MostraFormaLancamentoSofisa() shows by itself. "20" stands among the taxes here and not among
// the slips.
const PaginasNovo sofisaNovo = {
    "pgcSofisaTipoDocumentos",
    {"tabSofisaContaCorrente", "tabSofisaTT", "tabSofisaContasTributosComCodigoBarras", "tabSofisaTributo",
     "tabSofisaPIX"},
    "pnlSofisaFavorecido",
    "30, 31",
    "tabSofisaTT",
    "edtSofisaBancoFornecedorTT",
    "tabSofisaContasTributosComCodigoBarras",
    "RdGTipoLayoutTributosSofisa",
    "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27",
    "tabSofisaTributo",
    {"lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia", "lblSofisaTributoCodPagamento",
     "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento"},
    "LblExercicioSofisa",
    "edtExercicioSofisa",
    "01, 03, 04, 05, 41, 43, 44, 50, 70",
    "tabSofisaContaCorrente",
    "rgpSofisaCamaraCompensacao",
    "03, 41, 43, 44",
    "edtSofisaBancoFornecedor",
};
// The control names follow no common pattern, so they are given one by one; the loops over
// subpaginas skip the null that fills the fifth place.
const PaginasNovo sicoobNovo = {
    "PgCSicoob",
    {"TbSCreditoCCSicoob", "TbSDupBancariaSicoob", "TbSContasTributosComCodigoBarrasSicoob",
     "TbSTributoSicoob", nullptr},
    "PnlFavorecidoCPF_CNPJSicoob",
    "30, 31",
    "TbSDupBancariaSicoob",
    "DBEdtCodBancoFornSicoob",
    "TbSContasTributosComCodigoBarrasSicoob",
    "RdGTipoLayoutTributosSicoob",
    "16, 17, 18",
    "TbSTributoSicoob",
    {"Label310", "DBEdit189", "Label320", "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob",
     "DBText25"},
    "LblExercicioSicoob",
    "DBEditExercicioSicoob",
    "01, 03, 05, 41, 43",
    "TbSCreditoCCSicoob",
    "cxDBRadioGroup28",
    "03, 41, 43",
    "DBEdit156",
};

// Step 1: the sub-page control and its tabs hidden, the payee panel shown.
void Regras::inicioNovo(const PaginasNovo& b) {
    // Hides everything first, so a code that no later step handles leaves no sub-page of the form
    // before it. Later entries replace these, which is why this has to run before mostraNovo() and
    // before the tax branch that hides the payee panel.
    visivel(b.controle, false);
    for (const char* t : b.subpaginas)
        if (t)
            aba(t, false);
    visivel(b.favorecido, true);
}

// Shows one of a newer bank's sub-pages, with its sub-page control.
void Regras::mostraNovo(const PaginasNovo& b, const char* sub) {
    // Puts back the control that inicioNovo() hid; without this the chosen tab would be shown
    // inside a hidden control.
    visivel(b.controle, true);
    for (const char* t : b.subpaginas)
        if (t)
            aba(t, QLatin1String(t) == QLatin1String(sub));
    ativa(sub);
}

// The slip, bar-code and tax forms, alike on the newer banks; false when the
// code is none of them.
bool Regras::paginasComunsNovo(const PaginasNovo& b) {
    const QString& c = e.codigo;
    // Slips are tested first, so a code listed under both slips and taxes would be treated as a
    // slip. The grid is reloaded before the slip's bank is checked, in the order the steps are
    // recorded.
    if (contido(c, b.boletos)) {
        mostraNovo(b, b.boleto);
        passo(Acao::RecarregaGrade);
        passo(Acao::ChecaBancoBoleto, b.bancoBoleto);
    } else if (c == u"11") {
        mostraNovo(b, b.codBarras);
        passo(Acao::LeiauteSeletor, b.seletorCodBarras);
    } else if (contido(c, b.tributos)) {
        mostraNovo(b, b.tributo);
        // The payee panel and the reference and payment-code fields are hidden;
        // "16" shows the fields again, never the payee panel.
        for (const char* o : b.camposTributo)
            visivel(o, c == u"16");
        visivel(b.favorecido, false);
        // The caption and the greatest length must agree: "16" and "18" take a full date,
        // DDMMAAAA, 8 characters, and the other taxes a month, MMAAAA, 6 characters. With "17",
        // "032024" fills the field.
        const bool dia = em(c, {"16", "18"});
        legenda(b.rotuloExercicio, dia ? s("Exercício (DDMMAAAA)") : s("Exercício (MMAAAA)"));
        st.maximos[s(b.exercicio)] = dia ? 8 : 6;
    } else {
        // Nothing has been changed at this point, so the caller can go on to another group of
        // forms, as Sofisa does with PIX.
        return false;
    }
    return true;
}

// Sofisa's and Sicoob's credit forms: the clearing house follows the form,
// fixed for DOC and TED (stored modalities only), emptied for the others.
bool Regras::creditoNovo(const PaginasNovo& b) {
    const QString& c = e.codigo;
    // Returns before any entry is made, so the caller can safely offer the same code to
    // paginasComunsNovo().
    if (!contido(c, b.creditos))
        return false;
    mostraNovo(b, b.credito);
    habilita(b.camara, true);
    // The clearing house was opened just above and is closed again for the forms that have a fixed
    // one. "03" gets "700" and the others of the list get "018". For a new row the same values
    // come from ajustaNovo(), so here they are written for a stored row in editing.
    if (contido(c, b.camaraFixa)) {
        habilita(b.camara, false);
        if (e.editando && !e.inserindo)
            escreve("CODIGO_COMPENSACAO", c == u"03" ? "700" : "018");
    } else if (e.mudou) {
        // A clearing house the user picks stays until the form changes.
        escreve("CODIGO_COMPENSACAO", db::Value());
    }
    // An empty column reads as 0 through numero(), so the check of the bank is asked for when
    // there is a bank to check.
    if (numero(e.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))) > db::Decimal())
        passo(Acao::ChecaBancoPagina, b.bancoCredito);
    return true;
}

// Banrisul's display rule. Its credit page also takes the PIX "45", so the credit forms are
// written out here; the slip, bar-code and tax forms come from the routine it shares with the
// other newer banks.
void Regras::MostraFormaLancamentoBanrisul() {
    const QString& c = e.codigo;
    inicioNovo(banrisulNovo);
    // Emptied before the branches below, which append their own clearing house for some forms:
    // being later, those writes are the ones that count.
    if (e.inserindo && e.mudou)
        esvazia({"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
    if (contido(c, "01, 03, 05, 10, 41, 43, 45")) {
        mostraNovo(banrisulNovo, "tabBanrisulContaCorrente");
        habilita("rgpBanrisulCamaraCompensacao", true);
        // The PIX controls are closed for the whole group and opened again further down for "45".
        // The order matters: a later entry for the same name replaces this one, so the two blocks
        // cannot be swapped.
        habilita("pnlBanrisulPix", false);
        habilita("ckb_Banrisul_tipo_chave_pix", false);
        habilita("ckb_Banrisul_tipo_conta_pix", false);
        editavel("edt_Banrisul_chave_pix", false);
        for (const char* n : {"edtBanrisulAgenciaFornecedor", "edtBanrisulBancoFornecedor",
                              "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
                              "edtBanrisulDigitoContaCorrenteFornecedor"})
            editavel(n, true);
        habilita("btnBanrisulBancoFornecedor", true);
        if (numero(e.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))) > db::Decimal())
            passo(Acao::ChecaBancoPagina, "edtBanrisulBancoFornecedor");
        // Replaces the entry made at the top of this block. "01" and "10" leave the clearing house
        // to the user; the other forms of the group have it decided for them.
        habilita("rgpBanrisulCamaraCompensacao", !contido(c, "03, 05, 41, 43, 45"));
        if (contido(c, "01, 03, 05, 41, 43")) {
            // "03" and "05" get "700", and "41" and "43" get "018"; "01" enters this block and
            // writes nothing. Without editing the display changes but the column does not.
            if (e.editando) {
                if (contido(c, "03, 05"))
                    escreve("CODIGO_COMPENSACAO", "700");
                else if (contido(c, "41, 43"))
                    escreve("CODIGO_COMPENSACAO", "018");
            }
        } else if (c == u"45") {
            habilita("pnlBanrisulPix", true);
            habilita("ckb_Banrisul_tipo_chave_pix", true);
            habilita("ckb_Banrisul_tipo_conta_pix", true);
            editavel("edt_Banrisul_chave_pix", true);
            habilita("rgpBanrisulCamaraCompensacao", false);
            if (e.editando)
                escreve("CODIGO_COMPENSACAO", "009");
        }
        // Asked for on any form of this group, after the PIX controls have received their state,
        // and not just for "45".
        passo(Acao::CliqueTipoChave);
    } else {
        // The result is not needed: there is no further group to try, and a code that belongs to
        // none keeps what inicioNovo() set, with the sub-pages hidden and the payee panel shown.
        paginasComunsNovo(banrisulNovo);
    }
}

// Safra's forms are letters and not numbers, and it has two sub-pages, so it does without a
// PaginasNovo table and repeats the same order: hide everything, show the payee, then pick one
// sub-page.
void Regras::MostraFormaLancamentoSafra() {
    const QString& c = e.codigo;
    const auto subs = {"tabSafraContaCorrente", "tabSafraTitulo"};
    visivel("pgcSafraTipoDocumentos", false);
    for (const char* t : subs)
        aba(t, false);
    visivel("PnlSafraFavorecido", true);
    if (e.inserindo && e.mudou)
        esvazia({"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
    if (contido(c, "CC, DOC, TED, CHQ")) {
        visivel("pgcSafraTipoDocumentos", true);
        mostra("tabSafraContaCorrente", subs);
        visivel("pnlSafraCamaraCompensacao", c != u"CHQ");
        // The form itself fixes the clearing house: "DOC" selects item 0, "TED" item 1 and "CC"
        // item 2, and the group is closed to the user. "CHQ" has no clearing house, so its panel
        // is hidden and nothing is selected.
        if (c != u"CHQ") {
            legenda("tabSafraContaCorrente", s("DOC / TED / Crédito em Conta"));
            seleciona("rgpSafraCamaraCompensacao", c == u"DOC" ? 0 : (c == u"TED" ? 1 : 2));
            habilita("rgpSafraCamaraCompensacao", false);
        } else {
            legenda("tabSafraContaCorrente", s("Cheque Administrativo"));
        }
        for (const char* n :
             {"edtSafraBancoFornecedor", "edtSafraAgenciaFornecedor", "edtSafraDigitoAgenciaFornecedor",
              "edtSafraContaCorrenteFornecedor", "edtSafraDigitoContaCorrenteFornecedor"})
            editavel(n, true);
        habilita("btnSafraBancoFornecedor", true);
        if (numero(e.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))) > db::Decimal())
            passo(Acao::ChecaBancoPagina, "edtSafraBancoFornecedor");
        // The defaults of a new row: a stored row, or a new one refreshed,
        // keeps what the user chose.
        if (padraoNovo()) {
            seleciona("rgSafraTipoDocumento", 5);
            seleciona("rgSafraCodigoOcorrencia", 0);
        }
    } else if (contido(c, "CAB, COB")) {
        visivel("pgcSafraTipoDocumentos", true);
        mostra("tabSafraTitulo", subs);
        legenda("tabSafraTitulo", s("Liquidação de cobrança"));
        passo(Acao::RecarregaGrade);
        passo(Acao::ChecaBancoBoleto, "edtSafraBancoFornecedorTT");
        // Fills blanks instead of going by padraoNovo(): whatever the column holds after the
        // writes so far is kept, and an empty one gets the default, on a stored row too.
        if (vazio("TIPO_DOCUMENTO"))
            seleciona("rgSafraTipoDocumentoTT", 5);
        if (vazio("INDICATIVO_FORMA_PAGAMENTO"))
            seleciona("rgSafraCodigoOcorrenciaTT", 0);
    }
}

void Regras::MostraFormaLancamentoSofisa() {
    const QString& c = e.codigo;
    inicioNovo(sofisaNovo);
    // The second call is made when the first returns false, so a code is handled by one group at
    // most and no second sub-page replaces the first.
    if (creditoNovo(sofisaNovo) || paginasComunsNovo(sofisaNovo))
        return;
    if (contido(c, "45, 47")) {
        mostraNovo(sofisaNovo, "tabSofisaPIX");
        // "45" opens the key's type and text, "47" the QR text. All three get an entry for both
        // codes, so a change between the two closes the other's fields.
        habilita("ckb_Sofisa_tipo_chave_pix", c == u"45");
        habilita("edt_Sofisa_chave_pix", c == u"45");
        habilita("edt_sofisa_pix_qrcode", c == u"47");
        if (padraoNovo())
            seleciona("ckb_sofisa_tipo_do_pagamento", 0);
    }
}

void Regras::MostraFormaLancamentoSicoob() {
    // The same order as Sofisa, without a PIX group: "45" or "47" would end with the sub-pages
    // hidden and the payee panel shown.
    inicioNovo(sicoobNovo);
    if (!creditoNovo(sicoobNovo))
        paginasComunsNovo(sicoobNovo);
}

// The newer banks' change rules: only while the modality is new, and only
// when its bank or form of payment changed.
void Regras::ajustaNovo(const AjusteNovo& b) {
    // A stored row and a mere refresh leave here, so the clearing below cannot erase what the user
    // has entered. After the common step the code enters one branch at most: credit, PIX, slip or
    // tax. The writes go behind those of the display rule, so for the same column these count.
    if (!e.inserindo || !e.mudou)
        return;
    const QString& c = e.codigo;
    const char* limpaBoleto[] = {"CODIGO_BARRA_BOLETO",    "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                                 "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                                 "DATA_PAGAMENTO_BOLETO"};
    const char* limpaTributo[] = {"ID_FGTS",
                                  "NUMERO_LACRE_CONECT_SOCIAL",
                                  "DIGITO_LACRE_CONECT_SOCIAL",
                                  "CODIGO_RECEITA_TRIBUTO",
                                  "NUMERO_REFERENCIA_TRIBUTO",
                                  "TIPO_CONTRIBUINTE",
                                  "ID_CONTRIBUINTE",
                                  "NOME_CONTRIBUINTE",
                                  "EXERCICIO",
                                  "VALOR_OUTRAS_ENTIDADES",
                                  "CODIGO_PARAMETRO_PAG_INSS",
                                  "DESCRICAO_PARAMETRO_PAG_INSS",
                                  "ID_PARAMETRO_PAGAMENTO_INSS"};
    const char* limpaTransf[] = {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED",
                                 "INDICATIVO_FORMA_PAGAMENTO"};
    const char* limpaConta[] = {"CODIGO_BANCO_FORNECEDOR",   "BANCO_CREDITO",
                                "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};
    // Takes the array by reference to keep its length: passed by value it would become a plain
    // pointer, which the range loop cannot walk.
    const auto limpa = [&](auto& grupo) {
        for (const char* k : grupo)
            escreve(k, db::Value());
    };
    const bool siglas = b.siglas;
    // Step 1.
    escreve("TIPO_PESSOA_FAVORECIDO", "F");
    escreve("TIPO_CONTRIBUINTE", 2);
    // A bank stored as 0 becomes an empty column. An empty one also reads as 0 and is just emptied
    // again, so a real bank number is what survives this step.
    if (numero(atual("CODIGO_BANCO_FORNECEDOR")).isZero())
        escreve("CODIGO_BANCO_FORNECEDOR", db::Value());
    if (siglas) {
        escreve("INDICATIVO_FORMA_PAGAMENTO", "01");
        escreve("TIPO_DOCUMENTO", "OUT");
    }
    if (contido(c, b.credito)) {
        if (b.camara)
            habilita(b.camara, true);
        limpa(limpaBoleto);
        limpa(limpaTributo);
        // Safra received "01" for this column in the first step and must keep it; the other banks
        // empty it here and get their "01" further down.
        if (!siglas)
            escreve("INDICATIVO_FORMA_PAGAMENTO", db::Value());
        escreve("VALOR_DOCUMENTO", db::Value());
        passo(Acao::LimpaEdit, b.codBarra);
        // For the other banks the bar-code type and its two captions are cleared when the form
        // before was not a credit. At Banrisul a change from "30" to "01" clears them and one from
        // "03" to "01" does not. An empty `anterior` means there was no form before, and nothing
        // is cleared.
        if (siglas) {
            escreve("FINALIDADE_DOC", db::Value());
        } else if (!e.anterior.isEmpty() && !contido(e.anterior, b.anteriores)) {
            escreve("ID_TIPO_CODBAR", db::Value());
            passo(Acao::LimpaLegenda, b.lblBanco);
            passo(Acao::LimpaLegenda, b.lblTipo);
        }
        passo(Acao::FechaGrade);
        if (!siglas) {
            // With finalidadesDoUsuario, as Banrisul has it, a purpose or service type already
            // filled stays and the blanks get the default. Otherwise all three columns are
            // overwritten whenever the form changes.
            if (b.finalidadesDoUsuario) {
                if (vazio("FINALIDADE_TED"))
                    escreve("FINALIDADE_TED", "5");
                if (vazio("FINALIDADE_DOC"))
                    escreve("FINALIDADE_DOC", "20");
                if (vazio("COMP_TIPO_SERVICO"))
                    escreve("COMP_TIPO_SERVICO", "01");
            } else {
                escreve("FINALIDADE_TED", "5");
                escreve("FINALIDADE_DOC", "20");
                escreve("COMP_TIPO_SERVICO", "01");
            }
            // Emptied above with the credit columns, so always "01" here.
            escreve("INDICATIVO_FORMA_PAGAMENTO", "01");
            // `fixos` decides both things: a form in the list has the clearing house closed and
            // its code written, "700" for "03" and "018" for the rest. A form outside it keeps the
            // control opened above, and the column is emptied for the user to choose.
            if (contido(c, b.fixos)) {
                if (b.camara)
                    habilita(b.camara, false);
                escreve("CODIGO_COMPENSACAO", c == u"03" ? "700" : "018");
            } else {
                escreve("CODIGO_COMPENSACAO", db::Value());
            }
        }
        // Kept for the next change, where it tells whether the user comes from another credit form
        // or from a slip or tax.
        st.anterior = c;
        if (b.pixNaConta && c == u"45") {
            // PIX on the account page is a credit form too, so the clearing house has just been
            // written above. This later write takes its place.
            escreve("CODIGO_COMPENSACAO", "009");
            const QString tipo = atual("TIPO_CHAVE");
            if (tipo != u"05") {
                limpa(limpaConta);
                esvazia({"TIPO_CHAVE", "CHAVE_PIX"});
            }
            esvazia({"PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                     "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                     "DATA_PAGAMENTO_BOLETO"});
            passo(Acao::ChaveFornecedor);
            passo(Acao::CliqueTipoChave);
        }
    } else if (b.pixLimpaConta && contido(c, "45, 47")) {
        // Reached when the bank's credit list does not take the PIX codes, as Sofisa's does not;
        // Banrisul's "45" was already handled by the credit branch. The payee's bank and account
        // are emptied together with the key, the QR text and the slip's fields.
        limpa(limpaConta);
        esvazia({"TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                 "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                 "DATA_PAGAMENTO_BOLETO"});
    } else if (siglas && contido(c, b.boletos)) {
        // The columns are named one by one instead of using limpaTransf, which would also empty
        // INDICATIVO_FORMA_PAGAMENTO and lose the "01" that the first step wrote for this bank.
        esvazia({"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED"});
        limpa(limpaTributo);
        limpa(limpaBoleto);
        esvazia({"FINALIDADE_DOC", "ID_TIPO_CODBAR"});
        passo(Acao::LimpaLegenda, b.lblBanco);
        passo(Acao::LimpaLegenda, b.lblTipo);
    } else if (!siglas && contido(c, b.boletos) && (b.autenticacaoComoBoleto || c != u"20")) {
        // "20" comes in here when autenticacaoComoBoleto is set, as for Banrisul. Otherwise it
        // passes on to the tax branch, which takes it if the bank's tax list has it: Sofisa's
        // does, Sicoob's does not, and then nothing more than the first step is done.
        limpa(limpaTransf);
        limpa(limpaTributo);
        limpa(limpaBoleto);
        escreve("FINALIDADE_DOC", "3");
        st.anterior = c;
    } else if (!siglas && contido(c, b.tributo)) {
        // The tax columns themselves are not emptied as a group, since this is the form that uses
        // them; what is cleared is the transfer, the slip, the bar-code type and the document
        // value.
        limpa(limpaTransf);
        limpa(limpaBoleto);
        esvazia({"ID_TIPO_CODBAR", "VALOR_DOCUMENTO"});
        passo(Acao::LimpaEdit, b.codBarra);
        passo(Acao::LimpaLegenda, b.lblBanco);
        passo(Acao::LimpaLegenda, b.lblTipo);
        passo(Acao::FechaGrade);
        // "16" keeps the reference and the payment code, the same form for which
        // paginasComunsNovo() shows those fields. For the other taxes the fields are hidden, so a
        // value left in them would go unseen.
        if (c != u"16")
            esvazia({"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS",
                     "DESCRICAO_PARAMETRO_PAG_INSS"});
        escreve("FINALIDADE_DOC", "3");
        st.anterior = c;
    }
}

// Runs one bank's display rule on the state the dialog has so far.
template <void (Regras::*regra)()> void aplica(const Entrada& e, Estado& st) {
    // The state is moved into the rule and back, so the rule adds to the entries already made and
    // can replace them. The method is a template argument, which gives each rule a plain function
    // of the type that a bank's row can hold.
    Regras r{e, std::move(st)};
    (r.*regra)();
    st = std::move(r.st);
}

} // namespace

// The lists are searched by contido(), so the order of the codes in them does not matter, but each
// code must be written whole. `credito` decides which branch a form takes, `anteriores` is
// compared with the form before it, and `fixos` is looked at inside the credit branch.
const AjusteNovo ajusteBanrisul = {.codBarra = "edtBanrisulCodBarraTT",
                                   .lblBanco = "LblBancoFornBanrisul",
                                   .lblTipo = "LblTipoCodigoBarraBanrisul",
                                   .camara = "rgpBanrisulCamaraCompensacao",
                                   .credito = "01, 03, 10, 41, 43, 45",
                                   .anteriores = "01, 10, 03, 41, 43, 45",
                                   .fixos = "03, 41, 43, 10",
                                   .boletos = "20, 30, 31",
                                   .tributo = "16, 17, 18",
                                   .finalidadesDoUsuario = true,
                                   .autenticacaoComoBoleto = true,
                                   .pixNaConta = true};
// camara is null because MostraFormaLancamentoSafra() selects and closes the clearing house by
// itself; ajustaNovo() tests the pointer before using it.
const AjusteNovo ajusteSafra = {.codBarra = "edtSafraCodBarraTT",
                                .lblBanco = "LblBancoFornSafra",
                                .lblTipo = "LblTipoCodigoBarraSafra",
                                .camara = nullptr,
                                .credito = "CC, DOC, TED, CHQ",
                                .anteriores = "",
                                .fixos = "",
                                .boletos = "CAB, COB",
                                .tributo = "",
                                .siglas = true};
// "20" is in both `boletos` and `tributo`; autenticacaoComoBoleto decides in ajustaNovo() which of
// the two branches takes it. The PIX codes are in none of the lists and depend on pixLimpaConta.
const AjusteNovo ajusteSofisa = {.codBarra = "edtSofisaCodBarraTT",
                                 .lblBanco = "LblBancoFornSofisa",
                                 .lblTipo = "LblTipoCodigoBarraSofisa",
                                 .camara = "rgpSofisaCamaraCompensacao",
                                 .credito = "01, 03, 05, 41, 43, 44, 50, 70",
                                 .anteriores = "01, 03, 05, 41, 43, 44",
                                 .fixos = "03, 41, 43, 44",
                                 .boletos = "20, 30, 31",
                                 .tributo = "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27",
                                 .pixLimpaConta = true};
const AjusteNovo ajusteSicoob = {.codBarra = "EdtCodBarraSicoob",
                                 .lblBanco = "LblBancoFornSicoob",
                                 .lblTipo = "LblTipoCodigoBarraSicoob",
                                 .camara = "cxDBRadioGroup28",
                                 .credito = "01, 03, 05, 41, 43",
                                 .anteriores = "01, 03, 05, 41, 43",
                                 .fixos = "03, 41, 43",
                                 .boletos = "20, 30, 31",
                                 .tributo = "16, 17, 18"};

// One function for each bank's display rule, with the signature of the `regras` field in the bank
// table.
const RegrasBanco regrasBrasil = aplica<&Regras::brasil>, regrasSantander = aplica<&Regras::santander>,
                  regrasItau = aplica<&Regras::itau>, regrasReal = aplica<&Regras::real>,
                  regrasUnibanco = aplica<&Regras::unibanco>, regrasCitibank = aplica<&Regras::citibank>,
                  regrasBradesco240 = aplica<&Regras::bradesco240>,
                  regrasBradesco = aplica<&Regras::bradesco>,
                  regrasBanrisul = aplica<&Regras::MostraFormaLancamentoBanrisul>,
                  regrasSafra = aplica<&Regras::MostraFormaLancamentoSafra>,
                  regrasSofisa = aplica<&Regras::MostraFormaLancamentoSofisa>,
                  regrasSicoob = aplica<&Regras::MostraFormaLancamentoSicoob>;

Estado paginasBanco(const Entrada& e) {
    Estado st;
    // Every row gets an entry, false ones included, so a change of bank hides the page of the one
    // before. While e.aberta is false no page is shown, whichever bank pays.
    for (const BancoModalidade& b : bancosModalidade())
        st.abas[b.nome()] = e.aberta && b.mostra(e.banco, e.leiaute);
    // The previous form of payment counts until the bank changes.
    if (e.mudou)
        st.anterior = QString();
    return st;
}

Estado formaLancamento(const Entrada& e) {
    Regras r{e, {}};
    // These two general entries come before the bank's rule because a rule may replace them:
    // bradesco240() shows TabPix for "45", and santander() shows pnlObservacao for "01". Set
    // afterwards, they would undo that.
    r.aba("TabPix", false);
    r.visivel("pnlObservacao", false);
    // The page shown for the paying bank and layout decides.
    if (const BancoModalidade* b = bancoModalidade(e.banco, e.leiaute)) {
        // The display rule goes first: ajustaNovo() looks at the columns as that rule left them,
        // and its own writes, being later, are the ones that count. Without a row for the bank and
        // layout the result has just the two general entries.
        if (b->regras)
            b->regras(e, r.st);
        if (b->ajuste)
            r.ajustaNovo(*b->ajuste);
    }
    // A member of a local object is not moved by a plain return, so without std::move the whole
    // state would be copied.
    return std::move(r.st);
}

std::optional<db::Value> Estado::escrita(const QString& coluna) const {
    // Goes from the last write to the first, because a column may be written several times in one
    // run. The name is compared without regard to case. nullopt says the column was not written,
    // which is not the same as being written empty.
    for (auto it = escritas.rbegin(); it != escritas.rend(); ++it)
        if (it->first.compare(coluna, Qt::CaseInsensitive) == 0)
            return it->second;
    return std::nullopt;
}

bool Estado::ativa(const QString& n) const {
    return std::find(ativas.begin(), ativas.end(), n) != ativas.end();
}

bool Estado::tem(Acao a, const QString& alvo) const {
    // An empty target matches the step whatever control it was recorded for.
    return std::any_of(passos.begin(), passos.end(),
                       [&](const Passo& p) { return p.acao == a && (alvo.isEmpty() || p.alvo == alvo); });
}

QString tipoPessoaDocumento(const QString& documento, const QString& outro) {
    // Goes by the number of digits alone and drops points, hyphens and slashes: a CPF written with
    // its signs still counts 11 and gives "F", and a CNPJ counts 14 and gives "J". Any other
    // length returns `outro`. The check digits are not verified.
    QString digitos;
    for (QChar ch : documento)
        if (ch.isDigit())
            digitos += ch;
    if (digitos.size() == 11)
        return QStringLiteral("F");
    if (digitos.size() == 14)
        return QStringLiteral("J");
    return outro;
}

} // namespace formalancamento

namespace formalancamento {

namespace {

// Each bank's combo, one table a bank.
const std::vector<ItemForma>& itensBrasil() {
    // Made once, on the first call, and handed out by reference. The place of an item is part of
    // the rules: Troca::brasil() goes by position, where item 3 is "04" and item 11 is "18". An
    // item inserted or moved here shifts those cases.
    static const std::vector<ItemForma> brasil = {
        {"Crédito em Conta Corrente", "01"},
        {"Crédito Administrativo", "02"},
        {"DOC/TED - Documento de Crédito", "03"},
        {"Cartão Salário", "04"},
        {"Crédito em Conta Poupança", "05"},
        {"OP à disposição", "10"},
        {"Liquidação de Títulos do próprio Banco", "30"},
        {"Pagamento de Títulos de outros Bancos", "31"},
        {"Pagamento de Contas e Tributos com Código de Barras", "11"},
        {"Tributo - DARF Normal", "16"},
        {"Tributo - GPS (Guia da Previdência Social)", "17"},
        {"Tributo - DARF Simples", "18"},
        {"Tributo - DARJ", "21"},
        {"Tributo - GARE-SP ICMS", "22"},
        {"Tributo - GARE-SP DR", "23"},
        {"Tributo - GARE-SP ITCMD", "24"},
    };
    return brasil;
}

const std::vector<ItemForma>& itensReal() {
    // Troca::real() goes by position too: items 5 to 7 and 9 to 14 are the taxes, item 8 is "20",
    // items 15 and 16 are the slips and items 17 and 18 the TEDs.
    static const std::vector<ItemForma> real = {
        {"Crédito em Conta Corrente", "01"},
        {"Cheque Pagamento / Administrativo", "02"},
        {"DOC / TED", "03"},
        {"Recibo (OP à Disposição)", "10"},
        {"Pagamento de Contas e Tributos com Código de Barras", "11"},
        {"Tributo - DARF Normal", "16"},
        {"Tributo - GPS (Guia da Previdência Social)", "17"},
        {"Tributo - DARF Simples", "18"},
        {"Pagamento com Autenticação", "20"},
        {"Tributo - GARE SP ICMS", "22"},
        {"Tributo - GARE SP DR", "23"},
        {"Tributo - GARE SP ITCMD", "24"},
        {"Tributo - IPVA SP", "25"},
        {"Tributo - Licenciamento SP", "26"},
        {"Tributo - DPVAT SP", "27"},
        {"Liquidação de Títulos do Próprio Banco", "30"},
        {"Pagamento de Títulos de Outros Bancos", "31"},
        {"TED - Outra Titularidade", "41"},
        {"TED - Mesma Titularidade", "43"},
    };
    return real;
}

const std::vector<ItemForma>& itensUnibanco() {
    // The codes are not in rising order: the taxes "05", "06" and "07" stand after the slips, at
    // positions 6 to 8, and Troca::unibanco() goes by those positions.
    static const std::vector<ItemForma> unibanco = {
        {"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01"},
        {"Crédito em Conta Corrente do Unibanco", "02"},
        {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03"},
        {"Ordem Pagamento/Cheque Administrativo", "04"},
        {"Liquidação de Títulos do Próprio Banco", "30"},
        {"Pagamento de Títulos de Outros Bancos", "31"},
        {"Tributo - DARF Simples", "05"},
        {"Tributo - DARF Normal", "06"},
        {"Tributo - GPS (Guia da Previdência Social)", "07"},
    };
    return unibanco;
}

const std::vector<ItemForma>& itensCitibank() {
    // The position of "073", item 2, is what Troca::citibank() tests to keep the branch.
    static const std::vector<ItemForma> citibank = {
        {"DOC COMPE", "071"},
        {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072"},
        {"Cheque administrativo", "073"},
        {"Pagamento de título bancário (Ficha de Compensação)", "081"},
        {"TED (novo)", "083"},
    };
    return citibank;
}

const std::vector<ItemForma>& itensItau() {
    // Troca::itau() goes by the code and not by the position, so an item can be moved here without
    // touching that rule.
    static const std::vector<ItemForma> itau = {
        {"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01"},
        {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02"},
        {"DOC \"C\"", "03"},
        {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05"},
        {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06"},
        {"DOC \"D\"", "07"},
        {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10"},
        {"PAGAMENTO DE CONCESSIONÁRIAS", "13"},
        {"DARF NORMAL", "16"},
        {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17"},
        {"DARF SIMPLES", "18"},
        {"IPTU", "19"},
        {"GARE - SP ICMS", "22"},
        {"IPVA", "25"},
        {"DPVAT", "27"},
        {"GR-PR - COM CÓDIGO DE BARRAS", "28"},
        {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30"},
        {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31"},
        {"TED - OUTRO TITULAR", "41"},
        {"TED - MESMO TITULAR", "43"},
        {"CARTÃO SALÁRIO", "60"},
        {"PIX TRANSFERÊNCIA", "45"},
        {"PIX QR-CODE", "47"},
    };
    return itau;
}

const std::vector<ItemForma>& itensSantander() {
    // Troca::santander() uses the positions 0 to 3 and 8, which are "01", "03", "05", "10" and
    // "20"; keep them in place when adding an item.
    static const std::vector<ItemForma> santander = {
        {"Crédito em Conta Corrente", "01"},
        {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "03"},
        {"Crédito em Conta Poupança", "05"},
        {"Ordem de Pagamento/Recibo", "10"},
        {"Pagamento de Contas e Tributos com Código de Barras", "11"},
        {"Tributo - DARF Normal", "16"},
        {"Tributo - GPS (Guia da Previdência Social)", "17"},
        {"Tributo - DARF Simples", "18"},
        {"Caixa \"Autenticação\"", "20"},
        {"Tributo - GARE SP ICMS", "22"},
        {"Tributo - GARE SP DR", "23"},
        {"Tributo - GARE SP ITCMD", "24"},
        {"Tributo - IPVA SP, RS e MG", "25"},
        {"Tributo - LICENCIAMENTO SP, RS e MG", "26"},
        {"Tributo - DPVAT SP, RS e MG", "27"},
        {"Liquidação de Títulos do Próprio Banco", "30"},
        {"Liquidação de Títulos outros Bancos", "31"},
        {"Ordem de Crédito por Teleprocessamento - OCT", "35"},
    };
    return santander;
}

const std::vector<ItemForma>& itensBradesco240() {
    // The tab or blank at the end of many texts is part of the text: indiceItem() compares it
    // exactly, so "DOC/TED" without its tab is not found. The rules for this list go by code, so
    // the order of the items is free.
    static const std::vector<ItemForma> bradesco240 = {
        {"Cadastro de favorecidos \t", "99"},
        {"Cartão Salário\t", "04"},
        {"Cheque Pagamento / Administrativo\t", "02"},
        {"Crédito em Conta Corrente\t", "01"},
        {"Crédito em Conta Poupança\t", "05"},
        {"Débito em Conta Corrente\t", "50"},
        {"Depósito Judicial em Conta Corrente\t", "71"},
        {"Depósito Judicial em Poupança\t", "72"},
        {"DOC/TED\t", "03"},
        {"Extrato de Conta Corrente\t", "40"},
        {"Extrato de Conta Investimento\t", "73"},
        {"Extrato para Gestão de Caixa\t", "70"},
        {"Liquidação de Títulos do Próprio Banco", "30"},
        {"OP à Disposição\t", "10"},
        {"Pagamento com Autenticação\t", "20"},
        {"Pagamento de Contas e Tributos com Código de Barras\t", "11"},
        {"Pagamento de Títulos de Outros Bancos", "31"},
        {"Pix QR-CODE", "47"},
        {"Pix Transferência", "45"},
        {"TED - Mesma Titularidade \t", "43"},
        {"TED - Outra Titularidade \t", "41"},
        {"TED para Transferência de Conta Investimento\t", "44"},
        {"Tributo - DARF Normal\t", "16"},
        {"Tributo - DARF Simples\t", "18"},
        {"Tributo - DARJ\t", "21"},
        {"Tributo - DPVAT\t", "27"},
        {"Tributo - GARE-SP DR\t", "23"},
        {"Tributo - GARE-SP ICMS\t", "22"},
        {"Tributo - GARE-SP ITCMD\t", "24"},
        {"Tributo - GPS (Guia da Previdência Social)\t", "17"},
        {"Tributo - IPTU - Prefeituras\t", "19"},
        {"Tributo - IPVA\t", "25"},
        {"Tributo - Licenciamento\t", "26"},
    };
    return bradesco240;
}

const std::vector<ItemForma>& itensBradesco() {
    // "31" stands before "30" here, at positions 6 and 7; Troca::bradesco() counts on that order.
    static const std::vector<ItemForma> bradesco = {
        {"Crédito Conta Corrente", "01"},
        {"Cheque OP - Ordem Pagamento", "02"},
        {"DOC - Documento Ordem de Crédito", "03"},
        {"Crédito Conta Corrente Real Time", "05"},
        {"TED CIP", "07"},
        {"TED STR", "08"},
        {"Título de Terceiro (Boleto Bancário)", "31"},
        {"Rastreamento de Titulo (DDA)", "30"},
    };
    return bradesco;
}

const std::vector<ItemForma>& itensHSBC() {
    // The last item is a blank with no code: choosing it makes Troca::hsbc() leave without writing
    // anything.
    static const std::vector<ItemForma> hsbc = {
        {"Crédito Conta Corrente", "01"},
        {"Crédito Administrativo", "02"},
        {"DOC - Documento de Crédito", "03"},
        {"Crédito em Conta Poupança", "05"},
        {"Emissão de Cheque Salário", "07"},
        {"Arrecadação de Tributos Federais", "34"},
        {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30"},
        {"Liquidação de Títulos em Carteira em outros Bancos", "31"},
        {" ", nullptr},
    };
    return hsbc;
}

} // namespace

const std::vector<ItemForma>& itens(Combo combo) {
    // There is no default case, so a compiler can warn when a new Combo value has no list. The
    // return after the switch serves a value outside the enum.
    switch (combo) {
    case Combo::Brasil:
        return itensBrasil();
    case Combo::Real:
        return itensReal();
    case Combo::Unibanco:
        return itensUnibanco();
    case Combo::Citibank:
        return itensCitibank();
    case Combo::Itau:
        return itensItau();
    case Combo::Santander:
        return itensSantander();
    case Combo::Bradesco240:
        return itensBradesco240();
    case Combo::Bradesco:
        return itensBradesco();
    case Combo::HSBC:
        return itensHSBC();
    }
    return itensBrasil();
}

namespace {

// The change of one combo to one item: the writes and steps of its bank's rule.
struct Troca {
    // The members are initialised in the order they are declared, not in the order written here:
    // `codigo` needs `i`, and `c` needs `codigo`, so the declarations must stay in that order.
    // With a text that is not in the list, `i` is -1, `codigo` null and `c` empty.
    Troca(const Entrada& entrada, Combo combo, const QString& texto)
        : e(entrada), i(indiceItem(combo, texto)),
          codigo(i >= 0 ? itens(combo)[static_cast<std::size_t>(i)].codigo : nullptr),
          c(codigo ? QString::fromLatin1(codigo) : QString()), ins(entrada.inserindo) {}

    const Entrada& e;
    Mudanca m;
    const int i;              // the item chosen; -1 when none has the text
    const char* const codigo; // its form-of-payment code; nullptr when it writes none
    const QString c;          // the code as text
    const bool ins;           // the row is new

    // Appended like the writes of Regras: a rule may write a default first and another value for
    // the same column later, so the order has to be kept.
    void escreve(const char* coluna, const db::Value& v) { m.escritas.emplace_back(s(coluna), v); }
    void esvazia(std::initializer_list<const char*> colunas) {
        for (const char* coluna : colunas)
            escreve(coluna, db::Value());
    }
    void contribuinte() { esvazia({"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"}); }
    void inss() { esvazia({"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"}); }
    void agenciaConta() {
        esvazia({"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                 "DIGITO_CONTA_FORNECEDOR"});
    }
    void passo(Acao a, const char* alvo = "") { m.passos.push_back({a, s(alvo)}); }
    // For both PIX forms the payee's bank and account are emptied and the PIX page is asked for as
    // active. Then the columns of the other kind go: a payment by key empties the QR text, and one
    // by QR code empties the key and its type. The supplier's key is asked for just when paying by
    // key.
    void pix(bool chave, bool itau) {
        if (chave)
            passo(Acao::ChaveFornecedor);
        m.ativas.push_back(itau ? s("tbPIX") : s("TabPix"));
        esvazia({"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO"});
        agenciaConta();
        if (chave)
            escreve("PIX_QRCODE", db::Value());
        else
            esvazia({"TIPO_CHAVE", "CHAVE_PIX"});
        if (itau)
            m.selecoes[s("cxDBRG_itau_pix")] = 2;
    }
    // An empty column and "0" both count as a payment that is not of FGTS.
    bool fgtsVazio() const {
        const QString f = e.valor(QStringLiteral("PAGAMENTO_FGTS"));
        return f.isEmpty() || f == u"0";
    }

    void brasil() {
        // The INSS parameter is dropped for any item. The defaults of a new row follow, and a case
        // that needs another value appends it after them: item 3 writes "30" behind the "20".
        inss();
        if (ins) {
            escreve("TIPO_PESSOA_FAVORECIDO", "F");
            escreve("FINALIDADE_DOC", "20");
        }
        switch (i) {
        case 0:
            // An account at the paying bank itself, so the payee's bank is set to 1, on a stored
            // row as well.
            escreve("CODIGO_BANCO_FORNECEDOR", 1);
            contribuinte();
            break;
        case 1:
            esvazia({"CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
            contribuinte();
            break;
        case 2:
            contribuinte();
            break;
        case 3:
            escreve("FINALIDADE_DOC", "30");
            contribuinte();
            break;
        case 5:
            // A payment order is not paid into an account, so the bank goes along with the branch
            // and the account.
            esvazia({"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO"});
            agenciaConta();
            break;
        case 4:
            if (ins)
                escreve("FINALIDADE_DOC", "20");
            break;
        case 11:
            // Item 11 is "18", DARF Simples, the one tax of this list that gets a revenue code and
            // a starting gross revenue besides its purpose.
            if (ins) {
                escreve("FINALIDADE_DOC", "98");
                escreve("CODIGO_RECEITA_TRIBUTO", "6106");
                escreve("VALOR_RECEITA_BRUTA_ACUMULADA", 0);
            }
            break;
        default:
            // Catches the slips, the bar-code payment and the other taxes, items 6 to 10 and 12 to
            // 15, on a new row. A text that is not in the list, -1, also lands here and writes
            // nothing.
            if (i >= 6 && ins)
                escreve("FINALIDADE_DOC", "98");
        }
    }

    // Works like brasil(), by position in its own list, and ends with a rule over all items that
    // may empty the payee.
    void real() {
        inss();
        if (ins) {
            escreve("TIPO_PESSOA_FAVORECIDO", "F");
            escreve("TIPO_CONTRIBUINTE", 2);
            escreve("FINALIDADE_DOC", "20");
        }
        switch (i) {
        case 0:
            escreve("CODIGO_BANCO_FORNECEDOR", 356);
            contribuinte();
            break;
        case 1:
            esvazia({"CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
            contribuinte();
            break;
        case 2:
            contribuinte();
            break;
        case 3:
            escreve("CODIGO_BANCO_FORNECEDOR", 356);
            esvazia({"CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
            contribuinte();
            break;
        case 4:
            // Item 4 is the bar-code payment "11". Its purpose is written as "22" and, when the
            // row is not an FGTS payment, written again as "98"; the later write has to count.
            if (ins) {
                escreve("FINALIDADE_DOC", "22");
                if (fgtsVazio())
                    escreve("FINALIDADE_DOC", "98");
            }
            break;
        case 7:
            if (ins) {
                escreve("FINALIDADE_DOC", "22");
                escreve("CODIGO_RECEITA_TRIBUTO", "6106");
                escreve("VALOR_RECEITA_BRUTA_ACUMULADA", 0);
            }
            break;
        case 5:
        case 6:
        case 9:
        case 10:
        case 11:
        case 12:
            if (ins)
                escreve("FINALIDADE_DOC", "22");
            break;
        case 13:
            escreve("FINALIDADE_DOC", "22");
            break;
        case 14:
            escreve("FINALIDADE_DOC", "22");
            // This is "27", the form for which Regras::real() hides pnlParcelaIpvaReal; the number
            // is set here, on stored rows too.
            escreve("NUMERO_PARCELA_NOTIFICACAO", "5");
            break;
        case 15:
            escreve("FINALIDADE_DOC", "98");
            break;
        case 16:
            escreve("FINALIDADE_DOC", "98");
            contribuinte();
            break;
        case 17:
        case 18:
            contribuinte();
            break;
        default:
            break;
        }
        // The payee stays for the credits and the bar-code payment, items 0 to 4, and for the
        // slips and TEDs, 15 to 18. Items 5 to 14, and a text that is not in the list, empty the
        // name and the person type. This comes last, so it also takes back the "F" written above
        // on a new row.
        if (!((i >= 0 && i <= 4) || (i >= 15 && i <= 18)))
            esvazia({"RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO"});
    }

    void unibanco() {
        inss();
        if (ins) {
            escreve("TIPO_PESSOA_FAVORECIDO", "F");
            escreve("CODIGO_COMPENSACAO", "5");
        }
        // Items 0 to 5 are the credits and slips, which have no taxpayer. The taxes, 6 to 8, fill
        // the type of taxpayer in their own cases below.
        if (i >= 0 && i <= 5)
            contribuinte();
        switch (i) {
        case 0:
            if (ins)
                escreve("FINALIDADE_DOC", "2");
            break;
        case 1:
            if (ins) {
                escreve("FINALIDADE_DOC", "2");
                escreve("CODIGO_COMPENSACAO", "5");
            }
            // Items 1 to 3 set the payee's bank to 409 on stored rows as well, while the purposes
            // and the clearing house beside it wait for a new row or are emptied.
            escreve("CODIGO_BANCO_FORNECEDOR", 409);
            break;
        case 2:
            escreve("FINALIDADE_DOC", db::Value());
            escreve("CODIGO_BANCO_FORNECEDOR", 409);
            break;
        case 3:
            escreve("CODIGO_BANCO_FORNECEDOR", 409);
            if (ins)
                escreve("FINALIDADE_DOC", "7");
            break;
        case 5:
            escreve("FINALIDADE_DOC", "9");
            break;
        case 6:
            escreve("TIPO_CONTRIBUINTE", "1");
            escreve("FINALIDADE_DOC", "6");
            if (ins)
                escreve("CODIGO_RECEITA_TRIBUTO", "6106");
            break;
        case 7:
        case 8:
            escreve("TIPO_CONTRIBUINTE", "1");
            escreve("FINALIDADE_DOC", "6");
            break;
        default:
            break;
        }
    }

    void citibank() {
        inss();
        esvazia({"FINALIDADE_DOC", "CODIGO_COMPENSACAO"});
        if (ins)
            escreve("TIPO_PESSOA_FAVORECIDO", "F");
        // Item 2 is "073", the form for which Regras::citibank() shows the branch panel. For any
        // other item the branch is emptied, as its panel is hidden.
        if (i != 2)
            escreve("CODIGO_FILIAL", db::Value());
    }

    void itau() {
        if (ins) {
            escreve("TIPO_PESSOA_FAVORECIDO", "F");
            escreve("TIPO_CONTRIBUINTE", 2);
            escreve("FINALIDADE_DOC", "20");
        }
        // A cheque and a payment order have no account to pay into, so the branch and account go;
        // the PIX forms clear them inside pix(), together with the bank.
        if (c == u"02" || c == u"10")
            agenciaConta();
        else if (c == u"45" || c == u"47")
            pix(c == u"45", true);
        // The payment code is kept for "16", the one form for which itauBradesco() shows its
        // panel.
        if (c != u"16")
            inss();
        // Hidden for any item; for a credit form Regras::itau() enters it as shown again. For the
        // tax forms that rule makes no entry for this tab, so this one is what hides it.
        m.abas[s("TabCreditoCCItau")] = false;
    }

    void santander() {
        inss();
        if (e.editando && e.banco == 33 && i != 0)
            passo(Acao::ConsultaBancoSantander);
        if (ins)
            escreve("FINALIDADE_DOC", "20");
        // A credit in account is paid within the bank itself: a payee bank other than 33 is
        // replaced, with a step that tells of it. An empty column reads as 0 and so is replaced as
        // well.
        if (i == 0) {
            escreve("CODIGO_COMPENSACAO", "000");
            // The payee bank compared as a number: a stored 33 is Santander.
            if (e.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).trimmed().toLongLong() != 33) {
                passo(Acao::SomenteTransferencia);
                escreve("CODIGO_BANCO_FORNECEDOR", 33);
            }
        } else if (i == 1) {
            escreve("CODIGO_COMPENSACAO", "700");
        } else if (i == 3) {
            agenciaConta();
        }
        if (c != u"16")
            inss();
        // Items 0 to 3 and 8 are "01", "03", "05", "10" and "20", the forms for which
        // Regras::santander() shows pnlObservacao. With any other item, a text already typed there
        // would be out of sight, so a notice is asked for; blanks alone ask for none.
        if (!(i >= 0 && i <= 3) && i != 8 && !e.observacao.trimmed().isEmpty())
            passo(Acao::AvisoObservacao);
    }

    void bradesco240() {
        if (ins) {
            escreve("TIPO_PESSOA_FAVORECIDO", "F");
            escreve("TIPO_CONTRIBUINTE", 2);
            escreve("FINALIDADE_DOC", "01");
        }
        // Just the cheque empties the branch and account here, while Itaú does so for "10" too.
        if (c == u"02")
            agenciaConta();
        else if (c == u"45" || c == u"47")
            pix(c == u"45", false);
        if (c != u"16")
            inss();
    }

    void bradesco() {
        // Unlike most of the rules, this one clears m.mostra and decides tabs, captions and field
        // states by itself. mudaForma() leaves the form's code to it as well, hence the write
        // below, which a text without a code skips.
        m.mostra = false;
        if (codigo)
            escreve("MODALIDADE_PAGAMENTO", c);
        const char* const pags[] = {"TabSheet_cc", "TabSheet_doc", "TabSheet_terceiro", "TabSheet_ChequeOp",
                                    "TabDDA"};
        // Does more than its namesake in Regras::bradesco(): it shows one of the five tabs, asks
        // for it as the active page and sets its caption. A null caption leaves the text of the
        // tab as it is.
        const auto so = [&](int n, const char* ativa, const char* legenda) {
            for (int k = 0; k < 5; ++k)
                m.abas[s(pags[k])] = k == n;
            m.ativas.push_back(s(ativa));
            if (legenda)
                m.legendas[s(ativa)] = s(legenda);
        };
        // What the three DOC and TED items have in common. `valor` says whether DBEdit1 can be
        // typed in and `hora` whether the date-time edit and its label are shown: DOC passes
        // (true, false), TED CIP (false, true) and TED STR (true, true).
        const auto doc = [&](bool valor, bool hora) {
            m.habilitados[s("VuviveRadioGroup2")] = true;
            passo(Acao::ClicaTipoDocTed);
            m.habilitados[s("VuviveRadioGroup3")] = true;
            m.habilitados[s("VuviveRadioGroup4")] = true;
            m.editaveis[s("DBEdit1")] = valor;
            m.visiveis[s("Label2")] = hora;
            m.visiveis[s("VuviveDBDateTimeEdit4")] = hora;
        };
        switch (i) {
        case 0:
            so(0, "TabSheet_cc", "Crédito em Conta Corrente");
            // The instruction belongs to the payment order.
            escreve("INSTRUCAO", db::Value());
            // Items 0 and 3 share one tab, so each has to set both groups of controls: what the
            // first shows the second hides, and the reverse. If one of them left out a line, the
            // state of the other would stay on the tab.
            m.visiveis[s("Label45")] = true;
            m.visiveis[s("VuviveRadioGroup5")] = true;
            m.editaveis[s("DBEdit1")] = true;
            m.visiveis[s("Label3")] = false;
            m.visiveis[s("VuviveDBDateTimeEdit1")] = false;
            if (ins)
                escreve("TIPO_DOCUMENTO", "05");
            break;
        case 1:
            so(3, "TabSheet_ChequeOp", nullptr);
            m.editaveis[s("DBEdit1")] = false;
            break;
        case 2:
            so(1, "TabSheet_doc", "DOC - Documento de Ordem de Crédito");
            doc(true, false);
            break;
        case 3:
            so(0, "TabSheet_cc", "Crédito em Conta Corrente Real Time");
            m.visiveis[s("Label45")] = false;
            m.visiveis[s("VuviveRadioGroup5")] = false;
            m.editaveis[s("DBEdit1")] = true;
            m.visiveis[s("Label3")] = true;
            m.visiveis[s("VuviveDBDateTimeEdit1")] = true;
            break;
        case 4:
            so(1, "TabSheet_doc", "TED CIP");
            doc(false, true);
            if (ins)
                escreve("CAMPO_LIVRE", "C");
            break;
        case 5:
            so(1, "TabSheet_doc", "TED STR");
            doc(true, true);
            break;
        case 6:
            so(2, "TabSheet_terceiro", nullptr);
            // The slip's bank is checked when there is one: an empty column reads as 0 and asks
            // for nothing.
            if (numero(e.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))) > db::Decimal())
                passo(Acao::ChecaBancoBoleto, "edBanco");
            m.editaveis[s("DBEdit1")] = false;
            break;
        case 7: {
            so(4, "TabDDA", "Rastreamento de Titulos (DDA)");
            const QString banco = e.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).trimmed();
            // The same test as in Regras::bradesco() for "30": the panel needs a payee bank that
            // is filled and is not 237.
            m.visiveis[s("Panel14")] = !banco.isEmpty() && banco.toLongLong() != 237;
            break;
        }
        default:
            break;
        }
    }

    void hsbc() {
        m.mostra = false;
        // Stops for the blank last item, which has no code, and for a text that is not in the
        // list. Past this point `i` is between 0 and 7, which the index into the eight captions
        // below depends on.
        if (!codigo)
            return;
        escreve("MODALIDADE_PAGAMENTO", c);
        // Items 6 and 7 are the slips, on the second tab; the ones before them share the first.
        // The caption is therefore set on each change.
        const bool boleto = i >= 6;
        m.abas[s("TabSheet1")] = !boleto;
        m.abas[s("TabSheet2")] = boleto;
        const char* const legendas[] = {"Crédito em Conta Corrente",
                                        "Crédito Administrativo",
                                        "DOC - Documento de Ordem de Crédito",
                                        "Crédito em Conta Poupança",
                                        "Emissão de Cheque Salário",
                                        "Arrecadação de Tributos Federeais",
                                        "Liquidação de Títulos em Carteira de Cobrança no HSBC",
                                        "Liquidação de Títulos em Carteira de Cobrança em outros Bancos"};
        const char* pagina = boleto ? "TabSheet2" : "TabSheet1";
        m.ativas.push_back(s(pagina));
        m.legendas[s(pagina)] = s(legendas[i]);
        // An empty payee bank gets 399 and a filled one stays. The check that follows depends on
        // the tab: the slip's bank on the second, the page's bank on the first.
        const auto bancoPadrao = [&](const char* edit) {
            if (e.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).trimmed().isEmpty())
                escreve("CODIGO_BANCO_FORNECEDOR", 399);
            passo(boleto ? Acao::ChecaBancoBoleto : Acao::ChecaBancoPagina, edit);
        };
        const auto contas = [&](bool agencia, bool conta) {
            m.editaveis[s("DBEdit7")] = agencia;
            m.editaveis[s("DBEdit9")] = agencia;
            m.editaveis[s("DBEdit8")] = conta;
            m.editaveis[s("DBEdit10")] = conta;
        };
        const auto inssCampos = [&](bool v) {
            if (!v)
                inss();
            for (const char* n : {"Label17", "DBEdit11", "DBText4", "SpeedButton9"})
                m.visiveis[s(n)] = v;
        };
        if (!boleto) {
            m.editaveis[s("VuviveDBRadioGroup12")] = i != 5;
            // Item 2 is the DOC: it neither gets the paying bank as a default nor has the bank
            // checked here.
            if (i != 2)
                bancoPadrao("DBEdit6");
            // Items 0 and 2 open the branch and the account, item 1 the branch alone, item 3 the
            // account alone, and items 4 and 5 neither.
            contas(i <= 2, i == 0 || i == 2 || i == 3);
            if (i == 1)
                contas(true, false);
            if (i != 4 && i != 5)
                m.editaveis[s("DBEdit3")] = true;
            // The payment-code fields belong to the federal taxes, item 5. For the other items of
            // this tab they are hidden and their columns emptied, so no hidden value stays in the
            // row.
            inssCampos(i == 5);
        }
        switch (i) {
        case 0:
            if (ins)
                escreve("TIPO_CONTA", 1);
            break;
        case 3:
            escreve("TIPO_CONTA", 2);
            break;
        case 5:
            escreve("FINALIDADE_DOC", 95);
            break;
        case 6:
            escreve("TIPO_CONTA", 1);
            escreve("FINALIDADE_DOC", 1);
            bancoPadrao("DBEdit13");
            break;
        case 7:
            // Slips of other banks: 399, which item 6 may have written as its default, is taken
            // out so that the real bank has to be given. Any other bank already there is kept.
            if (e.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).trimmed().toLongLong() == 399)
                escreve("CODIGO_BANCO_FORNECEDOR", db::Value());
            escreve("TIPO_CONTA", 1);
            escreve("FINALIDADE_DOC", 1);
            break;
        default:
            break;
        }
    }
};

} // namespace

int indiceItem(Combo combo, const QString& texto) {
    // The texts must be equal to the last character, accents, case and trailing tabs included. The
    // first match gives the position that the rules of Troca use; -1 says the text is not in the
    // list, and callers must test it before using it as an index.
    const auto& lista = itens(combo);
    for (std::size_t i = 0; i < lista.size(); ++i)
        if (texto == QString::fromUtf8(lista[i].texto))
            return static_cast<int>(i);
    return -1;
}

Mudanca mudaForma(Combo combo, const QString& texto, const Entrada& e) {
    // Banco do Brasil's combo changes nothing while another bank pays.
    if (combo == Combo::Brasil && e.banco != 1)
        return Mudanca{};
    Troca t(e, combo, texto);
    // The code goes in before the bank's own writes. A text that is not in the list writes no
    // code, but the bank's rule still runs and must cope with position -1. Bradesco and HSBC write
    // the column in their own rules.
    if (t.codigo && combo != Combo::Bradesco && combo != Combo::HSBC)
        t.escreve("MODALIDADE_PAGAMENTO", t.c);
    using Regra = void (Troca::*)();
    // Ties each combo to its rule. A combo missing here would just have its code written, with no
    // error, so a new Combo value needs a row here as well as a list in itens().
    static const std::pair<Combo, Regra> regras[] = {
        {Combo::Brasil, &Troca::brasil},
        {Combo::Real, &Troca::real},
        {Combo::Unibanco, &Troca::unibanco},
        {Combo::Citibank, &Troca::citibank},
        {Combo::Itau, &Troca::itau},
        {Combo::Santander, &Troca::santander},
        {Combo::Bradesco240, &Troca::bradesco240},
        {Combo::Bradesco, &Troca::bradesco},
        {Combo::HSBC, &Troca::hsbc},
    };
    for (const auto& [banco, regra] : regras)
        if (banco == combo)
            (t.*regra)();
    return std::move(t.m);
}

QString recusaContaFavorecido(const QString& coluna, const QString& valor) {
    // An empty answer accepts the value. A blank field is accepted too: this check is about the
    // characters typed, not about whether the field is required.
    const QString texto = valor.trimmed();
    if (texto.isEmpty())
        return {};
    // The column's name chooses the rule and the wording: DIGITO_AGENCIA_FORNECEDOR is a check
    // digit of the branch, and CONTA_CORRENTE_FORNECEDOR is an account, with digits alone.
    const bool digito = coluna.startsWith(u"DIGITO_");
    const bool agencia = coluna.contains(u"AGENCIA");
    // A check digit may be a letter (X, P) where the bank's modulus gives 10.
    const bool aceito = std::all_of(texto.begin(), texto.end(), [&](QChar c) {
        // "1234" passes in any of the columns and "X" just in a digit column; "123-4" is refused
        // in both. The limit of 128 keeps out accented and other non-ASCII letters, which
        // isLetter() would let through.
        return (c >= u'0' && c <= u'9') || (digito && c.isLetter() && c.unicode() < 128);
    });
    if (aceito)
        return {};
    // The value is quoted up to 20 characters, which keeps a long pasted text from filling the
    // message. Both pieces go in with one arg() call, so a "%1" typed by the user is not taken as
    // a place to fill.
    if (digito)
        return QStringLiteral("Atenção! O campo \"Dígito\" da %1 aceita só algarismos ou a letra do dígito "
                              "verificador (como X): informe \"%2\" sem pontos, traço ou espaços.")
            .arg(agencia ? QStringLiteral("Agência") : QStringLiteral("Conta"), texto.left(20));
    return QStringLiteral(
               "Atenção! O campo \"%1\" aceita só algarismos: informe \"%2\" sem letras, pontos ou "
               "traço, e o dígito verificador no campo \"Dígito\".")
        .arg(agencia ? QStringLiteral("Agência") : QStringLiteral("Conta"), texto.left(20));
}

bool pagaEmConta(std::int64_t banco, const QString& leiaute, const QString& codigo,
                 const QString& tipoChave) {
    // The credit forms whose page asks for the payee's branch and account;
    // cheques, payment orders, salary cards and cash are not paid into it.
    const BancoModalidade* b = bancoModalidade(banco, leiaute);
    // No page for this bank and layout means no account fields to ask for, so the answer is no.
    if (!b)
        return false;
    // A PIX counts when the bank allows it in the account and the key type is "05", the payee's
    // bank data: "45" with "01" is paid by key and needs no branch or account, unless the bank
    // lists "45" itself.
    return em(codigo, b->emConta) || (b->pixEmConta && codigo == u"45" && tipoChave == u"05");
}

QString recusaChavePix(const QString& tipoChave, const QString& chave) {
    // Each key type from "01" to "04" has its own test and its own message; an empty answer
    // accepts the key. A blank key is accepted, and so is any other key type, "05" included, which
    // reaches the end with no test.
    const QString texto = chave.trimmed();
    if (texto.isEmpty())
        return {};
    const auto todos = [&texto](auto aceito) { return std::all_of(texto.begin(), texto.end(), aceito); };
    const auto algarismo = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto digitos = std::count_if(texto.begin(), texto.end(), algarismo);
    if (tipoChave == u"01") {
        // "+55", the area code and the number, as the key filter types it;
        // a key pasted or registered without the sign passes too.
        const QString numero = texto.startsWith(u'+') ? texto.mid(1) : texto;
        // Just one leading plus sign is dropped, and what remains must be digits alone.
        // "+5561912345678" counts 13 and passes, "61912345678" counts 11 and passes, and a number
        // with parentheses or blanks is refused.
        if (!numero.isEmpty() && std::all_of(numero.begin(), numero.end(), algarismo) && digitos >= 10 &&
            digitos <= 13)
            return {};
        return QStringLiteral("Atenção! A Chave PIX do tipo Telefone tem de 10 a 13 algarismos, com ou sem o "
                              "sinal + à frente, sem espaços, letras ou outros sinais (como +5561912345678): "
                              "corrija o campo \"Chave\".");
    }
    if (tipoChave == u"02") {
        // One "@" between a name and a domain, in plain letters, without blanks.
        const qsizetype arroba = texto.indexOf(u'@');
        const bool simples = todos([](QChar c) { return c.unicode() > 32 && c.unicode() < 127; });
        if (simples && arroba > 0 && texto.count(u'@') == 1 && texto.indexOf(u'.', arroba) > arroba + 1 &&
            !texto.endsWith(u'.'))
            return {};
        return QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\nFavor verificar.");
    }
    if (tipoChave == u"03") {
        const bool sinais =
            todos([&](QChar c) { return algarismo(c) || c == u'.' || c == u'-' || c == u'/'; });
        // The length counts the signs and the digits do not: a CPF with its points and hyphen has
        // 14 characters and 11 digits, and passes. Letters fail the first test whatever the
        // length.
        if (sinais && (texto.size() == 11 || texto.size() == 14) && (digitos == 11 || digitos == 14))
            return {};
        // A wrong length gets its own message; what is left for the one below is a character that
        // is not allowed or a wrong number of digits.
        if (sinais && texto.size() != 11 && texto.size() != 14)
            return QStringLiteral(
                "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar.");
        return QStringLiteral("Atenção! A Chave PIX do tipo CPF/CNPJ tem os 11 algarismos do CPF ou os 14 do "
                              "CNPJ, com ou sem os sinais . - /: corrija o campo \"Chave\".");
    }
    // The expression is built once and kept. Each hyphen is optional by itself, and the groups of
    // 8, 4, 4, 4 and 12 make the 32 digits; the anchors refuse any text before or after them.
    if (tipoChave == u"04") {
        // A random key is a UUID: 32 hexadecimal digits, with or without its four hyphens.
        static const QRegularExpression uuid(QStringLiteral(
            "^[0-9A-Fa-f]{8}-?[0-9A-Fa-f]{4}-?[0-9A-Fa-f]{4}-?[0-9A-Fa-f]{4}-?[0-9A-Fa-f]{12}$"));
        if (uuid.match(texto).hasMatch())
            return {};
        return QStringLiteral(
            "Atenção! A Chave PIX do tipo Chave Aleatória tem 32 algarismos e letras de A a F, "
            "com ou sem os traços (como 123E4567-E89B-12D3-A456-426614174000): corrija o "
            "campo \"Chave\".");
    }
    return {};
}

QString recusaDocumentoFavorecido(const QString& tipoPessoa, const QString& documento,
                                  const QString& rotuloTipo) {
    // Passing the chosen type as the fallback makes a document of any other length agree with it.
    // With "F", 14 digits give "J" and are refused, while 9 digits or an empty document give "F"
    // back and pass.
    const QString pessoa = tipoPessoa.trimmed().toUpper();
    const QString pelaLargura = tipoPessoaDocumento(documento, pessoa);
    // A person type other than "F" and "J" is not judged here either.
    if ((pessoa != u"F" && pessoa != u"J") || pelaLargura == pessoa)
        return {};
    const bool fisica = pessoa == u"F";
    // The label of the field is the fifth argument though it stands third in the sentence: the
    // numbers follow the arguments, not the reading order. For "F" the text speaks of 14 digits of
    // a "jurídica" person, and offers "Jurídica" as the other choice.
    return QStringLiteral("Atenção! O campo \"CNPJ/CPF\" do favorecido tem %1 algarismos, de pessoa %2, e o "
                          "%5 é %3: corrija o documento ou escolha %4.")
        .arg(fisica ? QStringLiteral("14") : QStringLiteral("11"),
             fisica ? QStringLiteral("jurídica") : QStringLiteral("física"),
             fisica ? QStringLiteral("Física") : QStringLiteral("Jurídica"),
             fisica ? QStringLiteral("Jurídica") : QStringLiteral("Física"), rotuloTipo);
}

} // namespace formalancamento
