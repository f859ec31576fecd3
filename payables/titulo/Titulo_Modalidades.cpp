/*
 * Keeps the payment modalities of one title: lists them, proposes values for a new one, checks a
 * row before it is posted and keeps the title's portfolio amount in step. One column table
 * generates the select, insert, update and delete, so they stay aligned. Abre loads the rows, and
 * its after-open handler may then edit and save the title itself. The before-post handler runs the
 * checks in a fixed order, some of which also correct fields. What is needed from the detail form
 * goes through replaceable function members, given defaults at construction.
 */
#include "Titulo_Modalidades.h"

#include "framework/ValorCampo.h"
#include "payables/Consulta.h"
#include "payables/Modalidade_FormaLancamento.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Money.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateParts.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "runtime/Rotinas.h"
#include "runtime/U_VORTA.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

using payables::vazio;

namespace {

// The modality row's stored columns in the order the statements write them:
// 'N' number, 'T' text, 'D' date-time.
struct Coluna {
    const char* nome;
    char tipo;
};

// Each entry goes into the select, the insert and the no-change test, and each but the key into
// the update's assignments. A name must match both the database column and the query parameter,
// and its letter decides the cast used in the writes.
const Coluna colunas[] = {
    {"id_titulo_pagar_modalidade", 'N'},
    {"sequencial_titulo_pagar", 'N'},
    {"valor", 'N'},
    {"modalidade_pagamento", 'T'},
    {"razao_social_favorecido", 'T'},
    {"tipo_pessoa_favorecido", 'T'},
    {"cnpj_cpf_favorecido", 'T'},
    {"codigo_banco_fornecedor", 'N'},
    {"codigo_agencia_fornecedor", 'N'},
    {"digito_agencia_fornecedor", 'T'},
    {"conta_corrente_fornecedor", 'T'},
    {"digito_conta_fornecedor", 'T'},
    {"tipo_documento", 'T'},
    {"campo_livre", 'T'},
    {"finalidade_doc", 'T'},
    {"tipo_conta", 'T'},
    {"instrucao", 'T'},
    {"carteira", 'T'},
    {"valor_documento", 'N'},
    {"fator_vencimento", 'T'},
    {"codigo_banco", 'N'},
    {"codigo_empresa_local", 'N'},
    {"digito_codigo_barra", 'T'},
    {"nosso_numero", 'T'},
    {"hora_consulta_saldo", 'D'},
    {"codigo_banco_modalidade", 'N'},
    {"codigo_compensacao", 'T'},
    {"id_parametro_pagamento_inss", 'N'},
    {"descricao_modalidade", 'T'},
    {"tipo_contribuinte", 'T'},
    {"id_contribuinte", 'T'},
    {"nome_contribuinte", 'T'},
    {"codigo_receita_tributo", 'T'},
    {"numero_referencia_tributo", 'T'},
    {"codigo_divida_ativa", 'T'},
    {"inscricao_estadual", 'T'},
    {"numero_parcela_notificacao", 'T'},
    {"exercicio", 'T'},
    {"renavam", 'T'},
    {"unidade_federativa", 'T'},
    {"codigo_municipio", 'T'},
    {"placa", 'T'},
    {"valor_receita_bruta_acumulada", 'N'},
    {"pagamento_fgts", 'N'},
    {"id_fgts", 'T'},
    {"numero_lacre_conect_social", 'T'},
    {"digito_lacre_conect_social", 'T'},
    {"codigo_filial", 'T'},
    {"linha_digitavel_boleto", 'T'},
    {"valor_honorario", 'N'},
    {"codigo_indice", 'N'},
    {"codigo_barra_boleto", 'T'},
    {"valor_outras_entidades", 'N'},
    {"id_tipo_codbar", 'N'},
    {"novo_renavam", 'T'},
    {"codigo_rastreamento", 'T'},
    {"reconhecimento_divida", 'T'},
    {"codigo_motivo_alegacao", 'T'},
    {"moeda", 'T'},
    {"data_vencimento_boleto", 'D'},
    {"data_pagamento_boleto", 'D'},
    {"razao_social_pagador", 'T'},
    {"tipo_pessoa_pagador", 'T'},
    {"cnpj_cpf_pagador", 'T'},
    {"razao_social_sacador", 'T'},
    {"tipo_pessoa_sacador", 'T'},
    {"cnpj_cpf_sacador", 'T'},
    {"tipo_chave", 'T'},
    {"chave_pix", 'T'},
    {"pix_qrcode", 'T'},
    {"indicativo_forma_pagamento", 'T'},
    {"comp_tipo_servico", 'T'},
    {"finalidade_ted", 'T'},
};

// Columns the list shows with the supplier's data when the row has none: the
// row's value, the supplier's, then the supplier entity's first active
// account's. The supplier's bank columns are named once here.
struct Reserva {
    const char* coluna;
    // The expression may use only the aliases the list's FROM defines: m for the modality, t for
    // the title, f for the supplier and cce for the entity's account.
    const char* expressao;
};
// The branch is combined as text across its three sources, though its 'N' type makes the writes
// and comparisons cast it to numeric.
const Reserva reservas[] = {
    {"codigo_banco_fornecedor", "coalesce(m.codigo_banco_fornecedor, f.codigo_banco, cce.codigo_banco)"},
    {"codigo_agencia_fornecedor",
     "coalesce(CAST(m.codigo_agencia_fornecedor AS varchar), CAST(f.codigo_agencia AS varchar),"
     " CAST(cce.agencia AS varchar))"},
    {"digito_agencia_fornecedor",
     "coalesce(m.digito_agencia_fornecedor, f.digito_agencia, cce.digito_agencia)"},
    {"conta_corrente_fornecedor",
     "coalesce(m.conta_corrente_fornecedor, f.conta_corrente_fornecedor, cce.conta)"},
    {"digito_conta_fornecedor",
     "coalesce(m.digito_conta_fornecedor, f.digito_conta_corrente, cce.digito_conta)"},
    {"tipo_pessoa_favorecido", "coalesce(m.tipo_pessoa_favorecido, f.tipo_pessoa)"},
    // Only a PIX by key without a key type of its own is paid to the
    // supplier's key, type and key together, and only while the title fixes
    // no other payee: another form shows no key, so a change of its row never
    // stores one it does not use, and a PIX to bank data keeps having none.
    {"tipo_chave", "CASE WHEN m.modalidade_pagamento = '45' AND m.tipo_chave IS NULL"
                   " AND coalesce(t.codigo_favorecido, 0) = 0 THEN f.tipo_chave ELSE m.tipo_chave END"},
    {"chave_pix", "CASE WHEN m.modalidade_pagamento = '45' AND m.tipo_chave IS NULL"
                  " AND coalesce(t.codigo_favorecido, 0) = 0 THEN f.chave_pix ELSE m.chave_pix END"},
};

// Null means the column has no fallback. The select and the update both ask here, so a column
// shown with a fallback is also the one stored with it. The comparison is exact, letter case
// included.
const Reserva* reservaDe(const Coluna& c) {
    for (const Reserva& r : reservas)
        if (qstrcmp(r.coluna, c.nome) == 0)
            return &r;
    return nullptr;
}

// The fallback expression takes the plain column name as its alias, so the field is found under
// the same name either way: "coalesce(m.tipo_pessoa_favorecido, f.tipo_pessoa)
// tipo_pessoa_favorecido".
QString expressaoLista(const Coluna& c) {
    if (const Reserva* r = reservaDe(c))
        return QString::fromLatin1(r->expressao) + QLatin1Char(' ') + QString::fromLatin1(c.nome);
    return QStringLiteral("m.") + QString::fromLatin1(c.nome);
}

// The cast gives the parameter a definite type even when its value is null. The column "valor"
// becomes "CAST(:valor AS numeric)".
QString valorEscrito(const Coluna& c) {
    const QString p = QLatin1Char(':') + QString::fromLatin1(c.nome);
    switch (c.tipo) {
    case 'N':
        return QStringLiteral("CAST(%1 AS numeric)").arg(p);
    case 'D':
        return QStringLiteral("CAST(%1 AS timestamp)").arg(p);
    default:
        return QStringLiteral("CAST(%1 AS varchar)").arg(p);
    }
}

// Sums over the title's modality rows: all of them, or once for each of
// their electronic-payment items with the given return.
QString somaModalidades(const QString& titulo, const char* retorno) {
    // `titulo` is SQL text put into the statement, either a column of an outer query or a cast
    // parameter, not a value. A title without rows sums to 0, never null.
    if (!retorno)
        return QStringLiteral("(SELECT coalesce(sum(s.valor), 0) FROM vorta_fin.titulo_pagar_modalidade s"
                              " WHERE s.sequencial_titulo_pagar = %1)")
            .arg(titulo);
    // The join repeats a modality for each matching item: one of 100 with two items returned 'R'
    // adds 200 to this sum.
    return QStringLiteral("(SELECT coalesce(sum(s.valor), 0) FROM vorta_fin.titulo_pagar_modalidade s"
                          " JOIN vorta_fin.item_pagamento_eletronico i"
                          " ON i.id_titulo_pagar_modalidade = s.id_titulo_pagar_modalidade"
                          " WHERE s.sequencial_titulo_pagar = %1 AND i.retorno = '%2')")
        .arg(titulo, QLatin1String(retorno));
}

const QString Atencao = QStringLiteral("Atenção");

// A form-of-payment code by its numeric value; -1 when it is not a number.
int codigo(const QString& texto) {
    // Leading zeros do not count, so "05" and "5" both give 5. Blank or non-numeric text gives -1,
    // which is in none of the lists it is tested against here.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : -1;
}

bool entre(int valor, std::initializer_list<int> lista) {
    for (int v : lista)
        if (v == valor)
            return true;
    return false;
}

// Unlike the numeric version, this compares the text exactly: "1" does not match "01".
bool entre(const QString& valor, std::initializer_list<const char*> lista) {
    for (const char* v : lista)
        if (valor == QLatin1String(v))
            return true;
    return false;
}

// The statements of the list, the same for every title: made once.
struct TextosLista {
    QStringList consulta;
    QString insere, modifica, exclui;
};

const TextosLista& textosLista() {
    // Built on the first call and shared by every instance afterwards, so nothing that belongs to
    // one title may go into these texts; the title's key stays a parameter.
    static const TextosLista textos = [] {
        TextosLista t;
        // As a column of the outer row, the key makes the three sums below correlated subqueries,
        // and every row of the list carries the same title totals.
        const QString chave = QStringLiteral("m.sequencial_titulo_pagar");
        QStringList lista, nomes, valores, atribuicoes, iguais;
        const auto tipoSql = [](const Coluna& c) {
            return c.tipo == 'N'   ? QStringLiteral("numeric")
                   : c.tipo == 'D' ? QStringLiteral("timestamp")
                                   : QStringLiteral("varchar");
        };
        for (const Coluna& c : colunas) {
            const QString nome = QString::fromLatin1(c.nome);
            lista << expressaoLista(c);
            nomes << nome;
            valores << valorEscrito(c);
            // IS NOT DISTINCT FROM counts two nulls as equal. With a plain "=", one null column
            // would make the whole no-change test null, and an untouched row would look changed.
            iguais << QStringLiteral("CAST(:%1 AS %2) IS NOT DISTINCT FROM CAST(:OLD_%1 AS %2)")
                          .arg(nome, tipoSql(c));
        }
        // A row saved without a change writes nothing. A row that did change
        // stores the payee's bank data as the list showed it, the supplier's
        // included; its other columns are written where they changed.
        const QString semMudanca = QLatin1Char('(') + iguais.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        for (const Coluna& c : colunas) {
            const QString nome = QString::fromLatin1(c.nome);
            // The key is never reassigned; the update only uses its old value to find the row.
            if (nome == u"id_titulo_pagar_modalidade")
                continue;
            // Suppose the row has no bank and the list shows the supplier's 341. If nothing is
            // edited the column stays null; if only the amount is edited, 341 is stored too. A
            // per-column test would miss this, because the shown value equals its own old value.
            if (reservaDe(c))
                atribuicoes << QStringLiteral("%1 = CASE WHEN %2 THEN %1 ELSE %3 END")
                                   .arg(nome, semMudanca, valorEscrito(c));
            else
                atribuicoes << db::assignIfChanged(nome, tipoSql(c), valorEscrito(c));
        }
        QStringList& sql = t.consulta;
        sql.append(QStringLiteral("SELECT /*PRG #4044*/ ") + lista.join(QStringLiteral(",\n       ")) +
                   QLatin1Char(','));
        sql.append(
            QStringLiteral("       bc.nome banco_credito, bm.nome banco_modalidade, bm.leiaute_pagfor,"));
        sql.append(QStringLiteral("       p.codigo codigo_parametro_pag_inss,"
                                  " substr(p.descricao, 1, 250) descricao_parametro_pag_inss,"));
        sql.append(QStringLiteral("       ") + somaModalidades(chave, "O") +
                   QStringLiteral(" valor_total_liquidado,"));
        sql.append(QStringLiteral("       ") + somaModalidades(chave, "R") +
                   QStringLiteral(" valor_total_rejeitado,"));
        sql.append(QStringLiteral("       ") + somaModalidades(chave, nullptr) +
                   QStringLiteral(" valor_total_lancado,"));
        // The typed line is cut into four consecutive blocks of 12 characters: 1 to 12, 13 to 24,
        // 25 to 36 and 37 to 48.
        sql.append(QStringLiteral("       substr(m.linha_digitavel_boleto, 1, 12) linha_digitavel_bloco1,"
                                  " substr(m.linha_digitavel_boleto, 13, 12) linha_digitavel_bloco2,"));
        sql.append(QStringLiteral("       substr(m.linha_digitavel_boleto, 25, 12) linha_digitavel_bloco3,"
                                  " substr(m.linha_digitavel_boleto, 37, 12) linha_digitavel_bloco4"));
        sql.append(QStringLiteral("  FROM vorta_fin.titulo_pagar_modalidade m"));
        // These are inner joins, so a modality is listed only when its title and that title's
        // supplier are found. The fallbacks take the supplier's data and the title's fixed payee
        // from them.
        sql.append(QStringLiteral(
            "  JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = m.sequencial_titulo_pagar"));
        sql.append(
            QStringLiteral("  JOIN vorta_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor"));
        // The entity's first active account, by the order the rows were stored.
        sql.append(QStringLiteral("  LEFT JOIN LATERAL (SELECT c.* FROM vorta_fin.conta_corrente_entidade c"
                                  " WHERE c.ativa = 1 AND c.id_entidade = f.id_entidade"
                                  " ORDER BY c.id_conta_corrente_entidade LIMIT 1) cce ON true"));
        sql.append(
            QStringLiteral("  LEFT JOIN vorta_fin.banco bc ON bc.codigo_banco = m.codigo_banco_fornecedor"));
        sql.append(
            QStringLiteral("  LEFT JOIN vorta_fin.banco bm ON bm.codigo_banco = m.codigo_banco_modalidade"));
        sql.append(QStringLiteral("  LEFT JOIN vorta_rh.parametro_pagamento_inss p"
                                  " ON p.id_parametro_pagamento_inss = m.id_parametro_pagamento_inss"));
        sql.append(QStringLiteral(" WHERE m.sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR"));
        // The key comes from a sequence, so this lists the rows in the order their keys were drawn
        // and keeps that order from one opening to the next.
        sql.append(QStringLiteral(" ORDER BY m.id_titulo_pagar_modalidade"));
        // Names and values were collected in the same loop, so the nth value belongs to the nth
        // column.
        t.insere = QStringLiteral("INSERT /*PRG #4044*/ INTO vorta_fin.titulo_pagar_modalidade (") +
                   nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                   valores.join(QStringLiteral(", ")) + QStringLiteral(")");
        t.modifica = QStringLiteral("UPDATE /*PRG #4044*/ vorta_fin.titulo_pagar_modalidade SET ") +
                     atribuicoes.join(QStringLiteral(", ")) +
                     QStringLiteral(" WHERE id_titulo_pagar_modalidade = "
                                    "CAST(:OLD_id_titulo_pagar_modalidade AS numeric)");
        t.exclui = QStringLiteral(
            "DELETE /*PRG #4044*/ FROM vorta_fin.titulo_pagar_modalidade"
            " WHERE id_titulo_pagar_modalidade = CAST(:OLD_id_titulo_pagar_modalidade AS numeric)");
        return t;
    }();
    return textos;
}

} // namespace

