/*
 * Takes counts from many threads at once: Request and Text share a mutex, while the connection and
 * store error counters are relaxed atomics that callers change without waiting for it.
 */
#pragma once
// Counters of the server, shown at GET /metrics in the Prometheus text format.

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace Cloud {

class Metrics {
public:
    /// Upper bounds of the latency buckets, seconds.
    static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.002, 0.005, 0.01, 0.02,
                                                        0.05,   0.1,   0.25,  0.5,   1,    5};
    void Request(int status, double seconds);
    void StoreError() { _storeErrors.fetch_add(1, std::memory_order_relaxed); }
    void ConnectionOpened() { _open.fetch_add(1, std::memory_order_relaxed); }
    // Must follow each ConnectionOpened once, or the gauge drifts.
    void ConnectionClosed() { _open.fetch_sub(1, std::memory_order_relaxed); }
    void ConnectionRefused() { _refused.fetch_add(1, std::memory_order_relaxed); }
    int64_t OpenConnections() const { return _open.load(std::memory_order_relaxed); }
    std::string Text() const;

private:
    mutable std::mutex _mutex;
    std::map<int, uint64_t> _byStatus;
    // In the order of kBuckets; each holds the requests at or under its bound, so none holds those
    // above the last.
    std::array<uint64_t, kBuckets.size()> _buckets{};
    uint64_t _count = 0;
    double _sum = 0;
    std::atomic<int64_t> _open{0};
    std::atomic<uint64_t> _refused{0};
    std::atomic<uint64_t> _storeErrors{0};
};

}  // namespace Cloud
