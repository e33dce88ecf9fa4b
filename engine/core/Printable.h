#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace Engine {

/// `text` fit for one log line: control bytes (and DEL) become "\xNN", and a
/// backslash becomes "\\", so authored text cannot forge or break lines.
inline std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace Engine
