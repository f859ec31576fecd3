#pragma once

#include "platform/report/Document.h"
#include "platform/report/Report.h"

#include <optional>

class QWidget;

namespace report {

// Pages laid out before a generation shows its progress dialog.
inline constexpr int PagesWithoutProgress = 5;

// Generates the report under the hourglass. Once it runs past a few pages a
// progress dialog counts them and offers "Cancelar"; empty when the user
// cancelled, so nothing is printed or written.
std::optional<Document> generateWithProgress(Report& report, QWidget* parent = nullptr);

} // namespace report
