#pragma once
// One chest slot: the chest's picture and its time, green while its timer
// runs, "Open" with the claim mark once it is ready, "Locked" when empty.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/time/DateTime.h"
#include "engine/core/Math.h"
#include "game/collection/ChestInfo.h"
#include "game/ui/widgets/ControlId.h"

namespace Engine::Ui {
class Button;
class Image;
class Text;
}  // namespace Engine::Ui

namespace Ui::Chest {

/// What a slot is given to show.
struct ChestItem {
    int idChess = -1;        // the chest's Id; -1 for an empty slot
    float timeClaim = -1;    // seconds left; -1 for an empty or run-out slot
    std::optional<Collection::ChestInfo> chessValue{};  // none for an empty slot
    bool isClicked = false;  // the running chest
};

class ChestTimeView : public Engine::ComponentT<ChestTimeView> {
public:
    Engine::Ref<Engine::Ui::Text> timeCountdown;
    Engine::Ref<Engine::Ui::Button> claimButton;
    Engine::Ref<Engine::Ui::Image> chestIcon;
    Engine::Ref<Engine::GameObject> claimIcon;  // shown when the chest can be opened
    bool IsClicked = false;
    int IdChess = -1;

    void SetData(const ChestItem& item, const std::string& sprite);
    /// Seconds left now (a running slot counts the clock, so time while the
    /// device slept counts too).
    float TimeRemaining() const;
    /// Sets the time left from now on and redraws.
    void SetTimeRemaining(float seconds);
    bool empty() const { return IdChess == -1; }
    bool ready() const { return !empty() && IsClicked && TimeRemaining() <= 0; }
    const std::optional<Collection::ChestInfo>& chessValue() const { return _chessValue; }
    /// Forgets the chest (it was opened).
    void Clear();
    /// The slot's button.
    void Claim();

    void Update() override;

private:
    void Show(float seconds);
    std::optional<Collection::ChestInfo> _chessValue;
    float _timeRemaining = -1;  // at _since for a running slot
    Engine::DateTime _since;
};

struct ChestSlotSetup {
    std::string name = "ChestSlot";
    Engine::Vec2 pos{};
    Engine::Vec2 box{210, 210};
    int textSize = 0;  // 0: sized to the slot
};
ChestTimeView* MakeChestSlot(Engine::GameObject* parent, const ChestSlotSetup& setup);

/// Chest slot `i` (0 to 3) of the battle page, for a driver.
namespace Controls {
inline Widgets::ControlId BattleSlot(int i) { return {"chest.battleSlot." + std::to_string(i)}; }
}  // namespace Controls

}  // namespace Ui::Chest
