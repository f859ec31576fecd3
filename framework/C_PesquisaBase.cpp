/*
 * Implements the modal lookup dialogs: a base with the grid, buttons and menus, and a descendant
 * that searches by column, operator and value. abre wraps the caller's statement between marker
 * lines, opens it, fills the lists through preencheCampos and runs the dialog. While it is up,
 * localiza asks condicaoPesquisa for a condition, writes it at the markers and reopens the same
 * Query, which the grid shows. The column types saved in tipos_ by preencheCampos choose how
 * localiza compares, so the lists must be filled before a search.
 */
#include "C_PesquisaBase.h"

#include "OrdenaTitulo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/WaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>

// --- TF_PesquisaBase -----------------------------------------------------------

TF_PesquisaBase::TF_PesquisaBase(QWidget* owner, const QString& name, Busca busca)
    : TF_Global_Form5(owner), Query(new db::Query(this)), DataSource1(new db::DataSource(Query, this)),
      Panel_Pesquisa(new ui::Panel(ClientArea)), DBGrid1(new ui::DBGrid(ClientArea)),
      PopupMenu1(new ui::PopupMenu(this)), OK1(nullptr), Cancela1(nullptr),
      PopupMenu2(new ui::PopupMenu(this)) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Pesquisa"));
    resize(600, 420);
    const bool localizar = busca == Busca::Localizar;
    const QString verbo = localizar ? QStringLiteral("Localizar") : QStringLiteral("Pesquisar");
    searchButton_ = addToolButton(localizar ? QStringLiteral("B_Localiza") : QStringLiteral("B_Pesquisa"),
                                  QLatin1Char('&') + verbo,
                                  localizar ? QStringLiteral("Localiza um registro") : QString());
    B_OK = addToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {});
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {});
    B_Tabela = addToolButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), {});
    // Hidden from the start, so it takes no room when the tool bar lines up its visible buttons.
    B_Tabela->hide();

    Query->setObjectName(QStringLiteral("Query"));
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    Panel_Pesquisa->setObjectName(QStringLiteral("Panel_Pesquisa"));
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DataSource1);
    DBGrid1->setReadOnly(true);
    // A lookup's descriptions are what the user chooses by: shown whole.
    DBGrid1->setFitsText(true);
    ClientLayout->addWidget(Panel_Pesquisa);
    ClientLayout->addWidget(DBGrid1, 1);

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The items of this menu press the tool bar buttons, so key, menu and mouse take one path. The
    // name becomes "Localizar1" or "Pesquisar1", after the verb.
    searchItem_ = PopupMenu1->addItem(verbo + QLatin1Char('1'), verbo, QStringLiteral("F3"),
                                      [this] { searchButton_->click(); });
    OK1 = PopupMenu1->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), QStringLiteral("Enter"),
                              [this] { B_OK->click(); });
    Cancela1 = PopupMenu1->addItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                                   QStringLiteral("Escape"), [this] { B_Cancela->click(); });
    ui::setPopupMenu(this, PopupMenu1);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // In the search panel Enter searches instead of meaning OK. If pesquisa() throws, setFocus is
    // not reached and the focus stays where the user typed.
    PopupMenu2->addItem(verbo + QLatin1Char('2'), verbo, QStringLiteral("Enter"), [this] {
        pesquisa();
        DBGrid1->setFocus();
    });
    ui::setPopupMenu(Panel_Pesquisa, PopupMenu2);

    B_OK->onClick = [this] { B_OKClick(); };
    B_Cancela->onClick = [this] { B_CancelaClick(); };
    // pesquisa() is pure virtual here, so it may run only from a click, once the descendant is
    // fully built, and not from this constructor.
    searchButton_->onClick = [this] { pesquisa(); };
    DBGrid1->onDblClick = [this] { DBGrid1DblClick(); };
}

void TF_PesquisaBase::B_OKClick() {
    done(ui::mrOk);
}

void TF_PesquisaBase::B_CancelaClick() {
    done(ui::mrCancel);
}

void TF_PesquisaBase::DBGrid1DblClick() {
    B_OK->click();
}

// Call this before the dialog shows, since the tool bar lines up its visible buttons at that
// moment.
void TF_PesquisaBase::mostraPesquisa(bool visible) {
    Panel_Pesquisa->setVisible(visible);
    searchButton_->setVisible(visible);
    searchItem_->setEnabled(visible);
}

