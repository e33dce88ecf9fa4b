#include "engine/core/Math.h"

// Sine, cosine and arc tangent of the game's own: the same arithmetic (IEEE
// double, no fused multiply-add) on every platform, so a battle plays the same
// with any C library. Accurate to a float's last bit or so for |x| < 1e6.
namespace Engine::Mathf {
namespace {
constexpr double kHalfPi = 1.57079632679489661923;
// pi/2 in two parts: the first has 33 significant bits, so k * kPio2Hi is exact.
constexpr double kPio2Hi = 1.57079632673412561417e+00;
constexpr double kPio2Lo = 6.07710050650619224932e-11;

// Taylor series on |r| <= pi/4 (the first left-out term is below 5e-17).
double SinKernel(double r) {
    const double z = r * r;
    return r + r * z *
                   (-1.0 / 6 +
                    z * (1.0 / 120 +
                         z * (-1.0 / 5040 +
                              z * (1.0 / 362880 +
                                   z * (-1.0 / 39916800 + z * (1.0 / 6227020800 + z * (-1.0 / 1307674368000)))))));
}
double CosKernel(double r) {
    const double z = r * r;
    return 1 + z * (-1.0 / 2 +
                    z * (1.0 / 24 +
                         z * (-1.0 / 720 +
                              z * (1.0 / 40320 +
                                   z * (-1.0 / 3628800 +
                                        z * (1.0 / 479001600 +
                                             z * (-1.0 / 87178291200 + z * (1.0 / 20922789888000))))))));
}

// x = k * pi/2 + r with |r| <= pi/4 (a little more where k rounds).
double Reduce(double x, long long& k) {
    const double q = std::floor(x * (1 / kHalfPi) + 0.5);
    k = static_cast<long long>(q);
    return (x - q * kPio2Hi) - q * kPio2Lo;
}

// atan(t) for 0 <= t <= 1: halved twice (atan t = 2 atan(t / (1 + sqrt(1 + t^2))))
// to at most tan(pi/16), then the series.
double AtanUnit(double t) {
    for (int i = 0; i < 2; ++i) t = t / (1 + std::sqrt(1 + t * t));
    const double z = t * t;
    double s = 1.0 / 27;
    for (int n = 12; n >= 0; --n) s = 1.0 / (2 * n + 1) - z * s;
    return 4 * t * s;
}
}  // namespace

float Sin(float x) {
    if (x == 0) return x;  // keeps the sign of zero
    if (!std::isfinite(x)) return x - x;
    long long k;
    const double r = Reduce(x, k);
    switch (k & 3) {
        case 0: return static_cast<float>(SinKernel(r));
        case 1: return static_cast<float>(CosKernel(r));
        case 2: return static_cast<float>(-SinKernel(r));
        default: return static_cast<float>(-CosKernel(r));
    }
}

float Cos(float x) {
    if (!std::isfinite(x)) return x - x;
    long long k;
    const double r = Reduce(x, k);
    switch (k & 3) {
        case 0: return static_cast<float>(CosKernel(r));
        case 1: return static_cast<float>(-SinKernel(r));
        case 2: return static_cast<float>(-CosKernel(r));
        default: return static_cast<float>(SinKernel(r));
    }
}

float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double ax = std::fabs(static_cast<double>(x)), ay = std::fabs(static_cast<double>(y));
    double a;
    if (std::isinf(ax) && std::isinf(ay)) a = kHalfPi / 2;
    else if (std::isinf(ay)) a = kHalfPi;
    else if (std::isinf(ax) || ay == 0) a = 0;
    else if (ay <= ax) a = AtanUnit(ay / ax);
    else a = kHalfPi - AtanUnit(ax / ay);
    if (std::signbit(x)) a = 2 * kHalfPi - a;
    return static_cast<float>(std::copysign(a, static_cast<double>(y)));
}

}  // namespace Engine::Mathf
