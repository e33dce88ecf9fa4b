#pragma once
#include <string>

namespace Ui {

/// n below 1000 as it is; larger values divided by 1000 up to three times and
/// written with `decimals` decimals (halves rounded away from zero) and the
/// suffix K, M or B: CompactNumber(1499, 2) = "1.50K", CompactNumber(2500000, 1) = "2.5M".
std::string CompactNumber(int n, int decimals);
/// An amount a reward pays: exact below 10000 (3000), compact above (18K).
std::string RewardAmount(int n);

}  // namespace Ui
