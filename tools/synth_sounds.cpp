// Synthesises the tank's shot, skill and hit sounds as short 16-bit mono WAV
// files. Usage: synth_sounds [output folder]  (default: assets/Sound).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// Small deterministic noise source so the files are identical on every run.
struct Noise {
    // Must not be zero, because the shifts and xors would then return zero forever.
    uint32_t state = 0x1234567u;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state / 4294967295.0) * 2.0 - 1.0;
    }
};

using Voice = std::function<double(double t, double len, Noise& n)>;

// Volume curve: a straight rise from 0 to 1 over the attack, then a fall to 0 at len, bent by
// power. With len 0.6, attack 0.02 and t 0.31, x is 0.5. The x <= 0 test keeps pow away from
// negative bases, which give NaN for fractional powers. len must be longer than attack.
double Env(double t, double len, double attack, double power) {
    if (t < attack) return t / attack;
    double x = 1.0 - (t - attack) / (len - attack);
    return x <= 0 ? 0 : std::pow(x, power);
}

bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& pcm) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    f.write("RIFF", 4);
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data header,
    // then the samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    return static_cast<bool>(f);
}

// Each call starts its own Noise, so a sound's samples don't depend on which sounds were rendered
// before it. A len of 0.5 gives 11025 samples.
std::vector<int16_t> Render(double len, double gain, const Voice& voice) {
    Noise n;
    const int count = static_cast<int>(len * kRate);
    std::vector<int16_t> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        // tanh squeezes the result into -1..1, so a gain above 1 adds soft distortion instead of
        // overflowing the 16-bit sample.
        double v = std::tanh(voice(t, len, n) * gain);
        out[static_cast<size_t>(i)] = static_cast<int16_t>(v * 30000.0);
    }
    return out;
}

// Phase is counted in whole cycles, so callers pass hertz times seconds.
double Sine(double phase) { return std::sin(2 * kPi * phase); }

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir = argc > 1 ? argv[1] : "assets/Sound";
    std::error_code ec;
    // Passing ec keeps a failure from throwing; an unusable folder then shows up when the files
    // can't be opened.
    std::filesystem::create_directories(dir, ec);

    struct Sound {
        const char* name;
        double len;
        double gain;
        Voice voice;
    };
    const std::vector<Sound> sounds = {
        // A short cannon thump: falling pitch plus a burst of noise.
        {"Normal", 0.16, 1.6, [](double t, double len, Noise& n) {
             double f = 220 * std::exp(-t * 18) + 70;
             return Env(t, len, 0.002, 2.5) * (0.8 * Sine(f * t) + 0.5 * n.Next() * std::exp(-t * 40));
         }},
        // Glassy high shimmer.
        {"Freeze", 0.55, 1.0, [](double t, double len, Noise&) {
             double e = Env(t, len, 0.01, 1.5);
             return e * (0.5 * Sine(1568 * t) + 0.35 * Sine(2093 * t + 0.2 * Sine(7 * t)) + 0.25 * Sine(3136 * t));
         }},
        // Low wobble sliding down.
        {"Slow", 0.6, 1.3, [](double t, double len, Noise&) {
             double f = 260 - 160 * (t / len);
             // The inner sine shifts the phase six times a second, which swings the pitch by about
             // 30 Hz either way.
             return Env(t, len, 0.02, 1.2) * Sine(f * t + 0.8 * Sine(6 * t));
         }},
        // Bubbling: short blips at random pitches over a hiss.
        {"Poison", 0.55, 1.2, [](double t, double len, Noise& n) {
             double blip = std::fmod(t, 0.07) / 0.07;
             // The pitch is computed from t, not drawn from the noise: it steps every 10 ms
             // through 300, 500, 700, 900 and 1100 Hz. At t = 0.035 the step is 3, so f is 900.
             double f = 300 + 200 * std::floor(t / 0.07 * 7.0 - std::floor(t / 0.07 * 7.0 / 5.0) * 5.0);
             // blip * 0.07 is the time since the blip began, so its phase restarts at zero, and (1
             // - blip) fades it out before the next one.
             return Env(t, len, 0.01, 1.0) * (0.7 * Sine(f * blip * 0.07) * (1 - blip) + 0.12 * n.Next());
         }},
        // Rising shield chord.
        {"Immortal", 0.7, 0.9, [](double t, double len, Noise&) {
             double rise = 1 + 0.5 * (t / len);
             // The pitch heard is the slope of rise * t, which is 1 + t / len, so the 330 Hz note
             // ends near 660 Hz rather than 495.
             return Env(t, len, 0.08, 1.0) *
                    (0.4 * Sine(330 * rise * t) + 0.3 * Sine(415 * rise * t) + 0.3 * Sine(494 * rise * t));
         }},
        // Bright upward arpeggio.
        {"Heal", 0.6, 1.0, [](double t, double len, Noise&) {
             static const double notes[] = {523.25, 659.25, 783.99, 1046.5};
             int k = static_cast<int>(t / 0.15);
             // Four notes of 0.15 s fill the 0.6 s exactly; the clamp keeps the index inside the
             // table if len grows.
             if (k > 3) k = 3;
             // Time since the current note began, which restarts the decay for each note: t = 0.35
             // gives k = 2 and lt = 0.05.
             double lt = t - k * 0.15;
             return Env(t, len, 0.01, 0.8) * std::exp(-lt * 6) * Sine(notes[k] * t);
         }},
        // Battle hit and shot sounds shared by the scene.
        {"PlayerHit", 0.22, 1.8, [](double t, double len, Noise& n) {
             return Env(t, len, 0.002, 2.0) * (0.6 * n.Next() + 0.6 * Sine((120 - 200 * t) * t));
         }},
        {"EnemyHit", 0.09, 1.4, [](double t, double len, Noise& n) {
             return Env(t, len, 0.001, 3.0) * (0.5 * n.Next() + 0.5 * Sine(900 * t));
         }},
        {"EnemyShot", 0.14, 1.2, [](double t, double len, Noise&) {
             double f = 900 * std::exp(-t * 12) + 200;
             // Keeping only the sign of the sine makes a square wave, harsher than the other
             // tones.
             return Env(t, len, 0.002, 2.0) * (Sine(f * t) > 0 ? 0.6 : -0.6);
         }},
        {"EnemySkill", 0.5, 1.2, [](double t, double len, Noise& n) {
             double f = 90 + 60 * Sine(3 * t);
             return Env(t, len, 0.03, 1.2) * (0.7 * Sine(f * t) + 0.2 * n.Next());
         }},
    };

    // A failed file doesn't stop the rest; it only turns the exit code to 1.
    int failures = 0;
    for (const auto& s : sounds) {
        auto path = dir / (std::string(s.name) + ".wav");
        if (!WriteWav(path, Render(s.len, s.gain, s.voice))) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            ++failures;
        } else {
            std::printf("%s\n", path.string().c_str());
        }
    }
    return failures ? 1 : 0;
}
