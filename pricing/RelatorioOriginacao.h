#pragma once

#include "framework/RelatorioPadrao.h"
#include "platform/report/Report.h"

// What the designed reports of the origination price modules share: the
// page with quarter-inch margins, the header with the company logo, the
// title and a rule, and the footer with the system's name, the user, the
// issue date and time and the page number. Geometry in millimetres.
namespace pricing {

struct Moldura {
    report::Image* logotipo;
    report::Label* titulo;
    // Filled with the session user before each print.
    report::Label* usuario;
};

// Sets up the page, the header band (of that height) and the footer band.
Moldura moldaRelatorio(report::Report& relatorio, report::Orientation orientacao, const QString& titulo,
                       double alturaCabecalho);

using framework::campo;
using framework::rotulo;

// The money values of the reports: currency, thousands and two decimals.
inline constexpr const char* FormatoValor = "$#,0.00;-$#,0.00";

} // namespace pricing
