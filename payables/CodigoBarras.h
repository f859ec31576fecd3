#pragma once

#include "platform/db/Decimal.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Reading bank slips and collection (utility and tax) bar codes: the checks,
// the slicing by a bank's field map and the decoding of a collection code.
// Plain functions over texts, so that every rule can be tested with vectors;
// the modality dialog shows their messages and writes their values.

// The entry check of a slip's bar-code edit, in bar-code (0) or
// typeable-line (1) layout: the message to show, empty when the entry holds.
// A bar code is exactly 44 digits, a typeable line exactly 47.
QString VerificaCodigoBoleto(const QString& texto, int leiaute);

// One row of a bank's field map, in application order.
struct FatiaCodigoBoleto {
    QString nomeCampo;
    int posicao = 0; // first character, from 1
    int tamanho = 0;
};

// A column of the modality row and the value the code gives it.
struct ValorCampoBoleto {
    QString nomeCampo;
    db::Value valor;
};

// What slicing a code gives: every column's value, or the message that
// refuses the code (then nothing may be written).
struct CorteCodigoBoleto {
    std::vector<ValorCampoBoleto> valores;
    QString erro;
};

// The type of a column of the modality row; nullopt when the row has none.
using TipoCampoBoleto = std::function<std::optional<db::DataType>(const QString& nomeCampo)>;

// Slices the code by the map rows. Several rows of one column join their
// raw text before it is converted once; VALOR_DOCUMENTO is read as a whole
// number of cents. Columns the field map may not fill are refused.
CorteCodigoBoleto CortaCodigoBoleto(const std::vector<FatiaCodigoBoleto>& mapa, const QString& texto,
                                    const TipoCampoBoleto& tipoCampo);

// Keys, the title, the amount, the paying bank and the form of payment are
// never taken from a scanned code.
bool CampoBoletoRecusado(const QString& nomeCampo);

// The decoded collection bar code.
struct TCodBarFEBRABAN {
    QString codigoBarra;
    QString linhaDigitavelBloco1;
    QString linhaDigitavelBloco2;
    QString linhaDigitavelBloco3;
    QString linhaDigitavelBloco4;
    QDate DataVencimento; // null when the code carries none
    db::Decimal Valor;
};

// Decodes a 44-digit collection bar code; emissao is the title's emission
// date (a due date before it is none; a null date accepts any). The message
// refuses the code; empty when the record is filled.
QString DecodificaCodBarArrecadacao(const QString& codigo, const QDate& emissao, TCodBarFEBRABAN& resultado);

// The due date a 44-digit collection code carries and the title accepts.
std::optional<QDate> VencimentoCodBar(const QString& codigo, const QDate& emissao);
bool VerificaVencimentoCodBar(const QString& codigo, const QDate& emissao);

// The modulus of a collection code by its value identifier (third digit).
int ModuloArrecadacao(const QString& codigo);

// The check of one typeable-line block of a collection code as it is left.
struct ChecagemBloco {
    enum class Falha { Nenhuma, Tamanho, Bloco1, Digito };
    Falha falha = Falha::Nenhuma;
    QString mensagem;
    bool erro = false; // an error dialog; otherwise a warning
};
ChecagemBloco VerificaBlocoArrecadacao(const QString& bloco, const QString& bloco1);

// The 44-digit bar code of four complete 12-character blocks; empty while
// they do not make 48 characters.
QString CodigoDosBlocos(const QString& b1, const QString& b2, const QString& b3, const QString& b4);
