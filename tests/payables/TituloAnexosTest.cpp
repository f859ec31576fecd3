/*
 * Exercises the attachments of a payable title: adding, changing, deleting and opening them, and
 * the joint list that an entry invoice shows. Most tests store a title, open its detail with
 * abre() and queue the work of the attachment dialog with noDialogo() before clicking the tab's
 * button. What was stored is then read from the table with SQL. Opening is tested without the
 * screen, by calling payables::AbreAnexo on rows inserted directly.
 */
#include "TituloAbasTest.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/titulo/PaginaAnexos.h"
#include "payables/titulo/PaginaNotaEntrada.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "runtime/TempFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

class TituloAnexosTest : public TituloAbasTest {
protected:
    // Used only inside a noDialogo() action, while the attachment dialog is on screen.
    TF_Titulo_Pagar_Detalhe_Anexos& dialogo() { return *F_Titulo_Pagar_Detalhe_Anexos; }
    // The dataset of the attachments tab, which the dialog also edits. Within this class the name
    // hides the inherited member lista, the title browser that abre() uses.
    db::Query& lista() { return *detalhe().Anexos->Q_TituloPagarAnexos; }

    // A file of the user's at a path of its own.
    QString arquivo(const QString& relativo, const QByteArray& bytes) {
        const QString caminho = pasta.filePath(relativo);
        // The relative path may hold folders, as "x/y/scan.pdf" does, and QFile does not create
        // them when it opens a file for writing.
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The file closes as f goes out of scope, so the bytes are on disk before the caller uses
        // the path.
        return caminho;
    }
    // Attaches the file through the tab's Adiciona with the description.
    void anexa(const QString& caminho, const char* descricao) {
        // The callback is queued here and runs at the click on the method's last line.
        noDialogo([&, caminho, descricao](QDialog&) {
            // The choice of file has to be queued before B_Anexo is clicked, since that click asks
            // for it.
            screen.seam->pickFile(caminho);
            dialogo().B_Anexo->click();
            EXPECT_EQ(lista().field(u"NOME_ARQUIVO").asText(), QFileInfo(caminho).fileName());
            // A null description leaves the field unset, which is how a test provokes the refusal.
            if (descricao)
                lista().field(u"DESCRICAO").setText(QString::fromUtf8(descricao));
            dialogo().B_Grava->click();
            // A refused save leaves the new row in Insert state; cancelling it lets the next
            // attachment start from a clean dataset.
            if (lista().state() == db::Query::State::Insert)
                lista().cancel();
        });
        detalhe().Anexos->B_AdicionaAnexos->click();
    }
    // Returns name:description:content for the stored files in key order, parted by spaces.
    // Missing content reads as "-", and a table without rows gives an empty string.
    std::string guardado() {
        return sql("SELECT coalesce(string_agg(nome_arquivo || ':' || descricao || ':' || "
                   "coalesce(convert_from(arquivo, 'UTF8'), '-'), ' ' ORDER BY id_titulo_pagar_anexos), '')"
                   "  FROM vorta_fin.titulo_pagar_anexos");
    }

    QTemporaryDir pasta;
};