// With a panel the row becomes that panel's layout; with null it has no owner yet, and the caller
// must add it to another layout.
QHBoxLayout* TF_PesquisaBase::emLinha(std::initializer_list<QWidget*> controls, QWidget* panel) {
    auto* row = new QHBoxLayout(panel);
    for (QWidget* c : controls)
        row->addWidget(c);
    row->addStretch(1);
    return row;
}

// Any result other than mrOk, such as the one from Cancel, counts as nothing chosen.
bool TF_PesquisaBase::executa() {
    setResult(ui::mrNone); // as a modal run starts, so a reused dialog starts afresh
    return ui::execModal(*this) == ui::mrOk;
}

// --- The search condition ------------------------------------------------------

const QStringList OperadoresComparacao{QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                       QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};

namespace {

// The condition's text and localiza's binding both use this name, so they must change together.
const QString Parametro = QStringLiteral("Valor_Pesquisa");

bool isNumber(db::DataType t) {
    return t == db::DataType::Integer || t == db::DataType::Decimal || t == db::DataType::Float;
}

// The number as the grid shows it: every significant digit, no grouping.
QString numeroComoTexto(const QString& coluna) {
    // trim_scale drops the trailing zeros: 12.50 becomes '12.5', so a search for numbers ending in
    // 5 finds it.
    return QStringLiteral("CAST(trim_scale(CAST(%1 AS numeric)) AS text)").arg(coluna);
}

// The date as the grid shows it: the date, and the time when there is one.
QString dataComoTexto(const QString& coluna) {
    // At midnight the CASE gives null, which concat skips where || would make the whole text null.
    // 3 May 2024 gives '03/05/2024', and with a time '03/05/2024 14:30:00'.
    return QStringLiteral(
               "concat(to_char(%1, 'DD/MM/YYYY'), CASE WHEN to_char(%1, 'HH24:MI:SS') <> '00:00:00' "
               "THEN to_char(%1, ' HH24:MI:SS') END)")
        .arg(coluna);
}

// A typed number with the decimal separator of the screens or a point.
QString pontoDecimal(QString texto) {
    // With a comma as the separator, "12,5" becomes "12.5", matching the point that the server
    // writes in a number's text.
    return texto.replace(db::formatSettings().decimalSeparator, QLatin1Char('.'));
}

} // namespace

// Works in three branches: numbers, dates, and everything else as text. For a text column,
// "Contendo", upper case and "ana" it gives Upper(CAST(col AS text)) LIKE
// Upper(CAST(:Valor_Pesquisa AS text)), with "%ana%" as the bound value. Spaces around the typed
// text are dropped, and blank text gives an empty condition.
CondicaoPesquisa condicaoPesquisa(const QString& coluna, db::DataType tipo, const QString& operador,
                                  Caixa caixa, const QString& texto) {
    const QString valor = texto.trimmed();
    if (valor.isEmpty())
        return {};
    const bool like = operador == u"Iniciado" || operador == u"Finalizado" || operador == u"Contendo";
    // The operator goes into the SQL text as it is, so anything outside the known lists must stop
    // here.
    if (!like && !OperadoresComparacao.contains(operador))
        throw db::Error("Unknown search operator: " + operador.toStdString());
    const QString col = framework::campoEntreAspas(coluna);
    const QString p = QLatin1Char(':') + Parametro;
    // "ana" becomes "ana%" for Iniciado, "%ana" for Finalizado and "%ana%" for Contendo.
    const auto padrao = [&](const QString& v) {
        return (operador == u"Iniciado" ? QString() : QStringLiteral("%")) + v +
               (operador == u"Finalizado" ? QString() : QStringLiteral("%"));
    };

    if (isNumber(tipo)) {
        // LIKE takes part of a number without parsing it: Contendo with "2,5" looks for '%2.5%'
        // and finds both 12.5 and 2.55.
        if (like)
            return {numeroComoTexto(col) + QStringLiteral(" LIKE ") + p,
                    db::Value(padrao(pontoDecimal(valor)))};
        return {col + QLatin1Char(' ') + operador + QLatin1Char(' ') + p,
                db::Value(db::Decimal::parse(pontoDecimal(valor)))};
    }
    if (tipo == db::DataType::DateTime) {
        // Part of a date is enough here: Contendo with "05/2024" finds every day of that month.
        if (like)
            return {dataComoTexto(col) + QStringLiteral(" LIKE ") + p, db::Value(padrao(valor))};
        const QDateTime quando = db::parseDateTime(valor);
        if (!quando.isValid())
            throw db::conversionError(db::Conversion::Date, valor.toStdString());
        // A date without a time stands for the whole day.
        const QString lado =
            valor.contains(QLatin1Char(':')) ? col : QStringLiteral("CAST(%1 AS date)").arg(col);
        // For "03/05/2024" with "=", the cast drops the column's time, so a row of 14:30 that day
        // matches; typing a time compares the full column.
        return {lado + QLatin1Char(' ') + operador + QLatin1Char(' ') + p, db::Value(quando)};
    }

    // Both sides change case on the server, by the same rules.
    QString lado = QStringLiteral("CAST(%1 AS text)").arg(col);
    // The cast tells the server that the parameter is text, which it could not always work out
    // from the parameter alone.
    QString valorSql = QStringLiteral("CAST(%1 AS text)").arg(p);
    // Folding both sides means the typed case does not matter: "ana" finds "Ana" under either case
    // option, while Identico compares the texts as they stand.
    if (caixa != Caixa::Identico) {
        const QString funcao = caixa == Caixa::Maiusculas ? QStringLiteral("Upper") : QStringLiteral("Lower");
        lado = funcao + QLatin1Char('(') + lado + QLatin1Char(')');
        valorSql = funcao + QLatin1Char('(') + valorSql + QLatin1Char(')');
    }
    return {lado + QLatin1Char(' ') + (like ? QStringLiteral("LIKE") : operador) + QLatin1Char(' ') +
                valorSql,
            db::Value(like ? padrao(valor) : valor)};
}

