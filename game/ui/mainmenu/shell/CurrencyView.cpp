/*
 * Writes the saved coin and gem amounts into two labels when the view wakes and again after each
 * change of the Data document.
 */
#include "game/ui/mainmenu/shell/CurrencyView.h"

#include "game/ui/NumberFormat.h"
#include "game/userdata/StoreEvents.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::MainMenu {

void CurrencyView::Awake() {
    _instance.Set(this);
    SetCoin();
    SetGem();
    // Live: the amounts follow every change of the save document.
    UserData::StoreEvents::Changed().Subscribe(this, [this](UserData::Document doc) {
        if (doc != UserData::Document::Data) return;
        SetCoin();
        SetGem();
    });
}

void CurrencyView::OnDestroy() {
    // The subscription holds a bare this, so it must end here or a later save change would call a
    // destroyed view.
    UserData::StoreEvents::Changed().Unsubscribe(this);
    _instance.Clear(this);
}

void CurrencyView::SetCoin() {
    if (coin) coin->SetText(ConvertNumberToString(UserData::UserDataBase::GetCoin()));
}

void CurrencyView::SetGem() {
    if (gem) gem->SetText(ConvertNumberToString(UserData::UserDataBase::GetGem()));
}

std::string CurrencyView::ConvertNumberToString(int n) { return CompactNumber(n, 2); }

}  // namespace Ui::MainMenu
