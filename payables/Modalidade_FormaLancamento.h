#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// What the payment-modality dialog shows for a paying bank and form of
// payment, computed without widgets: the dialog is one form reused for every
// modality, so whatever a rule does not name stays as the last showing left it.
namespace formalancamento {

struct Entrada {
    bool aberta = true;          // the modality list is open
    std::int64_t banco = 0;      // CODIGO_BANCO_MODALIDADE
    QString leiaute;             // the paying bank's payment-file layout
    QString codigo;              // MODALIDADE_PAGAMENTO
    bool inserindo = false;      // the row is new
    bool editando = true;        // the row is in edit or insert state
    int pagamentoFgts = 0;       // PAGAMENTO_FGTS (null reads 0)
    std::int64_t favorecido = 0; // the title's CODIGO_FAVORECIDO (null reads 0)
    QString textoCombo;          // Santander: the form-of-payment combo's text
    QString anterior;            // the form of payment the newer banks' rules applied last
    // The paying bank or the form of payment differs from the one the page
    // was last shown for: only then do the newer banks' change rules (and
    // their new-row writes) run, so a refresh keeps what the user typed.
    bool mudou = true;
    QString observacao; // the title's OBSERVACAO_PAGFOR
    // Any other column of the row, as text ("" when null).
    std::function<QString(const QString&)> coluna;

    QString valor(const QString& nome) const { return coluna ? coluna(nome) : QString(); }
};

// Something the dialog does beyond setting widgets, in order.
enum class Acao {
    RecarregaGrade,         // reload the grid of slip fields
    LeiauteCodBarB,         // collection bar code typed as one code
    LeiauteCodBarL,         // ... as four blocks
    LeiauteSeletor,         // apply the layout of the selector named in `alvo`
    ChecaBancoPagina,       // payee-bank check of the edit named in `alvo`
    ChecaBancoBoleto,       // slip-bank check of the edit named in `alvo`
    ChecaFilialCitibank,    // the Citibank branch check
    CliqueTipoChave,        // the Banrisul key-type selector's click handling
    ChaveFornecedor,        // the supplier's PIX key and key type where empty
    LimpaEdit,              // clear the edit named in `alvo`
    FechaGrade,             // close the grid of slip fields
    LimpaLegenda,           // clear the caption of the label named in `alvo`
    ConsultaBancoSantander, // the payee bank from the modality, supplier or its account
    SomenteTransferencia,   // Santander: the payee needs a Santander account (box, then bank 33)
    AvisoObservacao,        // Santander: the title's observation is not sent with this form
    ClicaTipoDocTed,        // Bradesco DOC: the DOC/TED kind's click handling
};

struct Passo {
    Acao acao;
    QString alvo;
    bool operator==(const Passo&) const = default;
};

struct Estado {
    std::map<QString, bool> abas;                        // tab of a page or sub-page visible
    std::vector<QString> ativas;                         // pages made active, in order
    std::map<QString, bool> visiveis;                    // panels and controls shown
    std::map<QString, bool> habilitados;                 // controls enabled
    std::map<QString, bool> editaveis;                   // edits editable (else read-only)
    std::map<QString, QString> legendas;                 // label and tab captions
    std::map<std::pair<QString, int>, bool> itens;       // radio items enabled
    std::map<QString, int> selecoes;                     // radio groups set to an item
    std::map<QString, int> maximos;                      // edits' greatest length
    std::vector<std::pair<QString, db::Value>> escritas; // row writes, in order
    std::vector<Passo> passos;
    std::optional<QString> anterior; // new value of the last applied form

