/*
 * Runs sign-in as a chain of asynchronous steps: identity, cloud login, reading the save document,
 * reading the tutorial document, then loading the main scene. Where the local document is unsent
 * or the cloud has no entry, the chain uploads instead and goes on from the upload's success
 * callback. Later saves take the same path through Upload, Send and Answered, with Resolve
 * choosing between the copies when the cloud refuses a write. Replies are tied to an attempt
 * number, and SyncMarks carries versions and unsent marks from one run to the next.
 */
#include "game/services/account/AccountLogin.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/services/account/SignInErrorPopup.h"
#include "game/services/account/SyncMarks.h"
#include "game/services/account/SyncProgress.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/userdata/StoreEvents.h"
#include "game/userdata/TutorialDataBase.h"
#include "game/userdata/UserDataBase.h"

namespace Account {

namespace {
using Services::Cloud::CloudError;
using Services::Cloud::Entries;
using Services::Cloud::Snapshot;
using Services::Cloud::Versions;
using Services::SignIn::Identity;
using Services::SignIn::SignInStatus;

Engine::InstanceSlot<AccountLogin>& AccountLoginSlot() {
    static Engine::InstanceSlot<AccountLogin> slot;
    return slot;
}

// The store's key is also the prefix of the document's SyncMarks entries. The cloud uses another
// name, EntryKey, which is built from the player id.
const char* KeyOf(bool tutorial) {
    return UserData::KeyOf(tutorial ? UserData::Document::Tutorial : UserData::Document::Data);
}

/// Runs `f` on the live instance when the sequence that asked is still the current one.
template <class F>
auto Current(int attempt, F f) {
    // The instance is looked up when the reply arrives, not captured, so a reply that outlives the
    // component does nothing. A reply to attempt 1 that comes in after ResetLoad has moved on to
    // attempt 2 is dropped in the same way.
    return [attempt, f = std::move(f)](auto&&... args) {
        AccountLogin* self = AccountLogin::Instance();
        if (self && self->attemptNumber() == attempt) f(*self, std::forward<decltype(args)>(args)...);
    };
}
}  // namespace

AccountLogin* AccountLogin::Instance() { return AccountLoginSlot().Get(); }

bool AccountLogin::uploading() const {
    return std::any_of(std::begin(_uploads), std::end(_uploads), [](const Uploads& u) { return u.inFlight || u.again; });
}

// Continues from the 0.8 that the login left on the bar. A load progress of 0.45 gives 0.8 + 0.5 =
// 1.3, and 0.9 or more gives the full 1.8.
float AccountLogin::LoadBarValue(float p) { return 0.8f + std::clamp(p / 0.9f, 0.0f, 1.0f); }

void AccountLogin::Awake() {
    if (Instance() && Instance() != this) {
        Engine::World::Get().Destroy(gameObject());
        return;
    }
    AccountLoginSlot().Set(this);
    Engine::World::Get().DontDestroyOnLoad(gameObject());
}

void AccountLogin::Start() {
    // A duplicate must not sign in: its replies would run on the live instance whenever the two
    // attempt numbers happened to match.
    if (Instance() != this) return;
    Engine::Log::Info("sign-in: debug log on, game services active");
    ResetLoad();
}

void AccountLogin::OnDestroy() { AccountLoginSlot().Clear(this); }

void AccountLogin::SetInfo(const std::string& text) {
    if (info) info->SetText(text);
}

void AccountLogin::SetProgress(float value) {
    if (progress) progress->SetValue(value);
}

void AccountLogin::ResetLoad() {
    // Has to come before the sign-in request below, which captures the new number.
    ++_attempt;
    _loggedIn = false;
    // Callbacks still waiting on old uploads are dropped without being run. The unsent marks stay
    // in SyncMarks, so those documents are sent by the new sequence once it has logged in.
    for (auto& u : _uploads) u = {};
    SetInfo("Logging in...");
    Services::SignIn::Service().AuthenticateSilently(
        Current(_attempt, [](AccountLogin& self, SignInStatus status, const Identity& identity) {
            self.ProcessAuthentication(status, identity);
        }));
}

void AccountLogin::ProcessAuthentication(SignInStatus status, const Identity& identity) {
    if (status != SignInStatus::Success) {
        Engine::Log::Info("Sign In Failed");
        // The answer comes back to this method, so a manual sign-in that does not succeed is asked
        // for again.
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
    // Set before the documents are read, because taking a cloud copy saves it, and that save is
    // uploaded only when this flag is set.
    _loggedIn = true;
    SetProgress(0.8f);
    GetAppearance();
}

// The sequence ends here; the popup's reload button starts a new one through ResetLoad. Until a
// login succeeds, SaveBaseData and SaveTutorial return without uploading.
void AccountLogin::OnError(const CloudError& error) {
    Services::Analytics::AnalyticsInit::AnalyticsLogin("fail: " + std::to_string(error.code) + " - " + error.name);
    Engine::Log::Error("cloud login failed: " + error.message);
    SignInErrorPopup::Active();
}

void AccountLogin::ReadAll(void (AccountLogin::*then)(const Snapshot&)) {
    Services::Cloud::Service().Read(
        _id, Current(_attempt, [then](AccountLogin& self, std::optional<Snapshot> cloud, std::optional<CloudError> error) {
            // A reply with neither an error nor a snapshot counts as a failure too, so `then` can
            // rely on having a snapshot.
            if (error || !cloud) self.OnDataError();
            else (self.*then)(*cloud);
        }));
}

void AccountLogin::GetAppearance() {
    Engine::Log::Info("Get Data");
    ReadAll(&AccountLogin::OnGetDataSuccess);
}

void AccountLogin::TakeCloudCopy(Doc doc, const std::string& text) {
    const bool tutorial = doc == Doc::Tutorial;
    const std::string local = tutorial ? UserData::TutorialDataBase::GetDataJson() : UserData::UserDataBase::GetDataJson();
    // There is one kept copy per document. Storing an identical text would overwrite an older copy
    // that may still differ.
    if (local != text) SyncMarks::KeepBeforeSync(KeyOf(tutorial), local);
    if (tutorial) UserData::TutorialDataBase::SynchronizeData(text);
    else UserData::UserDataBase::SynchronizeData(text);
}

namespace {
// Empty when the cloud gave no version for the entry; Send turns that into kNoEntry.
std::string VersionIn(const Snapshot& cloud, const std::string& entry) {
    const auto it = cloud.versions.find(entry);
    return it == cloud.versions.end() ? std::string() : it->second;
}
}  // namespace

void AccountLogin::OnGetDataSuccess(const Snapshot& cloud) {
    const auto it = cloud.entries.find(_id);
    if (it == cloud.entries.end()) {
        Engine::Log::Info("First Time Data");
        SaveFirstBaseData();
        return;
    }
    if (SyncMarks::IsUnsent(KeyOf(false))) {
        // The last local save never reached the cloud: it goes up naming the
        // version it builds on, so a cloud copy that moved on meanwhile is weighed against it.
        Engine::Log::Info("Local data not in the cloud yet: sending it instead of taking the cloud copy");
        // The tutorial step waits until the newest upload of the save document is acknowledged; a
        // failure opens the popup instead.
        Upload(Doc::Data, [this] { ReadAll(&AccountLogin::OnGetTutorialDataSuccess); }, [this] { OnDataError(); });
        return;
    }
    Engine::Log::Info("Received Data base");
    Engine::Log::Info(it->second);
    // The version is stored before the copy is taken, because taking it saves the document and so
    // starts an upload that names this version. An older one would make that upload look stale.
    SyncMarks::SetVersion(KeyOf(false), VersionIn(cloud, _id));
    TakeCloudCopy(Doc::Data, it->second);
    ReadAll(&AccountLogin::OnGetTutorialDataSuccess);
}

void AccountLogin::OnGetTutorialDataSuccess(const Snapshot& cloud) {
    const auto it = cloud.entries.find(TutorialKey(_id));
    // A missing entry and an unsent local tutorial are handled alike: the local text goes up, and
    // the main scene loads from the upload's success callback.
    if (it == cloud.entries.end() || SyncMarks::IsUnsent(KeyOf(true))) {
        SaveFirstTutorial();
        return;
    }
    Engine::Log::Info("Received Data Tutorial");
    SyncMarks::SetVersion(KeyOf(true), VersionIn(cloud, TutorialKey(_id)));
    TakeCloudCopy(Doc::Tutorial, it->second);
    Engine::Log::Info(it->second);
    StartSequence(LoadMainScene());
}

void AccountLogin::Upload(Doc doc, std::function<void()> sent, std::function<void()> failed) {
    Uploads& u = _uploads[doc == Doc::Tutorial ? 1 : 0];
    // Marked before sending, so a run that ends without an answer still sends the local copy at
    // the next sign-in.
    SyncMarks::MarkUnsent(KeyOf(doc == Doc::Tutorial));
    if (sent) u.sent.push_back(std::move(sent));
    if (failed) u.failed.push_back(std::move(failed));
    // Saves made during an upload share a single follow-up. If B and C arrive while A is in
    // flight, one more upload carries C's text, and the callbacks of all three run after its
    // answer.
    if (u.inFlight) {
        u.again = true;
        return;
    }
    Send(doc);
}

void AccountLogin::Send(Doc doc) {
    const bool tutorial = doc == Doc::Tutorial;
    Uploads& u = _uploads[tutorial ? 1 : 0];
    // Both flags are set before the text is read, so a save made after this point sets `again` and
    // gets an upload of its own.
    u.inFlight = true;
    u.again = false;
    const std::string entry = EntryKey(doc);
    const std::string version = SyncMarks::Version(KeyOf(tutorial));
    Entries entries{{entry, tutorial ? UserData::TutorialDataBase::GetDataJson() : UserData::UserDataBase::GetDataJson()}};
    // No version known: the cloud must not hold the entry yet, or the copies are weighed.
    Services::Cloud::Expected expected{{entry, version.empty() ? Services::Cloud::kNoEntry : version}};
    Services::Cloud::Service().Write(
        _id, entries, expected,
        Current(_attempt, [doc](AccountLogin& self, std::optional<Versions> versions, std::optional<CloudError> error) {
            self.Answered(doc, versions, error);
        }));
}

void AccountLogin::Answered(Doc doc, const std::optional<Versions>& versions, const std::optional<CloudError>& error) {
    const bool tutorial = doc == Doc::Tutorial;
    Uploads& u = _uploads[tutorial ? 1 : 0];
    u.inFlight = false;
    // Three refusals in a row are settled by Resolve, which sends again; a fourth falls through to
    // the failure below. Without the limit, a copy that kept changing elsewhere could keep this
    // sending without end.
    if (error && error->current && u.conflicts < 3) {
        ++u.conflicts;
        Resolve(doc, *error->current);
        return;
    }
    if (error) {
        Engine::Log::Warning("cloud upload failed: " + error->message);
        // The callbacks are moved out and the state is reset before they run, so one of them can
        // start a fresh upload. The unsent mark stays, which makes the next sign-in prefer sending
        // the local copy.
        auto failed = std::move(u.failed);
        u = {};
        for (auto& f : failed) f();
        return;
    }
    if (versions) {
        const auto it = versions->find(EntryKey(doc));
        if (it != versions->end()) SyncMarks::SetVersion(KeyOf(tutorial), it->second);
    }
    u.conflicts = 0;
    if (u.again) {
        Send(doc);  // a later save is waiting; it names the version just given
        return;
    }
    // Only the newest upload's answer says the cloud has the document as it is now.
    SyncMarks::ClearUnsent(KeyOf(tutorial));
    // Emptied before the callbacks run, since one of them may lead to another save of this
    // document and queue onto the same list.
    auto sent = std::move(u.sent);
    u.failed.clear();
    for (auto& f : sent) f();
}

// Whichever copy wins, the refused upload is repeated on top of what the cloud holds now, and the
// losing text is kept aside. Answered has already cleared inFlight, which the check at the end
// depends on.
void AccountLogin::Resolve(Doc doc, const Snapshot& current) {
    const bool tutorial = doc == Doc::Tutorial;
    const std::string key = KeyOf(tutorial);
    const std::string entry = EntryKey(doc);
    const auto it = current.entries.find(entry);
    if (it == current.entries.end()) {
        // The cloud lost the entry: it is written anew.
        SyncMarks::SetVersion(key, "");
        Send(doc);
        return;
    }
    const auto updated = current.updated.find(entry);
    // An unknown update time becomes 0, so on equal progress the local copy wins.
    const SyncCopy cloud{it->second, updated == current.updated.end() ? 0 : updated->second};
    const SyncCopy local{tutorial ? UserData::TutorialDataBase::GetDataJson() : UserData::UserDataBase::GetDataJson(),
                         SyncMarks::SavedAt(key)};
    // Stored before either branch uploads; naming the old version would get the write refused
    // again.
    SyncMarks::SetVersion(key, VersionIn(current, entry));
    const UserData::Document which = tutorial ? UserData::Document::Tutorial : UserData::Document::Data;
    if (KeepLocal(which, local, cloud)) {
        Engine::Log::Info("cloud copy of \"" + key + "\" changed elsewhere; the local copy has more progress and replaces it");
        SyncMarks::KeepBeforeSync(key, cloud.text);
        Send(doc);
        return;
    }
    Engine::Log::Info("cloud copy of \"" + key + "\" changed elsewhere and has more progress; it replaces the local copy");
    SyncMarks::KeepBeforeSync(key, local.text);
    if (tutorial) UserData::TutorialDataBase::SynchronizeData(cloud.text);
    else UserData::UserDataBase::SynchronizeData(cloud.text);
    // Taking the copy saves and so uploads it; when it did not, it goes now.
    if (!_uploads[tutorial ? 1 : 0].inFlight) Send(doc);
}

void AccountLogin::SaveBaseData() {
    if (!_loggedIn) return;  // the sign-in sequence reconciles the document itself
    Upload(Doc::Data, [] { Engine::Log::Info("success send"); }, [this] { OnDataError(); });
}

// Starts the chain for a player the cloud does not know: save document, then tutorial, then main
// scene, each step waiting for the one before to be acknowledged.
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
        // The bar is updated before isDone is tested, so the final progress is shown as well.
        const float p = load->progress;
        SetProgress(LoadBarValue(p));
        if (p > 0.99f && background) background->SetActive(false);
        if (load->isDone) break;
        co_await Engine::NextFrame();
    }
    // Covers a load that reports done without its progress having passed 0.99.
    if (background) background->SetActive(false);
}

void AccountLogin::Load() { StartSequence(LoadMainScene()); }

}  // namespace Account
