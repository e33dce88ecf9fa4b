#include "game/ui/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace Ui {

std::string CompactNumber(int n, int decimals) {
    static const char* const sizes[] = {"K", "M", "B"};
    if (n < 1000) return std::to_string(n);
    double value = n;
    int order = 0;
    while (value >= 1000 && order < 3) {
        value /= 1000;
        ++order;
    }
    double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f%s", decimals, rounded, sizes[order - 1]);
    return buf;
}

}  // namespace Ui
