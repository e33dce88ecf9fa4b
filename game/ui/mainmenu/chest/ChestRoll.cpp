/*
 * Draws what a chest pays: RollChest picks the gold and a card total, RollCardBundles cuts the
 * total into bundles, and CreditCards unlocks them in the save. The cards are the player's once
 * RollChest returns, so a caller must not credit them again.
 */
#include "game/ui/mainmenu/chest/ChestRoll.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/collection/SkillIdentify.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Chest {

std::vector<Card> RollCardBundles(int total) {
    using Engine::Random;
    std::vector<Card> cards;
    const int n = static_cast<int>(Collection::TankSkillCollection::Get().data.size());
    // Ids are drawn from 1 up, so a table of one record or none has nothing to draw.
    if (total <= 0 || n <= 1) return cards;
    const int half = total / 2 + 1;
    int remaining = total;
    while (remaining > 0) {
        int b = Random::Range(1, remaining);
        // With a total of 10, half is 6: a first draw of 8 is drawn again from 1 to 4.
        if (b > half) b = Random::Range(1, remaining / 2);
        const int id = Random::Range(1, n);
        auto it = std::find_if(cards.begin(), cards.end(), [id](const Card& c) { return c.id == id; });
        if (it != cards.end()) it->count += b;
        else cards.push_back({id, b});
        remaining -= b;
    }
    return cards;
}

void CreditCards(const std::vector<Card>& cards) {
    for (const Card& c : cards) UserData::UserDataBase::UnlockSkill(c.id, c.count);
}

ChestRollResult RollChest(const Collection::ChestInfo& chest) {
    ChestRollResult out;
    out.gold = Engine::Random::Range(chest.minGold, chest.maxGold);
    out.cards = RollCardBundles(Engine::Random::Range(chest.minCardNumber, chest.maxCardNumber));
    CreditCards(out.cards);
    return out;
}

}  // namespace Ui::Chest
