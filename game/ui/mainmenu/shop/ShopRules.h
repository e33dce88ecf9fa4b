#pragma once
// Prices of the shop: a float price compared with whole coins or gems, and the
// whole amount charged.
#include <string>

#include "game/collection/ShopTabInfo.h"

namespace Ui::MainMenu::Shop {

/// `have` covers `price` (99 does not cover 99.9; 100 does).
inline bool CanAfford(int have, float price) { return static_cast<double>(have) >= static_cast<double>(price); }
/// What is taken: the price truncated toward zero (99.9 charges 99).
inline int ChargeOf(float price) { return static_cast<int>(price); }
/// A price as shown on an offer: a plain number (250, 1.5).
std::string PriceText(float price);
/// A cash price with its currency ("$0.99").
std::string CashPriceText(float price);
/// The sprite of a payment icon for an offer type.
std::string PaymentIcon(Collection::ShopType type);

}  // namespace Ui::MainMenu::Shop
