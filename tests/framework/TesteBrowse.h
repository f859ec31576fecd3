/*
 * Builds two browse screens and a record dialog over one table of cattle lots, so that both
 * generations of grid bases run with the same statements and columns. configuraLotes fills a
 * query, its update object and a grid; each browse constructor calls it and then ties the grid to
 * a data source. The TF_EntryGrid5 screen works on the query, update object and data source
 * inherited from its base, while the TF_EntryGrid2 screen creates its own and hands the query to
 * the base. The dialog takes its data source from the caller. TesteLoteSql has to run before a
 * query reads the table.
 */
#pragma once

#include "framework/C_DetailGrid2.h"
#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid2.h"
#include "framework/C_EntryGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"

#include <QVBoxLayout>

// The statements and grid columns of the test browse screens, over a small
// table of cattle lots.
inline void configuraLotes(db::Query& query, db::UpdateSql& update, ui::DBGrid& grid) {
    query.sql().add(QStringLiteral("SELECT id_lote, descricao, cabecas, peso_medio, data_abate"));
    query.sql().add(QStringLiteral("  FROM vorta_pec.teste_lote"));
    update.insertSql() << QStringLiteral(
        "INSERT INTO vorta_pec.teste_lote (id_lote, descricao, cabecas, peso_medio, data_abate)"
        " VALUES (:id_lote, :descricao, :cabecas, :peso_medio, :data_abate)");
    // The key appears twice under different parameters: renumbering lot 2 as 5 needs SET id_lote =
    // 5 with WHERE id_lote = 2. With :id_lote in the WHERE clause too, the statement would look
    // for lot 5 and miss the row.
    update.modifySql() << QStringLiteral(
        "UPDATE vorta_pec.teste_lote SET id_lote = :id_lote, descricao = :descricao, cabecas = :cabecas,"
        " peso_medio = :peso_medio, data_abate = :data_abate WHERE id_lote = :OLD_id_lote");
    update.deleteSql() << QStringLiteral("DELETE FROM vorta_pec.teste_lote WHERE id_lote = :OLD_id_lote");
    grid.setObjectName(QStringLiteral("DBGrid1"));
    // Field names must match the SELECT list. The weight mask shows three decimals, as many as
    // numeric(12,3) stores, so 512.4 keeps its trailing zeros.
    grid.setColumns({{"id_lote", "Código", 70},
                     {"descricao", "Descrição", 260},
                     {"cabecas", "Cabeças", 80},
                     {"peso_medio", "Peso Médio (kg)", 120, true, {}, {}, "#,##0.000"},
                     {"data_abate", "Abate", 100, true, {}, {}, "dd/mm/yyyy"}});
}

// The framework's own browse screen, kept as its integration test: what
// every business browse form builds on.
class TF_TesteBrowse : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_TesteBrowse(QWidget* owner) : TF_EntryGrid5(owner), DBGrid1(new ui::DBGrid(ClientArea)) {
        setObjectName(QStringLiteral("F_TesteBrowse"));
        setWindowTitle(QStringLiteral("Lotes de Gado"));
        resize(760, 420);
        ClientLayout->addWidget(DBGrid1);
        Grid = DBGrid1;
        configuraLotes(*MainTable, *UPD_MainTable, *DBGrid1);
        DBGrid1->setDataSource(DS_MainTable);
        DBGrid1->onTitleClick = [this](ui::GridColumn& c) { CliqueTitulo(c); };
    }

    ui::DBGrid* DBGrid1;
};

