/*
 * Drives a set of small developer scenes: a skeleton viewer with pickers, a stage chooser, an
 * experience button, bone markers, a chest preview and a clock with the frame rate. The viewer and
 * the stage chooser fill their pickers in Start and then react to picker events. Entry i of an id
 * picker stands for skeleton i, while animations are looked up by name, as skeletons may have
 * different ones. The stage chooser and the experience button change the user data itself, not a
 * copy.
 */
#include "game/sandbox/SandboxTools.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/time/DateTime.h"
#include "engine/io/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/collection/LevelConfig.h"
#include "game/sandbox/Picker.h"
#include "game/ui/battle/LevelView.h"
#include "game/ui/mainmenu/tank/TankMenuController.h"
#include "game/userdata/UserDataBase.h"

namespace Sandbox {
using UserData::UserDataBase;

namespace {
std::vector<std::string> Numbers(size_t count) {
    std::vector<std::string> out;
    for (size_t i = 0; i < count; ++i) out.push_back(std::to_string(i));
    return out;
}

void ShowOnly(const std::vector<Engine::SkeletonAnimation*>& list, int index) {
    // Empty entries are skipped but keep their place, so indices still match the picker. An index
    // outside the list hides every skeleton.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->gameObject()->SetActive(static_cast<int>(i) == index);
}

void PlayOnShown(const std::vector<Engine::SkeletonAnimation*>& list, const std::string& name) {
    // Only the shown skeleton is changed, and only if it has the animation, since the picker lists
    // the names of all skeletons together. A skeleton shown later keeps its own animation until
    // one is picked.
    for (auto* s : list)
        if (s && s->gameObject()->activeInHierarchy() && s->skeletonData() && s->skeletonData()->FindAnimation(name))
            s->SetAnimation(0, name, true);
}
void ShowStarting(Picker* picker, const std::vector<Engine::SkeletonAnimation*>& list) {
    // Uses the first skeleton because Start shows entry 0. The picker is set without raising its
    // event, so the animation already playing is not started again; a name it does not list leaves
    // the choice as it was.
    if (!picker || list.empty() || !list.front()) return;
    const auto& names = picker->options();
    auto it = std::find(names.begin(), names.end(), list.front()->startingAnimation);
    if (it != names.end()) picker->SetValueWithoutNotify(static_cast<int>(it - names.begin()));
}
}  // namespace

std::vector<std::string> SandBoxEnemy::AnimationNames(const std::vector<Engine::SkeletonAnimation*>& skeletons,
                                                      const std::vector<std::string>& preferred) {
    // Collects each name once, then puts the preferred ones that exist in front. With "animation"
    // and "dead" preferred, skeletons having {dead, walk} and {dead, animation} give animation,
    // dead, walk.
    std::vector<std::string> all;
    for (auto* s : skeletons) {
        // Loading must succeed before skeletonData() is used below.
        if (!s || !s->EnsureLoaded()) continue;
        for (const auto& a : s->skeletonData()->AnimationNames())
            if (std::find(all.begin(), all.end(), a) == all.end()) all.push_back(a);
    }
    std::vector<std::string> out;
    for (const auto& p : preferred)
        if (std::find(all.begin(), all.end(), p) != all.end()) out.push_back(p);
    for (const auto& a : all)
        if (std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
    return out;
}

void SandBoxEnemy::Start() {
    for (auto* p : {bossId, bossAnimation, creepId, creepAnimation})
        if (p) p->ClearOptions();
    if (bossId) bossId->AddOptions(Numbers(bosses.size()));
    if (creepId) creepId->AddOptions(Numbers(creep.size()));
    if (bossAnimation) bossAnimation->AddOptions(AnimationNames(bosses, {"animation", "attack", "dead", "skill"}));
    if (creepAnimation) creepAnimation->AddOptions(AnimationNames(creep, {"animation", "dead"}));
    // The id pickers show or hide skeletons; the animation pickers change what the shown one
    // plays.
    if (bossId) bossId->onValueChanged.Subscribe(this, [this](int i) { ChooseBoss(i); });
    if (creepId) creepId->onValueChanged.Subscribe(this, [this](int i) { ChooseEnemy(i); });
    if (bossAnimation) bossAnimation->onValueChanged.Subscribe(this, [this](int i) { ChooseAnimationBoss(i); });
    if (creepAnimation) creepAnimation->onValueChanged.Subscribe(this, [this](int i) { ChooseAnimationEnemy(i); });
    // Called directly because the pickers already stand at 0, and SetValue(0) would raise no
    // event.
    ChooseBoss(0);
    ChooseEnemy(0);
    // The pickers name what the skeletons play from the start.
    ShowStarting(bossAnimation, bosses);
    ShowStarting(creepAnimation, creep);
}

void SandBoxEnemy::ChooseBoss(int index) { ShowOnly(bosses, index); }
void SandBoxEnemy::ChooseEnemy(int index) { ShowOnly(creep, index); }

void SandBoxEnemy::ChooseAnimationBoss(int index) {
    // An empty picker has value 0 and size 0, so the upper bound test covers it too.
    if (!bossAnimation || index < 0 || index >= static_cast<int>(bossAnimation->options().size())) return;
    PlayOnShown(bosses, bossAnimation->options()[static_cast<size_t>(index)]);
}

void SandBoxEnemy::ChooseAnimationEnemy(int index) {
    if (!creepAnimation || index < 0 || index >= static_cast<int>(creepAnimation->options().size())) return;
    PlayOnShown(creep, creepAnimation->options()[static_cast<size_t>(index)]);
}

void SandBoxLevel::Start() {
    const int highest = UserDataBase::GetStageHighestLevel();
    if (currentLevel) currentLevel->SetText("current level: " + std::to_string(highest));
    if (dropdown) {
        dropdown->ClearOptions();
        dropdown->AddOptions(Numbers(Collection::LevelDesignCollection::Get().data.size()));
        // Set without the event, so that opening the scene does not write the level back. A level
        // past the last entry is clamped in the picker, while the text above still shows the
        // stored one.
        dropdown->SetValueWithoutNotify(highest);
        dropdown->onValueChanged.Subscribe(this, [this](int i) {
            UserDataBase::SetHighestLevel(i);
            if (currentLevel) currentLevel->SetText("current level: " + std::to_string(i));
        });
    }
    if (reload)
        reload->onClick.Subscribe([] {
            // Back to normal speed first, so the battle does not start with a scale left over from
            // before.
            Engine::Time::SetTimeScale(1);
            Engine::World::Get().LoadSceneAsync("InGame");
        });
}

void SandBoxTankLevel::AddExp() {
    UserDataBase::SetCurrentExperienceExp(UserDataBase::GetCurrentExperience() + exp);
    // The views are refreshed by hand after the new amount is stored, and each is skipped when it
    // does not exist.
    if (auto* view = Engine::World::Get().FindObjectOfType<Ui::Battle::LevelView>()) view->SetView();
    if (auto* tanks = Ui::TankMenu::TankMenuController::Instance()) {
        tanks->CheckCanUpgradeCurrentTank();
        tanks->ChangeChooseView();
    }
}

void SandBoxSkeleton::Start() {
    if (!skeletonAnimation || !skeletonAnimation->EnsureLoaded()) return;
    for (const char* bone : {"buff-l", "buff-r"}) {
        // A missing bone is logged and skipped, so the other one still gets its marker.
        if (!skeletonAnimation->FindBone(bone)) {
            Engine::Log::Warning(Engine::Log::Str("SandBoxSkeleton: no bone ", bone));
            continue;
        }
        const Engine::Vec2 at = skeletonAnimation->BoneWorldPosition(bone);
        Engine::Log::Info(Engine::Log::Str("SandBoxSkeleton: bone ", bone, " at (", at.x, ", ", at.y, ")"));
        // Without an object to copy, the positions are only logged.
        if (!test) continue;
        auto* marker = Engine::World::Get().Instantiate(*test, at);
        marker->SetParent(gameObject());
        marker->transform().SetPosition(at);
        marker->name = std::string("Marker ") + bone;
        // Switched on explicitly, so the copied object may itself be inactive.
        marker->SetActive(true);
    }
}

void SandBoxChest::Start() {
    // Loaded first, since the animation and the skin are looked up in the skeleton's data.
    if (!chest || !chest->EnsureLoaded()) return;
    chest->SetAnimation(0, "open", false);
    chest->SetSkin("Bronze Chest");
}

void FPSDisplay::Update() {
    // Unscaled time, so that a changed time scale does not distort the frame rate.
    const double dt = Engine::Time::unscaledDeltaTime();
    // A running average that gives the newest frame a tenth of the weight: at 60, a frame of 0.02
    // s (50 per second) gives 54 + 5 = 59. The first frame sets the value directly, and a zero dt
    // is skipped to avoid dividing by it.
    if (dt > 0) _smoothed = _smoothed > 0 ? _smoothed * 0.9 + (1.0 / dt) * 0.1 : 1.0 / dt;
    // Tested after the average is updated, so the rate is already settled if a text is attached
    // later.
    if (!displayText) return;
    const auto now = Engine::DateTime::Now();
    char text[96];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d\n%.0f fps", now.Month(), now.Day(), now.Year(),
                  now.Hour(), now.Minute(), now.Second(), _smoothed);
    displayText->SetText(text);
}

}  // namespace Sandbox
