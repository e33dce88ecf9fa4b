/*
 * Routes notice texts to the sliding view of the scene, or to the adverts' overlay when the slot
 * is empty. BuildNoticeView makes the view, fills the slot and adds a component that gives the
 * advert service a callback into ShowNotice.
 */
#include "game/ui/tutorial/TutorialNotice.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/services/ads/AdOverlay.h"
#include "game/services/ads/AdsManager.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/tutorial/TutorialMotion.h"
#include "game/ui/widgets/Build.h"

namespace Ui::Tutorial {
using namespace ::Ui::Widgets;

namespace {
Engine::InstanceSlot<TutorialPopupTextView>& NoticeSlot() {
    static Engine::InstanceSlot<TutorialPopupTextView> slot;
    return slot;
}
/// Lets the adverts show their notice with the scene's sliding notice (the
/// advert service wakes with the scene, after it is built).
class NoticeForAdverts : public Engine::ComponentT<NoticeForAdverts> {
public:
    void Start() override {
        // A callback that is already set is kept. The lambda holds no view, since ShowNotice looks
        // up the slot at each call.
        if (auto* ads = Ads::AdsManager::Instance(); ads && !ads->_popupTextView)
            ads->_popupTextView = [](const std::string& text) { ShowNotice(text); };
    }
};
}  // namespace

void ShowNotice(const std::string& text) {
    if (auto* v = NoticeSlot().Get()) v->Moving(text);
    else if (auto* overlay = Ads::AdOverlay::Instance()) overlay->ShowNotice(text);
}

void BuildNoticeView() {
    // Over every popup of the scene.
    auto* holder = Engine::Ui::MakeCanvas("NoticeCanvas", 3000)->gameObject();
    // The view sits on the holder and moves its child, so hiding the child after a slide leaves
    // the component itself active for the next one.
    auto* view = holder->AddComponent<TutorialPopupTextView>();
    auto* slide = MakeImage(holder, {.name = "Slide", .sprite = "notice_back", .box = {820, 190}, .sliced = true});
    view->infoTut = MakeText(slide->gameObject(), {.name = "Info", .size = Theme::Font::Services::Notice,
                                                   .box = {780, 170}});
    view->objectToMove = slide->gameObject();
    view->startPos = -80;
    view->endPos = 260;
    view->timeMoving = 1.6f;
    // Hidden until Moving switches it on.
    slide->gameObject()->SetActive(false);
    // The view does not register itself, so without this ShowNotice would turn to the overlay.
    NoticeSlot().Set(view);
    holder->AddComponent<NoticeForAdverts>();
}

}  // namespace Ui::Tutorial
