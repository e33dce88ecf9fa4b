#include "game/ui/mainmenu/MenuPages.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuild.h"
#include "game/core/ResourcesLoadController.h"
#include "game/ui/mainmenu/TankPreview.h"
#include "game/ui/mainmenu/skill/SkillEquippedController.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::MainMenu {
using namespace Engine;
using namespace Engine::Ui;

namespace {
const Color Ink = Color::RGBA(255, 255, 255);
const Color Muted = Color::RGBA(170, 182, 220);
const Color Gold = Color::RGBA(255, 210, 63);

const char* SkillName(int id) {
    switch (id) {
        case 1: return "FREEZE";
        case 2: return "SLOW";
        case 3: return "POISON";
        case 4: return "IMMORTAL";
        case 5: return "HEAL";
    }
    return "";
}

const char* ChestName(Collection::ChestType t) { return Collection::ToString(t); }

void Title(GameObject* page, const std::string& text, const std::string& subtitle = "") {
    auto* t = MakeText(page, "Title", text, 84, {0, -40}, {1000, 110}, Ink, TextAnchor::MiddleCenter, {0.5f, 1});
    t->bold = true;
    if (!subtitle.empty())
        MakeText(page, "Subtitle", subtitle, 42, {0, -150}, {1000, 70}, Muted, TextAnchor::MiddleCenter, {0.5f, 1});
}

Image* Panel(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, const char* sprite = "panel") {
    auto* p = MakeImage(parent, name, sprite, pos, size);
    p->type = Image::Type::Sliced;
    p->raycastTarget = false;
    return p;
}
}  // namespace

void BuildShopPage(GameObject* page) {
    Title(page, "SHOP", "Coins, gems and chests");
    const struct {
        const char* icon;
        const char* label;
    } offers[] = {{"icon_coin", "COINS"}, {"icon_gem", "GEMS"}, {"icon_chest", "CHESTS"}, {"icon_skill", "SKILL CARDS"}};
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 == 0) ? -250 : 250;
        float y = 260 - (i / 2) * 520;
        auto* p = Panel(page, std::string("Offer") + std::to_string(i), {x, y}, {460, 460});
        MakeImage(p->gameObject(), "Icon", offers[i].icon, {0, 50}, {220, 220})->raycastTarget = false;
        auto* t = MakeText(p->gameObject(), "Label", offers[i].label, 48, {0, -140}, {420, 80}, Ink);
        t->bold = true;
    }
}

void BuildSkillsPage(GameObject* page) {
    Title(page, "SKILLS", "Three skills go into battle with you");
    page->AddComponent<::Ui::Skill::SkillEquippedController>();
    auto* row = Panel(page, "Equipped", {0, 330}, {1000, 420});
    MakeText(row->gameObject(), "Label", "EQUIPPED", 44, {0, 160}, {900, 60}, Gold)->bold = true;
    auto& slots = UserData::UserDataBase::GetSkillEquip();
    for (int i = 0; i < 3; ++i) {
        float x = (i - 1) * 300.0f;
        const auto& slot = slots[i];
        bool has = slot && slot->ID >= 1 && slot->ID <= 5;
        auto* card = MakeImage(row->gameObject(), "Slot" + std::to_string(i), has ? "card" : "slot_empty", {x, -30},
                               {220, 286});
        card->raycastTarget = false;
        if (has) {
            MakeImage(card->gameObject(), "Icon", "battle_skill_" + std::to_string(slot->ID), {0, 40}, {130, 130})
                ->raycastTarget = false;
            MakeText(card->gameObject(), "Name", SkillName(slot->ID), 34, {0, -60}, {210, 50}, Ink)->bold = true;
            MakeText(card->gameObject(), "Level", "Lv. " + std::to_string(slot->Level), 32, {0, -105}, {210, 44},
                     Gold);
        }
    }
    auto* coll = Panel(page, "Collection", {0, -250}, {1000, 640}, "panel_dark");
    MakeText(coll->gameObject(), "Label", "COLLECTION", 44, {0, 270}, {900, 60}, Gold)->bold = true;
    int n = 0;
    for (auto& s : UserData::UserDataBase::GetSkillData().SkillCollected) {
        float x = (n % 4 - 1.5f) * 230.0f;
        float y = 110 - (n / 4) * 300.0f;
        auto* card = MakeImage(coll->gameObject(), "Card" + std::to_string(n), "card", {x, y}, {200, 260});
        card->raycastTarget = false;
        MakeImage(card->gameObject(), "Icon", "battle_skill_" + std::to_string(s.ID), {0, 40}, {120, 120})
            ->raycastTarget = false;
        MakeText(card->gameObject(), "Name", SkillName(s.ID), 30, {0, -60}, {190, 50}, Ink)->bold = true;
        ++n;
    }
    if (n == 0)
        MakeText(coll->gameObject(), "Empty", "Open chests to collect skill cards", 40, {0, 0}, {900, 80}, Muted);
}

