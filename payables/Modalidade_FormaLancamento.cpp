#include "Modalidade_FormaLancamento.h"

#include <algorithm>

namespace formalancamento {

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

template <class Lista> bool em(const QString& codigo, const Lista& lista) {
    return std::any_of(lista.begin(), lista.end(), [&](const char* c) { return codigo == QLatin1String(c); });
}
bool em(const QString& codigo, std::initializer_list<const char*> lista) {
    return em<>(codigo, lista);
}

// The newer banks test whether the code occurs in a list text; an empty code never matches.
bool contido(const QString& codigo, const char* lista) {
    return !codigo.isEmpty() && QString::fromLatin1(lista).contains(codigo);
}

bool cnab240(const Entrada& e) {
    return e.leiaute == u"CNAB 240";
}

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
    void escreve(const char* c, const db::Value& v) { st.escritas.emplace_back(s(c), v); }
    void esvazia(std::initializer_list<const char*> cs) {
        for (const char* c : cs)
            escreve(c, db::Value());
    }
    void passo(Acao a, const char* alvo = "") { st.passos.push_back({a, s(alvo)}); }
    // The column as the writes so far leave it.
    QString atual(const char* c) const {
        if (auto v = st.escrita(s(c)))
            return v->asText();
        return e.valor(s(c));
    }
    bool vazio(const char* c) const { return atual(c).trimmed().isEmpty(); }

    // Shows one sub-page of a bank: its tab and the active page; the others' tabs hidden.
    void mostra(const char* sub, std::initializer_list<const char*> todas) {
        for (const char* t : todas)
            aba(t, QLatin1String(t) == QLatin1String(sub));
        ativa(sub);
    }
    enum class Fav { Ambos, Nome, Nenhum, Igual };
    void favorecido(const QString& sufixo, Fav f) {
        if (f == Fav::Igual)
            return;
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
    void banrisul();
    void safra();
    void sofisa();
    void sicoob();
    void tributoNovo(const char* sub, const char* lista, std::initializer_list<const char*> ocultos,
                     const char* rotulo, const char* edit);
    void ajustaNovo(int banco);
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
enum { FGTS, PERIODO, PARCELA, RECEITA, OUTRAS, IE, DIVIDA, SERVICO };

void Regras::tributos(const QString& sufixo, const char* /*codigo*/, std::initializer_list<int> marcas) {
    for (int p = 0; p < 8; ++p) {
        QString nome = QString::fromLatin1(papeis[p]) + sufixo;
        if (p == PERIODO && sufixo == u"Real")
            nome = QStringLiteral("pnlDataExercicio");
        st.visiveis[nome] = std::find(marcas.begin(), marcas.end(), p) != marcas.end();
    }
}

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
        tributos(bb, "11",
                 e.pagamentoFgts == 1 ? std::initializer_list<int>{FGTS} : std::initializer_list<int>{});
    }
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
    const char* rotulo = "lblExercicioSantander";
    const auto referencia = [&](bool v) {
        habilita("lblReferenciaTributoSantander", v);
        habilita("dbeReferenciaTributoSantander", v);
    };
    if (c == u"16") {
        tributos(sa, "16", {PERIODO, OUTRAS, SERVICO});
        legenda(rotulo, s("Exercício (\"DDMMAAAA\")"));
        referencia(true);
    } else if (c == u"17") {
        tributos(sa, "17", {PERIODO, OUTRAS, SERVICO});
        legenda(rotulo, s("Exercício (\"MMAAAA\")"));
        referencia(false);
    } else if (c == u"18") {
        tributos(sa, "18", {PERIODO, RECEITA, OUTRAS, SERVICO});
        legenda(rotulo, s("Exercício (\"DDMMAAAA\")"));
    } else if (em(c, {"22", "23", "24"})) {
        tributos(sa, "22", {PERIODO, PARCELA, IE, DIVIDA, SERVICO});
        legenda(rotulo, s("Exercício (\"MMAAAA\")"));
    }
    if (c == u"03") {
        visivel("pnlTipoContaSantander", true);
        visivel("pnlCamaraCompensacaoSantander", true);
    } else if (em(c, {"01", "05", "10", "20", "35"})) {
        visivel("pnlTipoContaSantander", false);
        visivel("pnlCamaraCompensacaoSantander", false);
    }
    if (em(c, {"01", "03", "05", "10", "20", "35"}))
        visivel("pnlTipoServicoSantander", true);
    visivel("pnlObservacao", em(c, {"01", "03", "05", "10", "20"}));
    const bool banco = c != u"01" && e.favorecido == 0;
    habilita("dbeCodBancoFornSantander", banco);
    habilita("psqBancoSantander1", banco);
}

