/*
 * Builds a battle's screens in code: the HUD on one canvas, the pause and results popups on
 * another. Install registers a scene part that calls BuildBattleUi for a battle scene that has a
 * world. The builders create the widgets first and then hand them by pointer to the components
 * that drive them, while both canvas roots are inactive. Order matters, because the pause popup
 * needs the HUD's pause button and the results screens need the pause popup. Once the popup root
 * is activated, BattleUiLinks connects the finished widgets to the battle's services and starts
 * handling the back key.
 */
#include "game/ui/battle/BattleUi.h"

#include "engine/app/Options.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiBuild.h"
#include "game/battle/StageManager.h"
#include "game/battle/UIManager.h"
#include "game/vfx/VFXInit.h"
#include "game/scenes/InGameScene.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/rating/AppRating.h"
#include "game/services/rating/ReviewProvider.h"
#include "game/ui/battle/BossHpInfo.h"
#include "game/ui/battle/BossWarning.h"
#include "game/ui/battle/GameOver.h"
#include "game/ui/battle/GameWin.h"
#include "game/ui/battle/HpInfo.h"
#include "game/ui/battle/PauseMenu.h"
#include "game/ui/battle/PopupAnims.h"
#include "game/ui/battle/RewardFlow.h"
#include "game/ui/battle/WaveView.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/widgets/PopupShade.h"

namespace Ui::Battle {

using namespace Engine;
using namespace Engine::Ui;

namespace {

namespace Palette = ::Ui::Theme::Battle;
namespace Font = ::Ui::Theme::Font::Battle;

// Bold is set on the finished text because it is not among the arguments passed to MakeText.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Vec2 pos, Vec2 box,
            Color color = Color::White(), bool bold = false, TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = MakeText(parent, name, text, size, pos, box, color, align);
    t->bold = bold;
    return t;
}

// The anchor comes before the colour here, while MakeImage takes them the other way round.
// Nine-slice drawing keeps the sprite's corners unstretched at sizes such as 740 by 44, and with
// raycastTarget off the image does not catch taps meant for something beneath it.
Image* Sliced(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
              Vec2 anchor = {0.5f, 0.5f}, Color color = Color::White()) {
    Image* im = MakeImage(parent, name, sprite, pos, size, color, anchor);
    im->type = Image::Type::Sliced;
    im->raycastTarget = false;
    return im;
}

// The font size is applied by looking up the button's child called "Text". If that child or its
// Text component is not found, the button still works but silently keeps the size MakeButton gave
// it.
Button* NiceButton(GameObject* parent, const std::string& name, const std::string& sprite, const std::string& text,
                   Vec2 pos, Vec2 size, int fontSize = Font::Button) {
    Button* b = MakeButton(parent, name, sprite, text, pos, size);
    if (auto* im = b->GetComponent<Image>()) im->type = Image::Type::Sliced;
    if (auto* t = b->gameObject()->FindChild("Text"))
        if (auto* label = t->GetComponent<Text>()) label->fontSize = fontSize;
    return b;
}

/// A display bar (not draggable): background, fill and an optional centred text.
Slider* Bar(GameObject* parent, const std::string& name, const std::string& back, const std::string& fillSprite,
            Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
    // The background carries the slider and is also its target graphic. A slider that is not
    // interactable is tinted with disabledColor, so that colour is white to leave the sprite's own
    // colours unchanged.
    Image* bg = Sliced(parent, name, back, pos, size, anchor);
    auto* s = bg->gameObject()->AddComponent<Slider>();
    s->interactable = false;
    s->disabledColor = Color::White();
    s->targetGraphic = bg;
    auto* area = MakeStretched(bg->gameObject(), "Fill Area", 6, 6, 6, 6);
    Image* fill = Sliced(area->gameObject(), "Fill", fillSprite, {}, {});
    auto* rt = RectOf(fill->gameObject());
    // Anchors from corner to corner with a zero sizeDelta make the fill cover the whole area,
    // which is inset by 6 on each side. The zero size passed to Sliced above is therefore no
    // mistake. The pivot sits at the left edge, the end a bar fills from.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    rt->pivot = {0, 0.5f};
    s->fillRect = rt;
    // Set without notifying, so no value listener runs while the screen is still being built.
    s->SetValueWithoutNotify(1);
    return s;
}

/// Wires the HUD to the battle services once every object of the scene exists.
class BattleUiLinks : public ComponentT<BattleUiLinks> {
public:
    // BuildBattleUi fills these four fields before it activates the popup canvas, because Awake
    // reads them once. timeLabel is null in a raid, which has no time display.
    Engine::Ref<Text> timeLabel;
    Engine::Ref<GameOver> gameOver;
    Engine::Ref<PauseMenu> pauseMenu;
    std::vector<Engine::Ref<ParticleSystem>> confetti;

