#pragma once

#include "Params.h"

#include <functional>
#include <string>

namespace db {

// Sees every statement a query runs, its saves included (its text with "$n"
// parameters and the values), before it runs, while set; null stops it. For
// the benchmarks, which replay a screen's statements by plain libpq.
using StatementWatch = std::function<void(const std::string& sql, const Params& params)>;
void watchStatements(StatementWatch watch);
// Shows a statement about to run to the watch, when one is set.
void showToWatch(const std::string& sql, const Params& params);

} // namespace db
