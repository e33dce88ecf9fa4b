#include "game/ui/tutorial/MenuTutorialView.h"

#include <numeric>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PageView.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/Popup.h"
#include "game/ui/mainmenu/shell/MenuRegistry.h"
#include "game/ui/mainmenu/skill/SkillContainer.h"
#include "game/ui/mainmenu/skill/SkillEquippedController.h"
#include "game/ui/mainmenu/skill/UpgradeToolTip.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/tutorial/TutorialHint.h"
#include "game/ui/tutorial/TutorialMainMenu.h"
#include "game/userdata/StoreEvents.h"
#include "game/userdata/TutorialDataBase.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Tutorial {
using Engine::GameObject;
using UserData::UserDataBase;
using Step = UserData::TutorialMainMenuType;

namespace {

bool OnPage(const char* page) {
    auto* view = Engine::World::Get().FindObjectOfType<Engine::Ui::PageView>();
    return view && view->currentPage() == ::Ui::MainMenu::MenuPageIndex(page);
}

/// The tab of `page` until the menu shows it, then the first of `controls` on screen.
std::function<GameObject*()> OnPageThen(const char* page, std::vector<std::string> controls) {
    return [page, controls] () -> GameObject* {
        if (!OnPage(page)) return FindOnScreen(std::string("Tab") + page);
        for (const auto& name : controls)
            if (auto* o = FindOnScreen(name)) return o;
        return nullptr;
    };
}

/// `target` while no popup is open (a line about the page, not the popup).
std::function<GameObject*()> WithoutPopup(std::function<GameObject*()> target) {
    return [target] { return ::Ui::Popup::Topmost() ? nullptr : target(); };
}

/// The tab of `page` while another page is on screen (on its own page the page's hint shows).
std::function<GameObject*()> TabOf(const char* page) {
    return [page]() -> GameObject* { return OnPage(page) ? nullptr : FindOnScreen(std::string("Tab") + page); };
}

std::function<bool()> Showing(const char* page) {
    return [page] { return OnPage(page); };
}

std::function<GameObject*()> Named(std::string name) {
    return [name] { return FindOnScreen(name); };
}

// Sums of stored levels: wide enough for any number of levels at INT_MAX.
long long SkillLevels() {
    auto& skills = UserDataBase::GetSkillData();
    long long sum = 0;
    for (const auto& s : skills.SkillEquipped)
        if (s) sum += s->Level;
    for (const auto& s : skills.SkillCollected) sum += s.Level;
    return sum;
}

long long TankLevels() {
    long long sum = 0;
    for (const auto& t : UserDataBase::GetAllTank()) sum += t.Level;
    return sum;
}

/// Moves the steps on when the controls the hints point at change the save:
/// a chest opened, a skill or a tank upgraded.
class MenuTutorialEvents : public Engine::ComponentT<MenuTutorialEvents> {
public:
    TutorialMainMenu* menu = nullptr;

    void Start() override {
        Remember();
        UserData::StoreEvents::Changed().Subscribe(this, [this](UserData::Document doc) {
            if (doc == UserData::Document::Data) _changed = true;
        });
    }
    void OnDestroy() override { UserData::StoreEvents::Changed().Unsubscribe(this); }
    void LateUpdate() override {
        if (!menu) return;
        OpenSkillTooltip();
        if (!_changed) return;
        _changed = false;
        const int chests = UserDataBase::GetCountChest();
        const long long skills = SkillLevels();
        const long long tanks = TankLevels();
        const auto step = UserData::TutorialDataBase::GetTutorialMainMenu();
        if (step == Step::OpenChest && chests < _chests) {
            Hide(menu->chest);
            Hide(menu->chestText);
            menu->HandleEvent(0);
            menu->HandleSkill();
        } else if (skills > _skills && (step == Step::UnlockSkill || step == Step::UpgradeSkill)) {
            Hide(menu->skill);
            Hide(menu->skillUpgradeIcon);
            // Upgraded in the visit that showed the step: move it on as the next menu would.
            if (step == Step::UnlockSkill) menu->HandleTutorial();
            menu->HandleTank();
        } else if (tanks > _tanks && (step == Step::Tank || step == Step::UpgradeTank)) {
            Hide(menu->tank);
            Hide(menu->tankUpgradeIcon);
            if (step == Step::Tank) menu->HandleTutorial();
            menu->HandleFight();
        }
        Remember();
    }

private:
    /// The skill step opens the tooltip on the first card each time the
    /// skills page comes up (the hand then points at its UPGRADE).
    void OpenSkillTooltip() {
        const bool wanted = menu->skill && menu->skill->activeSelf() && OnPage("Skills");
        if (!wanted) {
            // The step is over (or the page left): the tooltip's use button works again.
            if (_skillOpened)
                if (auto* tip = ::Ui::Skill::UpgradeToolTip::Instance())
                    ::Ui::Widgets::EnableButton(tip->use, true, ::Ui::Theme::Look::Confirm);
            _skillOpened = false;
            return;
        }
        if (_skillOpened) return;
        auto* skills = ::Ui::Skill::SkillContainer::Instance();
        if (!skills || !skills->skillEquipped) return;
        skills->skillEquipped->OpenSkillTutorial();
        _skillOpened = true;
    }
    static void Hide(GameObject* o) {
        if (o) o->SetActive(false);
    }
    void Remember() {
        _chests = UserDataBase::GetCountChest();
        _skills = SkillLevels();
        _tanks = TankLevels();
    }
    bool _changed = false;
    bool _skillOpened = false;
    int _chests = 0;
    long long _skills = 0, _tanks = 0;
};

}  // namespace

