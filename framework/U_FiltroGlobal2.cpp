/*
 * Turns the criteria rows the user edits in Q_Criterio into a WHERE section with bound parameters
 * and reruns the list query with it. Filtro shows the dialog, cuts the old section out of the
 * statement at its marker, has montaSecaoWhere build the new one, tries the result on QryTeste and
 * only then changes the list. While the dialog is open, lista_ points to the list query so that
 * the OK button can check numeric values row by row. The Operadores table ties the words stored in
 * the rows to their SQL operators and to the number of values each takes.
 */
#include "U_FiltroGlobal2.h"

#include "OrdenaTitulo.h"
#include "ValorCampo.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FormRegistry.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <utility>
#include <vector>

namespace {

// What an operator word takes besides the field.
enum class Valores { Um, Dois, Nenhum, Lista };

// One operator word with its SQL form. antes and depois go around the typed value before it is
// bound, which is how three words share LIKE.
struct Operador {
    const char* palavra;
    const char* sql;
    Valores valores;
    const char* antes; // around the value
    const char* depois;
};

// For the value Silva, CONTENDO binds %Silva%, INICIADO binds Silva% and FINALIZADO binds %Silva.
// The words must equal the stored text exactly, case included.
constexpr Operador Operadores[] = {
    {"IGUAL", "=", Valores::Um, "", ""},          {"DIFERENTE", "<>", Valores::Um, "", ""},
    {"MAIOR", ">", Valores::Um, "", ""},          {"MAIOR IGUAL", ">=", Valores::Um, "", ""},
    {"MENOR", "<", Valores::Um, "", ""},          {"MENOR IGUAL", "<=", Valores::Um, "", ""},
    {"CONTENDO", "LIKE", Valores::Um, "%", "%"},  {"INICIADO", "LIKE", Valores::Um, "", "%"},
    {"FINALIZADO", "LIKE", Valores::Um, "%", ""}, {"ENTRE", "BETWEEN", Valores::Dois, "", ""},
    {"NULO", "IS NULL", Valores::Nenhum, "", ""}, {"DENTRO", "IN", Valores::Lista, "", ""},
};

// Null for a blank or unknown word, which callers have to test. The pointer goes into the constant
// table, so it stays valid.
const Operador* operadorDe(const QString& palavra) {
    for (const Operador& o : Operadores)
        if (palavra == QLatin1String(o.palavra))
            return &o;
    return nullptr;
}

bool isNumeric(db::DataType type) {
    return type == db::DataType::Integer || type == db::DataType::Decimal || type == db::DataType::Float;
}

// A date as the short date format writes it.
QDate leData(const QString& texto) {
    // Four-digit years only and no blanks around the text; callers trim it first.
    static const QRegularExpression formato(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = formato.match(texto);
    if (!m.hasMatch())
        return {};
    // A day that doesn't exist, such as 31/02/2024, gives an invalid date here rather than an
    // error.
    return {m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()};
}

// A typed value as the field's class takes it: a date at midnight for a
// date-time field; a number typed in the workstation's notation for a
// numeric one, which the database would otherwise refuse ("512,4"); the
// text for everything else, for the database to convert.
db::Value valorDoCampo(const QString& texto, const db::Field& campo) {
    if (campo.dataType() == db::DataType::DateTime) {
        const QDate data = leData(texto);
        if (!data.isValid()) {
            ui::recusa(QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA"), ui::MsgType::Error);
        }
        return QDateTime(data, QTime(0, 0), Qt::UTC);
    }
    if (isNumeric(campo.dataType())) {
        try {
            // A null result falls through to the text return below, just as a conversion error
            // does.
            if (db::Value numero = ui::parseNumber(texto); !numero.isNull())
                return numero;
        } catch (const db::ConversionError&) {
            // Not a number: the database says so when the statement is tried.
        }
    }
    return texto;
}

// An element of a "DENTRO" list, without blanks and enclosing single quotes.
QString elementoDaLista(const QString& item) {
    QString s = item.trimmed();
    // At least two characters are needed, so a lone quote stays as it is. Blanks inside the quotes
    // survive, because trimming comes first.
    if (s.size() >= 2 && s.startsWith(QLatin1Char('\'')) && s.endsWith(QLatin1Char('\'')))
        s = s.mid(1, s.size() - 2);
    return s;
}

// A prefix for the filter's parameters that none of the list's own starts with.
QString prefixoLivre(const QStringList& proprios) {
    // Tries filtro_, then filtro1_, filtro2_ and so on. If the list has its own parameter
    // filtro_1, the first prefix is taken and filtro1_ is used, so a bound criterion can't
    // overwrite a list value of the same name.
    for (int k = 0;; ++k) {
        const QString prefixo = k == 0 ? QStringLiteral("filtro_")
                                       : QStringLiteral("filtro") + QString::number(k) + QLatin1Char('_');
        bool livre = true;
        for (const QString& nome : proprios)
            livre = livre && !nome.startsWith(prefixo, Qt::CaseInsensitive);
        if (livre)
            return prefixo;
    }
}

// Takes the section that starts at the last marker (on whichever line, the
// first included) out of the lines and returns it; what stands before the
// marker on its line stays.
QStringList cortaNoMarcador(QStringList& linhas, const QString& marcador) {
    // With the lines "SELECT *", "FROM T <m> WHERE x = 1" and "AND y = 2", where <m> is the
    // marker, the returned section is "<m> WHERE x = 1" and "AND y = 2", while "SELECT *" and
    // "FROM T " stay. Without a marker nothing is cut and the result is empty.
    const qsizetype linha = framework::ultimaLinhaCom(linhas, marcador);
    if (linha < 0)
        return {};
    const qsizetype posicao = linhas[linha].lastIndexOf(marcador);
    QStringList secao = linhas.mid(linha);
    secao[0] = secao[0].mid(posicao);
    // Copied before the erase, which removes the marker's whole line.
    const QString antes = linhas[linha].left(posicao);
    linhas.erase(linhas.begin() + linha, linhas.end());
    if (!antes.trimmed().isEmpty())
        linhas << antes;
    return secao;
}

// The WHERE section the criteria rows make, and the values it binds.
struct SecaoWhere {
    // The first two lines are the marker and WHERE, followed by one line per accepted row; empty
    // when there are no rows.
    QStringList linhas;
    std::vector<std::pair<QString, db::Value>> valores;
    // A row names no field of the list or no operator: nothing to try.
    bool recusada = false;
};

// Walks the rows once and gives each accepted one a line. Idade MAIOR IGUAL 18 followed by OU Nome
// INICIADO Ana gives "Idade" >= :filtro_1 and then OR "Nome" LIKE :filtro_2, with 18 and Ana% as
// the values.
SecaoWhere montaSecaoWhere(db::Query& criterios, db::Query& lista, const QString& prefixo) {
    SecaoWhere secao;
    // Stores the value and returns its placeholder. Numbers follow the count of values stored so
    // far, so names stay unique across rows and within a list.
    const auto parametro = [&](const db::Value& valor) {
        const QString nome = prefixo + QString::number(secao.valores.size() + 1);
        secao.valores.emplace_back(nome, valor);
        return QLatin1Char(':') + nome;
    };
    for (criterios.first(); !criterios.eof(); criterios.next()) {
        const QString conector = criterios.field(u"conector").asText().trimmed();
        const QString nomeCampo = criterios.field(u"campo").asText().trimmed();
        const QString palavra = criterios.field(u"operador").asText().trimmed();
        const QString valor1 = criterios.field(u"valor1").asText().trimmed();
        const QString valor2 = criterios.field(u"valor2").asText().trimmed();
        QString juntor;
        // The first row opens the section, and its own connector is ignored. The marker goes in
        // too, so that the next Filtro finds this section and replaces it.
        if (secao.linhas.isEmpty())
            secao.linhas << framework::MarcadorWhere << QStringLiteral("WHERE ");
        else if (conector == QLatin1String("E"))
            juntor = QStringLiteral("AND");
        else if (conector == QLatin1String("OU"))
            juntor = QStringLiteral("OR");
        // Only a field of the list goes into the statement, under its own name.
        const db::Field* campo = nomeCampo.isEmpty() ? nullptr : lista.findField(nomeCampo);
        const Operador* operador = operadorDe(palavra);
        // One unusable row refuses the whole filter, since leaving it out would quietly change
        // which rows the list shows.
        if (!campo || !operador) {
            secao.recusada = true;
            continue;
        }
        QString expressao = framework::campoEntreAspas(campo->name());
        // The database matches a pattern against text only.
        if (QLatin1String(operador->sql) == QLatin1String("LIKE") && campo->dataType() != db::DataType::Text)
            expressao = QStringLiteral("CAST(") + expressao + QStringLiteral(" AS varchar)");
        QString parte;
        switch (operador->valores) {
        // The pattern signs are added before conversion, so with LIKE on a numeric field a value
        // like %12% stays text when it doesn't parse as a number.
        case Valores::Um:
            parte = parametro(valorDoCampo(QString::fromLatin1(operador->antes) + valor1 +
                                               QString::fromLatin1(operador->depois),
                                           *campo));
            break;
        case Valores::Dois:
            // The first bound must be registered before the second, so that the placeholders and
            // their values keep the order of BETWEEN.
            parte = parametro(valorDoCampo(valor1, *campo));
            parte += QStringLiteral(" AND ") + parametro(valorDoCampo(valor2, *campo));
            break;
        case Valores::Nenhum:
            break;
        // Every element is bound on its own: 1, '2', 3 on a numeric field becomes (:filtro_1,
        // :filtro_2, :filtro_3). A comma always separates, even between quotes.
        case Valores::Lista: {
            QStringList referencias;
            for (const QString& item : valor1.split(QLatin1Char(',')))
                referencias << parametro(valorDoCampo(elementoDaLista(item), *campo));
            parte = QLatin1Char('(') + referencias.join(QStringLiteral(", ")) + QLatin1Char(')');
            break;
        }
        }
        secao.linhas << juntor + QStringLiteral("  ") + expressao + QLatin1Char(' ') +
                            QString::fromLatin1(operador->sql) + QLatin1Char(' ') + parte;
    }
    return secao;
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner) : TCF_FiltroGlobal2(owner) {
    B_OK->onClick = [this] { B_OK1Click(); };
    B_Cancela->onClick = [this] { B_Cancela1Click(); };
    Q_Criterio->afterInsert = [this](db::Query&) { Q_CriterioAfterInsert(); };
    DBComboBox2->onChange = [this] { DBComboBox2Change(); };
    DBEdit2->onEnter = [this] { DBEdit2Click(); };
}

// The edit's read-only state is set before the event goes on to the base class, so it already fits
// the row's operator when the click is handled.
bool TF_FiltroGlobal2::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == DBEdit1 && type == QEvent::MouseButtonPress)
        ui::guard(this, [this] { DBEdit1Click(); });
    else if (watched == DBEdit2 && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick))
        ui::guard(this, [this] { DBEdit2Click(); });
    return TCF_FiltroGlobal2::eventFilter(watched, event);
}

