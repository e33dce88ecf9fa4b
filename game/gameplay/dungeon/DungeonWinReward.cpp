/*
 * Builds the raid's victory popup and pays the raid's chest when the player claims it.
 * MakeDungeonWinReward creates the widgets and hands them to the reward component and to the
 * opening animation. Setup looks up the chest of the selected raid, shows it and connects the
 * claim button; SetExp fills in the experience. Both ways out of the popup share the _claimed flag
 * and load the main scene.
 */
#include "game/gameplay/dungeon/DungeonWinReward.h"

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "game/collection/DungeonConfig.h"
#include "game/ui/battle/PopupAnims.h"
#include "game/ui/theme/Theme.h"
#include "game/userdata/DungeonDataBase.h"
#include "game/userdata/UserDataBase.h"
#include "game/ui/battle/BattleUi.h"

namespace Gameplay::PlayDungeon {

using namespace Engine;
using namespace Engine::Ui;
namespace Palette = ::Ui::Theme::Battle;
namespace Font = ::Ui::Theme::Font::Battle;

// The widget fields must be assigned before this runs, because an empty one is skipped without a
// message. A raid missing from the table and a reward id without a chest end the same way: _chest
// stays empty and the error is logged.
void DungeonWinReward::Setup() {
    const int id = UserData::DungeonDataBase::GetIdRaid();
    const auto raid = Collection::DungeonCollection::Get().GetDungeonById(id);
    if (raid) _chest = Collection::ChestCollection::Get().GetChestDataById(raid->rewardID);
    if (!_chest) {
        Log::Error("Raid " + std::to_string(id) + ": no chest to pay; the victory pays experience only");
    } else {
        if (iconChest) iconChest->sprite = _chest->chestName;
        if (chestName) chestName->SetText(_chest->idName);
    }
    // The chest is tested at the click, not when subscribing. Without one the button still leads
    // home, so the player is not stuck on the popup.
    if (claim)
        claim->onClick.Subscribe(this, [this] {
            if (_chest) Claim(*_chest);
            else if (!_claimed) {
                _claimed = true;
                World::Get().LoadScene("MainScene");
            }
        });
}

void DungeonWinReward::SetExp(int exp) {
    if (expClaim) expClaim->SetText("+ " + std::to_string(exp) + " EXP");
}

void DungeonWinReward::Claim(const Collection::ChestInfo& chestInfo) {
    // The scene may not change at once, so a second click could still arrive; the flag keeps it
    // from adding another chest.
    if (_claimed) return;
    _claimed = true;
    // Full slots take nothing; the way home stays open all the same.
    UserData::UserDataBase::AddRandomChest(chestInfo);
    Log::Info("raid chest claimed: " + chestInfo.idName);
    World::Get().LoadScene("MainScene");
}

// Creates the popup under the canvas and returns its reward component; animOut may be null when
// the caller does not need the animation. The root stays inactive while it is filled and is
// activated at the end, when the references are in place.
DungeonWinReward* MakeDungeonWinReward(GameObject* canvas, ::Ui::Battle::GameWinPopupAnim** animOut) {
    auto* root = MakeStretched(canvas, "DungeonWin");
    root->gameObject()->SetActive(false);
    Image* shade = MakeImage(root->gameObject(), "Shade", "", {}, {1080, 1920}, Palette::VictoryShade);
    // Stretching makes the shade follow its parent's size, so the 1080 x 1920 passed above is only
    // a starting size.
    RectOf(shade->gameObject())->Stretch();

    Image* board = MakeImage(root->gameObject(), "Board", "battle_board", {0, 40}, {860, 900});
    board->type = Image::Type::Sliced;
    // Rays, chest and banner are decoration; they take no raycasts and so cannot catch a click.
    MakeImage(board->gameObject(), "Rays", "battle_rays", {0, 130}, {620, 620})->raycastTarget = false;
    Image* chest = MakeImage(board->gameObject(), "Chest", "Wooden", {0, 130}, {340, 340});
    chest->raycastTarget = false;
    chest->preserveAspect = true;
    Text* name = MakeText(board->gameObject(), "ChestName", "", Font::ChestName, {0, -110}, {780, 80}, Color::White());
    name->bold = true;
    Text* note = MakeText(board->gameObject(), "ChestNote", "opens on its timer in the chest slots", Font::Note,
                          {0, -172}, {820, 40}, Palette::Soft);
    (void)note;
    // A placeholder that SetExp overwrites: 250 gives "+ 250 EXP".
    Text* exp = MakeText(board->gameObject(), "Exp", "+ 0 EXP", Font::VictoryExp, {0, -250}, {780, 110}, Palette::Gold);
    exp->bold = true;

    Image* banner = MakeImage(root->gameObject(), "Banner", "battle_banner_victory", {0, 560}, {920, 260});
    banner->raycastTarget = false;
    Text* title = MakeText(banner->gameObject(), "Text", "VICTORY", Font::Victory, {0, 14}, {820, 150}, Color::White());
    title->bold = true;

    Button* claim = MakeButton(root->gameObject(), "Claim", "battle_btn_green", "CLAIM", {0, -560}, {560, 170});
    ::Ui::Widgets::MarkControl(claim->gameObject(), ::Ui::Battle::Controls::Claim);
    if (auto* im = claim->GetComponent<Image>()) im->type = Image::Type::Sliced;
    if (auto* t = claim->gameObject()->FindChild("Text"))
        if (auto* label = t->GetComponent<Text>()) label->fontSize = Font::Claim;

    // Starting state of the opening motion: small and transparent.
    board->transform().SetLocalScale({0.6f, 0.6f});
    board->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    banner->transform().SetLocalScale({0.2f, 0.2f});
    claim->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    // Zero alpha only hides the button; this also keeps it from being pressed while it cannot be
    // seen.
    claim->interactable = false;

    auto* anim = root->gameObject()->AddComponent<::Ui::Battle::GameWinPopupAnim>();
    anim->gameWinBanner = RectOf(banner->gameObject());
    anim->gameWinBoard = RectOf(board->gameObject());
    anim->backToHome = RectOf(claim->gameObject());
    // The animation must stay off although the root becomes active below; DungeonManager::Win
    // enables it after its delay.
    anim->SetEnabled(false);  // until the victory
    if (animOut) *animOut = anim;

    auto* win = root->gameObject()->AddComponent<DungeonWinReward>();
    win->animationTime = 0.3f;
    win->iconChest = chest;
    win->chestName = name;
    win->claim = claim;
    win->expClaim = exp;
    root->gameObject()->SetActive(true);
    return win;
}

}  // namespace Gameplay::PlayDungeon
