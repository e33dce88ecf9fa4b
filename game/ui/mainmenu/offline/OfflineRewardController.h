#pragma once
// The offline reward popup (rates, amounts due, collect or collect twice after
// an advert) and the timer on its menu button.
#include "engine/core/World.h"
#include "game/ui/Popup.h"
#include "game/ui/mainmenu/offline/OfflineRewardRules.h"
#include "game/ui/widgets/ControlId.h"
#include "game/ui/mainmenu/offline/OfflineRewardButton.h"

namespace Engine::Ui {
class Button;
class Image;
class Text;
}  // namespace Engine::Ui
namespace Ui::Widgets {
class ButtonAnimator;
}

namespace Ui::Offline {

/// The time gathered since the last collection, up to six hours, on the menu button.
class OfflineTimeView : public Engine::ComponentT<OfflineTimeView> {
public:
    static constexpr double MaxTime = 21600.0;
    Engine::Ref<Engine::Ui::Text> timeText;
    /// Radial fill: the share of six hours.
    Engine::Ref<Engine::Ui::Image> timeIcon;
    Engine::Ref<::Ui::Widgets::ButtonAnimator> iconAnimator;
    Engine::Ref<::Ui::Widgets::ButtonAnimator> backgroundAnimator;

    static OfflineTimeView* Instance() { return _instance.Get(); }
    /// Reads the time since the last collection; the animators run while a
    /// whole coin or card has gathered (rates without caps).
    void ResetView();
    void DisplayTime(double seconds);
    double seconds() const { return _seconds; }
    bool animating() const { return _animating; }

    void Awake() override { _instance.Set(this); }
    void Start() override { ResetView(); }
    void Update() override;
    void OnDestroy() override { _instance.Clear(this); }

private:
    double _seconds = 0;
    bool _animating = false;
    static inline Engine::InstanceSlot<OfflineTimeView> _instance;
};

class OfflineRewardController : public Engine::ComponentT<OfflineRewardController, ::Ui::Popup> {
public:
    Engine::Ref<Engine::Ui::Text> expPerHourText;
    Engine::Ref<Engine::Ui::Text> goldPerHourText;
    Engine::Ref<Engine::Ui::Text> cardPerHourText;
    Engine::Ref<Engine::Ui::Text> expText;
    Engine::Ref<Engine::Ui::Text> goldText;
    Engine::Ref<Engine::Ui::Text> cardText;
    Engine::Ref<Engine::Ui::Button> claim;
    Engine::Ref<Engine::Ui::Button> x2Claim;
    Engine::Ref<Engine::GameObject> vfxShine;

    /// Collects the amounts as they are.
    void Claim();
    /// Collects twice the amounts (the advert's reward).
    void X2Claim();
    /// The x2 button: shows the advert; X2Claim runs when it closes.
    void ShowX2Advert();
    /// Pays the amounts due, starts the count again and closes.
    void SetClaim();
    /// Reads the rates and the amounts due now.
    void ComputeDue();
    OfflineAmounts due() const { return _due; }

    /// Opening reads the amounts again.
    void Active() override;
    void Awake() override;

private:
    OfflineAmounts _due;
    bool _paid = false;
};

/// Builds the popup (hidden) under `layer`.
OfflineRewardController* MakeOfflineReward(Engine::GameObject* layer);
/// Puts the timer view on the menu button.
void AddOfflineTimeView(Engine::GameObject* button);

/// The offline reward's controls, for a driver: its page button, the popup,
/// its CLAIM and the close cross.
namespace Controls {
inline const Widgets::ControlId Open = MainMenu::MenuButtonControl(MenuName);
inline const Widgets::ControlId Popup = MainMenu::MenuPopupControl(MenuName);
inline const Widgets::ControlId Claim{"offline.claim"};
inline const Widgets::ControlId Close{"offline.close"};
}  // namespace Controls

}  // namespace Ui::Offline
