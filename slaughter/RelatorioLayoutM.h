#pragma once

#include <QObject>
#include <cstdint>
#include <memory>

namespace db {
class Query;
}
namespace report {
class Element;
class Image;
class Label;
class Report;
} // namespace report
class QWidget;

namespace slaughter {

// The carcass list in kg and arroba per species; per species its classes,
// typifications and qualities; the lot's totals and condemned carcasses.
class RelatorioLayoutM : public QObject {
    Q_OBJECT
public:
    explicit RelatorioLayoutM(QObject* owner);
    ~RelatorioLayoutM() override;

    db::Query* Q_LayoutM;
    db::Query* Q_TotalGeral;
    db::Query* Q_Classificacao;
    db::Query* Q_Tipificacao;
    db::Query* Q_Qualidade;
    db::Query* Q_TotalGeral_Classi;
    db::Query* Q_Animais_Detalhe;
    db::Query* Q_Condenados;
    report::Report* ppLayout_M;
    report::Image* ppImageLogo;
    report::Label* ppLabelUsuario;
    // The condemned totals, and the fixed "0" and "0,0" that replace them
    // when the lot has none.
    std::vector<report::Element*> totaisCondenados;
    report::Label* ppLabelCondenadosQtd;
    report::Label* ppLabelCondenadosPeso;
    // The unit price's heading of the class table: per arroba, or per kg
    // for a company that buys by the kilogram.
    report::Label* ppLabelValorUnitario = nullptr;

    // Reopens Q_LayoutM for the lot; false when it has no weighing. Else
    // reopens the totals for its weighing range and heads the unit price by
    // the company's purchase unit.
    bool abreLote(std::int64_t id_lote_abate);

    void ppLayout_MBeforePrint();
    // Reopens the class, typification and quality tables for the species
    // row of Q_TotalGeral and the lot's weighing range.
    void ppGroupHeaderBand2BeforePrint();

private:
    void Q_LayoutMAfterOpen();
    void Q_CondenadosAfterOpen();
    // The report's parts, top to bottom.
    void monta();
    void montaCabecalho(report::Report& r);
    void montaCarcacas(report::Report& r);
    void montaResumoEspecies(report::Report& r);
    void montaTotalGeral(report::Report& r);
    void montaAnimais(report::Report& r);
    void montaCondenados(report::Report& r);
    void montaTotaisLote(report::Report& r);
    std::unique_ptr<report::Report> relatorio_;
};

// The order detail's LAYOUT_M print: no weighing shows "Não há dados para
// impressão do relatório!" and ends the click silently; else the report in
// the preview, released afterwards.
void ImprimeRomaneioLayoutM(QWidget* owner, std::int64_t id_lote_abate);

} // namespace slaughter
