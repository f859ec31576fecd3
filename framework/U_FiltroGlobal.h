#pragma once

#include "C_FiltroGlobal.h"
#include "platform/db/Value.h"

#include <vector>

// One parameter of the list query, kept while its statement is replaced.
struct TParametroFiltro {
    db::Value Valor;
    QString Nome;
    db::DataType Tipo = db::DataType::Null;
};

// The filter builder of the previous-generation browse lists: the user's
// criterion, an extra condition given by code and the chosen ordering become
// one statement over the list's base statement, tried on a test query before
// it is handed back.
class TF_FiltroGlobal : public TCF_FiltroGlobal {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* owner);

    // Set by the caller before Filtro.
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;

    db::Query* MTable = nullptr;
    QString StrWhere;
    QString ResultCommand;
    int ParametersCount = 0;
    std::vector<TParametroFiltro> ParametersValues;
    int ModalResult = 0;

    // The statement to use for the list query: the built one after OK (run
    // hidden with Oculto: built and tested without showing the window; a
    // failed test raises silently after its message), the query's own
    // statement unchanged after Cancel.
    QString Filtro(db::Query& MainTable, bool Oculto);

    // The criterion text and the chosen ordering (comma-separated).
    QString Criterio() const;
    void setCriterio(const QString& criterio);
    QString Ordenacao() const;
    void setOrdenacao(const QString& ordenacao);

    // The pieces the helper buttons append to the criterion; empty when
    // nothing is to be appended.
    QString Expressao(const QString& titulo, const QString& operador);
    QString ExpressaoLike(int opcao);

    void SpeedButton3Click();
    void SpeedButton6Click();
    void SpeedButton14Click();
    void SpeedButton16Click();
    void SpeedButton13Click();
    void SpeedButton15Click();
    void SpeedButton7Click();
    void SpeedButton11Click();
    void SpeedButton10Click();
    void SpeedButton12Click();
    void SpeedButton9Click();
    void SpeedButton8Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void B_adicionaClick();
    void B_RemoveClick();
    void B_OKClick();
    void B_CancelaClick();

private:
    void acrescenta(const QString& trecho);
    // The field chosen in the list of fields; empty when none.
    QString campoSelecionado() const;
    // A typed value as a literal for the chosen field's type.
    QString valorConvertido(const QString& campo, const QString& valor) const;
    QStringList campos() const;
    QString ordenacaoSql() const;
};
