#pragma once
#include <filesystem>
#include <string>

namespace Support {

/// A new, empty folder of its own under the system's temp folder, removed with
/// everything in it when the object goes. Safe under parallel test runs: the
/// name is made unique by the system (mkdtemp).
class TempDir {
public:
    /// `tag` goes into the folder's name to tell tests apart when one is left behind.
    explicit TempDir(const std::string& tag = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::string str() const { return _path.string(); }
    /// A path inside the folder.
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

/// The name of the running test ("Suite.Name"), for tags and messages.
std::string CurrentTestName();

}  // namespace Support
