#include "game/services/rating/ReviewPrompt.h"

#include "engine/core/World.h"
#include "engine/ui/UiBuild.h"
#include "game/services/rating/AppRating.h"
#include "game/ui/theme/Theme.h"

namespace Services::Rating {

namespace {
Engine::InstanceSlot<ReviewPrompt>& Slot() {
    static Engine::InstanceSlot<ReviewPrompt> slot;
    return slot;
}
}  // namespace

using namespace Engine;
using namespace Engine::Ui;
namespace Palette = ::Ui::Theme::Services;
namespace Font = ::Ui::Theme::Font::Services;

ReviewPrompt* ReviewPrompt::Instance() { return Slot().Get(); }

ReviewPrompt* ReviewPrompt::Show() {
    if (auto* p = Instance()) {
        p->panel->SetActive(true);
        return p;
    }
    Canvas* canvas = MakeCanvas("ReviewPrompt", 4000);
    GameObject* root = canvas->gameObject();
    World::Get().DontDestroyOnLoad(root);
    Image* shade = MakeImage(root, "Shade", "", {0, 0}, {1080, 1920}, Palette::ReviewShade);
    RectOf(shade->gameObject())->Stretch();
    GameObject* panel = shade->gameObject();
    Image* card = MakeImage(panel, "Card", "battle_board", {0, 0}, {860, 760});
    Text* title = MakeText(card->gameObject(), "Title", "Enjoying the battle?", Font::ReviewTitle, {0, 250}, {780, 100},
                           Palette::ReviewTitle);
    title->bold = true;
    MakeText(card->gameObject(), "Body", "Tap Rate and tell us how we are doing.\nIt helps a lot!", Font::ReviewBody, {0, 110},
             {780, 140}, Color::White());
    for (int i = 0; i < 5; ++i)
        MakeImage(card->gameObject(), "Star" + std::to_string(i), "battle_star", {-240.0f + 120.0f * i, -40},
                  {100, 100}, Palette::ReviewStar);
    auto* prompt = root->AddComponent<ReviewPrompt>();
    prompt->panel = panel;
    MakeButton(card->gameObject(), "Rate", "battle_btn_green", "RATE", {170, -250}, {340, 130},
               [prompt] { prompt->Rate(); });
    MakeButton(card->gameObject(), "Later", "battle_btn_grey", "NOT NOW", {-170, -250}, {340, 130},
               [prompt] { prompt->Close(); });
    Slot().Set(prompt);
    return prompt;
}

bool ReviewPrompt::isShown() const { return panel && panel->activeSelf(); }

void ReviewPrompt::Rate() {
    Service().OpenURL(AppRating::StorePageUrl());
    Close();
}

void ReviewPrompt::Close() {
    if (panel) panel->SetActive(false);
}

void ReviewPrompt::OnDestroy() { Slot().Clear(this); }

void ReviewPrompt::RemapReferences(const CloneMap& map) { panel = map.Remap(panel); }

}  // namespace Services::Rating
