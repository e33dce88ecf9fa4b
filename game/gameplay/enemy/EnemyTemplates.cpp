/*
 * Turns JSON documents into creep and enemy bullet templates. RegisterEnemyTemplates hands the two
 * public builders to the resource system; each wraps its private builder in Guarded, so the
 * private ones can report a bad field by throwing. A ranged creep loads its bullet template while
 * it is being built, so one build can lead to another. The fields set here are what Enemy,
 * CreepHpBar and EnemyBullet read once copies are active.
 */
#include "game/gameplay/enemy/EnemyTemplates.h"

#include <stdexcept>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/io/Resources.h"
#include "engine/render/VectorSprite.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/UIManager.h"
#include "game/gameplay/enemy/CreepHpBar.h"
#include "game/gameplay/enemy/EnemyBullet.h"
#include "game/gameplay/enemy/MeleeEnemy.h"
#include "game/gameplay/enemy/RangeEnemy.h"
#include "game/gameplay/TemplateFields.h"

namespace Gameplay::PlayCore {

namespace {

using nlohmann::json;
using namespace TemplateFields;

// A creep is at most this big (a boss is bigger); Box2D needs sane sizes.
constexpr double kMaxCreepRadius = 3;

// The small bar above the creep: a back, and a fill that shrinks to the left.
CreepHpBar* AddHpBar(Engine::GameObject* creep, const Fields& def) {
    // Name, default, then the allowed range. The minimum of 0.05 keeps the fill, which is 0.04
    // smaller, above zero size.
    float width = def.Number("width", 0.9f, 0.05f, kMaxExtent);
    float height = def.Number("height", 0.12f, 0.05f, kMaxExtent);
    Engine::GameObject* bar = creep->CreateChild("HpBar");
    bar->transform().SetLocalPosition({0, def.Number("y", 0.6f, -kMaxExtent, kMaxExtent)});
    auto* back = bar->AddComponent<Engine::SpriteRenderer>();
    back->sprite = "enemy/hp_back";
    back->size = {width, height};
    back->sortingLayer = "Effect";
    back->sortingOrder = 0;
    Engine::GameObject* fillObj = bar->CreateChild("Fill");
    auto* fill = fillObj->AddComponent<Engine::SpriteRenderer>();
    fill->sprite = "enemy/hp_fill";
    // Leaves a rim of 0.02 on each side: the default 0.9 by 0.12 bar gets a fill of 0.86 by 0.08.
    fill->size = {width - 0.04f, height - 0.04f};
    fill->color = def.Color("color", Engine::Color::White());
    fill->sortingLayer = "Effect";
    // Same layer as the back but one order higher, so the fill is drawn over it.
    fill->sortingOrder = 1;
    auto* view = bar->AddComponent<CreepHpBar>();
    // Has to equal the fill's width, not the back's: SetValue shifts the fill by half of the lost
    // part of this width, and another value would move its left edge.
    view->width = width - 0.04f;
    view->fill = fillObj;
    // Starts hidden; EarnDamage shows it at the first hit.
    bar->SetActive(false);
    return view;
}

// Builds the whole creep in one object owned by the unique_ptr, so a throw at any later check
// frees the half-built template.
std::unique_ptr<Engine::GameObject> BuildCreep(const json& doc, const std::string& path) {
    const Fields f(doc);
    std::string kind = f.String("kind");
    if (kind != "melee" && kind != "range") throw std::invalid_argument("field 'kind' must be \"melee\" or \"range\"");
    auto obj = Engine::GameObject::CreateTemplate(f.String("name", StemOf(path)));
    obj->tag = "Enemy";

    auto* rb = obj->AddComponent<Engine::Rigidbody2D>();
    rb->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    // Contacts would otherwise spin the body, and the skeleton and health bar with it.
    rb->SetFreezeRotation(true);
    rb->SetMass(f.Number("mass", 1.0f, 0.01, kMaxMass));
    // Melee creeps fall and bounce under gravity; ranged ones follow a path and must not sink from
    // it.
    rb->SetGravityScale(kind == "melee" ? 1.0f : 0.0f);

    const Fields col = f.Object("collider");
    Engine::Collider2D* collider = nullptr;
    const std::string shape = col.String("shape", kind == "melee" ? "circle" : "box");
    if (shape == "circle") {
        auto* c = obj->AddComponent<Engine::CircleCollider2D>();
        c->SetRadius(col.Number("radius", 0.4f, kMinSize, kMaxCreepRadius));
        collider = c;
    } else if (shape == "box") {
        auto* c = obj->AddComponent<Engine::BoxCollider2D>();
        // A box is given by full sides and a circle by its radius, so the limit is doubled: radius
        // 3 allows sides up to 6.
        c->SetSize(col.Vec2("size", {0.8f, 0.8f}, kMinSize, 2 * kMaxCreepRadius));
        collider = c;
    } else {
        throw std::invalid_argument("field 'collider.shape' must be \"circle\" or \"box\"");
    }
    collider->SetFriction(col.Number("friction", 0.0f, 0, 1));
    collider->SetBounciness(col.Number("bounciness", 0.0f, 0, 1));

    auto* anim = obj->AddComponent<Engine::SkeletonAnimation>();
    anim->skeletonName = f.String("skeleton");
    anim->startingAnimation = "idle";
    anim->sortingLayer = "Character";

    Enemy* enemy = nullptr;
    if (kind == "melee") {
        enemy = obj->AddComponent<MeleeEnemy>();
    } else {
        auto* range = obj->AddComponent<RangeEnemy>();
        range->shoot = f.String("shoot", "shoot");
        range->attack = f.String("attack", "attack");
        range->idle = f.String("idle", "idle");
        Engine::GameObject* spawn = obj->CreateChild("SpawnBullet");
        // A child object, so the muzzle follows the creep; by default it sits 0.5 below the
        // centre.
        spawn->transform().SetLocalPosition(f.Vec2("spawn", {0, -0.5f}, -kMaxExtent, kMaxExtent));
        range->positionSpawn = spawn;
        std::string bullet = f.String("bullet", std::string(kEnemyBulletFolder) + "normal");
        range->bulletTemplate = Engine::Resources::LoadTemplate(bullet);
        // Checked at build time, so a wrong bullet name rejects the creep template instead of
        // showing up at its first shot.
        if (!range->bulletTemplate) throw std::invalid_argument("field 'bullet': template " + bullet + " is missing");
        enemy = range;
    }
    // Has to name an event of the skeleton's death animation, since that event is what sends the
    // creep back to the pool.
    enemy->die = f.String("die", "dead");
    enemy->hpView = AddHpBar(obj.get(), f.Object("hpBar"));
    return obj;
}

std::unique_ptr<Engine::GameObject> BuildEnemyBullet(const json& doc, const std::string& path) {
    const Fields f(doc);
    auto obj = Engine::GameObject::CreateTemplate(f.String("name", StemOf(path)));
    obj->tag = "EnemyBullet";
    std::string kind = f.String("kind");
    // The kind only picks the class, and with it the HitPlayer effect; the rest is set through the
    // base pointer. There is no "slow" kind: the freeze bullet applies whatever slow its stats
    // carry.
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
        throw std::invalid_argument("field 'kind' must be normal, freeze, poison or destroy");
    bullet->speed = f.Number("speed", 6.0f, 0, kMaxSpeed);
    bullet->damage = f.Number("damage", 0.0f, 0, kMaxDamage);

    auto* rb = obj->AddComponent<Engine::Rigidbody2D>();
    rb->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    // FixedUpdate sets a constant downward velocity, and gravity would add to it between steps.
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(true);
    auto* col = obj->AddComponent<Engine::CircleCollider2D>();
    col->SetRadius(f.Number("radius", 0.12f, kMinSize, kMaxCreepRadius));
    // EnemyBullet acts in OnTriggerEnter2D, so the collider has to be a trigger; a solid one would
    // push the player and not report there.
    col->SetTrigger(true);

    auto* sprite = obj->AddComponent<Engine::SpriteRenderer>();
    sprite->sprite = f.String("sprite");
    sprite->size = f.Vec2("size", {0.3f, 0.3f}, 0, kMaxExtent);
    sprite->sortingLayer = "Bullet";
    return obj;
}

}  // namespace

std::unique_ptr<Engine::GameObject> BuildCreepTemplate(const json& doc, const std::string& path) {
    return Guarded("Creep", BuildCreep)(doc, path);
}

std::unique_ptr<Engine::GameObject> BuildEnemyBulletTemplate(const json& doc, const std::string& path) {
    return Guarded("Enemy bullet", BuildEnemyBullet)(doc, path);
}

void RegisterEnemyTemplates() {
    Engine::Resources::RegisterTemplateBuilder("Creep", BuildCreepTemplate);
    Engine::Resources::RegisterTemplateBuilder("EnemyBullet", BuildEnemyBulletTemplate);
    // Lets UIManager recognise bullets without knowing their classes. The test is by component,
    // not tag, and a null object gives false. The lambda captures nothing, so it can outlive any
    // scene.
    Manager::UIManager::isEnemyBullet = [](Engine::GameObject* obj) {
        return obj && obj->GetComponent<EnemyBullet>() != nullptr;
    };
}

}  // namespace Gameplay::PlayCore
