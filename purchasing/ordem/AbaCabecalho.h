#pragma once

#include "framework/C_PesquisaBase.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;
class TF_OrdemCompraDetalhe;

namespace db {
class Field;
class Query;
class Value;
} // namespace db
namespace ui {
class DBEdit;
}

// The order detail's header and its negotiation pages ("Geral", "Peso Vivo",
// "Propriedade Recebimento", "Transporte"): the searches and exits of the
// order's parties, places, currency, carrier and slaughter data, and the
// live-weight results. The controls are the form's: its state code enables
// and locks them with the rest of the order.
class TAbaCabecalho : public QObject {
    Q_OBJECT
public:
    explicit TAbaCabecalho(TF_OrdemCompraDetalhe& detalhe);

    db::Query* Q_RetornaKM;
    db::Query* Q_TotaisNegociacaoPesoVivo;

    QString GuardaEntradaUF;
    QString GuardaSaidaUF;

    void AtivaEntidade(const db::Value& entidade);
    void SpeedButton12Click();
    void DBEdit1Enter();
    void DBEdit1Exit();
    void SpeedButton9Click();
    void DBEdit2Exit();
    void SpeedButton10Click();
    void DBEdit3Enter();
    void DBEdit3Exit();
    void SpeedButton14Click();
    void DBEdit7Exit();
    void b_moedaClick();
    void DBEdit4Exit();
    void b_transportadoraClick();
    void DBEdit6Exit();
    void cxDBRadioGroup1Click();
    void AtualizaResponsavelAbate(const QString& tipo);
    void BTN_ResponsavelAbateClick();
    void DBEDT_ResponsavelAbateExit();
    void b_destino_abateClick();
    void DBEdt_ProcedenciaExit();
    void cxDBRadioGroupNegociacaoClick();
    void DBEdit5Exit();
    void btnPecuaristaRecebClick();
    void edtPecuaristaRecebExit();
    void btnPropriedadeRecebClick();
    void edtPropriedadeRecebExit();
    void CalculaNegociacaoPesoVivo();

    // The receiving-order link and the producer's signature card.
    void AtivaOrdemRecebimento(bool mensagem);
    void bPesquisaOrdemRecebimentoClick();
    void DBEditOrdemRecebimentoExit();
    void b_vincularOrdemRecebimentoClick();
    void AtivaCartaoAssinatura();
    void bVisualizarCartaoAssinaturaClick();
    void VisualizaCartaoAssinatura();

    // The session user's employee becomes the buyer of the row being inserted.
    void CompradorPadrao();
    // The order row in edit (or insert) before a header field is written.
    void garanteEdicao();

    // A search into a field of the order row, then the field's exit.
    void pesquisa(ui::DBEdit* edit, const QString& campo, const QString& sql,
                  const ParametrosPesquisa& parametros, const std::function<void()>& saida);
    void pesquisa(ui::DBEdit* edit, const QString& campo, const QString& sql,
                  const std::function<void()>& saida) {
        pesquisa(edit, campo, sql, {}, saida);
    }

private:
    void CriaConsultas();
    void ligaCabecalho();
    // The entity of the code has the role (the type key's column of
    // Q_Tipo_Entidade: "Assessor" or "Proprietario").
    bool temPapel(const db::Value& codigo, const char16_t* papel);
    bool verificaBloqueio(const db::Field& propriedade, QWidget* foco);
    void VinculaOrdemRecebimento(const db::Value& idOrdemCompraGado, const db::Value& idOrdemRecebimento);

    TF_OrdemCompraDetalhe& d_;
};