// A refused number leaves by exception before done is reached, which keeps the dialog open.
void TF_FiltroGlobal2::B_OK1Click() {
    if (lista_)
        VerificaNumeros(*lista_);
    done(ui::mrOk);
}

// A text typed as the value of a numeric field is refused at its edit, on
// its row, while the dialog is still open; a pattern (CONTENDO, ...) is
// matched against the number's text and may hold anything.
void TF_FiltroGlobal2::VerificaNumeros(db::Query& lista) {
    db::Query& c = *Q_Criterio;
    if (!c.isOpen())
        return;
    // Posts the row still being edited, so the walk below sees what was just typed.
    if (c.isEditing())
        c.post();
    for (c.first(); !c.eof(); c.next()) {
        const QString nome = c.field(u"campo").asText().trimmed();
        const db::Field* campo = nome.isEmpty() ? nullptr : lista.findField(nome);
        const Operador* operador = operadorDe(c.field(u"operador").asText().trimmed());
        // Rows without a known field or operator are passed over here; montaSecaoWhere refuses
        // them later.
        if (!campo || !operador || !isNumeric(campo->dataType()) ||
            QLatin1String(operador->sql) == QLatin1String("LIKE"))
            continue;
        const auto confere = [&](const QString& texto, ui::DBEdit* edit) {
            // An empty value passes as if it were a number. Text that can't be converted leaves
            // the flag false and is refused below.
            bool numero = texto.isEmpty();
            try {
                numero = numero || !ui::parseNumber(texto).isNull();
            } catch (const db::ConversionError&) {
            }
            if (!numero)
                framework::recusaCampo(
                    edit,
                    QStringLiteral("Atenção! O campo \"%1\" é numérico: \"%2\" não é um "
                                   "número. Informe só algarismos, com vírgula nos decimais.")
                        .arg(campo->name(), texto.left(40)),
                    ui::MsgType::Error);
        };
        const QString valor1 = c.field(u"valor1").asText().trimmed();
        // Each element is checked by itself, because "1,2,3" as a whole is not the value that gets
        // bound.
        if (operador->valores == Valores::Lista) {
            for (const QString& item : valor1.split(QLatin1Char(',')))
                confere(elementoDaLista(item), DBEdit1);
        } else if (operador->valores != Valores::Nenhum) {
            confere(valor1, DBEdit1);
        }
        if (operador->valores == Valores::Dois)
            confere(c.field(u"valor2").asText().trimmed(), DBEdit2);
    }
}

