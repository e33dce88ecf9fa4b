/*
 * Builds object templates from JSON documents: tanks, bullets, effect areas and status visuals.
 * InstallPlayerTemplates registers one builder per type; a builder reads its document through
 * Fields, attaches components and children to a fresh root and returns that root to the caller,
 * who owns it. An unknown model or kind throws std::invalid_argument naming the field, so no
 * half-built template is returned. BuildTank also fills the controller's references to its
 * skeletons, bullet origin and glows, which the tank models use later.
 */
#include "game/gameplay/player/PlayerTemplates.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/io/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorSprite.h"
#include "game/vfx/PlayerVfxController.h"
#include "game/gameplay/player/BulletEffect.h"
#include "game/gameplay/player/EffectArea.h"
#include "game/gameplay/player/BulletSoundController.h"
#include "game/gameplay/player/TankModels.h"
#include "game/scenes/InGameScene.h"
#include "game/gameplay/TemplateFields.h"

namespace Gameplay::PlayCore {

using Engine::GameObject;
using Engine::Vec2;
using nlohmann::json;
using namespace TemplateFields;
using namespace Gameplay::Skill::PlayerSkill;

namespace {

// `layer` is only the fallback; a sortingLayer in the document wins. A sprite's size may be 0,
// whereas the colliders below use kMinSize as their lower limit.
Engine::SpriteRenderer* AddSprite(GameObject* obj, const Fields& j, const char* layer) {
    auto* r = obj->AddComponent<Engine::SpriteRenderer>();
    r->sprite = j.String("sprite");
    r->size = j.Vec2("size", {1, 1}, 0, kMaxExtent);
    r->color = j.Color("color", Engine::Color::White());
    r->sortingLayer = j.String("sortingLayer", layer);
    r->sortingOrder = j.Int("order", 0, -kMaxOrder, kMaxOrder);
    return r;
}

// A particle effect from its authored numbers.
Engine::ParticleSystem* AddParticles(GameObject* obj, const Fields& j) {
    auto* p = obj->AddComponent<Engine::ParticleSystem>();
    p->duration = j.Number("duration", 1.0f, 0, kMaxSeconds);
    p->loop = j.Bool("loop", false);
    p->playOnAwake = j.Bool("playOnAwake", true);
    p->emissionRate = j.Number("rate", 0.0f, 0, kMaxParticles);
    // Drops the bursts the component starts with, leaving one at time 0 or none. As the rate
    // defaults to 0, an effect needs `rate` or `burst` to emit anything.
    p->bursts.clear();
    if (j.Has("burst")) p->bursts.push_back({0, j.Int("burst", 0, 0, kMaxParticles)});
    p->lifetimeMin = j.Number("lifeMin", 0.3f, 0, kMaxSeconds);
    p->lifetimeMax = j.Number("lifeMax", 0.6f, 0, kMaxSeconds);
    p->speedMin = j.Number("speedMin", 0.5f, -kMaxSpeed, kMaxSpeed);
    p->speedMax = j.Number("speedMax", 1.5f, -kMaxSpeed, kMaxSpeed);
    p->direction = j.Number("direction", 90.0f, -360, 360);
    p->spread = j.Number("spread", 360.0f, 0, 360);
    p->sizeMin = j.Number("sizeMin", 0.05f, 0, kMaxExtent);
    p->sizeMax = j.Number("sizeMax", 0.12f, 0, kMaxExtent);
    p->sizeEnd = j.Number("sizeEnd", 0.3f, 0, kMaxExtent);
    p->shapeRadius = j.Number("radius", 0.0f, 0, kMaxExtent);
    p->colorStart = j.Color("colorStart", Engine::Color::White());
    // By default particles fade to the same white at alpha 0 instead of vanishing abruptly.
    p->colorEnd = j.Color("colorEnd", Engine::Color::White().WithAlpha(0));
    p->sortingLayer = j.String("sortingLayer", "Effect");
    p->sortingOrder = j.Int("order", 0, -kMaxOrder, kMaxOrder);
    return p;
}

// A slot without `mana` gets 0, which marks it as empty, and one without a type stays Normal.
// isCooldown is not read from the document and starts false.
PlayerSkillTime ReadSlot(const Fields& j) {
    PlayerSkillTime s;
    s.baseCooldown = j.Number("baseCooldown", 0.0f, 0, kMaxSeconds);
    s.currentTime = j.Number("currentTime", 0.0f, 0, kMaxSeconds);
    s.mana = j.Int("mana", 0, 0, 1000000);
    if (j.Has("playerSkillType")) {
        // The enum conversion's own error does not carry the field's name, so it is rethrown with
        // the name in front.
        try {
            j.Doc().at("playerSkillType").get_to(s.playerSkillType);
        } catch (const std::exception& e) {
            throw std::invalid_argument("field '" + j.Name("playerSkillType") + "': " + e.what());
        }
    }
    s.level = j.Int("level", 1, 1, 1000);
    return s;
}

// Only names the skeleton; TankModel::Anim makes sure it is loaded when the animation is first
// needed.
GameObject* AddSkeleton(GameObject* root, const std::string& childName, const std::string& skeleton, int order) {
    GameObject* child = root->CreateChild(childName);
    auto* anim = child->AddComponent<Engine::SkeletonAnimation>();
    anim->skeletonName = skeleton;
    anim->sortingLayer = "Character";
    anim->sortingOrder = order;
    return child;
}

// The document's model name picks the component class. A new model needs a branch here and must
// derive from TankModel, because BuildTank uses the result of its cast without a null check.
PlayerController* AddModel(GameObject* root, const std::string& model) {
    if (model == "Tank00") return root->AddComponent<Tank00>();
    if (model == "Tank01") return root->AddComponent<Tank01>();
    if (model == "Tank02") return root->AddComponent<Tank02>();
    if (model == "Tank03") return root->AddComponent<Tank03>();
    throw std::invalid_argument("field 'model' names no tank model: \"" + model + "\"");
}

// The root sits in a unique_ptr from the start, so a field error thrown midway releases it.
std::unique_ptr<GameObject> BuildTank(const json& doc, const std::string& path) {
    const Fields j(doc);
    const std::string name = j.String("name", StemOf(path));
    const std::string model = j.String("model");
    const Fields sk = j.Object("skeletons");
    auto root = GameObject::CreateTemplate(name);
    root->tag = "Player";

    auto* rb = root->AddComponent<Engine::Rigidbody2D>();
    // Kinematic, because the controller moves the tank by setting its position; forces and
    // collisions must not push it as well.
    rb->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    rb->SetGravityScale(0);
    auto* box = root->AddComponent<Engine::BoxCollider2D>();
    box->SetSize(j.Vec2("collider", {1.1f, 1.1f}, kMinSize, kMaxExtent));
    root->AddComponent<Engine::AudioSource>();

    PlayerController* pc = AddModel(root.get(), model);
    // The model's own values serve as defaults, so the component has to exist before these reads;
    // a document without `speed` keeps the speed of its class.
    pc->speed = j.Number("speed", pc->speed, 0, kMaxSpeed);
    pc->shoot = j.String("shootEvent", pc->shoot);
    const json& slots = j.Array("slots");
    // Stops at the shorter list: two document entries fill the first two slots and leave the rest
    // at their defaults, and surplus entries are ignored. The index goes into the name given to
    // Fields, so an error can point at slots[1].
    for (size_t i = 0; i < pc->playerSkillType.size() && i < slots.size(); ++i)
        pc->playerSkillType[i] = ReadSlot(Fields(slots[i], j.Name("slots") + "[" + std::to_string(i) + "]"));
    const json& bullets = j.Array("bullets");
    for (size_t i = 0; i < bullets.size(); ++i) {
        if (!bullets[i].is_string())
            throw std::invalid_argument("field 'bullets[" + std::to_string(i) + "]' must be a template path");
        // Just the path is stored; building the tank does not load its bullet templates.
        pc->effectBulletPaths.push_back(bullets[i].get<std::string>());
    }

    auto* model0 = dynamic_cast<TankModel*>(pc);
    // Sorting orders 0, 10 and, on Tank00, 20 draw the turret over the body and the muzzle over
    // both.
    GameObject* body = AddSkeleton(root.get(), "body", sk.String("body"), 0);
    GameObject* turret = AddSkeleton(root.get(), "turret", sk.String("turret"), 10);
    model0->body = body;
    model0->turret = turret;
    if (auto* t0 = dynamic_cast<Tank00*>(pc)) {
        // Tank00 turns `tank` while shared code knows `body`, so both must refer to the same
        // object.
        t0->tank = body;
        GameObject* muzzle = AddSkeleton(root.get(), "muzzle", sk.String("muzzle"), 20);
        muzzle->transform().SetLocalPosition(j.Vec2("muzzlePosition", {0, 0.9f}, -kMaxExtent, kMaxExtent));
        // Stays hidden until Tank00::BeforeShot switches it on.
        muzzle->SetActive(false);
        t0->muzzle = muzzle;
    }
    if (auto* t2 = dynamic_cast<Tank02*>(pc)) t2->specialBulletPath = j.String("specialBullet", std::string());

    // As a child of the root, the origin follows the tank, and its position is relative to it.
    GameObject* origin = root->CreateChild("initBulletPosition");
    origin->transform().SetLocalPosition(j.Vec2("bulletOrigin", {0, 0.95f}, -kMaxExtent, kMaxExtent));
    pc->initBulletPosition = origin;

    // Heal and immortality glows.
    GameObject* vfxObj = root->CreateChild("playerVfx");
    auto* vfx = vfxObj->AddComponent<VFX::PlayerVfxController>();
    if (j.Has("heal")) {
        GameObject* heal = vfxObj->CreateChild("heal");
        vfx->heal = AddParticles(heal, j.Object("heal"));
        // Particles default to playOnAwake, so an active glow would start together with the tank.
        heal->SetActive(false);
    }
    if (j.Has("immortal")) {
        const Fields immortal = j.Object("immortal");
        GameObject* imm = vfxObj->CreateChild("immortal");
        vfx->immortal = AddParticles(imm, immortal);
        // Sprite and particles read the same block, so its `order` and `sortingLayer` apply to
        // both.
        if (immortal.Has("sprite")) AddSprite(imm, immortal, "Effect");
        imm->SetActive(false);
    }
    pc->playerVfx = vfx;
    return root;
}

std::unique_ptr<GameObject> BuildPlayerBullet(const json& doc, const std::string& path) {
    const Fields j(doc);
    const std::string name = j.String("name", StemOf(path));
    auto root = GameObject::CreateTemplate(name);
    // `kind` selects the behaviour class, while `bulletType` is a separate value stored on the
    // bullet. The area kinds also take an `area` path, and `trail` is read for Freeze alone.
    const std::string kind = j.String("kind");
    BulletEffect* bullet = nullptr;
    if (kind == "Normal") {
        bullet = root->AddComponent<NormalBulletEffect>();
    } else if (kind == "Laser") {
        bullet = root->AddComponent<LaserBulletEffect>();
    } else if (kind == "Freeze") {
        auto* b = root->AddComponent<FreezeBulletEffect>();
        b->areaPath = j.String("area");
        if (j.Has("trail")) {
            GameObject* trail = root->CreateChild("particle");
            AddParticles(trail, j.Object("trail"));
            b->particle = trail;
        }
        bullet = b;
    } else if (kind == "Slow") {
        auto* b = root->AddComponent<SlowBulletEffect>();
        b->areaPath = j.String("area");
        bullet = b;
    } else if (kind == "Poison") {
        auto* b = root->AddComponent<PoisonBulletEffect>();
        b->areaPath = j.String("area");
        bullet = b;
    } else {
        throw std::invalid_argument("field 'kind' names no bullet kind: \"" + kind + "\"");
    }
    try {
        // at() throws when the key is absent, which makes bulletType required; a missing and an
        // unreadable value both end in an error naming the field.
        doc.at("bulletType").get_to(bullet->bulletType);
    } catch (const std::exception& e) {
        throw std::invalid_argument(std::string("field 'bulletType': ") + e.what());
    }
    bullet->speed = j.Number("speed", bullet->speed, 0, kMaxSpeed);
    AddSprite(root.get(), j, "Bullet");

    auto* rb = root->AddComponent<Engine::Rigidbody2D>();
    rb->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(true);
    rb->SetBullet(true);
    auto* box = root->AddComponent<Engine::BoxCollider2D>();
    // The collider falls back to the sprite's size, then to 0.2 by 0.4: a size of 0.3 by 0.6
    // without `collider` gives a 0.3 by 0.6 box. The inner read is evaluated even when `collider`
    // is present.
    box->SetSize(j.Vec2("collider", j.Vec2("size", {0.2f, 0.4f}, kMinSize, kMaxExtent), kMinSize, kMaxExtent));
    // A trigger reports overlaps without pushing what it touches.
    box->SetTrigger(true);
    return root;
}

std::unique_ptr<GameObject> BuildArea(const json& doc, const std::string& path) {
    const Fields j(doc);
    const std::string name = j.String("name", StemOf(path));
    auto root = GameObject::CreateTemplate(name);
    const std::string kind = j.String("kind");
    EffectArea* area = nullptr;
    if (kind == "Freeze")
        area = root->AddComponent<FreezeArea>();
    else if (kind == "Slow")
        area = root->AddComponent<SlowArea>();
    else if (kind == "Poison")
        area = root->AddComponent<PoisonArea>();
    else
        throw std::invalid_argument("field 'kind' names no area kind: \"" + kind + "\"");
    // Read once the class is known, so each kind of area can supply its own default lifetime.
    area->timeDestroy = j.Number("timeDestroy", area->timeDestroy, 0, kMaxSeconds);
    AddSprite(root.get(), j, "Effect");
    auto* circle = root->AddComponent<Engine::CircleCollider2D>();
    circle->SetRadius(j.Number("radius", 0.5f, kMinSize, kMaxExtent));
    circle->SetTrigger(true);
    return root;
}

// The plainest template: a sprite and an optional particle child, with no collider or behaviour
// component.
std::unique_ptr<GameObject> BuildStatusVisual(const json& doc, const std::string& path) {
    const Fields j(doc);
    const std::string name = j.String("name", StemOf(path));
    auto root = GameObject::CreateTemplate(name);
    AddSprite(root.get(), j, "Effect");
    if (j.Has("particles")) AddParticles(root->CreateChild("particles"), j.Object("particles"));
    return root;
}

}  // namespace

// A further template type needs a builder taking the document and its path, plus a registration
// here.
void InstallPlayerTemplates() {
    Engine::Resources::RegisterTemplateBuilder("Tank", Guarded("Tank", &BuildTank));
    Engine::Resources::RegisterTemplateBuilder("PlayerBullet", Guarded("Player bullet", &BuildPlayerBullet));
    Engine::Resources::RegisterTemplateBuilder("PlayerArea", Guarded("Player area", &BuildArea));
    Engine::Resources::RegisterTemplateBuilder("StatusVisual", Guarded("Status visual", &BuildStatusVisual));
    // The battle's shared hit and shot sounds.
    Game::Scenes::AddInGamePart("BulletSoundController", [](Game::Scenes::InGameScene& s) {
        s.world->CreateObject("BulletSoundController")->AddComponent<BulletSoundController>();
    });
}

}  // namespace Gameplay::PlayCore
