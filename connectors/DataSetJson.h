#pragma once

#include <nlohmann/json.hpp>

namespace db {
class Query;
}

// Rows of a query as JSON, as the outside APIs expect them: one member per
// column in column order, named after the column in lower case; texts as
// strings (null: ""), whole numbers as numbers (null: 0), decimals as numbers
// (null: null), date-times as "yyyy-mm-dd hh:nn:ss" (null: null), blobs as
// arrays of byte values.
namespace dataset_json {

// The current row.
nlohmann::ordered_json linha(db::Query& query);
// Every row from the first, as an array; discarded (no value at all) when the
// query has no rows, so that the caller leaves the member out.
nlohmann::ordered_json linhas(db::Query& query);

} // namespace dataset_json
