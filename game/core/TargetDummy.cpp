/*
 * Acts as an enemy that can be killed: a kill reports its experience to the event hub, then
 * returns the object to the pool or, without one, deactivates it. Enabling revives it and, for a
 * positive lifetime, starts a sequence that ends in the same kill.
 */
#include "game/core/TargetDummy.h"

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/core/EventManager.h"
#include "game/core/ObjectPoolManager.h"

namespace Manager {

void TargetDummy::OnEnable() {
    _dead = false;
    if (lifetime > 0) StartSequence(DieLater());
}

Engine::Sequence TargetDummy::DieLater() {
    co_await Engine::Seconds(lifetime);
    Kill();
}

void TargetDummy::Kill() {
    // The flag stays set until the next enable, so a repeated kill cannot report the experience
    // twice.
    if (_dead || !gameObject()->activeInHierarchy()) return;
    _dead = true;
    if (auto* hub = EventManager::Instance()) hub->OnEnemyBeKilled(exp);
    if (auto* pool = ObjectPoolManager::Instance()) pool->ReturnObjectToPool(gameObject());
    else gameObject()->SetActive(false);
}

void TargetDummy::RegisterBuilder() {
    Engine::Resources::RegisterTemplateBuilder("TargetDummy", [](const nlohmann::json& j, const std::string& path) {
        std::string name = path.substr(path.find_last_of('/') + 1);
        auto obj = Engine::GameObject::CreateTemplate(j.value("name", name));
        obj->tag = "Enemy";
        auto* d = obj->AddComponent<TargetDummy>();
        d->exp = j.value("exp", 10);
        d->lifetime = j.value("lifetime", 0.0f);
        return obj;
    });
}

}  // namespace Manager
