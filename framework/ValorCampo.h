#pragma once

#include "platform/ui/Dialogs.h"

#include <QString>

class QDate;
class QWidget;

namespace db {
class Field;
class Value;
} // namespace db

// What every screen refuses of a typed value the same way: the message names
// the field by its caption, the focus goes back to the field's control and
// the operation ends silently, so nothing of it is written.
namespace framework {

[[noreturn]] void recusaCampo(QWidget* controle, const QString& texto,
                              ui::MsgType tipo = ui::MsgType::Warning);
// A count that must be above zero (heads, quantities).
void exigeMaiorQueZero(const db::Field& campo, const QString& rotulo, QWidget* controle);
// An amount, weight, price, fine or fee: zero is allowed, a negative is not.
void exigeNaoNegativo(const db::Field& campo, const QString& rotulo, QWidget* controle);
// A date outside its window (both ends included): the typed date stays in
// the field for the user to correct.
void exigeDataEntre(const db::Field& campo, const QString& rotulo, QWidget* controle, const QDate& inicio,
                    const QDate& fim);
// A code that names a row of another table and has none: the field takes
// back what it held, so leaving it again does not refuse again.
[[noreturn]] void recusaCodigo(QWidget* controle, const QString& rotulo, db::Field& codigo);

// The first visible, enabled data control of the screen bound to the field:
// where the focus goes back when the field's value is refused.
QWidget* controleDoCampo(QWidget* tela, const QString& campo);

// The screen's enabled data control bound to the field, with every tab that
// holds it brought to the front, so that the focus can go there.
QWidget* mostraCampo(QWidget* tela, const QString& campo);

QString textoMaiorQueZero(const QString& rotulo);
QString textoNaoNegativo(const QString& rotulo);
QString textoPercentual(const QString& rotulo);
// A part of another field's value (a discount of a weight) beyond that value.
QString textoNaoMaiorQue(const QString& rotulo, const QString& limite);
QString textoCodigoInexistente(const QString& rotulo, const QString& codigo);
QString textoDataEntre(const QString& rotulo, const QDate& inicio, const QDate& fim);

// The windows of the dates the screens take: a payment is not due more than
// ten years after the date it starts from.
constexpr int AnosMaximoVencimento = 10;

} // namespace framework
