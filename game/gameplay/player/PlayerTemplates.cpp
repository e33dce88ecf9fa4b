#include "game/gameplay/player/PlayerTemplates.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorSprite.h"
#include "game/core/PlayerVfxController.h"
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

Engine::SpriteRenderer* AddSprite(GameObject* obj, const json& j, const char* layer) {
    auto* r = obj->AddComponent<Engine::SpriteRenderer>();
    r->sprite = j.at("sprite").get<std::string>();
    r->size = ReadVec2(j, "size", {1, 1});
    r->color = ReadColor(j, "color", Engine::Color::White());
    r->sortingLayer = j.value("sortingLayer", std::string(layer));
    r->sortingOrder = j.value("order", 0);
    return r;
}

// A particle effect from its authored numbers.
Engine::ParticleSystem* AddParticles(GameObject* obj, const json& j) {
    auto* p = obj->AddComponent<Engine::ParticleSystem>();
    p->duration = j.value("duration", 1.0f);
    p->loop = j.value("loop", false);
    p->playOnAwake = j.value("playOnAwake", true);
    p->emissionRate = j.value("rate", 0.0f);
    p->bursts.clear();
    if (j.contains("burst")) p->bursts.push_back({0, j.at("burst").get<int>()});
    p->lifetimeMin = j.value("lifeMin", 0.3f);
    p->lifetimeMax = j.value("lifeMax", 0.6f);
    p->speedMin = j.value("speedMin", 0.5f);
    p->speedMax = j.value("speedMax", 1.5f);
    p->direction = j.value("direction", 90.0f);
    p->spread = j.value("spread", 360.0f);
    p->sizeMin = j.value("sizeMin", 0.05f);
    p->sizeMax = j.value("sizeMax", 0.12f);
    p->sizeEnd = j.value("sizeEnd", 0.3f);
    p->shapeRadius = j.value("radius", 0.0f);
    p->colorStart = ReadColor(j, "colorStart", Engine::Color::White());
    p->colorEnd = ReadColor(j, "colorEnd", Engine::Color::White().WithAlpha(0));
    p->sortingLayer = j.value("sortingLayer", std::string("Effect"));
    p->sortingOrder = j.value("order", 0);
    return p;
}

PlayerSkillTime ReadSlot(const json& j) {
    PlayerSkillTime s;
    s.baseCooldown = j.value("baseCooldown", 0.0f);
    s.currentTime = j.value("currentTime", 0.0f);
    s.mana = j.value("mana", 0);
    if (j.contains("playerSkillType")) j.at("playerSkillType").get_to(s.playerSkillType);
    s.level = j.value("level", 1);
    return s;
}

GameObject* AddSkeleton(GameObject* root, const std::string& childName, const std::string& skeleton, int order) {
    GameObject* child = root->CreateChild(childName);
    auto* anim = child->AddComponent<Engine::SkeletonAnimation>();
    anim->skeletonName = skeleton;
    anim->sortingLayer = "Character";
    anim->sortingOrder = order;
    return child;
}

PlayerController* AddModel(GameObject* root, const std::string& model) {
    if (model == "Tank00") return root->AddComponent<Tank00>();
    if (model == "Tank01") return root->AddComponent<Tank01>();
    if (model == "Tank02") return root->AddComponent<Tank02>();
    if (model == "Tank03") return root->AddComponent<Tank03>();
    throw std::runtime_error("unknown tank model \"" + model + "\"");
}

std::unique_ptr<GameObject> BuildTank(const json& j, const std::string& path) {
    const std::string name = j.value("name", path.substr(path.find_last_of('/') + 1));
    auto root = GameObject::CreateTemplate(name);
    root->tag = "Player";
    const std::string model = j.at("model").get<std::string>();

    auto* rb = root->AddComponent<Engine::Rigidbody2D>();
    rb->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    rb->SetGravityScale(0);
    auto* box = root->AddComponent<Engine::BoxCollider2D>();
    box->SetSize(ReadVec2(j, "collider", {1.1f, 1.1f}));
    root->AddComponent<Engine::AudioSource>();

    PlayerController* pc = AddModel(root.get(), model);
    pc->speed = j.value("speed", pc->speed);
    pc->shoot = j.value("shootEvent", pc->shoot);
    if (j.contains("slots")) {
        const json& slots = j.at("slots");
        for (size_t i = 0; i < pc->playerSkillType.size() && i < slots.size(); ++i)
            pc->playerSkillType[i] = ReadSlot(slots.at(i));
    }
    for (const auto& b : j.value("bullets", json::array())) pc->effectBulletPaths.push_back(b.get<std::string>());

    const json& sk = j.at("skeletons");
    auto* model0 = dynamic_cast<TankModel*>(pc);
    GameObject* body = AddSkeleton(root.get(), "body", sk.at("body").get<std::string>(), 0);
    GameObject* turret = AddSkeleton(root.get(), "turret", sk.at("turret").get<std::string>(), 10);
    model0->body = body;
    model0->turret = turret;
    if (auto* t0 = dynamic_cast<Tank00*>(pc)) {
        t0->tank = body;
        GameObject* muzzle = AddSkeleton(root.get(), "muzzle", sk.at("muzzle").get<std::string>(), 20);
        muzzle->transform().SetLocalPosition(ReadVec2(j, "muzzlePosition", {0, 0.9f}));
        muzzle->SetActive(false);
        t0->muzzle = muzzle;
    }
    if (auto* t2 = dynamic_cast<Tank02*>(pc)) t2->specialBulletPath = j.value("specialBullet", std::string());

    GameObject* origin = root->CreateChild("initBulletPosition");
    origin->transform().SetLocalPosition(ReadVec2(j, "bulletOrigin", {0, 0.95f}));
    pc->initBulletPosition = origin;

    // Heal and immortality glows.
    GameObject* vfxObj = root->CreateChild("playerVfx");
    auto* vfx = vfxObj->AddComponent<VFX::PlayerVfxController>();
    if (j.contains("heal")) {
        GameObject* heal = vfxObj->CreateChild("heal");
        vfx->heal = AddParticles(heal, j.at("heal"));
        heal->SetActive(false);
    }
    if (j.contains("immortal")) {
        GameObject* imm = vfxObj->CreateChild("immortal");
        vfx->immortal = AddParticles(imm, j.at("immortal"));
        if (j.at("immortal").contains("sprite")) AddSprite(imm, j.at("immortal"), "Effect");
        imm->SetActive(false);
    }
    pc->playerVfx = vfx;
    return root;
}

