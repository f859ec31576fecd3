#pragma once

#include "framework/C_Print_Form5.h"

#include <memory>

class TNumEdit;
namespace db {
class Query;
}
namespace report {
class Band;
class Report;
class Label;
class DataField;
} // namespace report
namespace ui {
class CheckBox;
}

// The settlement report's options, its queries and the layout A and B
// statements.
class TCF_OrdemCompraDetalheRelAdiantamento : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraDetalheRelAdiantamento(QWidget* owner);
    ~TCF_OrdemCompraDetalheRelAdiantamento() override;

    ui::CheckBox* ckbInformaValorAdiantamento;
    TNumEdit* edtValorAdiantamento;
    ui::CheckBox* ckbImprimirGraxaria;
    ui::CheckBox* ckbContasBancarias;
    ui::CheckBox* ckbEnviarRomaneio;

    db::Query* Q_Parametros;
    db::Query* Q_Adiantamento;
    db::Query* Q_RelatorioA;
    db::Query* Q_RelatorioB;
    db::Query* Q_Parametro_Compra;
    db::Query* Q_ContasBancariasEntidade;
    db::Query* Q_AcertoContasBancarias;
    db::Query* Q_AllContasBancarias2;
    db::Query* Q_ResumoQualidadeB;
    db::Query* Q_ResumoIdadeB;
    db::Query* Q_AcertoFormaPagamento;
    db::Query* Q_ParametrosEmail;
    db::Query* QLotes;
    db::Query* Q_PesagemFeto;

    report::Report* ppRelatorioA;
    report::Report* ppRelatorioB;
    report::DataField* ppTotalGeral; // TOTAL_GERAL, its format by currency
    report::Label* lblFunrural;
    report::Label* lblDespesas;
    report::Label* lblAdiantamento; // says when the advance is still to be deducted
    report::Label* ppLabelUsuario;
    report::Label* lblContasBancarias;
    // Lines of each statement B summary.
    static constexpr int LinhasResumo = 6;
    // Where the fetus weighings start: statement A's summary, statement B's
    // group footer; each band is that tall without them.
    static constexpr double AlturaResumoA = 58.5;
    static constexpr double AlturaRodapeB = 25 + 2 * (10 + LinhasResumo * 4);
    // The table's title and headings above its lines.
    static constexpr double CabecalhoFeto = 9;

private:
    void tabelaFeto(report::Band& banda, double y, const QString& prefixo);
    void montaRelatorioA();
    void montaCabecalhoA(report::Band& h);
    void montaResumoA(report::Band& s);
    void montaContasBancariasA(report::Report& r);
    void montaRelatorioB();
    std::unique_ptr<report::Report> relatorioA_;
    std::unique_ptr<report::Report> relatorioB_;
};
