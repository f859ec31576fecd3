#pragma once

#include "C_OrdemCompraPesquisa.h"
#include "platform/ui/FormPointer.h"

#include <QDate>
#include <QPointer>
#include <cstdint>
#include <functional>

namespace db {
class Value;
} // namespace db

// The calendar's search: sets the parameters of the calendar's order query
// and of its totals query from the entries and reopens both. It lists
// nothing itself and keeps its entries between searches.
class TF_OrdemCompraPesquisa : public TCF_OrdemCompraPesquisa {
    Q_OBJECT
public:
    // The calendar's order query, its totals query (see
    // PreparaTotalOrdemCompra) and its production-line query, whose current
    // row gives the company (codigo_empresa) and line (id_linha_producao).
    TF_OrdemCompraPesquisa(QWidget* owner, db::Query* mainTable, db::Query* totalOrdemCompra,
                           db::Query* empresa);

    // The entity keys of the assessor and producer whose codes were accepted.
    std::int64_t assessor = 0;
    std::int64_t proprietario = 0;
    // Brings a slaughter day into the calendar's view; the search calls it
    // with the day of the first order it found.
    std::function<void(const QDate&)> MostraDia;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void NumEdit4Exit();
    void NumEdit5Exit();
    void NumEdit1Exit();
    void NumEdit4KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void NumEdit5KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void CheckBox7Click();

    // Word search over the code lookups' second column ("Nome"), "Contendo".
    static constexpr int PesquisaColunaNome = 2;
    static constexpr int PesquisaOperadorContendo = 3;

protected:
    void FormShow() override;
    void Localiza() override { SpeedButton1Click(); }

private:
    // The name of the code's entity, and its key when the entity has the
    // role; otherwise the code is refused with the message and cleared.
    bool validaEntidade(TNumEdit* edit, ui::Label* nome, const char16_t* papel, const QString& mensagem,
                        std::int64_t& chave);
    // The other producer edit and its lookup, while this one holds no code.
    void habilitaProdutor(TNumEdit* edit, ui::SpeedButton* botao, bool habilitado);
    void pesquisaEntidade(TNumEdit* edit, const char16_t* papel, void (TF_OrdemCompraPesquisa::*saida)());
    void NumEditProdutorExit(TNumEdit* edit, ui::Label* nome, TNumEdit* outro, ui::SpeedButton* outroBotao);

    QPointer<db::Query> MainTable;
    QPointer<db::Query> Q_TotalOrdemCompra;
    QPointer<db::Query> Q_Empresa;
};

// Fills the calendar's totals query: the number of listed orders, their heads
// of male and of female species and their value, with the order query's
// conditions and parameters.
void PreparaTotalOrdemCompra(db::Query& q);

extern ui::FormPointer<TF_OrdemCompraPesquisa> F_OrdemCompraPesquisa;