void TF_FiltroGlobal2::B_Cancela1Click() {
    done(ui::mrCancel);
}

// Gives a new row values that montaSecaoWhere understands: the connector E, which becomes AND, and
// the operator IGUAL.
void TF_FiltroGlobal2::Q_CriterioAfterInsert() {
    Q_Criterio->field(u"conector").setText(QStringLiteral("E"));
    Q_Criterio->field(u"operador").setText(QStringLiteral("IGUAL"));
    // CampoDefault is the list's first field, set by Filtro, and is used only when the field box
    // shows no selection.
    if (DBComboBox1->currentIndex() < 0)
        Q_Criterio->field(u"campo").setText(CampoDefault);
}

namespace {

// Empty when the query is closed or has no rows, so callers can compare the result without testing
// that first.
QString operadorAtual(db::Query& criterios) {
    return criterios.isOpen() && !criterios.isEmpty() ? criterios.field(u"operador").asText().trimmed()
                                                      : QString();
}

// The cursor shape changes together with the read-only state, so the user sees whether the edit
// takes input.
void permiteDigitar(ui::DBEdit& edit, bool permite) {
    edit.setReadOnly(!permite);
    edit.setCursor(permite ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

} // namespace

// NULO takes no value, so the first edit is locked for it alone.
void TF_FiltroGlobal2::DBEdit1Click() {
    permiteDigitar(*DBEdit1, operadorAtual(*Q_Criterio) != QLatin1String("NULO"));
}

// Only ENTRE has an upper bound, so the second edit stays locked for the other operators.
void TF_FiltroGlobal2::DBEdit2Click() {
    permiteDigitar(*DBEdit2, operadorAtual(*Q_Criterio) == QLatin1String("ENTRE"));
}

// Drops values the new operator doesn't use. Changing ENTRE to IGUAL clears the second one, and
// changing to NULO clears both, since it fails neither test.
void TF_FiltroGlobal2::DBComboBox2Change() {
    const QString operador = operadorAtual(*Q_Criterio);
    if (operador == QLatin1String("NULO"))
        Q_Criterio->field(u"valor1").clear();
    if (operador != QLatin1String("ENTRE"))
        Q_Criterio->field(u"valor2").clear();
}

// Leaves OK true only when the new statement passed its trial and the list was opened with it.
// After a cancel or a failed trial the list keeps its text and parameter values.
void TF_FiltroGlobal2::Filtro(db::Query& MTable) {
    QStringList campos;
    if (MTable.isOpen())
        for (int i = 0; i < MTable.fieldCount(); ++i)
            campos << MTable.fieldAt(i).name();
    DBComboBox1->setItems(campos);
    CampoDefault = campos.value(0);
    // Saved before the statement changes, so the list's own parameters can get their values back
    // by name. The guard empties the copy on every way out, exceptions included.
    ParametersValues = MTable.params();
    const auto limpa = qScopeGuard([this] { ParametersValues = db::Params(); });
    // A working copy: the list's own text is not touched until the trial has succeeded.
    QStringList trabalho = MTable.sql().lines();
    if (!Q_Criterio->isOpen())
        Q_Criterio->open();
    Q_Criterio->first();
    OK = false;
    // B_OK1Click needs the list only while the dialog runs; the guard clears the pointer so it
    // can't outlast this call.
    lista_ = &MTable;
    const auto esquece = qScopeGuard([this] { lista_ = nullptr; });
    if (ui::execModal(*this) != ui::mrOk)
        return;

    // The ORDER BY section stays after the new WHERE section; the old WHERE
    // section goes.
    const QStringList secaoOrdem = cortaNoMarcador(trabalho, framework::MarcadorOrderBy);
    cortaNoMarcador(trabalho, framework::MarcadorWhere);
    // Collected after the old WHERE section is gone, so only parameters that stay in the statement
    // limit the choice of prefix.
    const QStringList proprios = db::parseSql((trabalho + secaoOrdem).join(QLatin1Char('\n'))).names;
    const SecaoWhere secao = montaSecaoWhere(*Q_Criterio, MTable, prefixoLivre(proprios));
    trabalho += secao.linhas;

    // Serves the trial and the list alike, so both bind the same values. Filter values are looked
    // up first, then the saved ones; a parameter found in neither is left alone. Set the statement
    // before calling it, because it walks the parameters the query has at that moment.
    const auto atribuiParametros = [&](db::Query& query) {
        db::Params& params = query.params();
        for (qsizetype i = 0; i < params.size(); ++i) {
            db::Param& p = params[i];
            const auto filtro = std::find_if(secao.valores.begin(), secao.valores.end(), [&](const auto& v) {
                return v.first.compare(p.name(), Qt::CaseInsensitive) == 0;
            });
            if (filtro != secao.valores.end())
                p.setValue(filtro->second);
            else if (const db::Param* salvo = ParametersValues.find(p.name()))
                p.setValue(salvo->value());
        }
    };

    // The statement is tried first, on a query that returns no rows.
    bool aceito = false;
    if (!secao.recusada) {
        // The ORDER BY section is left out of the trial, since the added condition has to follow
        // the WHERE section directly.
        QryTeste->sql().setLines(trabalho + QStringList{secao.linhas.isEmpty()
                                                            ? QStringLiteral("WHERE 1 = 0")
                                                            : QStringLiteral("AND 1 = 0")});
        try {
            // Binding sits inside the try as well, so a value the query rejects counts as a failed
            // trial.
            atribuiParametros(*QryTeste);
            QryTeste->open();
            aceito = QryTeste->isOpen();
        } catch (const db::ConnectionLost&) {
            // Closed here too, because rethrowing skips the close after the try block.
            QryTeste->close();
            throw; // the criteria are not at fault
        } catch (const std::exception&) {
            aceito = false;
        }
        QryTeste->close();
    }
    if (!aceito) {
        ui::messageDlg(QStringLiteral("Erro no Critério de Seleção!"), ui::MsgType::Error, ui::Ok);
        return;
    }
    // From here on the list itself changes: the tried text plus the kept ORDER BY section, then
    // the values, then the open.
    MTable.sql().setLines(trabalho + secaoOrdem);
    atribuiParametros(MTable);
    MTable.open();
    OK = true;
}

VORTA_FORM(TF_FiltroGlobal2) {
    return new TF_FiltroGlobal2(owner);
}