std::unique_ptr<GameObject> BuildBullet(const json& j, const std::string& path) {
    const std::string name = j.value("name", path.substr(path.find_last_of('/') + 1));
    auto root = GameObject::CreateTemplate(name);
    const std::string kind = j.at("kind").get<std::string>();
    BulletEffect* bullet = nullptr;
    if (kind == "Normal") {
        bullet = root->AddComponent<NormalBulletEffect>();
    } else if (kind == "Laser") {
        bullet = root->AddComponent<LaserBulletEffect>();
    } else if (kind == "Freeze") {
        auto* b = root->AddComponent<FreezeBulletEffect>();
        b->areaPath = j.at("area").get<std::string>();
        if (j.contains("trail")) {
            GameObject* trail = root->CreateChild("particle");
            AddParticles(trail, j.at("trail"));
            b->particle = trail;
        }
        bullet = b;
    } else if (kind == "Slow") {
        auto* b = root->AddComponent<SlowBulletEffect>();
        b->areaPath = j.at("area").get<std::string>();
        bullet = b;
    } else if (kind == "Poison") {
        auto* b = root->AddComponent<PoisonBulletEffect>();
        b->areaPath = j.at("area").get<std::string>();
        bullet = b;
    } else {
        throw std::runtime_error("unknown bullet kind \"" + kind + "\"");
    }
    j.at("bulletType").get_to(bullet->bulletType);
    bullet->speed = j.value("speed", bullet->speed);
    AddSprite(root.get(), j, "Bullet");

    auto* rb = root->AddComponent<Engine::Rigidbody2D>();
    rb->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(true);
    rb->SetBullet(true);
    auto* box = root->AddComponent<Engine::BoxCollider2D>();
    box->SetSize(ReadVec2(j, "collider", ReadVec2(j, "size", {0.2f, 0.4f})));
    box->SetTrigger(true);
    return root;
}

std::unique_ptr<GameObject> BuildArea(const json& j, const std::string& path) {
    const std::string name = j.value("name", path.substr(path.find_last_of('/') + 1));
    auto root = GameObject::CreateTemplate(name);
    const std::string kind = j.at("kind").get<std::string>();
    EffectArea* area = nullptr;
    if (kind == "Freeze")
        area = root->AddComponent<FreezeArea>();
    else if (kind == "Slow")
        area = root->AddComponent<SlowArea>();
    else if (kind == "Poison")
        area = root->AddComponent<PoisonArea>();
    else
        throw std::runtime_error("unknown area kind \"" + kind + "\"");
    area->timeDestroy = j.value("timeDestroy", area->timeDestroy);
    AddSprite(root.get(), j, "Effect");
    auto* circle = root->AddComponent<Engine::CircleCollider2D>();
    circle->SetRadius(j.value("radius", 0.5f));
    circle->SetTrigger(true);
    return root;
}

std::unique_ptr<GameObject> BuildStatusVisual(const json& j, const std::string& path) {
    const std::string name = j.value("name", path.substr(path.find_last_of('/') + 1));
    auto root = GameObject::CreateTemplate(name);
    AddSprite(root.get(), j, "Effect");
    if (j.contains("particles")) AddParticles(root->CreateChild("particles"), j.at("particles"));
    return root;
}

// Builders report a broken template as one clear error and build nothing.
Engine::Resources::TemplateBuilder Guarded(
    std::unique_ptr<GameObject> (*build)(const json&, const std::string&)) {
    return [build](const json& j, const std::string& path) -> std::unique_ptr<GameObject> {
        try {
            return build(j, path);
        } catch (const std::exception& e) {
            Engine::Log::Error(Engine::Log::Str("template ", path, " is malformed: ", e.what()));
            return nullptr;
        }
    };
}

}  // namespace

void InstallPlayerTemplates() {
    Engine::Resources::RegisterTemplateBuilder("Tank", Guarded(&BuildTank));
    Engine::Resources::RegisterTemplateBuilder("PlayerBullet", Guarded(&BuildBullet));
    Engine::Resources::RegisterTemplateBuilder("PlayerArea", Guarded(&BuildArea));
    Engine::Resources::RegisterTemplateBuilder("StatusVisual", Guarded(&BuildStatusVisual));
    // The battle's shared hit and shot sounds.
    Game::Scenes::AddInGamePart("BulletSoundController", [](Game::Scenes::InGameScene& s) {
        s.world->CreateObject("BulletSoundController")->AddComponent<BulletSoundController>();
    });
}

}  // namespace Gameplay::PlayCore
