#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/widgets/ControlId.h"

namespace Engine::Ui {
class Text;
class Image;
}

namespace Ads {

/// Draws the advert on screen (full-screen card, countdown, close button) and
/// the floating "not available" notice. Lives on its own top canvas, which
/// survives scene changes; runs on real time.
class AdOverlay : public Engine::ComponentT<AdOverlay> {
public:
    /// Builds the overlay canvas (a persistent root object).
    static AdOverlay* Create();
    static AdOverlay* Instance();

    void ShowNotice(const std::string& text);
    bool noticeVisible() const;
    const std::string& noticeText() const { return _noticeText; }
    /// The advert panel is on screen.
    bool panelVisible() const;

    /// Presses the close button / the advert itself (tests, bots).
    void PressClose();
    void PressAdvert();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::GameObject> notice;
    Engine::Ref<Engine::Ui::Text> countdown;
    Engine::Ref<Engine::Ui::Text> title;
    Engine::Ref<Engine::Ui::Text> noticeLabel;

private:
    void Refresh();
    std::string _noticeText;
    float _noticeLeft = 0;
    float _noticeY = 0;
};

/// The advert's close cross, for a driver.
namespace Controls {
inline const ::Ui::Widgets::ControlId Close{"ad.close"};
}  // namespace Controls

}  // namespace Ads