// The handlers are attached before Abre can open the list. Those handlers call the function
// members ganchosPadrao fills in, so the defaults must be in place before the first opening or
// insertion.
TTitulo_Modalidades::TTitulo_Modalidades(QWidget* parent, db::Query* consultaTitulo)
    : QWidget(parent), Q_Titulo_Modalidade(new db::Query(this)),
      Upd_Titulo_Modalidade(new db::UpdateSql(this)),
      DS_Titulo_Modalidade(new db::DataSource(Q_Titulo_Modalidade, this)),
      Q_Total_Modalidade(new db::Query(this)), Panel7(new ui::Panel(this)),
      L_ValorCarteira(new ui::Label(Panel7)), titulo_(consultaTitulo) {
    setObjectName(QStringLiteral("Titulo_Modalidades"));
    montaLista();
    montaTotal();
    for (const char* nome : {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO",
                             "VALOR_OUTRAS_ENTIDADES"})
        Q_Titulo_Modalidade->fieldOptions(QString::fromLatin1(nome)).displayFormat =
            QStringLiteral("##,###,##0.00");
    Q_Titulo_Modalidade->afterOpen = [this](db::Query&) { Q_Titulo_ModalidadeAfterOpen(); };
    Q_Titulo_Modalidade->afterInsert = [this](db::Query&) { Q_Titulo_ModalidadeAfterInsert(); };
    Q_Titulo_Modalidade->beforePost = [this](db::Query&) { Q_Titulo_ModalidadeBeforePost(); };
    montaGrade();
    ganchosPadrao();
}

