/*
 * Builds the rating popup on the first Show and afterwards only switches its shade on and off, so
 * one instance, kept in a slot, serves repeated requests. Rate passes the store address to
 * whichever review service is chosen and then hides the popup; Close just hides it. Destroying the
 * component gives the slot back, so a later Show can build a new one.
 */
#include "game/services/rating/ReviewPrompt.h"

#include "engine/core/World.h"
#include "engine/ui/UiBuild.h"
#include "game/services/rating/AppRating.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/Popups.h"

namespace Services::Rating {

namespace {
Engine::InstanceSlot<ReviewPrompt>& ReviewPromptSlot() {
    static Engine::InstanceSlot<ReviewPrompt> slot;
    return slot;
}
}  // namespace

using namespace Engine;
using namespace Engine::Ui;
namespace Palette = ::Ui::Theme::Services;
namespace Font = ::Ui::Theme::Font::Services;

ReviewPrompt* ReviewPrompt::Instance() { return ReviewPromptSlot().Get(); }

ReviewPrompt* ReviewPrompt::Show() {
    if (auto* p = Instance()) {
        p->panel->SetActive(true);
        return p;
    }
    // The same frame as every other popup: the shade and a panel, two buttons apart.
    auto sheet = ::Ui::Widgets::MakeOverlaySheet({.name = "ReviewPrompt", .sortingOrder = 4000, .box = {860, 760}});
    GameObject* card = sheet.panel;
    ::Ui::Widgets::MakeText(card, {.name = "Title", .text = "Enjoying the battle?", .size = Font::ReviewTitle,
                                   .bold = true, .color = Palette::ReviewTitle, .pos = {0, 250}, .box = {780, 100}});
    ::Ui::Widgets::MakeText(card, {.name = "Body", .text = "Tap Rate and tell us how we are doing.\nIt helps a lot!",
                                   .size = Font::ReviewBody, .pos = {0, 110}, .box = {780, 140}});
    // The stars stand at x = -240, -120, 0, 120 and 240, which leaves 20 between their 100-wide
    // boxes. They are decoration, so raycastTarget is off and they take no touches.
    for (int i = 0; i < 5; ++i)
        MakeImage(card, "Star" + std::to_string(i), "battle_star", {-240.0f + 120.0f * i, -40}, {100, 100},
                  Palette::ReviewStar)
            ->raycastTarget = false;
    // Added before the buttons because their handlers capture this pointer. It sits on the root
    // while panel is the shade, so hiding the popup does not switch off the component's own
    // object.
    auto* prompt = sheet.root->AddComponent<ReviewPrompt>();
    prompt->panel = sheet.shade;
    ::Ui::Widgets::MakeButton(card, {.name = "Rate", .sprite = ::Ui::Theme::Look::Confirm, .label = "RATE",
                                     .labelSize = ::Ui::Theme::Font::Choice, .pos = {190, -250}, .box = {330, 130},
                                     .onClick = [prompt] { prompt->Rate(); }});
    ::Ui::Widgets::MakeButton(card, {.name = "Later", .sprite = ::Ui::Theme::Look::Disabled, .label = "NOT NOW",
                                     .labelSize = ::Ui::Theme::Font::Choice, .pos = {-190, -250}, .box = {330, 130},
                                     .onClick = [prompt] { prompt->Close(); }});
    ReviewPromptSlot().Set(prompt);
    return prompt;
}

bool ReviewPrompt::isShown() const { return panel && panel->activeSelf(); }

void ReviewPrompt::Rate() {
    // The result is not looked at: the popup closes even when the service refuses the address.
    Service().OpenURL(AppRating::StorePageUrl());
    Close();
}

void ReviewPrompt::Close() {
    if (panel) panel->SetActive(false);
}

void ReviewPrompt::OnDestroy() { ReviewPromptSlot().Clear(this); }

}  // namespace Services::Rating
