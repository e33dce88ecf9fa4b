#pragma once
#include "engine/core/GameObject.h"

namespace Services::Rating {

/// The in-game rating prompt: five stars, "Rate" opens the store page,
/// "Not now" closes it. Its own top canvas, kept across scene changes.
class ReviewPrompt : public Engine::ComponentT<ReviewPrompt> {
public:
    static ReviewPrompt* Show();
    static ReviewPrompt* Instance();

    Engine::Ref<Engine::GameObject> panel;

    bool isShown() const;
    void Rate();
    void Close();

    void OnDestroy() override;
};

}  // namespace Services::Rating
