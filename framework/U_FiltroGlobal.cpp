/*
 * Lets the user build a criterion and an ordering for a browse list and turns them into one SELECT
 * around the list's base statement. Filtro keeps the list query, fills the field lists and shows
 * the window; most helper buttons append text to MemoWhere, while B_adiciona and B_Remove move
 * fields between the two ordering lists. B_OKClick assembles the statement and tries it on Query1
 * with the list's parameter values before it ends with OK. SQL_MAINTABLE, CONDICAO_EXTRA, the
 * criterion and the ordering are read during Filtro, so they have to be in place before it is
 * called.
 */
#include "U_FiltroGlobal.h"

#include "OrdenaTitulo.h"
#include "ValidaCriterio.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/ListBox.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// Marks a descending entry in ListFieldOrderSelect, leading blank included. "Nome desc" means Nome
// in descending order, and chopping these five characters gives the field name back.
const QString Desc = QStringLiteral(" desc");

// Makes a SQL text literal with inner quotes doubled, so D'Avila becomes 'D''Avila' and the quote
// does not end the literal early.
QString aspasSimples(QString valor) {
    valor.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + valor + QLatin1Char('\'');
}

// A date as the short date format reads it: day, month and year.
QDate leData(const QString& texto) {
    // Only slashes separate the parts, and the year has two or four digits; any other text gives a
    // null date.
    static const QRegularExpression data(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4}|\\d{2})$"));
    const QRegularExpressionMatch m = data.match(texto.trimmed());
    if (!m.hasMatch())
        return {};
    int ano = m.captured(3).toInt();
    // Two-digit years land in 2000 to 2099: 5/3/24 is 5 March 2024, and 5/3/99 falls in 2099.
    if (m.captured(3).size() == 2)
        ano += 2000;
    // 31/02/2024 passes the pattern but makes an invalid date, so callers have to test isValid.
    return QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
}

} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* owner) : TCF_FiltroGlobal(owner) {
    SpeedButton3->onClick = [this] { SpeedButton3Click(); };
    SpeedButton6->onClick = [this] { SpeedButton6Click(); };
    SpeedButton14->onClick = [this] { SpeedButton14Click(); };
    SpeedButton16->onClick = [this] { SpeedButton16Click(); };
    SpeedButton13->onClick = [this] { SpeedButton13Click(); };
    SpeedButton15->onClick = [this] { SpeedButton15Click(); };
    SpeedButton7->onClick = [this] { SpeedButton7Click(); };
    SpeedButton11->onClick = [this] { SpeedButton11Click(); };
    SpeedButton10->onClick = [this] { SpeedButton10Click(); };
    SpeedButton12->onClick = [this] { SpeedButton12Click(); };
    SpeedButton9->onClick = [this] { SpeedButton9Click(); };
    SpeedButton8->onClick = [this] { SpeedButton8Click(); };
    SpeedButton4->onClick = [this] { SpeedButton4Click(); };
    SpeedButton5->onClick = [this] { SpeedButton5Click(); };
    SpeedButton1->onClick = [this] { SpeedButton1Click(); };
    SpeedButton2->onClick = [this] { SpeedButton2Click(); };
    B_adiciona->onClick = [this] { B_adicionaClick(); };
    B_Remove->onClick = [this] { B_RemoveClick(); };
    // A double-click goes through the button, so both routes run the same method.
    ListFieldOrder->onDblClick = [this] { B_adiciona->click(); };
    ListFieldOrderSelect->onDblClick = [this] { B_Remove->click(); };
    B_OK->onClick = [this] { B_OKClick(); };
    B_Cancela->onClick = [this] { B_CancelaClick(); };
}

QString TF_FiltroGlobal::Criterio() const {
    return MemoWhere->text();
}

void TF_FiltroGlobal::setCriterio(const QString& criterio) {
    MemoWhere->setText(criterio);
}

QString TF_FiltroGlobal::Ordenacao() const {
    return ListFieldOrderSelect->commaText();
}

// Call it before Filtro, which leaves the fields named here out of the free ones. A descending
// field carries the " desc" suffix in its entry.
void TF_FiltroGlobal::setOrdenacao(const QString& ordenacao) {
    ListFieldOrderSelect->setCommaText(ordenacao);
}

// The result fields of the list query, or an empty list until Filtro has set MTable. The same
// names fill the lists on screen and limit what B_OKClick accepts.
QStringList TF_FiltroGlobal::campos() const {
    QStringList nomes;
    if (MTable)
        for (int i = 0; i < MTable->fieldCount(); ++i)
            nomes << MTable->fieldAt(i).name();
    return nomes;
}

