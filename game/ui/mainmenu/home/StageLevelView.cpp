/*
 * Starts the campaign from a button: Awake wires the tap and disables the button when no stage is
 * left, and StartLevel either loads the battle or sends the player to the skills page.
 */
#include "game/ui/mainmenu/home/StageLevelView.h"

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "game/collection/LevelConfig.h"
#include "game/ui/Popup.h"
#include "game/ui/mainmenu/skill/SkillEquippedController.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::MainMenu {

// The saved value is the next stage, counted from 1: with 50 stages, 50 can still start and 51
// cannot.
bool StageLevelView::CanStart() {
    auto stages = Collection::LevelDesignCollection::Get();
    return static_cast<int>(stages.data.size()) >= UserData::UserDataBase::GetStageHighestLevel();
}

void StageLevelView::Awake() {
    if (!startLevel) startLevel = GetComponent<Engine::Ui::Button>();
    if (!startLevel) return;
    startLevel->onClick.Subscribe(this, [this] { StartLevel(); });
    startLevel->interactable = CanStart();
}

void StageLevelView::OnDestroy() {
    if (startLevel) startLevel->onClick.Unsubscribe(this);
}

void StageLevelView::StartLevel() {
    // Looked up at the tap: the skills page may have been built again since.
    auto* skills = Engine::World::Get().FindObjectOfType<Ui::Skill::SkillEquippedController>(true);
    // Without a skills controller in the world the check is skipped and the battle loads.
    if (skills && skills->CheckEquipIsNotFull()) {
        if (pageView) pageView->SetPage(skillPage);
        if (skillNotification) {
            skillNotification->gameObject()->SetActive(true);
            skillNotification->Active();
        }
        return;
    }
    Engine::World::Get().LoadScene("InGame");
}

}  // namespace Ui::MainMenu
