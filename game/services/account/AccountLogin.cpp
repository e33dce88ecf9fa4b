#include "game/services/account/AccountLogin.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/services/account/SignInErrorPopup.h"
#include "game/services/account/SyncMarks.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/userdata/StoreEvents.h"
#include "game/userdata/TutorialDataBase.h"
#include "game/userdata/UserDataBase.h"

namespace Account {

namespace {
using Services::Cloud::CloudError;
using Services::Cloud::Entries;
using Services::SignIn::Identity;
using Services::SignIn::SignInStatus;

Engine::InstanceSlot<AccountLogin>& Slot() {
    static Engine::InstanceSlot<AccountLogin> slot;
    return slot;
}

const char* KeyOf(bool tutorial) {
    return UserData::KeyOf(tutorial ? UserData::Document::Tutorial : UserData::Document::Data);
}

/// Runs `f` on the live instance when the sequence that asked is still the current one.
template <class F>
auto Current(int attempt, F f) {
    return [attempt, f = std::move(f)](auto&&... args) {
        AccountLogin* self = AccountLogin::Instance();
        if (self && self->attemptNumber() == attempt) f(*self, std::forward<decltype(args)>(args)...);
    };
}
}  // namespace

AccountLogin* AccountLogin::Instance() { return Slot().Get(); }

float AccountLogin::LoadBarValue(float p) { return 0.8f + std::clamp(p / 0.9f, 0.0f, 1.0f); }

void AccountLogin::Awake() {
    if (Instance() && Instance() != this) {
        Engine::World::Get().Destroy(gameObject());
        return;
    }
    Slot().Set(this);
    Engine::World::Get().DontDestroyOnLoad(gameObject());
}

void AccountLogin::Start() {
    if (Instance() != this) return;
    Engine::Log::Info("sign-in: debug log on, game services active");
    ResetLoad();
}

void AccountLogin::OnDestroy() { Slot().Clear(this); }

void AccountLogin::RemapReferences(const Engine::CloneMap& map) {
    progress = map.Remap(progress);
    info = map.Remap(info);
    background = map.Remap(background);
}

void AccountLogin::SetInfo(const std::string& text) {
    if (info) info->SetText(text);
}

void AccountLogin::SetProgress(float value) {
    if (progress) progress->SetValue(value);
}

void AccountLogin::ResetLoad() {
    ++_attempt;
    _loggedIn = false;
    SetInfo("Logging in...");
    Services::SignIn::Service().AuthenticateSilently(
        Current(_attempt, [](AccountLogin& self, SignInStatus status, const Identity& identity) {
            self.ProcessAuthentication(status, identity);
        }));
}

void AccountLogin::ProcessAuthentication(SignInStatus status, const Identity& identity) {
    if (status != SignInStatus::Success) {
        Engine::Log::Info("Sign In Failed");
        Services::SignIn::Service().AuthenticateManually(
            Current(_attempt, [](AccountLogin& self, SignInStatus s, const Identity& i) {
                self.ProcessAuthentication(s, i);
            }));
        return;
    }
    Engine::Log::Info("Sign In Success");
    _id = identity.id;
    _credential = identity.credential;
    Login();
    SetProgress(0.2f);
    SetInfo("Loading basic parameters...");
}

void AccountLogin::Login() {
    Services::Cloud::Service().Login(_id, _credential, true,
                                     Current(_attempt, [](AccountLogin& self, std::optional<CloudError> error) {
                                         if (error) self.OnError(*error);
                                         else self.OnSuccess();
                                     }));
}

void AccountLogin::OnSuccess() {
    Engine::Log::Info("Success login");
    _loggedIn = true;
    SetProgress(0.8f);
    GetAppearance();
}

void AccountLogin::OnError(const CloudError& error) {
    Services::Analytics::AnalyticsInit::AnalyticsLogin("fail: " + std::to_string(error.code) + " - " + error.name);
    Engine::Log::Error("cloud login failed: " + error.message);
    SignInErrorPopup::Active();
}

void AccountLogin::ReadAll(void (AccountLogin::*then)(const Entries&)) {
    Services::Cloud::Service().Read(
        _id, Current(_attempt, [then](AccountLogin& self, std::optional<Entries> entries, std::optional<CloudError> error) {
            if (error || !entries) self.OnDataError();
            else (self.*then)(*entries);
        }));
}

void AccountLogin::GetAppearance() {
    Engine::Log::Info("Get Data");
    ReadAll(&AccountLogin::OnGetDataSuccess);
}

void AccountLogin::TakeCloudCopy(Doc doc, const std::string& text) {
    const bool tutorial = doc == Doc::Tutorial;
    const std::string local = tutorial ? UserData::TutorialDataBase::GetDataJson() : UserData::UserDataBase::GetDataJson();
    if (local != text) SyncMarks::KeepBeforeSync(KeyOf(tutorial), local);
    if (tutorial) UserData::TutorialDataBase::SynchronizeData(text);
    else UserData::UserDataBase::SynchronizeData(text);
}

void AccountLogin::OnGetDataSuccess(const Entries& entries) {
    const auto it = entries.find(_id);
    if (it == entries.end()) {
        Engine::Log::Info("First Time Data");
        SaveFirstBaseData();
        return;
    }
    if (SyncMarks::IsUnsent(KeyOf(false))) {
        // The last local save never reached the cloud: it is newer than the cloud copy.
        Engine::Log::Info("Local data not in the cloud yet: sending it instead of taking the cloud copy");
        Upload(Doc::Data, [this] { ReadAll(&AccountLogin::OnGetTutorialDataSuccess); }, [this] { OnDataError(); });
        return;
    }
    Engine::Log::Info("Received Data base");
    Engine::Log::Info(it->second);
    TakeCloudCopy(Doc::Data, it->second);
    ReadAll(&AccountLogin::OnGetTutorialDataSuccess);
}

void AccountLogin::OnGetTutorialDataSuccess(const Entries& entries) {
    const auto it = entries.find(TutorialKey(_id));
    if (it == entries.end() || SyncMarks::IsUnsent(KeyOf(true))) {
        SaveFirstTutorial();
        return;
    }
    Engine::Log::Info("Received Data Tutorial");
    TakeCloudCopy(Doc::Tutorial, it->second);
    Engine::Log::Info(it->second);
    StartSequence(LoadMainScene());
}

void AccountLogin::Upload(Doc doc, std::function<void()> sent, std::function<void()> failed) {
    const bool tutorial = doc == Doc::Tutorial;
    const std::string key = KeyOf(tutorial);
    const int number = ++_sent[tutorial ? 1 : 0];
    SyncMarks::MarkUnsent(key);
    Entries entries;
    if (tutorial) entries[TutorialKey(_id)] = UserData::TutorialDataBase::GetDataJson();
    else entries[_id] = UserData::UserDataBase::GetDataJson();
    Services::Cloud::Service().Write(
        _id, entries,
        Current(_attempt, [tutorial, key, number, sent = std::move(sent), failed = std::move(failed)](
                              AccountLogin& self, std::optional<CloudError> error) {
            if (error) {
                Engine::Log::Warning("cloud upload failed: " + error->message);
                failed();
                return;
            }
            // Only the newest upload's answer says the cloud has the document as it is now.
            if (self._sent[tutorial ? 1 : 0] == number) SyncMarks::ClearUnsent(key);
            sent();
        }));
}

void AccountLogin::SaveBaseData() {
    if (!_loggedIn) return;  // the sign-in sequence reconciles the document itself
    Upload(Doc::Data, [] { Engine::Log::Info("success send"); }, [this] { OnDataError(); });
}

void AccountLogin::SaveFirstBaseData() {
    Upload(Doc::Data,
           [this] {
               Engine::Log::Info("success send first data");
               SaveFirstTutorial();
           },
           [this] { OnDataError(); });
}

void AccountLogin::SaveTutorial() {
    if (!_loggedIn) return;
    Upload(Doc::Tutorial, [] { Engine::Log::Info("success send tutorial"); }, [this] { OnDataTutorialError(); });
}

void AccountLogin::SaveFirstTutorial() {
    Upload(Doc::Tutorial,
           [this] {
               Engine::Log::Info("success send tutorial");
               StartSequence(LoadMainScene());
           },
           [this] { OnDataTutorialError(); });
}

void AccountLogin::SaveAppearance() {
    SaveBaseData();
    SaveTutorial();
}

void AccountLogin::OnDataError() {
    Engine::Log::Warning("failed send");
    SignInErrorPopup::Active();
}

void AccountLogin::OnDataTutorialError() {
    Engine::Log::Warning("failed tutorial send");
    SignInErrorPopup::Active();
}

Engine::Sequence AccountLogin::LoadMainScene() {
    SetInfo("Synchronizing data...");
    Services::Analytics::AnalyticsInit::AnalyticsLogin("success");
    Engine::Log::Info("Loading Scene");
    auto load = Engine::World::Get().LoadSceneAsync("MainScene");
    while (true) {
        const float p = load->progress;
        SetProgress(LoadBarValue(p));
        if (p > 0.99f && background) background->SetActive(false);
        if (load->isDone) break;
        co_await Engine::NextFrame();
    }
    if (background) background->SetActive(false);
}

void AccountLogin::Load() { StartSequence(LoadMainScene()); }

}  // namespace Account
