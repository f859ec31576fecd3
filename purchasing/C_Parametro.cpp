/*
 * Sets up the browse screen for the purchase-order parameters, with the SQL that reads, inserts,
 * updates and deletes a company's row. One column list, ColunasGravadas, feeds the SELECT, INSERT
 * and UPDATE texts, so the three stay in step. The query, its data source and its update object
 * are inherited members, which the constructor fills with text and ties to a read-only grid. Some
 * columns change form on the way: the purchase unit is shown as '@' but stored as 'A', and the
 * blocked-property notification switch is computed on reading and has no place in the writes.
 */
#include "C_Parametro.h"

#include "framework/OrdenaTitulo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DBGrid.h"

#include <QVBoxLayout>

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. The names must be real columns of parametro_ordem_compra_gado, because they go into
// the SELECT with the prefix p. and into the INSERT and UPDATE both as column and as parameter
// name. A column added here reaches all three statements.
const QStringList& TCF_Parametro::ColunasGravadas() {
    static const QStringList colunas = {QStringLiteral("id_parametro_ordem_compra_gado"),
                                        QStringLiteral("codigo_empresa"),
                                        QStringLiteral("sequencial_especie_titulo"),
                                        QStringLiteral("unidade_compra"),
                                        QStringLiteral("natureza_operacao_ct"),
                                        QStringLiteral("categoria_entrada_ct"),
                                        QStringLiteral("visualiza_compra_transferencia"),
                                        QStringLiteral("utiliza_liberacao_preco"),
                                        QStringLiteral("programa_bonus"),
                                        QStringLiteral("valida_cadast_ambiental_rural"),
                                        QStringLiteral("informar_comprador_oc"),
                                        QStringLiteral("controle_desconto"),
                                        QStringLiteral("conta_bancaria_favorecido"),
                                        QStringLiteral("utiliza_fechamento_previsao"),
                                        QStringLiteral("visualiza_negociacao_peso_vivo"),
                                        QStringLiteral("negociacao_peso_vivo_lote"),
                                        QStringLiteral("segmentar_acerto_vivo_destino"),
                                        QStringLiteral("acerto_por_idade_animal"),
                                        QStringLiteral("workflow_tabela_preco"),
                                        QStringLiteral("informar_guia_recolhimento"),
                                        QStringLiteral("validar_cota_oc"),
                                        QStringLiteral("cota_abate_data_digitacao"),
                                        QStringLiteral("validar_cota_metodo"),
                                        QStringLiteral("aprovacao_preco_acima_wf"),
                                        QStringLiteral("informar_preco_tabela_oc"),
                                        QStringLiteral("utiliza_integracao_niceplanet"),
                                        QStringLiteral("niceplanet_id_api"),
                                        QStringLiteral("niceplanet_codigo_unidade"),
                                        QStringLiteral("id_auto_texto_propriedade"),
                                        QStringLiteral("email_dest_bloq_propriedade"),
                                        QStringLiteral("aceite_negociacao_futura"),
                                        QStringLiteral("id_auto_texto_aceite_oc"),
                                        QStringLiteral("url_criptografia_aceite_oc"),
                                        QStringLiteral("url_processo_web_aceite_oc"),
                                        QStringLiteral("termo_de_aceite"),
                                        QStringLiteral("exibicao_assessor_recebimento"),
                                        QStringLiteral("preco_tabela_especie_dif_oc")};
    return colunas;
}