    // The back key closes the topmost popup (the pause popup resumes as it
    // closes); with none open it pauses, wherever the pause button could.
    void Update() override {
        // HandleBackKey also returns true when the topmost popup keeps the key to itself, so
        // pressing back on a results screen never falls through to opening the pause menu.
        if (!pauseMenu || !Input::backKeyDown()) return;
        if (::Ui::Popup::HandleBackKey()) return;
        if (pauseMenu->pauseButtonShown()) pauseMenu->Active();
    }

    int ExecutionOrder() const override { return 500; }
    void Awake() override {
        // The services are looked up once. One that is missing at this moment is skipped without
        // an error and not searched for again, so its part of the wiring stays undone for this
        // scene.
        if (auto* ui = World::Get().FindObjectOfType<Manager::UIManager>()) {
            Text* label = timeLabel;
            ui->textTime = [label](const std::string& s) {
                if (label) label->SetText(s);
            };
            GameOver* over = gameOver;
            // This is how a defeat reaches the screen: UIManager calls gameLose, and the flag
            // tells the popup whether time ran out.
            ui->gameLose = [over](bool isTimeOver) {
                if (over) over->ActiveGameLose(isTimeOver);
            };
            // Replaces the "03:00" the label was built with by the manager's own starting time, so
            // the right value shows before the first textTime call.
            if (timeLabel) timeLabel->SetText(Manager::UIManager::FormatTime(ui->timeTest));
        }
        // The hook is a static member and so outlives this scene. It captures no widget and asks
        // for the current boss bar at each call, doing nothing when there is none.
        Manager::StageManager::hideBossHpInfo = [] {
            if (auto* bar = BossHpInfo::Instance()) bar->InActive();
        };
        // The confetti is appended to whatever the effect service already lists. For a raid this
        // is the only route by which it can be played from here, since there is no GameWin to hold
        // it.
        if (auto* vfx = VFX::VFXInit::Instance())
            for (Engine::ParticleSystem* c : confetti) vfx->confetties.push_back(c);
    }
};

// Makes one confetti cannon that stays silent until something plays it. The bursts at 0, 0.4 and
// 1.2 seconds all fall within the 1.6 second duration and add up to 70 + 50 + 60 = 180 pieces. A
// piece from the last burst can live until 1.2 + 4.5 = 5.7 seconds, well after emission ends.
// Shortening the duration below 1.2 would cut into the bursts.
ParticleSystem* Confetti(GameObject* parent, const std::string& name, Vec2 pos, float direction) {
    auto* rt = MakeRect(parent, name, pos, {10, 10});
    auto* ps = rt->gameObject()->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 1.6f;
    ps->bursts = {{0, 70}, {0.4f, 50}, {1.2f, 60}};
    ps->lifetimeMin = 3.0f;
    ps->lifetimeMax = 4.5f;
    ps->speedMin = 900;
    ps->speedMax = 1500;
    ps->direction = direction;
    ps->spread = 40;
    ps->gravity = {0, -650};
    ps->damping = 1.1f;
    ps->sizeMin = 16;
    ps->sizeMax = 28;
    ps->sizeEnd = 0.8f;
    ps->shape = ParticleSystem::Shape::Square;
    ps->angularSpeed = 420;
    ps->palette.assign(Palette::Confetti.begin(), Palette::Confetti.end());
    ps->colorStart = Color::White();
    ps->colorEnd = Color::White().WithAlpha(Palette::ConfettiEndAlpha);
    // Simulated in the canvas's own space, so speeds, sizes and gravity are in canvas units.
    // Unscaled time keeps the pieces moving while the game's time scale is zero.
    ps->worldSpace = false;
    ps->unscaledTime = true;
    return ps;
}

// ---- HUD ----

void BuildHud(GameObject* canvas, GameType gameType, PauseMenu*& pauseOut, GameObject*& pauseButtonOut,
              Text*& timeOut) {
    // Top bar: pause, time, waves, all within the top 130 units so the creeps
    // spawning 1.6 field units below the top show whole.
    Button* pauseBtn = MakeButton(canvas, "PauseButton", "battle_pause", "", {30, -18}, {112, 112}, {}, {0, 1});
    // Handed out because the pause popup does not exist yet; BuildPause later subscribes to this
    // button and keeps the object.
    pauseButtonOut = pauseBtn->gameObject();

    // In a raid this block is skipped whole: timeOut keeps the null the caller gave it and no
    // WaveView is made, so code using either has to allow for its absence.
    if (gameType == GameType::Campaign) {  // a raid has no time limit
        Image* timeBack = Sliced(canvas, "TimeBack", "battle_pill", {0, -24}, {300, 100}, {0.5f, 1});
        timeOut = Label(timeBack->gameObject(), "Time", "03:00", Font::Time, {0, 0}, {280, 96}, Color::White(), true);

        // The room right of the time pill (its right edge is 150 right of the
        // centre), so a stage of seven waves does not run over the time.
        auto* waveRect = MakeRect(canvas, "WaveView", {-30, -34}, {340, 80}, {1, 1});
        auto* layout = waveRect->gameObject()->AddComponent<HorizontalLayoutGroup>();
        layout->spacing = 10;
        layout->childAlignment = TextAnchor::MiddleRight;
        // The icon template stays inactive; copies are made per wave.
        Image* icon = MakeImage(waveRect->gameObject(), "WaveIcon", "battle_wave_todo", {}, {64, 64});
        icon->raycastTarget = false;
        icon->preserveAspect = true;
        icon->gameObject()->SetActive(false);
        // WaveView sits on the same object as the layout group, so icons it adds there are lined
        // up from the right with gaps of 10.
        auto* waves = waveRect->gameObject()->AddComponent<WaveView>();
        waves->creepImage = icon->gameObject();
    }

    // Boss bar under the top bar, clear of the pause button, above the band the
    // bosses move in (their paths keep below 3 field units from the top).
    Slider* bossBar = Bar(canvas, "BossHpInfo", "battle_bar_back", "battle_bar_boss", {0, -146}, {740, 44}, {0.5f, 1});
    // The name is a child of the bar, so hiding the bar's object hides the name with it.
    Text* bossName = Label(bossBar->gameObject(), "Name", "BOSS", Font::BossName, {0, 0}, {720, 44}, Color::White(), true);
    auto* boss = bossBar->gameObject()->AddComponent<BossHpInfo>();
    boss->hp = bossBar;
    boss->name = bossName;

    BuildBossWarning(canvas);

    // Tank panel in the strip of the bottom wall, under the tank (the wall's top is
    // 1.1 of the view's 16 units, 132 canvas units). The skill slot and its switch
    // stand in the same strip, right of the bars, so no creep walks under them.
    auto* panel = MakeRect(canvas, "TankPanel", {0, 0}, {1080, 132}, {0.5f, 0});
    // Its top stays under the tank's tracks (they reach down to 132 units).
    Sliced(panel->gameObject(), "Back", "battle_panel", {0, -64}, {1100, 184}, {0.5f, 0});
    // Around the panel's centre both bars span -95 plus or minus 355, that is -450 to 260. The
    // heart ends at -458 on the left, and the skill slot's 150 wide glow begins at 345 - 75 = 270
    // on the right, so there are only about 10 units to spare on either side.
    Slider* hp = Bar(panel->gameObject(), "HpBar", "battle_bar_back", "battle_bar_hp", {-95, 22}, {710, 44});
    MakeImage(panel->gameObject(), "Heart", "battle_heart", {-490, 22}, {64, 64})->raycastTarget = false;
    Text* hpText = Label(hp->gameObject(), "HpText", "", Font::HpText, {0, 0}, {690, 44}, Color::White(), true);

    Image* manaBack = Sliced(panel->gameObject(), "ManaBack", "battle_bar_back", {-95, -30}, {710, 32});
    // The mana bar is a plain image, not a slider: its width is the value. It starts at width 0,
    // held at the left with an inset of 6. The 710 wide back less 6 at both ends leaves 698, the
    // full width used for sizeMana below. That comes to 34.9, of which 20 make up the 698.
    Image* manaFill = Sliced(manaBack->gameObject(), "Mana", "battle_bar_mana", {6, 0}, {0, 22}, {0, 0.5f});
    MakeImage(panel->gameObject(), "ManaIcon", "battle_mana", {-490, -30}, {50, 50})->raycastTarget = false;
    Text* manaText = Label(manaBack->gameObject(), "ManaText", "", Font::ManaText, {0, 0}, {690, 32}, Palette::Soft, true);

    // Skill slot 0 with its cooldown, ready glow and the switch button.
    auto* slot = MakeRect(panel->gameObject(), "Skill", {345, 8}, {124, 124});
    // Made before the frame so that it lies behind it. At 150 against 124 it shows as a rim of 13
    // units on each side.
    GameObject* ready = MakeImage(slot->gameObject(), "Ready", "battle_skill_ready", {}, {150, 150})->gameObject();
    ready->GetComponent<Image>()->raycastTarget = false;
    Image* frame = MakeImage(slot->gameObject(), "Frame", "battle_skill_frame", {}, {124, 124});
    frame->raycastTarget = false;
    Image* icon = MakeImage(slot->gameObject(), "Icon", "battle_skill_0", {}, {88, 88});
    icon->raycastTarget = false;
    // The shade lies over the icon and is uncovered as a radial sweep. A fillAmount of 0 draws
    // none of it, so the skill looks ready when the battle starts.
    Image* cooldown = MakeImage(slot->gameObject(), "Cooldown", "battle_skill_shade", {}, {100, 100});
    cooldown->type = Image::Type::Filled;
    cooldown->fillMethod = FillMethod::Radial360;
    cooldown->fillAmount = 0;
    cooldown->raycastTarget = false;
    Button* sw = MakeButton(panel->gameObject(), "SwitchSkill", "battle_switch", "", {475, 8}, {92, 92});

    auto* tankInfo = panel->gameObject()->AddComponent<TankHpInfo>();
    tankInfo->hp = hp;
    tankInfo->hpText = hpText;
    tankInfo->manaView = manaFill;
    tankInfo->manaText = manaText;
    tankInfo->skillIcon = icon;
    tankInfo->skillCooldown = cooldown;
    tankInfo->fill = ready;
    // The bar exposes only its fill's rectangle, so the image to recolour or swap is fetched from
    // that rectangle's object.
    if (hp->fillRect) tankInfo->hpFill = hp->fillRect->gameObject()->GetComponent<Image>();
    // Full bar (698 units inside the frame) at the mana ceiling of 100.
    tankInfo->sizeMana = 698.0f * 5 / 100;
    // Both components live on the panel: HpInfo holds the switch button and reaches the bars and
    // the skill slot through TankHpInfo.
    auto* info = panel->gameObject()->AddComponent<HpInfo>();
    info->tankHpInfo = tankInfo;
    info->switchSkill = sw;
    (void)pauseOut;
}

// ---- popups ----

PauseMenu* BuildPause(GameObject* canvas, GameObject* pauseButton) {
    // Must run after the HUD is built, since pauseButton is dereferenced without a null check.
    auto* root = MakeStretched(canvas, "PauseMenu");
    Image* shade = MakeImage(root->gameObject(), "Shade", "", {}, {1080, 1920}, Palette::PauseShade);
    // Stretch overrides the 1080 by 1920 given above, so the shade covers the parent on screens of
    // other proportions too.
    RectOf(shade->gameObject())->Stretch();
    shade->gameObject()->AddComponent<::Ui::Widgets::PopupShade>();  // fades, never grows as a box
    Sliced(root->gameObject(), "Board", "battle_board", {0, 40}, {820, 760});
    Label(root->gameObject(), "Title", "PAUSED", Font::Paused, {0, 320}, {700, 130}, Palette::Gold, true);
    Label(root->gameObject(), "Hint", "Take a breath, commander.", Font::Hint, {0, 200}, {700, 80}, Palette::Soft);
    Button* resume = NiceButton(root->gameObject(), "Resume", "battle_btn_green", "RESUME", {0, 40}, {520, 150}, Font::Resume);
    Button* home = NiceButton(root->gameObject(), "Home", "battle_btn_grey", "MAIN MENU", {0, -150}, {520, 150}, Font::MainMenu);
    auto* menu = root->gameObject()->AddComponent<PauseMenu>();
    // Quicker than the 0.25 seconds a Popup takes by default.
    menu->animationTime = 0.2f;
    menu->pause = pauseButton;
    // Resuming only closes the popup, which is the same path the back key takes, so whatever ends
    // the pause belongs in InActive and not in this handler.
    resume->onClick.Subscribe([menu] { menu->InActive(); });
    home->onClick.Subscribe([menu] { menu->BackToMain(); });
    if (auto* b = pauseButton->GetComponent<Button>()) b->onClick.Subscribe([menu] { menu->Active(); });
    return menu;
}

// Builds the defeat screen for both game types. The board, banner, revive field and continue
// button are siblings under the root, not nested, so the opening animation can scale, fade and
// move each on its own.
GameOver* BuildGameOver(GameObject* canvas, GameType gameType, PauseMenu* pause) {
    auto* root = MakeStretched(canvas, "GameOver");
    Image* shade = MakeImage(root->gameObject(), "Shade", "", {}, {1080, 1920}, Palette::DefeatShade);
    RectOf(shade->gameObject())->Stretch();
    shade->gameObject()->AddComponent<::Ui::Widgets::PopupShade>();  // fades, never grows as a box

    Image* board = Sliced(root->gameObject(), "Board", "battle_board", {0, 140}, {860, 560});
    // The text is only a starting value. The label is handed to GameOver as reasonText, so the
    // popup can name the actual cause.
    Text* reason = Label(board->gameObject(), "Line", "Your tank was knocked out", Font::Reason, {0, 150}, {780, 80}, Palette::Soft);
    Text* exp = Label(board->gameObject(), "Exp", "+ 0 EXP", Font::DefeatExp, {0, 20}, {780, 130}, Palette::Gold, true);
    Label(board->gameObject(), "Note", "Experience is kept when you continue", Font::Note, {0, -120}, {780, 60},
          Palette::Faded);

    Image* banner = MakeImage(root->gameObject(), "Banner", "battle_banner_defeat", {0, 520}, {900, 250});
    banner->raycastTarget = false;
    Label(banner->gameObject(), "Text", "DEFEAT", Font::Defeat, {0, 12}, {800, 150}, Color::White(), true);

    auto* revive = MakeRect(root->gameObject(), "Revive", {0, -300}, {860, 300});
    Sliced(revive->gameObject(), "Back", "battle_panel", {0, 0}, {860, 300});
    Label(revive->gameObject(), "Title", "REVIVE YOUR TANK?", Font::ReviveTitle, {0, 95}, {800, 70}, Color::White(), true);
    // The leading spaces push the text to the right to make room for the icon placed at the left
    // of the button. The 5 is only label text; no price is passed to GameOver here, so changing
    // this string changes nothing but the display.
    Button* gem = NiceButton(revive->gameObject(), "ReviveGem", "battle_btn_blue", "    5", {-200, -40}, {340, 130});
    MakeImage(gem->gameObject(), "Gem", "battle_gem", {-70, 0}, {80, 80})->raycastTarget = false;
    Button* ads = NiceButton(revive->gameObject(), "ReviveAds", "battle_btn_orange", "    FREE", {200, -40},
                             {340, 130});
    Widgets::MarkControl(ads->gameObject(), Controls::ReviveByAdvert);
    MakeImage(ads->gameObject(), "Video", "battle_video", {-110, 0}, {80, 80})->raycastTarget = false;
    ads->gameObject()->AddComponent<ButtonPulse>();
    Text* reviveNote = Label(revive->gameObject(), "Note", "", Font::Note, {0, -125}, {820, 44}, Palette::Gold);

    Button* reload = NiceButton(root->gameObject(), "Continue", "battle_btn_green", "CONTINUE", {0, -620}, {560, 160},
                                Font::Continue);
    Widgets::MarkControl(reload->gameObject(), Controls::Continue);

    // Starting state of the opening motion: small and transparent.
    board->transform().SetLocalScale({0.6f, 0.6f});
    board->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    banner->transform().SetLocalScale({0.2f, 0.2f});
    // The resting height is read before the field is moved down, because the animation needs it as
    // its end point: the field rests at -300, starts at -460, and revengeEndPosY receives -300.
    // Moving the field in the layout above therefore needs no second edit.
    float reviveY = revive->anchoredPosition.y;
    revive->anchoredPosition.y = reviveY - 160;
    revive->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    reload->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    // A transparent button could still be tapped, so it is also switched off. It has to be made
    // interactable again once it is visible, or the player cannot leave this screen.
    reload->interactable = false;

    auto* over = root->gameObject()->AddComponent<GameOver>();
    over->animationTime = 0.3f;
    over->gameType = gameType;
    over->buttonReload = reload;
    over->expClaim = exp;
    over->reasonText = reason;
    // The whole field is passed as one object, so the title, both buttons and the note can be
    // hidden together when no revive is on offer.
    over->revengeField = revive->gameObject();
    over->revengeGem = gem;
    over->revengeAds = ads;
    over->reviveNote = reviveNote;
    over->pauseMenu = pause;

    auto* anim = root->gameObject()->AddComponent<GameOverPopupAnim>();
    anim->gameOverBanner = RectOf(banner->gameObject());
    anim->gameOverBoard = RectOf(board->gameObject());
    anim->gameOverRevenge = revive;
    anim->gameOverReloadButton = RectOf(reload->gameObject());
    anim->revengeEndPosY = reviveY;
    return over;
}

// Builds the victory screen, which only a campaign battle gets. Three components share its
// widgets: GameWinPopupAnim moves the parts in, RewardFlow handles the counting and flying
// rewards, and GameWin holds both of them.
GameWin* BuildGameWin(GameObject* canvas, PauseMenu* pause) {
    auto* root = MakeStretched(canvas, "GameWin");
    Image* shade = MakeImage(root->gameObject(), "Shade", "", {}, {1080, 1920}, Palette::VictoryShade);
    RectOf(shade->gameObject())->Stretch();
    shade->gameObject()->AddComponent<::Ui::Widgets::PopupShade>();  // fades, never grows as a box

    Image* board = Sliced(root->gameObject(), "Board", "battle_board", {0, 40}, {860, 900});
    // The chest sits clear of the banner above it and of its name below.
    Image* rays = MakeImage(board->gameObject(), "Rays", "battle_rays", {0, 80}, {580, 580});
    rays->raycastTarget = false;
    Image* chest = MakeImage(board->gameObject(), "Chest", "Wooden", {0, 80}, {320, 320});
    chest->raycastTarget = false;
    chest->preserveAspect = true;
    Text* chestName = Label(board->gameObject(), "ChestName", "", Font::ChestName, {0, -110}, {780, 80}, Color::White(), true);
    // The texts are stacked tightly. This one spans -152 to -192, between the chest name, which
    // ends at -150, and the experience line, which begins at -195, so a taller box here would
    // overlap a neighbour.
    Text* chestNote = Label(board->gameObject(), "ChestNote", "", Font::Note, {0, -172}, {820, 40}, Palette::Soft);
    Text* exp = Label(board->gameObject(), "Exp", "+ 0 EXP", Font::VictoryExp, {0, -250}, {780, 110}, Palette::Gold, true);

    Image* banner = MakeImage(root->gameObject(), "Banner", "battle_banner_victory", {0, 560}, {920, 260});
    banner->raycastTarget = false;
    Label(banner->gameObject(), "Text", "VICTORY", Font::Victory, {0, 14}, {820, 150}, Color::White(), true);

    Button* claim = NiceButton(root->gameObject(), "Claim", "battle_btn_green", "CLAIM", {0, -560}, {560, 170}, Font::Claim);
    Widgets::MarkControl(claim->gameObject(), Controls::Claim);

    // The same kind of starting state as on the defeat screen: the animation brings these parts to
    // full size and opacity, and the claim button stays dead until it is switched on again.
    board->transform().SetLocalScale({0.6f, 0.6f});
    board->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    banner->transform().SetLocalScale({0.2f, 0.2f});
    claim->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    claim->interactable = false;


    auto* anim = root->gameObject()->AddComponent<GameWinPopupAnim>();
    anim->gameWinBanner = RectOf(banner->gameObject());
    anim->gameWinBoard = RectOf(board->gameObject());
    anim->backToHome = RectOf(claim->gameObject());

    // The chest and coins that fly to the currency bar's corner, over everything of the screen.
    Image* flyChest = MakeImage(root->gameObject(), "FlyChest", "Wooden", {}, {340, 340});
    flyChest->raycastTarget = false;
    flyChest->preserveAspect = true;
    flyChest->gameObject()->SetActive(false);
    auto* flow = root->gameObject()->AddComponent<RewardFlow>();
    flow->expText = exp;
    flow->chestIcon = chest;
    flow->chestNote = chestNote;
    flow->flyChest = flyChest;
    // RewardFlow receives the coins through its list, so this loop count alone sets how many there
    // are to fly. They start inactive like the chest.
    for (int i = 0; i < 6; ++i) {
        Image* coin = MakeImage(root->gameObject(), "FlyCoin" + std::to_string(i), "ui_coin", {}, {72, 72});
        coin->raycastTarget = false;
        coin->gameObject()->SetActive(false);
        flow->flyCoins.push_back(coin);
    }
    flow->delay = 0.9f;  // the board and the banner have landed
    flow->countSeconds = ::Ui::Theme::Motion::CountUp;
    flow->flySeconds = ::Ui::Theme::Motion::Fly;

    auto* rating = root->gameObject()->AddComponent<Services::Rating::AppRating>();
    root->gameObject()->AddComponent<Engine::AudioSource>();  // the victory fanfare
    auto* win = root->gameObject()->AddComponent<GameWin>();
    win->animationTime = 0.3f;
    // The chest image, its note and the experience text are the same objects RewardFlow was given
    // above. Both components can write to them, so a change to one has to consider what the other
    // sets and when.
    win->chestIcon = chest;
    win->chestName = chestName;
    win->expClaim = exp;
    win->chestNote = chestNote;
    win->buttonClaim = claim;
    win->pauseMenu = pause;
    win->appRating = rating;
    win->popupAnim = anim;
    win->rewardFlow = flow;
    return win;
}

}  // namespace

