#include "Error.h"

namespace db {

namespace {

int conversionLanguage = 1;

} // namespace

void setConversionLanguage(int language) {
    conversionLanguage = language;
}

ConversionError conversionError(Conversion kind, const std::string& text) {
    static const char* const texts[3][3] = {
        {"não é um valor inteiro válido", "não é um valor numérico válido", "não é uma data válida"},
        {"no es un valor entero válido", "no es un valor numérico válido", "no es una fecha válida"},
        {"is not a valid integer", "is not a valid number", "is not a valid date"},
    };
    const int language = conversionLanguage >= 1 && conversionLanguage <= 3 ? conversionLanguage : 1;
    return ConversionError("'" + text + "' " + texts[language - 1][static_cast<int>(kind)]);
}

} // namespace db