void BuildBattlePage(GameObject* page, int total) {
    int stage = UserData::UserDataBase::GetStageHighestLevel();
    MakeImage(page, "Hills", "hill", {0, -130}, {1080, 300})->raycastTarget = false;
    auto* badge = MakeImage(page, "StageBadge", "stage_badge", {0, -40}, {380, 380}, Color::White(), {0.5f, 1});
    badge->raycastTarget = false;
    MakeText(badge->gameObject(), "Caption", "STAGE", 50, {0, 60}, {300, 70}, Muted)->bold = true;
    auto* num = MakeText(badge->gameObject(), "Number", std::to_string(std::min(stage, std::max(total, 1))), 130,
                         {0, -30}, {300, 150}, Ink);
    num->bold = true;
    MakeText(page, "Progress", std::to_string(std::min(stage - 1, total)) + " / " + std::to_string(total) +
                                   " stages cleared",
             40, {0, -440}, {900, 60}, Muted, TextAnchor::MiddleCenter, {0.5f, 1});
    MakeTankPreview(page, "Tank", UserData::UserDataBase::GetCurrentTankId(), {0, 20}, 230);

    // Chest slots.
    auto* chests = Panel(page, "Chests", {0, 40}, {1000, 300}, "panel_dark");
    RectOf(chests->gameObject())->AnchorAt({0.5f, 0});
    MakeText(chests->gameObject(), "Label", "CHESTS", 38, {0, 120}, {900, 50}, Gold)->bold = true;
    auto& owned = UserData::UserDataBase::GetChestCollect().Chest;
    for (int i = 0; i < 4; ++i) {
        float x = (i - 1.5f) * 235.0f;
        auto* slot = MakeImage(chests->gameObject(), "Slot" + std::to_string(i), "chest_slot", {x, -20}, {210, 210});
        slot->raycastTarget = false;
        if (i < static_cast<int>(owned.size())) {
            MakeImage(slot->gameObject(), "Chest", ChestName(owned[i].ChestType), {0, 14}, {150, 150})->raycastTarget =
                false;
            MakeText(slot->gameObject(), "Kind", ChestName(owned[i].ChestType), 30, {0, -70}, {200, 44}, Ink);
        } else {
            MakeText(slot->gameObject(), "Empty", "Empty", 32, {0, 0}, {200, 44}, Muted);
        }
    }
}

void BuildChestsPage(GameObject* page) {
    Title(page, "CHESTS", "Chests won in battle open on their timers");
    auto& owned = UserData::UserDataBase::GetChestCollect().Chest;
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 == 0) ? -250 : 250;
        float y = 260 - (i / 2) * 520;
        auto* p = Panel(page, "Slot" + std::to_string(i), {x, y}, {460, 460}, "panel_dark");
        if (i < static_cast<int>(owned.size())) {
            const char* kind = ChestName(owned[i].ChestType);
            MakeImage(p->gameObject(), "Chest", kind, {0, 40}, {260, 260})->raycastTarget = false;
            MakeText(p->gameObject(), "Kind", std::string(kind) + " Chest", 44, {0, -150}, {420, 70}, Ink)->bold = true;
        } else {
            MakeImage(p->gameObject(), "Lock", "lock", {0, 40}, {160, 160})->raycastTarget = false;
            MakeText(p->gameObject(), "Empty", "Empty slot", 42, {0, -150}, {420, 70}, Muted);
        }
    }
}

