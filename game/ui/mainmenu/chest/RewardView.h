#pragma once
// The reward popup of every chest opening (slots, campaign milestones, and
// the shop, check-in and offline reward later): the chest's "open"
// animation, then a card per skill bundle one by one, then the gold, then
// the claim button.
#include <string>
#include <vector>

#include "game/ui/Popup.h"
#include "game/ui/mainmenu/chest/ChestRoll.h"

namespace Engine {
class AudioSource;
}
namespace Engine::Ui {
class Button;
class Image;
class Text;
}  // namespace Engine::Ui

namespace Ui::Chest {

class ChestOpenAnimation;

/// One bundle on the popup: the skill's picture and "X count".
class CardView : public Engine::ComponentT<CardView> {
public:
    Engine::Ref<Engine::Ui::Image> icon;
    Engine::Ref<Engine::Ui::Text> value;
    void SetValue(const std::string& sprite, int count);
};

class RewardView : public Engine::ComponentT<RewardView, ::Ui::Popup> {
public:
    /// Seconds between two cards (real time).
    static constexpr double CardInterval = 0.5;

    /// The scene's reward popup, built on first use.
    static RewardView* Instance();
    /// The scene's reward popup if one was built.
    static RewardView* Existing();

    Engine::Ref<ChestOpenAnimation> chestIcon;
    Engine::Ref<Engine::GameObject> cardContainer;
    std::vector<Engine::Ref<CardView>> cardContains;  // the cards shown
    Engine::Ref<Engine::GameObject> coinField;
    Engine::Ref<Engine::Ui::Text> coinView;
    Engine::Ref<Engine::Ui::Button> claim;
    Engine::Ref<Engine::Ui::Text> title;
    Engine::Ref<Engine::AudioSource> audioSource;
    std::string claimSound = "Sound/Coin";
    Engine::Vec2 cardSize{180, 230};
    float cardGap = 16;

    void Active() override;
    void InActive() override;
    void SetData(const std::vector<Card>& cards, int coin, const std::string& chestName);
    /// The popup's title (the chest's display name).
    void SetTitle(const std::string& text);
    const std::vector<Card>& cards() const { return _cards; }
    int goldClaim() const { return _goldClaim; }
    /// Every card and the claim button are shown.
    bool finished() const { return _finished; }

    void Awake() override;
    void OnDestroy() override;
    /// The "open" animation ended: the cards follow one by one.
    void OnOpened();

private:
    Engine::Sequence ShowCards();
    std::vector<Card> _cards;
    int _goldClaim = 0;
    bool _finished = false;
    Engine::SequenceId _cardsSeq = 0;
};

/// Builds the popup, hidden, into `layer` (a canvas).
RewardView* MakeRewardView(Engine::GameObject* layer);

}  // namespace Ui::Chest
