#pragma once
// What the sign-in remembers about the mirrored documents across runs:
// "<key>.unsent"       a local save of the document is not acknowledged by the cloud
// "<key>.before-sync"  the local text a cloud copy last replaced
#include <string>

namespace Account::SyncMarks {

bool IsUnsent(const std::string& key);
/// Marks the document as not in the cloud (written at once, before the upload).
void MarkUnsent(const std::string& key);
void ClearUnsent(const std::string& key);
/// Keeps `text` aside as the local copy replaced by the cloud's.
void KeepBeforeSync(const std::string& key, const std::string& text);
std::string BeforeSync(const std::string& key);

}  // namespace Account::SyncMarks
