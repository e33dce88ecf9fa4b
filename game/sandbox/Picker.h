#pragma once
// A drop-down list of the developer tools: a label with the chosen entry
// between a previous and a next button.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Engine::Ui {
class Text;
}

namespace Sandbox {

class Picker : public Engine::ComponentT<Picker> {
public:
    Engine::Ref<Engine::Ui::Text> label;
    /// Raised with the chosen index when the choice changes.
    Engine::Event<int> onValueChanged;

    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    const std::vector<std::string>& options() const { return _options; }
    int value() const { return _value; }
    /// Chooses entry `index` (clamped), raising onValueChanged when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void Next() { SetValue(_value + 1 < static_cast<int>(_options.size()) ? _value + 1 : 0); }
    void Previous() { SetValue(_value > 0 ? _value - 1 : static_cast<int>(_options.size()) - 1); }


private:
    void Show();
    std::vector<std::string> _options;
    int _value = 0;
};

/// A picker at `pos` (canvas units) under `parent`, named `name`, with a caption above it.
Picker* MakePicker(Engine::GameObject* parent, const std::string& name, const std::string& caption, Engine::Vec2 pos);

}  // namespace Sandbox