// The same screen over the previous generation's browse base, which leaves
// the query to the descendant.
class TF_TesteBrowse2 : public TF_EntryGrid2 {
    Q_OBJECT
public:
    // Members are initialised in the order they are declared, whatever the order written here.
    // Q_Lote is declared before DS_Lote, so the data source receives a query that exists;
    // declaring DS_Lote first would hand it an uninitialised pointer.
    explicit TF_TesteBrowse2(QWidget* owner)
        : TF_EntryGrid2(owner), Q_Lote(new db::Query(this)), UPD_Lote(new db::UpdateSql(this)),
          DS_Lote(new db::DataSource(Q_Lote, this)), DBGrid1(new ui::DBGrid(ClientArea)) {
        setObjectName(QStringLiteral("F_TesteBrowse2"));
        setWindowTitle(QStringLiteral("Lotes de Gado"));
        resize(760, 420);
        Q_Lote->setObjectName(QStringLiteral("Q_Lote"));
        Q_Lote->setCachedUpdates(true);
        Q_Lote->setUpdateObject(UPD_Lote);
        ClientLayout->addWidget(DBGrid1);
        configuraLotes(*Q_Lote, *UPD_Lote, *DBGrid1);
        DBGrid1->setDataSource(DS_Lote);
        DBGrid1->onTitleClick = [this](ui::GridColumn& c) { OnCliqueTitulo(c); };
        // The base constructor has already finished when these are set, so no code in it can count
        // on MainTable or Grid of this screen.
        MainTable = Q_Lote;
        Grid = DBGrid1;
    }

    db::Query* Q_Lote;
    db::UpdateSql* UPD_Lote;
    db::DataSource* DS_Lote;
    ui::DBGrid* DBGrid1;
};

// The table the test screens work on, in the test's own database.
inline const char* TesteLoteSql =
    "CREATE TABLE vorta_pec.teste_lote (id_lote numeric PRIMARY KEY, descricao varchar(60),"
    " cabecas numeric, peso_medio numeric(12,3), data_abate timestamp(0));"
    "GRANT ALL ON vorta_pec.teste_lote TO vorta_user;"
    "INSERT INTO vorta_pec.teste_lote VALUES"
    " (1, 'Lote Fazenda Santa Luzia - Nelore', 42, 512.400, '2026-12-15'),"
    " (2, 'Lote Fazenda Boa Esperança - Angus', 18, 498.125, '2026-12-16'),"
    " (3, 'Lote Fazenda Três Barras - Cruzado', 67, 530.000, '2026-12-17');";

// The record dialog of the test browse screens, over either generation's base.
template <class Base> class TesteRegistro : public Base {
public:
    // The base is a template parameter, so inherited members need this-> to be looked up when the
    // template is instantiated. Qt does not support Q_OBJECT in class templates, so signals or
    // slots belong in the bases.
    TesteRegistro(QWidget* owner, db::DataSource* source)
        : Base(owner), EditCodigo(new ui::DBEdit(this->ClientArea)),
          EditDescricao(new ui::DBEdit(this->ClientArea)), EditCabecas(new ui::DBEdit(this->ClientArea)),
          DBGridHistorico(new ui::DBGrid(this->ClientArea)) {
        this->setObjectName(QStringLiteral("F_TesteRegistro"));
        this->setWindowTitle(QStringLiteral("Lote de Gado"));
        // The loop needs a list of one element type. std::tuple deduces const char* for the
        // literals, so names of different lengths still give the same tuple type.
        for (auto [edit, name, field] : {std::tuple{EditCodigo, "EditCodigo", "id_lote"},
                                         std::tuple{EditDescricao, "EditDescricao", "descricao"},
                                         std::tuple{EditCabecas, "EditCabecas", "cabecas"}}) {
            edit->setObjectName(QString::fromLatin1(name));
            edit->setDataSource(source);
            edit->setDataField(QString::fromLatin1(field));
            this->ClientLayout->addWidget(edit);
        }
        DBGridHistorico->setObjectName(QStringLiteral("DBGridHistorico"));
        DBGridHistorico->setReadOnly(false);
        this->ClientLayout->addWidget(DBGridHistorico);
    }
    ui::DBEdit* EditCodigo;
    ui::DBEdit* EditDescricao;
    ui::DBEdit* EditCabecas;
    ui::DBGrid* DBGridHistorico;
};

using TF_TesteRegistro = TesteRegistro<TF_DetailGrid5>;
using TF_TesteRegistro2 = TesteRegistro<TF_DetailGrid2>;
