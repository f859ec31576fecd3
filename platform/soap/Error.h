#pragma once

#include <stdexcept>
#include <string>

namespace soap {

// A message that does not match its registered description, or a description
// that cannot be used: malformed XML, unknown elements, wrong value types.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A SOAP fault sent by the service; what() is the fault string.
class Fault : public Error {
public:
    Fault(const std::string& faultString, std::string faultCode, std::string detail = {})
        : Error(faultString), code_(std::move(faultCode)), detail_(std::move(detail)) {}
    const std::string& code() const { return code_; }
    const std::string& detail() const { return detail_; }

private:
    std::string code_;
    std::string detail_;
};

// The transport failed or the service answered with an HTTP error and no fault.
class TransportError : public Error {
public:
    using Error::Error;
};

} // namespace soap
