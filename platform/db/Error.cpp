/*
 * Words the errors of data access in one of three languages and tells which server failures end a
 * session. A single process-wide language setting is read when a message is built, so changing it
 * leaves existing errors as they are. A conversion error also keeps its kind and the raw text,
 * from which it can be built again once the field's caption is known.
 */
#include "Error.h"

namespace db {

namespace {

int conversionLanguage = 1;

} // namespace

void setConversionLanguage(int language) {
    // Stored unchecked; each reader falls back to 1 when the value is outside 1 to 3, which keeps
    // the table indexes in range.
    conversionLanguage = language;
}

ConversionError conversionError(Conversion kind, const std::string& text, const std::string& caption) {
    // Rows follow the language numbers and columns the order of the Conversion enumerators, so a
    // new enumerator needs a new column here. In language 3, "abc" as a Number with caption Price
    // gives: 'abc' is not a valid number for the field "Price".
    static const char* const texts[3][3] = {
        {"não é um valor inteiro válido", "não é um valor numérico válido", "não é uma data válida"},
        {"no es un valor entero válido", "no es un valor numérico válido", "no es una fecha válida"},
        {"is not a valid integer", "is not a valid number", "is not a valid date"},
    };
    static const char* const fields[3] = {" para o campo \"", " para el campo \"", " for the field \""};
    const int language = conversionLanguage >= 1 && conversionLanguage <= 3 ? conversionLanguage : 1;
    std::string message = "'" + text + "' " + texts[language - 1][static_cast<int>(kind)];
    if (!caption.empty())
        message += fields[language - 1] + caption + "\".";
    return ConversionError(message, kind, text);
}

ConversionError ConversionError::naming(const std::string& caption) const {
    // The kind is negative when the error was made through a constructor inherited from Error,
    // which leaves no input to word again.
    if (kind_ < 0 || caption.empty())
        return *this;
    return conversionError(static_cast<Conversion>(kind_), input_, caption);
}

ConnectionLost::ConnectionLost(const std::string& cause, std::string statement)
    : Error(
          [] {
              static const char* const texts[3] = {
                  "A conexão com o banco de dados foi perdida. Feche esta tela e entre novamente no "
                  "sistema.",
                  "Se perdió la conexión con la base de datos. Cierre esta pantalla y vuelva a entrar en "
                  "el sistema.",
                  "The connection to the database was lost. Close this window and log in to the system "
                  "again.",
              };
              const int language =
                  conversionLanguage >= 1 && conversionLanguage <= 3 ? conversionLanguage : 1;
              return std::string(texts[language - 1]);
          }(),
          "08006", cause, std::move(statement)) {}

std::string ConnectionLost::unsavedText() {
    static const char* const texts[3] = {
        "A conexão com o banco de dados foi perdida e o que não foi gravado se perdeu. As telas serão "
        "fechadas: entre novamente no sistema e abra a tela outra vez.",
        "Se perdió la conexión con la base de datos y lo que no se grabó se perdió. Las pantallas se "
        "cerrarán: vuelva a entrar en el sistema y abra la pantalla otra vez.",
        "The connection to the database was lost and what was not saved is lost. The windows will close: "
        "log in to the system again and open the window once more.",
    };
    const int language = conversionLanguage >= 1 && conversionLanguage <= 3 ? conversionLanguage : 1;
    return texts[language - 1];
}

// The 57P codes are compared in full because others of class 57, such as 57014 for a cancelled
// query, leave the session usable. An empty state gives false.
bool endsSession(const std::string& sqlState) {
    // Class 08 is the connection's own failure; 57P01 to 57P03 are the server
    // ending the session (terminated, shutting down, not accepting).
    return sqlState.starts_with("08") || sqlState == "57P01" || sqlState == "57P02" || sqlState == "57P03";
}

} // namespace db
