#include "game/ui/mainmenu/skill/SkillPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/mainmenu/skill/SkillEquippedController.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/Card.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Skill {
using namespace ::Ui::Widgets;
using ::Ui::MainMenu::PageContext;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

namespace {
void Build(PageContext& ctx) {
    Engine::GameObject* page = ctx.content;
    MakePageTitle(page, {.title = "SKILLS", .subtitle = "Three skills go into battle with you"});
    auto* row = MakePanel(page, {.name = "Equipped", .pos = {0, 330}, .box = {1000, 420}});
    row->gameObject()->AddComponent<SkillEquippedController>();
    MakeText(row->gameObject(), {.name = "Label", .text = "EQUIPPED", .size = Font::Section, .bold = true,
                                 .color = Palette::Gold, .pos = {0, 160}, .box = {900, 60}});
    auto& slots = UserData::UserDataBase::GetSkillEquip();
    for (int i = 0; i < 3; ++i) {
        float x = (i - 1) * 300.0f;
        const auto& slot = slots[i];
        bool has = slot && slot->ID >= 1 && slot->ID <= 5;
        if (!has) {
            MakeImage(row->gameObject(), {.name = "Slot" + std::to_string(i), .sprite = Look::SlotEmpty,
                                          .pos = {x, -30}, .box = {220, 286}});
            continue;
        }
        MakeCard(row->gameObject(), {.name = "Slot" + std::to_string(i),
                                     .icon = "battle_skill_" + std::to_string(slot->ID),
                                     .iconSize = 130,
                                     .title = SkillName(slot->ID),
                                     .line = "Lv. " + std::to_string(slot->Level),
                                     .lineName = "Level",
                                     .pos = {x, -30},
                                     .box = {220, 286}});
    }
    auto* coll = MakePanel(page, {.name = "Collection", .pos = {0, -250}, .box = {1000, 640}, .look = Look::PanelDark});
    MakeText(coll->gameObject(), {.name = "Label", .text = "COLLECTION", .size = Font::Section, .bold = true,
                                  .color = Palette::Gold, .pos = {0, 270}, .box = {900, 60}});
    int n = 0;
    for (auto& s : UserData::UserDataBase::GetSkillData().SkillCollected) {
        float x = (n % 4 - 1.5f) * 230.0f;
        float y = 110 - (n / 4) * 300.0f;
        MakeCard(coll->gameObject(), {.name = "Card" + std::to_string(n),
                                      .icon = "battle_skill_" + std::to_string(s.ID),
                                      .title = SkillName(s.ID),
                                      .titleSize = Font::Tiny,
                                      .pos = {x, y}});
        ++n;
    }
    if (n == 0)
        MakeText(coll->gameObject(), {.name = "Empty", .text = "Open chests to collect skill cards",
                                      .color = Palette::Muted, .box = {900, 80}});
}
}  // namespace

const char* SkillName(int id) {
    switch (id) {
        case 1: return "FREEZE";
        case 2: return "SLOW";
        case 3: return "POISON";
        case 4: return "IMMORTAL";
        case 5: return "HEAL";
    }
    return "";
}

Ui::MainMenu::PageSetup SkillPage() {
    return {.name = "Skills", .caption = "SKILLS", .icon = "icon_skill", .order = 20, .build = Build};
}

}  // namespace Ui::Skill
