/*
 * Asks the database for the three denial flags in one query and turns them into booleans.
 */
#include "Direitos.h"

#include "platform/db/Query.h"

namespace framework {

Direitos LeDireitos() {
    db::Query direitos;
    direitos.sql().add(QStringLiteral("SELECT nvl(vorta_pkg_vorta.get_no_insert(), 0) NO_INSERT,"));
    direitos.sql().add(QStringLiteral("       nvl(vorta_pkg_vorta.get_no_update(), 0) NO_UPDATE,"));
    direitos.sql().add(QStringLiteral("       nvl(vorta_pkg_vorta.get_no_delete(), 0) NO_DELETE"));
    direitos.sql().add(QStringLiteral("  FROM dual"));
    direitos.open();
    const auto negado = [&](const char16_t* coluna) {
        return direitos.field(coluna).asDecimal() == db::Decimal(1);
    };
    // Filled by position: the order must follow the fields of Direitos, or rights would be swapped
    // without a compile error.
    return {negado(u"NO_INSERT"), negado(u"NO_UPDATE"), negado(u"NO_DELETE")};
}

} // namespace framework
