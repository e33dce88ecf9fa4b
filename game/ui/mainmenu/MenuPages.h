#pragma once

namespace Engine {
class GameObject;
}

namespace Ui::MainMenu {

// Contents of the main menu's pages.
void BuildShopPage(Engine::GameObject* page);
void BuildSkillsPage(Engine::GameObject* page);
void BuildBattlePage(Engine::GameObject* page, int stageCount);
void BuildChestsPage(Engine::GameObject* page);
void BuildTanksPage(Engine::GameObject* page);
void BuildRaidsPage(Engine::GameObject* page);
void BuildMapPage(Engine::GameObject* page, int stageCount);

}  // namespace Ui::MainMenu
