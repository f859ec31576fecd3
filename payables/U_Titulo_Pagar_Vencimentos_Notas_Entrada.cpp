/*
 * Shows a read-only grid of the payable titles that belong to one entry invoice, with their open
 * and settled amounts. The constructor wires query, data source and grid together but loads
 * nothing. The caller stores the invoice key in the form, and showing the form binds that key and
 * runs the query, so the key has to be set first.
 */
#include "U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormRegistry.h"

#include <QVBoxLayout>

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* owner)
    : TF_Single_Form5(owner), Q_VencimentosNotaEntrada(new db::Query(this)),
      DS_VencimentosNotaEntrada(new db::DataSource(Q_VencimentosNotaEntrada, this)),
      DBGrid1(new ui::DBGrid(ClientArea)) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"));
    setWindowTitle(QStringLiteral("Vencimentos da Nota de Entrada"));
    resize(820, 320);
    Q_VencimentosNotaEntrada->setObjectName(QStringLiteral("Q_VencimentosNotaEntrada"));
    // A title reaches the list in two ways, and a row in vencimentos_nota outranks the title's own
    // invoice column. A title with sequencial_nota_entrada 10 but a vencimentos_nota row for
    // invoice 20 is listed under 20 and not under 10. An origem letter without a WHEN branch comes
    // out as null.
    Q_VencimentosNotaEntrada->sql().setText(QStringLiteral(
        "SELECT /* PRG #7927 */ CASE t.origem WHEN 'M' THEN 'Notas de Entradas' WHEN 'T' THEN 'Contatos'\n"
        "       WHEN 'A' THEN 'Adiantamentos' WHEN 'D' THEN 'Outras Despesas' WHEN 'P' THEN 'Previsões'\n"
        "       WHEN 'C' THEN 'Acadêmico' WHEN 'O' THEN 'Conversão' WHEN 'L' THEN 'Folha de Pagamento' END "
        "origem,\n"
        "       t.sequencial_titulo_pagar, t.numero_titulo, t.data_emissao, t.data_vencimento, t.valor,\n"
        "       e.codigo_especie, e.descricao,\n"
        "       vorta_fin_pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar) valor_aberto,\n"
        "       vorta_fin_pkg_titulo_pagar.valor_pago(t.sequencial_titulo_pagar) valor_liquidado\n"
        "  FROM vorta_fin.titulo_pagar t\n"
        "  JOIN vorta_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo\n"
        " WHERE (t.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        "        AND NOT EXISTS (SELECT 1 FROM vorta_mat.vencimentos_nota v\n"
        "                         WHERE v.sequencial_titulo_pagar = t.sequencial_titulo_pagar))\n"
        "    OR t.sequencial_titulo_pagar IN (SELECT v.sequencial_titulo_pagar FROM "
        "vorta_mat.vencimentos_nota v\n"
        "                                      WHERE v.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA)\n"
        " ORDER BY t.data_emissao, t.data_vencimento"));
    // Set as a hook because it applies the money format on each open, including the reopening in
    // FormShow.
    Q_VencimentosNotaEntrada->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"})
            q.fieldOptions(QString::fromLatin1(c)).displayFormat = QStringLiteral(",0.00");
    };
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{"ORIGEM", "Origem"},
                         {"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                         {"CODIGO_ESPECIE", "Espécie"},
                         {"NUMERO_TITULO", "Número Título"},
                         {"DATA_EMISSAO", "Emissão"},
                         {"DATA_VENCIMENTO", "Vencimento"},
                         {"VALOR", "Valor"},
                         {"VALOR_ABERTO", "Aberto"},
                         {"VALOR_LIQUIDADO", "Liquidado"}});
    DBGrid1->setDataSource(DS_VencimentosNotaEntrada);
    DBGrid1->setReadOnly(true);
    ClientLayout->addWidget(DBGrid1, 1);
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow() {
    // Closing first lets the same form be shown again for another invoice: the old rows go before
    // the new key is bound.
    Q_VencimentosNotaEntrada->close();
    Q_VencimentosNotaEntrada->param(u"SEQUENCIAL_NOTA_ENTRADA").setInteger(pb_Sequencial_Nota_Entrada);
    Q_VencimentosNotaEntrada->open();
}

VORTA_FORM(TF_Titulo_Pagar_Vencimentos_Notas_Entrada) {
    // Runs before F_Titulo_Pagar_Detalhe is read, so the new form is owned by what that name holds
    // after the call, not by the owner passed in.
    AbreListaTitulos(owner);
    return new TF_Titulo_Pagar_Vencimentos_Notas_Entrada(F_Titulo_Pagar_Detalhe);
}
