/*
 * Builds and drives one persistent canvas with two parts, a full-screen advert and a short
 * floating notice. Create makes the objects and hands them to the component on the root. Each
 * frame Update runs the notice's timer, and Refresh copies the state of the ad that
 * LocalAdProvider is showing into the panel and the countdown. Clicks and closes go back to that
 * ad, so the overlay keeps no ad state of its own.
 */
#include "game/services/ads/AdOverlay.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UiBuild.h"
#include "game/services/ads/LocalAdProvider.h"
#include "game/ui/theme/Theme.h"

namespace Ads {

namespace {
Engine::InstanceSlot<AdOverlay>& AdOverlaySlot() {
    static Engine::InstanceSlot<AdOverlay> slot;
    return slot;
}
constexpr float kNoticeSeconds = 2.0f;
}  // namespace

using namespace Engine;
using namespace Engine::Ui;
namespace Palette = ::Ui::Theme::Services;
namespace Font = ::Ui::Theme::Font::Services;

AdOverlay* AdOverlay::Instance() { return AdOverlaySlot().Get(); }

AdOverlay* AdOverlay::Create() {
    if (auto* existing = Instance()) return existing;
    auto& world = World::Get();
    Canvas* canvas = MakeCanvas("AdOverlay", 5000);
    GameObject* root = canvas->gameObject();
    world.DontDestroyOnLoad(root);

    // Full-screen advert: a shade that swallows touches, a card, a close button.
    Image* shade = MakeImage(root, "Advert", "", {0, 0}, {1080, 1920}, Palette::AdvertShade);
    RectOf(shade->gameObject())->Stretch();
    GameObject* panelObj = shade->gameObject();

    Image* card = MakeImage(panelObj, "Card", "ad_card", {0, 60}, {900, 1300}, Color::White());
    card->type = Image::Type::Sliced;
    auto* cardButton = card->gameObject()->AddComponent<Button>();
    cardButton->pressedScale = 1;
    // The ad is looked up at the moment of the click, so the button works for whichever ad is
    // showing and does nothing when there is none.
    cardButton->onClick.Subscribe([] {
        if (auto ad = LocalAdProvider::Showing()) ad->Click();
    });
    Text* t = MakeText(card->gameObject(), "Title", "ADVERT", Font::AdvertTitle, {0, 420}, {820, 140}, Palette::AdvertTitle);
    t->bold = true;
    MakeText(card->gameObject(), "Body", "Roll out with the\nheavy armour pack!", Font::AdvertBody, {0, 230}, {820, 200},
             Color::White());
    // Not a raycast target, so a touch on the picture reaches the card's button behind it.
    MakeImage(card->gameObject(), "Art", "ad_art", {0, -110}, {720, 504})->raycastTarget = false;
    Text* cd = MakeText(card->gameObject(), "Countdown", "", Font::AdvertCountdown, {0, -420}, {820, 100},
                        Palette::AdvertCountdown);
    Button* close = MakeButton(panelObj, "AdClose", "ad_close", "", {-60, -60}, {120, 120}, {}, {1, 1});
    ::Ui::Widgets::MarkControl(close->gameObject(), Controls::Close);
    close->onClick.Subscribe([] {
        if (auto ad = LocalAdProvider::Showing()) ad->Close();
    });

    // Floating notice.
    Image* noticeBack = MakeImage(root, "Notice", "notice_back", {0, 0}, {860, 200}, Palette::NoticeBack);
    // The notice floats over the game and must not take touches meant for what lies below.
    noticeBack->raycastTarget = false;
    noticeBack->type = Image::Type::Sliced;
    Text* noticeText = MakeText(noticeBack->gameObject(), "Text", "", Font::Notice, {0, 0}, {820, 180}, Color::White());

    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->panel = panelObj;
    overlay->notice = noticeBack->gameObject();
    overlay->countdown = cd;
    overlay->title = t;
    overlay->noticeLabel = noticeText;
    AdOverlaySlot().Set(overlay);
    // Only the children are hidden. The component sits on the root, so its Update keeps running
    // and can show the panel when an ad starts.
    panelObj->SetActive(false);
    overlay->notice->SetActive(false);
    return overlay;
}

void AdOverlay::Awake() {
    if (!AdOverlaySlot().Get()) AdOverlaySlot().Set(this);
}

void AdOverlay::OnDestroy() { AdOverlaySlot().Clear(this); }

// A new notice replaces the current one and restarts its time and its rise.
void AdOverlay::ShowNotice(const std::string& text) {
    _noticeText = text;
    _noticeLeft = kNoticeSeconds;
    _noticeY = 0;
    if (noticeLabel) {
        // The label draws "\r\n" as one line break.
        std::string shown;
        // Drops a carriage return only when a line feed follows: "a\r\nb" is shown as "a\nb",
        // while a lone "\r" stays. _noticeText keeps the text as it was given.
        for (size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) shown += text[i];
        noticeLabel->SetText(shown);
    }
    if (notice) notice->SetActive(true);
    Refresh();
}

bool AdOverlay::noticeVisible() const { return notice && notice->activeSelf(); }
bool AdOverlay::panelVisible() const { return panel && panel->activeSelf(); }

void AdOverlay::PressClose() {
    if (auto ad = LocalAdProvider::Showing()) ad->Close();
}

void AdOverlay::PressAdvert() {
    if (auto ad = LocalAdProvider::Showing()) ad->Click();
}

void AdOverlay::Update() {
    // Unscaled time keeps the notice moving and expiring even when the game's time scale is zero.
    float dt = Time::unscaledDeltaTime();
    if (_noticeLeft > 0) {
        _noticeLeft -= dt;
        // Over its two seconds the notice climbs about 240 units, from 200 to 440 in Refresh.
        _noticeY += 120 * dt;
        if (_noticeLeft <= 0 && notice) notice->SetActive(false);
    }
    Refresh();
}

void AdOverlay::Refresh() {
    auto ad = LocalAdProvider::Showing();
    bool show = ad && ad->isShowing();
    if (panel && panel->activeSelf() != show) panel->SetActive(show);
    if (show && countdown) {
        // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when no time remains.
        int secs = static_cast<int>(std::ceil(ad->remaining()));
        if (ad->kind() == AdKind::Rewarded)
            countdown->SetText(secs > 0 ? "Reward in " + std::to_string(secs) + " s" : "Reward earned!");
        else
            countdown->SetText("Closes in " + std::to_string(secs) + " s");
    }
    if (notice) {
        RectOf(notice)->anchoredPosition = {0, 200 + _noticeY};
        // The background stays at 0.9 opacity until the last half second, then fades: with 0.25 s
        // left it is 0.5 * 0.9 = 0.45.
        if (auto* g = notice->GetComponent<Image>()) g->color.a = std::min(1.0f, _noticeLeft / 0.5f) * 0.9f;
    }
}

}  // namespace Ads
