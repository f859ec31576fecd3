/*
 * Sends cached changes; on failure, an Unmodified current row cancels them, any other returns to
 * editing, and the error is rethrown.
 */
#include "ApplyNow.h"

#include "Query.h"

namespace db {

void applyNow(Query& q) {
    try {
        q.applyUpdates();
    } catch (...) {
        if (q.isOpen() && !q.isEditing()) {
            if (q.updateStatus() == Query::UpdateStatus::Unmodified)
                q.cancelUpdates();
            else
                q.edit();
        }
        throw;
    }
}

} // namespace db
