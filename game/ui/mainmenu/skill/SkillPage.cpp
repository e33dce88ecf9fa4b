/*
 * Builds the skills tab and describes it to the menu. Build creates a container on a stretched
 * root, then the three rows, the tooltip and the swap overlay, each with its controller. It hands
 * all of them to the container and calls Init last, when every pointer is set. SkillPage returns
 * the entry holding this function together with the check behind the tab's notice.
 */
#include "game/ui/mainmenu/skill/SkillPage.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/mainmenu/skill/SkillContainer.h"
#include "game/ui/mainmenu/skill/SkillEquippedController.h"
#include "game/ui/mainmenu/skill/SkillListControllers.h"
#include "game/ui/mainmenu/skill/SkillRules.h"
#include "game/ui/mainmenu/skill/UpgradeToolTip.h"
#include "game/ui/widgets/Build.h"

namespace Ui::Skill {
using namespace ::Ui::Widgets;
using ::Ui::MainMenu::PageContext;
using Engine::GameObject;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

namespace {
void RowLabel(GameObject* parent, const std::string& name, const std::string& text, float y) {
    // The box is 600 wide around x = -190, so left-aligned text starts at -490, close to the left
    // edge of a full row of six cards at -485.
    MakeText(parent, {.name = name, .text = text, .size = Font::Section, .bold = true, .color = Palette::Gold,
                      .pos = {-190, y}, .box = {600, 60}, .align = Engine::TextAnchor::MiddleLeft});
}

GameObject* Spawn(GameObject* parent, const std::string& name, float y, float height) {
    // The width of 1040 holds a full line of the default layout: six cards of 150 and five gaps of
    // 14 make 970.
    return Engine::Ui::MakeRect(parent, name, {0, y}, {1040, height})->gameObject();
}

/// Over the owned and locked rows while the player picks the place to replace.
GameObject* MakeFullSkill(GameObject* parent, Engine::Ui::Button** cancel) {
    // The overlay's top edge is at -285 + 490 = 205, and the equipped row's lower edge is at 370 -
    // 145 = 225. The equipped cards therefore stay free to tap while the rows below are covered.
    // Moving either one means checking this gap again.
    auto* shade = MakeImage(parent, {.name = "FullSkill", .sprite = Look::Dim, .pos = {0, -285}, .box = {1080, 980},
                                     .touchable = true});
    GameObject* g = shade->gameObject();
    MakeText(g, {.name = "Hint", .text = "Tap an equipped skill to replace it", .size = Font::Message, .bold = true,
                 .pos = {0, 120}, .box = {1000, 160}});
    *cancel = MakeButton(g, {.name = "CancelSwap", .sprite = Look::Cancel, .label = "CANCEL",
                             .labelSize = Font::Choice, .pos = {0, -80}, .box = {380, 130}});
    return g;
}

void Build(PageContext& ctx) {
    GameObject* page = ctx.content;
    MakePageTitle(page, {.title = "SKILLS", .subtitle = "Three skills go into battle with you"});
    GameObject* root = Engine::Ui::MakeStretched(page, "SkillContainer")->gameObject();
    auto* container = root->AddComponent<SkillContainer>();
    container->source = root->AddComponent<Engine::AudioSource>();

    RowLabel(root, "EquippedLabel", "EQUIPPED", 550);
    GameObject* equippedSpawn = Spawn(root, "Equipped", 370, 290);
    auto* equipped = equippedSpawn->AddComponent<SkillEquippedController>();
    // SetData makes its cards under layout.spawn, so this must be set before the row receives any
    // details.
    equipped->layout.spawn = equippedSpawn;
    for (int i = 0; i < 3; ++i)  // the places, under their cards
        MakeImage(equippedSpawn, {.name = "Place" + std::to_string(i), .sprite = Look::SlotEmpty,
                                  .pos = equipped->layout.PositionOf(i, 3), .box = equipped->layout.card});

    RowLabel(root, "OwnedLabel", "OWNED", 180);
    GameObject* ownedSpawn = Spawn(root, "Owned", 40, 210);
    auto* owned = ownedSpawn->AddComponent<SkillCollectController>();
    owned->layout.spawn = ownedSpawn;

    // Locked cards get no onCardMade hook: SkillLockController has none, unlike the other two
    // rows.
    RowLabel(root, "LockedLabel", "LOCKED", -120);
    GameObject* lockedSpawn = Spawn(root, "Locked", -260, 210);
    auto* locked = lockedSpawn->AddComponent<SkillLockController>();
    locked->layout.spawn = lockedSpawn;

    container->skillEquipped = equipped;
    container->skillCollect = owned;
    container->skillLock = locked;
    container->upgradeToolTip = MakeUpgradeToolTip(root, {0, -470});
    // The cancel button comes back through the second argument, straight into the container's
    // field.
    container->fullSkill = MakeFullSkill(root, &container->cancelSwap);
    // Has to stay last, after the rows, the tooltip and the overlay have been assigned.
    container->Init();
}
}  // namespace

// The notice is worked out from the stored skills and coins, not from the cards, so it does not
// need the page to be built.
Ui::MainMenu::PageSetup SkillPage() {
    // Built once per visit of the menu; the tab follows the save itself.
    return {.name = "Skills",
            .caption = "SKILLS",
            .icon = "icon_skill",
            .order = 20,
            .build = Build,
            .shows = {},
            .notice = [] { return AnySkillCanUpgrade(); }};
}

}  // namespace Ui::Skill
