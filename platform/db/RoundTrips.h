#pragma once

#include <cstddef>
#include <cstdio>

struct pg_conn;

namespace db {

// Counts the round trips a connection makes while it is watched, from libpq's
// protocol trace: a run of messages from us followed by the server's answer
// is one. For benchmarks and tests; the trace costs time.
class RoundTripCounter {
public:
    explicit RoundTripCounter(pg_conn* conn);
    ~RoundTripCounter();
    RoundTripCounter(const RoundTripCounter&) = delete;
    RoundTripCounter& operator=(const RoundTripCounter&) = delete;

    // Round trips so far (the trace goes on).
    int count();

private:
    pg_conn* conn_;
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* trace_ = nullptr;
};

} // namespace db