// Itaú and Bradesco CNAB 240 share their tax, account and service-type rules.
void itauBradesco(Regras& r, bool itau) {
    const QString& c = r.e.codigo;
    const QString sufixo = itau ? QStringLiteral("Itau") : QStringLiteral("Bradesco");
    const QByteArray suf = sufixo.toLatin1();
    const auto nome = [&](const char* base) { return QString::fromLatin1(base) + sufixo; };
    const QString pagamento =
        itau ? QStringLiteral("pnlCodigoPagamento") : QStringLiteral("pnlCodigoPagamentoBradesco");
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
        if (std::none_of(l.codigos.begin(), l.codigos.end(),
                         [&](const char* k) { return c == QLatin1String(k); }))
            continue;
        for (int p = PERIODO; p <= SERVICO; ++p)
            r.st.visiveis[QString::fromLatin1(papeis[p]) + sufixo] =
                std::find(l.marcas.begin(), l.marcas.end(), p) != l.marcas.end();
        r.st.visiveis[nome("pnlHonorario")] = l.honorario;
        r.st.visiveis[pagamento] = l.codigoPagamento;
        r.st.visiveis[nome("pnlNumReferencia")] = l.referencia;
        r.st.legendas[nome("lblExercicio")] = QString::fromUtf8(l.rotulo);
    }
    // PIX controls.
    if (c == u"45" || c == u"47") {
        const bool chave = c == u"45";
        if (itau) {
            r.habilita("cxTipoChave", chave);
            r.habilita("memoChave", chave);
            r.habilita("memoQRCode", !chave);
            r.seleciona("cxDBRG_itau_pix", 2);
        } else {
            r.habilita("cxDBRG_tipo_chave_pix", chave);
            r.habilita("DBM_chave_pix", chave);
            r.habilita("DBM_pix_qrcode", !chave);
            r.seleciona("cxDBRG_tipo_do_pagamento", 0);
        }
    }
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
        aba("tbPIX", true);
        for (const char* t : {"TabDupBancariaItau", "TabTributoItau", "TabIpvaItau"})
            aba(t, false);
    }
    itauBradesco(*this, true);
}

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
    const char* rotulo = "lblExercicio";
    const auto referencia = [&](bool v) {
        habilita("lblReferenciaTributo", v);
        habilita("dbeReferenciaTributo", v);
    };
    if (c == u"16") {
        tributos(re, "16", {PERIODO, OUTRAS, SERVICO});
        legenda(rotulo, s("Exercício (\"DDMMAAAA\")"));
        referencia(true);
    } else if (c == u"17") {
        tributos(re, "17", {PERIODO, OUTRAS, SERVICO});
        legenda(rotulo, s("Exercício (\"MMAAAA\")"));
        referencia(false);
    } else if (c == u"18") {
        tributos(re, "18", {PERIODO, RECEITA, OUTRAS, SERVICO});
        legenda(rotulo, s("Exercício (\"DDMMAAAA\")"));
    } else if (c == u"19") {
        tributos(re, "19", {SERVICO});
    } else if (em(c, {"22", "23", "24"})) {
        tributos(re, "22", {PERIODO, PARCELA, IE, DIVIDA, SERVICO});
        legenda(rotulo, s("Exercício (\"MMAAAA\")"));
    } else if (c == u"11") {
        tributos(re, "11",
                 e.pagamentoFgts == 1 ? std::initializer_list<int>{FGTS} : std::initializer_list<int>{});
    } else if (em(c, {"01", "02", "03", "10"})) {
        visivel("pnlFGTSReal", false);
        visivel("pnlDataExercicio", false);
    }
    visivel("pnlParcelaIpvaReal", c != u"27");
    habilita("dbeCodBancoFornReal", c != u"01");
    habilita("psqBancoReal1", c != u"01");
    habilita("dbCcFornReal", !em(c, {"02", "10"}));
    habilita("dbDigCcFornReal", !em(c, {"02", "10"}));
    habilita("rgTipoServicoDupReal", !em(c, {"30", "31"}));
    visivel("ckPagFGTSReal", c == u"11");
}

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
        visivel("pnlTipoDocumentoTribUnb", c == u"07");
        legenda("lblExercicioUnb", c == u"07" ? s("Exercício (AAAAMM)") : s("Exercício (AAAAMMDD)"));
        habilita("lblReferenciaTributoUnb", c != u"05");
        habilita("dbeReferenciaTributoUnb", c != u"05");
    }
    visivel("pnlReceitaTributoUnb", c == u"05");
    visivel("psqCodPagGPSUnb", c == u"07");
    item("rgCamaraCompensacaoUnb", 2, c == u"01");
    for (int i = 0; i < 4; ++i)
        item("rgTipoServicoUnb", i, em(c, {"01", "02"}));
    for (int i = 4; i < 6; ++i)
        item("rgTipoServicoUnb", i, c == u"04" || c.isEmpty());
}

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
    visivel("pnlFilialCCCtb", c == u"073");
    // Whatever the code: the dialog runs the branch check when the credit tab shows.
    (void)credito;
    passo(Acao::ChecaFilialCitibank);
}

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
        for (const char* t : subs)
            aba(t, QLatin1String(t) == QLatin1String("TabPix"));
    }
    itauBradesco(*this, false);
}

