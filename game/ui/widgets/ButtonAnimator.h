#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Ui::Widgets {

/// A small animator for menu buttons: the triggers and booleans "Bounce",
/// "BounceLoop" and "ScaleLoop" play scale animations on its object, in
/// unscaled time.
class ButtonAnimator : public Engine::ComponentT<ButtonAnimator> {
public:
    void SetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void OnDisable() override;

private:
    void Play(const std::string& name, bool loop);
    Engine::TweenPtr _tween;
    std::map<std::string, bool> _bools;
};

}  // namespace Ui::Widgets
