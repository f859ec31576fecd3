#pragma once

#include "C_PrecoOriginacao.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

class TF_PrecoOriginacaoDetalhe;
class TF_PrecoOriginacaoCopiar;

// The origination price tables of a company: opens the detail dialog for a
// new or the current table, deletes it, and copies it to a new period.
class TF_PrecoOriginacao : public TCF_PrecoOriginacao {
    Q_OBJECT
public:
    explicit TF_PrecoOriginacao(QWidget* owner);
    ~TF_PrecoOriginacao() override;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void bCopiarClick();
    void cxGridCotaDBTVCellDblClick();

protected:
    void FormCreate();
    void FormShow() override;
    void FormDestroy();
    void MainTableAfterInsert();
    void MainTableBeforePost();
    void MainTableAfterPost();
};

extern ui::FormPointer<TF_PrecoOriginacao> F_PrecoOriginacao;

// The situation the user reads for the stored one: "Encerrada" for an ended
// table whatever its situation, else the situation's text; empty for a
// letter that has none.
QString DescricaoSituacao(const db::Value& encerrada, const QString& situacao);
