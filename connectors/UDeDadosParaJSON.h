#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <vector>

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// How one data-set column becomes a member of an outside API's JSON.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI,
                     TJSONTipoCampo ATipoDoCampoJSon)
        : FNomeColunaDataSet(ANomeColunaDataSet), FNomeColunaAPI(ANomeColunaAPI),
          FTipoDoCampoJSON(ATipoDoCampoJSon) {}

    const QString& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void setNomeColunaDataSet(const QString& v) { FNomeColunaDataSet = v; }
    const QString& NomeColunaAPI() const { return FNomeColunaAPI; }
    void setNomeColunaAPI(const QString& v) { FNomeColunaAPI = v; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void setTipoDoCampoJSON(TJSONTipoCampo v) { FTipoDoCampoJSON = v; }

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// A named list of mappings: each item a key with the mapping it owns. Keys may
// repeat; a look-up finds the first.
class TListaMapeamento {
public:
    void Add(const QString& chave, std::unique_ptr<TDeDadosParaJSON> objeto) {
        itens_.emplace_back(chave, std::move(objeto));
    }
    int Count() const { return static_cast<int>(itens_.size()); }
    const QString& Strings(int i) const { return itens_.at(static_cast<std::size_t>(i)).first; }
    TDeDadosParaJSON* Objects(int i) const { return itens_.at(static_cast<std::size_t>(i)).second.get(); }
    // The first item with the key; -1 when none.
    int IndexOf(const QString& chave) const;

private:
    friend void LiberaListaObjetos(TListaMapeamento*& lista);
    std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>> itens_;
};

// Frees every mapping, then the list, and clears the variable; nothing for an
// empty variable.
void LiberaListaObjetos(TListaMapeamento*& lista);