// The list of the title's modality rows, with the supplier's bank data where a
// row has none, and the statements that store its rows.
void TTitulo_Modalidades::montaLista() {
    Q_Titulo_Modalidade->setObjectName(QStringLiteral("Q_Titulo_Modalidade"));
    // With cached updates a posted row stays in the query until the updates are applied, and only
    // then do the statements set below run.
    Q_Titulo_Modalidade->setCachedUpdates(true);
    Q_Titulo_Modalidade->setUpdateObject(Upd_Titulo_Modalidade);
    db::checkRowChanges(*Upd_Titulo_Modalidade);
    const TextosLista& t = textosLista();
    Q_Titulo_Modalidade->sql().setLines(t.consulta);
    Upd_Titulo_Modalidade->setObjectName(QStringLiteral("Upd_Titulo_Modalidade"));
    Upd_Titulo_Modalidade->insertSql() << t.insere;
    Upd_Titulo_Modalidade->modifySql() << t.modifica;
    Upd_Titulo_Modalidade->deleteSql() << t.exclui;
}

// The totals of the title's modality rows.
void TTitulo_Modalidades::montaTotal() {
    // The three statement parts share one parameter name, so setting SEQUENCIAL_TITULO_PAGAR once
    // serves every subquery and the outer filter.
    Q_Total_Modalidade->setObjectName(QStringLiteral("Q_Total_Modalidade"));
    const QString chaveTotal = QStringLiteral("CAST(:SEQUENCIAL_TITULO_PAGAR AS numeric)");
    // The total leaves out rejected amounts: rows of 500 and 300, with the 300 returned once as
    // 'R', give 800 - 300 = 500.
    Q_Total_Modalidade->sql().add(QStringLiteral("SELECT /*PRG #4044*/ ") +
                                  somaModalidades(chaveTotal, nullptr) + QStringLiteral(" - ") +
                                  somaModalidades(chaveTotal, "R") + QStringLiteral(" valor_total,"));
    // EXISTS counts a paid modality once, however many payments point at it; a join would add its
    // amount once for each payment.
    Q_Total_Modalidade->sql().add(
        QStringLiteral(
            "       (SELECT coalesce(sum(s.valor), 0) FROM vorta_fin.titulo_pagar_modalidade s"
            " WHERE s.sequencial_titulo_pagar = %1 AND EXISTS (SELECT 1 FROM vorta_fin.pagamento_titulo pt"
            " WHERE pt.id_titulo_pagar_modalidade = s.id_titulo_pagar_modalidade))"
            " valor_modalidade_baixada")
            .arg(chaveTotal));
    // The outer FROM yields one identical line per modality, so reading the first is enough. A
    // title with no modality yields no line, which is why the callers test isEmpty before reading
    // the totals.
    Q_Total_Modalidade->sql().add(
        QStringLiteral("  FROM vorta_fin.titulo_pagar_modalidade m WHERE m.sequencial_titulo_pagar = %1")
            .arg(chaveTotal));
}

