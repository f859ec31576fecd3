#pragma once

#include "C_PesquisaGlobal5Report.h"
#include "U_PesquisaGlobal5.h"
#include "platform/ui/FormPointer.h"

#include <cstdint>
#include <functional>
#include <memory>

class QStyleOptionViewItem;

// The multi-selection lookup, driven by parametrosPesquisa. With multiple
// selection the caller's statement starts with the selection flag, a number
// named SEL ("SELECT 0 AS sel, codigo, nome FROM ..."), which only the
// query's cached rows ever change. A column named ATIVO (or the one named in
// nomeCampoAtivo) brings the active and inactive filter.
class TF_PesquisaGlobal5Report : public TCF_PesquisaGlobal5Report {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner);

    TParametrosPesquisa parametrosPesquisa;

    // The chosen values as texts, in a list the caller owns; null when
    // cancelled. The parameters are reset afterwards, whatever happened.
    std::unique_ptr<QStringList> Open();

    void B_LocalizaClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void chkSituacaoClick();
    void DBGrid1DblClick() override;
    // How a cell is drawn: inactive rows in red while the filter is in use,
    // the current row in white on dark blue, the selection flag as a check box.
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& option, int row, int column);
    void LimpaParametros() { parametrosPesquisa = {}; }

protected:
    void FormClose(bool& accept) override;
    void pesquisa() override { B_LocalizaClick(); }

private:
    std::unique_ptr<QStringList> abrePesquisa();
    QStringList sqlBase() const;
    void configuraGrade();
    // Searches with the active filter; the rows found, or -1 when the filter
    // allows nothing and no search ran.
    int busca();
    void marcaTodos(const std::function<std::int64_t(std::int64_t)>& valor);
    std::unique_ptr<QStringList> resultado();

    bool multipla_ = false;
    QString campoAtivo_; // as the query names it; empty without the filter
    bool ajustando_ = false;
};

extern ui::FormPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;
