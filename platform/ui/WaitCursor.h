#pragma once

namespace ui {

// The hourglass while long work runs; the previous cursor comes back when the
// scope ends, also through an exception. Scopes nest.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace ui
