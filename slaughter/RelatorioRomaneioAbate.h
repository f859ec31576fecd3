#pragma once

#include <QObject>
#include <cstdint>
#include <memory>

namespace db {
class Query;
}
namespace report {
class Image;
class Label;
class Report;
} // namespace report
class QWidget;

namespace slaughter {

// The carcass-by-carcass packing list with both half-carcass weights and
// the weight range of each carcass's class, and its summaries per species,
// class, typification and quality. One model serves the order detail (one
// lot) and the settlement e-mail (the chosen lots of an order, its
// summaries covering all of them).
class RelatorioRomaneioAbate : public QObject {
    Q_OBJECT
public:
    explicit RelatorioRomaneioAbate(QObject* owner);
    ~RelatorioRomaneioAbate() override;

    db::Query* Q_RomaneioAbate;
    db::Query* Q_ResumoRomaneioAbate;
    db::Query* Q_ResumoRomaneioAbate2;
    report::Report* rbRelatorioRomaneioAbate;
    report::Image* ppImageLogo;
    report::Label* ppLabelUsuario;

    // Reopens the three queries for one lot.
    void abreLote(std::int64_t id_lote_abate);
    // Reopens them for an order's lots: those under key 1 of the IN list
    // when filtraLotes, else every lot of the order.
    void abreOrdem(std::int64_t id_ordem_compra_gado, bool filtraLotes);

    void rbRelatorioRomaneioAbateBeforePrint();
    void ppHeaderBand1BeforePrint();

private:
    void abre(std::int64_t lote, std::int64_t ordem, bool filtraLotes);
    void Q_RomaneioAbateAfterOpen();
    void monta();
    std::unique_ptr<report::Report> relatorio_;
};

// The order detail's LAYOUT_H print: no weighing for the lot shows "Não há
// dados para impressão do relatório!" and ends the click silently; else the
// report in the preview, released afterwards.
void ImprimeRomaneioLayoutH(QWidget* owner, std::int64_t id_lote_abate);

} // namespace slaughter
