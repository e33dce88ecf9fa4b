/*
 * Builds the first battle's tutorial: a chest hint, and an overlay with three cards shown one
 * after another. The overlay's shade takes the touches and passes them to BattleTutorialCards,
 * which moves from the drag card to the lift card to the clock card. Each move is reported to
 * TutorialGameplay through SetType, with the numbers 0 to 3 in order. The saved tutorial step
 * decides which card an opened overlay starts with, and whether the chest hint shows its banner or
 * its badge.
 */
#include "game/ui/tutorial/BattleTutorialView.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/scenes/InGameScene.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/tutorial/TutorialGameplay.h"
#include "game/ui/tutorial/TutorialMotion.h"
#include "game/ui/tutorial/TutorialNotice.h"
#include "game/ui/widgets/Build.h"
#include "game/userdata/TutorialDataBase.h"

namespace Ui::Tutorial {
using Engine::GameObject;
using Engine::Vec2;
using namespace ::Ui::Widgets;
using UserData::TutorialDataBase;
using UserData::TutorialInGameType;
namespace Palette = ::Ui::Theme::Tutorial;
namespace Font = ::Ui::Theme::Font::Tutorial;

namespace {
// The slot is created at the first call, so it exists whichever of Instance or Awake runs first.
Engine::InstanceSlot<BattleTutorialCards>& BattleTutorialCardsSlot() {
    static Engine::InstanceSlot<BattleTutorialCards> slot;
    return slot;
}

/// A card: its title and text in a bubble at the top of the screen.
GameObject* MakeCard(GameObject* root, const std::string& name, const std::string& title, const std::string& text) {
    auto* card = Engine::Ui::MakeStretched(root, name)->gameObject();
    auto* bubble = MakeImage(card, {.name = "Bubble", .sprite = "tut_bubble", .pos = {0, 260}, .box = {940, 400},
                                    .sliced = true});
    MakeText(bubble->gameObject(), {.name = "Title", .text = title, .size = Font::Title, .bold = true,
                                    .color = Palette::Title, .pos = {0, 110}, .box = {880, 110}});
    MakeText(bubble->gameObject(), {.name = "Text", .text = text, .size = Font::Text, .color = Palette::Text,
                                    .pos = {0, -50}, .box = {880, 200}});
    // Cards start hidden; Show later switches on the one that is wanted.
    card->SetActive(false);
    return card;
}

/// The hand of a card, fingertip at `at`, with a ring under the fingertip.
GameObject* MakeHand(GameObject* card, Vec2 at) {
    // The holder's centre is the point shown to the player, so moving the holder carries ring and
    // finger together. The finger picture hangs below it: centred at -100 and 210 tall, its top
    // edge is at 5, close to that centre.
    auto* holder = Engine::Ui::MakeRect(card, "Hand", at, {220, 220});
    MakeImage(holder->gameObject(), {.name = "Ring", .sprite = "tut_ring", .pos = {0, 0}, .box = {130, 130}});
    MakeImage(holder->gameObject(), {.name = "Finger", .sprite = "tut_hand", .pos = {6, -100}, .box = {210, 210}});
    return holder->gameObject();
}
}  // namespace

void FirstChestHint::LateUpdate() {
    // Reads the step each frame, so the swap needs no call from the code that changes the step.
    const auto step = TutorialDataBase::GetTutorialInGame();
    const bool fighting = step == TutorialInGameType::ClaimChest || step == TutorialInGameType::None;
    // Equal flags mean the banner is in the wrong state, since it must be off while fighting.
    // SetActive is thus called only on a change. The null tests also cover a call made before the
    // builder has filled the two fields.
    if (banner && banner->activeSelf() == fighting) banner->SetActive(!fighting);
    if (badge && badge->activeSelf() != fighting) badge->SetActive(fighting);
}

// Picks the right picture as soon as the hint is switched on, without waiting for the next
// LateUpdate.
void FirstChestHint::OnEnable() { LateUpdate(); }

BattleTutorialCards* BattleTutorialCards::Instance() { return BattleTutorialCardsSlot().Get(); }
void BattleTutorialCards::Awake() { BattleTutorialCardsSlot().Set(this); }
void BattleTutorialCards::OnDestroy() { BattleTutorialCardsSlot().Clear(this); }

// At most one card stays on, and Card::None hides all three. The shade and the overlay itself are
// left as they are.
void BattleTutorialCards::Show(Card card) {
    if (moving) moving->SetActive(card == Card::Moving);
    if (skill) skill->SetActive(card == Card::Skill);
    if (timeout) timeout->SetActive(card == Card::Timeout);
}

// Runs when the overlay opens, so a player who left at a later step resumes there. Any step other
// than Skill and Timeout starts with the drag card.
void BattleTutorialCards::ShowForStep() {
    switch (TutorialDataBase::GetTutorialInGame()) {
        case TutorialInGameType::Skill: Show(Card::Skill); break;
        case TutorialInGameType::Timeout: Show(Card::Timeout); break;
        default: Show(Card::Moving); break;
    }
}

BattleTutorialCards::Card BattleTutorialCards::shown() const {
    // A card keeps its own active flag while the overlay is switched off, so the overlay must be
    // tested first. The touch handlers rely on this answer to ignore input that does not belong to
    // the visible card.
    if (!gameObject()->activeInHierarchy()) return Card::None;
    if (moving && moving->activeSelf()) return Card::Moving;
    if (skill && skill->activeSelf()) return Card::Skill;
    if (timeout && timeout->activeSelf()) return Card::Timeout;
    return Card::None;
}

// Gives the lift card's hand while that card shows and the drag card's hand otherwise. The point
// is read from the current rectangle, so it follows the hand's animation.
Vec2 BattleTutorialCards::HandScreenPoint() const {
    GameObject* hand = shown() == Card::Skill ? skillHand : movingHand;
    if (!hand) return {};
    return Engine::Ui::RectOf(hand)->ScreenRect().Center();
}

void BattleTutorialCards::PressDown() {
    // Reports the first touch once the drag card is up. At later saved steps the press reports
    // nothing, so progress is not set back to 0.
    if (shown() == Card::Moving && TutorialDataBase::GetTutorialInGame() == TutorialInGameType::FirstPlay && game)
        game->SetType(0);
}

void BattleTutorialCards::Dragged(float distance) {
    // Short drags are ignored and the card stays. Once the lift card is up, the remaining drag
    // events of the same touch stop here too, so step 1 is reported once.
    if (shown() != Card::Moving || distance < dragDistance || !game) return;
    // Catches up on step 0 if the press did not move the saved step on, so that 1 does not come
    // before 0.
    if (TutorialDataBase::GetTutorialInGame() == TutorialInGameType::FirstPlay) game->SetType(0);
    game->SetType(1);
    Show(Card::Skill);
}

void BattleTutorialCards::Lifted() {
    // A finger lifted before the drag was long enough finds the drag card still up, and nothing
    // happens. After a full drag, lifting that same finger is what completes this card.
    if (shown() != Card::Skill || !game) return;
    game->SetType(2);
    Show(Card::Timeout);
}

void BattleTutorialCards::Fight() {
    // The last call below hides the card, so a second tap on the button ends here and the tutorial
    // is not closed twice.
    if (shown() != Card::Timeout || !game) return;
    game->SetType(3);
    game->CloseTutorial();
    game->EndTutorial();
    Show(Card::None);
}

// Creates the whole tree at once, then leaves the hint and the overlay switched off and hands both
// to TutorialGameplay.
void BuildBattleTutorial(Game::Scenes::InGameScene& s) {
    auto* canvas = Engine::Ui::MakeCanvas("TutorialCanvas", 90)->gameObject();
    auto* game = canvas->AddComponent<TutorialGameplay>();

    // The chest hint of the first battle; it takes no touches. Until the
    // overlay's FIGHT the line stands over the empty top of the field; in the
    // fight only a chest in the top bar, left of the clock, stays (the field
    // is the player's).
    auto* chest = Engine::Ui::MakeStretched(canvas, "ChestTutorial")->gameObject();
    // Anchored to the middle of the top edge, so the position counts from there on any screen
    // height.
    auto* banner = MakeImage(chest, {.name = "Banner", .sprite = "tut_bubble", .pos = {0, -300}, .box = {760, 120},
                                     .anchor = {0.5f, 1}, .sliced = true});
    MakeImage(banner->gameObject(), {.name = "Chest", .sprite = "Wooden", .pos = {-300, 0}, .box = {100, 100}});
    MakeText(banner->gameObject(), {.name = "Text", .text = "Win to earn your first chest!", .size = Font::Hint,
                                    .color = Palette::Text, .pos = {50, 0}, .box = {600, 90}});
    auto* badge = MakeImage(chest, {.name = "Badge", .sprite = "tut_bubble", .pos = {-240, -24}, .box = {120, 100},
                                    .anchor = {0.5f, 1}, .sliced = true});
    MakeImage(badge->gameObject(), {.name = "Chest", .sprite = "Wooden", .box = {84, 84}});
    auto* swap = chest->AddComponent<FirstChestHint>();
    swap->banner = banner->gameObject();
    swap->badge = badge->gameObject();
    chest->SetActive(false);
    game->chestTutorial = chest;

    auto* root = Engine::Ui::MakeStretched(canvas, "TutorialOverlay")->gameObject();
    auto* shade = MakeImage(root, {.name = "Shade", .sprite = "ui_white", .box = Theme::Space::Screen,
                                   .color = Palette::Shade, .touchable = true});
    // Stretches the shade over its parent, so that touches are caught beyond the reference screen
    // size as well.
    Engine::Ui::RectOf(shade->gameObject())->Stretch();
    auto* cards = root->AddComponent<BattleTutorialCards>();
    cards->game = game;
    // Eight percent of the screen's width, for example 86.4 on a screen 1080 wide. Pointer
    // positions are compared with it directly, so both must stay in screen units. It is taken
    // once, while building.
    cards->dragDistance = Engine::Screen::width() * 0.08f;

    // 1: hold and drag.
    cards->moving = MakeCard(root, "MovingCard", "HOLD AND DRAG",
                             "Keep a finger on the field and drag it.\nYour tank follows and fires by itself.\nTry it now!");
    MakeImage(cards->moving, {.name = "Track", .sprite = "tut_track", .pos = {0, -560}, .box = {620, 90}});
    cards->movingHand = MakeHand(cards->moving, {-200, -560});
    auto* mover = cards->movingHand->AddComponent<MovingUI>();
    mover->rectTransform = Engine::Ui::RectOf(cards->movingHand);
    // The hand travels 220 to each side. With the ring's 65 added it reaches 285, inside the
    // track's half width of 310.
    mover->fromPos = -220;
    mover->toPos = 220;
    mover->duration = 260;

    // 2: lift to cast.
    cards->skill = MakeCard(root, "SkillCard", "LIFT TO CAST",
                            "Lift your finger to cast your skill.\nThe arrows button picks the next one.\nLift it now!");
    cards->skillHand = MakeHand(cards->skill, {0, -560});
    auto* lift = cards->skillHand->AddComponent<TutorialTapClaim>();
    // The hand moves up by 120, from -560 to -440, to act out the lift.
    lift->endPos = {0, -440};
    lift->duration = 0.7f;

    // 3: the clock, and into the battle.
    cards->timeout = MakeCard(root, "TimeoutCard", "BEAT THE CLOCK",
                              "Clear every wave before time runs out.\nWin to earn your first chest!");
    auto* fight = MakeButton(cards->timeout, {.name = "TutorialFight", .sprite = Theme::Look::Action, .label = "FIGHT!",
                                              .labelSize = Font::Button, .pos = {0, -300}, .box = {520, 170}});
    Widgets::MarkControl(fight->gameObject(), Controls::Fight);
    auto* point = MakeHand(cards->timeout, {0, -390});
    auto* tap = point->AddComponent<TutorialTapClaim>();
    // The fingertip starts at -390, just under the button's lower edge at -385, and moves 40 down
    // from there, so the hand leaves the label readable.
    tap->endPos = {0, -430};
    tap->duration = 0.6f;
    // The callbacks hold a plain pointer to the cards component. The button and the shade are
    // children of the object that carries it, so they must stay under that root.
    fight->onClick.Subscribe([cards] { cards->Fight(); });

    auto* touch = shade->gameObject()->AddComponent<Engine::Ui::PointerListener>();
    touch->takeDrag = true;
    touch->onDown.Subscribe([cards](Engine::Ui::PointerEventData&) { cards->PressDown(); });
    // Measures the straight line from the press to the present point, so a finger that wanders
    // back to its start has not dragged far.
    touch->onDrag.Subscribe([cards](Engine::Ui::PointerEventData& e) {
        cards->Dragged(Engine::Vec2::Distance(e.position, e.pressPosition));
    });
    touch->onUp.Subscribe([cards](Engine::Ui::PointerEventData&) { cards->Lifted(); });

    // Switched off only after everything is wired. Which card appears is settled later, when
    // onOpen calls ShowForStep.
    root->SetActive(false);
    game->tutorial = root;
    game->onOpen = [cards] { cards->ShowForStep(); };

    BuildNoticeView();
    (void)s;
}

}  // namespace Ui::Tutorial
