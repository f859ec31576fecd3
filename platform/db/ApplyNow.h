#pragma once

namespace db {

class Query;

// Writes at once what a query with cached updates holds, for the screens
// that store each row as it is posted or deleted. Refused (another user
// holding the row, a rule of the server, a lost session), nothing is left
// looking stored: the row just posted is edited again with what was typed,
// for the next post to try again, and a deleted row comes back. The error
// goes on to the caller; the changes are the rows' saved state only after
// the caller's commitUpdates.
void applyNow(Query& q);

} // namespace db
