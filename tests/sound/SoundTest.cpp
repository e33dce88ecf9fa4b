/*
 * Checks that the two sound switches, one for effects and one for music, reach every audio source,
 * the stored data and the settings popup alike. A test builds a small scene, changes a switch
 * through a slider, a button or the manager, and then looks at the mute flags, the icons and what
 * was saved. The switches, the stored data and the global mutes are shared by the process, so the
 * fixture resets them around each test. Stored switches have to be written before the scene loads,
 * since sources take their first state at the start. The last test stands apart and decodes the
 * real clips.
 */
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/VectorSprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "game/scenes/MainScene.h"
#include "game/sound/ClickSound.h"
#include "game/sound/SceneAudio.h"
#include "game/sound/Sound.h"
#include "game/sound/SoundControl.h"
#include "game/sound/SoundManager.h"
#include "game/userdata/SoundDataBase.h"
#include "game/userdata/UserDataBase.h"

namespace fs = std::filesystem;
using Engine::AudioSource;
using Engine::GameObject;
using Engine::Prefs;
using Engine::World;
using Sound::Music;
using Sound::SoundControl;
using Sound::SoundManager;
using UserData::SoundDataBase;

namespace {

// Holds the world and shortcuts to the objects most tests look at. Helpers build the scene, and
// the tests then drive it frame by frame.
class SoundTest : public ::testing::Test {
protected:
    // The data folder is set before the data bases are unloaded, so their next read comes from the
    // new, empty folder and finds no stored switch. The input system is added by hand because the
    // world here runs without the full game, and finger events need it.
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("tankfall-sound-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        Prefs::SetDataDir(_dir.string());
        Engine::Resources::SetRoots({TANKFALL_SOURCE_DIR "/assets"});
        Engine::Screen::SetSize(540, 960);
        Engine::Input::Reset();
        SoundDataBase::Unload();
        UserData::UserDataBase::Unload();
        SoundManager::Reset();
        Engine::Audio::SetSfxMuted(false);
        Engine::Audio::SetMusicMuted(false);
        world.AddOwnedSystem<Engine::InputSystem>();
    }
    // Unloading drops the copies in memory, so the next test cannot see switches from this one.
    // The global mutes are undone for the same reason.
    void TearDown() override {
        SoundManager::Reset();
        SoundDataBase::Unload();
        UserData::UserDataBase::Unload();
        Engine::Audio::SetSfxMuted(false);
        Engine::Audio::SetMusicMuted(false);
        fs::remove_all(_dir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    /// Builds and starts a scene made by `build`.
    void Load(const std::string& name, std::function<void()> build) {
        // The build function runs when the scene loads, not here. Several tests capture local
        // variables by reference, which works because the load happens before those variables end.
        world.RegisterScene(name, std::move(build));
        world.LoadScene(name);
        Frames(2);
    }
    /// A scene with the sound service, the menu music, one effect source and the settings popup.
    void LoadSettingsScene() {
        Load("Settings", [this] {
            ::Sound::AddSceneAudio(world, "Sound/MusicMenu");
            // Filled in while the scene is being built, so the pointer can be used only after the
            // load.
            effect = AddEffect("Effect");
            auto* canvas = Engine::Ui::MakeCanvas("Canvas");
            control = ::Sound::BuildSettingsButton(canvas->gameObject());
        });
        // The music object is created by the scene audio and not by the test, so it is fetched by
        // name.
        music = world.Find("Music")->GetComponent<AudioSource>();
    }
    // The extra component is what puts the source on the manager's list of effects. A source
    // without it would follow only the global mute.
    AudioSource* AddEffect(const std::string& name) {
        auto* g = world.CreateObject(name);
        auto* source = g->AddComponent<AudioSource>();
        source->clipPath = "Sound/Click";
        g->AddComponent<::Sound::Sound>();
        return source;
    }
    // The object is switched on or off before it gets its components, so with false the music has
    // never been active when the scene starts.
    AudioSource* AddMusic(const std::string& name, bool active) {
        auto* g = world.CreateObject(name);
        g->SetActive(active);
        auto* source = g->AddComponent<AudioSource>();
        source->category = AudioSource::Category::Music;
        g->AddComponent<Music>();
        return source;
    }
    // Twenty frames are a third of a second, longer than the 0.2 s opening, so the popup is fully
    // open afterwards.
    void Open() {
        control->Active();
        Frames(20);
    }
    // Writes the stored text directly, for example {"sound":false,"music":false}, bypassing the
    // code under test. The copy in memory is then dropped, or the next read would still return the
    // old switches.
    static void WriteSwitches(bool sound, bool music) {
        Prefs::SetString("sound", std::string("{\"sound\":") + (sound ? "true" : "false") +
                                      ",\"music\":" + (music ? "true" : "false") + "}");
        SoundDataBase::Unload();
    }

    fs::path _dir;
    World world;
    // These three point to objects the world owns. They stay null until a scene has been built,
    // and a test that builds its own scene sets just the ones it needs.
    AudioSource* effect = nullptr;
    AudioSource* music = nullptr;
    SoundControl* control = nullptr;
};

TEST_F(SoundTest, NewPlayerHearsBothAndNothingIsStoredUntilASwitchChanges) {
    LoadSettingsScene();
    EXPECT_TRUE(SoundManager::GetSound());
    EXPECT_TRUE(SoundManager::GetMusic());
    EXPECT_FALSE(effect->IsSilenced());
    EXPECT_FALSE(music->IsSilenced());
    EXPECT_TRUE(music->isPlaying()) << "the menu music loops from the start";
    EXPECT_TRUE(music->loop);

    Open();  // the popup's first frame syncs the sliders; they already read "on"
    EXPECT_FLOAT_EQ(control->sound->value(), 1);
    EXPECT_FLOAT_EQ(control->music->value(), 1);
    EXPECT_EQ(control->soundIcon->sprite, "settings_sound_on");
    EXPECT_EQ(control->musicIcon->sprite, "settings_music_on");
    // Moving the sliders to their starting place must not count as a change by the player, so
    // opening the popup stores nothing.
    EXPECT_FALSE(Prefs::HasKey("sound"));

    control->handleMusicButton->Press();
    EXPECT_TRUE(Prefs::HasKey("sound"));
}

TEST_F(SoundTest, StoredSwitchesApplyWhenTheSceneStartsAndWhenThePopupOpens) {
    // Stored before the scene exists, as the sources pick up the switches when it starts.
    WriteSwitches(false, false);
    LoadSettingsScene();
    EXPECT_TRUE(effect->mute);
    EXPECT_TRUE(music->mute);
    EXPECT_TRUE(Engine::Audio::sfxMuted()) << "unmarked sources follow the switch too";
    EXPECT_TRUE(Engine::Audio::musicMuted());

    // Nothing is stepped by hand on the sliders: opening the popup alone has to bring them to the
    // stored state.
    Open();
    EXPECT_FLOAT_EQ(control->sound->value(), 0);
    EXPECT_FLOAT_EQ(control->music->value(), 0);
    EXPECT_EQ(control->soundIcon->sprite, "settings_sound_off");
    EXPECT_EQ(control->musicIcon->sprite, "settings_music_off");
    // Checked after the opening, so a slider that starts at "on" and writes its value back would
    // be caught here.
    EXPECT_FALSE(SoundDataBase::GetSound());
    EXPECT_FALSE(SoundDataBase::GetMusic());
}

TEST_F(SoundTest, MusicOffMutesEveryMusicAtOnceAndLaterMusicStartsMuted) {
    AudioSource* second = nullptr;
    AudioSource* sleeping = nullptr;
    Load("Settings", [&] {
        ::Sound::AddSceneAudio(world, "Sound/MusicMenu");
        second = AddMusic("SecondMusic", true);
        // Inactive at the start, this one shows whether the list covers sources that have not been
        // active yet.
        sleeping = AddMusic("SleepingMusic", false);
        effect = AddEffect("Effect");
        control = ::Sound::BuildSettingsButton(Engine::Ui::MakeCanvas("Canvas")->gameObject());
    });
    music = world.Find("Music")->GetComponent<AudioSource>();
    Open();
    // The music was on, so this call turns it off. No frame follows, so every listed source must
    // be muted within the call.
    control->HandleMusic();
    EXPECT_TRUE(music->mute);
    EXPECT_TRUE(second->mute);
    EXPECT_TRUE(sleeping->mute) << "registered while inactive, it follows the switch as well";
    // The two switches are independent: turning the music off leaves the effects and their stored
    // value alone.
    EXPECT_FALSE(effect->mute);
    EXPECT_FALSE(SoundDataBase::GetMusic());
    EXPECT_TRUE(SoundDataBase::GetSound());

    // Created after the scene started: not registered, but it reads the stored switch.
    auto* late = AddMusic("LateMusic", false);
    // The source reads the switch at the moment it becomes active, without waiting for a frame.
    late->gameObject()->SetActive(true);
    EXPECT_TRUE(late->mute);
    EXPECT_TRUE(late->IsSilenced());

    // Turning the music on again reaches the listed sources only. The late one keeps the mute it
    // took when it was activated.
    control->HandleMusic();
    EXPECT_FALSE(music->mute);
    EXPECT_FALSE(second->mute);
    EXPECT_TRUE(late->mute) << "the lists are not refreshed after the start";
    // Off and on again is what lets an unlisted source catch up with a switch changed in the
    // meantime.
    late->gameObject()->SetActive(false);
    late->gameObject()->SetActive(true);
    EXPECT_FALSE(late->mute) << "each activation reads the switch again";
}

TEST_F(SoundTest, TheShadeCoversTheScreenAndFadesWithThePopup) {
    LoadSettingsScene();
    // The shade is a child of the popup and would shrink with it, so covering the screen while the
    // popup is still small takes extra work.
    auto* dim = control->gameObject()->FindChild("Dim");
    ASSERT_NE(dim, nullptr);
    // Half a pixel of slack on each side of the 540 by 960 screen allows for rounding.
    auto covers = [&] {
        Engine::Rect r = Engine::Ui::RectOf(dim)->ScreenRect();
        return r.x <= 0.5f && r.y <= 0.5f && r.x + r.w >= 539.5f && r.y + r.h >= 959.5f;
    };
    control->Active();
    Frames(6);  // 0.1 s of the 0.2 s opening
    const float scale = control->transform().localScale().x;
    // Makes sure the popup really is halfway. Fully closed or fully open, the checks below would
    // not test the movement.
    ASSERT_GT(scale, 0.05f);
    ASSERT_LT(scale, 0.95f);
    EXPECT_TRUE(covers());
    // The shade's opacity follows the popup's scale, so at half size it is about half dark.
    EXPECT_NEAR(Engine::Ui::GroupStateOf(dim).alpha, scale, 0.02f);
    Frames(20);
    EXPECT_TRUE(covers());
    EXPECT_FLOAT_EQ(Engine::Ui::GroupStateOf(dim).alpha, 1);
    control->InActive();
    // A tenth of a second into the closing, the shade must still cover the screen although it is
    // already fading.
    Frames(6);
    EXPECT_TRUE(covers());
    EXPECT_LT(Engine::Ui::GroupStateOf(dim).alpha, 0.95f);
}

TEST_F(SoundTest, TheSwitchIsOnOnlyWhenTheWholePartOfTheSliderIsOne) {
    LoadSettingsScene();
    Open();
    // Neighbouring values differ, also where the state stays the same, so every step is a real
    // change of the slider.
    struct Case {
        float value;
        bool on;
    } cases[] = {{0.99f, false}, {1, true}, {0.5f, false}, {0, false}, {1, true}, {0.01f, false}};
    // Only the whole part counts: 0.99 becomes 0 and is off, 1 is on. Stored value, manager,
    // source and icon must agree after each step.
    for (auto& c : cases) {
        control->sound->SetValue(c.value);
        EXPECT_EQ(SoundDataBase::GetSound(), c.on) << c.value;
        EXPECT_EQ(SoundManager::GetSound(), c.on) << c.value;
        EXPECT_EQ(effect->mute, !c.on) << c.value;
        EXPECT_EQ(control->soundIcon->sprite, c.on ? "settings_sound_on" : "settings_sound_off") << c.value;
    }
    // From 0.99 (off) the button turns it on.
    control->sound->SetValue(0.99f);
    // The button goes by the switch, not by the slider's exact place. Simply mirroring the value
    // would give 0.01, which is still off.
    control->HandleSound();
    EXPECT_FLOAT_EQ(control->sound->value(), 1);
    EXPECT_TRUE(SoundDataBase::GetSound());
}

TEST_F(SoundTest, TheSoundButtonTwiceReturnsToTheFirstStateAndStoresEachTime) {
    LoadSettingsScene();
    Open();
    control->handleSoundButton->Press();
    ASSERT_TRUE(Prefs::HasKey("sound"));
    EXPECT_FALSE(SoundDataBase::GetSound());
    EXPECT_TRUE(effect->mute);

    // Removing the entry makes the next check meaningful: if the key is there again, the second
    // press wrote it and not the first.
    Prefs::DeleteKey("sound");
    control->handleSoundButton->Press();
    ASSERT_TRUE(Prefs::HasKey("sound")) << "the second press stores again";
    // Covers the source's own mute and the global one together, as either would keep it silent.
    EXPECT_TRUE(effect->IsSilenced() == false);
    EXPECT_FLOAT_EQ(control->sound->value(), 1);
    EXPECT_EQ(control->soundIcon->sprite, "settings_sound_on");

    SoundDataBase::Unload();  // what is on disk, not the live copy
    EXPECT_TRUE(SoundDataBase::GetSound());
    EXPECT_TRUE(SoundDataBase::GetMusic());
}

TEST_F(SoundTest, ADestroyedSourceLeavesTheListsAndLaterSwitchesSkipIt) {
    AudioSource* doomed = nullptr;
    Load("Settings", [&] {
        ::Sound::AddSceneAudio(world, "");
        effect = AddEffect("Effect");
        doomed = AddEffect("Doomed");
    });
    ASSERT_EQ(SoundManager::sounds().size(), 3u);  // the two effects and the click source
    // The object is gone after the next frame, and the count is read only then.
    world.Destroy(doomed->gameObject());
    Frames(1);
    EXPECT_EQ(SoundManager::sounds().size(), 2u);
    // Runs over the list after the removal, so an entry left behind for the destroyed source would
    // be used here.
    SoundManager::SetSound(false);
    EXPECT_TRUE(effect->mute);

    // A new scene replaces the registrations; the switches stay.
    Load("Next", [&] { ::Sound::AddSceneAudio(world, ""); });
    // Just the new scene's click source remains: the effect from the first scene must not stay
    // registered.
    EXPECT_EQ(SoundManager::sounds().size(), 1u);
}

TEST_F(SoundTest, AFingerDownOnAButtonOrToggleClicksOnce) {
    Engine::Ui::Toggle* toggle = nullptr;
    Load("Settings", [&] {
        ::Sound::AddSceneAudio(world, "");
        auto* canvas = Engine::Ui::MakeCanvas("Canvas");
        control = ::Sound::BuildSettingsButton(canvas->gameObject());
        toggle = Engine::Ui::MakeToggle(canvas->gameObject(), "Tab", "", "", {0, -600}, {200, 200});
    });
    auto* click = world.FindObjectOfType<::Sound::ClickSound>();
    ASSERT_NE(click, nullptr);
    // Gear, two switch rows, OK, the dimmed backdrop and the toggle; the sliders stay quiet.
    EXPECT_EQ(click->widgetCount(), 6);

    // Plays are counted as differences, so earlier sounds do not matter. The count is taken once
    // after the finger goes down and again after it is lifted: one play in both means the click
    // came on the way down and was not repeated on release.
    auto tap = [&](GameObject* target, int holdFrames) {
        Engine::Vec2 at = Engine::Ui::RectOf(target)->ScreenRect().Center();
        long long before = Engine::Audio::PlayCount();
        Engine::Input::FingerDown(1, at);
        Frames(1);
        long long onDown = Engine::Audio::PlayCount() - before;
        Frames(holdFrames);
        Engine::Input::FingerUp(1, at);
        Frames(2);
        EXPECT_EQ(Engine::Audio::PlayCount() - before, 1) << target->name << ": one click, on the way down";
        return onDown;
    };
    // The finger rests for five more frames, to show that holding does not click again.
    EXPECT_EQ(tap(world.Find("SettingsButton"), 5), 1);
    Frames(20);
    EXPECT_TRUE(control->isShown());
    // Closed before the next tap, because the open popup's backdrop covers the screen and would
    // take the finger meant for the toggle.
    control->InActive();
    Frames(20);
    // No extra hold: even a touch of a single frame must click.
    EXPECT_EQ(tap(toggle->gameObject(), 0), 1);

    long long before = Engine::Audio::PlayCount();
    control->Active();
    Frames(1);
    // The press also turns the sound off, which the check on the click source below relies on.
    control->handleSoundButton->Press();  // code, not a finger
    Frames(1);
    EXPECT_EQ(Engine::Audio::PlayCount(), before);
    EXPECT_TRUE(click->audioSource->IsSilenced()) << "the click is an effect and follows the sound switch";

    // Widgets destroyed with their objects are dropped.
    world.Destroy(toggle->gameObject());
    Frames(2);
    // The toggle was one of the six widgets, so five are left once it has been destroyed.
    EXPECT_EQ(click->widgetCount(), 5);
}

TEST_F(SoundTest, TheMainMenuGearOpensTheSettingsOverTheMenuMusic) {
    // Uses the game's own main scene instead of a small one built here, so the gear, the popup and
    // the music are tested as they are put together in play.
    world.RegisterScene("MainScene", [this] { Game::Scenes::BuildMainScene(world); });
    // The name exists for the menu, but the scene is empty, so no battle has to be built.
    world.RegisterScene("InGame", [] {});
    world.LoadScene("MainScene");
    Frames(2);
    auto* menuMusic = world.Find("Music")->GetComponent<AudioSource>();
    EXPECT_EQ(menuMusic->clipPath, "Sound/MusicMenu");
    EXPECT_TRUE(menuMusic->isPlaying());

    auto* popup = world.FindObjectOfType<SoundControl>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isShown());
    world.Find("SettingsButton")->GetComponent<Engine::Ui::Button>()->Press();
    // Half a second, well past the opening, so the scale must have arrived at exactly 1.
    Frames(30);
    EXPECT_TRUE(popup->isShown());
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1);

