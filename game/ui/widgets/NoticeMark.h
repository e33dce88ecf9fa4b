#pragma once
// The red "!" on a button or tab that tells the player something waits there
// (a claim, an upgrade). Its object is made the first time it shows.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Ui::Widgets {

class NoticeMark : public Engine::ComponentT<NoticeMark> {
public:
    /// Where the mark sits on its host (canvas units from the host's centre) and its size.
    Engine::Vec2 offset{40, 40};
    float size = 48;
    /// When set, the mark shows exactly while it holds, checked again at the
    /// end of each frame in which a player document changed.
    std::function<bool()> rule;

    void Show(bool shown);
    bool shown() const { return _shown; }
    /// The mark's object (nullptr until it first showed).
    Engine::GameObject* mark() const { return _mark; }
    /// Checks the rule again now.
    void Check();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Engine::GameObject* _mark = nullptr;
    bool _shown = false;
    bool _dirty = false;
    bool _subscribed = false;
};

/// Adds a notice mark to `host`, following `rule` when one is given.
NoticeMark* AddNoticeMark(Engine::GameObject* host, std::function<bool()> rule = {},
                          Engine::Vec2 offset = {40, 40});

}  // namespace Ui::Widgets
