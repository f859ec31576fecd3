#pragma once

#include "C_PrecoOriginacaoDetalhe.h"
#include "framework/Pesquisa.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

#include <functional>

class TF_PrecoOriginacao;

// The record dialog of an origination price table. It edits the list's
// current row; only an incomplete table can be changed.
class TF_PrecoOriginacaoDetalhe : public TCF_PrecoOriginacaoDetalhe {
    Q_OBJECT
public:
    // Created by the list, which it edits and reopens.
    explicit TF_PrecoOriginacaoDetalhe(TF_PrecoOriginacao* lista);
    ~TF_PrecoOriginacaoDetalhe() override;

    void B_NovoClick() override;
    void SpeedButton4Click();
    void SpeedButton6Click();
    void b_FecharClick();
    void b_EncerrarClick();

    void ConfiguraFaixasPrazo();
    void ExibeSituacao();
    void HabilitaEdicao();
    void AnexaRelatorioWorkflow();

    // The species lookup.
    FuncaoPesquisa PesquisaGlobal5 = abrePesquisa;

    // The PDF of the table being closed, written to the file: with the
    // due-day bands the grid shows when the table uses them, else the base
    // prices.
    void GeraPdf(const QString& arquivo);
    void ppHeaderBand2BeforePrint();
    void ppFooterBand2BeforePrint();

    // Word search preselected on the lookup's second column, "Contendo" (the
    // lookup counts both from 1).
    static constexpr int PesquisaColunaDescricao = 2;
    static constexpr int PesquisaOperadorContendo = 3;
    // Key of the price tables in the workflow attachments.
    static constexpr int TabelaBaseWorkflow = 27;

protected:
    void FormShow() override;
    bool FormKeyPress(QKeyEvent& event) override;
    void Q_ItemPrecoAfterInsert();
    void Q_ItemPrecoBeforePost();
    void Q_ItemPrecoAfterPost();
    void Q_ItemPrecoAfterDelete();
    void Q_ItemPrecoAfterOpen();

private:
    bool itemEmEdicao() const;
    bool cabecalhoEmEdicao() const;
    // Only an incomplete table is changed, its header, bands and items.
    bool editavel() const;
    // Closes and reopens the list, back on the table (edited again) and shows
    // its situation; when the table no longer belongs to the list the dialog
    // closes.
    void reabreLista(const db::Value& id, const db::Value& vigenciaInicial);
    // Runs a package call; as the original's block, it ends with a commit of
    // whatever the session holds.
    void executaComCommit(db::Query& chamada, const db::Value& id);

    TF_PrecoOriginacao* lista_;
};

extern ui::FormPointer<TF_PrecoOriginacaoDetalhe> F_PrecoOriginacaoDetalhe;
