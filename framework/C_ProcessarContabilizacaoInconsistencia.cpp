#include "C_ProcessarContabilizacaoInconsistencia.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"

#include <QVBoxLayout>

TCF_ProcessarContabilizacaoInconsistencia::TCF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner), B_Imprime(addToolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                                      QStringLiteral("Imprimir o relatório"))),
      Q_Inconsistencia(new db::Query(this)), DS_Inconsistencia(new db::DataSource(Q_Inconsistencia, this)),
      cxGrid1(new ui::CxGrid(ClientArea)),
      cxGrid1DBTableView1(cxGrid1->createTableView("cxGrid1DBTableView1")) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(780, 420);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Inconsistencia->sql().add(QStringLiteral("SELECT i.*, substr(i.descricao_erro, 1, 250) descricao"));
    Q_Inconsistencia->sql().add(QStringLiteral("  FROM vorta_fis.inconsistencia_contabilizacao i"));
    Q_Inconsistencia->sql().add(QStringLiteral(" ORDER BY i.data, i.especie"));
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1DBTableView1->setDataSource(DS_Inconsistencia);
    const auto column = [](const char* field, const char* caption, int width) {
        ui::CxGridColumn c;
        c.fieldName = QString::fromLatin1(field);
        c.caption = QString::fromUtf8(caption);
        c.width = width;
        c.headerAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
        return c;
    };
    ui::CxGridColumn empresa = column("CODIGO_EMPRESA", "Empresa", 70);
    empresa.footerKind = ui::SummaryKind::Count;
    empresa.footerFormat = QStringLiteral("Total: 0");
    cxGrid1DBTableView1->setColumns({empresa, column("DATA", "Data", 90), column("CHAVE", "Chave", 80),
                                     column("ESPECIE", "Espécie", 100), column("DOCUMENTO", "Documento", 110),
                                     column("DESCRICAO", "Descrição", 320)});
    cxGrid1DBTableView1->setFooterVisible(true);
    ClientLayout->addWidget(cxGrid1);
}
