/*
 * Builds a tank tile and switches it between its owned and not owned look. MakeTankItem creates
 * the button and the child widgets once; SetTank then gives the tile its id and picture, and
 * SetLevel its number. A blank tile keeps only its button, so the setters test a widget before
 * they use it.
 */
#include "game/ui/mainmenu/tank/TankItem.h"

#include "engine/core/World.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/mainmenu/tank/TankPreview.h"
#include "game/ui/widgets/Build.h"

namespace Ui::TankMenu {
using namespace ::Ui::Widgets;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

void TankItem::SetTank(int id, bool owned) {
    Id = id;
    // The old picture goes first, since each call makes a new one and repeated calls would stack
    // them. Sizes follow the tile's width: at 230 the preview gets an offset of 20.7 and a size
    // value of 62.1, and the lock picture is 110.4 square.
    if (icon) Engine::World::Get().Destroy(icon);
    const float w = Engine::Ui::RectOf(gameObject())->sizeDelta.x;
    icon = owned ? MakeTankPreview(gameObject(), "Icon", id, {0, w * 0.09f}, w * 0.27f)
                 : MakeImage(gameObject(), {.name = "Icon", .sprite = Look::Lock, .pos = {0, w * 0.1f},
                                            .box = {w * 0.48f, w * 0.48f}})->gameObject();
    if (locking) locking->SetActive(!owned);
    if (unlocking) unlocking->SetActive(owned);
    if (rankIcon) rankIcon->gameObject()->SetActive(!owned);
}

void TankItem::SetLevel(int level) {
    if (currentLevel) currentLevel->SetText(std::to_string(level));
}

TankItem* MakeTankItem(Engine::GameObject* parent, const TankItemSetup& setup) {
    auto* click = MakeButton(parent, {.name = setup.name, .sprite = Look::Card, .pos = setup.pos, .box = setup.box});
    Engine::GameObject* tile = click->gameObject();
    auto* item = tile->AddComponent<TankItem>();
    item->click = click;
    // Returns before any decoration is made, so Id stays -1 and click is the only reference that
    // is set.
    if (setup.blank) {
        click->interactable = false;
        if (auto* img = tile->GetComponent<Engine::Ui::Image>()) img->color = Palette::Locked;
        return item;
    }
    const float w = setup.box.x, h = setup.box.y;
    item->isTarget = MakeImage(tile, {.name = "IsTarget", .sprite = Look::Card, .box = {w - 6, h - 6},
                                      .color = Palette::Gold, .sliced = true})->gameObject();
    item->isTarget->SetActive(false);
    item->unlocking = MakeImage(tile, {.name = "Unlocking", .sprite = Look::PanelDark, .pos = {0, -h / 2 + 34},
                                       .box = {w - 30, 50}, .sliced = true})->gameObject();
    item->locking = MakeImage(tile, {.name = "Locking", .sprite = Look::Dim, .box = {w - 12, h - 12},
                                     .sliced = true})->gameObject();
    // A child of unlocking, as unlockAtText is of locking, so SetTank shows one text and hides the
    // other just by switching their parents.
    item->currentLevel = MakeText(item->unlocking, {.name = "CurrentLevel", .text = "1", .size = Font::Small,
                                                    .bold = true, .color = Palette::Gold, .box = {w - 40, 44}});
    item->unlockAtText = MakeText(item->locking, {.name = "UnlockAt", .text = "", .size = Font::Small, .bold = true,
                                                  .color = Palette::Ink, .pos = {0, -h / 2 + 40}, .box = {w - 20, 44}});
    item->rankIcon = MakeImage(tile, {.name = "RankIcon", .sprite = Look::Lock, .pos = {w / 2 - 30, h / 2 - 30},
                                      .box = {48, 48}});
    item->maxLevel = MakeText(tile, {.name = "MaxLevel", .text = "MAX", .size = Font::Tiny, .bold = true,
                                     .color = Palette::Good, .pos = {-w / 2 + 44, h / 2 - 26}, .box = {80, 40}})
                         ->gameObject();
    item->maxLevel->SetActive(false);
    // Takes nearly the same corner as rankIcon: on a 230 by 250 tile the mark is at 93, 103 and
    // the badge at 85, 95. SetTank hides the badge on an owned tile, which leaves the corner to
    // the mark.
    auto* mark = MakeImage(tile, {.name = "CanUpgrade", .sprite = "ui_circle", .pos = {w / 2 - 22, h / 2 - 22},
                                  .box = {48, 48}, .color = Palette::Danger});
    MakeText(mark->gameObject(), {.name = "Mark", .text = "!", .size = Font::CardName, .bold = true, .box = {48, 48}});
    item->canUpgrade = mark->gameObject();
    item->canUpgrade->SetActive(false);
    return item;
}

}  // namespace Ui::TankMenu