QString TF_FiltroGlobal::Filtro(db::Query& MainTable, bool Oculto) {
    MTable = &MainTable;
    ParametersValues.clear();
    // Kept with their names because the trial runs on Query1, a separate query, where B_OKClick
    // looks each parameter up by name.
    db::Params& parametros = MainTable.params();
    for (qsizetype i = 0; i < parametros.size(); ++i)
        ParametersValues.push_back(
            {parametros[i].value(), parametros[i].name(), parametros[i].value().type()});
    ParametersCount = static_cast<int>(ParametersValues.size());

    const QStringList nomes = campos();
    ListFieldWhere->setItems(nomes);
    // A field already chosen in either direction is not offered again: with "Nome desc" chosen,
    // Nome is missing from the free fields.
    const QStringList escolhidos = ListFieldOrderSelect->items();
    QStringList livres;
    for (const QString& nome : nomes)
        if (!escolhidos.contains(nome, Qt::CaseInsensitive) &&
            !escolhidos.contains(nome + Desc, Qt::CaseInsensitive))
            livres << nome;
    ListFieldOrder->setItems(livres);
    // The text SpeedButton2Click goes back to.
    StrWhere = Criterio();

    // Without this reset, an OK left from an earlier run would make a window closed by other means
    // look confirmed.
    ModalResult = ui::mrNone;
    // A hidden run needs no check of ModalResult: B_OKClick either finishes or leaves by
    // exception, so the return is reached only with a tested statement.
    if (Oculto) {
        B_OKClick();
        return ResultCommand;
    }
    ui::execModal(*this);
    // Only a successful OK step ends with OK; closing the window otherwise cancels.
    return ModalResult == ui::mrOk ? ResultCommand : framework::textoSql(MainTable);
}

// Pieces go at the end of the text, so the criterion grows in the order of the clicks. An empty
// piece, as from an input left blank, changes nothing.
void TF_FiltroGlobal::acrescenta(const QString& trecho) {
    if (!trecho.isEmpty())
        MemoWhere->setText(MemoWhere->text() + trecho);
}

QString TF_FiltroGlobal::campoSelecionado() const {
    const int i = ListFieldWhere->itemIndex();
    return i >= 0 ? ListFieldWhere->item(i)->text() : QString();
}

// Turns typed text into the literal that goes straight into the criterion. A field that is not
// found counts as text and gets quotes. A refused value leaves by exception, so the calling button
// appends nothing.
QString TF_FiltroGlobal::valorConvertido(const QString& campo, const QString& valor) const {
    const db::Field* field = MTable ? MTable->findField(campo) : nullptr;
    const db::DataType tipo = field ? field->dataType() : db::DataType::Text;
    if (tipo == db::DataType::Text)
        return aspasSimples(valor);
    if (tipo == db::DataType::DateTime) {
        const QDate dia = leData(valor);
        if (!dia.isValid()) {
            ui::recusa(QStringLiteral("Data Inválida!\nEstilo válido : DD/MM/AAAA"), ui::MsgType::Error);
        }
        // The date is written out again from the parsed value, so 5/3/24 goes in as 05/03/2024
        // whatever form was typed.
        return QStringLiteral("TO_DATE('") + dia.toString(QStringLiteral("dd/MM/yyyy")) +
               QStringLiteral("', 'DD-MM-YYYY')");
    }
    // Anything else takes a number only, whatever was typed around it.
    static const QRegularExpression numero(QStringLiteral("^[+-]?\\d+([.,]\\d+)?$"));
    // One decimal separator is allowed and none for thousands: "512,4" becomes 512.4, while
    // "1.234,5" is refused.
    const QString texto = valor.trimmed();
    if (!numero.match(texto).hasMatch()) {
        ui::recusa(QStringLiteral("Valor numérico inválido!"), ui::MsgType::Error);
    }
    return QString(texto).replace(QLatin1Char(','), QLatin1Char('.'));
}

// Builds one comparison with a leading blank, so that it can follow whatever the criterion already
// holds. With the field Idade, the operator >= and the value 18 it gives "Idade" >= 18 after that
// blank.
QString TF_FiltroGlobal::Expressao(const QString& titulo, const QString& operador) {
    const QString valor = ui::inputBox(titulo, {}, {});
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        ui::messageDlg(QStringLiteral("Selecione um campo disponível!"), ui::MsgType::Error, ui::Ok);
        return {};
    }
    if (valor.isEmpty())
        return {};
    return QLatin1Char(' ') + framework::campoEntreAspas(campo) + QLatin1Char(' ') + operador +
           QLatin1Char(' ') + valorConvertido(campo, valor);
}