// --- TF_PesquisaCampos ---------------------------------------------------------

TF_PesquisaCampos::TF_PesquisaCampos(QWidget* owner, const QString& name, Busca busca,
                                     const QStringList& operadores)
    : TF_PesquisaBase(owner, name, busca), ComboBox1(new ui::ComboBox(Panel_Pesquisa)),
      ComboBox2(new ui::ComboBox(Panel_Pesquisa)), Word_Search(new ui::Edit(Panel_Pesquisa)),
      RadioMaiuscula(new QRadioButton(QStringLiteral("&Maiúsculas"), Panel_Pesquisa)),
      RadioMinuscula(new QRadioButton(QStringLiteral("Mi&núsculas"), Panel_Pesquisa)),
      RadioIdentico(new QRadioButton(QStringLiteral("&Idêntico"), Panel_Pesquisa)) {
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The order of this list is what the default operator number counts in, from 1.
    ComboBox2->setItems(operadores);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    // The three radio buttons share a parent, so Qt keeps just one checked; this one is the
    // starting choice.
    RadioMaiuscula->setChecked(true);

    auto* layout = new QGridLayout(Panel_Pesquisa);
    layout->addWidget(ComboBox1, 0, 0);
    layout->addWidget(ComboBox2, 0, 1);
    layout->addWidget(Word_Search, 0, 2);
    layout->setColumnStretch(2, 1);
    layout->addLayout(emLinha({RadioMaiuscula, RadioMinuscula, RadioIdentico}), 1, 0, 1, 3);
}

Caixa TF_PesquisaCampos::caixa() const {
    if (RadioMinuscula->isChecked())
        return Caixa::Minusculas;
    if (RadioIdentico->isChecked())
        return Caixa::Identico;
    return Caixa::Maiusculas;
}

// Query must be open, as the fields come from it. tipos_ is cleared first so that no type is left
// from an earlier statement.
void TF_PesquisaCampos::preencheCampos(const QStringList& omitidos, int campoPadrao, int operadorPadrao) {
    QStringList nomes;
    tipos_.clear();
    for (int i = 0; i < Query->fieldCount(); ++i) {
        const db::Field& f = Query->fieldAt(i);
        if (omitidos.contains(f.name(), Qt::CaseInsensitive))
            continue;
        nomes << f.name();
        tipos_.insert(f.name(), f.dataType());
    }
    ComboBox1->setItems(nomes);
    // The position counts in the list after the omissions: with fields A, B, C and A omitted, 1
    // selects B. A value such as 0 falls back to the first item.
    ComboBox1->setItemIndex(campoPadrao >= 1 && campoPadrao <= nomes.size() ? campoPadrao - 1 : 0);
    ComboBox2->setItemIndex(operadorPadrao >= 1 && operadorPadrao <= ComboBox2->count() ? operadorPadrao - 1
                                                                                        : 0);
}

