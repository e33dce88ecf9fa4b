/*
 * Builds boss templates from JSON and lays out the marker paths that bosses move along.
 * InstallBosses hooks both into the engine: the builder runs when a "Boss" asset is loaded, the
 * layouts are made with each in-game scene. A template gets its body, collider, skeleton, spawn
 * marker, boss class and mover on one object, linked by pointers set here. Bad fields are reported
 * by throwing, inside a guard that wraps the builder.
 */
#include "game/gameplay/boss/BossTemplates.h"

#include <stdexcept>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/io/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/boss/BossB1.h"
#include "game/gameplay/boss/BossB2.h"
#include "game/gameplay/boss/BossMovingBase.h"
#include "game/gameplay/boss/BossSingleShot.h"
#include "game/scenes/InGameScene.h"
#include "game/gameplay/TemplateFields.h"

namespace Gameplay::PlayCore {

namespace {

using nlohmann::json;
using namespace TemplateFields;

// The current value serves as the default, so a key missing from the asset keeps the name the
// class was declared with.
void ReadName(const Fields& anims, const char* key, std::string& out) { out = anims.String(key, out); }

// Adds the component named by cls and overrides its animation names from the asset. MeleeBoss and
// RangeBoss read no names. An unknown class throws instead of falling back, so a misspelt asset
// does not become a different boss.
BossBase* AddBossClass(Engine::GameObject* obj, const std::string& cls, const Fields& anims) {
    if (cls == "MeleeBoss") return obj->AddComponent<MeleeBoss>();
    if (cls == "RangeBoss") return obj->AddComponent<RangeBoss>();
    if (cls == "BossB1") {
        auto* b = obj->AddComponent<BossB1>();
        ReadName(anims, "leftHand", b->leftHand);
        ReadName(anims, "rightHand", b->rightHand);
        ReadName(anims, "move", b->move);
        return b;
    }
    if (cls == "BossB2") {
        auto* b = obj->AddComponent<BossB2>();
        ReadName(anims, "leftHand1", b->leftHand1);
        ReadName(anims, "leftHand2", b->leftHand2);
        ReadName(anims, "rightHand1", b->rightHand1);
        ReadName(anims, "rightHand2", b->rightHand2);
        ReadName(anims, "move", b->move);
        return b;
    }
    // These four classes differ in their spawn bone and share the animation fields of
    // SingleShotBoss, so one base pointer is enough to read the names for all of them.
    SingleShotBoss* s = nullptr;
    if (cls == "BossB3") s = obj->AddComponent<BossB3>();
    else if (cls == "BossB4") s = obj->AddComponent<BossB4>();
    else if (cls == "BossB5") s = obj->AddComponent<BossB5>();
    else if (cls == "BossB6") s = obj->AddComponent<BossB6>();
    else throw std::invalid_argument("field 'class' names no boss class: \"" + cls + "\"");
    ReadName(anims, "shoot", s->shoot);
    ReadName(anims, "move", s->move);
    return s;
}

std::unique_ptr<Engine::GameObject> BuildBoss(const json& doc, const std::string& path) {
    const Fields f(doc);
    // Everything is read before anything is built.
    const std::string bossId = f.String("bossId");
    const std::string skeleton = f.String("skeleton");
    const std::string cls = f.String("class", "RangeBoss");
    const Fields col = f.Object("collider");
    const Fields anims = f.Object("animations");

    auto obj = Engine::GameObject::CreateTemplate(f.String("name", StemOf(path)));
    obj->tag = "Enemy";

    // Moved by its pattern; a trigger so it passes creeps and walls and
    // still meets the tank and the tank's bullets.
    const bool solid = col.Bool("solid", false);
    // The body is dynamic, but without gravity and with rotation frozen, so physics neither drops
    // nor turns the boss while its mover leads it.
    auto* rb = obj->AddComponent<Engine::Rigidbody2D>();
    rb->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    rb->SetFreezeRotation(true);
    rb->SetGravityScale(0);
    rb->SetMass(f.Number("mass", 10.0f, 0.01, kMaxMass));
    auto* box = obj->AddComponent<Engine::BoxCollider2D>();
    box->SetSize(col.Vec2("size", {2.5f, 2.5f}, kMinSize, kMaxExtent));
    box->SetOffset(col.Vec2("offset", {0, 0}, -kMaxExtent, kMaxExtent));
    box->SetTrigger(!solid);

    auto* anim = obj->AddComponent<Engine::SkeletonAnimation>();
    anim->skeletonName = skeleton;
    anim->startingAnimation = BossBase::kIdleAnimation;
    anim->startingLoop = false;
    anim->sortingLayer = "Character";
    anim->sortingOrder = f.Int("sortingOrder", 20, -kMaxOrder, kMaxOrder);

    // The marker is a child, so it follows the boss; BulletSkill::Fire starts skill bullets from
    // its position. Without the field it sits one unit below the boss's centre.
    Engine::GameObject* spawn = obj->CreateChild("SpawnBullet");
    spawn->transform().SetLocalPosition(f.Vec2("spawnBullet", {0, -1}, -kMaxExtent, kMaxExtent));

    // The boss component is added after the skeleton and the marker because it is given pointers
    // to both.
    BossBase* boss = AddBossClass(obj.get(), cls, anims);
    boss->bossId = bossId;
    boss->animationKey = anim;
    boss->spawnBulletPosition = spawn;
    // The cast succeeds for RangeBoss and the classes derived from it, which need a plain bullet.
    // Without the field, "normal" from the skill bullet folder is used. A bullet that cannot be
    // loaded rejects the whole template here, where the field can be named, rather than leaving a
    // boss whose FireShot only logs a warning.
    if (auto* range = dynamic_cast<RangeBoss*>(boss)) {
        const std::string bullet = f.String("bullet", std::string(BossBase::kSkillBulletFolder) + "normal");
        range->bullet = Engine::Resources::LoadTemplate(bullet);
        if (!range->bullet) throw std::invalid_argument("field 'bullet': template " + bullet + " is missing");
    }

    // The mover carries the same bossId as the boss component; keep the two equal.
    auto* mover = obj->AddComponent<BossMovingBase>();
    mover->bossId = bossId;
    mover->speed = f.Number("speed", 1.0f, 0, kMaxSpeed);
    return obj;
}

}  // namespace

std::unique_ptr<Engine::GameObject> BuildBossTemplate(const json& doc, const std::string& path) {
    return Guarded("Boss", BuildBoss)(doc, path);
}

namespace {

// One path in view-independent form: the pattern it serves, the pause in milliseconds and the
// markers in the order they are visited as points of the container.
struct Layout {
    PathId id;
    int timeFreezing;
    std::vector<Engine::Vec2> points;  // in half-view units: x in [-1, 1] of the half width, y of the half height
};

// Designed for the upper third of a 9 x 16 view; scaled to the real view.
const std::vector<Layout>& Layouts() {
    // There is no entry for P0, so GetPathWithId finds nothing for it; the copies made by Skill4
    // are given that id. A new pattern needs a row here, and its y values should stay within the
    // upper part of the view.
    static const std::vector<Layout> layouts = {
        {PathId::P1, 800, {{-0.55f, 0.56f}, {0.55f, 0.56f}}},
        {PathId::P2, 1000, {{0, 0.44f}, {0, 0.62f}}},
        {PathId::P3, 1000, {{0, 0.5f}, {0.55f, 0.5f}}},
        {PathId::P4, 700, {{-0.55f, 0.44f}, {0.55f, 0.62f}}},
        {PathId::P5, 900, {{-0.55f, 0.62f}, {0.55f, 0.62f}, {0.55f, 0.38f}, {-0.55f, 0.38f}}},
        {PathId::P6, 500, {{-0.66f, 0.56f}, {-0.22f, 0.38f}, {0.22f, 0.62f}, {0.66f, 0.44f}}},
        {PathId::P7, 900, {{-0.66f, 0.38f}, {-0.22f, 0.62f}, {0.22f, 0.44f}, {0.66f, 0.62f}}},
    };
    return layouts;
}

}  // namespace

// Scales each layout point by half the view's size and shifts it to the view's centre. Without a
// camera a 9 x 16 view around the origin is assumed: half sizes 4.5 and 8 put the point (-0.55,
// 0.56) at (-2.475, 4.48). The sizes are read once, so a later change of the camera does not move
// the markers.
Engine::GameObject* BuildBossPathLayouts(Engine::World& world, const Engine::Camera* camera) {
    Engine::Vec2 centre{0, 0};
    float halfH = 8, halfW = 4.5f;
    if (camera) {
        centre = camera->gameObject()->transform().position();
        halfH = camera->orthographicSize;
        halfW = camera->HalfWidth();
    }
    auto* root = world.CreateObject("BossPaths");
    auto* base = root->AddComponent<PathBaseContainer>();
    for (const auto& l : Layouts()) {
        auto* holder = world.CreateObject("Path" + std::to_string(static_cast<int>(l.id)), root);
        auto* c = holder->AddComponent<PathContainer>();
        c->pathId = l.id;
        c->timeFreezing = l.timeFreezing;
        for (size_t i = 0; i < l.points.size(); ++i) {
            auto* m = world.CreateObject("Point" + std::to_string(i), holder);
            m->transform().SetPosition(centre + Engine::Vec2{l.points[i].x * halfW, l.points[i].y * halfH});
        }
        // Must come after the loop, since it collects the children that exist at this moment;
        // their creation order becomes the order of the path.
        c->CollectPoints();
        base->container.push_back(c);
    }
    return root;
}

// Must run before the first boss asset is loaded and before an in-game scene is built, or neither
// hook takes part. The scene's world is dereferenced and must exist; its camera may be null.
void InstallBosses() {
    Engine::Resources::RegisterTemplateBuilder("Boss", BuildBossTemplate);
    Game::Scenes::AddInGamePart("BossPaths",
                                [](Game::Scenes::InGameScene& s) { BuildBossPathLayouts(*s.world, s.camera); });
}

}  // namespace Gameplay::PlayCore