TEST_F(TituloAnexosTest, AFileIsStoredByItsBareNameWithItsBytesAndADescriptionChangeKeepsThem) {
    titulo({.chave = 1});
    abre(1, [&] {
        detalhe().PageControl1->setCurrentWidget(detalhe().tabAnexos);
        EXPECT_TRUE(detalhe().Anexos->B_AdicionaAnexos->isEnabled());
        // With nothing attached there is no row to change or delete, so these two buttons wait for
        // the first file.
        EXPECT_FALSE(detalhe().Anexos->B_ModificaAnexos->isEnabled());
        EXPECT_FALSE(detalhe().Anexos->B_ExcluiAnexos->isEnabled());

        anexa(arquivo(QStringLiteral("x/y/scan.pdf"), "%PDF-1.4 boleto"), "Boleto do frete");
        EXPECT_EQ(guardado(), "scan.pdf:Boleto do frete:%PDF-1.4 boleto");
        EXPECT_TRUE(detalhe().Anexos->B_ModificaAnexos->isEnabled());
        EXPECT_TRUE(detalhe().Anexos->B_ExcluiAnexos->isEnabled());

        // Only the description is touched here and no file is picked, so the stored bytes have to
        // survive the update.
        noDialogo([&](QDialog&) {
            lista().field(u"DESCRICAO").setText(QStringLiteral("Boleto do frete corrigido"));
            dialogo().B_Grava->click();
        });
        detalhe().Anexos->B_ModificaAnexos->click();
        EXPECT_EQ(guardado(), "scan.pdf:Boleto do frete corrigido:%PDF-1.4 boleto");

        // Refused rows and a file gone before the save store nothing.
        anexa(arquivo(QStringLiteral("nota.pdf"), "nota"), nullptr);
        EXPECT_EQ(mensagens().back(),
                  QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do "
                                 "Arquivo. Por favor verifique."));
        // No file is picked in this dialog, so the description alone must not be enough to save.
        noDialogo([&](QDialog&) {
            lista().field(u"DESCRICAO").setText(QStringLiteral("Sem arquivo"));
            dialogo().B_Grava->click();
            lista().cancel();
        });
        detalhe().Anexos->B_AdicionaAnexos->click();
        EXPECT_EQ(
            mensagens().back(),
            QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."));
        const QString sumido = arquivo(QStringLiteral("sumido.pdf"), "x");
        noDialogo([&](QDialog&) {
            screen.seam->pickFile(sumido);
            dialogo().B_Anexo->click();
            // The file exists when it is picked and is gone when B_Grava runs, so it is the save
            // that has to cope with its absence.
            QFile::remove(sumido);
            lista().field(u"DESCRICAO").setText(QStringLiteral("Sumiu"));
            dialogo().B_Grava->click();
            lista().cancel();
        });
        detalhe().Anexos->B_AdicionaAnexos->click();
        // The three attempts above must leave the table with the first attachment alone,
        // unchanged.
        EXPECT_EQ(guardado(), "scan.pdf:Boleto do frete corrigido:%PDF-1.4 boleto");
    });
}