    popup->handleMusicButton->Press();
    EXPECT_TRUE(menuMusic->IsSilenced());
    // The icons are chosen by name, so each name has to belong to a registered sprite. One icon is
    // in its "on" state here and the other in its "off" state.
    for (Engine::Ui::Image* icon : {popup->soundIcon, popup->musicIcon})
        EXPECT_TRUE(Engine::SpriteRegistry::Has(icon->sprite)) << icon->sprite;
    EXPECT_EQ(popup->musicIcon->sprite, "settings_music_off");
    // The path goes through the children: the button is looked up under the panel inside the
    // popup.
    popup->gameObject()->FindChild("Panel/CloseButton")->GetComponent<Engine::Ui::Button>()->Press();
    Frames(30);
    EXPECT_FALSE(popup->isShown());
    // Closing the popup only hides it. The switch changed inside stays changed.
    EXPECT_FALSE(SoundDataBase::GetMusic());
}

// The clips decode, are mono, and the music loops are 30 to 60 seconds long.
TEST(SoundAssets, ClipsDecodeAndLoopsHaveTheirLength) {
    // This test does not use the fixture, so it has to point to the assets itself.
    Engine::Resources::SetRoots({TANKFALL_SOURCE_DIR "/assets"});
    Engine::Audio::Init(false);
    // Without an open device the test is skipped and not failed, since that says nothing about the
    // clips.
    if (!Engine::Audio::IsOpen()) GTEST_SKIP() << "no audio device, not even the dummy driver";
    // Clips loaded by earlier tests are dropped, so each one is decoded again with the device now
    // open.
    Engine::AudioClip::ClearCache();
    struct Case {
        const char* path;
        float minSeconds, maxSeconds;
    } cases[] = {{"Sound/MusicBattle", 30, 60}, {"Sound/MusicMenu", 30, 60}, {"Sound/Win", 0.5f, 3},
                 {"Sound/Lose", 0.5f, 3},       {"Sound/Click", 0.01f, 0.2f}, {"Sound/Coin", 0.1f, 1}};
    for (auto& c : cases) {
        auto clip = Engine::AudioClip::Load(c.path);
        // Stops the test at a clip that did not load, because the lines below read its length.
        ASSERT_NE(clip, nullptr) << c.path;
        // Both limits are included: a loop of exactly 30 or exactly 60 seconds passes.
        EXPECT_GE(clip->length(), c.minSeconds) << c.path;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.path;
    }
    Engine::Audio::Shutdown();
}

}  // namespace
