#include "game/ui/mainmenu/chest/ChestReward.h"

#include "engine/core/World.h"
#include "engine/ui/UiBuild.h"
#include "game/collection/SkillIdentify.h"
#include "game/ui/widgets/Popups.h"

namespace Ui::Chest {

namespace {
std::string SkillName(int id) {
    static const char* names[] = {"Shot", "Freeze", "Slow", "Poison", "Immortal", "Heal"};
    for (const auto& s : Collection::TankSkillCollection::Get().data) {
        const int type = static_cast<int>(s.skillType);
        if (s.id == id && type >= 0 && type < 6) return names[type];
    }
    return "Skill " + std::to_string(id);
}
}  // namespace

void ShowChestReward(const ChestRollResult& reward, const std::string& chestName) {
    auto* canvas = Engine::Ui::MakeCanvas("ChestReward", 4800);
    Engine::GameObject* root = canvas->gameObject();
    std::string message = chestName + "\n+" + std::to_string(reward.gold) + " coins";
    for (const Card& c : reward.cards) message += "\n" + SkillName(c.id) + " x " + std::to_string(c.count);
    Engine::Ui::Button* ok = nullptr;
    auto* popup = Widgets::MakeNotice(root, {.name = "ChestRewardPopup", .message = message, .box = {860, 820},
                                             .button = "CLAIM"},
                                      &ok);
    popup->Active();
    ok->onClick.Subscribe(root, [root, popup] { Engine::World::Get().Destroy(root, popup->animationTime + 0.05f); });
}

}  // namespace Ui::Chest
