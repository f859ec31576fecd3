#pragma once

#include "Modalidade_Tributos.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class TPaginaBanco;
struct MembroBoleto;
struct MembroArrecadacao;
namespace formalancamento {
enum class Combo;
struct Entrada;
struct Estado;
struct AjusteNovo;
} // namespace formalancamento
namespace ui {
class PageControl;
}

// A newer bank's payee line above its sub-pages: the name edit of its credit
// sub-page moved into a panel, with the person type and the document.
struct LinhaFavorecido {
    const char *nome, *painel, *pessoa, *documento;
    const char* dados; // a panel of the person type and document (nullptr: none)
};
// A newer bank's credit sub-page: its purpose, service-type complement and
// TED purpose lookups, from the bank's own lists.
struct FinalidadesCredito {
    const char *subpagina, *doc, *complemento, *ted;
};

// The paying banks of the payment-modality dialog, one row a bank page, in
// the order of its tabs: which bank and payment-file layout shows the page,
// how the page is made, whether the bank is one of the newer ones, whose
// forms of payment, purposes and service types come from the bank's own
// lists, and the form of payment above its sub-pages; its rules of the form
// of payment, the forms paid into the payee's account, its payee panels, and
// its slip, collection, tax and FGTS sub-pages. Every part of the dialog
// that goes by bank reads this table, so a new bank is its page and
// one row here: the rows are in modalidade/Bancos.cpp, beside the pages.
struct BancoModalidade {
    // The paying bank's payment-file layouts the page is for.
    enum class Leiaute {
        Qualquer,
        Cnab240,         // only the "CNAB 240" layout
        OutroQueCnab240, // any layout but "CNAB 240"
    };

    std::int64_t codigo; // CODIGO_BANCO_MODALIDADE
    const char* pagina;  // the page's object name
    TPaginaBanco* (*cria)(ui::PageControl* paginas);
    bool novo;
    Leiaute leiaute = Leiaute::Qualquer;
    // The form of payment's combo: an older bank's, with its fixed list, on
    // the row's description; a newer bank's, listing the bank's own forms of
    // payment (nullptr: the page has none).
    const char* formaLancamento = nullptr;
    std::optional<formalancamento::Combo> itens = std::nullopt;
    // What the page shows for the form of payment (nullptr: nothing of its
    // own), and a newer bank's change rules run right after it.
    void (*regras)(const formalancamento::Entrada&, formalancamento::Estado&) = nullptr;
    const formalancamento::AjusteNovo* ajuste = nullptr;
    // The forms of payment paid into the payee's account (the page asks for
    // its branch and account); with `pixEmConta`, the PIX by bank data too
    // ("45" with the key type "05").
    std::vector<const char*> emConta = {};
    bool pixEmConta = false;
    // The page takes PIX ("45" by key, "47" by QR code): the supplier's key is
    // what the supplier's bank data update writes.
    bool pix = false;
    // The payee panels that, hidden, leave the payee's name and its person
    // type and document unsent (the page itself where they are on it).
    const char* favorecido = nullptr;
    const char* dadosFavorecido = nullptr;
    std::optional<LinhaFavorecido> linhaFavorecido = std::nullopt;
    std::optional<FinalidadesCredito> finalidades = std::nullopt;
    // The page's bank-slip and bar-code collection sub-pages (nullptr: none),
    // its tax sub-pages and its "Pagamento de FGTS" box (sub-page and name).
    const MembroBoleto* boleto = nullptr;
    const MembroArrecadacao* arrecadacao = nullptr;
    std::vector<PaginaTributo> tributos = {};
    std::pair<const char*, const char*> fgts = {};

    // The page is the one shown for this paying bank and its layout.
    bool mostra(std::int64_t banco, const QString& leiaute) const;
    QString nome() const { return QString::fromLatin1(pagina); }
};

// Makes a bank's page: the factory of a row.
template <class Pagina> TPaginaBanco* criaPagina(ui::PageControl* paginas) {
    return new Pagina(paginas);
}

// The table, in the order of the tabs.
const std::vector<BancoModalidade>& bancosModalidade();
// The row of the page shown for the paying bank and layout; nullptr: none.
const BancoModalidade* bancoModalidade(std::int64_t banco, const QString& leiaute);
// The row of a page by its name; nullptr: none.
const BancoModalidade* bancoModalidade(const QString& pagina);
// The pages' names, in the order of the tabs.
QStringList paginasBancos();

// A bank of the caller's own added as the last row while this lives (a test's
// bank and its page); the rows before it are the table's.
class BancoAcrescentado {
public:
    explicit BancoAcrescentado(const BancoModalidade& banco);
    ~BancoAcrescentado();
    BancoAcrescentado(const BancoAcrescentado&) = delete;
    BancoAcrescentado& operator=(const BancoAcrescentado&) = delete;
};
