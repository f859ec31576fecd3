/*
 * Counts the request-and-answer turns of a libpq connection by sending its protocol trace to a
 * memory stream and scanning the text gathered so far.
 */
#include "RoundTrips.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace db {

RoundTripCounter::RoundTripCounter(pg_conn* conn) : conn_(conn), trace_(open_memstream(&buffer_, &size_)) {
    if (!trace_)
        throw std::runtime_error("cannot trace the connection");
    PQtrace(conn_, trace_);
    PQsetTraceFlags(conn_, PQTRACE_SUPPRESS_TIMESTAMPS);
}

RoundTripCounter::~RoundTripCounter() {
    // libpq must let go of the stream before it closes, and fclose may still move the buffer, so
    // the free comes last.
    PQuntrace(conn_);
    std::fclose(trace_);
    std::free(buffer_);
}

int RoundTripCounter::count() {
    // The stream brings buffer_ and size_ up to date only on a flush or close.
    std::fflush(trace_);
    // Each line starts with its direction: 'F' from us, 'B' from the server.
    int roundTrips = 0;
    char previous = 0;
    for (std::string_view text(buffer_, size_); !text.empty();) {
        const std::size_t end = text.find('\n');
        const char direction = text.front();
        // Messages F F B B F B count as 2.
        if (direction == 'B' && previous == 'F')
            ++roundTrips;
        if (direction == 'B' || direction == 'F')
            previous = direction;
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return roundTrips;
}

} // namespace db