// The value is quoted as text whatever the field's type, without valorConvertido. Having no field
// selected is raised as an error here, so acrescenta is not reached.
QString TF_FiltroGlobal::ExpressaoLike(int opcao) {
    const QString campo = campoSelecionado();
    if (campo.isEmpty())
        throw db::Error("Nenhum campo foi selecionado !");
    const QString titulos[] = {QStringLiteral("Iniciado por"), QStringLiteral("Contendo"),
                               QStringLiteral("Finalizado por")};
    const QString valor = ui::inputBox(titulos[std::clamp(opcao, 1, 3) - 1], {}, {});
    if (valor.isEmpty())
        return {};
    const QString texto = valor.trimmed();
    // For "Silva" the patterns are Silva% for option 1, %Silva% for 2 and %Silva for 3. A % or _
    // typed by the user also works as a wildcard, since nothing escapes it.
    const QString padrao = opcao == 1   ? texto + QLatin1Char('%')
                           : opcao == 2 ? QLatin1Char('%') + texto + QLatin1Char('%')
                                        : QLatin1Char('%') + texto;
    return QLatin1Char(' ') + framework::campoEntreAspas(campo) + QStringLiteral(" like ") +
           aspasSimples(padrao);
}

void TF_FiltroGlobal::SpeedButton3Click() {
    acrescenta(Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")));
}

void TF_FiltroGlobal::SpeedButton6Click() {
    acrescenta(Expressao(QStringLiteral("Diferente de"), QStringLiteral("<>")));
}

void TF_FiltroGlobal::SpeedButton14Click() {
    acrescenta(Expressao(QStringLiteral("Menor que"), QStringLiteral("<")));
}

void TF_FiltroGlobal::SpeedButton16Click() {
    acrescenta(Expressao(QStringLiteral("Maior que"), QStringLiteral(">")));
}

void TF_FiltroGlobal::SpeedButton13Click() {
    acrescenta(Expressao(QStringLiteral("Menor ou igual a"), QStringLiteral("<=")));
}

void TF_FiltroGlobal::SpeedButton15Click() {
    acrescenta(Expressao(QStringLiteral("Maior ou igual a"), QStringLiteral(">=")));
}

void TF_FiltroGlobal::SpeedButton7Click() {
    acrescenta(ExpressaoLike(1));
}

void TF_FiltroGlobal::SpeedButton11Click() {
    acrescenta(ExpressaoLike(2));
}

void TF_FiltroGlobal::SpeedButton10Click() {
    acrescenta(ExpressaoLike(3));
}

void TF_FiltroGlobal::SpeedButton12Click() {
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        ui::messageDlg(QStringLiteral("Selecione um campo disponível!"), ui::MsgType::Error, ui::Ok);
        return;
    }
    const QString inicial = ui::inputBox(QStringLiteral("Valor Inicial"), {}, {});
    const QString ultimo = ui::inputBox(QStringLiteral("Valor Final"), {}, {});
    // Both bounds are converted before anything is appended, so a refused one leaves the criterion
    // as it was. For 18 and 65 the piece ends in BETWEEN 18 AND 65.
    const QString de = valorConvertido(campo, inicial);
    const QString ate = valorConvertido(campo, ultimo);
    acrescenta(QLatin1Char(' ') + framework::campoEntreAspas(campo) + QStringLiteral(" BETWEEN ") + de +
               QStringLiteral(" AND ") + ate);
}

void TF_FiltroGlobal::SpeedButton9Click() {
    acrescenta(QStringLiteral(" AND "));
}

void TF_FiltroGlobal::SpeedButton8Click() {
    acrescenta(QStringLiteral(" OR "));
}

void TF_FiltroGlobal::SpeedButton4Click() {
    acrescenta(QStringLiteral(" ( "));
}

void TF_FiltroGlobal::SpeedButton5Click() {
    acrescenta(QStringLiteral(" ) "));
}

void TF_FiltroGlobal::SpeedButton1Click() {
    MemoWhere->setText({});
}

// Undoes every change made to the criterion since Filtro opened the window.
void TF_FiltroGlobal::SpeedButton2Click() {
    MemoWhere->setText(StrWhere);
}

// Moves the selected field from the free list to the chosen one, so it can't be picked twice. The
// direction becomes part of the entry's text, the form that B_RemoveClick, ordenacaoSql and
// B_OKClick take apart again.
void TF_FiltroGlobal::B_adicionaClick() {
    const int i = ListFieldOrder->itemIndex();
    if (i < 0)
        return;
    const QString campo = ListFieldOrder->item(i)->text();
    ListFieldOrder->remove(i);
    ListFieldOrderSelect->add(ckDesc->isChecked() ? campo + Desc : campo);
}

void TF_FiltroGlobal::B_RemoveClick() {
    const int i = ListFieldOrderSelect->itemIndex();
    if (i < 0)
        return;
    QString campo = ListFieldOrderSelect->item(i)->text();
    ListFieldOrderSelect->remove(i);
    // The suffix goes before the field returns to the free list, which holds bare names; otherwise
    // a later descending choice would add it a second time.
    if (campo.endsWith(Desc, Qt::CaseInsensitive))
        campo.chop(Desc.size());
    ListFieldOrder->add(campo);
}

