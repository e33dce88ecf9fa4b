#pragma once
// The chest roll: gold and bundles of skill cards drawn for one chest. Every
// chest opening (slots, shop, daily check-in, campaign milestones) uses it.
#include <vector>

#include "game/collection/ChestInfo.h"

namespace Ui::Chest {

/// One bundle of skill cards.
struct Card {
    int id = 0;
    int count = 0;
    bool operator==(const Card&) const = default;
};

struct ChestRollResult {
    int gold = 0;
    std::vector<Card> cards;
};

/// Draws gold in [minGold, maxGold) and a card total in [minCardNumber,
/// maxCardNumber) split into bundles of random skills (ids 1 to n-1, n the
/// skill table's size; no bundle above total / 2 + 1), and credits the cards
/// with UnlockSkill. The gold is the caller's to pay.
ChestRollResult RollChest(const Collection::ChestInfo& chest);

/// Splits `total` cards into bundles of random skills as a chest roll does
/// (nothing is credited).
std::vector<Card> RollCardBundles(int total);
/// Credits each bundle with UnlockSkill.
void CreditCards(const std::vector<Card>& cards);

}  // namespace Ui::Chest
