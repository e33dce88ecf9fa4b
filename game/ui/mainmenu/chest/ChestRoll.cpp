#include "game/ui/mainmenu/chest/ChestRoll.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/collection/SkillIdentify.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Chest {

ChestRollResult RollChest(const Collection::ChestInfo& chest) {
    using Engine::Random;
    ChestRollResult out;
    out.gold = Random::Range(chest.minGold, chest.maxGold);
    const int total = Random::Range(chest.minCardNumber, chest.maxCardNumber);
    const int n = static_cast<int>(Collection::TankSkillCollection::Get().data.size());
    if (total > 0 && n > 1) {
        const int half = total / 2 + 1;
        int remaining = total;
        while (remaining > 0) {
            int b = Random::Range(1, remaining);
            if (b > half) b = Random::Range(1, remaining / 2);
            const int id = Random::Range(1, n);
            auto it = std::find_if(out.cards.begin(), out.cards.end(), [id](const Card& c) { return c.id == id; });
            if (it != out.cards.end()) it->count += b;
            else out.cards.push_back({id, b});
            remaining -= b;
        }
    }
    for (const Card& c : out.cards) UserData::UserDataBase::UnlockSkill(c.id, c.count);
    return out;
}

}  // namespace Ui::Chest
