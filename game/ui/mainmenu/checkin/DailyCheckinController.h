#pragma once
// The seven-day check-in popup: six normal days and day 7, the claim of the
// day due, and the panel that shows what was just claimed.
#include <array>
#include <string>

#include "game/collection/DailyReward.h"
#include "game/ui/Popup.h"
#include "game/userdata/DataBase.h"
#include "game/ui/widgets/ControlId.h"
#include "game/ui/mainmenu/checkin/DailyCheckinButton.h"

namespace Engine::Ui {
class Button;
class Image;
class Text;
}  // namespace Engine::Ui

namespace Ui::CheckIn {

/// One day of the calendar.
struct DayCheckinView {
    Engine::Ref<Engine::Ui::Button> claimButton;
    Engine::Ref<Engine::Ui::Image> icon;
    Engine::Ref<Engine::Ui::Text> count;
    /// What a chest, card or tank day pays, by name ("SLOW", "Silver Chest", "Twin Fang").
    Engine::Ref<Engine::Ui::Text> name;
    /// The highlight of the day that can be claimed now.
    Engine::Ref<Engine::GameObject> claimNow;
    /// The marker of a day not claimed yet.
    Engine::Ref<Engine::GameObject> canClaim;
};

/// What was just claimed.
struct DailyClaimView {
    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::Ui::Image> icon;
    Engine::Ref<Engine::Ui::Text> count;
    /// The picture, and the value when above 1.
    void SetView(const std::string& sprite, int counting);
};

class DailyCheckinController : public Engine::ComponentT<DailyCheckinController, ::Ui::Popup> {
public:
    static constexpr const char* Checked = "checked";

    std::array<DayCheckinView, 6> normalDayViews;
    DayCheckinView lastDayCheckinView;
    DailyClaimView dailyClaimView;

    static DailyCheckinController* Instance();

    /// Reads the table and the save, then which day is due and what each day shows.
    void SetViewDaily();
    /// Enables the due day's button (restarting a finished loop).
    void HandleDaily();
    /// Pictures and markers of the seven days.
    void HandleDataDaily();
    /// Claims normal day `index` (0 to 5).
    void Claim(int index);
    /// Claims day 7.
    void LastDayClaim();
    /// Opens chest `idReward` at once and shows what it paid.
    void ChestClaim(int idReward);

    /// Opening sets the calendar up again (a new day may have begun).
    void Active() override;
    bool noticeShown() const { return _notice; }

    void Awake() override;
    void OnDestroy() override;

private:
    /// The calendar read again after a claim: the day just paid shows its claimed mark.
    void ShowClaimed();
    DayCheckinView& ViewOfDay(int day) { return day == 7 ? lastDayCheckinView : normalDayViews[day - 1]; }
    /// The day's button may pay now (checked again at the tap).
    bool Due(int day);
    /// Pays record `reward` by its type; `effects` plays the currency effect.
    void Pay(const Collection::DailyReward& reward, bool cardEffect);

    Collection::DailyCheckinCollection _dailyCollection;
    UserData::DailyCheckinData _dailyData;
    bool _notice = false;
};

/// Builds the popup (hidden) under `layer`.
DailyCheckinController* MakeDailyCheckin(Engine::GameObject* layer);

/// The check-in's controls, for a driver: its page button, the calendar popup,
/// the card of day `day` (1 to 7) and the close cross.
namespace Controls {
inline const Widgets::ControlId Open = MainMenu::MenuButtonControl(MenuName);
inline const Widgets::ControlId Calendar = MainMenu::MenuPopupControl(MenuName);
inline Widgets::ControlId Day(int day) { return {"checkin.day." + std::to_string(day)}; }
inline const Widgets::ControlId Close{"checkin.close"};
}  // namespace Controls

}  // namespace Ui::CheckIn
