#pragma once

#include <QStringList>
#include <utility>
#include <vector>

// The tax sub-pages of the payment-modality dialog.
struct PaginaTributo {
    const char* subpagina;
    const char* sufixo;          // of the page's control names
    bool cnpjUm;                 // "CNPJ" is 1 and "CPF" 2; else the other way round
    const char* codigoPagamento; // social-security payment code edit, or nullptr
    const char* pesquisa;        // its lookup
    const char* painel;          // its panel, or nullptr
};

// The banks' rows' tax sub-pages, in the order of the tabs.
std::vector<PaginaTributo> paginasTributo();

// The contributor identification items, and their values on a page.
QStringList itensContribuinte();
QStringList valoresContribuinte(bool cnpjUm);

// The "Pagamento de FGTS" check boxes: sub-page and name.
std::vector<std::pair<const char*, const char*>> caixasFGTS();

// The GPS payment codes: 76 constant rows "Código", "Descrição" and
// "Tipo documento", ordered by the document type.
QString ListaCodigosGPS();
