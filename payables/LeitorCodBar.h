#pragma once

#include "platform/db/Value.h"
#include "platform/serial/Port.h"

#include <QString>

// A workstation's bar-code reader settings, as its row in
// vorta_pcp.parametro_balanca holds them.
struct ParametroLeitor {
    QString porta_leitor;
    db::Value bits_segundos_leitor;
    db::Value bits_dados_leitor;
    db::Value Bits_Parada_leitor;
    QString Paridade_leitor;
    QString Controle_Fluxo_leitor;
};

// The port settings a row gives over the ones in force: a rate, data bits
// or flow control the row does not name keeps its setting. Throws
// serial::Error for what this system cannot use: one and a half stop bits,
// a port that is neither "COMn" nor a serial device.
serial::Settings ConfiguracaoLeitor(const serial::Settings& atual, const ParametroLeitor& parametro);

// The two lines shown when the reader cannot be set up or opened.
QString MensagemFalhaLeitor();