TEST_F(TituloAnexosTest, OpeningWritesOnlyIntoThePrivateDirectoryAndNeverRunsPrograms) {
    // One stored row and its outcome. An empty escrito means that the file must not be written or
    // opened, and an empty mensagem that no message may appear.
    struct Caso {
        const char* guardado;
        const char* bytes;
        bool abre;           // the desktop has a program for it
        const char* escrito; // empty: refused
        const char* mensagem;
    };
    // Both "/" and "\" part folders from the name, so "../../c.pdf" and "a\b\..\c.pdf" each come
    // down to c.pdf, while ".." and "pasta/" leave no usable name. instala.sh is refused although
    // its content is plain text, and leia.txt for the "#!" it starts with despite its harmless
    // extension. planilha.xyz is written, but no program takes it, so it ends with a message.
    const Caso casos[] = {
        {"../../c.pdf", "pdf", true, "c.pdf", ""},
        {"a\\b\\..\\c.pdf", "pdf", true, "c.pdf", ""},
        {"C:\\scans\\nota.png", "png", true, "nota.png", ""},
        {"..", "x", true, "", "Operação não permitida! O nome do arquivo anexado não é válido: \"..\"."},
        {"pasta/", "x", true, "",
         "Operação não permitida! O nome do arquivo anexado não é válido: \"pasta/\"."},
        {"instala.sh", "echo", true, "",
         "Operação não permitida! O arquivo \"instala.sh\" é um programa ou script "
         "e não será aberto."},
        {"leia.txt", "#!/bin/sh\nrm -rf ~", true, "",
         "Operação não permitida! O arquivo \"leia.txt\" é um "
         "programa ou script e não será aberto."},
        {"atalho.desktop", "[Desktop Entry]", true, "",
         "Operação não permitida! O arquivo \"atalho.desktop\" é "
         "um programa ou script e não será aberto."},
        {"planilha.xyz", "dados", false, "planilha.xyz",
         "Nenhum programa pôde abrir o arquivo \"planilha.xyz\"."},
    };
    titulo({.chave = 1});
    int id = 0;
    for (const Caso& c : casos) {
        ++id;
        // Dollar quoting takes the names and contents literally, backslashes included, and
        // convert_to turns the text into bytes for the arquivo column.
        sql("INSERT INTO vorta_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, sequencial_titulo_pagar,"
            " descricao, nome_arquivo, arquivo) VALUES (" +
            std::to_string(id) + ", 1, 'd', $$" + c.guardado + "$$, convert_to($$" + c.bytes +
            "$$, 'UTF8'))");
        // The lists of opened documents and messages grow over the whole loop, so each case is
        // measured against their sizes before it.
        const std::size_t abertos = screen.seam->openedDocuments().size();
        const std::size_t antes = mensagens().size();
        // A result is queued only for files that should reach the desktop; the refused ones have
        // to stop before that.
        if (*c.escrito)
            screen.seam->openResult(c.abre);
        QString caminho;
        // A refusal arrives as db::Abort and leaves caminho empty. planilha.xyz must still return
        // its path, even though no program opened it.
        try {
            caminho = payables::AbreAnexo(db::Value(std::int64_t{id}), false);
        } catch (const db::Abort&) {
        }
        if (*c.escrito) {
            // The first two cases expect the same path, so the second has to end up at c.pdf
            // although the first has already written a file there.
            const QString esperado = QDir(runtime::privateTempDir()).filePath(QString::fromUtf8(c.escrito));
            EXPECT_EQ(caminho, esperado) << c.guardado;
            ASSERT_EQ(screen.seam->openedDocuments().size(), abertos + 1) << c.guardado;
            EXPECT_EQ(screen.seam->openedDocuments().back().path, esperado);
            QFile f(esperado);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray(c.bytes));
            // The written copy must carry no execute bit for owner, group or others.
            EXPECT_FALSE(f.permissions() &
                         (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
        } else {
            EXPECT_EQ(screen.seam->openedDocuments().size(), abertos) << c.guardado;
        }
        if (*c.mensagem) {
            ASSERT_GT(mensagens().size(), antes) << c.guardado;
            EXPECT_EQ(mensagens().back(), QString::fromUtf8(c.mensagem)) << c.guardado;
        } else {
            EXPECT_EQ(mensagens().size(), antes) << c.guardado;
        }
    }
    // Nothing ever lands outside the private directory.
    EXPECT_FALSE(QFileInfo::exists(QDir(runtime::privateTempDir()).filePath(QStringLiteral("../c.pdf"))));
}

TEST_F(TituloAnexosTest, OnlyAnEditableTitleAndAUserWithTheRightDelete) {
    // ativa becomes the detail's AtivaOuDesativa flag, negado adds a no_delete restriction for the
    // user, and exclui tells whether the row should be gone afterwards.
    struct Caso {
        const char* nome;
        bool ativa;
        bool negado;
        bool exclui;
    };
    const Caso casos[] = {
        {"view-only title", false, false, false},
        {"delete denied", true, true, false},
        {"editable title and the right", true, false, true},
    };
    for (const Caso& c : casos) {
        titulo({.chave = 1});
        sql("INSERT INTO vorta_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, sequencial_titulo_pagar,"
            " descricao, nome_arquivo) VALUES (1, 1, 'Contrato', 'contrato.pdf')");
        if (c.negado)
            sql("INSERT INTO vorta.usuario_restricao (usuario, no_delete) VALUES (" + usuario() + ", 1)");
        abre(1, [&] {
            detalhe().AtivaOuDesativa = c.ativa;
            // Both editable titles are answered with Yes, so in the denied case it is the
            // restriction that keeps the row, not the answer. The view-only title has no answer
            // queued.
            if (c.exclui)
                screen.seam->answer(ui::mrYes);
            else if (c.negado)
                screen.seam->answer(ui::mrYes);
            detalhe().Anexos->B_ExcluiAnexos->click();
            // The flag is put back before the detail closes, so only the click on delete meets the
            // view-only state.
            detalhe().AtivaOuDesativa = true;
        });
        EXPECT_EQ(sql("SELECT count(*) FROM vorta_fin.titulo_pagar_anexos"), c.exclui ? "0" : "1") << c.nome;
        // Each case inserts title 1 and attachment 1 again, so these rows and the restriction have
        // to go before the next one starts.
        sql("DELETE FROM vorta.usuario_restricao");
        sql("DELETE FROM vorta_fin.titulo_pagar_anexos");
        sql("DELETE FROM vorta_fin.titulo_pagar");
    }
}

TEST_F(TituloAnexosTest, AnInvoiceListsItsOwnFilesAndThoseOfItsTitles) {
    sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, valor_total) VALUES"
        " (900, 48211, 1000), (901, 48212, 500)");
    titulo({.chave = 1, .origem = "M", .numero = "A-1"});
    titulo({.chave = 2, .origem = "M", .numero = "A-2"});
    sql("UPDATE vorta_fin.titulo_pagar SET sequencial_nota_entrada = 900 WHERE sequencial_titulo_pagar = 1");
    sql("UPDATE vorta_fin.titulo_pagar SET sequencial_nota_entrada = 901 WHERE sequencial_titulo_pagar = 2");
    // Title 1 is tied to invoice 900 by its own column, by this due date row and by settlement 70
    // below. Its single boleto is expected twice in the list, so a title reached by more than one
    // way is not reduced to one line.
    sql("INSERT INTO vorta_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar, "
        "valor_pago)"
        " VALUES (900, 1, 1000)");
    sql("INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate)"
        " VALUES (5001, 1, current_date)");
    sql("INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado) VALUES (70, 5001)");
    sql("INSERT INTO vorta_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada) VALUES (70, 900)");
    sql("INSERT INTO vorta_pec.acerto_forma_pagamento (id_acerto, sequencial_titulo_pagar) VALUES (70, 1)");
    sql("INSERT INTO vorta_mat.nota_entrada_anexos (sequencial_nota_entrada, descricao, nome_arquivo, "
        "arquivo)"
        " VALUES (900, 'DANFE', 'danfe.pdf', 'x')");
    sql("INSERT INTO vorta_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, sequencial_titulo_pagar,"
        " descricao, nome_arquivo) VALUES (1, 1, 'Boleto', 'boleto.pdf')");
    abre(1, [&] {
        ASSERT_TRUE(detalhe().NotaEntrada->B_AnexosNotaEntrada->isEnabled());
        noDialogo([&](QDialog& d) {
            auto& f = dynamic_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada&>(d);
            std::vector<QString> linhas;
            db::Query& q = *f.Q_NotaEntradaAnexos;
            for (q.first(); !q.eof(); q.next())
                linhas.push_back(q.field(u"ORIGEM").asText() + " " + q.field(u"NOME_ARQUIVO").asText());
            // Sorting frees the check from the order of the query and still keeps the repeated
            // boleto line.
            std::sort(linhas.begin(), linhas.end());
            EXPECT_EQ(linhas, (std::vector<QString>{"Nota Entrada danfe.pdf", "Título - A-1 boleto.pdf",
                                                    "Título - A-1 boleto.pdf"}));
        });
        detalhe().NotaEntrada->B_AnexosNotaEntrada->click();
        EXPECT_EQ(screen.seam->modalForms().back(), "F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada");
    });
    // An invoice with nothing attached says so and shows nothing.
    sql("DELETE FROM vorta_mat.nota_entrada_anexos");
    sql("DELETE FROM vorta_fin.titulo_pagar_anexos");
    abre(1, [&] {
        // The forms are counted with the detail already open, so an unchanged count after the
        // click means that no further dialog was shown.
        const std::size_t formas = screen.seam->modalForms().size();
        detalhe().NotaEntrada->B_AnexosNotaEntrada->click();
        EXPECT_EQ(mensagens().back(),
                  QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."));
        EXPECT_EQ(screen.seam->modalForms().size(), formas);
    });
}

