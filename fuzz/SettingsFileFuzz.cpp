// Fuzz target: the settings file reader. Whatever it reads holds no control
// byte but tabs, and no message it gives (its own or a setting's check) does.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app/Options.h"
#include "engine/settings/Settings.h"

namespace {
void MustBePrintable(const std::string& text, bool tabs) {
    for (unsigned char c : text)
        if ((c < 0x20 && !(tabs && c == '\t')) || c == 0x7f) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Engine::Options options;
    std::string error = Engine::ParseSettingsText(text, "settings file 'fuzz.txt'", options);
    MustBePrintable(error, false);
    if (!error.empty()) return 0;
    for (auto& [key, value] : options.settings) {
        if (key.empty()) std::abort();
        MustBePrintable(key, true);
        MustBePrintable(value, true);
        if (auto bad = Engine::Settings::Check(key, value)) MustBePrintable(*bad, false);
    }
    return 0;
}
