#include "ModalidadeTest.h"

#include "payables/Modalidade_FormaLancamento.h"
#include <QTest>
#include <set>

namespace {

using ModalidadeFormaTest = ModalidadeTest;

void escolhe(TF_Titulo_Pagar_Detalhe_Modalidade& d, const char* combo, const QString& texto) {
    auto* c = d.controle<ui::DBComboBox>(QString::fromLatin1(combo));
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

TEST_F(ModalidadeFormaTest, SantanderCreditNeedsASantanderAccount) {
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor)"
        " VALUES (33, 'BANCO SANTANDER', 1, 'PADRAO') ON CONFLICT (codigo_banco) DO UPDATE"
        " SET remessa_pagamento_eletronico = 1, leiaute_pagfor = 'PADRAO'");
    abre({.chave = 9103});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::keyClicks(d.DBEdit2, "33");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        ASSERT_EQ(campo("CODIGO_BANCO_FORNECEDOR").asInteger(), 341);
        escolhe(d, "dbFormaLancamentoSantander", QStringLiteral("Crédito em Conta Corrente"));
        EXPECT_EQ(ultima(),
                  "Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco Santander "
                  "para efetuar o pagamento!!");
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "01");
        EXPECT_EQ(campo("DESCRICAO_MODALIDADE").asText(), "Crédito em Conta Corrente");
        EXPECT_EQ(campo("CODIGO_COMPENSACAO").asText(), "000");
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").asInteger(), 33);
        const auto antes = mensagens().size();
        // Chosen again with bank 33 it says nothing more.
        escolhe(d, "dbFormaLancamentoSantander", QStringLiteral("Crédito em Conta Corrente"));
        EXPECT_EQ(mensagens().size(), antes);
        // A tax form writes its code.
        escolhe(d, "dbFormaLancamentoSantander", QStringLiteral("Tributo - DARF Normal"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "16");
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

TEST_F(ModalidadeFormaTest, BradescoCnab240PixTransferCopiesTheSupplierKey) {
    abre({.chave = 9104});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::keyClicks(d.DBEdit2, "237");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        escolhe(d, "DBCBFormaLancamentoBradesco", QStringLiteral("Pix Transferência"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "45");
        EXPECT_EQ(campo("CHAVE_PIX").asText(), "PIX@BOIADEIRA.COM.BR");
        EXPECT_EQ(campo("TIPO_CHAVE").asText(), "02");
        EXPECT_TRUE(campo("CODIGO_BANCO_FORNECEDOR").isNull());
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

void escolheLista(TF_Titulo_Pagar_Detalhe_Modalidade& d, const char* combo, const QString& texto) {
    auto* c = d.controle<ui::DBLookupComboBox>(QString::fromLatin1(combo));
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

TEST_F(ModalidadeFormaTest, TheNewerBanksListsFollowThePayingBank) {
    abre({.chave = 9105});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::keyClicks(d.DBEdit2, "41");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        // Each list holds exactly the paying bank's rows of its view (the views hold other banks too).
        const std::pair<const char*, const char*> listas[] = {
            {"Q_ModalidadePagFor", "v_descricao_modalidade_pagto"},
            {"Q_FinalidadeDocPagto", "v_finalidade_doc_pagto"},
            {"Q_CompTipoServicoPagto", "v_comp_tipo_servico_pagto"},
            {"Q_FinalidadeTedPagto", "v_finalidade_ted_pagto"}};
        for (const auto& [nome, visao] : listas) {
            auto* q = d.findChild<db::Query*>(QString::fromLatin1(nome));
            ASSERT_TRUE(q->isOpen()) << nome;
            const std::string deste =
                sql(std::string("SELECT count(*) FROM vorta_fin.") + visao + " WHERE codigo_banco = 41");
            EXPECT_NE(deste, "0") << nome;
            EXPECT_NE(
                sql(std::string("SELECT count(*) FROM vorta_fin.") + visao + " WHERE codigo_banco <> 41"),
                "0")
                << nome;
            EXPECT_EQ(std::to_string(q->recordCount()), deste) << nome;
        }
        // PIX on the clearing house only for the PIX form.
        escolheLista(d, "cmbBanrisulModalidade", QStringLiteral("Crédito em Conta Corrente"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "01");
        EXPECT_EQ(campo("DESCRICAO_MODALIDADE").asText(), "Crédito em Conta Corrente");
        d.rgpBanrisulCamaraCompensacao->setEnabled(true);
        d.rgpBanrisulCamaraCompensacao->button(2)->click();
        EXPECT_EQ(ultima(),
                  "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

} // namespace

namespace {

// Every page, panel, control and radio item the display state of any bank and
// form of payment names is one of the dialog's, so no rule falls on nothing.
TEST_F(ModalidadeFormaTest, EveryControlTheDisplayNamesIsInTheDialog) {
    using namespace formalancamento;
    QStringList codigos = {QString(),
                           QStringLiteral("071"),
                           QStringLiteral("072"),
                           QStringLiteral("073"),
                           QStringLiteral("081"),
                           QStringLiteral("083")};
    for (int i = 1; i < 100; ++i)
        codigos << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    for (const char* c : {"CC", "DOC", "TED", "CHQ", "CAB", "COB"})
        codigos << QString::fromLatin1(c);
    std::set<QString> faltam;
    const auto existe = [&](const QString& nome) {
        if (!dialogo->findChild<QObject*>(nome))
            faltam.insert(nome);
    };
    for (std::int64_t banco : {1, 33, 41, 237, 341, 356, 399, 409, 422, 637, 745, 756})
        for (const QString& codigo : codigos)
            for (int variante = 0; variante < 8; ++variante) {
                Entrada e;
                e.banco = banco;
                e.codigo = codigo;
                e.inserindo = variante & 1;
                e.pagamentoFgts = (variante >> 1) & 1;
                e.leiaute = (variante & 4) ? QStringLiteral("CNAB 240") : QStringLiteral("PADRAO");
                e.coluna = [](const QString& c) {
                    return c == u"CODIGO_BANCO_FORNECEDOR" ? QStringLiteral("1") : QString();
                };
                for (const Estado& st : {paginasBanco(e), formaLancamento(e)}) {
                    for (const auto& m : {st.abas, st.visiveis, st.habilitados, st.editaveis})
                        for (const auto& [nome, v] : m)
                            existe(nome);
                    for (const QString& nome : st.ativas)
                        existe(nome);
                    for (const auto& [nome, v] : st.legendas)
                        existe(nome);
                    for (const auto& [nome, v] : st.maximos)
                        existe(nome);
                    for (const auto& [nome, v] : st.selecoes) {
                        auto* g = dialogo->findChild<ui::ButtonGroupBox*>(nome);
                        if (!g || !g->button(v))
                            faltam.insert(nome + QStringLiteral("[%1]").arg(v));
                    }
                    for (const auto& [chave, v] : st.itens) {
                        auto* g = dialogo->findChild<ui::ButtonGroupBox*>(chave.first);
                        if (!g || !g->button(chave.second))
                            faltam.insert(chave.first + QStringLiteral("[%1]").arg(chave.second));
                    }
                    for (const Passo& p : st.passos)
                        if (!p.alvo.isEmpty())
                            existe(p.alvo);
                }
            }
    EXPECT_TRUE(faltam.empty()) << QStringList(faltam.begin(), faltam.end()).join(u' ').toStdString();
}

} // namespace

namespace {

// A stored modality opens on the sub-page, panels and captions of its form of payment.
struct Exibicao {
    const char* caso;
    int banco;
    const char* forma;
    const char* descricao;
    const char* controle;          // the bank's sub-page control
    std::vector<const char*> abas; // its visible tabs, in order
    std::vector<const char*> mostrados;
    std::vector<const char*> ocultos;
    std::vector<const char*> desabilitados;
    const char* legenda; // "name=text" of a label or tab, or ""
    friend std::ostream& operator<<(std::ostream& o, const Exibicao& e) { return o << e.caso; }
};

class ExibicaoDaForma : public ModalidadeTest, public ::testing::WithParamInterface<Exibicao> {};

TEST_P(ExibicaoDaForma, FollowsTheStoredFormOfPayment) {
    const Exibicao& c = GetParam();
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome) VALUES (33, 'BANCO SANTANDER'), (422, 'BANCO "
        "SAFRA'),"
        " (637, 'BANCO SOFISA'), (745, 'BANCO CITIBANK') ON CONFLICT (codigo_banco) DO NOTHING");
    sql("UPDATE vorta_fin.banco SET remessa_pagamento_eletronico = 1, leiaute_pagfor = 'PADRAO'"
        " WHERE codigo_banco IN (33, 422, 637, 745)");
    titulo({.chave = 9150});
    modalidade(150, 9150, "100", c.forma, c.banco);
    sql(std::string("UPDATE vorta_fin.titulo_pagar_modalidade SET descricao_modalidade = '") + c.descricao +
        "' WHERE id_titulo_pagar_modalidade = 150");
    abre({.chave = 9151});
    titulos().cancel();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9150}));
    modalidades->Abre();
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        ui::PageControl* pc = d.paginas(QString::fromLatin1(c.controle));
        std::vector<QString> abas, esperadas;
        for (int i = 0; i < pc->count(); ++i)
            if (pc->isTabVisible(i))
                abas.push_back(pc->widget(i)->objectName());
        for (const char* a : c.abas)
            esperadas.push_back(QString::fromLatin1(a));
        EXPECT_EQ(abas, esperadas);
        for (const char* n : c.mostrados)
            EXPECT_FALSE(d.controle<QWidget>(QString::fromLatin1(n))->isHidden()) << n;
        for (const char* n : c.ocultos)
            EXPECT_TRUE(d.controle<QWidget>(QString::fromLatin1(n))->isHidden()) << n;
        for (const char* n : c.desabilitados)
            EXPECT_FALSE(d.controle<QWidget>(QString::fromLatin1(n))->isEnabled()) << n;
        if (*c.legenda) {
            const QStringList par = QString::fromUtf8(c.legenda).split(u'=');
            QWidget* w = d.controle<QWidget>(par[0]);
            if (auto* t = qobject_cast<ui::TabSheet*>(w))
                EXPECT_EQ(pc->tabText(pc->indexOf(t)), par[1]);
            else
                EXPECT_EQ(qobject_cast<QLabel*>(w)->text(), par[1]);
        }
    });
    screen.seam->answer(ui::mrNo);
    dialogo->AlteraRegistro(linhas());
}

INSTANTIATE_TEST_SUITE_P(
    Modalidade, ExibicaoDaForma,
    ::testing::Values(
        Exibicao{"bb_darf",
                 1,
                 "16",
                 "Tributo - DARF Normal",
                 "pgFormaLancBB",
                 {"TabTributoBB"},
                 {"pnlDataExercicioBB", "pnlValorOutrasEntidadesBB"},
                 {"pnlReceitaTributoBB", "pnlFGTSBB", "pnlParcelaTributoBB"},
                 {},
                 "lblExercicioBB=Exercício (DDMMAAAA)"},
        Exibicao{"bb_cheque_account",
                 1,
                 "02",
                 "Crédito Administrativo",
                 "pgFormaLancBB",
                 {"TabCreditoCCBB"},
                 {"pnlTipoServPagBB", "pnlDadosFavorecidoBB"},
                 {},
                 {"dbAgFornBB", "dbCcFornBB"},
                 ""},
        Exibicao{"santander_darf_caption",
                 33,
                 "16",
                 "Tributo - DARF Normal",
                 "pgFormaLancSantander",
                 {"TabTributoSantander"},
                 {"pnlTipoServicoTributoSantander"},
                 {"pnlObservacao"},
                 {},
                 "TabTributoSantander=Tributos e Impostos SEM código de barras - Tributo - DARF Normal"},
        Exibicao{"santander_transfer_panels",
                 33,
                 "03",
                 "Transferências para outros bancos (DOC, TED CIP e TED STR)",
                 "pgFormaLancSantander",
                 {"TabCreditoCCSantander"},
                 {"pnlTipoContaSantander", "pnlCamaraCompensacaoSantander", "pnlObservacao"},
                 {},
                 {},
                 ""},
        Exibicao{"itau_pix_beside_credit",
                 341,
                 "45",
                 "PIX TRANSFERÊNCIA",
                 "pgFormaLancItau",
                 {"TabCreditoCCItau", "tbPIX"},
                 {},
                 {},
                 {"memoQRCode"},
                 ""},
        Exibicao{"itau_darf_reference",
                 341,
                 "16",
                 "DARF NORMAL",
                 "pgFormaLancItau",
                 {"TabCreditoCCItau", "TabTributoItau"}, // the credit tab is the change handler's to hide
                 {"pnlNumReferenciaItau", "pnlCodigoPagamento", "pnlDataExercicioItau"},
                 {"pnlHonorarioItau", "pnlParcelaTributoItau"},
                 {},
                 "lblExercicioItau=Exercício (DDMMAAAA)"},
        Exibicao{"citibank_cheque_branch",
                 745,
                 "073",
                 "Cheque administrativo",
                 "pgFormaLancCtb",
                 {"TabCreditoCCCtb"},
                 {"pnlFilialCCCtb"},
                 {},
                 {},
                 ""},
        Exibicao{"citibank_doc_no_branch",
                 745,
                 "071",
                 "DOC COMPE",
                 "pgFormaLancCtb",
                 {"TabCreditoCCCtb"},
                 {},
                 {"pnlFilialCCCtb"},
                 {},
                 ""},
        Exibicao{"sofisa_ted_fixed_clearing",
                 637,
                 "44",
                 "TED",
                 "pgcSofisaTipoDocumentos",
                 {"tabSofisaContaCorrente"},
                 {"pgcSofisaTipoDocumentos", "pnlSofisaFavorecido"},
                 {},
                 {"rgpSofisaCamaraCompensacao"},
                 ""},
        Exibicao{"safra_unknown_code",
                 422,
                 "01",
                 "X",
                 "pgcSafraTipoDocumentos",
                 {},
                 {"PnlSafraFavorecido"},
                 {"pgcSafraTipoDocumentos"},
                 {},
                 ""},
        Exibicao{
            "banrisul_gps_period",
            41,
            "17",
            "Tributo - GPS (Guia da Previdência Social)",
            "pgcBanrisulTipoDocumentos",
            {"tabBanrisulTributo"},
            {},
            {"PnlBanrisulFavorecido", "edtBanrisulTributoNumeroReferencia", "edtBanrisulTributoCodPagamento"},
            {},
            "LblExercicioBanrisul=Exercício (MMAAAA)"}),
    [](const auto& i) { return std::string(i.param.caso); });

TEST_F(ModalidadeFormaTest, ASofisaTedStoredWritesItsClearingHouse) {
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor)"
        " VALUES (637, 'BANCO SOFISA', 1, 'PADRAO') ON CONFLICT (codigo_banco) DO NOTHING");
    titulo({.chave = 9152});
    modalidade(152, 9152, "100", "44", 637);
    abre({.chave = 9153});
    titulos().cancel();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9152}));
    modalidades->Abre();
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade&) {
        EXPECT_EQ(campo("CODIGO_COMPENSACAO").asText(), "018");
    });
    screen.seam->answer(ui::mrNo);
    dialogo->AlteraRegistro(linhas());
}

