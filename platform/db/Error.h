#pragma once

#include <stdexcept>
#include <string>

namespace db {

// A failure of the database or of a data-access call. what() is the server's
// own message, so that the error form can look it up; the rest is for the
// technical view.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::string sqlState = {}, std::string detail = {},
                   std::string statement = {})
        : std::runtime_error(message), sqlState_(std::move(sqlState)), detail_(std::move(detail)),
          statement_(std::move(statement)) {}

    const std::string& sqlState() const { return sqlState_; }
    const std::string& detail() const { return detail_; }
    const std::string& statement() const { return statement_; }

    // What the server named about the failure (empty when it named nothing):
    // the column, the constraint and the table.
    struct Names {
        std::string column;
        std::string constraint;
        std::string table;
    };
    const Names& names() const { return names_; }
    void setNames(Names names) { names_ = std::move(names); }
    // The caption of the field of the query whose write failed, when the
    // server named a column of it; the user knows the field by this.
    const std::string& fieldCaption() const { return fieldCaption_; }
    void setFieldCaption(std::string caption) { fieldCaption_ = std::move(caption); }

private:
    std::string sqlState_;
    std::string detail_;
    std::string statement_;
    Names names_;
    std::string fieldCaption_;
};

// The connection to the server is gone (the server ended the session, the
// network dropped). Every later statement on it fails the same way, so the
// user gets this one message, in the interface language, instead of whatever
// libpq said first; detail() keeps libpq's words for the technical view.
class ConnectionLost : public Error {
public:
    explicit ConnectionLost(const std::string& cause = {}, std::string statement = {});
    // What the library tells once, in the interface language, when the loss
    // closes its windows.
    static std::string unsavedText();
};

// Whether a failure with this SQLSTATE means the session is over.
bool endsSession(const std::string& sqlState);

// What a text failed to be read as.
enum class Conversion { Integer, Number, Date };

// A value that cannot be read as the requested type ("abc" as an integer).
class ConversionError : public Error {
public:
    using Error::Error;
    ConversionError(const std::string& message, Conversion kind, std::string input)
        : Error(message), kind_(static_cast<int>(kind)), input_(std::move(input)) {}
    // The same refusal naming the field the text was typed into; unchanged
    // when it came from no typed text or the caption is empty.
    ConversionError naming(const std::string& caption) const;

private:
    int kind_ = -1; // a Conversion, or -1
    std::string input_;
};

// The error for a text that is not a valid integer, number or date, worded in
// the interface language, as the user meets it in a control or a message;
// with a caption, it names the field too.
ConversionError conversionError(Conversion kind, const std::string& text, const std::string& caption = {});
// The language of those texts and of the lost-connection message:
// 1 Portuguese (until set), 2 Spanish, 3 English.
void setConversionLanguage(int language);

// Ends an operation silently: the user has already been told why.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace db
