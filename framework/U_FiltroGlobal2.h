#pragma once

#include "C_FiltroGlobal2.h"
#include "platform/db/Params.h"

// The criteria filter of the browse lists: the user's rows become the WHERE
// section of the list's statement, between its marker lines, with every
// value a bound parameter; a statement the database refuses leaves the list
// as it was.
class TF_FiltroGlobal2 : public TCF_FiltroGlobal2 {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* owner);

    // The list's first field: the field of a new criteria row.
    QString CampoDefault;
    // The list was reopened with the criteria of the last Filtro.
    bool OK = false;

    // Shows the dialog over the rows already in Q_Criterio and, on OK, filters
    // the list with them. An invalid date ends it silently after its message.
    void Filtro(db::Query& MTable);

    void B_OK1Click();
    void B_Cancela1Click();
    void Q_CriterioAfterInsert();
    void DBEdit1Click();
    void DBEdit2Click();
    void DBComboBox2Change();
    // Refuses a criterion whose numeric field has a value that is no number.
    void VerificaNumeros(db::Query& lista);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The list being filtered while the dialog is shown.
    db::Query* lista_ = nullptr;
    db::Params ParametersValues;
};
