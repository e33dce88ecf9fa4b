/*
 * An enemy that needs no fighting: when enabled it may start a timer, and the timer or a direct
 * call to Kill reports its experience to the battle hub and sends it back to the pool. The
 * template builder fills in its values from JSON.
 */
#include "game/battle/TargetDummy.h"

#include "engine/io/Resources.h"
#include "engine/core/World.h"
#include "game/battle/EventManager.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/gameplay/TemplateFields.h"

namespace Manager {

void TargetDummy::OnEnable() {
    // Pooled objects are enabled again on reuse, so the flag from the previous life must be reset.
    _dead = false;
    if (lifetime > 0) StartSequence(DieLater());
}

Engine::Sequence TargetDummy::DieLater() {
    co_await Engine::Seconds(lifetime);
    Kill();
}

void TargetDummy::Kill() {
    if (_dead || !gameObject()->activeInHierarchy()) return;
    // Set before the event goes out, so a handler calling Kill again cannot report the death
    // twice.
    _dead = true;
    if (auto* hub = EventManager::Instance()) hub->OnEnemyBeKilled(exp);
    if (auto* pool = ObjectPoolManager::Instance()) pool->ReturnObjectToPool(gameObject());
    else gameObject()->SetActive(false);
}

namespace {
std::unique_ptr<Engine::GameObject> BuildDummy(const nlohmann::json& doc, const std::string& path) {
    namespace F = Gameplay::PlayCore::TemplateFields;
    const F::Fields j(doc);
    auto obj = Engine::GameObject::CreateTemplate(j.String("name", F::StemOf(path)));
    obj->tag = "Enemy";
    auto* d = obj->AddComponent<TargetDummy>();
    // Falls back to 10 when the document gives no value.
    d->exp = j.Int("exp", 10, 0, 1000000);
    d->lifetime = j.Number("lifetime", 0.0f, 0, F::kMaxSeconds);
    return obj;
}
}  // namespace

void TargetDummy::RegisterBuilder() {
    Engine::Resources::RegisterTemplateBuilder("TargetDummy",
                                               Gameplay::PlayCore::TemplateFields::Guarded("Target dummy", BuildDummy));
}

}  // namespace Manager
