/*
 * Fills and builds the popup that presents a tank the player does not own. SetView takes the stats
 * from the first row of the tank's hero table, the power from TankPower at level 1, and the name,
 * unlock stage and description from the asset catalogue. TankMenuController calls SetView and then
 * Active, so the popup opens already filled. MakeTankLockInfoView creates the widgets once, and
 * the same view serves one tank after another.
 */
#include "game/ui/mainmenu/tank/TankLockInfoView.h"

#include "engine/ui/UiBuild.h"
#include "game/collection/HeroConfig.h"
#include "game/collection/TankAssetInfo.h"
#include "game/ui/mainmenu/tank/TankItem.h"
#include "game/ui/mainmenu/tank/TankRules.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/Popups.h"

namespace Ui::TankMenu {
using namespace ::Ui::Widgets;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

void TankLockInfoView::SetView(int id) {
    // front() on an empty list is undefined, so a tank without rows gets a default HeroConfig
    // instead.
    const auto row = Collection::HeroDataCollection::ForTank(id).data.empty()
                         ? Collection::HeroConfig{}
                         : Collection::HeroDataCollection::ForTank(id).data.front();
    // Fills only the current figure of each stat, as there is no next level to compare with here.
    auto set = [](StatInfoView& v, const std::string& text) {
        if (v.current) v.current->SetText(text);
    };
    set(attackInfoView, std::to_string(row.atk));
    set(attackSpeedInfoView, FormatStat(row.atkSpeed));
    set(hpInfoView, FormatStat(row.hp));
    set(powerInfoView, std::to_string(TankPower(id, 1)));
    if (tankItem) {
        // Passed as owned although the tank is not, so the tile shows the tank itself in place of
        // the lock picture and hides the locking layer.
        tankItem->SetTank(id, true);
        tankItem->SetLevel(0);
    }
    const auto info = Collection::TankAssetCollection::Get().GetTankWithId(id);
    // An id without a catalogue entry clears the three texts, so those of the tank shown before do
    // not remain.
    if (tankName) tankName->SetText(info ? info->tankName : "");
    if (lvUnlockTxt) lvUnlockTxt->SetText(info ? std::to_string(info->levelUnlock) : "");
    if (description) description->SetText(info ? info->description : "");
}

// MakeTankItem gives the tile an enabled button, but here the tile is only a picture, so the
// button is switched off.
void TankLockInfoView::Start() {
    if (tankItem && tankItem->click) tankItem->click->interactable = false;
}

// The scroll position left from the previous tank would otherwise carry over, so each opening
// resets it.
void TankLockInfoView::Active() {
    Popup::Active();
    if (myScrollRect) myScrollRect->SetVerticalNormalizedPosition(1);  // the top of the description
}

TankLockInfoView* MakeTankLockInfoView(Engine::GameObject* layer) {
    auto frame = MakePopupFrame(layer, {.name = "TankLockInfo", .box = {900, 1120}});
    Engine::GameObject* panel = frame.panel->gameObject();
    auto* view = frame.root->AddComponent<TankLockInfoView>();
    view->animationTime = Theme::Motion::Popup;
    view->tankName = MakeText(panel, {.name = "TankName", .text = "", .size = Font::Heading, .bold = true,
                                      .color = Palette::Gold, .pos = {0, 470}, .box = {820, 100}});
    view->tankItem = MakeTankItem(panel, {.name = "TankItem", .pos = {0, 260}, .box = {260, 280}});
    MakeText(panel, {.name = "UnlockLabel", .text = "Unlocks at stage", .size = Font::Row, .color = Palette::Muted,
                     .pos = {-90, 80}, .box = {480, 64}, .align = Engine::TextAnchor::MiddleRight});
    view->lvUnlockTxt = MakeText(panel, {.name = "LvUnlock", .text = "", .size = Font::Message, .bold = true,
                                         .color = Palette::Gold, .pos = {270, 80}, .box = {200, 64},
                                         .align = Engine::TextAnchor::MiddleLeft});
    // labels and views are matched by index, so a new stat needs an entry in both and a higher
    // loop count. The rows step down by 70 from y 5: 5, -65, -135, -205.
    const char* labels[] = {"ATTACK", "RELOAD", "HEALTH", "POWER"};
    StatInfoView* views[] = {&view->attackInfoView, &view->attackSpeedInfoView, &view->hpInfoView,
                             &view->powerInfoView};
    for (int i = 0; i < 4; ++i) {
        const float y = 5 - i * 70.0f;
        MakeText(panel, {.name = std::string(labels[i]) + "Label", .text = labels[i], .size = Font::Row,
                         .color = Palette::Muted, .pos = {-180, y}, .box = {360, 64},
                         .align = Engine::TextAnchor::MiddleLeft});
        views[i]->current = MakeText(panel, {.name = std::string(labels[i]) + "Value", .text = "", .size = Font::Row,
                                             .bold = true, .pos = {220, y}, .box = {300, 64},
                                             .align = Engine::TextAnchor::MiddleRight});
    }
    auto* scroll = Engine::Ui::MakeScrollView(panel, "Description", {0, -380}, {800, 220});
    view->myScrollRect = scroll;
    // Falls back to the scroll view's own object when it has no content, so the description still
    // gets a parent.
    Engine::GameObject* content = scroll->content ? scroll->content->gameObject() : scroll->gameObject();
    view->description = MakeText(content, {.name = "Text", .text = "", .size = Font::Body, .color = Palette::Ink,
                                           .box = {780, 300}, .align = Engine::TextAnchor::UpperLeft,
                                           .anchor = {0.5f, 1}});
    MakeCloseButton(panel, view, {.pos = {400, 510}});
    return view;
}

}  // namespace Ui::TankMenu
