#pragma once

#include "platform/soap/Registry.h"

#include <span>
#include <vector>

namespace soapbindings {

// The namespaces the bindings name by setting instead of by whole address.
struct Namespaces {
    QString root;     // prefix of every data-contract namespace ("~path" in a description)
    QString target;   // the services' default target namespace ($target)
    QString arrays;   // sequences of simple items ($arrays)
    QString message;  // the byte-stream type ($message)
    QString meat;     // the meat-traceability service ($meat)
    QString monitor;  // the delivery-monitoring service ($monitor)
    QString payment;  // the freight-payment service ($payment)
    QString restFirm; // firm name ending the firm-specific REST namespace ($firm)

    // From the deployment settings.
    static Namespaces fromSettings();
    // "~Dominio.X" -> root + path, "$name..." -> setting + rest, anything else as it stands.
    QString expand(const QString& ref) const;
};

// Registers a binding described one registration per line:
//   interface <name> <guid> <ns> <encoding|-> <default action|-> [document]
//   op <name> <result type|-> [interface,...]   declares an operation
//   p <name> <type> [in-out|out]                  its parameters, in order
//   minfo <op> <return name> <flags>              method information
//   pinfo <op> <element> <ns|-> <item name|-> <flags|->
//   contract <ns> <xml name> <class> <element twin|->   then its fields:
//   f <name> <type> [always]
//   item <class> <field> <item name>              item element name of a sequence field
//   enum <ns> <xml name> <type name> <values...>
//   array <ns> <xml name> <type name> <array type>
//   text <ns> <name>  /  bytes <ns> <name>
//   use <ns> <xml name> <class> <element twin|->   a contract of the shared
//       catalogue, with the item name of each sequence field
//   useenum <ns> <xml name> <type name>          an enumeration of the catalogue
// Types: string int long short byte boolean double decimal dateTime any xmldoc
// variant stream, c|<ns>|<name> (contract), e|<ns>|<name> (enumeration),
// a:<item type> (sequence). A line that cannot be read is an error.
void registerDescription(soap::Registry& registry, const Namespaces& ns, const QString& unit,
                         std::span<const char* const> lines);

// A server module's interface line, the seven data-provider operations every
// such module publishes, then the module's own lines.
std::vector<const char*> withDataProvider(std::span<const char* const> interfaceLine,
                                          std::span<const char* const> own);

// The contracts and enumerations that several bindings declare, described
// once ("contract <ns> <xml name>" with its "f" lines; "enum <ns> <xml name>
// <values...>"); each binding registers its own copy through "use".
std::span<const char* const> catalogueLines();

} // namespace soapbindings
