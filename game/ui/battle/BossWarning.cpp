/*
 * Works out when bosses enter and blinks a banner around each of those moments. Start or
 * SetEntryTimes fills the list of entry times, and Update passes the frame time to Step, which
 * compares its own clock with the whole list. BuildBossWarning puts the component on a holder
 * apart from the banner, because the banner is the object being switched off and on.
 */
#include "game/ui/battle/BossWarning.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "game/battle/StageManager.h"
#include "game/ui/theme/Theme.h"

namespace Ui::Battle {

// One running time covers all waves. With delays {3, 2} and a first wave of two turns of 4
// seconds, those turns spawn at 3 and 7, the wave ends at 11, and a boss in the next wave's first
// turn is listed at 13.
std::vector<float> BossWarning::BossEntryTimes(const Manager::LevelData& level, const std::vector<float>& delays) {
    std::vector<float> out;
    float t = 0;
    for (size_t i = 0; i < level.waveData.size(); ++i) {
        t += i < delays.size() ? delays[i] : 0.0f;
        for (const auto& turn : level.waveData[i].turnData) {
            for (const auto& key : turn.enemyKey)
                if (key.rfind("Boss", 0) == 0) {
                    out.push_back(t);
                    // One entry per turn is enough, even when several of its keys name a boss.
                    break;
                }
            t += turn.timePerTurn;
        }
    }
    return out;
}

// Marking the schedule as set makes a later Start return early, so it does not replace these times
// with the stage's.
void BossWarning::SetEntryTimes(std::vector<float> times) {
    _entries = std::move(times);
    _scheduled = true;
    _clock = 0;
}

void BossWarning::Start() {
    if (_scheduled) return;
    if (auto* stage = Engine::World::Get().FindObjectOfType<Manager::StageManager>())
        SetEntryTimes(BossEntryTimes(stage->levelData(), stage->levelStats().timeDuration));
    if (banner) banner->SetActive(false);
}

bool BossWarning::shown() const { return banner && banner->activeSelf(); }

void BossWarning::Update() { Step(Engine::Time::deltaTime()); }

void BossWarning::Step(float dt) {
    _clock += dt;
    bool show = false;
    float since = 0;
    // With the default lead and linger, a boss at 13 holds the banner from 10.8 up to, but not
    // including, 13.4. If windows overlap, the last matching entry decides how long the banner
    // counts as shown.
    for (float at : _entries)
        if (_clock >= at - lead && _clock < at + linger) {
            show = true;
            since = _clock - (at - lead);
        }
    if (!banner) return;
    if (banner->activeSelf() != show) banner->SetActive(show);
    if (!show) return;
    // Blinks twice a second and grows in over its first tenth of a second.
    if (auto* group = banner->GetComponent<Engine::Ui::CanvasGroup>())
        group->alpha = 0.85f + 0.15f * Engine::Mathf::Cos(since * 2 * 3.14159265f * 2);
    // Only the height grows: at 0.06 seconds grow is 0.5 and the y scale 0.6, and from 0.12
    // seconds it stays at 1.
    float grow = std::min(1.0f, since / 0.12f);
    banner->transform().SetLocalScale({1, 0.2f + 0.8f * grow});
}

BossWarning* BuildBossWarning(Engine::GameObject* canvas) {
    namespace Palette = ::Ui::Theme::Battle;
    namespace Font = ::Ui::Theme::Font::Battle;
    using namespace Engine::Ui;
    auto* holder = MakeRect(canvas, "BossWarning", {0, 0}, {10, 10});
    Image* band = MakeImage(canvas, "WarningBanner", "", {0, 260}, {1400, 240}, Palette::WarningBand);
    band->raycastTarget = false;
    band->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Text* title = MakeText(band->gameObject(), "Title", "WARNING", Font::Warning, {0, 26}, {1000, 130},
                           Palette::WarningText);
    title->bold = true;
    MakeText(band->gameObject(), "Line", "A BOSS IS COMING", Font::WarningSub, {0, -66}, {1000, 60}, Palette::Soft)
        ->bold = true;
    band->gameObject()->SetActive(false);
    auto* warning = holder->gameObject()->AddComponent<BossWarning>();
    warning->banner = band->gameObject();
    warning->lead = ::Ui::Theme::Motion::BossWarning;
    return warning;
}

}  // namespace Ui::Battle
