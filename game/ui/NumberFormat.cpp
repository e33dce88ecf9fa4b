#include "game/ui/NumberFormat.h"

#include <cstdint>
#include <string>

namespace Ui {

std::string CompactNumber(int n, int decimals) {
    static const char* const sizes[] = {"K", "M", "B"};
    if (n < 1000) return std::to_string(n);
    // Whole numbers throughout: n / 1000^order rounded to `decimals` places,
    // halves away from zero, exactly as on paper (1005 -> 1.01K).
    int64_t divisor = 1;
    int order = 0;
    while (order < 3 && n / divisor >= 1000) {
        divisor *= 1000;
        ++order;
    }
    int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const int64_t scaled = (static_cast<int64_t>(n) * scale * 2 + divisor) / (divisor * 2);
    std::string text = std::to_string(scaled / scale);
    if (decimals > 0) {
        std::string frac = std::to_string(scaled % scale);
        text += "." + std::string(static_cast<size_t>(decimals) - frac.size(), '0') + frac;
    }
    return text + sizes[order - 1];
}

std::string RewardAmount(int n) { return n < 10000 ? std::to_string(n) : CompactNumber(n, 0); }

}  // namespace Ui
