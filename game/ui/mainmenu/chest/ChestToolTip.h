#pragma once
// The chest tooltip: what a chest pays and its description, with the start
// button for a waiting chest ("OTHER OPEN" while another runs), and for the
// running chest the advert that takes 30 minutes off and opening at once for
// 40 gems.
#include <optional>
#include <string>

#include "game/collection/ChestInfo.h"
#include "game/ui/Popup.h"

namespace Engine::Ui {
class Button;
class Image;
class Text;
}  // namespace Engine::Ui

namespace Ui::Chest {

class ChestTimeView;

struct ChestInfoView {
    Engine::Ref<Engine::Ui::Image> image;
    Engine::Ref<Engine::Ui::Text> chestName;
    Engine::Ref<Engine::Ui::Text> coinInfo;
    Engine::Ref<Engine::Ui::Text> cardInfo;
    Engine::Ref<Engine::Ui::Text> chestDescription;

    void SetData(const Collection::ChestInfo& chest, const std::string& icon);
};

class ChestToolTip : public Engine::ComponentT<ChestToolTip, ::Ui::Popup> {
public:
    /// Gems that open the running chest at once, whatever its time left.
    static constexpr int GemPrice = 40;
    /// Seconds one advert takes off the running chest.
    static constexpr float AdvertSeconds = 1800;

    static ChestToolTip* Instance();

    ChestInfoView chestInfoView;
    Engine::Ref<Engine::GameObject> handleOpenChestView;  // the start group
    Engine::Ref<Engine::Ui::Button> startCountDown;
    Engine::Ref<Engine::Ui::Text> startCountDownText;  // the plain seconds (hidden)
    Engine::Ref<Engine::Ui::Text> openState;
    Engine::Ref<Engine::GameObject> handleReduceOpenChestView;  // the shorten group
    Engine::Ref<Engine::Ui::Button> reduceCountDown;           // the advert
    Engine::Ref<Engine::Ui::Button> useGem;
    Engine::Ref<Engine::Ui::Button> close;
    Engine::Ref<Engine::GameObject> vfxShine;  // on the advert button

    void SetCurrent(ChestTimeView* slot);
    /// Fills the tooltip for the current slot (and opens a ready chest at once).
    void SetView();
    void StartCountDown();
    void OpenChestAds();
    void UseReduce();
    void UseGem();
    /// Opens the current chest: the roll, the coins, the reward popup.
    void MoveToReward();
    int currentId() const { return _currentId; }

    void Awake() override;
    void OnDestroy() override;
    void OnCloned() override;

private:
    ChestTimeView* LiveSlot() const;
    void SetStartAction(bool start);
    ChestTimeView* _current = nullptr;
    uint64_t _currentObject = 0;
    int _currentId = -1;
    std::optional<Collection::ChestInfo> _currentInfo;
};

/// Builds the tooltip, hidden, into `layer`.
ChestToolTip* MakeChestToolTip(Engine::GameObject* layer);

}  // namespace Ui::Chest