// The portfolio amount above the grid of the rows; the grid is made the
// first time the list's tab shows.
void TTitulo_Modalidades::montaGrade() {
    Panel7->setObjectName(QStringLiteral("Panel7"));
    auto* painel = new QHBoxLayout(Panel7);
    auto* rotulo = new ui::Label(QStringLiteral("Valor Carteira"), Panel7);
    L_ValorCarteira->setObjectName(QStringLiteral("L_ValorCarteira"));
    for (ui::Label* l : {rotulo, L_ValorCarteira}) {
        QFont fonte = l->font();
        fonte.setBold(true);
        l->setFont(fonte);
        l->setStyleSheet(QStringLiteral("color: navy"));
    }
    painel->addWidget(rotulo);
    painel->addWidget(L_ValorCarteira);
    painel->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel7);
    // Only the grid waits for the first show. The amount panel exists from the start, so an
    // earlier Abre can already write its label.
    titulo::montaAoMostrar(this, [this] { montaLinhas(); });
}

void TTitulo_Modalidades::montaLinhas() {
    DBGrid3 = new ui::DBGrid(this);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->setColumns({{"CODIGO_BANCO_MODALIDADE", "Banco"},
                         {"MODALIDADE_PAGAMENTO", "Modalidade"},
                         {"DESCRICAO_MODALIDADE", "Descrição"},
                         {"VALOR", "Valor"},
                         {"CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
                         {"CODIGO_AGENCIA_FORNECEDOR", "Agencia Fornecedor"},
                         {"DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
                         {"CONTA_CORRENTE_FORNECEDOR", "CC Fornecedor"},
                         {"DIGITO_CONTA_FORNECEDOR", "Dígito"}});
    QFont titulos = DBGrid3->horizontalHeader()->font();
    titulos.setBold(true);
    DBGrid3->horizontalHeader()->setFont(titulos);
    DBGrid3->setDataSource(DS_Titulo_Modalidade);
    // The grid only displays: no key or click opens a cell editor, and a double click hands the
    // change over to onModifica.
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // onModifica is tested at the click, not here, so it may be set after the grid is made, or
    // never.
    DBGrid3->onDblClick = [this] {
        if (onModifica)
            onModifica();
    };
    // The unchecked cast relies on montaGrade having given this widget a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addWidget(DBGrid3, 1);
    // Callbacks queued by AoMontarGrade run against a finished grid, so this stays after the
    // columns, data source and double click are set.
    aoMontar_.montou(*DBGrid3);
}

void TTitulo_Modalidades::AoMontarGrade(std::function<void(ui::DBGrid&)> liga) {
    aoMontar_.liga(DBGrid3, std::move(liga));
}

// What the list needs of the detail form, until the form puts its own in place.
void TTitulo_Modalidades::ganchosPadrao() {
    // These lambdas read the title's current row when they are called, not when they are set, so
    // they follow the title query as it moves.
    ApuraValorLiquido = [this] { return titulo().field(u"VALOR_LIQUIDO").asDecimal(); };
    // Adds up the payments tied to no modality; those tied to one are already covered by that
    // modality's amount. The aggregate with coalesce returns exactly one row, so the first field
    // can be read without an empty test.
    SomaBaixasSemModalidade = [this] {
        db::Query soma;
        soma.sql().setLines({QStringLiteral("SELECT /*PRG #4044*/ coalesce(sum(valor_liquido), 0) soma"),
                             QStringLiteral("  FROM vorta_fin.pagamento_titulo"),
                             QStringLiteral(" WHERE sequencial_titulo_pagar = CAST(:chave AS numeric)"),
                             QStringLiteral("   AND id_titulo_pagar_modalidade IS NULL")});
        soma.param(u"chave").setValue(titulo().field(u"SEQUENCIAL_TITULO_PAGAR").value());
        soma.open();
        return soma.fieldAt(0).asDecimal();
    };
    // Empty functions rather than unset ones: the handlers call them without testing, and calling
    // an empty std::function would throw.
    Calcula_Valor_Liquido = [] {};
    AbatimentoTitulo = [] {};
    GravaTitulo = [] {
        if (F_Titulo_Pagar_Detalhe)
            F_Titulo_Pagar_Detalhe->Grava();
    };
    // Without the detail form the title counts as not editable, so opening the list then changes
    // nothing in the title.
    TituloEditavel = [] {
        return F_Titulo_Pagar_Detalhe && !F_Titulo_Pagar_Detalhe->NO_Update &&
               F_Titulo_Pagar_Detalhe->AtivaOuDesativa;
    };
    HabilitaAdiciona = [](bool) {};
    HabilitaFavorecido = [](bool) {};
}

// Opening runs Q_Titulo_ModalidadeAfterOpen, so this call can also recalculate and save the title,
// and an error from that save comes out of here.
void TTitulo_Modalidades::Abre() {
    Q_Titulo_Modalidade->close();
    Q_Titulo_Modalidade->param(u"SEQUENCIAL_TITULO_PAGAR")
        .setValue(titulo().field(u"SEQUENCIAL_TITULO_PAGAR").value());
    Q_Titulo_Modalidade->open();
}

// Written once with ties to the even cent; it rounds as money does
// everywhere, the server's way, so that the check compares the cents the
// database holds and prints.
db::Decimal TTitulo_Modalidades::ArredondaValor(const db::Decimal& valor) {
    return db::roundMoney(valor);
}

// Closed and opened again at each call, so the totals are what the database holds now. Rows posted
// here but not yet applied are not in them.
void TTitulo_Modalidades::abreTotal() {
    Q_Total_Modalidade->close();
    Q_Total_Modalidade->param(u"SEQUENCIAL_TITULO_PAGAR")
        .setValue(titulo().field(u"SEQUENCIAL_TITULO_PAGAR").value());
    Q_Total_Modalidade->open();
}

// The member keeps the amount as given; only the label is formatted to two decimals.
void TTitulo_Modalidades::mostraCarteira(const db::Decimal& valor) {
    valorCarteira_ = valor;
    L_ValorCarteira->setText(db::formatNumber(QStringLiteral("#,##0.00"), valor));
}

// Works out how much of the title no modality covers (the portfolio amount), shows it, and stores
// it in the title when the title is unpaid and editable. It also switches adding a modality and
// changing the payee on or off.
void TTitulo_Modalidades::Q_Titulo_ModalidadeAfterOpen() {
    db::Query& m = modalidade();
    db::Query& t = titulo();
    // Only a user who may change the title, on an editable form, stores it;
    // anyone else just sees what it would be.
    const bool grava = t.field(u"DATA_BAIXA").isNull() && TituloEditavel();
    // Remembers whether the title was already being edited, so that the path that stores nothing
    // cancels only an edit started here and not the user's.
    const bool estavaEditando = t.isEditing();
    // A refused save puts back what this opening worked out, so that the
    // row holds only what the user typed.
    const char* const calculados[] = {"ABATIMENTO", "VALOR_CARTEIRA", "VALOR_LIQUIDO", "VALOR_ATUALIZADO"};
    std::vector<db::Value> antes;
    // Taken before the rebate and net amount are recalculated below; any later and the values put
    // back would be the new ones.
    for (const char* c : calculados)
        antes.push_back(t.field(QString::fromLatin1(c)).value());
    // Writes only while the title is in an edit state, since its fields cannot be set otherwise.
    const auto desfaz = [&] {
        if (t.isEditing())
            for (std::size_t i = 0; i < antes.size(); ++i)
                t.field(QString::fromLatin1(calculados[i])).setValue(antes[i]);
    };
    // The save takes the rebate from the occurrences: the portfolio amount
    // is worked out from the rebate it will store.
    if (grava) {
        if (!estavaEditando)
            t.edit();
        // The order matters: the rebate feeds the net amount, and the net amount is what
        // ApuraValorLiquido reads by default just below.
        AbatimentoTitulo();
        Calcula_Valor_Liquido();
    }
    // With a net amount of 1000 and 200 paid outside any modality, 800 is available. Modalities of
    // 500, of which 100 was rejected, take 400 of it and leave 400 uncovered.
    const db::Decimal disponivel = ApuraValorLiquido() - SomaBaixasSemModalidade();
    const bool vazia = m.isEmpty();
    // The totals are columns of the modality rows, so an empty list has none to read and counts as
    // zero.
    const db::Decimal lancado =
        vazia ? db::Decimal()
              : m.field(u"VALOR_TOTAL_LANCADO").asDecimal() - m.field(u"VALOR_TOTAL_REJEITADO").asDecimal();
    const db::Decimal descoberto = disponivel - lancado;
    // Another modality can be added only while part of the available amount is uncovered.
    HabilitaAdiciona(descoberto > db::Decimal());

    // An empty optional means there is no new amount to store, which differs from an amount of
    // zero. It stays empty for a paid title, and for one with modalities but nothing available.
    std::optional<db::Decimal> carteira;
    if (t.field(u"DATA_BAIXA").isNull()) {
        if (vazia)
            carteira = disponivel;
        else if (disponivel > db::Decimal())
            carteira = descoberto;
    }
    // Modalities above the available amount give zero, not a negative portfolio: 800 available
    // against 900 entered gives -100, stored as 0.
    if (carteira && carteira->isNegative())
        carteira = db::Decimal();
    if (carteira && grava) {
        t.field(u"VALOR_CARTEIRA").setDecimal(*carteira);
        // Run a second time because VALOR_CARTEIRA has just changed and the calculation must see
        // the new amount before the save.
        Calcula_Valor_Liquido();
        // Only a title in Edit state is saved here; one still being inserted keeps the amounts in
        // its row without being saved from this handler.
        if (t.state() == db::Query::State::Edit) {
            try {
                GravaTitulo();
            } catch (...) {
                // If the failed save already left the edit state, there is nothing to put back.
                // The label and payee control are then set from the row before the error goes on
                // to the caller, because the lines at the end are not reached.
                if (t.state() == db::Query::State::Edit)
                    desfaz();
                mostraCarteira(t.field(u"VALOR_CARTEIRA").isNull() ? db::Decimal()
                                                                   : t.field(u"VALOR_CARTEIRA").asDecimal());
                HabilitaFavorecido(vazia);
                throw;
            }
            // A save that ends the edit is followed by a new one, so the title stays in edit after
            // its amount is stored, even if it was not before.
            if (t.state() != db::Query::State::Edit)
                t.edit();
        }
    } else if (grava) {
        // Nothing to store: the row is left as it was read.
        desfaz();
        if (!estavaEditando)
            t.cancel();
    }
    // When the amount was worked out but may not be stored, it is still shown; without one, the
    // label shows what the title holds.
    mostraCarteira(carteira ? *carteira : t.field(u"VALOR_CARTEIRA").asDecimal());
    // The payee can be changed only while the title has no modality.
    HabilitaFavorecido(vazia);
}

void TTitulo_Modalidades::Q_Titulo_ModalidadeAfterInsert() {
    db::Query& m = modalidade();
    db::Query& t = titulo();
    // The key is drawn at insertion, so the row has its final identity while it is still only in
    // the cache.
    m.field(u"ID_TITULO_PAGAR_MODALIDADE")
        .setInteger(ProximoSequencial(QStringLiteral("VORTA_FIN.SQ_TITULO_PAGAR_MODALIDADE")));
    m.field(u"SEQUENCIAL_TITULO_PAGAR").setValue(t.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    m.field(u"MODALIDADE_PAGAMENTO").setText(QStringLiteral("01"));
    m.field(u"DESCRICAO_MODALIDADE").setText(QStringLiteral("Crédito Conta Corrente"));
    m.field(u"VALOR_RECEITA_BRUTA_ACUMULADA").setInteger(0);
    m.field(u"PAGAMENTO_FGTS").setInteger(0);
    m.field(u"VALOR_OUTRAS_ENTIDADES").setInteger(0);
    m.field(u"CODIGO_INDICE").setInteger(1);

    // A title saved just before (a new advance) has no current value yet.
    Calcula_Valor_Liquido();
    abreTotal();
    db::Decimal lancado;
    // Leaves the modalities still to be paid: VALOR_TOTAL already excludes rejected amounts, and
    // the paid ones are taken off here.
    if (!Q_Total_Modalidade->isEmpty())
        lancado = Q_Total_Modalidade->field(u"VALOR_TOTAL").asDecimal() -
                  Q_Total_Modalidade->field(u"VALOR_MODALIDADE_BAIXADA").asDecimal();
    // Proposes what remains of the current value. With 1000 current, a total of 500 and 200 of it
    // paid, 300 is pending and 700 is proposed. The result is not limited at zero; a negative
    // amount is refused when the row is posted.
    m.field(u"VALOR").setDecimal(t.field(u"VALOR_ATUALIZADO").asDecimal() - lancado);

    const db::Value tipoConta =
        BuscaValor(QStringLiteral("VORTA_MAT.FORNECEDOR"), QStringLiteral("TIPO_CONTA"),
                   QStringLiteral("CODIGO_FORNECEDOR"), QString(), t.field(u"CODIGO_FORNECEDOR").value());
    // Only a supplier type of "2" is kept; a missing supplier value or any other type becomes "1".
    m.field(u"TIPO_CONTA")
        .setText(!tipoConta.isNull() && tipoConta.asText() == u"2" ? QStringLiteral("2")
                                                                   : QStringLiteral("1"));
}

void TTitulo_Modalidades::ValidaDocumentoFavorecido() {
    const db::Value validar = LeConfiguracao(QStringLiteral("validar_cnpj_cpf"));
    // The check runs only when the setting is exactly 1; a setting that is absent or has another
    // value skips it.
    if (validar.isNull() || validar.asInteger() != 1)
        return;
    db::Query& m = modalidade();
    const QString documento = m.field(u"CNPJ_CPF_FAVORECIDO").asText();
    // A row that names no payee has nothing to validate. A name without a document goes on and is
    // refused below.
    if (m.field(u"RAZAO_SOCIAL_FAVORECIDO").asText().trimmed().isEmpty() && documento.trimmed().isEmpty())
        return;
    // Only 'J' is checked as a CNPJ. Any other person type, an empty one included, is checked as a
    // CPF.
    if (m.field(u"TIPO_PESSOA_FAVORECIDO").asText() == u"J") {
        if (documento.trimmed().isEmpty() || !ValidaCNPJ(documento))
            ui::recusa(QStringLiteral("CNPJ do Favorecido inválido !"), ui::MsgType::Error);
    } else if (documento.trimmed().isEmpty() || !ValidaCPF(documento)) {
        ui::recusa(QStringLiteral("CPF do Favorecido inválido !"), ui::MsgType::Error);
    }
}

// Account types '1' and '2' are written with two digits for PIX.
static void contaDoisDigitos(db::Query& m) {
    const QString tipo = m.field(u"TIPO_CONTA").asText();
    // A type already written "01" or "02" does not match, so posting the row again adds no second
    // zero.
    if (tipo == u"1" || tipo == u"2")
        m.field(u"TIPO_CONTA").setText(QLatin1Char('0') + tipo);
}

// The captions, joined as a sentence says them: "A", "B" e "C".
static QString listaCampos(const QStringList& campos) {
    QStringList aspas;
    for (const QString& c : campos)
        aspas << QLatin1Char('"') + c + QLatin1Char('"');
    // One caption needs no joining word, and this return also keeps last() from being called on an
    // empty list.
    if (aspas.size() <= 1)
        return aspas.join(QString());
    return aspas.mid(0, aspas.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + aspas.last();
}

// The control that shows a column of the row in the modality dialog, where
// a refusal sends the focus.
static QWidget* controleModalidade(const char* coluna) {
    QWidget* w = framework::controleDoCampo(F_Titulo_Pagar_Detalhe_Modalidade, QString::fromLatin1(coluna));
    // A selector takes the focus on its chosen item, or its first.
    if (auto* g = qobject_cast<ui::ButtonGroupBox*>(w)) {
        // With nothing chosen the index is negative and the first item is used. A group without
        // items falls through and is returned itself.
        const int escolhido = g->itemIndex() >= 0 ? g->itemIndex() : 0;
        if (escolhido < g->items().size())
            return g->button(escolhido);
    }
    return w;
}

// Whether the user can type a column on the modality dialog's page: a
// control bound to it is shown there and editable. Without the dialog on
// screen every column counts.
static bool digitavel(const char* coluna) {
    if (!F_Titulo_Pagar_Detalhe_Modalidade || !F_Titulo_Pagar_Detalhe_Modalidade->isVisible())
        return true;
    QWidget* w = framework::controleDoCampo(F_Titulo_Pagar_Detalhe_Modalidade, QString::fromLatin1(coluna));
    const auto* edit = qobject_cast<QLineEdit*>(w);
    // No control for the column means it cannot be typed. Only line edits are tested for
    // read-only; any other kind of control counts as editable.
    return w && !(edit && edit->isReadOnly());
}

// A PIX by key pays the payee's key, on any bank: its type chosen, the key
// given (but for Banrisul's "Dados Bancários", paid to the account) and
// written as its type writes it, however it reached the row.
void TTitulo_Modalidades::exigeChavePix() {
    db::Query& m = modalidade();
    // The type is checked first because the next two checks depend on it: whether the key may be
    // blank, and what form the key must have.
    const QString tipo = m.field(u"TIPO_CHAVE").asText().trimmed();
    const QString chave = m.field(u"CHAVE_PIX").asText();
    if (tipo.isEmpty())
        ui::recusa(QStringLiteral("Atenção! O PIX por chave paga na chave do favorecido: escolha o \"Tipo de "
                                  "Chave\" e informe a \"Chave\"."),
                   ui::MsgType::Warning, Atencao, controleModalidade("TIPO_CHAVE"));
    if (tipo != u"05" && chave.trimmed().isEmpty())
        ui::recusa(QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."),
                   ui::MsgType::Warning, Atencao, controleModalidade("CHAVE_PIX"));
    // An empty text from recusaChavePix means the key is accepted; otherwise the text itself is
    // the message shown.
    if (const QString recusa = formalancamento::recusaChavePix(tipo, chave); !recusa.isEmpty())
        ui::recusa(recusa, ui::MsgType::Error, {}, controleModalidade("CHAVE_PIX"));
}

void TTitulo_Modalidades::regrasPix(int banco) {
    db::Query& m = modalidade();
    const int forma = codigo(m.field(u"MODALIDADE_PAGAMENTO").asText());
    // Only forms 45 (PIX by key) and 47 (PIX by QR code) have rules here, so the callers can run
    // this for any form.
    if (forma != 45 && forma != 47)
        return;
    const bool bradesco = banco == 237;
    if (forma == 45)
        exigeChavePix();
    // Done before the required fields are tested, so on these forms the row already holds the
    // two-digit type even if a field is then refused.
    contaDoisDigitos(m);
    // What the bank's PIX page asks for besides the key or QR code, by the
    // captions the page shows them under.
    struct Campo {
        const char* coluna;
        const char* rotulo;
    };
    // For 237 a PIX by key needs four fields: key type, key, account type and purpose. For 341 a
    // QR code needs two: the code and the purpose. The key is asked for here whatever its type, so
    // the '05' exception in exigeChavePix does not apply to these banks.
    std::vector<Campo> campos;
    if (forma == 45)
        campos = {{"TIPO_CHAVE", "Tipo de Chave"}, {"CHAVE_PIX", "Chave"}};
    else
        campos = {{"PIX_QRCODE", "QR-Code"}};
    if (bradesco)
        campos.insert(campos.end(),
                      {{"TIPO_CONTA", "Tipo de Conta"}, {"FINALIDADE_DOC", "Tipo do Pagamento"}});
    else
        campos.push_back({"FINALIDADE_DOC", "Finalidade"});
    QStringList todos, faltam;
    // Points into `campos`, which must not grow once the loop has started. It stays null when
    // nothing is missing, and otherwise gives the control that gets the focus.
    const Campo* primeiro = nullptr;
    for (const Campo& c : campos) {
        todos << QString::fromUtf8(c.rotulo);
        if (vazio(m.field(QString::fromLatin1(c.coluna)))) {
            faltam << QString::fromUtf8(c.rotulo);
            if (!primeiro)
                primeiro = &c;
        }
    }
    if (!primeiro)
        return;
    QString nome = m.field(u"DESCRICAO_MODALIDADE").asText().trimmed();
    if (nome.isEmpty())
        nome = forma == 45 ? QStringLiteral("PIX por chave") : QStringLiteral("PIX QR-Code");
    // The message names all the fields the form requires and then only those missing.
    ui::recusa(
        QStringLiteral("Os campos %1 da aba \"Pix\" são obrigatórios para a forma de pagamento \"%2\": "
                       "informe %3.\nFavor Verificar!")
            .arg(listaCampos(todos), nome, listaCampos(faltam)),
        ui::MsgType::Warning, Atencao, controleModalidade(primeiro->coluna));
}

// What another form of payment left in the row and this one does not use:
// PIX data outside its forms. A stored row whose form did not change keeps
// what it holds.
void TTitulo_Modalidades::limpaOutraForma() {
    db::Query& m = modalidade();
    const QString forma = m.field(u"MODALIDADE_PAGAMENTO").asText();
    const db::Value anterior = m.field(u"MODALIDADE_PAGAMENTO").oldValue();
    // A new row is always cleared, and so is one whose stored form was null. A row changed from 45
    // to 01 loses its key type and key; one that was 45 and stays 45 is left alone.
    if (m.state() != db::Query::State::Insert && !anterior.isNull() && anterior.asText() == forma)
        return;
    if (forma != u"45")
        for (const char* c : {"TIPO_CHAVE", "CHAVE_PIX"})
            if (!m.field(QString::fromLatin1(c)).isNull())
                m.field(QString::fromLatin1(c)).clear();
    if (forma != u"47" && !m.field(u"PIX_QRCODE").isNull())
        m.field(u"PIX_QRCODE").clear();
}

// A form of payment into the payee's account cannot be paid without the
// payee's bank, branch and account, whoever the payee is. A payee fixed on
// the title is paid into its own registered account, which the modality
// cannot change: without one it is registered first.
void TTitulo_Modalidades::contaDoFavorecido(int banco, const QString& leiaute) {
    db::Query& m = modalidade();
    const QString forma = m.field(u"MODALIDADE_PAGAMENTO").asText();
    // Whether the form pays into an account depends on the paying bank, its layout and the PIX key
    // type as well as on the form's code.
    if (!formalancamento::pagaEmConta(banco, leiaute, forma, m.field(u"TIPO_CHAVE").asText()))
        return;
    const bool fixo = titulo().field(u"CODIGO_FAVORECIDO").asInteger() > 0;
    struct Campo {
        const char* coluna;
        const char* rotulo;
    };
    // The bank must stay first: the loop recognises it by its position to apply the rule about
    // code 0.
    static const Campo campos[] = {{"CODIGO_BANCO_FORNECEDOR", "Banco"},
                                   {"CODIGO_AGENCIA_FORNECEDOR", "Agência"},
                                   {"CONTA_CORRENTE_FORNECEDOR", "Conta"}};
    QStringList faltam;
    const Campo* primeiro = nullptr;
    for (const Campo& c : campos) {
        const db::Field& f = m.field(QString::fromLatin1(c.coluna));
        // A bank code 0 names no bank. What the form's page does not let the
        // user type (HSBC's savings branch, the account on Bradesco's DOC
        // page) is not asked for: the user could never give it.
        if ((vazio(f) || (&c == &campos[0] && f.asInteger() == 0)) && (fixo || digitavel(c.coluna))) {
            faltam << QString::fromUtf8(c.rotulo);
            if (!primeiro)
                primeiro = &c;
        }
    }
    if (!primeiro)
        return;
    QString nome = m.field(u"DESCRICAO_MODALIDADE").asText().trimmed();
    if (nome.isEmpty())
        nome = forma;
    // This relies on recusa not returning; otherwise a fixed payee would also get the second
    // message, which asks the user to fill in the fields here.
    if (fixo)
        ui::recusa(
            QStringLiteral("Atenção! O favorecido do título não tem \"Banco\", \"Agência\" e \"Conta\" "
                           "no cadastro, e a forma de pagamento \"%1\" paga na conta dele: cadastre a "
                           "conta corrente do favorecido ou escolha outra forma de pagamento.")
                .arg(nome),
            ui::MsgType::Warning, Atencao, controleModalidade("CODIGO_BANCO_FORNECEDOR"));
    ui::recusa(QStringLiteral("Atenção! A forma de pagamento \"%1\" paga na conta do favorecido: informe %2.")
                   .arg(nome, listaCampos(faltam)),
               ui::MsgType::Warning, Atencao, controleModalidade(primeiro->coluna));
}

void TTitulo_Modalidades::valorContraTitulo() {
    db::Query& m = modalidade();
    // The totals are read again at each check, so modalities stored since the last opening are
    // counted.
    abreTotal();
    db::Decimal total;
    if (!Q_Total_Modalidade->isEmpty())
        total = Q_Total_Modalidade->field(u"VALOR_TOTAL").asDecimal() -
                Q_Total_Modalidade->field(u"VALOR_MODALIDADE_BAIXADA").asDecimal();
    const db::Decimal novo = m.field(u"VALOR").asDecimal();
    if (m.state() == db::Query::State::Edit) {
        const db::Value antigo = m.field(u"VALOR").oldValue();
        // The stored total already includes this row's old amount, so it is replaced and not
        // added. With 700 stored, changing a row from 200 to 300 gives 800, while inserting a new
        // one of 300 gives 1000; a title of 900 accepts the first and refuses the second.
        total = total - (antigo.isNull() ? db::Decimal() : antigo.asDecimal()) + novo;
    } else {
        total = total + novo;
    }
    // Both sides are rounded to cents first, so a fraction of a cent in the title's net amount
    // cannot refuse a modality that matches it.
    if (ArredondaValor(titulo().field(u"VALOR_LIQUIDO").asDecimal()) < ArredondaValor(total))
        ui::recusa(QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"),
                   ui::MsgType::Warning, Atencao,
                   F_Titulo_Pagar_Detalhe_Modalidade ? F_Titulo_Pagar_Detalhe_Modalidade->TabBradesco->DBEdit1
                                                     : nullptr);
}

void TTitulo_Modalidades::valorBoleto() {
    db::Query& m = modalidade();
    const db::Decimal documento = db::roundMoney(m.field(u"VALOR_DOCUMENTO").asDecimal());
    // Nothing is compared when the payee's bank is 33 or when the slip carries no positive amount.
    if (m.field(u"CODIGO_BANCO_FORNECEDOR").asInteger() == 33 || !(documento > db::Decimal()))
        return;
    db::Query& t = titulo();
    // One match is enough. A title of 500 now worth 510 accepts a slip of either amount.
    for (const char* coluna : {"VALOR", "VALOR_ABERTO", "VALOR_ATUALIZADO"})
        if (db::roundMoney(t.field(QString::fromLatin1(coluna)).asDecimal()) == documento)
            return;
    ui::recusa(
        QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do "
                       "Boleto. Verifique!"),
        ui::MsgType::Warning, Atencao,
        F_Titulo_Pagar_Detalhe_Modalidade ? F_Titulo_Pagar_Detalhe_Modalidade->TabBradesco->DBComboBox1
                                          : nullptr);
}

void TTitulo_Modalidades::contaBradescoTerceiro() {
    db::Query& m = modalidade();
    // Applies only to form 31 when the payee's bank, not the paying one, is 237.
    if (m.field(u"CODIGO_BANCO_FORNECEDOR").asInteger() != 237 ||
        m.field(u"MODALIDADE_PAGAMENTO").asText() != u"31")
        return;
    const QString conta = m.field(u"CONTA_CORRENTE_FORNECEDOR").asText();
    // The check digit below is computed from the account text as it stands, so separators are
    // refused before it is reached.
    if (conta.contains(QLatin1Char('.')) || conta.contains(QLatin1Char('-')))
        ui::recusa(QStringLiteral("Atenção! A Conta Corrente informada(") + conta +
                       QStringLiteral(") possui caracteres especiais. Verifique o cadastro de Entidades!"),
                   ui::MsgType::Warning, Atencao);
    // Both check digits are overwritten with computed ones, whatever was typed or came from the
    // supplier.
    m.field(u"DIGITO_AGENCIA_FORNECEDOR")
        .setText(DigitoModulo11Peso7(m.field(u"CODIGO_AGENCIA_FORNECEDOR").asText()));
    m.field(u"DIGITO_CONTA_FORNECEDOR").setText(DigitoModulo11Peso7(conta));
}

void TTitulo_Modalidades::mesmoBanco(int banco) {
    db::Query& m = modalidade();
    const QString forma = m.field(u"MODALIDADE_PAGAMENTO").asText();
    const db::Field& favorecido = m.field(u"CODIGO_BANCO_FORNECEDOR");
    // A missing payee bank counts as a different bank: under 399 it fails the forms that need the
    // same bank and passes those that need different ones.
    const bool iguais = !favorecido.isNull() && favorecido.asInteger() == banco;
    // The forms are compared as two-digit text here, unlike the numeric lists in the before-post
    // handler.
    if (banco == 399) {
        if (entre(forma, {"01", "02", "05", "07", "34", "30"}) && !iguais)
            ui::recusa(
                QStringLiteral(
                    "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"),
                ui::MsgType::Warning, Atencao);
        if (entre(forma, {"03", "31"}) && iguais)
            ui::recusa(
                QStringLiteral(
                    "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"),
                ui::MsgType::Warning, Atencao);
    } else if (banco == 409 && entre(forma, {"02", "03", "04"}) && favorecido.asInteger() != 409) {
        ui::recusa(
            QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco "
                           "409-Unibanco!."),
            ui::MsgType::Warning, Atencao);
    }
}

void TTitulo_Modalidades::checaBoleto() {
    db::Query& m = modalidade();
    // The fields are checked one at a time, so the user is told of the first one missing: bar
    // code, due date, then payment date.
    if (vazio(m.field(u"CODIGO_BARRA_BOLETO")))
        ui::recusa(
            QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."),
            ui::MsgType::Error);
    if (m.field(u"DATA_VENCIMENTO_BOLETO").isNull())
        ui::recusa(
            QStringLiteral("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."),
            ui::MsgType::Error);
    if (m.field(u"DATA_PAGAMENTO_BOLETO").isNull())
        ui::recusa(
            QStringLiteral("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."),
            ui::MsgType::Error);
}

// Checks the row and completes it just before it is posted. The steps depend on their order:
// account and PIX rules, the payee's document, the slip's corrected fields, the amounts, then the
// rules of each paying bank, with the clearing of leftovers last.
void TTitulo_Modalidades::Q_Titulo_ModalidadeBeforePost() {
    db::Query& m = modalidade();
    const db::Field& pagador = m.field(u"CODIGO_BANCO_MODALIDADE");
    // A missing bank becomes -1, which matches none of the bank rules. It is refused further down,
    // so the messages of the earlier checks come first.
    const int banco = pagador.isNull() ? -1 : static_cast<int>(pagador.asInteger());
    const int forma = codigo(m.field(u"MODALIDADE_PAGAMENTO").asText());
    const QString formaTexto = m.field(u"MODALIDADE_PAGAMENTO").asText();

    // No amount of a modality is below zero.
    static const std::pair<const char*, const char*> valores[] = {
        {"VALOR", "Valor"},
        {"VALOR_DOCUMENTO", "Valor Documento"},
        {"VALOR_HONORARIO", "Valor Honorário"},
        {"VALOR_OUTRAS_ENTIDADES", "Valor Outras Entidades"},
        {"VALOR_RECEITA_BRUTA_ACUMULADA", "Receita Bruta Acumulada"}};
    for (const auto& [coluna, rotulo] : valores) {
        const QString nome = QString::fromLatin1(coluna);
        const db::Field& f = m.field(nome);
        // Null amounts pass; only a value that is given and below zero is refused, with the focus
        // sent to its control.
        if (!f.isNull() && f.asDecimal() < db::Decimal())
            ui::recusa(framework::textoNaoNegativo(QString::fromUtf8(rotulo)), ui::MsgType::Warning, Atencao,
                       framework::controleDoCampo(F_Titulo_Pagar_Detalhe_Modalidade, nome));
    }

    // The open dialog's layout takes precedence over the one the list read with the row.
    const QString leiaute = F_Titulo_Pagar_Detalhe_Modalidade
                                ? F_Titulo_Pagar_Detalhe_Modalidade->leiaute_pagfor
                                : m.field(u"LEIAUTE_PAGFOR").asText();
    contaDoFavorecido(banco, leiaute);

    // 1. PIX rules and the payee's document, by paying bank; a PIX by key
    // needs its key on every bank.
    if (banco != 237 && banco != 341 && formaTexto == u"45")
        exigeChavePix();
    // The numbers listed for 341, 1, 275 and 409 are the forms that skip the document check. They
    // are compared as numbers, so for 409 both "05" and "5" are exempt. A bank with no case skips
    // it here.
    switch (banco) {
    case 237:
        // For 237 the PIX rules come before the document check and for 341 after it, which decides
        // the message shown when both would fail.
        regrasPix(banco);
        ValidaDocumentoFavorecido();
        break;
    case 341:
        if (!entre(forma, {16, 17, 18, 19, 22, 25, 27, 28}))
            ValidaDocumentoFavorecido();
        regrasPix(banco);
        break;
    case 399:
        // Under 399 the exemption depends on the purpose code and not on the form of payment.
        if (codigo(m.field(u"FINALIDADE_DOC").asText()) != 22)
            ValidaDocumentoFavorecido();
        break;
    case 1:
        if (!entre(forma, {11, 16, 17, 18, 21, 22, 23, 24}))
            ValidaDocumentoFavorecido();
        break;
    case 275:
        if (!entre(forma, {16, 17, 18, 22, 23, 24, 25, 26, 27}))
            ValidaDocumentoFavorecido();
        break;
    case 409:
        if (!entre(forma, {5, 6, 7}))
            ValidaDocumentoFavorecido();
        break;
    default:
        break;
    }

    // 2. What was corrected in the slip's field grid reaches the row.
    if (F_Titulo_Pagar_Detalhe_Modalidade)
        F_Titulo_Pagar_Detalhe_Modalidade->SetaValorCampoBoleto(true);

    valorContraTitulo();
    valorBoleto();
    contaBradescoTerceiro();
    if (pagador.isNull())
        ui::recusa(QStringLiteral("É necessário informar o Banco! "), ui::MsgType::Error);
    mesmoBanco(banco);

    // Under bank 33 only forms 11, 30 and 31 keep a bar code; for any other form it is cleared.
    if (banco == 33 && !entre(formaTexto, {"11", "30", "31"})) {
        m.field(u"CODIGO_BARRA_BOLETO").clear();
    } else if (banco == 237 && leiaute == u"CNAB 240") {
        // Filled in only when empty, so a bank code that came with the slip is kept.
        if (m.field(u"CODIGO_BANCO").isNull())
            m.field(u"CODIGO_BANCO").setInteger(banco);
        if (formaTexto == u"11")
            checaBoleto();
    }
    if (banco == 756) {
        // Bank 756 has no case in the switch above, so its document check is made here, for every
        // form.
        ValidaDocumentoFavorecido();
        if (m.field(u"CODIGO_BANCO").isNull())
            m.field(u"CODIGO_BANCO").setInteger(banco);
        if (formaTexto == u"11")
            checaBoleto();
        // Only form 16 keeps the tax reference and the INSS parameter; under bank 756 any other
        // form loses the parameter's key together with the code and description shown for it.
        if (formaTexto != u"16")
            for (const char* c : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS",
                                  "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
                m.field(QString::fromLatin1(c)).clear();
    }
    // Once every check passed, nothing of another form of payment goes with it.
    limpaOutraForma();
}
