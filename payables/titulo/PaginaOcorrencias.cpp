/*
 * Shows the occurrences recorded on one title and prepares the statements that store changes to
 * them. The constructor makes the query, its update statements, the buttons and the menu at once,
 * while the grid waits until the page is first shown. The query is therefore complete before the
 * grid exists, and Abre can load a title without it. Work that needs the grid goes through
 * AoMontarGrade, which montaGrade releases as its last step.
 */
#include "PaginaOcorrencias.h"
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

TPaginaOcorrencias::TPaginaOcorrencias(QWidget* aba) : QObject(aba) {
    // The grid shows the first 250 characters of the observation, while the whole text stays in
    // OBSERVACAO, the column the update writes back. The left join keeps occurrences that have no
    // logistics row.
    Q_HistoricoOcorrencia = consulta(
        this, "Q_HistoricoOcorrencia",
        {"SELECT /*PRG #4044*/ h.id_historico_ocorrencia, h.id_ocorrencia_pagar, h.sequencial_titulo_pagar,",
         "       h.data, h.usuario, h.complemento, h.observacao, h.data_criacao, h.sequencial_nota_entrada,",
         "       h.origem, o.descricao descricao_ocorrencia, o.campo_modificacao,",
         "       substr(h.observacao, 1, 250) observacao_mostrar, l.id_ocorrencia_logistica",
         "  FROM vorta_fin.historico_ocorrencia h",
         "  JOIN vorta_fin.ocorrencia_pagar o ON o.id_ocorrencia_pagar = h.id_ocorrencia_pagar",
         "  LEFT JOIN vorta_fin.ocorrencia_logistica l ON l.id_historico_ocorrencia = "
         "h.id_historico_ocorrencia",
         " WHERE h.sequencial_titulo_pagar = :sequencial_titulo_pagar",
         " ORDER BY h.data_criacao, h.sequencial_titulo_pagar"});
    // The update leaves out data_criacao, so a corrected occurrence keeps its creation time and
    // its place in the list, which is ordered by it. Update and delete find the row by the key as
    // it was read (:OLD_).
    Upd_HistoricoOcorrencia = titulo::gravacao(
        Q_HistoricoOcorrencia, "Upd_HistoricoOcorrencia",
        "INSERT /*PRG #4044*/ INTO vorta_fin.historico_ocorrencia (id_historico_ocorrencia, "
        "id_ocorrencia_pagar,"
        " sequencial_titulo_pagar, data, usuario, complemento, observacao, data_criacao) VALUES"
        " (:id_historico_ocorrencia, :id_ocorrencia_pagar, :sequencial_titulo_pagar, :data, :usuario,"
        " :complemento, :observacao, :data_criacao)",
        "UPDATE /*PRG #4044*/ vorta_fin.historico_ocorrencia SET id_ocorrencia_pagar = :id_ocorrencia_pagar,"
        " sequencial_titulo_pagar = :sequencial_titulo_pagar, data = :data, usuario = :usuario,"
        " complemento = :complemento, observacao = :observacao"
        " WHERE id_historico_ocorrencia = CAST(:OLD_id_historico_ocorrencia AS numeric)",
        "DELETE /*PRG #4044*/ FROM vorta_fin.historico_ocorrencia"
        " WHERE id_historico_ocorrencia = CAST(:OLD_id_historico_ocorrencia AS numeric)");
    DS_HistoricoOcorrencia = new db::DataSource(Q_HistoricoOcorrencia, this);
    monta(aba);
}

void TPaginaOcorrencias::monta(QWidget* p) {
    b_add_ocorrencia = titulo::botao(p, "b_add_ocorrencia", QStringLiteral("Adiciona"));
    b_del_ocorrencia = titulo::botao(p, "b_del_ocorrencia", QStringLiteral("Exclui"));
    PopupMenuOcorrencia = titulo::menu(p, "PopupMenuOcorrencia");
    Adiciona2 = PopupMenuOcorrencia->addItem(QStringLiteral("Adiciona2"), QStringLiteral("Adiciona"),
                                             QStringLiteral("Insert"));
    Exclui2 = PopupMenuOcorrencia->addItem(QStringLiteral("Exclui2"), QStringLiteral("Exclui"),
                                           QStringLiteral("Ctrl+Delete"));
    titulo::botoesSobre(p, {b_add_ocorrencia, b_del_ocorrencia}, nullptr);
    // The lambda holds this and p, so both must still exist when the tab is first shown. Until it
    // runs, DBGrid4 is null.
    titulo::montaAoMostrar(p, [this, p] { montaGrade(p); });
}

void TPaginaOcorrencias::montaGrade(QWidget* p) {
    DBGrid4 = grade(p, "DBGrid4", DS_HistoricoOcorrencia,
                    {{"ID_HISTORICO_OCORRENCIA", "Id", 60},
                     {"DATA", "Data", 90},
                     {"USUARIO", "Usuário", 100},
                     {"ID_OCORRENCIA_PAGAR", "Ocorrência", 80},
                     {"DESCRICAO_OCORRENCIA", "Descrição", 260},
                     {"COMPLEMENTO", "Complemento", 190},
                     {"OBSERVACAO_MOSTRAR", "Observação", 420}});
    ui::setPopupMenu(DBGrid4, PopupMenuOcorrencia);
    // The cast is unchecked: by now the tab must have a QVBoxLayout, so monta's layout step has to
    // come before this one. The stretch of 1 gives the grid the spare height.
    static_cast<QVBoxLayout*>(p->layout())->addWidget(DBGrid4, 1);
    // Comes last, so that the waiting callbacks find the grid with its columns, popup menu and
    // place in the layout.
    aoMontar_.montou(*DBGrid4);
}

void TPaginaOcorrencias::AoMontarGrade(std::function<void(ui::DBGrid&)> liga) {
    aoMontar_.liga(DBGrid4, std::move(liga));
}

void TPaginaOcorrencias::Abre(const db::Value& chave) {
    titulo::abre(Q_HistoricoOcorrencia, "sequencial_titulo_pagar", chave);
}
