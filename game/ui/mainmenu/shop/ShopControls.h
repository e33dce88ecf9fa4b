#pragma once
// The shop's controls, for a driver: the tab of each payment and the offers it
// shows, an offer's tile, and the confirm popup with its CLAIM and close cross.
#include <string>

#include "game/common/Types.h"
#include "game/ui/widgets/ControlId.h"

namespace Ui::MainMenu::Shop::Controls {

inline Widgets::ControlId Tab(Collection::ShopType type) { return {std::string("shop.tab.") + Collection::ToString(type)}; }
inline Widgets::ControlId Offers(Collection::ShopType type) { return {std::string("shop.offers.") + Collection::ToString(type)}; }
inline Widgets::ControlId Offer(int id) { return {"shop.offer." + std::to_string(id)}; }
inline const Widgets::ControlId Confirm{"shop.confirm"};
inline const Widgets::ControlId ConfirmClaim{"shop.confirmClaim"};
inline const Widgets::ControlId ConfirmClose{"shop.confirmClose"};

}  // namespace Ui::MainMenu::Shop::Controls
