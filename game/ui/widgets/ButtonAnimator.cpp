/*
 * Plays at most one scale tween at a time on its object. Triggers and booleans both end in Play,
 * which replaces the running tween, and switching off or disabling returns the scale to 1.
 */
#include "game/ui/widgets/ButtonAnimator.h"

#include "engine/core/GameObject.h"

namespace Ui::Widgets {

// Only "Bounce" plays once; any other name loops until it is stopped or replaced.
void ButtonAnimator::SetTrigger(const std::string& name) { Play(name, name != "Bounce"); }

void ButtonAnimator::SetBool(const std::string& name, bool value) {
    _bools[name] = value;
    if (value) {
        Play(name, true);
    } else if (_tween) {
        _tween->Kill();
        _tween.reset();
        transform().SetLocalScale({1, 1});
    }
}

bool ButtonAnimator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void ButtonAnimator::Play(const std::string& name, bool loop) {
    if (_tween) _tween->Kill();
    auto& t = transform();
    // A killed tween leaves the scale where it was, so it is reset before the next one starts.
    t.SetLocalScale({1, 1});
    if (name == "ScaleLoop") {
        _tween = Engine::Tweens::Scale(t, 1.08f, 0.6f)
                     ->SetEase(Engine::Ease::InOutSine)
                     ->SetLoops(-1, Engine::LoopType::Yoyo)
                     ->SetUpdate(true)
                     ->SetLink(gameObject());
        return;
    }
    // Bounce: a quick squash and spring back; BounceLoop repeats it with a rest.
    auto seq = Engine::Tweens::NewSequence();
    seq->Append(Engine::Tweens::Scale(t, Engine::Vec2{1.12f, 0.9f}, 0.1f)->SetEase(Engine::Ease::OutQuad));
    seq->Append(Engine::Tweens::Scale(t, Engine::Vec2{0.95f, 1.06f}, 0.12f)->SetEase(Engine::Ease::InOutSine));
    seq->Append(Engine::Tweens::Scale(t, Engine::Vec2{1, 1}, 0.18f)->SetEase(Engine::Ease::OutBack));
    // The rest makes a looped round 1.6 seconds long: 0.4 of motion and 1.2 of pause.
    if (loop) seq->AppendInterval(1.2f);
    seq->SetLoops(loop ? -1 : 1)->SetUpdate(true)->SetLink(gameObject());
    _tween = seq;
}

void ButtonAnimator::OnDisable() {
    if (_tween) _tween->Kill();
    _tween.reset();
    transform().SetLocalScale({1, 1});
}

}  // namespace Ui::Widgets
