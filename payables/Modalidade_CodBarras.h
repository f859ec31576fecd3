#pragma once

#include "Modalidade_Bancos.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

// The bar-code pages of the payment-modality dialog, one member a page: the
// names of its controls and the rules that differ between them. Each is its
// bank's, named by the bank's row.

// A bank-slip sub-page.
struct MembroBoleto {
    const char* subpagina;
    const char* codigo;             // bar-code edit
    const char* leiaute;            // bar code / typeable line
    const char* tipo;               // bar-code type edit
    const char* pesquisaTipo;       // its lookup
    const char* rotuloTipo;         // its description
    const char* bancoForn;          // the slip's bank
    const char* pesquisaBanco;      // its lookup
    const char* rotuloBanco;        // its name
    const char* limpa;              // clears the bar-code edit
    const char* condicao;           // forms of payment whose entry is checked
    bool contem;                    // the form of payment is found inside condicao, else one of its codes
    const char* luz;                // the reader's light
    const char* rotuloLuz;          // its status text (nullptr: the light alone)
    const char* cadastro = nullptr; // its "Cadastrar Bancos" button, where its page has none yet

    const BancoModalidade& banco() const; // the row that names it
};

// A "Contas e Tributos com Código de Barras" sub-page.
struct MembroArrecadacao {
    const char* subpagina;
    const char* codigo;
    const char* blocos[4];
    const char* vencimento;
    const char* valor;
    const char* leiaute;
    const char* limpaCodigo;
    const char* limpaBlocos;
    bool focoNoCodigo; // after a refusal: block 1 missing → bar code, wrong digit → block 1
    const char* luz;
    const char* rotuloLuz;

    const BancoModalidade& banco() const; // the row that names it
};

// The members of the banks' rows, in the order of the tabs.
std::vector<std::reference_wrapper<const MembroBoleto>> membrosBoleto();
std::vector<std::reference_wrapper<const MembroArrecadacao>> membrosArrecadacao();

// The slip member of the page shown for a paying bank and its payment-file
// layout, or nullptr.
const MembroBoleto* membroBoleto(long long banco, const QString& leiaute);
// The collection member of a paying bank, whichever its layout, or nullptr.
const MembroArrecadacao* membroArrecadacao(long long banco);

// The form of payment's entry is checked on this page.
bool condicaoBoleto(const MembroBoleto& m, const QString& forma);

// The Citibank branches: constant rows "Código" and "Filial", one SELECT
// from dual each, joined with UNION ALL.
QString ListaFiliaisCitiBank();

class QWidget;
// Adds a caption and the controls as the next row of a sub-page.
void linhaPagina(QWidget* pagina, const QString& rotulo, const QList<QWidget*>& controles);
