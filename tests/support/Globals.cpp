/*
 * Resets process-wide state one subsystem at a time. The asset roots end up empty and the system
 * clock is back in use, so a test must set its own roots before it loads assets.
 */
#include "tests/support/Globals.h"

#include "engine/core/DateTime.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "game/ui/mainmenu/shell/MenuRegistry.h"
#include "game/userdata/Stores.h"

namespace Support {

void ResetGlobals() {
    Engine::Settings::Clear();
    Engine::RunReport::Clear();
    UserData::Stores::UnloadAll();
    Engine::Resources::ClearCache();
    Engine::Resources::SetRoots({});
    Engine::Input::Reset();
    Engine::Time::State() = Engine::TimeState{};
    Engine::Clock::Set(nullptr);
    Engine::Random::Seed(0);
    Ui::MainMenu::ResetMenuPages();
}

}  // namespace Support
