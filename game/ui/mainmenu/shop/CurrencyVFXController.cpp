/*
 * Builds one canvas of particle bursts on first use and plays them on request. Ensure creates four
 * switched-off emitters under a shared base, and each Open method hands its emitter to Open, which
 * shows the base, plays the burst and starts a timer. When the timer ends, the currency bar is
 * refreshed and all four emitters and the base are switched off again.
 */
#include "game/ui/mainmenu/shop/CurrencyVFXController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/mainmenu/shell/CurrencyView.h"
#include "game/ui/theme/Theme.h"

namespace Ui::MainMenu::Shop {
namespace Rewards = ::Ui::Theme::Rewards;

namespace {
// Over the menu and its popups, under the chest reward.
constexpr int SortingOrder = 4700;

Engine::ParticleSystem* MakeBurst(Engine::GameObject* parent, const std::string& name, const char* sprite,
                                  Engine::Vec2 pos, float direction) {
    auto* rt = Engine::Ui::MakeRect(parent, name, pos, {10, 10});
    auto* ps = rt->gameObject()->AddComponent<Engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.4f;
    ps->bursts = {{0, 14}, {0.15f, 10}};
    ps->lifetimeMin = 0.6f;
    ps->lifetimeMax = 0.95f;
    ps->speedMin = 700;
    ps->speedMax = 1300;
    ps->direction = direction;
    ps->spread = 50;
    ps->damping = 0.6f;
    ps->sizeMin = 40;
    ps->sizeMax = 64;
    ps->sizeEnd = 0.7f;
    ps->sprite = sprite;
    ps->colorStart = Rewards::VfxStart;
    ps->colorEnd = Rewards::VfxEnd;
    ps->worldSpace = false;
    // Matches the RealSeconds wait in HideAfterASecond: the burst and its timer both run on real
    // time, so a slowed or paused game does not pull them apart.
    ps->unscaledTime = true;
    // Stays inactive until Open switches it on. With playOnAwake off, activation alone emits
    // nothing and Play starts the burst.
    rt->gameObject()->SetActive(false);
    return ps;
}
}  // namespace

CurrencyVFXController* CurrencyVFXController::Ensure() {
    if (auto* existing = Instance()) return existing;
    // Without a world there is nothing to build the canvas in, so callers must be ready for a null
    // result.
    if (!Engine::World::Exists()) return nullptr;
    auto* canvas = Engine::Ui::MakeCanvas("CurrencyVfx", SortingOrder);
    auto* c = canvas->gameObject()->AddComponent<CurrencyVFXController>();
    c->vfxBase = Engine::Ui::MakeStretched(canvas->gameObject(), "VfxBase")->gameObject();
    // Coins and gems fly up towards their pills in the currency bar.
    c->coin = MakeBurst(c->vfxBase, "Coin", "ui_coin", {0, -100}, 105);
    // The gem's 75 and the coin's 105 lean 15 to either side of the 90 used by the card and
    // experience bursts.
    c->gem = MakeBurst(c->vfxBase, "Gem", "ui_gem", {0, -100}, 75);
    c->card = MakeBurst(c->vfxBase, "Card", "card", {0, -100}, 90);
    c->exp = MakeBurst(c->vfxBase, "Exp", "ui_star", {0, -100}, 90);
    c->vfxBase->SetActive(false);
    return c;
}

void CurrencyVFXController::OpenCoin() { Open(coin); }
void CurrencyVFXController::OpenGem() { Open(gem); }
void CurrencyVFXController::OpenExp() { Open(exp); }
void CurrencyVFXController::OpenCard() { Open(card); }

// A null effect skips the burst but still starts the timer, so the currency bar is refreshed
// either way.
void CurrencyVFXController::Open(Engine::ParticleSystem* effect) {
    if (vfxBase) vfxBase->SetActive(true);
    if (effect) {
        effect->gameObject()->SetActive(true);
        effect->Play();
    }
    StartSequence(HideAfterASecond());
}

Engine::Sequence CurrencyVFXController::HideAfterASecond() {
    co_await Engine::RealSeconds(1);
    // Looked up after the wait, not before it, because the bar may have gone during that second.
    if (auto* bar = ::Ui::MainMenu::CurrencyView::Instance()) {
        bar->SetCoin();
        bar->SetGem();
    }
    for (Engine::ParticleSystem* effect : {coin, gem, card, exp})
        if (effect) {
            effect->Stop(true);
            effect->gameObject()->SetActive(false);
        }
    if (vfxBase) vfxBase->SetActive(false);
}

}  // namespace Ui::MainMenu::Shop
