#pragma once
// How the bot spends between battles (setting "autoplay.spend").

namespace Autoplay {

enum class Spend {
    None,     // spends and claims nothing (to see how far play alone goes)
    Careful,  // upgrades, claims and opens chests; keeps gems, and coins in hand before the shop
    Greedy,   // as careful, and also spends gems and adverts on the running chest and every spare coin in the shop
};

Spend SpendPolicy();

}  // namespace Autoplay