void BuildTanksPage(GameObject* page) {
    Title(page, "TANKS", "Level up your tanks with experience and coins");
    auto& tanks = UserData::UserDataBase::GetAllTank();
    int chosen = UserData::UserDataBase::GetCurrentTankId();
    auto table = Manager::ResourcesLoadController::GetTankAssetCollection().data;
    int row = 0;
    for (auto& info : table) {
        int id = info.id;
        float y = 420 - row++ * 300.0f;
        auto* p = Panel(page, "Tank" + std::to_string(id), {0, y}, {960, 270}, id == chosen ? "panel" : "panel_dark");
        auto it = std::find_if(tanks.begin(), tanks.end(), [id](auto& e) { return e.Id == id; });
        bool owned = it != tanks.end();
        if (owned)
            MakeTankPreview(p->gameObject(), "Picture", id, {-340, 0}, 150);
        else
            MakeImage(p->gameObject(), "Picture", "lock", {-340, 0}, {160, 160})->raycastTarget = false;
        MakeText(p->gameObject(), "Name", info.tankName, 54, {40, 60}, {560, 70}, Ink, TextAnchor::MiddleLeft)->bold =
            true;
        std::string state = owned ? "Level " + std::to_string(it->Level) + (id == chosen ? "  -  IN USE" : "")
                                  : "Unlocks at stage " + std::to_string(info.levelUnlock);
        MakeText(p->gameObject(), "Info", state, 40, {40, -10}, {560, 56}, owned ? Gold : Muted, TextAnchor::MiddleLeft);
        auto* about = MakeText(p->gameObject(), "About", info.description, 28, {60, -80}, {600, 80}, Muted,
                               TextAnchor::UpperLeft);
        about->wordWrap = true;
    }
}

void BuildRaidsPage(GameObject* page) {
    Title(page, "RAIDS", "Face a boss alone");
    auto* p = Panel(page, "Raid", {0, 100}, {900, 700});
    MakeImage(p->gameObject(), "Boss", "icon_raid", {0, 90}, {320, 320})->raycastTarget = false;
    bool open = UserData::UserDataBase::GetStageHighestLevel() > 10;
    MakeText(p->gameObject(), "Info", open ? "Boss raids are open" : "Unlocks after stage 10", 48, {0, -190},
             {820, 80}, open ? Gold : Muted);
}

void BuildMapPage(GameObject* page, int total) {
    Title(page, "CAMPAIGN", "Every stage you have fought");
    int stage = UserData::UserDataBase::GetStageHighestLevel();
    auto* scroll = MakeScrollView(page, "MapScroll", {0, 40}, {1000, 1260}, true, 24, {0.5f, 0});
    auto* content = scroll->gameObject()->FindChild("Content");
    for (int s = 1; s <= total; ++s) {
        bool done = s < stage, current = s == stage;
        auto* node = MakeImage(content, "Stage" + std::to_string(s), current ? "panel" : "panel_dark", {0, 0},
                               {900, 130});
        node->type = Image::Type::Sliced;
        node->raycastTarget = false;
        MakeText(node->gameObject(), "Label", "Stage " + std::to_string(s) + (s % 5 == 0 ? "  <color=#FF5A5F>BOSS</color>" : ""),
                 46, {-200, 0}, {420, 80}, current ? Gold : Ink, TextAnchor::MiddleLeft);
        MakeText(node->gameObject(), "State", done ? "CLEARED" : current ? "NEXT" : "LOCKED", 40, {260, 0},
                 {300, 80}, done ? Color::RGBA(61, 220, 132) : current ? Gold : Muted, TextAnchor::MiddleRight);
    }
}

}  // namespace Ui::MainMenu
