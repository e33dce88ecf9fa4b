#pragma once
// Why a tap did nothing: a short line over the screen ("Not enough coins
// (120 more)") with a buzz, gone after a moment. Built on first use on its own
// canvas; it takes no touches, so it never stands in the way.
#include <string>

#include "engine/core/Component.h"
#include "engine/time/Sequence.h"

namespace Engine {
class AudioSource;
}
namespace Engine::Ui {
class Text;
}

namespace Ui::Widgets {

class Refusal : public Engine::ComponentT<Refusal> {
public:
    static constexpr double ShownSeconds = 1.8;

    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Ui::Text> message;
    Engine::Ref<Engine::AudioSource> audioSource;
    std::string sound = "Sound/Denied";

    /// Shows `text` (again from the start when already up) and plays the buzz.
    void Show(const std::string& text);
    bool shown() const;
    const std::string& text() const { return _text; }

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Sequence HideLater();
    uint64_t _hideSeq = 0;
    std::string _text;
};

/// The scene's refusal line, built on first use.
Refusal* RefusalLine();
/// "Not enough coins (120 more)"; `what` is "coins", "gems", "cards".
std::string NotEnough(const std::string& what, long long missing);
/// Shows NotEnough(what, missing) on the refusal line.
void RefuseFor(const std::string& what, long long missing);

}  // namespace Ui::Widgets