// A title paid to a registered payee: a new modality takes the payee's name,
// document and account over the supplier's; a tax form empties the payee.
TEST_F(ModalidadeFormaTest, ANewModalityTakesTheRegisteredPayeeUnlessATaxHidesIt) {
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome) VALUES (901, 'BANCO DO CERRADO')"
        " ON CONFLICT (codigo_banco) DO NOTHING");
    sql("INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade) VALUES"
        " (901, 901, 'BOIADEIRA', 'J'), (902, 902, 'CASA DO PECUARISTA', 'J')");
    sql("INSERT INTO vorta_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, "
        "id_entidade_favorecido, codigo_banco, agencia, digito_agencia, conta, digito_conta, "
        "tipo_pessoa_favorecido, cnpj_cpf_favorecido) VALUES (71, 901, 902, 901, 1234, '5', '4521', '7', 'F',"
        " '12345678000195')");
    titulo({.chave = 9154});
    sql("UPDATE vorta_fin.titulo_pagar SET codigo_favorecido = 502, id_conta_corrente_entidade = 71"
        " WHERE sequencial_titulo_pagar = 9154");
    abre({.chave = 9155});
    titulos().cancel();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9154}));
    titulos().edit();
    modalidades->Abre();
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::keyClicks(d.DBEdit2, "341");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        EXPECT_EQ(campo("RAZAO_SOCIAL_FAVORECIDO").asText(), "CASA DO PECUARISTA LTDA");
        EXPECT_EQ(campo("CNPJ_CPF_FAVORECIDO").asText(), "12345678000195");
        EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO").asText(), "J") << "a company's document";
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").asInteger(), 901);
        EXPECT_EQ(campo("CODIGO_AGENCIA_FORNECEDOR").asText(), "1234");
        EXPECT_EQ(campo("CONTA_CORRENTE_FORNECEDOR").asText(), "4521");
        EXPECT_EQ(campo("DIGITO_CONTA_FORNECEDOR").asText(), "7");

        d.DBEdit2->setFocus();
        d.DBEdit2->selectAll();
        QTest::keyClicks(d.DBEdit2, "1");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        escolhe(d, "dbFormaLancamento", QStringLiteral("Tributo - DARF Normal"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "16");
        EXPECT_TRUE(campo("RAZAO_SOCIAL_FAVORECIDO").isNull());
        EXPECT_TRUE(campo("CNPJ_CPF_FAVORECIDO").isNull());
        EXPECT_TRUE(campo("TIPO_PESSOA_FAVORECIDO").isNull());
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

// On a stored Banrisul modality the list writes the form and its text, and
// the new-row defaults stay away.
TEST_F(ModalidadeFormaTest, AStoredBanrisulModalityChangesOnlyItsForm) {
    titulo({.chave = 9156});
    modalidade(156, 9156, "100", "01", 41);
    sql("UPDATE vorta_fin.titulo_pagar_modalidade SET finalidade_ted = '7', comp_tipo_servico = '03',"
        " finalidade_doc = '10', indicativo_forma_pagamento = '02' WHERE id_titulo_pagar_modalidade = 156");
    abre({.chave = 9157});
    titulos().cancel();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9156}));
    modalidades->Abre();
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        escolheLista(d, "cmbBanrisulModalidade", QStringLiteral("TED - Mesma Titularidade"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "43");
        EXPECT_EQ(campo("DESCRICAO_MODALIDADE").asText(), "TED - Mesma Titularidade");
        EXPECT_EQ(campo("FINALIDADE_TED").asText(), "7");
        EXPECT_EQ(campo("COMP_TIPO_SERVICO").asText(), "03");
        EXPECT_EQ(campo("FINALIDADE_DOC").asText(), "10");
        EXPECT_EQ(campo("INDICATIVO_FORMA_PAGAMENTO").asText(), "02");
        EXPECT_FALSE(d.rgpBanrisulCamaraCompensacao->isEnabled());
    });
    screen.seam->answer(ui::mrNo);
    dialogo->AlteraRegistro(linhas());
}

} // namespace
