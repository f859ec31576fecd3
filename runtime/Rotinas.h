#pragma once

#include <QChar>
#include <QString>

// Text layout for fixed-column printouts. "Blank" is the space character only.

// The digits 0 to 9 of the text, in order.
QString SomenteNumeros(const QString& texto);

QString TiraEspacos(const QString& texto);
QString TiraEspacosEsquerda(const QString& texto);
QString TiraEspacosDireita(const QString& texto);

// n copies of the character; empty when n <= 0.
QString Replica(QChar caractere, int n);

// The layout routines trim the text but count the fill from its untrimmed
// length, so a text given with surrounding blanks comes out shorter than n.
QString AlinhaDireita(const QString& texto, int n);
QString AlinhaEsquerda(const QString& texto, int n);
QString CompletaDireita(const QString& texto, int n);
QString Centraliza(const QString& texto, int n);
QString ZerosEsquerda(const QString& texto, int n);

// Check digits of bank payment documents. Except for DigitoVerificador, a
// character that is not a digit throws db::ConversionError.

// The general check digit (position 5) of a 44-digit bar code; false for
// any other length.
bool ValidaCodigoBarras(const QString& codigo);
// The check digits of the three fields of a 47-digit typeable line; false for
// any other length.
bool ValidaLinhaDigitavel(const QString& linha);
// Modulo 11 with weights 2 to 7 over at most 7 digits; a text that does not
// fill exactly 7 positions once zero-filled throws db::ConversionError.
QString DigitoModulo11Peso7(const QString& texto);
// Modulo 10 or 11 over the digits of the text, skipping anything else; 0 for
// any other modulus.
int DigitoVerificador(const QString& texto, int modulo);

// CPF (11 digits) and CNPJ (14 digits) check digits. The document may be
// written with its usual dots, slash, dash and blanks; any other character,
// another number of digits or one digit repeated throughout is not valid.
bool ValidaCPF(const QString& documento);
bool ValidaCNPJ(const QString& documento);
