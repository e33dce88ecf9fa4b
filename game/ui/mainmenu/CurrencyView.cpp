#include "game/ui/mainmenu/CurrencyView.h"

#include <cstdio>

#include "game/userdata/UserDataBase.h"

namespace Ui::MainMenu {

void CurrencyView::Awake() {
    _instance.Set(this);
    SetCoin();
    SetGem();
}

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

std::string CurrencyView::ConvertNumberToString(int n) {
    if (n < 1000) return std::to_string(n);
    double d = n;
    int divisions = 0;
    while (divisions < 3 && d >= 1000) {
        d /= 1000;
        ++divisions;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f%s", d, _sizes[divisions - 1]);
    return buf;
}

}  // namespace Ui::MainMenu
