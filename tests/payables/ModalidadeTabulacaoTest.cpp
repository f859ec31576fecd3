/*
 * Walks the payment dialog through thirteen pairs of bank and layout and compares the tab order of
 * each bank sub-page with a recorded text file. For each pair it types the bank code, tabs out,
 * and writes one line for each sub-page of the bank pages whose tab is showing. The walk runs
 * inside a modal callback that is queued before NovoRegistro opens the dialog, so the lines are
 * gathered before they are compared. Lines are matched by position, so the order of the pairs is
 * part of the recorded file.
 */
#include "ModalidadeTest.h"
#include "payables/modalidade/PaginaBanco.h"

#include <QFile>
#include <QTest>
#include <QTextStream>

namespace {

// The order a user tabs through each bank page of the dialog, sub-page by
// sub-page, as recorded in ModalidadeTabulacao.txt beside this test: a page
// made in another order, or a bank's controls made among another's, shows
// here. VORTA_CADEIA names a file to write the order as it now is.
class ModalidadeTabulacaoTest : public ModalidadeTest {};

// Labels a control as parent/name. A control without an object name is labelled by its class, and
// a parent that is missing or unnamed gives "?", as in "?/QLineEdit".
QString nome(const QWidget* w) {
    const QString n =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    const QWidget* pai = w->parentWidget();
    return (pai && !pai->objectName().isEmpty() ? pai->objectName() : QStringLiteral("?")) + u'/' + n;
}

// The fields a user tabs through on the dialog as it stands, in order.
QStringList cadeia(QWidget& tela) {
    QStringList out;
    // The focus chain is a ring, so the walk ends when it comes back to tela. Controls with a
    // focus proxy are left out, since the focus they get goes to another widget.
    for (QWidget* w = tela.nextInFocusChain(); w && w != &tela; w = w->nextInFocusChain())
        if (tela.isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy())
            out << nome(w);
    return out;
}

TEST_F(ModalidadeTabulacaoTest, EachBankPageKeepsItsTabOrder) {
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome) VALUES (33, 'SANTANDER'), (356, 'REAL'),"
        " (409, 'UNIBANCO'), (422, 'SAFRA'), (637, 'SOFISA'), (745, 'CITIBANK') ON CONFLICT (codigo_banco) "
        "DO NOTHING");
    // Without a WHERE this overrides the layouts the fixture gave banks 237 and 104.
    sql("UPDATE vorta_fin.banco SET remessa_pagamento_eletronico = 1, leiaute_pagfor = 'PADRAO'");
    QStringList linhas;
    abre({.chave = 9290, .valor = 100});
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        const std::vector<std::pair<const char*, const char*>> casos = {
            {"1", "PADRAO"},   {"33", "PADRAO"},  {"41", "PADRAO"},  {"237", "PADRAO"}, {"237", "CNAB 240"},
            {"341", "PADRAO"}, {"356", "PADRAO"}, {"399", "PADRAO"}, {"409", "PADRAO"}, {"422", "PADRAO"},
            {"637", "PADRAO"}, {"745", "PADRAO"}, {"756", "PADRAO"}};
        for (const auto& [codigo, leiaute] : casos) {
            // Only bank 237 has its layout changed, so its two cases are walked under different
            // layouts.
            sql(std::string("UPDATE vorta_fin.banco SET leiaute_pagfor = '") + leiaute +
                "' WHERE codigo_banco = 237");
            d.DBEdit2->setFocus();
            d.DBEdit2->clear();
            QTest::keyClicks(d.DBEdit2, codigo);
            QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
            QApplication::processEvents();
            for (TPaginaBanco* p : d.bancos()) {
                if (!d.PageControl1->isTabVisible(d.PageControl1->indexOf(p)))
                    continue;
                d.PageControl1->setCurrentWidget(p);
                for (int i = 0; i < p->Subpaginas->count(); ++i) {
                    // Shown even if the bank keeps it hidden, so that its order is recorded too.
                    p->Subpaginas->setTabVisible(i, true);
                    p->Subpaginas->setCurrentIndex(i);
                    QApplication::processEvents();
                    linhas << QStringLiteral("%1 %2 %3 [%4]: %5")
                                  .arg(QString::fromLatin1(codigo), QString::fromLatin1(leiaute),
                                       p->objectName(),
                                       p->Subpaginas->currentWidget()
                                           ? p->Subpaginas->currentWidget()->objectName()
                                           : QString(),
                                       cadeia(d).join(u' '));
                }
            }
        }
    });
    dialogo->NovoRegistro(ModalidadeTest::linhas());
    // Comes before the comparison, so the new order is written even when it differs from the
    // recorded one.
    if (const QString destino = qEnvironmentVariable("VORTA_CADEIA"); !destino.isEmpty()) {
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream(&f) << linhas.join(u'\n') << '\n';
    }
    QFile gravada(QStringLiteral(VORTA_PAYABLES_DIR "/../tests/payables/ModalidadeTabulacao.txt"));
    ASSERT_TRUE(gravada.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList esperadas = QString::fromUtf8(gravada.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), esperadas.size());
    for (qsizetype i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i], esperadas[i]);
}

} // namespace
