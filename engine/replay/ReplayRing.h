#pragma once
#include <string>

namespace Engine::Replay {

/// A folder that keeps the newest few replays.
class ReplayRing {
public:
    ReplayRing(std::string folder, std::string extension, int keep)
        : _folder(std::move(folder)), _extension(std::move(extension)), _keep(keep) {}
    /// A free path "<folder>/<stem><extension>" (a number is added when taken).
    std::string NextPath(const std::string& stem) const;
    /// Removes the oldest files with the extension beyond the newest `keep`.
    void Trim() const;
    const std::string& folder() const { return _folder; }

private:
    std::string _folder, _extension;
    int _keep;
};

}  // namespace Engine::Replay