// A user who may not change titles sees the title read only, the dialog its
// tab opens included: however the dialog's controls were made, no file is
// chosen nor a description typed there, and leaving with "Sim" stores nothing.
TEST_F(TituloAnexosTest, OnAViewOnlyTitleTheAttachmentDialogTakesNoFile) {
    sql("UPDATE vorta.usuario_restricao SET no_update = 1 WHERE usuario = " + usuario());
    titulo({.chave = 1});
    const QString caminho = arquivo(QStringLiteral("scan.pdf"), "%PDF-1.4");
    abre(1, [&] {
        // An UPDATE that matches no row raises no error, so this is what shows that the
        // restriction took hold.
        ASSERT_GT(detalhe().SavedObjectsCount(), 0) << "the detail shows the title read only";
        detalhe().PageControl1->setCurrentWidget(detalhe().tabAnexos);
        // The tab still lets the user open the dialog, so the dialog has to be read only by
        // itself.
        ASSERT_TRUE(detalhe().Anexos->B_AdicionaAnexos->isEnabled());
        noDialogo([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            EXPECT_FALSE(dialogo().B_Anexo->isEnabled());
            EXPECT_TRUE(dialogo().edtDescricao->isReadOnly());
            // A file stands ready, so a button that did respond would attach it and the final
            // check would notice.
            screen.seam->pickFile(caminho);
            QTest::mouseClick(dialogo().B_Anexo, Qt::LeftButton);
            dialogo().edtDescricao->setFocus();
            // Mouse and key events go through the controls, unlike a direct write to the dataset,
            // so their disabled and read-only states are put to the test.
            QTest::keyClicks(dialogo().edtDescricao, "Boleto");
            screen.seam->answer(ui::mrYes);
            dialogo().close();
        });
        detalhe().Anexos->B_AdicionaAnexos->click();
    });
    // The file queued above is meant to stay unused, so leftover answers are dropped before the
    // test ends.
    screen.seam->dropUnusedAnswers();
    EXPECT_EQ(guardado(), "");
}

} // namespace
