#pragma once

#include "Object.h"
#include "Registry.h"

#include <QByteArray>
#include <vector>

namespace soap {

inline const char* const kEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
inline const char* const kSchemaInstanceNs = "http://www.w3.org/2001/XMLSchema-instance";

// Request envelope of one operation: the arguments in the order of its
// parameters (an empty value leaves the element out; Nil writes xsi:nil).
// Everything goes through QXmlStreamWriter, which escapes all text.
QByteArray writeRequest(const Registry& registry, const Interface& iface, const Operation& op,
                        const std::vector<Value>& args);

// The response envelope a service would answer (tests, fake services).
QByteArray writeResponse(const Registry& registry, const Interface& iface, const Operation& op,
                         const Value& result);
QByteArray writeFault(const QString& faultCode, const QString& faultString, const QString& detail = {});

// Reads a response envelope strictly against the operation's description:
// malformed XML, an unexpected element or a value of the wrong type is an
// Error; a SOAP fault becomes a Fault carrying the fault string.
Value readResponse(const Registry& registry, const Interface& iface, const Operation& op,
                   const QByteArray& xml);

// Reads the arguments of a request envelope (the service side of a fake, and
// a check that what we write reads back the same).
std::vector<Value> readRequest(const Registry& registry, const Interface& iface, const Operation& op,
                               const QByteArray& xml);

} // namespace soap
