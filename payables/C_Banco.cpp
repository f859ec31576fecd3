/*
 * Builds the list window of the bank register. The constructor gives the inherited main query a
 * select that joins banks to their default account, generates the insert and update statements
 * from one column list, and binds a read-only grid to the main data source. colunasGravadas feeds
 * both statements and valorInserido adds the defaults on the insert side, so a column added to the
 * list reaches both. The select also reads columns the list leaves out, such as TAXA and the
 * joined NUMERO_CONTA, and the statements here do not write those.
 */
#include "C_Banco.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Menus.h"

#include <QStringList>
#include <QVBoxLayout>

namespace {

// The bank's columns the register writes, in the order of its statements.
const QStringList& colunasGravadas() {
    // Built on the first call and kept for the life of the library, so callers can hold the
    // returned reference while they loop or join.
    static const QStringList colunas = {
        QStringLiteral("CODIGO_BANCO"),
        QStringLiteral("NOME"),
        QStringLiteral("HOME_PAGE"),
        QStringLiteral("QUANTIDADE_LINHAS"),
        QStringLiteral("LARGURA"),
        QStringLiteral("IMPRESSAO_OITAVOS"),
        QStringLiteral("LINHA_VALOR"),
        QStringLiteral("LINHA_EXTENSO1"),
        QStringLiteral("LINHA_EXTENSO2"),
        QStringLiteral("LINHA_NOMINAL"),
        QStringLiteral("LINHA_DATA"),
        QStringLiteral("QUANTIDADE_CHEQUES"),
        QStringLiteral("COLUNA_VALOR"),
        QStringLiteral("COLUNA_VALOR_CHEQUE2"),
        QStringLiteral("COLUNA_EXTENSO1"),
        QStringLiteral("COLUNA_EXTENSO1_CHEQUE2"),
        QStringLiteral("COLUNA_EXTENSO2"),
        QStringLiteral("COLUNA_EXTENSO2_CHEQUE2"),
        QStringLiteral("COLUNA_NOMINAL"),
        QStringLiteral("COLUNA_NOMINAL_CHEQUE2"),
        QStringLiteral("COLUNA_DATA"),
        QStringLiteral("COLUNA_DATA_CHEQUE2"),
        QStringLiteral("COLUNA_VALOR_CHEQUE3"),
        QStringLiteral("COLUNA_EXTENSO1_CHEQUE3"),
        QStringLiteral("COLUNA_EXTENSO2_CHEQUE3"),
        QStringLiteral("COLUNA_NOMINAL_CHEQUE3"),
        QStringLiteral("COLUNA_DATA_CHEQUE3"),
        QStringLiteral("LINHA_ANO"),
        QStringLiteral("COLUNA_ANO"),
        QStringLiteral("COLUNA_ANO_CHEQUE2"),
        QStringLiteral("COLUNA_ANO_CHEQUE3"),
        QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("PROCEDURE_IMPRIME_BOLETO"),
    };
    return colunas;
}

// A new bank's empty cheque sizes and positions are stored as 0, its number
// of cheques per sheet as 1.
QString valorInserido(const QString& coluna) {
    // The parameter carries the column's own name, so NOME is bound through :NOME.
    const QString parametro = QLatin1Char(':') + coluna;
    if (coluna == QLatin1String("QUANTIDADE_CHEQUES"))
        return QStringLiteral("coalesce(%1, 1)").arg(parametro);
    // The prefixes cover the line and column positions: LINHA_ANO becomes coalesce(:LINHA_ANO, 0).
    // QUANTIDADE_LINHAS, LARGURA and IMPRESSAO_OITAVOS match neither prefix and have to be named.
    // A new numeric column outside these patterns would be inserted as null when left empty.
    if (coluna.startsWith(QLatin1String("LINHA_")) || coluna.startsWith(QLatin1String("COLUNA_")) ||
        coluna == QLatin1String("QUANTIDADE_LINHAS") || coluna == QLatin1String("LARGURA") ||
        coluna == QLatin1String("IMPRESSAO_OITAVOS"))
        return QStringLiteral("coalesce(%1, 0)").arg(parametro);
    // Code, name, home page, account and print procedure get no default: an empty one reaches the
    // server as it was bound.
    return parametro;
}

} // namespace

