#include "game/gameplay/enemy/EnemyTemplates.h"

#include <exception>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/VectorSprite.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/UIManager.h"
#include "game/gameplay/enemy/CreepHpBar.h"
#include "game/gameplay/enemy/EnemyBullet.h"
#include "game/gameplay/enemy/MeleeEnemy.h"
#include "game/gameplay/enemy/RangeEnemy.h"
#include "game/gameplay/TemplateFields.h"

namespace Gameplay::PlayCore {

namespace {

using nlohmann::json;
using namespace TemplateFields;

// The small bar above the creep: a back, and a fill that shrinks to the left.
CreepHpBar* AddHpBar(Engine::GameObject* creep, const json& def) {
    float width = def.value("width", 0.9f);
    float height = def.value("height", 0.12f);
    Engine::GameObject* bar = creep->CreateChild("HpBar");
    bar->transform().SetLocalPosition({0, def.value("y", 0.6f)});
    auto* back = bar->AddComponent<Engine::SpriteRenderer>();
    back->sprite = "enemy/hp_back";
    back->size = {width, height};
    back->sortingLayer = "Effect";
    back->sortingOrder = 0;
    Engine::GameObject* fillObj = bar->CreateChild("Fill");
    auto* fill = fillObj->AddComponent<Engine::SpriteRenderer>();
    fill->sprite = "enemy/hp_fill";
    fill->size = {width - 0.04f, height - 0.04f};
    fill->color = ReadColor(def, "color", Engine::Color::White());
    fill->sortingLayer = "Effect";
    fill->sortingOrder = 1;
    auto* view = bar->AddComponent<CreepHpBar>();
    view->width = width - 0.04f;
    view->fill = fillObj;
    bar->SetActive(false);
    return view;
}

std::unique_ptr<Engine::GameObject> BuildCreep(const json& doc, const std::string& path) {
    std::string kind = doc.at("kind").get<std::string>();
    if (kind != "melee" && kind != "range") throw std::invalid_argument("kind must be \"melee\" or \"range\"");
    auto obj = Engine::GameObject::CreateTemplate(doc.value("name", StemOf(path)));
    obj->tag = "Enemy";

    auto* rb = obj->AddComponent<Engine::Rigidbody2D>();
    rb->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    rb->SetFreezeRotation(true);
    rb->SetMass(doc.value("mass", 1.0f));
    rb->SetGravityScale(kind == "melee" ? 1.0f : 0.0f);

    const json& col = doc.contains("collider") ? doc.at("collider") : json::object();
    Engine::Collider2D* collider = nullptr;
    if (col.value("shape", std::string(kind == "melee" ? "circle" : "box")) == "circle") {
        auto* c = obj->AddComponent<Engine::CircleCollider2D>();
        c->SetRadius(col.value("radius", 0.4f));
        collider = c;
    } else {
        auto* c = obj->AddComponent<Engine::BoxCollider2D>();
        c->SetSize(ReadVec2(col, "size", {0.8f, 0.8f}));
        collider = c;
    }
    collider->SetFriction(col.value("friction", 0.0f));
    collider->SetBounciness(col.value("bounciness", 0.0f));

    auto* anim = obj->AddComponent<Engine::SkeletonAnimation>();
    anim->skeletonName = doc.at("skeleton").get<std::string>();
    anim->startingAnimation = "idle";
    anim->sortingLayer = "Character";

    Enemy* enemy = nullptr;
    if (kind == "melee") {
        enemy = obj->AddComponent<MeleeEnemy>();
    } else {
        auto* range = obj->AddComponent<RangeEnemy>();
        range->shoot = doc.value("shoot", std::string("shoot"));
        range->attack = doc.value("attack", std::string("attack"));
        range->idle = doc.value("idle", std::string("idle"));
        Engine::GameObject* spawn = obj->CreateChild("SpawnBullet");
        spawn->transform().SetLocalPosition(ReadVec2(doc, "spawn", {0, -0.5f}));
        range->positionSpawn = spawn;
        std::string bullet = doc.value("bullet", std::string(kEnemyBulletFolder) + "normal");
        range->bulletTemplate = Engine::Resources::LoadTemplate(bullet);
        if (!range->bulletTemplate) throw std::invalid_argument("bullet template " + bullet + " is missing");
        enemy = range;
    }
    enemy->die = doc.value("die", std::string("dead"));
    enemy->hpView = AddHpBar(obj.get(), doc.contains("hpBar") ? doc.at("hpBar") : json::object());
    return obj;
}

std::unique_ptr<Engine::GameObject> BuildBullet(const json& doc, const std::string& path) {
    auto obj = Engine::GameObject::CreateTemplate(doc.value("name", StemOf(path)));
    obj->tag = "EnemyBullet";
    std::string kind = doc.at("kind").get<std::string>();
    EnemyBullet* bullet = nullptr;
    if (kind == "normal")
        bullet = obj->AddComponent<EnemyNormalBullet>();
    else if (kind == "freeze")
        bullet = obj->AddComponent<EnemyFreezeBullet>();
    else if (kind == "poison")
        bullet = obj->AddComponent<EnemyPoisonBullet>();
    else if (kind == "destroy")
        bullet = obj->AddComponent<EnemyDestroyBullet>();
    else
        throw std::invalid_argument("kind must be normal, freeze, poison or destroy");
    bullet->speed = doc.value("speed", 6.0f);
    bullet->damage = doc.value("damage", 0.0f);

    auto* rb = obj->AddComponent<Engine::Rigidbody2D>();
    rb->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(true);
    auto* col = obj->AddComponent<Engine::CircleCollider2D>();
    col->SetRadius(doc.value("radius", 0.12f));
    col->SetTrigger(true);

    auto* sprite = obj->AddComponent<Engine::SpriteRenderer>();
    sprite->sprite = doc.at("sprite").get<std::string>();
    sprite->size = ReadVec2(doc, "size", {0.3f, 0.3f});
    sprite->sortingLayer = "Bullet";
    return obj;
}

template <class F>
Engine::Resources::TemplateBuilder Guarded(const char* what, F build) {
    return [what, build](const json& doc, const std::string& path) -> std::unique_ptr<Engine::GameObject> {
        try {
            return build(doc, path);
        } catch (const std::exception& e) {
            Engine::Log::Error(Engine::Log::Str(what, " template ", path, " is malformed: ", e.what()));
            return nullptr;
        }
    };
}

}  // namespace

std::unique_ptr<Engine::GameObject> BuildCreepTemplate(const json& doc, const std::string& path) {
    return Guarded("Creep", BuildCreep)(doc, path);
}

std::unique_ptr<Engine::GameObject> BuildEnemyBulletTemplate(const json& doc, const std::string& path) {
    return Guarded("Enemy bullet", BuildBullet)(doc, path);
}

void RegisterEnemyTemplates() {
    Engine::Resources::RegisterTemplateBuilder("Creep", BuildCreepTemplate);
    Engine::Resources::RegisterTemplateBuilder("EnemyBullet", BuildEnemyBulletTemplate);
    Manager::UIManager::isEnemyBullet = [](Engine::GameObject* obj) {
        return obj && obj->GetComponent<EnemyBullet>() != nullptr;
    };
}

}  // namespace Gameplay::PlayCore
