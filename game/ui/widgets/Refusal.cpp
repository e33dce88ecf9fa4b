/*
 * Shows one refusal text at a time and hides it after a delay in real time. RefuseFor formats the
 * text with NotEnough, gets the line from RefusalLine and calls Show on it. The component enters a
 * shared slot in Awake and leaves it in OnDestroy, so RefusalLine reuses the registered line and
 * builds one when the slot is empty.
 */
#include "game/ui/widgets/Refusal.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/widgets/Build.h"

namespace Ui::Widgets {
namespace Font = ::Ui::Theme::Font;
namespace Look = ::Ui::Theme::Look;

namespace {
constexpr int kCanvasOrder = 4900;  // over the menu, its popups and the reward popups
Engine::InstanceSlot<Refusal>& RefusalSlot() {
    static Engine::InstanceSlot<Refusal> slot;
    return slot;
}
}  // namespace

void Refusal::Awake() { RefusalSlot().Set(this); }
void Refusal::OnDestroy() { RefusalSlot().Clear(this); }

void Refusal::Show(const std::string& text) {
    _text = text;
    if (message) message->SetText(text);
    if (panel) panel->SetActive(true);
    if (audioSource && !sound.empty()) audioSource->PlayOneShot(sound);
    // The previous countdown would hide the new text early: shown at 0 s and again at 1 s, the
    // line must go at 2.8 s, not 1.8 s.
    if (_hideSeq) StopSequence(_hideSeq);
    _hideSeq = StartSequence(HideLater());
}

bool Refusal::shown() const { return panel && panel->activeSelf(); }

Engine::Sequence Refusal::HideLater() {
    co_await Engine::RealSeconds(ShownSeconds);
    if (panel) panel->SetActive(false);
    // Cleared so the next Show does not stop a sequence that has already ended.
    _hideSeq = 0;
}

Refusal* RefusalLine() {
    if (auto* r = RefusalSlot().Get()) return r;
    auto* canvas = Engine::Ui::MakeCanvas("RefusalCanvas", kCanvasOrder);
    auto* root = canvas->gameObject();
    auto* view = root->AddComponent<Refusal>();
    view->audioSource = root->AddComponent<Engine::AudioSource>();
    auto* pill = MakeImage(root, {.name = "Refusal", .sprite = Look::Pill, .pos = {0, 560}, .box = {860, 120},
                                  .color = ::Ui::Theme::Palette::Refusal, .sliced = true});
    view->panel = pill->gameObject();
    view->message = MakeText(view->panel, {.name = "Message", .size = Font::Row, .bold = true, .box = {820, 100}});
    // Only the pill is hidden; the root stays active, as its component runs the countdown.
    view->panel->SetActive(false);
    return view;
}

std::string NotEnough(const std::string& what, long long missing) {
    return "Not enough " + what + " (" + CompactNumber(static_cast<int>(missing), 1) + " more)";
}

void RefuseFor(const std::string& what, long long missing) { RefusalLine()->Show(NotEnough(what, missing)); }

}  // namespace Ui::Widgets