// The caller's statement becomes the derived table T, so a condition can name its result columns,
// even computed ones, without touching its own WHERE or GROUP BY.
db::Value TF_PesquisaCampos::abre(const QString& sql, int resultField, int defaultField, int defaultOperator,
                                  pgStyle style, const QString& orderField,
                                  const ParametrosPesquisa& parametros) {
    QStringList lines{QStringLiteral("SELECT * FROM (")};
    lines << sql.split(QLatin1Char('\n'));
    lines << QStringLiteral(") T") << framework::MarcadorWhere << framework::MarcadorOrderBy;
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + framework::campoEntreAspas(orderField.trimmed());
    Query->close();
    Query->sql().setLines(lines);
    // Kept by name when a search rewrites the statement.
    for (const auto& [nome, valor] : parametros)
        Query->param(nome).setValue(valor);
    // Set before the opening, so a failure there or in the dialog also closes the query. The
    // result is read before the guard runs.
    const auto closer = closesAtEnd(Query);
    Query->open();
    const bool palavra = style == pgWordSearch;
    mostraPesquisa(palavra);
    if (palavra)
        preencheCampos({}, defaultField, defaultOperator);
    preparaPesquisa(palavra);
    if (!executa())
        return {};
    // OK over a search that failed (the query is closed then) or found no
    // row chooses nothing.
    if (!Query->isOpen() || Query->isEmpty())
        return {};
    // There is no range check: resultField must be from 1 to the number of fields.
    return Query->fieldAt(resultField - 1).value();
}

// localiza keeps the lines from the order marker on, so an order written there outlives a new
// search.
void TF_PesquisaCampos::DBGrid1TitleClick(const ui::GridColumn& Column) {
    framework::ordenaNoMarcador(*Query, Column.fieldName, true);
}

// The condition is built before Query is touched, so a value that cannot be converted leaves the
// present rows in the grid. The rewritten statement then keeps the derived table and the order,
// changing just the part between the markers.
int TF_PesquisaCampos::localiza(const QStringList& extras) {
    ui::WaitCursor hourglass;
    const QString coluna = ComboBox1->text();
    CondicaoPesquisa condicao;
    try {
        condicao = condicaoPesquisa(coluna, tipos_.value(coluna, db::DataType::Text), ComboBox2->text(),
                                    caixa(), Word_Search->text());
    } catch (const db::ConversionError&) {
        ui::recusa(QStringLiteral("O valor \"%1\" não é válido para o campo \"%2\".")
                       .arg(Word_Search->text().trimmed(), coluna));
    }
    // The conditions are joined by a bare AND, so an extra one containing OR must bring its own
    // parentheses.
    QStringList condicoes = extras;
    if (!condicao.sql.isEmpty())
        condicoes.prepend(condicao.sql);

    QStringList lines = Query->sql().lines();
    qsizetype where = framework::ultimaLinhaCom(lines, framework::MarcadorWhere);
    const qsizetype order = framework::ultimaLinhaCom(lines, framework::MarcadorOrderBy);
    // Without a condition marker the clause goes before the order marker, or at the end when that
    // is absent too.
    if (where < 0)
        where = order >= 0 ? order : lines.size();
    lines.erase(lines.begin() + where, lines.begin() + (order > where ? order : lines.size()));
    // The marker is written back even with no condition, so the next search finds its place;
    // searching with an empty box thus removes the earlier filter.
    QStringList clausula{framework::MarcadorWhere};
    if (!condicoes.isEmpty())
        clausula << QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND "));
    for (qsizetype i = 0; i < clausula.size(); ++i)
        lines.insert(where + i, clausula[i]);

    Query->close();
    Query->sql().setLines(lines);
    // The parameter exists in the statement only when there is a condition, and is bound after the
    // new lines are set.
    if (!condicao.sql.isEmpty())
        Query->param(Parametro).setValue(condicao.valor);
    Query->open();
    return Query->recordCount();
}