// Entries keep their order in the list, which sets the sort priority: "Nome desc" followed by
// "Idade" gives "Nome" desc,"Idade".
QString TF_FiltroGlobal::ordenacaoSql() const {
    // Every field is quoted as the criteria quote them, with or without
    // blanks in its name; desc stays outside the quotes.
    QStringList ordem;
    for (QString entrada : ListFieldOrderSelect->items()) {
        const bool descendente = entrada.endsWith(Desc, Qt::CaseInsensitive);
        if (descendente)
            entrada.chop(Desc.size());
        // A double quote inside a name is doubled, as SQL asks within a quoted identifier.
        entrada.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        ordem << QLatin1Char('"') + entrada + QLatin1Char('"') + (descendente ? Desc : QString());
    }
    return ordem.join(QLatin1Char(','));
}

// Builds the final statement and a trial version of it, checks the criterion and the ordering, and
// closes the window only when the trial opens. On failure the exception skips the closing lines,
// so the user can correct the text and try again.
void TF_FiltroGlobal::B_OKClick() {
    const QString criterio = Criterio();
    const bool temCriterio = !criterio.trimmed().isEmpty();
    const bool temExtra = !CONDICAO_EXTRA.trimmed().isEmpty();
    // Each part gets its own brackets because AND binds tighter than OR. With the criterion A = 1
    // OR B = 2 and the extra condition C = 3, the result is (A = 1 OR B = 2) AND (C = 3); without
    // brackets, rows with A = 1 would escape the extra condition.
    QString condicao;
    if (temCriterio && temExtra)
        condicao =
            QLatin1Char('(') + criterio + QStringLiteral(") AND (") + CONDICAO_EXTRA + QLatin1Char(')');
    else if (temCriterio || temExtra)
        condicao = QLatin1Char('(') + (temCriterio ? criterio : CONDICAO_EXTRA) + QLatin1Char(')');
    const QString ordem = ordenacaoSql();
    // The base statement becomes a derived table, so the criterion and the ordering refer to its
    // output columns and it can have a WHERE of its own.
    const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    const QString ordenacao =
        ordem.isEmpty() ? QString() : QStringLiteral("/* Clausula ORDER BY */ order by ") + ordem;
    // The trial differs from the final statement only by the false condition 1 = 0, so the
    // database checks the whole text but returns no rows. It stands outside the brackets, where an
    // OR in the criterion can't get round it.
    const QString teste =
        base +
        (condicao.isEmpty() ? QStringLiteral(" where 1 = 0")
                            : QStringLiteral(" where ") + condicao + QStringLiteral(" and 1 = 0")) +
        ordenacao;
    // Set before the trial, so a failed one leaves text here too; Filtro hands it over only when
    // ModalResult is mrOk.
    ResultCommand =
        base + (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao) + ordenacao;
    try {
        // The criterion is the user's own text: only a plain condition over
        // the list's fields may reach the statement.
        const QStringList nomes = campos();
        framework::ValidaCriterio(criterio, nomes);
        // The ordering can come from setOrdenacao as well as from the lists, so its names are
        // compared with the query's fields too.
        for (QString entrada : ListFieldOrderSelect->items()) {
            if (entrada.endsWith(Desc, Qt::CaseInsensitive))
                entrada.chop(Desc.size());
            if (!nomes.contains(entrada, Qt::CaseInsensitive))
                throw db::Error(
                    QStringLiteral("Campo desconhecido na classificação: %1").arg(entrada).toStdString());
        }
        Query1->close();
        Query1->sql().clear();
        Query1->sql().add(teste);
        // Parameters are matched by name, and saved ones the trial statement doesn't mention are
        // passed over.
        for (const TParametroFiltro& p : ParametersValues)
            if (db::Param* param = Query1->params().find(p.Nome))
                param->setValue(p.Valor);
        Query1->open();
        Query1->close();
    } catch (const db::ConnectionLost&) {
        throw; // the criterion is not at fault
    } catch (const std::exception& e) {
        ui::recusa(QStringLiteral("Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\n") +
                       QString::fromUtf8(e.what()),
                   ui::MsgType::Error);
    }
    // Filtro reads this member, not the value given to done, to tell whether the user confirmed.
    ModalResult = ui::mrOk;
    done(ui::mrOk);
}

void TF_FiltroGlobal::B_CancelaClick() {
    ModalResult = ui::mrCancel;
    done(ui::mrCancel);
}

VORTA_FORM(TF_FiltroGlobal) {
    return new TF_FiltroGlobal(owner);
}
