/*
 * Shows the coin and gem balances in the menu. Waking registers the view as the instance and fills
 * both texts; the setters read the stored balance only when called, so a change in balance needs
 * another call.
 */
#include "game/ui/mainmenu/CurrencyView.h"

#include "game/ui/NumberFormat.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::MainMenu {

void CurrencyView::Awake() {
    _instance.Set(this);
    SetCoin();
    SetGem();
}

// Passing this view lets the registration be cleared by the view that made it.
void CurrencyView::OnDestroy() { _instance.Clear(this); }

void CurrencyView::RemapReferences(const Engine::CloneMap& map) {
    coin = map.Remap(coin);
    gem = map.Remap(gem);
}

void CurrencyView::SetCoin() {
    if (coin) coin->SetText(ConvertNumberToString(UserData::UserDataBase::GetCoin()));
}

void CurrencyView::SetGem() {
    if (gem) gem->SetText(ConvertNumberToString(UserData::UserDataBase::GetGem()));
}

std::string CurrencyView::ConvertNumberToString(int n) { return CompactNumber(n, 2); }

}  // namespace Ui::MainMenu
