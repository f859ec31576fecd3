/*
 * Builds two dialogs for the files attached to payable titles. The first edits the current row of
 * a data source handed in by its caller and leaves its controls to a callback that runs at the
 * first opening. The second builds its grid at once over a query of its own, which gathers the
 * files of one entry invoice and of its titles. That query is only prepared here: rows appear once
 * :SEQUENCIAL_NOTA_ENTRADA has been bound and the query opened.
 */
#include "C_Titulo_Pagar_Detalhe_Anexos.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>

// The callback keeps the source pointer until the first opening, so the data source must still
// exist then. Until that moment the three control members are null.
TCF_Titulo_Pagar_Detalhe_Anexos::TCF_Titulo_Pagar_Detalhe_Anexos(QWidget* owner, db::DataSource* source)
    : TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe Anexos"));
    resize(560, 300);
    // Most titles are opened and closed without attaching a file.
    ui::buildOnFirstOpen(*this, [this, source] { montaComponentes(source); });
}

// Both fields are bound to the same source, so they follow its current row together. The file name
// is for display, and the description can be typed.
void TCF_Titulo_Pagar_Detalhe_Anexos::montaComponentes(db::DataSource* source) {
    edtArquivo = new ui::DBEdit(ClientArea);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    edtArquivo->setDataSource(source);
    edtArquivo->setDataField(QStringLiteral("NOME_ARQUIVO"));
    edtArquivo->setReadOnly(true);
    // Changing the copy p does nothing on screen until setPalette hands it back to the edit. The
    // grey base and navy text set the read-only name apart from the description.
    QPalette p = edtArquivo->palette();
    p.setColor(QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
    p.setColor(QPalette::Text, QColor(0, 0, 128));
    edtArquivo->setPalette(p);
    B_Anexo = new ui::SpeedButton(QStringLiteral("..."), QStringLiteral("Escolhe o arquivo"), ClientArea);
    B_Anexo->setObjectName(QStringLiteral("B_Anexo"));
    edtDescricao = new ui::DBMemo(ClientArea);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setDataSource(source);
    edtDescricao->setDataField(QStringLiteral("DESCRICAO"));
    auto* arquivo = new QHBoxLayout;
    arquivo->addWidget(new ui::Label(QStringLiteral("Arquivo"), ClientArea));
    arquivo->addWidget(edtArquivo, 1);
    arquivo->addWidget(B_Anexo);
    ClientLayout->addLayout(arquivo);
    ClientLayout->addWidget(new ui::Label(QStringLiteral("Descrição"), ClientArea));
    ClientLayout->addWidget(edtDescricao, 1);
    ui::captionFields(QStringLiteral("Descrição"), {edtDescricao});
}

TCF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TCF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget* owner)
    : TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"));
    setWindowTitle(QStringLiteral("Titulo Pagar Detalhe Anexos Nota Entrada"));
    resize(640, 320);
    // The invoice's own files, and those of its titles: paid by its due dates,
    // tied to it without due dates and outside a settlement, or paying a
    // settlement of it. A title found both ways is listed twice.
    Q_NotaEntradaAnexos = new db::Query(this);
    Q_NotaEntradaAnexos->setObjectName(QStringLiteral("Q_NotaEntradaAnexos"));
    // The first SELECT names the columns of the whole union. TIPO tells which table ID_ANEXO
    // belongs to, 'N' for invoice files and 'T' for title files, so the two must be read together:
    // N 7 and T 7 are different files. The two invoice columns are NULL on title rows. The first
    // NOT EXISTS tests the invoice, not the title, so a single due date empties the whole second
    // SELECT. No ORDER BY fixes the order of the rows.
    Q_NotaEntradaAnexos->sql().setText(QStringLiteral(
        "SELECT /*PRG #4044*/ 'N' tipo, CAST('Nota Entrada' AS varchar) origem, a.descricao, "
        "a.nome_arquivo,\n"
        "       a.id_nota_entrada_anexos, a.sequencial_nota_entrada, a.id_nota_entrada_anexos id_anexo\n"
        "  FROM vorta_mat.nota_entrada_anexos a\n"
        " WHERE a.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        "UNION ALL\n"
        "SELECT 'T', concat('Título', ' - ', t.numero_titulo), a.descricao, a.nome_arquivo,\n"
        "       NULL, NULL, a.id_titulo_pagar_anexos\n"
        "  FROM vorta_fin.titulo_pagar_anexos a\n"
        "  JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = a.sequencial_titulo_pagar\n"
        " WHERE t.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        "   AND NOT EXISTS (SELECT 1 FROM vorta_mat.vencimentos_nota v\n"
        "                    WHERE v.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA)\n"
        "   AND NOT EXISTS (SELECT 1 FROM vorta_pec.acerto_forma_pagamento f\n"
        "                    WHERE f.sequencial_titulo_pagar = t.sequencial_titulo_pagar)\n"
        "UNION ALL\n"
        "SELECT 'T', concat('Título', ' - ', t.numero_titulo), a.descricao, a.nome_arquivo,\n"
        "       NULL, NULL, a.id_titulo_pagar_anexos\n"
        "  FROM vorta_mat.vencimentos_nota v\n"
        "  JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = v.sequencial_titulo_pagar\n"
        "  JOIN vorta_fin.titulo_pagar_anexos a ON a.sequencial_titulo_pagar = t.sequencial_titulo_pagar\n"
        " WHERE v.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        "UNION ALL\n"
        "SELECT 'T', concat('Título', ' - ', t.numero_titulo), a.descricao, a.nome_arquivo,\n"
        "       NULL, NULL, a.id_titulo_pagar_anexos\n"
        "  FROM vorta_pec.acerto_nota_fiscal n\n"
        "  JOIN vorta_pec.acerto ac ON ac.id_acerto = n.id_acerto\n"
        "  JOIN vorta_pec.acerto_forma_pagamento f ON f.id_acerto = ac.id_acerto\n"
        "  JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = f.sequencial_titulo_pagar\n"
        "  JOIN vorta_fin.titulo_pagar_anexos a ON a.sequencial_titulo_pagar = t.sequencial_titulo_pagar\n"
        " WHERE n.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA"));
    DS_NotaEntradaAnexos = new db::DataSource(Q_NotaEntradaAnexos, this);
    cxGrid1DBTableView1 = new ui::DBGrid(ClientArea);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    // The grid shows three of the seven columns. The type and the ids stay in the query's current
    // row, for code that has to find the file.
    cxGrid1DBTableView1->setColumns({{QStringLiteral("ORIGEM"), QStringLiteral("Origem"), 150},
                                     {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 280},
                                     {QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Arquivo"), 200}});
    cxGrid1DBTableView1->setDataSource(DS_NotaEntradaAnexos);
    // A row of the union has no single table behind it that could take an edit.
    cxGrid1DBTableView1->setReadOnly(true);
    ClientLayout->addWidget(cxGrid1DBTableView1, 1);
}
