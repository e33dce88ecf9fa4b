#pragma once
// Stable ids for the controls a driver outside the screens taps (the bot). A
// feature declares the ids of its controls beside its screens and marks the
// objects it builds with them; a driver finds a control by its id, whatever
// the object is called or wherever it sits.
#include <string>

#include "engine/core/Component.h"

namespace Ui::Widgets {

/// A control's id: "<feature>.<control>", with the row's key for alike controls
/// ("checkin.day.3").
struct ControlId {
    std::string key;
    bool operator==(const ControlId&) const = default;
};

/// The id an object wears.
class ControlTag : public Engine::ComponentT<ControlTag> {
public:
    ControlId id;
};

/// Marks `go` as the control `id` (marking again changes the id).
void MarkControl(Engine::GameObject* go, const ControlId& id);
/// Whether `go` wears `id`.
bool IsControl(const Engine::GameObject* go, const ControlId& id);
/// An active object of the running world that wears `id` (nullptr when none).
Engine::GameObject* FindControl(const ControlId& id);

}  // namespace Ui::Widgets