void BuildMenuTutorial(Engine::World& world) {
    (void)world;
    auto* canvas = Engine::Ui::MakeCanvas("TutorialCanvas", 70)->gameObject();
    auto* layer = Engine::Ui::MakeStretched(canvas, "Hints")->gameObject();
    auto* menu = canvas->AddComponent<TutorialMainMenu>();

    menu->chest = MakeHint(layer, {.name = "ChestHint",
                                   .target = OnPageThen("Battle", {"Claim", "StartCountDown", "ReduceCountDown", "ChestSlot0"}),
                                   .onItsPage = Showing("Battle")})
                      ->gameObject();
    // The line covers the three empty slots beside the chest the hand taps.
    menu->chestText = MakeHint(layer, {.name = "ChestTextHint",
                                       .text = "You won a chest!\nTap it to open it.",
                                       .target = WithoutPopup(OnPageThen("Battle", {"Chests"})),
                                       .textOnly = true,
                                       .textAt = {117, -18},
                                       .textBox = {690, 210},
                                       .onItsPage = Showing("Battle")})
                          ->gameObject();
    menu->skill = MakeHint(layer, {.name = "SkillHint", .text = "Upgrade a skill with your cards!",
                                   .target = OnPageThen("Skills", {"UpgradeButton", "Slot0"}),
                                   .onItsPage = Showing("Skills")})
                      ->gameObject();
    menu->skillUpgradeIcon =
        MakeHint(layer, {.name = "SkillUpgradeIcon", .target = TabOf("Skills"), .hand = false})->gameObject();
    menu->tank = MakeHint(layer, {.name = "TankHint", .text = "Upgrade your tank to make it stronger!",
                                  .target = OnPageThen("Tanks", {"UpgradeButton"}),
                                  .onItsPage = Showing("Tanks")})
                     ->gameObject();
    menu->tankUpgradeIcon =
        MakeHint(layer, {.name = "TankUpgradeIcon", .target = TabOf("Tanks"), .hand = false})->gameObject();
    menu->fightIcon =
        MakeHint(layer, {.name = "FightIcon", .target = TabOf("Battle"), .hand = false})->gameObject();
    menu->fight = MakeHint(layer, {.name = "FightHint", .text = "Now fight the next stage!",
                                   .target = OnPageThen("Battle", {"PlayButton"}),
                                   .onItsPage = Showing("Battle")})
                      ->gameObject();
    menu->dungeon = MakeHint(layer, {.name = "DungeonHint", .text = "Raids are open: face a boss alone!",
                                     .target = Named("TabRaids")})
                        ->gameObject();

    // What the scene shows for the step it opens at (the steps' own handling
    // then shows and hides on top).
    switch (UserData::TutorialDataBase::GetTutorialMainMenu()) {
        case Step::UpgradeSkill:
            menu->skill->SetActive(true);
            menu->skillUpgradeIcon->SetActive(true);
            break;
        case Step::UpgradeTank:
            menu->tank->SetActive(true);
            menu->tankUpgradeIcon->SetActive(true);
            break;
        default: break;
    }
    canvas->AddComponent<MenuTutorialEvents>()->menu = menu;
}

}  // namespace Ui::Tutorial
