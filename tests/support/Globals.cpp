#include "tests/support/Globals.h"

#include "engine/time/DateTime.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/settings/Settings.h"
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
    Engine::Prefs::SetReadOnly(false);
    Engine::Time::State() = Engine::TimeState{};
    Engine::Clock::Set(nullptr);
    Engine::Random::Seed(0);
    Ui::MainMenu::ResetMenuPages();
}

}  // namespace Support
