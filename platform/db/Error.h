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
    // What a window closed after the loss tells, in the interface language.
    static std::string unsavedText();
};

// Whether a failure with this SQLSTATE means the session is over.
bool endsSession(const std::string& sqlState);

// A value that cannot be read as the requested type ("abc" as an integer).
class ConversionError : public Error {
public:
    using Error::Error;
};

// What a text failed to be read as.
enum class Conversion { Integer, Number, Date };
// The error for a text that is not a valid integer, number or date, worded in
// the interface language, as the user meets it in a control or a message.
ConversionError conversionError(Conversion kind, const std::string& text);
// The language of those texts and of the lost-connection message:
// 1 Portuguese (until set), 2 Spanish, 3 English.
void setConversionLanguage(int language);

// Ends an operation silently: the user has already been told why.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace db
