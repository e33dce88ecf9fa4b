#pragma once
#include <string>

#include "engine/core/GameObject.h"

namespace Engine::Ui {
class Slider;
class Text;
class Image;
class Button;
}

namespace Ui::Battle {

/// The tank panel: health bar and text, mana bar and text, the slot-0 skill
/// icon with its cooldown fill and the ready marker. It counts the cooldown
/// down itself, in step with the tank's slot.
class TankHpInfo : public Engine::ComponentT<TankHpInfo> {
public:
    Engine::Ref<Engine::Ui::Slider> hp;
    Engine::Ref<Engine::Ui::Text> hpText;
    Engine::Ref<Engine::Ui::Image> manaView;
    Engine::Ref<Engine::Ui::Text> manaText;
    Engine::Ref<Engine::Ui::Image> skillIcon;
    Engine::Ref<Engine::Ui::Image> skillCooldown;
    /// Mana bar width per 5 mana.
    float sizeMana = 30;
    /// Shown when the skill is ready.
    Engine::Ref<Engine::GameObject> fill;
    /// The health bar's fill: its art turns amber, then red (pulsing) as health falls.
    Engine::Ref<Engine::Ui::Image> hpFill;

    /// How the health bar looks at a share of full health.
    struct HpLook {
        const char* sprite;
        bool pulse;
        bool operator==(const HpLook&) const = default;
    };
    static HpLook LookFor(float share);
    /// The red bar's brightness at `seconds` (1 = as drawn; dips once per pulse).
    static float PulseAt(float seconds);
    const HpLook& look() const { return _look; }

    void SetMaxHp(float maxHp);
    void SetView(float currentHp, float maxHp);
    void SetMana(int mana);
    void SetManaMax(int manaMax);
    void SetSkill(float currentTime, float maxTime, const std::string& icon);

    float maxTime() const { return _maxTime; }
    float currentTime() const { return _currentTime; }
    float manaCeiling() const { return _manaStatic; }
    bool readyShown() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Default number text of a float (1200 -> "1200", 37.5 -> "37.5").
    static std::string FormatNumber(float v);
    /// The mana label: the mana and the slot-0 skill's cost ("MANA 100 · SKILL COST 45").
    static std::string ManaLine(float mana, float cost);
    /// The same line into `out` (its buffer reused).
    static void WriteManaLine(float mana, float cost, std::string& out);

private:
    void SetReady(bool ready);
    float _maxTime = 0;
    float _currentTime = 0;
    float _manaMax = 0;
    float _manaStatic = 100;
    float _currentMana = 0;
    HpLook _look = LookFor(1);
};

/// What the tank talks to: forwards to the panel, picks skill icons by the
/// skill type's number, and holds the switch-skill button.
class HpInfo : public Engine::ComponentT<HpInfo> {
public:
    static HpInfo* Instance();

    /// Prefix of the skill icon sprites ("battle_skill_" + number).
    std::string iconSkillCollect = "battle_skill_";
    Engine::Ref<Engine::Ui::Button> switchSkill;
    Engine::Ref<TankHpInfo> tankHpInfo;

    void SetMaxHp(float maxHp);
    void SetView(float currentHp, float maxHp);
    void SetMana(int mana);
    void SetManaMax(int manaMax);
    void SetSkill(float currentTime, float maxTime, int idIcon);

    int ExecutionOrder() const override { return -400; }
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Ui::Battle
