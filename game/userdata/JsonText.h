#pragma once
// The exact text form of the stored documents: a compact JSON writer, and the
// float and date-time texts that other installations read back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace UserData::Json {

/// Float text: 7 significant digits when they read back to the same float,
/// else 9; ".0" appended to plain whole numbers. NaN and infinities (which JSON
/// numbers cannot hold) are written as the strings "NaN", "Infinity", "-Infinity".
std::string FloatText(float value);

/// "yyyy-MM-ddTHH:mm:ss[.f…]" + "Z" (UTC) or the device's offset (local);
/// no zone for an unspecified value. Fraction digits only when non-zero.
std::string DateTimeText(const Engine::DateTime& value);

/// Reads a date-time text: with "Z" a UTC value, with an offset the device's
/// local time, without a zone an unspecified value.
std::optional<Engine::DateTime> ParseDateTime(std::string_view text);

/// Appends compact JSON; members are written in the order they are given.
class Writer {
public:
    explicit Writer(std::string& out) : _out(out) {}
    Writer& BeginObject();
    Writer& EndObject();
    Writer& BeginArray();
    Writer& EndArray();
    Writer& Key(std::string_view key);
    Writer& Int(int64_t value);
    Writer& Float(float value);
    Writer& Bool(bool value);
    Writer& Null();
    Writer& String(std::string_view value);
    Writer& Date(const Engine::DateTime& value);

private:
    void Separate();
    std::string& _out;
    bool _needComma = false;
};

}  // namespace UserData::Json