    // What the state says of one thing; nullopt when it leaves it unchanged.
    std::optional<bool> aba(const QString& n) const { return busca(abas, n); }
    std::optional<bool> visivel(const QString& n) const { return busca(visiveis, n); }
    std::optional<bool> habilitado(const QString& n) const { return busca(habilitados, n); }
    std::optional<bool> editavel(const QString& n) const { return busca(editaveis, n); }
    std::optional<bool> item(const QString& n, int i) const {
        auto it = itens.find({n, i});
        return it == itens.end() ? std::nullopt : std::optional<bool>(it->second);
    }
    std::optional<QString> legenda(const QString& n) const {
        auto it = legendas.find(n);
        return it == legendas.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    std::optional<db::Value> escrita(const QString& coluna) const; // the last write of a column
    bool ativa(const QString& n) const;
    bool tem(Acao a, const QString& alvo = QString()) const;

private:
    static std::optional<bool> busca(const std::map<QString, bool>& m, const QString& n) {
        auto it = m.find(n);
        return it == m.end() ? std::nullopt : std::optional<bool>(it->second);
    }
};

// The bank pages: which page shows for the paying bank and layout.
Estado paginasBanco(const Entrada& e);
// The sub-page, panels, captions and controls of the form of payment, with
// the newer banks' change rules while the row is new.
Estado formaLancamento(const Entrada& e);

// Each bank's rules of the form of payment, as the banks' table names them:
// the sub-page, panels and controls of its page for the entry's form.
using RegrasBanco = void (*)(const Entrada& e, Estado& st);
extern const RegrasBanco regrasBrasil, regrasSantander, regrasItau, regrasReal, regrasUnibanco,
    regrasCitibank, regrasBradesco240, regrasBradesco, regrasBanrisul, regrasSafra, regrasSofisa,
    regrasSicoob;

// A newer bank's change rules, run after its display while the row is new
// and its bank or form of payment changed: which columns each kind of form
// clears and fills, and the controls it names.
struct AjusteNovo {
    const char *codBarra, *lblBanco, *lblTipo; // the slip's bar code and its captions
    const char* camara;                        // the clearing house (nullptr: none to enable)
    const char* credito;                       // the credit forms
    const char* anteriores; // a credit form coming from one of these keeps the bar-code type
    const char* fixos;      // credit forms whose clearing house is fixed
    const char* boletos;    // the slip forms
    const char* tributo;    // the tax forms
    // The forms go by acronyms (CC, DOC, TED, CHQ, CAB, COB): the payment
    // file's document type and occurrence instead of the purposes.
    bool siglas = false;
    bool finalidadesDoUsuario = false;   // the purposes are defaults: one chosen stays
    bool autenticacaoComoBoleto = false; // "20" clears as the slips do
    bool pixNaConta = false;             // "45": PIX on the credit page, by key or bank data
    bool pixLimpaConta = false;          // "45" and "47" clear the payee's account
};
extern const AjusteNovo ajusteBanrisul, ajusteSafra, ajusteSofisa, ajusteSicoob;

// The fixed forms-of-payment combos of the older banks.
enum class Combo { Brasil, Real, Unibanco, Citibank, Itau, Santander, Bradesco240, Bradesco, HSBC };
struct ItemForma {
    const char* texto;
    const char* codigo; // nullptr: the item writes nothing
};
// The combo's items in the order shown (Bradesco CNAB 240's sorted).
const std::vector<ItemForma>& itens(Combo combo);
// The item with exactly this text (a trailing blank or tab included); -1 when none.
int indiceItem(Combo combo, const QString& texto);
// The change of a combo to the item with this text: the row writes and what
// the dialog does; `mostra` false when the handler arranges its own pages.
struct Mudanca : Estado {
    bool mostra = true;
};
Mudanca mudaForma(Combo combo, const QString& texto, const Entrada& e);

// A payee's person type by its document: 11 digits a person, 14 a company;
// otherwise the given type.
QString tipoPessoaDocumento(const QString& documento, const QString& outro);

// The payee's bank data as banks take them: the message refusing the value
// of a branch, account or check-digit column, naming its caption; empty when
// it passes (an empty value passes).
QString recusaContaFavorecido(const QString& coluna, const QString& valor);
// The forms of payment that pay into the payee's account, as the bank's page
// shows them with the payee's branch and account to fill: those need the
// payee's bank, branch and account. Banrisul's PIX by bank data ("45" with
// the key type "05") pays into the account too.
bool pagaEmConta(std::int64_t banco, const QString& leiaute, const QString& codigo,
                 const QString& tipoChave = {});

// A PIX key as its type (TIPO_CHAVE, "01" to "04") takes it: the message
// refusing it, naming the field, empty when it passes. An empty key passes
// here (whether one is needed is the form of payment's rule); so does any key
// of a type without a format ("05" bank data, none chosen).
QString recusaChavePix(const QString& tipoChave, const QString& chave);

// The message refusing a document whose digits (11 or 14) tell the other
// person type than the one chosen ("F" or "J"); empty when it passes. Whether
// the document itself is valid is the configurable check of the post.
// rotuloTipo: the caption of the person type on the screen.
QString recusaDocumentoFavorecido(const QString& tipoPessoa, const QString& documento,
                                  const QString& rotuloTipo = QStringLiteral("Tipo de Pessoa"));

} // namespace formalancamento
