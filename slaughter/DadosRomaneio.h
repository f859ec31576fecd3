#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

namespace db {
class Query;
class Value;
} // namespace db
namespace textprint {
class TextPrinter;
}

// The data of a slaughter lot's packing list: the lot header, the carcass
// list and the totals per species, weight class, typification and quality.
namespace slaughter {

// How the totals count an animal: the printed lists give each half-carcass
// half an animal under its own side's typification and quality; the text
// file counts whole carcasses under side A's.
enum class Contagem { MeiaCarcaca, Carcaca };

// A sanitary-slaughter animal has no weight class: in the tables by class its
// line is this one, so that the lines add up to the heads beside them.
inline const QString LinhaSanitario = QStringLiteral("ABATE SANITÁRIO");

// The eight queries every packing-list layout reads. The order detail owns
// one (half-carcass counting) and opens the header and the carcass list for
// its focused lot; the text-file layout makes its own (whole carcasses) for
// one run.
class DadosRomaneio : public QObject {
    Q_OBJECT
public:
    // loteAtual gives the lot that Q_Principal lists each time it opens (the
    // order detail's current Q_LoteAbate row); without it the caller sets
    // the parameter ID_LOTE_ABATE itself. Whole-carcass queries serve one
    // text file: they read the configured layout once, here.
    explicit DadosRomaneio(QObject* owner, std::function<std::int64_t()> loteAtual = {},
                           Contagem contagem = Contagem::MeiaCarcaca);
    ~DadosRomaneio() override;

    db::Query* Q_PesagemCarcaca;
    db::Query* Q_Principal;
    db::Query* Q_Totalizacao;
    db::Query* Q_TotalEspecie;
    db::Query* Q_CalcTotalClassif;
    db::Query* Q_TotalTipificacao;
    db::Query* Q_TotalQualidade;
    db::Query* Q_TotalLayout_D;

    Contagem contagem() const { return contagem_; }

    // Reopens the lot header; true when the lot has one (the order detail
    // enables its packing-list button then).
    bool abreCabecalho(std::int64_t id_lote_abate);

    // Reopens a totals query for the lot, the weighing range and the species
    // (0 for every species), where the query has that parameter.
    void abreTotal(db::Query& q, std::int64_t lote, std::int64_t primeira, std::int64_t ultima,
                   std::int64_t especie = 0) const;

private:
    void Q_PrincipalBeforeOpen(db::Query& q);

    std::function<std::int64_t()> loteAtual_;
    Contagem contagem_;
};

// The company's legal name, whole (the layouts cut it at a word to their
// line); empty when there is none.
QString NomeEmpresaRomaneio(const db::Value& codigo_empresa);

// Whether the company of the lot's order buys by the kilogram (its purchase
// unit 'KG'): its prices are per kg, not per arroba.
bool CompraPorQuilo(std::int64_t id_lote_abate);

// Number of species among the lot's weighings in the range.
std::int64_t QuantidadeEspecies(std::int64_t lote, std::int64_t primeira, std::int64_t ultima);

// What the printed layouts read of the order detail that hosts the data:
// its text printer, its queries, the weighing range and the company the
// calendar works in. The order detail implements it.
class OrigemRomaneio {
public:
    virtual ~OrigemRomaneio() = default;
    virtual textprint::TextPrinter& RDprint1() = 0;
    virtual DadosRomaneio& dadosRomaneio() = 0;
    // First and last carcass-weighing key of the lot being printed.
    virtual std::int64_t& primeira_cabeca() = 0;
    virtual std::int64_t& ultima_cabeca() = 0;
    // CODIGO_EMPRESA of the calendar's Q_Empresa.
    virtual db::Value codigoEmpresa() = 0;
};

} // namespace slaughter
