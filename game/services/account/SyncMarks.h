#pragma once
// What the sign-in remembers about the mirrored documents across runs:
// "<key>.unsent"       a local save of the document is not acknowledged by the cloud
// "<key>.before-sync"  the local (or cloud) text the other copy last replaced
// "<key>.version"      the cloud version the local document was last in step with
// "<key>.saved-at"     when the document was last saved here (ms since the epoch)
#include <cstdint>
#include <string>

namespace Account::SyncMarks {

bool IsUnsent(const std::string& key);
/// Marks the document as not in the cloud, on disk before the save it guards.
void MarkUnsent(const std::string& key);
void ClearUnsent(const std::string& key);
/// Keeps `text` aside as the copy that lost to the other one.
void KeepBeforeSync(const std::string& key, const std::string& text);
std::string BeforeSync(const std::string& key);
/// The cloud version the local copy builds on (empty: none known).
std::string Version(const std::string& key);
void SetVersion(const std::string& key, const std::string& version);
/// When the local copy was last saved (0: unknown).
int64_t SavedAt(const std::string& key);
void SetSavedAt(const std::string& key, int64_t millis);
int64_t NowMillis();

}  // namespace Account::SyncMarks
