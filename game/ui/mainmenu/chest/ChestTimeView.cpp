/*
 * Draws one chest slot and keeps its countdown moving. SetData loads a chest into the slot, Update
 * redraws a running one from the clock each frame, and a press on the button goes through Claim to
 * the shared tooltip. An id of -1 marks the slot empty, and both the drawing and the press test
 * for it.
 */
#include "game/ui/mainmenu/chest/ChestTimeView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/mainmenu/chest/ChestTime.h"
#include "game/ui/mainmenu/chest/ChestToolTip.h"
#include "game/ui/widgets/Build.h"

namespace Ui::Chest {
using namespace ::Ui::Widgets;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;

// The id and the running flag must be stored before SetTimeRemaining, because the Show call inside
// it reads both. The "Locked" text comes afterwards, since Show has by then written a time into an
// empty slot.
void ChestTimeView::SetData(const ChestItem& item, const std::string& sprite) {
    IdChess = item.idChess;
    _chessValue = item.chessValue;
    IsClicked = item.isClicked;
    if (chestIcon) chestIcon->sprite = sprite;
    SetTimeRemaining(item.timeClaim);
    if (empty() && timeCountdown) {
        timeCountdown->SetText("Locked");
        timeCountdown->color = Palette::Ink;
    }
    if (empty() && claimIcon) claimIcon->SetActive(false);
}

float ChestTimeView::TimeRemaining() const {
    // Only a running slot counts down: set to 100 seconds, it returns 70 half a minute later,
    // while a waiting one still returns 100.
    if (!IsClicked) return _timeRemaining;
    return _timeRemaining - static_cast<float>((Engine::DateTime::UtcNow() - _since).TotalSeconds());
}

void ChestTimeView::SetTimeRemaining(float seconds) {
    _timeRemaining = seconds;
    _since = Engine::DateTime::UtcNow();
    Show(seconds);
}

// Picks one of three looks: ready (claim mark and "Open"), running (countdown in the Running
// colour) or waiting (the full time in Ink).
void ChestTimeView::Show(float v) {
    const bool readyNow = IsClicked && v <= 0;
    if (claimIcon) claimIcon->SetActive(readyNow && !empty());
    if (!timeCountdown) return;
    timeCountdown->color = IsClicked && v > 0 ? Palette::Running : Palette::Ink;
    if (readyNow) {
        if (!empty()) timeCountdown->SetText("Open");
        return;
    }
    timeCountdown->SetText(FormatTimeRemaining(v));
}

// Resets the data only; the picture and text stay as they are until the next SetData.
void ChestTimeView::Clear() {
    IdChess = -1;
    _chessValue.reset();
    IsClicked = false;
}

void ChestTimeView::Claim() {
    if (empty() || !_chessValue) return;
    auto* tip = ChestToolTip::Instance();
    if (!tip) return;
    // A waiting chest always opens the tooltip (one with no time left could
    // otherwise never be started); a running one only while time is left.
    if (!IsClicked || TimeRemaining() > 0) tip->Active();
    // The tooltip must know its slot before SetView, which reads everything from it. For a ready
    // chest the popup was not opened above, and SetView goes straight to the reward.
    tip->SetCurrent(this);
    tip->SetView();
}

void ChestTimeView::Update() {
    if (IsClicked && !empty()) Show(TimeRemaining());
}

ChestTimeView* MakeChestSlot(Engine::GameObject* parent, const ChestSlotSetup& s) {
    auto* back = MakeImage(parent, {.name = s.name, .sprite = "chest_slot", .pos = s.pos, .box = s.box,
                                    .touchable = true});
    Engine::GameObject* g = back->gameObject();
    auto* button = g->AddComponent<Engine::Ui::Button>();
    button->targetGraphic = back;
    auto* slot = g->AddComponent<ChestTimeView>();
    slot->claimButton = button;
    const float w = s.box.x, h = s.box.y;
    slot->chestIcon = MakeImage(g, {.name = "ChestIcon", .pos = {0, h * 0.08f}, .box = {w * 0.7f, w * 0.7f}});
    // An explicit size wins; otherwise a slot under 300 wide, such as the default 210, takes the
    // small font.
    const int size = s.textSize > 0 ? s.textSize : (w < 300 ? Font::Small : Font::Section);
    slot->timeCountdown = MakeText(g, {.name = "TimeCountdown", .size = size, .bold = true,
                                       .pos = {0, -h * 0.36f}, .box = {w - 10, h * 0.22f}});
    auto* mark = MakeImage(g, {.name = "ClaimIcon", .sprite = "ui_circle", .pos = {w * 0.5f - 22, h * 0.5f - 22},
                               .box = {48, 48}, .color = Palette::Danger});
    MakeText(mark->gameObject(), {.name = "Mark", .text = "!", .size = Font::CardName, .bold = true, .box = {48, 48}});
    slot->claimIcon = mark->gameObject();
    slot->claimIcon->SetActive(false);
    button->onClick.Subscribe(slot, [slot] { slot->Claim(); });
    return slot;
}

}  // namespace Ui::Chest