void BuildBattleUi(World& world, GameType gameType) {
    Ads::AdsManager::Ensure();

    Canvas* hud = MakeCanvas("BattleHud", 10);
    // Everything the HUD builder makes hangs below this root, so this one switch holds back or
    // wakes the whole tree.
    GameObject* hudRoot = hud->gameObject();
    // Built inactive so every field is set before anything wakes.
    hudRoot->SetActive(false);
    PauseMenu* pause = nullptr;
    GameObject* pauseButton = nullptr;
    Text* timeLabel = nullptr;
    // The HUD keeps to the screen's safe edges.
    auto* safe = MakeStretched(hudRoot, "SafeArea");
    safe->gameObject()->AddComponent<SafeArea>();
    // Fills in pauseButton always, and timeLabel only for a campaign battle.
    BuildHud(safe->gameObject(), gameType, pause, pauseButton, timeLabel);

    Canvas* popups = MakeCanvas("BattlePopups", 100);
    GameObject* popupRoot = popups->gameObject();
    popupRoot->SetActive(false);
    // Comes after BuildHud, which supplies the button, and before the results screens, which both
    // keep a pointer to this popup.
    pause = BuildPause(popupRoot, pauseButton);
    GameOver* over = BuildGameOver(popupRoot, gameType, pause);
    std::vector<Engine::Ref<ParticleSystem>> confetti;
    GameWin* win = gameType == GameType::Campaign ? BuildGameWin(popupRoot, pause) : nullptr;
    // Confetti from both lower corners, over the victory screen at full scale (a raid's too).
    confetti.push_back(Confetti(popupRoot, "ConfettiLeft", {-540, -960}, 65));
    // The angles mirror each other around straight up: 65 leans 25 degrees to the right from the
    // left corner, and 115 leans 25 degrees to the left from the right one, so both streams cross
    // the screen. Change them as a pair.
    confetti.push_back(Confetti(popupRoot, "ConfettiRight", {540, -960}, 115));
    // The victory screen and the links each get their own copy of the list, but both copies refer
    // to the same two particle systems.
    if (win) win->confetti = confetti;

    // Placed on the popup root, which is still inactive, so its Awake cannot run before the four
    // fields below are set.
    auto* links = popupRoot->AddComponent<BattleUiLinks>();
    links->timeLabel = timeLabel;
    links->gameOver = over;
    links->pauseMenu = pause;
    links->confetti = confetti;

    // The HUD wakes first, so its components are up when the popups and BattleUiLinks wake.
    // Activating the popup root does not show the popups, since a Popup hides itself at scale zero
    // as it is created.
    hudRoot->SetActive(true);
    popupRoot->SetActive(true);
    (void)world;
}

// Builds nothing itself and ignores the world it is given: the registered part later uses the
// world of the scene being built, and a scene without one gets no battle UI.
void Install(World&, const Options& options) {
    // A headless run has no one to look at a web page, so opening the browser is turned off for
    // it.
    Services::Rating::ReviewProvider::SetOpenInBrowser(!options.headless);
    Game::Scenes::AddInGamePart("battle-ui", [](Game::Scenes::InGameScene& s) {
        if (s.world) BuildBattleUi(*s.world, s.gameType);
    });
}

}  // namespace Ui::Battle
