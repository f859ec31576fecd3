#pragma once

#include "C_ParametroDetalhe.h"
#include "framework/C_PesquisaBase.h"
#include "framework/Pesquisa.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

#include <functional>

class TF_Parametro;

// Every piece of the ";"-separated list must be a valid e-mail address
// (empty pieces pass); the first that is not is reported and aborts.
void ValidaListaEmails(const QString& lista);

// The record dialog of a company's purchase-order parameters. It edits the
// list's current row; the payment split is written row by row.
class TF_ParametroDetalhe : public TCF_ParametroDetalhe {
    Q_OBJECT
public:
    // Created by the list, whose row it edits and which it reloads on close.
    explicit TF_ParametroDetalhe(TF_Parametro* lista);
    ~TF_ParametroDetalhe() override;

    // The lookups.
    FuncaoPesquisa PesquisaGlobal5 = abrePesquisa;

    // The rules of the row, run before the list posts it.
    void GravaParametro();

    // Dependent controls.
    void cxDBRadioGroupValidacaoPrecoClick();
    void chkUtilizaNicePlanetClick();
    void chkNotificacaoPropriedadeBloqueadaClick();
    void chkAceiteNegociacaoFuturaClick();
    void chkVisualizaNegociacaoPesoVivoClick();

    // Field exits.
    void DBEdit3Exit();
    void DBEditNicePlanetAPIExit();
    void edtAutoTextoPropriedadeBloqueadaExit();
    void edtAutoTextoAceiteFornecedorExit();

    // Lookups.
    void SpeedButton12Click();
    void bNicePlanetApiClick();
    void btnAutoTextoPropriedadeBloqueadaClick();
    void btnAutoTextoAceiteFornecedorClick();
    void DBGrid1Search();

    // The payment split.
    void SpeedButton4Click();
    void SpeedButton6Click();
    void DBGrid1Enter();
    void DBGrid1ColExit(int coluna);

    // Word search preselected on the lookup's second column, "Contendo".
    static constexpr int PesquisaColunaDescricao = 2;
    static constexpr int PesquisaOperadorContendo = 3;

protected:
    void FormShow() override;
    void FormClose(bool& accept) override;
    void Q_PagamentoAfterInsert();
    void Q_PagamentoBeforePost();
    void Q_PagamentoAfterPost();
    void Q_PagamentoAfterDelete();

private:
    bool parametroEmEdicao() const;
    bool pagamentoEmEdicao() const;
    // Clears the fields that hold something; the row must be edited.
    void limpa(std::initializer_list<const char16_t*> campos);
    // The edits (and memos) writable with the window colour, or read-only
    // with the button-face colour.
    static void editavel(QWidget* controle, bool sim);
    void autoTextoExit(ui::DBEdit* edit, const char16_t* campoNome, int processo);
    void pesquisaAutoTexto(ui::DBEdit* edit, const char16_t* campo, int processo);

    TF_Parametro* lista_;
};

extern ui::FormPointer<TF_ParametroDetalhe> F_ParametroDetalhe;
