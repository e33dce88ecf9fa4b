/*
 * Reads the fields of a JSON template with type and range checks and turns a failure into one
 * logged error. The readers throw with the field's full name, which nested objects extend through
 * their prefix. `Guarded` wraps a build function and catches what it throws, so a broken template
 * gives a null object. A `Fields` holds only a pointer to its JSON, so the document must outlive
 * it.
 */
#include "game/gameplay/TemplateFields.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/VectorSprite.h"
#include "game/collection/Fields.h"

namespace Gameplay::PlayCore::TemplateFields {

using nlohmann::json;

namespace {
// Keeps messages short: text over 40 bytes is cut and gets "...". Invalid UTF-8 is replaced,
// because a strict dump would throw its own error while the first is being reported.
std::string Shown(const json& v) {
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}
[[noreturn]] void Fail(const std::string& field, const std::string& what) {
    throw std::invalid_argument("field '" + field + "' " + what);
}
}  // namespace

std::string StemOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Fields::Fields(const json& j, std::string prefix) : _j(&j), _prefix(std::move(prefix)) {
    if (!j.is_object()) {
        if (_prefix.empty()) throw std::invalid_argument("a template must be a JSON object");
        Fail(_prefix, "must be an object, not " + Shown(j));
    }
}

bool Fields::Has(const char* key) const { return _j->contains(key); }

std::string Fields::Name(const char* key) const { return _prefix.empty() ? key : _prefix + "." + key; }

Fields Fields::Object(const char* key) const {
    // Static because the returned `Fields` keeps a pointer to it; a local object would be gone by
    // then. Reading from it yields the callers' fallbacks.
    static const json kEmpty = json::object();
    auto it = _j->find(key);
    return Fields(it == _j->end() ? kEmpty : *it, Name(key));
}

const json& Fields::Array(const char* key) const {
    static const json kEmpty = json::array();
    auto it = _j->find(key);
    if (it == _j->end()) return kEmpty;
    if (!it->is_array()) Fail(Name(key), "must be an array, not " + Shown(*it));
    return *it;
}

std::string Fields::String(const char* key) const {
    auto it = _j->find(key);
    if (it == _j->end()) Fail(Name(key), "is missing");
    if (!it->is_string()) Fail(Name(key), "must be a string, not " + Shown(*it));
    return it->get<std::string>();
}

std::string Fields::String(const char* key, const std::string& fallback) const {
    // The fallback covers only an absent field; one of the wrong type still throws.
    return Has(key) ? String(key) : fallback;
}

float Fields::Number(const char* key, float fallback, double min, double max) const {
    auto it = _j->find(key);
    // The fallback is returned as it is, without the check against min and max.
    if (it == _j->end()) return fallback;
    return static_cast<float>(Collection::Fields::NumberValue(*it, min, max, "field '" + Name(key) + "'"));
}

int Fields::Int(const char* key, int fallback, int min, int max) const {
    auto it = _j->find(key);
    if (it == _j->end()) return fallback;
    return static_cast<int>(Collection::Fields::WholeValue(*it, min, max, "field '" + Name(key) + "'"));
}

bool Fields::Bool(const char* key, bool fallback) const {
    auto it = _j->find(key);
    if (it == _j->end()) return fallback;
    if (!it->is_boolean()) Fail(Name(key), "must be true or false, not " + Shown(*it));
    return it->get<bool>();
}

Engine::Vec2 Fields::Vec2(const char* key, Engine::Vec2 fallback, double min, double max) const {
    auto it = _j->find(key);
    if (it == _j->end()) return fallback;
    if (!it->is_array() || it->size() != 2) Fail(Name(key), "must be [x, y], not " + Shown(*it));
    const std::string what = "field '" + Name(key) + "'";
    return {static_cast<float>(Collection::Fields::NumberValue((*it)[0], min, max, what)),
            static_cast<float>(Collection::Fields::NumberValue((*it)[1], min, max, what))};
}

Engine::Color Fields::Color(const char* key, Engine::Color fallback) const {
    auto it = _j->find(key);
    if (it == _j->end()) return fallback;
    // A value that is no string and a string that does not parse both end up empty here, so one
    // message serves both.
    auto c = it->is_string() ? Engine::ParseHexColor(it->get<std::string>()) : std::nullopt;
    if (!c) Fail(Name(key), "is not a colour \"#RRGGBB\" or \"#RRGGBBAA\": " + Shown(*it));
    return *c;
}

Engine::Resources::TemplateBuilder Guarded(const char* what, BuildFn build) {
    // `what` is captured as a bare pointer, so its text must live as long as the builder; a string
    // literal does.
    return [what, build](const json& doc, const std::string& path) -> std::unique_ptr<Engine::GameObject> {
        try {
            return build(doc, path);
        } catch (const std::exception& e) {
            // The file is looked up only for the message, and left out of it when none is found.
            std::string file = Engine::Resources::Locate(path, {".json"});
            Engine::Log::Error(Engine::Log::Str(what, " template ", path, " is malformed: ", e.what(),
                                                file.empty() ? "" : " (" + file + ")", "; it is not built"));
            return nullptr;
        }
    };
}

}  // namespace Gameplay::PlayCore::TemplateFields
