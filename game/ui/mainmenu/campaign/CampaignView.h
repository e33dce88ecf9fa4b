#pragma once
// The campaign page: the maps (planets) of the campaign, each with its
// milestone chests, claimable once when the stage reached gets there.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/collection/ChestInfo.h"
#include "game/ui/widgets/ControlId.h"

namespace Engine::Ui {
class Button;
class Image;
class Text;
}  // namespace Engine::Ui
namespace Ui {
class Popup;
}

namespace Ui::Campaign {

class LevelProgressClaimView;

/// One milestone on the map.
class PlanetRewardView : public Engine::ComponentT<PlanetRewardView> {
public:
    Engine::Ui::Image* chestIcon = nullptr;
    Engine::Ui::Button* openReward = nullptr;
    Engine::GameObject* canClaimIcon = nullptr;
    Engine::GameObject* claimedIcon = nullptr;
    Engine::Ui::Text* levelText = nullptr;

    void SetView(const Collection::ChestInfo& chestInfo, const std::string& icon, int level, bool canClaim, bool claimed);
    void OpenReward();

    int level() const { return _level; }
    bool canClaim() const { return _canClaim; }
    bool claimed() const { return _claimed; }

private:
    Collection::ChestInfo _chestInfo;
    std::string _icon;
    int _level = 0;
    bool _canClaim = false;
    bool _claimed = false;
};

/// The milestones of the map shown.
class PlanetView : public Engine::ComponentT<PlanetView> {
public:
    std::vector<PlanetRewardView*> rewardViews;

    void SetView(const std::vector<Collection::ChestInfo>& chests, const std::vector<std::string>& icons,
                 const std::vector<int>& levels, const std::vector<bool>& canClaim, const std::vector<bool>& claimed);
};

class CampaignView : public Engine::ComponentT<CampaignView> {
public:
    static CampaignView* Instance();

    Engine::Ui::Image* mapIcon = nullptr;
    Engine::Ui::Text* mapInfo = nullptr;
    Engine::Ui::Text* levelInfo = nullptr;
    PlanetView* planetView = nullptr;
    Engine::Ui::Button* back = nullptr;
    Engine::Ui::Button* next = nullptr;

    /// Reads the stage reached and the tables, shows the map that holds it, wires the buttons.
    void GetData();
    void SetMap();
    void SetPlanetReward();
    void NextMap();
    void BackMap();

    int currentIndexMap() const { return _currentIndexMap; }
    void OnDestroy() override;

private:
    int _userLevel = 0;
    int _currentIndexMap = 0;
};

/// The milestone popup: the chest, its gold and card ranges, and Claim.
class LevelProgressClaimView : public Engine::ComponentT<LevelProgressClaimView> {
public:
    static LevelProgressClaimView* Instance();

    ::Ui::Popup* popup = nullptr;
    Engine::Ui::Image* icon = nullptr;
    Engine::Ui::Text* coin = nullptr;
    Engine::Ui::Text* card = nullptr;
    Engine::Ui::Text* level = nullptr;
    Engine::Ui::Button* claim = nullptr;

    void SetView(const std::string& iconChest, const Collection::ChestInfo& info, int levelClaim, bool canClaim,
                 bool claimed);
    void Claim();
    void OpenChest();

    void Awake() override;
    void OnDestroy() override;

private:
    Collection::ChestInfo _chestInfo;
    int _levelClaim = 0;
};

/// A milestone is reached and not claimed.
bool AnyMilestoneToClaim();
/// Builds the page's content (the milestone popup goes on the menu's popup layer).
void BuildCampaignView(Engine::GameObject* content);
/// Builds the milestone popup (hidden) under `layer`.
Engine::GameObject* MakeLevelProgressClaimView(Engine::GameObject* layer);

/// The milestone popup's CLAIM and the map's arrows, for a driver.
namespace Controls {
inline const Widgets::ControlId ClaimMilestone{"campaign.claim"};
inline const Widgets::ControlId PreviousMap{"campaign.back"};
inline const Widgets::ControlId NextMap{"campaign.next"};
}  // namespace Controls

}  // namespace Ui::Campaign