TCF_Banco::TCF_Banco(QWidget* owner) : TF_EntryGrid5(owner), DBGrid1(new ui::DBGrid(ClientArea)) {
    setObjectName(QStringLiteral("F_Banco"));
    setWindowTitle(QStringLiteral("Banco"));
    resize(640, 440);
    B_Filtro->hide();
    Filtro1->setVisible(false);

    // Wrapped so that the framework's filter and ordering act on the outer select.
    MainTable->sql().setLines(
        {QStringLiteral("SELECT * FROM("),
         QStringLiteral("SELECT B.CODIGO_BANCO, B.NOME, B.HOME_PAGE, B.SEQUENCIAL_CONTA_CORRENTE,"),
         QStringLiteral("       B.QUANTIDADE_LINHAS, B.LARGURA, B.IMPRESSAO_OITAVOS, B.QUANTIDADE_CHEQUES,"),
         QStringLiteral("       B.LINHA_VALOR, B.COLUNA_VALOR, B.LINHA_EXTENSO1, B.COLUNA_EXTENSO1,"),
         QStringLiteral("       B.LINHA_EXTENSO2, B.COLUNA_EXTENSO2, B.LINHA_NOMINAL, B.COLUNA_NOMINAL,"),
         QStringLiteral("       B.LINHA_DATA, B.COLUNA_DATA, B.LINHA_ANO, B.COLUNA_ANO,"),
         QStringLiteral(
             "       B.COLUNA_VALOR_CHEQUE2, B.COLUNA_EXTENSO1_CHEQUE2, B.COLUNA_EXTENSO2_CHEQUE2,"),
         QStringLiteral("       B.COLUNA_NOMINAL_CHEQUE2, B.COLUNA_DATA_CHEQUE2, B.COLUNA_ANO_CHEQUE2,"),
         QStringLiteral(
             "       B.COLUNA_VALOR_CHEQUE3, B.COLUNA_EXTENSO1_CHEQUE3, B.COLUNA_EXTENSO2_CHEQUE3,"),
         QStringLiteral("       B.COLUNA_NOMINAL_CHEQUE3, B.COLUNA_DATA_CHEQUE3, B.COLUNA_ANO_CHEQUE3,"),
         QStringLiteral("       B.PROCEDURE_IMPRIME_BOLETO, B.TAXA, B.ENDERECO, B.CIDADE, B.CEP,"),
         QStringLiteral("       B.SEQUENCIAL_CONTA_GARANTIDA, B.INCIDE_FLUXO, B.SEQUENCIAL_CONTA_COBRANCA,"),
         QStringLiteral("       C.NUMERO_CONTA, C.NOME NOME_CONTA_CORRENTE"),
         QStringLiteral("  FROM VORTA_FIN.BANCO B"), QStringLiteral("  LEFT JOIN VORTA_FIN.CONTA_CORRENTE C"),
         QStringLiteral("    ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE"),
         QStringLiteral(" ORDER BY B.CODIGO_BANCO) X")});

    // Both lists are filled in the same pass over the column list, so the insert's values line up
    // with its column names. For QUANTIDADE_CHEQUES the pass adds "coalesce(:QUANTIDADE_CHEQUES,
    // 1)" to the values and "QUANTIDADE_CHEQUES = :QUANTIDADE_CHEQUES" to the assignments.
    QStringList valores;
    QStringList atribuicoes;
    for (const QString& c : colunasGravadas()) {
        valores << valorInserido(c);
        atribuicoes << c + QStringLiteral(" = :") + c;
    }
    // The same list gives the column names and, through valores, their expressions. Reordering it
    // is harmless, but changing just one side would put values into the wrong columns.
    UPD_MainTable->insertSql() << QStringLiteral("INSERT INTO VORTA_FIN.BANCO")
                               << QStringLiteral("  (") + colunasGravadas().join(QStringLiteral(", ")) +
                                      QLatin1Char(')')
                               << QStringLiteral("VALUES")
                               << QStringLiteral("  (") + valores.join(QStringLiteral(", ")) +
                                      QLatin1Char(')');
    // CODIGO_BANCO is itself among the assigned columns, so the row is found by its OLD_ value,
    // the code before the edit. Changing bank 10 to 20 updates the row where the code is still 10.
    // The coalesce defaults apply to inserts, not here.
    UPD_MainTable->modifySql() << QStringLiteral("UPDATE VORTA_FIN.BANCO")
                               << QStringLiteral("   SET ") + atribuicoes.join(QStringLiteral(",\n       "))
                               << QStringLiteral(" WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
    UPD_MainTable->deleteSql() << QStringLiteral("DELETE FROM VORTA_FIN.BANCO")
                               << QStringLiteral(" WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");

    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_MainTable);
    // The grid just lists banks; its cells cannot be edited in place.
    DBGrid1->setReadOnly(true);
    // The ordering quotes the column's field name: it is spelled as the
    // server names the result column.
    DBGrid1->setColumns({
        {.fieldName = QStringLiteral("codigo_banco"), .caption = QStringLiteral("Código"), .width = 60},
        {.fieldName = QStringLiteral("nome"), .caption = QStringLiteral("Nome"), .width = 300},
        {.fieldName = QStringLiteral("home_page"), .caption = QStringLiteral("Home Page"), .width = 220},
    });
    ClientLayout->addWidget(DBGrid1, 1);
    // Hands the grid to the inherited member, so that the base form works with this grid.
    Grid = DBGrid1;
}