void Regras::bradesco() {
    const QString& c = e.codigo;
    const char* const pags[] = {"TabSheet_cc", "TabSheet_doc", "TabSheet_terceiro", "TabSheet_ChequeOp",
                                "TabDDA"};
    const auto so = [&](int n) {
        for (int i = 0; i < 5; ++i)
            aba(pags[i], i == n);
    };
    if (c == u"01") {
        ativa("TabSheet_cc");
        legenda("TabSheet_cc", s("Crédito em Conta Corrente"));
        so(0);
        if (e.inserindo)
            escreve("TIPO_DOCUMENTO", "05");
    } else if (c == u"05") {
        ativa("TabSheet_cc");
        legenda("TabSheet_cc", s("Crédito em Conta Corrente Real Time"));
        so(0);
    } else if (em(c, {"03", "07", "08"})) {
        ativa("TabSheet_doc");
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
        const QString banco = e.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).trimmed();
        visivel("Panel14", !banco.isEmpty() && banco.toLongLong() != 237);
    }
}

// The tax sub-page of a newer bank: fields hidden, period caption and length; "16" shows the reference again.
void Regras::tributoNovo(const char* sub, const char* /*lista*/, std::initializer_list<const char*> ocultos,
                         const char* rotulo, const char* edit) {
    (void)sub;
    const QString& c = e.codigo;
    for (const char* o : ocultos)
        visivel(o, false);
    const bool dia = em(c, {"16", "18"});
    legenda(rotulo, dia ? s("Exercício (DDMMAAAA)") : s("Exercício (MMAAAA)"));
    st.maximos[s(edit)] = dia ? 8 : 6;
    if (c == u"16") {
        // All but the payee panel, which is the last one listed.
        auto it = ocultos.begin();
        for (std::size_t i = 0; i + 1 < ocultos.size(); ++i, ++it)
            visivel(*it, true);
    }
}

