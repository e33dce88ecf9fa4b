/*
 * Counts answered requests and prints all counters as one text page. Request changes the status
 * map, the buckets, the count and the sum under one mutex, and Text holds that mutex while reading
 * them, so these figures agree with each other on a page. The open, refused and store error
 * numbers are atomics outside the mutex and may already be a moment ahead.
 */
#include "server/Metrics.h"

#include <cstdio>

namespace Cloud {

void Metrics::Request(int status, double seconds) {
    std::lock_guard lock(_mutex);
    ++_byStatus[status];
    // Buckets are cumulative: 0.003 s adds to the bucket of 0.005 and to each wider one, nine in
    // all. A request of 7 s fits none of them.
    for (size_t i = 0; i < kBuckets.size(); ++i)
        if (seconds <= kBuckets[i]) ++_buckets[i];
    ++_count;
    _sum += seconds;
}

std::string Metrics::Text() const {
    std::string out;
    char line[512];
    std::lock_guard lock(_mutex);
    out += "# HELP tankfall_cloud_requests_total Requests answered, by status.\n"
           "# TYPE tankfall_cloud_requests_total counter\n";
    for (const auto& [status, n] : _byStatus) {
        // The cast makes the argument match %llu whatever type uint64_t is on the platform.
        std::snprintf(line, sizeof line, "tankfall_cloud_requests_total{status=\"%d\"} %llu\n", status,
                      static_cast<unsigned long long>(n));
        out += line;
    }
    out += "# HELP tankfall_cloud_request_seconds Time from a request's head to its answer.\n"
           "# TYPE tankfall_cloud_request_seconds histogram\n";
    for (size_t i = 0; i < kBuckets.size(); ++i) {
        std::snprintf(line, sizeof line, "tankfall_cloud_request_seconds_bucket{le=\"%g\"} %llu\n", kBuckets[i],
                      static_cast<unsigned long long>(_buckets[i]));
        out += line;
    }
    // A histogram's +Inf bucket must equal its count, so `_count` serves for both; requests over 5
    // s show up here.
    std::snprintf(line, sizeof line,
                  "tankfall_cloud_request_seconds_bucket{le=\"+Inf\"} %llu\n"
                  "tankfall_cloud_request_seconds_sum %.6f\n"
                  "tankfall_cloud_request_seconds_count %llu\n",
                  static_cast<unsigned long long>(_count), _sum, static_cast<unsigned long long>(_count));
    out += line;
    std::snprintf(line, sizeof line,
                  "# HELP tankfall_cloud_open_connections Connections open now.\n"
                  "# TYPE tankfall_cloud_open_connections gauge\n"
                  "tankfall_cloud_open_connections %lld\n",
                  static_cast<long long>(_open.load()));
    out += line;
    std::snprintf(line, sizeof line,
                  "# HELP tankfall_cloud_refused_connections_total Connections closed at once for a cap.\n"
                  "# TYPE tankfall_cloud_refused_connections_total counter\n"
                  "tankfall_cloud_refused_connections_total %llu\n",
                  static_cast<unsigned long long>(_refused.load()));
    out += line;
    std::snprintf(line, sizeof line,
                  "# HELP tankfall_cloud_store_errors_total Storage failures.\n"
                  "# TYPE tankfall_cloud_store_errors_total counter\n"
                  "tankfall_cloud_store_errors_total %llu\n",
                  static_cast<unsigned long long>(_storeErrors.load()));
    out += line;
    return out;
}

}  // namespace Cloud
