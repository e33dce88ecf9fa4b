/*
 * Declares a text setting with three choices and turns its current value into a Spend on each
 * call. A value that is neither "none" nor "greedy" gives Careful, in line with the setting's
 * fallback.
 */
#include "game/autoplay/SpendPolicy.h"

#include "engine/settings/Settings.h"

namespace Autoplay {

namespace {
const Engine::ChoiceSetting SpendSetting{{.key = "autoplay.spend",
                                          .fallback = "careful",
                                          .choices = {"none", "careful", "greedy"},
                                          .help = "how the bot spends between battles: none (for comparisons), "
                                                  "careful, or greedy (gems and adverts on chests, every spare coin)"}};
}  // namespace

Spend SpendPolicy() {
    const std::string s = SpendSetting.Get();
    return s == "none" ? Spend::None : s == "greedy" ? Spend::Greedy : Spend::Careful;
}

}  // namespace Autoplay
