#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/db/Value.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
} // namespace db

// The purchase order row every purchasing screen works on: the order query
// (cached updates, written through its update statements by the record
// dialog's save), the defaults of a new order, the rows deleted with an order,
// the approval history and the calls of the state actions. The calendar owns
// one and the order detail form edits its current row in place.
class TOrdemCompraRegistro : public QObject {
public:
    explicit TOrdemCompraRegistro(QObject* owner);

    db::Query* MainTable;
    db::UpdateSql* UPD_MainTable;
    db::DataSource* DS_MainTable;

    // The company and production line of the calendar's selected line.
    std::function<std::int64_t()> EmpresaSelecionada;
    std::function<std::int64_t()> LinhaSelecionada;
    // The save validation of the row; skipped while a state refresh runs.
    std::function<void()> ValidaOrdem;
    std::function<bool()> AtualizandoSituacao;
    // Forgets the detail form's remembered modification record.
    std::function<void()> ZeraModificacao;
    // The key the last new row drew (null before any): stored or not, the
    // calendar looks for it when the new order's form is gone.
    db::Value ChaveNova;

    // The state actions' stored procedures (each takes the order key;
    // "calcular" the company too).
    enum class Acao {
        Fechar,
        DesfazerFechar,
        Cancelar,
        DesfazerCancelar,
        Calcular,
        DesfazerCalcular,
        Aprovar,
        DesfazerAprovar
    };

    void MainTableAfterInsert();
    void MainTableBeforePost();
    void MainTableBeforeDelete();
    // One approval history row ('AP' approved, 'CA' approval withdrawn).
    void InsereLog(const QString& tipo, std::int64_t idOrdemCompraGado);
    // Runs the action's procedure on the order in the database session and
    // reads the order again (RelêRegistro), so the save that follows compares
    // against what the procedure stored and does not undo it.
    void ExecutaAcao(Acao acao, std::int64_t idOrdemCompraGado, std::int64_t codigoEmpresa = 0);
    // Reads the current order again from the database into the row, as its
    // saved state (after a state action the row must hold the stored state,
    // since any later apply writes the row's state).
    void AtualizaRegistro();
    // AtualizaRegistro for a row that may be being edited: what was typed and
    // not yet saved is typed again over the order read again.
    void ReleRegistro();
    // Stores these values of the current order (fields by the row's names)
    // and nothing else, then reads the order again: they become the row's
    // saved values, and what was typed into other fields stays typed, never
    // written by this road. A state action writes only what it set.
    void GravaCampos(const std::vector<std::pair<QString, db::Value>>& valores);
    // Shows a state text in the row without making it a change of the row:
    // an untouched row being edited takes it as read, any other row as an
    // edit (its text is written by no statement).
    void MostraDescricaoSituacao(const QString& texto);
    // Sets the listing conditions of the calendar's first opening: the line's
    // orders in every state whose slaughter day lies in the period.
    void FiltroPadrao(std::int64_t empresa, std::int64_t linha, const QDate& inicio, const QDate& fim);

    // The orders the listing admits (the order table as c with its inner
    // joins) and its conditions on the listing's parameters: a statement that
    // totals the listed orders takes both and the same parameters.
    static QStringList OrigemListagem();
    static QStringList CondicoesListagem();

    // Columns the insert writes, each with the field it takes the value from.
    static const QList<std::pair<QString, QString>>& ColunasInsert();

private:
    // ReleRegistro, leaving out of what is typed again the fields just stored.
    void releRegistro(const std::vector<int>& gravados);
};
