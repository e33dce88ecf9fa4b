/*
 * Turns values into the text of the stored documents and reads date-times back. The writer appends
 * straight to the caller's string and keeps one flag, which says whether the next item needs a
 * comma first; values, keys and opening brackets all pass through that check. It does not check
 * nesting, so the caller must pair Begin with End and give a key before each object member.
 */
#include "game/userdata/JsonText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace UserData::Json {

namespace {
std::string FormatG(float value, int digits) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    return buf;
}
}  // namespace

std::string FloatText(float value) {
    if (std::isnan(value)) return "\"NaN\"";
    if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    if (value == 0) return "0.0";  // negative zero too
    std::string text = FormatG(value, 7);
    // Seven digits are tried first and kept only if they read back to the same float. 0.1f stays
    // "0.1"; 16777216 becomes "1.677722e+07", which reads back as 16777220, so nine digits are
    // used and give "16777216".
    if (std::strtof(text.c_str(), nullptr) != value) text = FormatG(value, 9);
    bool hasPointOrExponent = false;
    for (char& c : text) {
        if (c == 'e') c = 'E';
        if (c == '.' || c == 'E') hasPointOrExponent = true;
    }
    // Keeps whole numbers recognisable as floats: 3 is formatted as "3" and leaves as "3.0".
    if (!hasPointOrExponent) text += ".0";
    return text;
}

std::string DateTimeText(const Engine::DateTime& value) {
    using Engine::DateTime;
    char buf[64];
    const int64_t ticks = value.Ticks();
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", value.Year(), value.Month(), value.Day(),
                          value.Hour(), value.Minute(), value.Second());
    std::string s(buf, static_cast<size_t>(n));
    // The second modulo keeps the fraction non-negative even if the ticks are negative, since % in
    // C++ takes the sign of the left operand.
    const int64_t frac = (ticks % DateTime::kTicksPerSecond + DateTime::kTicksPerSecond) % DateTime::kTicksPerSecond;
    if (frac != 0) {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(frac));
        // Padding to seven digits keeps leading zeros; only trailing ones are cut, so 2500000
        // gives ".25" and 50000 gives ".005".
        int len = 7;
        while (len > 1 && digits[len - 1] == '0') --len;
        s += '.';
        s.append(digits, static_cast<size_t>(len));
    }
    if (value.Kind() == Engine::DateTimeKind::Utc) {
        s += 'Z';
    } else if (value.Kind() == Engine::DateTimeKind::Local) {
        const int64_t utcTicks = value.ToUniversalTime().Ticks();
        // The offset is asked for at the UTC instant of this value, not for now. The sign is split
        // off before dividing, so -12600 seconds becomes "-03:30".
        int64_t off = Engine::Clock::Get().LocalOffsetSeconds(utcTicks);
        const char sign = off < 0 ? '-' : '+';
        if (off < 0) off = -off;
        std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", sign, static_cast<long long>(off / 3600),
                      static_cast<long long>(off / 60 % 60));
        s += buf;
    }
    return s;
}

std::optional<Engine::DateTime> ParseDateTime(std::string_view text) {
    // A date alone is not a stored form; insist on the time of day.
    if (text.size() < 19 || text[10] != 'T') return std::nullopt;
    if (text.back() == 'Z') {
        auto local = Engine::DateTime::ParseIso(text.substr(0, text.size() - 1));
        // What is left without the "Z" must carry no zone of its own, so a text with both an
        // offset and "Z" is rejected. The ticks are then kept unchanged and only marked as UTC.
        if (!local || local->Kind() != Engine::DateTimeKind::Unspecified) return std::nullopt;
        return Engine::DateTime(local->Ticks(), Engine::DateTimeKind::Utc);
    }
    return Engine::DateTime::ParseIso(text);
}

// Clears the flag after use, so the first item after an opening bracket gets no comma. For
// {"a":1,"b":2} the flag is set by the 1, and the key "b" writes the comma.
void Writer::Separate() {
    if (_needComma) _out += ',';
    _needComma = false;
}

Writer& Writer::BeginObject() {
    Separate();
    _out += '{';
    return *this;
}
Writer& Writer::EndObject() {
    _out += '}';
    _needComma = true;
    return *this;
}
Writer& Writer::BeginArray() {
    Separate();
    _out += '[';
    return *this;
}
Writer& Writer::EndArray() {
    _out += ']';
    _needComma = true;
    return *this;
}
Writer& Writer::Key(std::string_view key) {
    Separate();
    String(key);
    _out += ':';
    // String has just set the flag; without this reset the member's value would be written as
    // "a":,1.
    _needComma = false;
    return *this;
}
Writer& Writer::Int(int64_t value) {
    Separate();
    _out += std::to_string(value);
    _needComma = true;
    return *this;
}
Writer& Writer::Float(float value) {
    Separate();
    _out += FloatText(value);
    _needComma = true;
    return *this;
}
Writer& Writer::Bool(bool value) {
    Separate();
    _out += value ? "true" : "false";
    _needComma = true;
    return *this;
}
Writer& Writer::Null() {
    Separate();
    _out += "null";
    _needComma = true;
    return *this;
}
Writer& Writer::String(std::string_view value) {
    Separate();
    static const char* hex = "0123456789abcdef";
    _out += '"';
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': _out += "\\\""; break;
            case '\\': _out += "\\\\"; break;
            case '\n': _out += "\\n"; break;
            case '\r': _out += "\\r"; break;
            case '\t': _out += "\\t"; break;
            case '\b': _out += "\\b"; break;
            case '\f': _out += "\\f"; break;
            default:
                if (c < 0x20) {
                    _out += "\\u00";
                    _out += hex[c >> 4];
                    _out += hex[c & 15];
                } else {
                    _out += ch;
                }
        }
    }
    _out += '"';
    _needComma = true;
    return *this;
}
Writer& Writer::Date(const Engine::DateTime& value) { return String(DateTimeText(value)); }

}  // namespace UserData::Json
