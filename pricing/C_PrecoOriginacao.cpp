/*
 * Builds a list window over vorta_pec.preco_originacao: a filter row with company and period above
 * a read-only grid of the matching price tables. The constructor creates the widgets and writes
 * the text of the select, insert, update and delete, but opens no query itself. One list of column
 * names feeds the select, the insert and the update, so a column added to it reaches all three
 * unless a loop leaves it out. The select needs :codigo_empresa, :data_inicial and :data_final
 * filled before it is opened.
 */
#include "C_PrecoOriginacao.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataControls.h"

#include <QHBoxLayout>
#include <QHeaderView>

// The base class is constructed first, which is why ClientArea can already serve as a parent here.
// Members are initialised in the order the header declares them, so cxGridCota has to stay
// declared before cxGridCotaDBTV, and Q_Empresa before DS_Empresa: the second of each pair is
// built from the first.
TCF_PrecoOriginacao::TCF_PrecoOriginacao(QWidget* owner)
    : TF_EntryGrid5(owner), Label1(new ui::Label(QStringLiteral("Empresa"), ClientArea)),
      DBLookupComboBox1(new ui::DBLookupComboBox(ClientArea)),
      Label2(new ui::Label(QStringLiteral("Período"), ClientArea)),
      cxDateEditInicio(new ui::DateEdit(ClientArea)), Label3(new ui::Label(QStringLiteral("à"), ClientArea)),
      cxDateEditFim(new ui::DateEdit(ClientArea)), cxGridCota(new ui::CxGrid(ClientArea)),
      cxGridCotaDBTV(cxGridCota->createTableView(QStringLiteral("cxGridCotaDBTV"))),
      bCopiar(addToolButton(QStringLiteral("bCopiar"), QStringLiteral("&Copiar"),
                            QStringLiteral("Copiar a Tabela de Preços para uma nova vigência"))),
      Q_Empresa(new db::Query(this)), DS_Empresa(new db::DataSource(Q_Empresa, this)) {
    setObjectName(QStringLiteral("F_PrecoOriginacao"));
    setWindowTitle(QStringLiteral("Tabela de Preço Originação"));
    resize(860, 520);

    // Copiar sits before Sair; the print button is not used here.
    bCopiar->stackUnder(B_Sair);
    B_Print->hide();

    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(380);
    cxDateEditInicio->setObjectName(QStringLiteral("cxDateEditInicio"));
    cxDateEditFim->setObjectName(QStringLiteral("cxDateEditFim"));
    for (ui::DateEdit* d : {cxDateEditInicio, cxDateEditFim})
        d->setFixedWidth(110);
    // The row is created without a parent; addLayout below hands it to ClientLayout, which owns it
    // from then on.
    auto* filtro = new QHBoxLayout;
    filtro->setSpacing(6);
    filtro->addWidget(Label1);
    filtro->addWidget(DBLookupComboBox1);
    filtro->addSpacing(16);
    filtro->addWidget(Label2);
    filtro->addWidget(cxDateEditInicio);
    filtro->addWidget(Label3);
    filtro->addWidget(cxDateEditFim);
    // The stretch takes the spare width, so the filters stay together on the left when the window
    // grows.
    filtro->addStretch(1);
    ClientLayout->addLayout(filtro);
    ClientLayout->addWidget(cxGridCota, 1);

    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    // The companies the user may work in, shown as "(01) Legal name".
    Q_Empresa->sql().add(QStringLiteral("SELECT e.codigo_empresa, e.uf,"));
    // FM09 pads the code to two digits without a leading blank: company 7 gives "(07) " followed
    // by its name.
    Q_Empresa->sql().add(QStringLiteral(
        "       concat('(', to_char(e.codigo_empresa, 'FM09'), ') ', e.razao_social) razao_social"));
    Q_Empresa->sql().add(QStringLiteral("  FROM vorta_fis.empresa e"));
    Q_Empresa->sql().add(QStringLiteral(" WHERE vorta.permissao_empresa(e.codigo_empresa) = 1"));
    // Position 3 is the composed label, so the padded code at its start decides the order. A
    // column inserted before it in the select would change what is sorted.
    Q_Empresa->sql().add(QStringLiteral(" ORDER BY 3"));
    DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
    DBLookupComboBox1->setListSource(DS_Empresa);
    DBLookupComboBox1->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    // RAZAO_SOCIAL is here the alias of the composed label, not the bare column of the company
    // table.
    DBLookupComboBox1->setListField(QStringLiteral("RAZAO_SOCIAL"));

    // The company's tables whose validity starts in the period, newest first,
    // wrapped so that the filter and the title-click ordering act on the
    // outer select.
    const QStringList colunas = {QStringLiteral("po.id_preco_originacao"),
                                 QStringLiteral("po.codigo_empresa"),
                                 QStringLiteral("po.descricao"),
                                 QStringLiteral("po.vigencia_inicial"),
                                 QStringLiteral("po.vigencia_final"),
                                 QStringLiteral("po.usuario_fechamento"),
                                 QStringLiteral("po.data_fechamento"),
                                 QStringLiteral("po.situacao"),
                                 QStringLiteral("po.data_aprovacao"),
                                 QStringLiteral("po.usuario_aprovacao"),
                                 QStringLiteral("po.motivo_reprovacao"),
                                 QStringLiteral("po.encerrada"),
                                 QStringLiteral("po.data_encerramento"),
                                 QStringLiteral("po.usuario_encerramento"),
                                 QStringLiteral("po.utiliza_preco_dias_prazo"),
                                 QStringLiteral("po.quantidade_faixas_preco"),
                                 QStringLiteral("po.dias_prazo_1"),
                                 QStringLiteral("po.dias_prazo_2"),
                                 QStringLiteral("po.dias_prazo_3"),
                                 QStringLiteral("po.dias_prazo_4"),
                                 QStringLiteral("po.dias_prazo_5")};
    // A condition or ordering put on the outer select must use the inner select's output names.
    // That is also what makes descricao_situacao usable there, although it is only the alias of a
    // CASE.
    MainTable->sql().add(QStringLiteral("SELECT t.*"));
    // The join puts commas only between the names, so one more is added for the computed columns
    // that follow.
    MainTable->sql().add(QStringLiteral("  FROM (SELECT ") + colunas.join(QStringLiteral(", ")) +
                         QLatin1Char(','));
    // The order of the branches matters: an ended table shows "Encerrada" whatever its situacao,
    // so encerrada = 1 with situacao 'A' does not read "Aprovada". There is no ELSE, so a value
    // outside I, P, A and R gives null.
    MainTable->sql().add(QStringLiteral("               CASE WHEN po.encerrada = 1 THEN 'Encerrada'"));
    MainTable->sql().add(QStringLiteral("                    WHEN po.situacao = 'I' THEN 'Incompleta'"));
    MainTable->sql().add(QStringLiteral("                    WHEN po.situacao = 'P' THEN 'Ag. Aprovação'"));
    MainTable->sql().add(QStringLiteral("                    WHEN po.situacao = 'A' THEN 'Aprovada'"));
    MainTable->sql().add(QStringLiteral("                    WHEN po.situacao = 'R' THEN 'Reprovada'"));
    MainTable->sql().add(QStringLiteral("               END descricao_situacao,"));
    MainTable->sql().add(
        QStringLiteral("               concat(po.usuario_aprovacao, ' - ', to_char(po.data_aprovacao, "
                       "'DD/MM/YYYY HH24:MI:SS')) dados_aprovacao"));
    MainTable->sql().add(QStringLiteral("          FROM vorta_pec.preco_originacao po"));
    MainTable->sql().add(QStringLiteral("         WHERE po.codigo_empresa = :codigo_empresa"));
    // Both ends of BETWEEN count, and only the start of validity is tested: a table that began
    // before the period is left out even if it is still valid during it.
    MainTable->sql().add(
        QStringLiteral("           AND po.vigencia_inicial BETWEEN :data_inicial AND :data_final"));
    MainTable->sql().add(QStringLiteral("         ORDER BY po.vigencia_inicial DESC) t"));

    // The rejection reason is only read here: neither statement writes it.
    QStringList todas;
    // The test runs on the name with its alias, and mid(3) then drops the three characters "po.":
    // "po.descricao" becomes "descricao". Each entry of colunas must keep that prefix, or its name
    // would be cut in the wrong place.
    for (const QString& c : colunas)
        if (c != QLatin1String("po.motivo_reprovacao"))
            todas << c.mid(3);
    QStringList valores;
    // Built from todas in the same order, so the parameter at each position belongs to the column
    // at that position: "descricao" pairs with ":descricao".
    for (const QString& c : todas)
        valores << QLatin1Char(':') + c;
    // The computed descricao_situacao and dados_aprovacao are not in colunas, so they cannot slip
    // into a statement that writes.
    UPD_MainTable->insertSql() << QStringLiteral("INSERT INTO vorta_pec.preco_originacao")
                               << QStringLiteral("  (") + todas.join(QStringLiteral(", ")) + QLatin1Char(')')
                               << QStringLiteral("VALUES")
                               << QStringLiteral("  (") + valores.join(QStringLiteral(", ")) +
                                      QLatin1Char(')');
    // Saving never changes the situation or the approval: the package and
    // the approval process own them.
    QStringList atribuicoes;
    // These names have already lost their "po.", so they are compared without it, unlike in the
    // loop that filled todas.
    for (const QString& c : todas)
        if (c != QLatin1String("situacao") && c != QLatin1String("data_aprovacao") &&
            c != QLatin1String("usuario_aprovacao"))
            atribuicoes << c + QStringLiteral(" = :") + c;
    // The id is also in the SET list, so the WHERE finds the row by a separate OLD_ parameter
    // instead of the one that carries the new value.
    UPD_MainTable->modifySql() << QStringLiteral("UPDATE vorta_pec.preco_originacao")
                               << QStringLiteral("   SET ") + atribuicoes.join(QStringLiteral(",\n       "))
                               << QStringLiteral(" WHERE id_preco_originacao = :OLD_id_preco_originacao");
    UPD_MainTable->deleteSql() << QStringLiteral("DELETE FROM vorta_pec.preco_originacao")
                               << QStringLiteral(" WHERE id_preco_originacao = :OLD_id_preco_originacao");

    cxGridCota->setObjectName(QStringLiteral("cxGridCota"));
    cxGridCotaDBTV->setDataSource(DS_MainTable);
    cxGridCotaDBTV->setReadOnly(true);
    // The fieldName entries must match output names of the select. The situation column shows the
    // text worked out by the CASE, not the one-letter situacao.
    cxGridCotaDBTV->setColumns({
        {.name = QStringLiteral("cxGridCotaDBTVID_PRECO_ORIGINACAO"),
         .fieldName = QStringLiteral("ID_PRECO_ORIGINACAO"),
         .caption = QStringLiteral("Código"),
         .width = 70},
        {.name = QStringLiteral("cxGridCotaDBTVDESCRICAO"),
         .fieldName = QStringLiteral("DESCRICAO"),
         .caption = QStringLiteral("Descrição"),
         .width = 360},
        {.name = QStringLiteral("cxGridCotaDBTVVIGENCIA_INICIAL"),
         .fieldName = QStringLiteral("VIGENCIA_INICIAL"),
         .caption = QStringLiteral("Vigência Inicial"),
         .width = 110,
         .displayFormat = QStringLiteral("dd/mm/yyyy")},
        {.name = QStringLiteral("cxGridCotaDBTVVIGENCIA_FINAL"),
         .fieldName = QStringLiteral("VIGENCIA_FINAL"),
         .caption = QStringLiteral("Vigência Final"),
         .width = 110,
         .displayFormat = QStringLiteral("dd/mm/yyyy")},
        {.name = QStringLiteral("cxGridCotaDBTVDESCRICAO_SITUACAO"),
         .fieldName = QStringLiteral("DESCRICAO_SITUACAO"),
         .caption = QStringLiteral("Situação"),
         .width = 120},
    });
    cxGridCotaDBTV->setColumnAutoWidth(true);
    // cxGridTV is inherited, not declared in this class; setting it gives code that works on the
    // base form's view this grid.
    cxGridTV = cxGridCotaDBTV;
}
