/*
 * Puts together a scene's audio objects and its sound settings popup in code. One function makes
 * the manager, the click source and, if asked, the looping music; the other makes the gear and the
 * popup and hands their widgets to a SoundControl. Apart from the music's first mute, the saved
 * switches are applied by the components themselves, not here.
 */
#include "game/sound/SceneAudio.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiBuild.h"
#include "game/sound/ClickSound.h"
#include "game/sound/Sound.h"
#include "game/sound/SoundControl.h"
#include "game/sound/SoundManager.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/widgets/Popups.h"
#include "game/userdata/SoundDataBase.h"

namespace Sound {
using namespace Engine::Ui;
using Engine::TextAnchor;
using Engine::GameObject;
using Engine::Vec2;

namespace {
namespace Theme = ::Ui::Theme;

// Changes nothing when the button has no "Text" child or that child carries no Text.
void StyleLabel(Button* b, int size) {
    if (auto* label = b->gameObject()->FindChild("Text"))
        if (auto* t = label->GetComponent<Text>()) t->fontSize = size, t->bold = true;
}

// A slider drawn as an on/off switch. Touches go to the row button under it.
Slider* MakeSwitch(GameObject* parent, const std::string& name, Vec2 pos) {
    const Vec2 size{200, 88};
    auto* s = MakeSlider(parent, name, pos, size, 0, 1, false, 1);
    auto* track = s->gameObject()->GetComponent<Image>();
    track->sprite = "switch_track";
    track->type = Image::Type::Sliced;
    // The track must not catch touches: one that landed here would miss the row button, which does
    // the flipping.
    track->raycastTarget = false;
    if (auto* fill = s->gameObject()->FindChild("Fill Area/Fill"))
        if (auto* img = fill->GetComponent<Image>()) {
            img->sprite = "switch_fill";
            img->type = Image::Type::Sliced;
        }
    // Keep the knob inside the track at both ends.
    if (auto* area = s->gameObject()->FindChild("Handle Slide Area")) RectOf(area)->Stretch(44, 0, 44, 0);
    if (auto* handle = s->gameObject()->FindChild("Handle Slide Area/Handle"))
        if (auto* img = handle->GetComponent<Image>()) {
            img->sprite = "switch_knob";
            img->raycastTarget = false;
            // The slide area is inset by 44, so the knob's centre stops 44 from each end; half its
            // width is 38, which leaves 6, the same margin as (88 - 76) / 2 above and below.
            RectOf(handle)->sizeDelta = {76, 76};
        }
    // The row button shows the press, so the switch itself neither shrinks nor changes colour.
    s->pressedScale = 1;
    s->tintOnPress = false;
    return s;
}

// The parts of a row that SoundControl needs to flip, read and redraw it.
struct Row {
    Button* button;
    Image* icon;
    Slider* slider;
};

// Builds one settings row as a single wide button. Icon, caption and switch are its children, so
// they shrink with it when pressed. The button's own label stays empty because the caption is a
// separate text, aligned left beside the icon. `name` prefixes the names of the button, icon and
// slider; `icon` is the sprite first shown, which SoundControl replaces to match the saved state.
Row MakeRow(GameObject* panel, const std::string& name, const std::string& caption, const std::string& icon, float y) {
    auto* b = MakeButton(panel, name + "Button", "panel_dark", "", {0, y}, {740, 150});
    if (auto* img = b->GetComponent<Image>()) img->type = Image::Type::Sliced;
    b->pressedScale = 0.97f;
    auto* ic = MakeImage(b->gameObject(), name + "Icon", icon, {-290, 0}, {110, 110});
    // Like the caption below, the icon lets touches through to the row button.
    ic->raycastTarget = false;
    auto* text = MakeText(b->gameObject(), "Caption", caption, Theme::Font::Message, {-70, 0}, {300, 90}, Theme::Palette::Ink, TextAnchor::MiddleLeft);
    text->bold = true;
    text->raycastTarget = false;
    auto* slider = MakeSwitch(b->gameObject(), name + "Slider", {230, 0});
    return {b, ic, slider};
}
}  // namespace

GameObject* AddSceneAudio(Engine::World& world, const std::string& musicPath) {
    auto* manager = world.CreateObject("SoundManager");
    manager->AddComponent<SoundManager>();
    // Button clicks are effects too.
    auto* clickSource = manager->AddComponent<Engine::AudioSource>();
    auto* click = manager->AddComponent<ClickSound>();
    click->audioSource = clickSource;
    // The marker shares the click source, so the sound switch mutes the clicks as well.
    manager->AddComponent<Sound>()->audioSource = clickSource;
    // Null means only that there is no music: the manager and the click sounds have been made by
    // now.
    if (musicPath.empty()) return nullptr;

    auto* music = world.CreateObject("Music");
    auto* source = music->AddComponent<Engine::AudioSource>();
    source->clipPath = musicPath;
    source->category = Engine::AudioSource::Category::Music;
    source->loop = true;
    source->playOnAwake = true;
    source->volume = 0.6f;
    // Muted before it starts playing when the player turned music off.
    source->mute = !UserData::SoundDataBase::GetMusic();
    // The line above settles only the starting state; through this marker SoundManager reaches the
    // source when the switch is flipped later.
    music->AddComponent<Music>()->audioSource = source;
    return music;
}

// Builds the gear and the popup, connects both to one SoundControl and returns it. Without a popup
// layer the popup goes on the canvas itself.
SoundControl* BuildSettingsButton(GameObject* canvas, GameObject* popupLayer) {
    // The gear, top left, just under the currency bar (the coin pill takes the corner);
    // made first, so the popup's shade covers it too.
    auto* gear = MakeButton(canvas, "SettingsButton", "icon_settings", "", {24, -184}, {100, 100}, {}, {0, 1});
    // The popup in the popups' own frame (its shade fades with it); built inactive so its
    // fields are set before it wakes.
    auto frame =
        ::Ui::Widgets::MakePopupFrame(popupLayer ? popupLayer : canvas, {.name = "SoundSettings", .box = {860, 760}});
    GameObject* root = frame.root;
    root->SetActive(false);
    Image* dim = frame.shade;
    Image* panel = frame.panel;
    auto* title = MakeText(panel->gameObject(), "Title", "SETTINGS", Theme::Font::Heading, {0, 280}, {760, 110}, Theme::Palette::Ink);
    title->bold = true;
    // The menu's own coloured icons ("settings_sound_on", ...).
    const std::string icons = "settings_";
    // Rows are 150 high, so centres at 100 and -75 put the edges at 25 and 0, a gap of 25.
    Row sound = MakeRow(panel->gameObject(), "Sound", "SOUND", icons + "sound_on", 100);
    Row music = MakeRow(panel->gameObject(), "Music", "MUSIC", icons + "music_on", -75);
    auto* close = MakeButton(panel->gameObject(), "CloseButton", "btn_green", "OK", {0, -270}, {360, 130});
    StyleLabel(close, Theme::Font::Message);

    // SoundControl finds nothing by itself: a field left null here is skipped without a message,
    // and that switch or icon stays dead.
    auto* control = root->AddComponent<SoundControl>();
    control->animationTime = Theme::Motion::Popup;
    control->sound = sound.slider;
    control->music = music.slider;
    control->handleSoundButton = sound.button;
    control->handleMusicButton = music.button;
    control->soundIcon = sound.icon;
    control->musicIcon = music.icon;
    // Must be the same prefix the rows were built with, as the control adds "sound_off",
    // "music_on" and so on to it.
    control->iconCollect = icons;
    close->onClick.Subscribe(control, [control] { control->InActive(); });
    // The shade becomes a button too, so a tap on it closes the popup just as OK does.
    dim->gameObject()->AddComponent<Button>()->onClick.Subscribe(control, [control] { control->InActive(); });
    // Has to follow the assignments above: Setup subscribes only to the widgets it finds set.
    root->SetActive(true);
    gear->onClick.Subscribe(control, [control] { control->Active(); });
    return control;
}

}  // namespace Sound
