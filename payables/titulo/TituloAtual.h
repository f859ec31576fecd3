#pragma once

namespace db {
class Query;
} // namespace db

// What the title detail's pages read of it: the title row, the title
// browser's current row that the detail edits. The detail implements it; a
// page takes it instead of the form, so it never sees another page.
class TituloAtual {
public:
    virtual ~TituloAtual() = default;

    virtual db::Query& titulo() const = 0;
};
