#pragma once

#include <QString>
#include <QStringView>

class QWidget;

namespace db {
class Query;
class Value;
} // namespace db

// What the title detail needs of the title list whose current row it edits.
class TituloPagarLista {
public:
    virtual ~TituloPagarLista() = default;
    // The list's statement, read again for one title after a save.
    virtual QString SqlTitulos() const = 0;
    // The list is on screen, not only created to edit one title.
    virtual bool ListaVisivel() const = 0;
    // Opened from a purchase order: the collection place stays editable.
    virtual bool AbertoDaOrdemCompra() const = 0;
    // The company's lock on changing a seen or approved title, as the list
    // read it when it chose how to open the title: true when not read.
    virtual bool PermiteAlterarTitulo() const = 0;
    // A hand-typed title being inserted may take an emission date.
    virtual bool HabilitaDataEmissao(db::Query& linha) const = 0;
    // After instalments were generated: the list searches the open titles
    // again, its filters back to their first state.
    virtual void PesquisaAbertos() = 0;
};

// What the title list needs of the detail form that edits its current row.
class TituloPagarEdicao {
public:
    virtual ~TituloPagarEdicao() = default;
    // New, change and delete of the list's current row, editing on.
    virtual void NovoTitulo(db::Query& titulos) = 0;
    virtual void AlteraTitulo(db::Query& titulos) = 0;
    virtual void ExcluiTitulo(db::Query& titulos) = 0;
    // Shows the current row without editing (a locked, seen or approved title).
    virtual void MostraTitulo() = 0;
    // The totals of the title shown.
    virtual void ReabreTotal(const db::Value& chave) = 0;
    // A purchase order's advance: a new title with the origin, supplier and
    // value fixed, shown at once; or the stored one opened with no new title.
    virtual void MostraNovoAdiantamento() = 0;
    virtual void PreparaAdiantamento() = 0;
    // Which origins may be chosen for a row of this origin.
    virtual void RestringeOrigem(const QString& origem) = 0;
    // The title has cost rows on screen.
    virtual bool PossuiCusto() const = 0;
    // The control showing a field, for the focus after a refusal; null while
    // the form is not on screen.
    virtual QWidget* ControleDoCampo(QStringView campo) const = 0;
    // The emission date accepted stays fixed.
    virtual void TravaDataEmissao() = 0;
    // Replicated data: the company is fixed once the title is saved.
    virtual void TravaEmpresa() = 0;
    // A stored title regenerates its cost rows (an entry invoice's
    // distribution follows its value); a new one has none to follow yet.
    virtual void RegeneraCusto(const db::Value& chave) = 0;
};
