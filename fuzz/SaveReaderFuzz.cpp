// Fuzz target: the reader of stored documents. Whatever reads must write back
// a text that reads to the same document.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/Log.h"
#include "game/userdata/DocumentCodec.h"

namespace {
template <class Doc>
void Check(const std::string& text) {
    Doc doc;
    std::string error;
    if (UserData::ParseText(text, doc, error) != UserData::ParseOutcome::Ok) return;
    const std::string once = UserData::ToText(doc);
    Doc again;
    if (UserData::ParseText(once, again, error) != UserData::ParseOutcome::Ok) std::abort();
    if (UserData::ToText(again) != once) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Log::SetStderr(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Check<UserData::DataBase>(text);
    Check<UserData::SoundAndMusic>(text);
    Check<UserData::TutorialData>(text);
    Check<UserData::OfflineRewardData>(text);
    Check<UserData::DungeonData>(text);
    return 0;
}
