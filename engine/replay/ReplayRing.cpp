/*
 * Picks unused file names in one folder and deletes the oldest files there once more than `_keep`
 * carry the extension.
 */
#include "engine/replay/ReplayRing.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace Engine::Replay {

std::string ReplayRing::NextPath(const std::string& stem) const {
    std::error_code ec;
    fs::path base = fs::path(_folder) / stem;
    fs::path path = base.string() + _extension;
    // Suffixes start at 2: with run.x taken, the next try is run-2.x. An error makes exists return
    // false, which ends the search.
    for (int n = 2; fs::exists(path, ec) && n < 10000; ++n) path = base.string() + "-" + std::to_string(n) + _extension;
    return path.string();
}

void ReplayRing::Trim() const {
    std::error_code ec;
    struct Entry {
        fs::file_time_type time;
        fs::path path;
    };
    std::vector<Entry> files;
    for (auto it = fs::directory_iterator(_folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != _extension) continue;
        files.push_back({it->last_write_time(ec), it->path()});
    }
    if (static_cast<int>(files.size()) <= _keep) return;
    // Oldest first; names (which start with the time) break ties.
    std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) {
        return a.time != b.time ? a.time < b.time : a.path < b.path;
    });
    // With 5 files and `_keep` 3, i = 0 and 1 pass the test, so the two oldest go. A failed
    // removal does not stop the others.
    for (size_t i = 0; i + static_cast<size_t>(_keep) < files.size(); ++i) fs::remove(files[i].path, ec);
}

}  // namespace Engine::Replay
