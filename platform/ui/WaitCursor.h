#pragma once

#include <functional>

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

// Runs work that mostly waits (an outside service) on a worker thread while
// the windows go on painting under the hourglass; keys and clicks are held
// back until it ended. Returns when it ended, rethrowing what it threw. Away
// from the screens' thread, or without an application, it simply runs work.
void runKeepingWindowsAlive(const std::function<void()>& work);

} // namespace ui
