#pragma once

#include "framework/C_EntryGrid5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DBGrid.h"

#include <QVBoxLayout>

// The framework's own browse screen over a small table of cattle lots, kept
// as its integration test: what every business browse form builds on.
class TF_TesteBrowse : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_TesteBrowse(QWidget* owner) : TF_EntryGrid5(owner), DBGrid1(new ui::DBGrid(ClientArea)) {
        setObjectName(QStringLiteral("F_TesteBrowse"));
        setWindowTitle(QStringLiteral("Lotes de Gado"));
        resize(760, 420);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        ClientLayout->addWidget(DBGrid1);
        Grid = DBGrid1;
        MainTable->sql().add(QStringLiteral("SELECT id_lote, descricao, cabecas, peso_medio, data_abate"));
        MainTable->sql().add(QStringLiteral("  FROM vorta_pec.teste_lote"));
        UPD_MainTable->insertSql() << QStringLiteral(
            "INSERT INTO vorta_pec.teste_lote (id_lote, descricao, cabecas, peso_medio, data_abate)"
            " VALUES (:id_lote, :descricao, :cabecas, :peso_medio, :data_abate)");
        UPD_MainTable->modifySql() << QStringLiteral(
            "UPDATE vorta_pec.teste_lote SET id_lote = :id_lote, descricao = :descricao, cabecas = :cabecas,"
            " peso_medio = :peso_medio, data_abate = :data_abate WHERE id_lote = :OLD_id_lote");
        UPD_MainTable->deleteSql() << QStringLiteral(
            "DELETE FROM vorta_pec.teste_lote WHERE id_lote = :OLD_id_lote");
        DBGrid1->setDataSource(DS_MainTable);
        DBGrid1->setColumns({{"id_lote", "Código", 70},
                             {"descricao", "Descrição", 260},
                             {"cabecas", "Cabeças", 80},
                             {"peso_medio", "Peso Médio (kg)", 120, true, {}, {}, "#,##0.000"},
                             {"data_abate", "Abate", 100, true, {}, {}, "dd/mm/yyyy"}});
        DBGrid1->onTitleClick = [this](ui::GridColumn& c) { CliqueTitulo(c); };
    }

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

#include "framework/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DataControls.h"

// The record dialog of the test browse screen.
class TF_TesteRegistro : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_TesteRegistro(QWidget* owner, db::DataSource* source)
        : TF_DetailGrid5(owner), EditCodigo(new ui::DBEdit(ClientArea)),
          EditDescricao(new ui::DBEdit(ClientArea)), EditCabecas(new ui::DBEdit(ClientArea)),
          DBGridHistorico(new ui::DBGrid(ClientArea)) {
        setObjectName(QStringLiteral("F_TesteRegistro"));
        setWindowTitle(QStringLiteral("Lote de Gado"));
        for (auto [edit, name, field] : {std::tuple{EditCodigo, "EditCodigo", "id_lote"},
                                         std::tuple{EditDescricao, "EditDescricao", "descricao"},
                                         std::tuple{EditCabecas, "EditCabecas", "cabecas"}}) {
            edit->setObjectName(QString::fromLatin1(name));
            edit->setDataSource(source);
            edit->setDataField(QString::fromLatin1(field));
            ClientLayout->addWidget(edit);
        }
        DBGridHistorico->setObjectName(QStringLiteral("DBGridHistorico"));
        DBGridHistorico->setReadOnly(false);
        ClientLayout->addWidget(DBGridHistorico);
    }
    ui::DBEdit* EditCodigo;
    ui::DBEdit* EditDescricao;
    ui::DBEdit* EditCabecas;
    ui::DBGrid* DBGridHistorico;
};
