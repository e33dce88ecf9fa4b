#pragma once
#include "game/ui/Popup.h"

namespace Ui::Battle {

/// The pause button and its popup. No pause on the first stage. While the
/// popup is open play is stopped and, after half a second, time stands still.
class PauseMenu : public Engine::ComponentT<PauseMenu, Ui::Popup> {
public:
    /// The pause button's object (outside the popup).
    Engine::Ref<Engine::GameObject> pause;

    void Active() override;
    void InActive() override;
    void SetPause();
    void SetResume();
    void BackToMain();
    void SetActivePause(bool active);

    bool pauseButtonShown() const;

protected:
    void Setup() override;

private:
    Engine::Sequence FreezeLater();
    Engine::SequenceId _freeze = 0;
    bool _pauseAllowed = true;
};

}  // namespace Ui::Battle
