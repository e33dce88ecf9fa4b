#include "game/userdata/DocumentStore.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/DateTime.h"

namespace UserData::detail {

std::string KeepAside(const std::string& key, const std::string& text, const std::string& tag,
                      const std::string& reason) {
    const auto now = Engine::DateTime::UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    const std::string base = Engine::Prefs::FilePath(key) + "." + tag + "-" + stamp;
    std::string path = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(path, ec) && n < 1000; ++n) path = base + "-" + std::to_string(n);
    const bool kept = Engine::Prefs::WriteFileAtomic(path, text);
    Engine::Log::Error("Player data \"" + key + "\" is unreadable (" + reason + "); " +
                       (kept ? "kept a copy at " + path : std::string("could not keep a copy")) +
                       "; it is not used");
    return kept ? path : std::string();
}

}  // namespace UserData::detail
