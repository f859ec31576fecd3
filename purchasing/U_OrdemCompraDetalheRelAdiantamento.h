#pragma once

#include "C_OrdemCompraDetalheRelAdiantamento.h"

#include "platform/db/Decimal.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace textprint {
class TextPrinter;
}

// "Relatório de Acerto": the settlement statement of an order's chosen lots,
// previewed, printed or queued as an e-mail to the producer.
class TF_OrdemCompraDetalheRelAdiantamento : public TCF_OrdemCompraDetalheRelAdiantamento {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheRelAdiantamento(QWidget* owner);
    ~TF_OrdemCompraDetalheRelAdiantamento() override;

    // Set by the opener.
    std::int64_t vORDEM_COMPRA = 0;
    int vFILTRA_LOTE_ABATE = 1;
    int vIMPRIME_RECIBO_UNICO = 0;
    // The order detail's Funrural rate (statement A) and the text of its
    // Funrural label (statement B takes the rate it shows). A rate, not
    // money; a float while the lots tab that sets it keeps it so.
    db::Decimal v_aliquota_funrural;
    QString v_rotulo_funrural;
    // The order detail's answer whether the company settles by the animal's
    // age (the statements' age column); none: it does not.
    std::function<bool()> AgruparPorIdade;
    // Set by the window.
    db::Decimal vVALOR_ADIANTAMENTO;
    int vINFORMA_ADTO = 1;
    int vIMPRIME_GRAXARIA = 0;

    void FormShow() override;
    void ckbInformaValorAdiantamentoClick();
    void edtValorAdiantamentoChange();
    void B_VisualizaClick() override;
    void B_ImprimeClick() override;
    void B_EnviaClick();

    // Opens the statement of the company's layout; refuses any layout but
    // "A" and "B".
    void AbreConsultasAcerto(int graxaria, int reciboUnico, int informaAdto, int filtraLote,
                             const db::Decimal& adiantamento, std::int64_t ordem);
    // The statement as the chosen layout prints it.
    report::Report& relatorio();
    db::Query& relatorioDados();
    // Queues the e-mail with the statement and, optionally, the packing lists.
    void EnviarEmail();
    // The packing-list files of the chosen lots, full paths in the private
    // temporary directory.
    QStringList GeraArquivosRomaneio();

    void ppRelatorioABeforePrint();
    void ppSummaryBand1BeforePrint();
    void ppGroupFooterBand1BeforePrint();

private:
    void leOpcoes();
    bool agrupaPorIdade() const;
    // Fills the fetus weighings of the lots into the band's table at y and
    // fits the band's height to it.
    void preencheFeto(report::Report& relatorio, report::Band& banda, double y, const QString& prefixo,
                      const std::vector<std::int64_t>& lotes);
    void contasBancarias();
    QString layoutAcerto();
    textprint::TextPrinter& impressora();
    std::unique_ptr<textprint::TextPrinter> RDprint1_;
};
