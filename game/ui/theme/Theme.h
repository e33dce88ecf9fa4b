#pragma once
// The game's one look: colours, font sizes, spacing, motion and the sprites of
// panels, pills and buttons. Every screen takes these values from here; no
// other file defines a colour or a font size.
#include <array>
#include <cstdio>
#include <string>

#include "engine/core/Math.h"

namespace Ui::Theme {

using Engine::Color;

/// Colours of the menus and popups.
namespace Palette {
inline constexpr Color Ink = Color::RGBA(255, 255, 255);        // text on dark panels
inline constexpr Color Muted = Color::RGBA(170, 182, 220);      // secondary text, empty states
inline constexpr Color Gold = Color::RGBA(255, 210, 63);        // headings on panels, levels, the current stage
inline constexpr Color Good = Color::RGBA(61, 220, 132);        // done, claimed
inline constexpr Color Danger = Color::RGBA(255, 90, 95);       // bosses, warnings, notice marks
inline constexpr Color Running = Color::RGBA(0, 255, 0);        // a chest timer that runs
inline constexpr Color TabTint = Color::RGBA(255, 255, 255, 60);  // a tab's background
inline constexpr Color Plain = Color::White();                  // sprites drawn as authored
inline constexpr Color Locked = Color::RGBA(255, 255, 255, 90);   // the icon of a locked tab
inline constexpr Color Refusal = Color::RGBA(40, 10, 16, 230);   // behind "Not enough coins" and its kin
}  // namespace Palette

/// Colours of the raid screens: the locked tile's stage and the boss's numbers.
namespace Dungeon {
inline constexpr Color LockedLevel = Color::RGBA(251, 255, 64);
inline constexpr Color Attack = Color::RGBA(135, 40, 255);
inline constexpr Color AttackSpeed = Color::RGBA(6, 195, 71);
inline constexpr Color Health = Color::RGBA(251, 71, 255);
inline constexpr Color Skill = Color::RGBA(255, 153, 0);
inline constexpr Color Selected = Color::RGBA(255, 210, 63);  // the chosen tile's frame
inline constexpr Color Shade = Color::RGBA(10, 14, 30, 170);  // over a locked tile
}  // namespace Dungeon

/// `text` in colour `c` inside rich text ("<color=#RRGGBB>text</color>").
inline std::string Colored(const std::string& text, Color c) {
    char hex[8];
    auto byte = [](float v) { return static_cast<unsigned>(v * 255 + 0.5f); };
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return "<color=" + std::string(hex) + ">" + text + "</color>";
}

/// Colours of the battle screens.
namespace Battle {
inline constexpr Color Gold = Color::RGBA(255, 214, 90);
inline constexpr Color Soft = Color::RGBA(210, 222, 255);
inline constexpr Color Faded = Color::RGBA(160, 170, 200);
inline constexpr Color BossName = Color::RGBA(255, 120, 120);
inline constexpr Color PauseShade = Color::RGBA(6, 8, 20, 190);
inline constexpr Color DefeatShade = Color::RGBA(20, 4, 8, 200);
inline constexpr Color VictoryShade = Color::RGBA(6, 10, 28, 200);
inline constexpr std::array<Color, 5> Confetti = {Color::RGBA(255, 90, 95), Color::RGBA(255, 214, 90),
                                                  Color::RGBA(61, 220, 132), Color::RGBA(80, 170, 255),
                                                  Color::RGBA(200, 120, 255)};
inline constexpr float ConfettiEndAlpha = 0.6f;

// Hits and kills.
inline constexpr Color HitFlash = Color::RGBA(255, 255, 255);
inline constexpr Color Damage = Color::RGBA(255, 255, 255);        // a creep's damage number
inline constexpr Color DamageBig = Color::RGBA(255, 214, 90);      // a large creep's or a boss's
inline constexpr Color DamageShadow = Color::RGBA(20, 12, 30, 200);
inline constexpr Color Spark = Color::RGBA(255, 236, 160);          // the burst on a large hit
inline constexpr Color SparkEnd = Color::RGBA(255, 120, 40, 0);
inline constexpr Color Blast = Color::RGBA(255, 250, 220);          // a boss's death explosion
inline constexpr Color BlastEnd = Color::RGBA(255, 70, 30, 0);

// The tank's health bar: full colour above Amber, amber down to Red, red (pulsing) below.
inline constexpr Color HpFull = Color::RGBA(255, 255, 255);  // the bar's own green art
inline constexpr Color HpAmber = Color::RGBA(255, 190, 60);
inline constexpr Color HpRed = Color::RGBA(255, 70, 70);
inline constexpr float HpAmberBelow = 0.5f;   // share of the health
inline constexpr float HpRedBelow = 0.25f;
inline constexpr float HpPulseHz = 2.5f;      // pulses a second at low health
inline constexpr float HpPulseDepth = 0.45f;  // how far the pulse dims the bar

// The boss warning.
inline constexpr Color WarningBand = Color::RGBA(120, 10, 20, 210);
inline constexpr Color WarningText = Color::RGBA(255, 90, 95);
}  // namespace Battle

/// Colours of the service screens (the local advert, the review prompt).
namespace Services {
inline constexpr Color AdvertShade = Color::RGBA(8, 10, 24, 235);
inline constexpr Color AdvertTitle = Color::RGBA(255, 214, 90);
inline constexpr Color AdvertCountdown = Color::RGBA(200, 220, 255);
inline constexpr Color NoticeBack = Color::RGBA(20, 24, 40, 230);
inline constexpr Color ReviewTitle = Color::RGBA(255, 214, 90);
inline constexpr Color ReviewStar = Color::RGBA(255, 200, 40);
}  // namespace Services

/// Colours of the tutorials.
namespace Tutorial {
inline constexpr Color Shade = Color::RGBA(6, 8, 20, 170);      // the overlay over the frozen battle
inline constexpr Color Title = Color::RGBA(255, 214, 90);       // a card's title
inline constexpr Color Text = Color::RGBA(235, 240, 255);       // a card's or hint's text
inline constexpr Color HintBack = Color::RGBA(20, 24, 40, 220);  // behind a hint's text
inline constexpr Color Cover = Color::RGBA(10, 12, 26, 200);    // over a locked menu entry
}  // namespace Tutorial

/// Colours of the reward screens (check-in, offline income, shop, the currency effect).
namespace Rewards {
inline constexpr Color VfxStart = Color::RGBA(255, 255, 255);
inline constexpr Color VfxEnd = Color::RGBA(255, 255, 255, 40);
inline constexpr Color ClaimNow = Color::RGBA(255, 210, 63);     // the ring round the day to claim now
inline constexpr Color Rate = Color::RGBA(61, 220, 132);         // hourly rates
inline constexpr Color Ring = Color::RGBA(80, 170, 255);         // the offline timer's ring
}  // namespace Rewards

/// Font sizes (canvas units of the 1080 x 1920 reference), by role.
namespace Font {
inline constexpr int Hero = 130;      // the stage number
inline constexpr int Title = 84;      // page titles, the play button
inline constexpr int Heading = 72;    // popup titles
inline constexpr int Message = 56;    // popup messages, popup buttons, setting rows
inline constexpr int Choice = 54;     // two-button popups, list item names
inline constexpr int Amount = 52;     // currency amounts
inline constexpr int Lead = 50;       // badge captions
inline constexpr int Label = 48;      // offer labels, page notes
inline constexpr int Row = 46;        // list rows, popup sub-lines
inline constexpr int Section = 44;    // section headings on panels, slot captions
inline constexpr int Subtitle = 42;   // page subtitles, empty slots
inline constexpr int Body = 40;       // body lines, states
inline constexpr int Caption = 38;    // tab captions, small headings
inline constexpr int CardName = 34;   // names on cards
inline constexpr int Small = 32;      // levels on cards, small states
inline constexpr int Tiny = 30;       // names on small cards
inline constexpr int Fine = 28;       // descriptions
inline constexpr int ButtonMax = 60;  // the largest automatic button label
inline constexpr float ButtonShare = 0.45f;  // automatic button label: share of the button's height

/// The battle screens.
namespace Battle {
inline constexpr int Victory = 110;
inline constexpr int Defeat = 104;
inline constexpr int Paused = 96;
inline constexpr int DefeatExp = 88;
inline constexpr int VictoryExp = 80;
inline constexpr int Claim = 68;
inline constexpr int Time = 62;
inline constexpr int Continue = 62;
inline constexpr int Resume = 60;
inline constexpr int ChestName = 56;
inline constexpr int Button = 54;
inline constexpr int MainMenu = 52;
inline constexpr int ReviveTitle = 50;
inline constexpr int Reason = 46;
inline constexpr int Hint = 44;
inline constexpr int BossName = 38;
inline constexpr int HpText = 34;
inline constexpr int Note = 34;
inline constexpr int ManaText = 26;
inline constexpr int Warning = 96;
inline constexpr int WarningSub = 44;
inline constexpr int Counter = 60;  // the victory screen's counting amounts
}  // namespace Battle

/// Damage numbers over hits, in world units (the height of a digit).
namespace DamageNumber {
inline constexpr float Height = 0.42f;
inline constexpr float HeightBig = 0.6f;
}  // namespace DamageNumber

/// The tutorials.
namespace Tutorial {
inline constexpr int Title = 72;   // a card's title
inline constexpr int Text = 44;    // a card's text
inline constexpr int Hint = 40;    // the text beside a hand in the menu
inline constexpr int Power = 38;   // the new tank's power against the tank in use
inline constexpr int Button = 64;  // a card's button
inline constexpr int Cover = 36;   // the unlock line on a locked entry
}  // namespace Tutorial

/// The service screens.
namespace Services {
inline constexpr int AdvertTitle = 96;
inline constexpr int AdvertBody = 60;
inline constexpr int AdvertCountdown = 52;
inline constexpr int Notice = 50;
inline constexpr int ReviewTitle = 64;
inline constexpr int ReviewBody = 42;
}  // namespace Services
}  // namespace Font

/// Layout of the main menu (canvas units).
namespace Space {
inline constexpr Engine::Vec2 Screen{1080, 1920};
inline constexpr float TopBar = 170;   // the currency bar
inline constexpr float TabBar = 200;   // the bottom tabs
inline constexpr float TabHeight = 180;
inline constexpr float Gap = 20;       // between list items
inline constexpr float ListGap = 24;   // between the rows of a long list
inline constexpr float EdgeButton = 90;      // a page button's centre from the screen's edge
inline constexpr float EdgeButtonTop = 150;  // the first page button's top from the page's top (under the settings gear)
inline constexpr float EdgeButtonStep = 190; // between page buttons
}  // namespace Space

/// Durations (seconds, real time).
namespace Motion {
inline constexpr float Popup = 0.2f;   // a menu popup's open and close
inline constexpr float HitFlash = 0.1f;       // game seconds a hit flash lasts
inline constexpr float DamageNumber = 0.75f;  // game seconds a damage number floats
inline constexpr float DamageRise = 1.1f;     // world units it rises meanwhile
inline constexpr float BossWarning = 2.2f;    // seconds the boss warning shows before the boss
inline constexpr float CountUp = 0.7f;        // the victory screen's counting
inline constexpr float Fly = 0.5f;            // a reward flying to the currency bar
}  // namespace Motion

/// Sprite names of the recurring looks.
namespace Look {
inline constexpr const char* Panel = "panel";           // raised panel
inline constexpr const char* PanelDark = "panel_dark";  // sunken panel, list rows
inline constexpr const char* Pill = "pill";             // currency pill
inline constexpr const char* Dim = "dim";               // the shade behind a popup
inline constexpr const char* Card = "card";
inline constexpr const char* SlotEmpty = "slot_empty";
inline constexpr const char* Lock = "lock";
inline constexpr const char* Confirm = "btn_green";
inline constexpr const char* Cancel = "btn_red";
inline constexpr const char* Action = "btn_orange";
inline constexpr const char* Disabled = "btn_grey";
}  // namespace Look

}  // namespace Ui::Theme
