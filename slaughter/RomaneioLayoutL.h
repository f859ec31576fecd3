#pragma once

// LAYOUT_L: the default packing list with the company on top, an item
// number and arroba weight per carcass, arroba totals per species and the
// weight classes priced with the lot's prices per arroba.
namespace slaughter {

class OrigemRomaneio;

// On the order detail's text printer, which the caller has set to 66 x 90 and
// opened; the caller shows the print dialog and closes the report. Sets the
// weighing range on the order detail.
void ImprimeRomaneioLayoutL(OrigemRomaneio& origem);

} // namespace slaughter
