#pragma once

#include "Types.h"

#include <QHash>
#include <deque>
#include <optional>

namespace soap {

// The two registries a SOAP client needs: interfaces with their operations,
// and types (contract classes, enumerations, sequence and text types) found
// by class or type name and by namespace plus XML name. A later registration
// for the same interface adds to the earlier ones; a namespace plus XML name
// that several bindings register resolves to the first registration (the
// copies agree in content). Class and type names belong to the unit that
// declares them: two units may each have their own "Empresa2".
class Registry {
public:
    // The unit whose classes and types the following registrations declare.
    void beginUnit(const QString& unit) { unit_ = unit; }

    // Interface registry.
    void registerInterface(const QString& name, const QString& guid, const QString& ns,
                           const QString& encoding);
    void registerDefaultSoapAction(const QString& interfaceName, const QString& action);
    void registerDocumentStyle(const QString& interfaceName);
    // Declares an operation (its parameters and result types) on a registered interface.
    void declareOperation(const QString& interfaceName, Operation op);
    void registerMethodInfo(const QString& interfaceName, const QString& operationName,
                            const QString& returnName, bool optional, bool nillable,
                            bool unqualified = false);
    // `elementName` is a parameter's name or the operation's return name (the result).
    void registerParamInfo(const QString& interfaceName, const QString& operationName,
                           const QString& elementName, const QString& ns, const QString& itemName,
                           bool nillable, bool unqualified = false);

    // Type registry.
    void registerContract(const ContractInfo& contract); // field-carrying class, then twin
    void registerItemName(const QString& className, const QString& fieldName, const QString& itemName);
    void registerEnum(const EnumInfo& e);
    void registerType(const TypeInfo& t);

    const Interface* interface(const QString& name) const;
    QStringList interfaceNames() const; // in registration order
    const ContractInfo* contract(const QString& ns, const QString& xmlName) const;
    // By a unit's class name, field-carrying class or element twin.
    const ContractInfo* contractByClass(const QString& unit, const QString& className) const;
    const EnumInfo* enumeration(const QString& ns, const QString& xmlName) const;
    const EnumInfo* enumByTypeName(const QString& unit, const QString& typeName) const;
    const TypeInfo* type(const QString& ns, const QString& xmlName) const;
    const TypeInfo* typeByName(const QString& unit, const QString& typeName) const;

    struct Counts {
        int interfaces = 0;
        int operations = 0;
        int methodInfos = 0;
        int paramInfos = 0;
        int classes = 0; // class registrations: carrying classes and twins
        int contracts = 0;
        int enums = 0;
        int types = 0;
        int itemNames = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    Interface& iface(const QString& name);
    static QString key(const QString& ns, const QString& name) { return ns + QLatin1Char('\x1f') + name; }

    QString unit_;
    std::deque<Interface> interfaces_;
    std::deque<ContractInfo> contracts_;
    std::deque<EnumInfo> enums_;
    std::deque<TypeInfo> types_;
    QHash<QString, Interface*> interfaceByName_;
    QHash<QString, const ContractInfo*> contractByKey_;
    QHash<QString, ContractInfo*> contractByClass_;
    QHash<QString, const EnumInfo*> enumByKey_;
    QHash<QString, const EnumInfo*> enumByName_;
    QHash<QString, const TypeInfo*> typeByKey_;
    QHash<QString, const TypeInfo*> typeByName_;
    Counts counts_;
};

// The library's own registry: each library that links this layer has its own.
Registry& registry();

} // namespace soap
