/*
 * Reads and raises the two currencies of the live document; both additions go through AddClamped
 * and are saved at once.
 */
#include "game/userdata/Counters.h"
#include "game/userdata/UserDataBase.h"
#include "game/userdata/UserDataBaseAccess.h"

namespace UserData {

using detail::Doc;

// A live reference: code that changes an amount through it has to call Save() itself.
Currency& UserDataBase::GetCurrency() { return Doc().Currency; }
int UserDataBase::GetGem() { return Doc().Currency.Gem; }
int UserDataBase::GetCoin() { return Doc().Currency.Coin; }
void UserDataBase::AddGem(int gem) {
    auto& currency = Doc().Currency;
    currency.Gem = AddClamped(currency.Gem, gem, "Gems");
    Save();
}
void UserDataBase::AddCoin(int coin) {
    auto& currency = Doc().Currency;
    currency.Coin = AddClamped(currency.Coin, coin, "Coins");
    Save();
}

}  // namespace UserData
