#include "Format.h"

namespace db {

FormatSettings& formatSettings() {
    static FormatSettings settings;
    return settings;
}

} // namespace db
