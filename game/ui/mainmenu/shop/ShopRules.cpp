/*
 * Turns prices and payment types into the texts and sprite names the shop displays; the
 * affordability check and the charge use the float price, not these strings.
 */
#include "game/ui/mainmenu/shop/ShopRules.h"

#include <cstdio>

#include "game/ui/mainmenu/tank/TankRules.h"

namespace Ui::MainMenu::Shop {

std::string PriceText(float price) { return ::Ui::TankMenu::FormatStat(price); }

std::string CashPriceText(float price) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(price));
    return text;
}

std::string PaymentIcon(Collection::ShopType type) { return std::string("pay_") + Collection::ToString(type); }

}  // namespace Ui::MainMenu::Shop