void Regras::banrisul() {
    const QString& c = e.codigo;
    const auto subs = {"tabBanrisulContaCorrente", "tabBanrisulTT",
                       "tabBanrisulContasTributosComCodigoBarras", "tabBanrisulTributo"};
    visivel("pgcBanrisulTipoDocumentos", false);
    for (const char* t : subs)
        aba(t, false);
    visivel("PnlBanrisulFavorecido", true);
    if (e.inserindo)
        esvazia({"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
    if (contido(c, "01, 03, 05, 10, 41, 43, 45")) {
        visivel("pgcBanrisulTipoDocumentos", true);
        mostra("tabBanrisulContaCorrente", subs);
        habilita("rgpBanrisulCamaraCompensacao", true);
        habilita("pnlBanrisulPix", false);
        habilita("ckb_Banrisul_tipo_chave_pix", false);
        habilita("ckb_Banrisul_tipo_conta_pix", false);
        editavel("edt_Banrisul_chave_pix", false);
        for (const char* n : {"edtBanrisulAgenciaFornecedor", "edtBanrisulBancoFornecedor",
                              "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
                              "edtBanrisulDigitoContaCorrenteFornecedor"})
            editavel(n, true);
        habilita("btnBanrisulBancoFornecedor", true);
        if (e.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).toDouble() > 0)
            passo(Acao::ChecaBancoPagina, "edtBanrisulBancoFornecedor");
        habilita("rgpBanrisulCamaraCompensacao", !contido(c, "03, 05, 41, 43, 45"));
        if (contido(c, "01, 03, 05, 41, 43")) {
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
        passo(Acao::CliqueTipoChave);
    } else if (contido(c, "20, 30, 31")) {
        visivel("pgcBanrisulTipoDocumentos", true);
        mostra("tabBanrisulTT", subs);
        passo(Acao::RecarregaGrade);
        passo(Acao::ChecaBancoBoleto, "edtBanrisulBancoFornecedorTT");
    } else if (c == u"11") {
        visivel("pgcBanrisulTipoDocumentos", true);
        mostra("tabBanrisulContasTributosComCodigoBarras", subs);
        passo(Acao::LeiauteSeletor, "RdGTipoLayoutTributosBanrisul");
    } else if (contido(c, "16, 17, 18")) {
        visivel("pgcBanrisulTipoDocumentos", true);
        mostra("tabBanrisulTributo", subs);
        tributoNovo("tabBanrisulTributo", "",
                    {"lblBanrisulTributoNumeroReferencia", "edtBanrisulTributoNumeroReferencia",
                     "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento",
                     "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento",
                     "PnlBanrisulFavorecido"},
                    "LblExercicioBanrisul", "edtExercicioBanrisul");
    }
}

void Regras::safra() {
    const QString& c = e.codigo;
    const auto subs = {"tabSafraContaCorrente", "tabSafraTitulo"};
    visivel("pgcSafraTipoDocumentos", false);
    for (const char* t : subs)
        aba(t, false);
    visivel("PnlSafraFavorecido", true);
    if (e.inserindo)
        esvazia({"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
    if (contido(c, "CC, DOC, TED, CHQ")) {
        visivel("pgcSafraTipoDocumentos", true);
        mostra("tabSafraContaCorrente", subs);
        visivel("pnlSafraCamaraCompensacao", c != u"CHQ");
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
        if (e.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).toDouble() > 0)
            passo(Acao::ChecaBancoPagina, "edtSafraBancoFornecedor");
        seleciona("rgSafraTipoDocumento", 5);
        seleciona("rgSafraCodigoOcorrencia", 0);
    } else if (contido(c, "CAB, COB")) {
        visivel("pgcSafraTipoDocumentos", true);
        mostra("tabSafraTitulo", subs);
        legenda("tabSafraTitulo", s("Liquidação de cobrança"));
        passo(Acao::RecarregaGrade);
        passo(Acao::ChecaBancoBoleto, "edtSafraBancoFornecedorTT");
        if (vazio("TIPO_DOCUMENTO"))
            seleciona("rgSafraTipoDocumentoTT", 5);
        if (vazio("INDICATIVO_FORMA_PAGAMENTO"))
            seleciona("rgSafraCodigoOcorrenciaTT", 0);
    }
}

void Regras::sofisa() {
    const QString& c = e.codigo;
    const auto subs = {"tabSofisaContaCorrente", "tabSofisaTT", "tabSofisaContasTributosComCodigoBarras",
                       "tabSofisaTributo", "tabSofisaPIX"};
    visivel("pgcSofisaTipoDocumentos", false);
    for (const char* t : subs)
        aba(t, false);
    visivel("pnlSofisaFavorecido", true);
    if (contido(c, "01, 03, 04, 05, 41, 43, 44, 50, 70")) {
        visivel("pgcSofisaTipoDocumentos", true);
        mostra("tabSofisaContaCorrente", subs);
        habilita("rgpSofisaCamaraCompensacao", true);
        if (contido(c, "03, 41, 43, 44")) {
            habilita("rgpSofisaCamaraCompensacao", false);
            if (e.editando && !e.inserindo)
                escreve("CODIGO_COMPENSACAO", c == u"03" ? "700" : "018");
        } else {
            escreve("CODIGO_COMPENSACAO", db::Value());
        }
        if (e.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).toDouble() > 0)
            passo(Acao::ChecaBancoPagina, "edtSofisaBancoFornecedor");
    } else if (contido(c, "30, 31")) {
        visivel("pgcSofisaTipoDocumentos", true);
        mostra("tabSofisaTT", subs);
        passo(Acao::RecarregaGrade);
        passo(Acao::ChecaBancoBoleto, "edtSofisaBancoFornecedorTT");
    } else if (c == u"11") {
        visivel("pgcSofisaTipoDocumentos", true);
        mostra("tabSofisaContasTributosComCodigoBarras", subs);
        passo(Acao::LeiauteSeletor, "RdGTipoLayoutTributosSofisa");
    } else if (contido(c, "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27")) {
        visivel("pgcSofisaTipoDocumentos", true);
        mostra("tabSofisaTributo", subs);
        tributoNovo("tabSofisaTributo", "",
                    {"lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia",
                     "lblSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento",
                     "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento", "pnlSofisaFavorecido"},
                    "LblExercicioSofisa", "edtExercicioSofisa");
    } else if (contido(c, "45, 47")) {
        visivel("pgcSofisaTipoDocumentos", true);
        mostra("tabSofisaPIX", subs);
        habilita("ckb_Sofisa_tipo_chave_pix", c == u"45");
        habilita("edt_Sofisa_chave_pix", c == u"45");
        habilita("edt_sofisa_pix_qrcode", c == u"47");
        seleciona("ckb_sofisa_tipo_do_pagamento", 0);
    }
}

void Regras::sicoob() {
    const QString& c = e.codigo;
    const auto subs = {"TbSCreditoCCSicoob", "TbSDupBancariaSicoob", "TbSContasTributosComCodigoBarrasSicoob",
                       "TbSTributoSicoob"};
    visivel("PgCSicoob", false);
    for (const char* t : subs)
        aba(t, false);
    visivel("PnlFavorecidoCPF_CNPJSicoob", true);
    if (contido(c, "01, 03, 05, 41, 43")) {
        visivel("PgCSicoob", true);
        mostra("TbSCreditoCCSicoob", subs);
        habilita("cxDBRadioGroup28", true);
        if (contido(c, "03, 41, 43")) {
            habilita("cxDBRadioGroup28", false);
            if (e.editando && !e.inserindo)
                escreve("CODIGO_COMPENSACAO", c == u"03" ? "700" : "018");
        } else {
            escreve("CODIGO_COMPENSACAO", db::Value());
        }
        if (e.valor(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).toDouble() > 0)
            passo(Acao::ChecaBancoPagina, "DBEdit156");
    } else if (contido(c, "30, 31")) {
        visivel("PgCSicoob", true);
        mostra("TbSDupBancariaSicoob", subs);
        passo(Acao::RecarregaGrade);
        passo(Acao::ChecaBancoBoleto, "DBEdtCodBancoFornSicoob");
    } else if (c == u"11") {
        visivel("PgCSicoob", true);
        mostra("TbSContasTributosComCodigoBarrasSicoob", subs);
        passo(Acao::LeiauteSeletor, "RdGTipoLayoutTributosSicoob");
    } else if (contido(c, "16, 17, 18")) {
        visivel("PgCSicoob", true);
        mostra("TbSTributoSicoob", subs);
        tributoNovo("TbSTributoSicoob", "",
                    {"Label310", "DBEdit189", "Label320", "Edt_CodigoPagamentoSicoob",
                     "SpBCodigoPagamentoSicoob", "DBText25", "PnlFavorecidoCPF_CNPJSicoob"},
                    "LblExercicioSicoob", "DBEditExercicioSicoob");
    }
}

// The newer banks' change rules: only while the modality is new.
void Regras::ajustaNovo(int banco) {
    if (!e.inserindo)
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
    const auto limpa = [&](auto& grupo) {
        for (const char* k : grupo)
            escreve(k, db::Value());
    };
    struct Banco {
        const char *nome, *codBarra, *lblBanco, *lblTipo, *camara, *credito, *anteriores, *fixos, *tributo;
    };
    static const Banco bancos[] = {
        {"Banrisul", "edtBanrisulCodBarraTT", "LblBancoFornBanrisul", "LblTipoCodigoBarraBanrisul",
         "rgpBanrisulCamaraCompensacao", "01, 03, 10, 41, 43, 45", "01, 10, 03, 41, 43, 45", "03, 41, 43, 10",
         "16, 17, 18"},
        {"Safra", "edtSafraCodBarraTT", "LblBancoFornSafra", "LblTipoCodigoBarraSafra", "",
         "CC, DOC, TED, CHQ", "", "", ""},
        {"Sofisa", "edtSofisaCodBarraTT", "LblBancoFornSofisa", "LblTipoCodigoBarraSofisa",
         "rgpSofisaCamaraCompensacao", "01, 03, 05, 41, 43, 44, 50, 70", "01, 03, 05, 41, 43, 44",
         "03, 41, 43, 44", "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27"},
        {"Sicoob", "EdtCodBarraSicoob", "LblBancoFornSicoob", "LblTipoCodigoBarraSicoob", "cxDBRadioGroup28",
         "01, 03, 05, 41, 43", "01, 03, 05, 41, 43", "03, 41, 43", "16, 17, 18"},
    };
    const Banco& b = bancos[banco];
    const bool safra = banco == 1, banrisul = banco == 0;
    // Step 1.
    escreve("TIPO_PESSOA_FAVORECIDO", "F");
    escreve("TIPO_CONTRIBUINTE", 2);
    if (atual("CODIGO_BANCO_FORNECEDOR").toDouble() == 0)
        escreve("CODIGO_BANCO_FORNECEDOR", db::Value());
    if (safra) {
        escreve("INDICATIVO_FORMA_PAGAMENTO", "01");
        escreve("TIPO_DOCUMENTO", "OUT");
    }
    if (contido(c, b.credito)) {
        if (!safra)
            habilita(b.camara, true);
        limpa(limpaBoleto);
        limpa(limpaTributo);
        if (!safra)
            escreve("INDICATIVO_FORMA_PAGAMENTO", db::Value());
        escreve("VALOR_DOCUMENTO", db::Value());
        passo(Acao::LimpaEdit, b.codBarra);
        if (safra) {
            escreve("FINALIDADE_DOC", db::Value());
        } else if (!e.anterior.isEmpty() && !contido(e.anterior, b.anteriores)) {
            escreve("ID_TIPO_CODBAR", db::Value());
            passo(Acao::LimpaLegenda, b.lblBanco);
            passo(Acao::LimpaLegenda, b.lblTipo);
        }
        passo(Acao::FechaGrade);
        if (!safra) {
            if (banrisul) {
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
            if (contido(c, b.fixos)) {
                habilita(b.camara, false);
                escreve("CODIGO_COMPENSACAO", c == u"03" ? "700" : "018");
            } else {
                escreve("CODIGO_COMPENSACAO", db::Value());
            }
        }
        st.anterior = c;
        if (banrisul && c == u"45") {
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
    } else if (banco == 2 && contido(c, "45, 47")) {
        limpa(limpaConta);
        esvazia({"TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                 "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                 "DATA_PAGAMENTO_BOLETO"});
    } else if (safra && contido(c, "CAB, COB")) {
        esvazia({"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED"});
        limpa(limpaTributo);
        limpa(limpaBoleto);
        esvazia({"FINALIDADE_DOC", "ID_TIPO_CODBAR"});
        passo(Acao::LimpaLegenda, b.lblBanco);
        passo(Acao::LimpaLegenda, b.lblTipo);
    } else if (!safra && contido(c, "20, 30, 31") && (banrisul || c != u"20")) {
        limpa(limpaTransf);
        limpa(limpaTributo);
        limpa(limpaBoleto);
        escreve("FINALIDADE_DOC", "3");
        st.anterior = c;
    } else if (!safra && contido(c, b.tributo)) {
        limpa(limpaTransf);
        limpa(limpaBoleto);
        esvazia({"ID_TIPO_CODBAR", "VALOR_DOCUMENTO"});
        passo(Acao::LimpaEdit, b.codBarra);
        passo(Acao::LimpaLegenda, b.lblBanco);
        passo(Acao::LimpaLegenda, b.lblTipo);
        passo(Acao::FechaGrade);
        if (c != u"16")
            esvazia({"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS",
                     "DESCRICAO_PARAMETRO_PAG_INSS"});
        escreve("FINALIDADE_DOC", "3");
        st.anterior = c;
    }
}

} // namespace

const QStringList& paginas() {
    static const QStringList p = {QStringLiteral("TabBrasil"),
                                  QStringLiteral("TabSantander"),
                                  QStringLiteral("tabBanrisul"),
                                  QStringLiteral("TabBradesco"),
                                  QStringLiteral("TabBradescoCNAB240"),
                                  QStringLiteral("TabItau"),
                                  QStringLiteral("TabReal"),
                                  QStringLiteral("TabHSBC"),
                                  QStringLiteral("TabUnibanco"),
                                  QStringLiteral("TabCitibank"),
                                  QStringLiteral("tabSofisa"),
                                  QStringLiteral("TbSSicoob"),
                                  QStringLiteral("tabSafra")};
    return p;
}

Estado paginasBanco(const Entrada& e) {
    Estado st;
    const std::int64_t bancos[] = {1, 33, 41, 237, 237, 341, 356, 399, 409, 745, 637, 756, 422};
    for (int i = 0; i < paginas().size(); ++i) {
        bool v = e.aberta && e.banco == bancos[i];
        if (i == 3)
            v = v && !cnab240(e);
        if (i == 4)
            v = v && cnab240(e);
        st.abas[paginas()[i]] = v;
    }
    st.anterior = QString();
    return st;
}

Estado formaLancamento(const Entrada& e) {
    Regras r{e, {}};
    r.aba("TabPix", false);
    r.visivel("pnlObservacao", false);
    switch (e.banco) {
    case 1:
        r.brasil();
        break;
    case 33:
        r.santander();
        break;
    case 341:
        r.itau();
        break;
    case 356:
        r.real();
        break;
    case 409:
        r.unibanco();
        break;
    case 237:
        if (cnab240(e))
            r.bradesco240();
        else
            r.bradesco();
        break;
    case 41:
        r.banrisul();
        r.ajustaNovo(0);
        break;
    case 422:
        r.safra();
        r.ajustaNovo(1);
        break;
    case 637:
        r.sofisa();
        r.ajustaNovo(2);
        break;
    case 745:
        r.citibank();
        break;
    case 756:
        r.sicoob();
        r.ajustaNovo(3);
        break;
    default:
        break;
    }
    return std::move(r.st);
}

std::optional<db::Value> Estado::escrita(const QString& coluna) const {
    for (auto it = escritas.rbegin(); it != escritas.rend(); ++it)
        if (it->first.compare(coluna, Qt::CaseInsensitive) == 0)
            return it->second;
    return std::nullopt;
}

bool Estado::ativa(const QString& n) const {
    return std::find(ativas.begin(), ativas.end(), n) != ativas.end();
}

bool Estado::tem(Acao a, const QString& alvo) const {
    return std::any_of(passos.begin(), passos.end(),
                       [&](const Passo& p) { return p.acao == a && (alvo.isEmpty() || p.alvo == alvo); });
}

QString tipoPessoaDocumento(const QString& documento, const QString& outro) {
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
