/*
 * Lists the attachments of one title and holds the statements that save changes to them. The
 * constructor makes the query, its save statements and the data source before laying the controls,
 * since the grid binds to that source. Buttons and menu are made at once, but the grid waits until
 * the page's tab is first shown. Abre may load the list before then, and AoMontarGrade holds back
 * work that needs the grid until montaGrade has finished it.
 */
#include "PaginaAnexos.h"
#include "Montagem.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Menus.h"

#include <QVBoxLayout>
#include <utility>

using titulo::consulta;
using titulo::grade;

TPaginaAnexos::TPaginaAnexos(QWidget* aba) : QObject(aba) {
    // The bind :sequencial_titulo_pagar is filled by Abre under the same name; the two must change
    // together.
    Q_TituloPagarAnexos = consulta(this, "Q_TituloPagarAnexos",
                                   {"SELECT /*PRG #4044*/ a.id_titulo_pagar_anexos, "
                                    "a.sequencial_titulo_pagar, a.descricao, a.nome_arquivo",
                                    "  FROM vorta_fin.titulo_pagar_anexos a",
                                    " WHERE a.sequencial_titulo_pagar = :sequencial_titulo_pagar"});
    // UPDATE also writes the key, so its WHERE looks the row up by the OLD_ value. Using the new
    // value would miss a row whose key had changed.
    UPD_TituloPagarAnexos = titulo::gravacao(
        Q_TituloPagarAnexos, "UPD_TituloPagarAnexos",
        "INSERT /*PRG #4044*/ INTO vorta_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, "
        "sequencial_titulo_pagar,"
        " descricao, nome_arquivo) VALUES (:id_titulo_pagar_anexos, :sequencial_titulo_pagar, :descricao,"
        " :nome_arquivo)",
        "UPDATE /*PRG #4044*/ vorta_fin.titulo_pagar_anexos SET id_titulo_pagar_anexos = "
        ":id_titulo_pagar_anexos,"
        " sequencial_titulo_pagar = :sequencial_titulo_pagar, descricao = :descricao, "
        "nome_arquivo = :nome_arquivo"
        " WHERE id_titulo_pagar_anexos = CAST(:OLD_id_titulo_pagar_anexos AS numeric)",
        "DELETE /*PRG #4044*/ FROM vorta_fin.titulo_pagar_anexos"
        " WHERE id_titulo_pagar_anexos = CAST(:OLD_id_titulo_pagar_anexos AS numeric)");
    DS_TituloPagarAnexos = new db::DataSource(Q_TituloPagarAnexos, this);
    monta(aba);
}

void TPaginaAnexos::monta(QWidget* p) {
    B_AdicionaAnexos =
        titulo::botao(p, "B_AdicionaAnexos", QStringLiteral("&Adiciona"), QStringLiteral("Adiciona Anexo"));
    B_ModificaAnexos =
        titulo::botao(p, "B_ModificaAnexos", QStringLiteral("&Modifica"), QStringLiteral("Modifica Anexo"));
    B_ExcluiAnexos =
        titulo::botao(p, "B_ExcluiAnexos", QStringLiteral("E&xclui   "), QStringLiteral("Exclui Anexo"));
    PopupMenu7 = titulo::menu(p, "PopupMenu7");
    MenuItem4 = PopupMenu7->addItem(QStringLiteral("MenuItem4"), QStringLiteral("&Adiciona"),
                                    QStringLiteral("Insert"));
    MenuItem5 = PopupMenu7->addItem(QStringLiteral("MenuItem5"), QStringLiteral("&Modifica"),
                                    QStringLiteral("Alt+Enter"));
    MenuItem7 = PopupMenu7->addItem(QStringLiteral("MenuItem7"), QStringLiteral("&Exclui"),
                                    QStringLiteral("Ctrl+Delete"));
    // The grid comes after the buttons in the focus order.
    titulo::montaAoMostrar(p, [this, p] { montaGrade(p); });
    // On a hidden page the grid is still null, so only the button row is laid, and montaGrade
    // later inserts the grid at index 1, just below it. On the current page the grid already
    // exists but the page had no layout when it was made, so it is added here.
    titulo::botoesSobre(p, {B_AdicionaAnexos, B_ModificaAnexos, B_ExcluiAnexos}, cxGridAnexosDBTV);
}

// The list below the buttons. Read-only and never disabled, it is the same
// made now as with the form.
void TPaginaAnexos::montaGrade(QWidget* p) {
    cxGridAnexosDBTV = grade(p, "cxGridAnexosDBTV", DS_TituloPagarAnexos,
                             {{"DESCRICAO", "Descrição", 560}, {"NOME_ARQUIVO", "Arquivo", 320}});
    ui::setPopupMenu(cxGridAnexosDBTV, PopupMenu7);
    // Made while the page is laid, the page's layout takes it.
    if (auto* v = qobject_cast<QVBoxLayout*>(p->layout()))
        v->insertWidget(1, cxGridAnexosDBTV, 1);
    // Waiting callbacks run last, so they receive a grid that already has its columns, data
    // source, menu and place in the layout.
    aoMontar_.montou(*cxGridAnexosDBTV);
}

void TPaginaAnexos::AoMontarGrade(std::function<void(ui::DBGrid&)> liga) {
    // The pointer is null until montaGrade runs, and that is how the helper chooses between
    // queueing the callback and calling it now.
    aoMontar_.liga(cxGridAnexosDBTV, std::move(liga));
}

void TPaginaAnexos::Abre(const db::Value& chave) {
    // Each call closes the list and opens it again for the new key; it needs only the query, not
    // the grid.
    titulo::abre(Q_TituloPagarAnexos, "sequencial_titulo_pagar", chave);
}