TCF_Parametro::TCF_Parametro(QWidget* owner) : TF_EntryGrid5(owner), DBGrid1(new ui::DBGrid(ClientArea)) {
    setObjectName(QStringLiteral("F_Parametro"));
    setWindowTitle(QStringLiteral("Parâmetros para Ordem de Compra"));
    resize(640, 460);

    // Every column of the row; the unit shown as the user knows it ('@' for
    // the stored 'A'), the derived notification switch and the names of the
    // codes beside them.
    QStringList lidas;
    // The two skipped columns are computed further down under the same names; taken here as well,
    // they would occur twice in t. The others are read straight from the table, for example as
    // p.programa_bonus.
    for (const QString& c : ColunasGravadas())
        if (c != QLatin1String("unidade_compra") && c != QLatin1String("informar_guia_recolhimento"))
            lidas << QStringLiteral("p.") + c;
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->sql().add(QStringLiteral("/*PRG# 3380*/"));
    MainTable->sql().add(QStringLiteral("SELECT t.*"));
    MainTable->sql().add(QStringLiteral("  FROM (SELECT ") + lidas.join(QStringLiteral(", ")) +
                         QLatin1Char(','));
    // The company code is read a second time under the alias "Código", which the grid and the sort
    // use; the plain codigo_empresa stays for the write statements.
    MainTable->sql().add(
        QStringLiteral("               e.razao_social \"Empresa\", p.codigo_empresa \"Código\","));
    MainTable->sql().add(QStringLiteral("               CASE WHEN p.unidade_compra = 'A' THEN '@'"));
    MainTable->sql().add(QStringLiteral("                    ELSE p.unidade_compra END unidade_compra,"));
    MainTable->sql().add(QStringLiteral("               n.nome \"Natureza Operacao\","));
    MainTable->sql().add(QStringLiteral("               a.nome niceplanet_nome_api,"));
    MainTable->sql().add(QStringLiteral("               tp.nome descricao_auto_texto_prop,"));
    MainTable->sql().add(QStringLiteral("               ta.nome nome_auto_texto_aceite_oc,"));
    // The switch follows from the auto text: an id of 15 gives 1, a null id gives 0. It is no
    // column of the table, so what survives a save is the id and not the tick.
    MainTable->sql().add(
        QStringLiteral("               CASE WHEN p.id_auto_texto_propriedade IS NULL THEN 0"));
    MainTable->sql().add(QStringLiteral("                    ELSE 1 END utiliza_notificacao_prop_bloq,"));
    // A null turns into 0, the unticked value of the check box in the detail form, so the box has
    // a definite state to show.
    MainTable->sql().add(
        QStringLiteral("               nvl(p.informar_guia_recolhimento, 0) informar_guia_recolhimento"));
    MainTable->sql().add(QStringLiteral("          FROM vorta_pec.parametro_ordem_compra_gado p"));
    // This inner join drops a parameter row that has no matching company. The joins after it are
    // left joins, so a row whose optional codes are null or unmatched stays in the list with blank
    // names.
    MainTable->sql().add(
        QStringLiteral("          JOIN vorta_fis.empresa e ON e.codigo_empresa = p.codigo_empresa"));
    MainTable->sql().add(QStringLiteral("          LEFT JOIN vorta_mat.natureza_operacao n"));
    MainTable->sql().add(
        QStringLiteral("            ON n.codigo_natureza_operacao = p.natureza_operacao_ct"));
    MainTable->sql().add(QStringLiteral(
        "          LEFT JOIN vorta_mat.integracao_api a ON a.id_integracao_api = p.niceplanet_id_api"));
    // auto_texto is joined twice, as tp for the blocked-property text and as ta for the acceptance
    // text, because one parameter row can point at two different texts.
    MainTable->sql().add(QStringLiteral(
        "          LEFT JOIN vorta.auto_texto tp ON tp.id_auto_texto = p.id_auto_texto_propriedade"));
    MainTable->sql().add(QStringLiteral(
        "          LEFT JOIN vorta.auto_texto ta ON ta.id_auto_texto = p.id_auto_texto_aceite_oc"));
    MainTable->sql().add(QStringLiteral("         WHERE vorta.permissao_empresa(p.codigo_empresa) = 1) t"));
    // The markers stand outside the subquery, where aliases such as "Empresa" are ordinary columns
    // of t; a WHERE inside it could not refer to them.
    MainTable->sql().add(framework::MarcadorWhere);
    MainTable->sql().add(framework::MarcadorOrderBy);
    MainTable->sql().add(QStringLiteral("ORDER BY \"Código\""));

    // The unit goes back to its stored letter; every other value as it is.
    QStringList valores;
    QStringList atribuicoes;
    for (const QString& c : ColunasGravadas()) {
        // This reverses the CASE of the SELECT: '@' is written as 'A', 'KG' stays 'KG', and a null
        // fails the comparison and falls to ELSE, so it stays null. Another shown unit would need
        // a pair of changes, here and in the SELECT.
        const QString valor =
            c == QLatin1String("unidade_compra")
                ? QStringLiteral("CASE WHEN :unidade_compra = '@' THEN 'A' ELSE :unidade_compra END")
                : QLatin1Char(':') + c;
        // Values are collected in the order of ColunasGravadas, which is what pairs each INSERT
        // column with its own value.
        valores << valor;
        // The key is kept out of the SET list, so an update never changes the id of a row.
        if (c != QLatin1String("id_parametro_ordem_compra_gado"))
            atribuicoes << c + QStringLiteral(" = ") + valor;
    }
    // The id is among the inserted columns, so a new row must have been given one before this
    // statement runs.
    UPD_MainTable->insertSql() << QStringLiteral("/*PRG# 3380*/")
                               << QStringLiteral("INSERT INTO vorta_pec.parametro_ordem_compra_gado")
                               << QStringLiteral("  (") + ColunasGravadas().join(QStringLiteral(", ")) +
                                      QLatin1Char(')')
                               << QStringLiteral("VALUES")
                               << QStringLiteral("  (") + valores.join(QStringLiteral(", ")) +
                                      QLatin1Char(')');
    UPD_MainTable->modifySql()
        << QStringLiteral("/*PRG# 3380*/") << QStringLiteral("UPDATE vorta_pec.parametro_ordem_compra_gado")
        << QStringLiteral("   SET ") + atribuicoes.join(QStringLiteral(",\n       "))
        << QStringLiteral(" WHERE id_parametro_ordem_compra_gado = :OLD_id_parametro_ordem_compra_gado");
    UPD_MainTable->deleteSql()
        << QStringLiteral("/*PRG# 3380*/")
        << QStringLiteral("DELETE FROM vorta_pec.parametro_ordem_compra_gado")
        << QStringLiteral(" WHERE id_parametro_ordem_compra_gado = :OLD_id_parametro_ordem_compra_gado");

    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->setReadOnly(true);
    // The field names are the quoted aliases of the SELECT, accents included; renaming an alias
    // there means renaming it here.
    DBGrid1->setColumns({
        {.fieldName = QStringLiteral("Código"),
         .caption = QStringLiteral("Código"),
         .width = 70,
         .titleAlignment = Qt::AlignHCenter},
        {.fieldName = QStringLiteral("Empresa"),
         .caption = QStringLiteral("Empresa"),
         .width = 460,
         .titleAlignment = Qt::AlignHCenter},
    });
    ClientLayout->addWidget(DBGrid1, 1);
    // The base class reaches the grid through its own Grid pointer, so it has to be set once
    // DBGrid1 exists.
    Grid = DBGrid1;
}
