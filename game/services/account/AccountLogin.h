#pragma once
// Sign-in and cloud save: signs the player in, logs in to the cloud, takes the
// cloud copies of the save and tutorial documents (or uploads the local ones
// the cloud lacks), loads the main menu behind a loading screen, and uploads
// every later save. One persistent instance; later copies remove themselves.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Sequence.h"
#include "game/services/cloud/CloudSave.h"
#include "game/services/signin/SignInService.h"

namespace Engine::Ui {
class Slider;
class Text;
}  // namespace Engine::Ui

namespace Account {

class AccountLogin : public Engine::ComponentT<AccountLogin> {
public:
    /// The live sign-in component, or nullptr.
    static AccountLogin* Instance();

    /// Loading bar (range 0 to 1.8: the sequence sets 0.2, 0.8, then up to 1.8).
    Engine::Ref<Engine::Ui::Slider> progress;
    /// Loading screen caption.
    Engine::Ref<Engine::Ui::Text> info;
    /// The loading screen; it lives with this component across scenes.
    Engine::Ref<Engine::GameObject> background;

    /// Starts the sequence again from the silent sign-in.
    void ResetLoad();
    void ProcessAuthentication(Services::SignIn::SignInStatus status, const Services::SignIn::Identity& identity);
    void Login();
    void OnSuccess();
    void OnError(const Services::Cloud::CloudError& error);
    void GetAppearance();
    void OnGetDataSuccess(const Services::Cloud::Snapshot& cloud);
    void OnGetTutorialDataSuccess(const Services::Cloud::Snapshot& cloud);

    /// Uploads the save document.
    void SaveBaseData();
    void SaveFirstBaseData();
    /// Uploads the tutorial document.
    void SaveTutorial();
    void SaveFirstTutorial();
    void SaveAppearance();
    void OnDataError();
    void OnDataTutorialError();

    Engine::Sequence LoadMainScene();
    void Load();

    /// Which run of the sequence is current (ResetLoad starts a new one).
    int attemptNumber() const { return _attempt; }
    /// The signed-in player's id (empty until sign-in succeeds).
    const std::string& id() const { return _id; }
    /// The cloud login succeeded (uploads go out from then on).
    bool loggedIn() const { return _loggedIn; }
    /// An upload is in flight or a later save waits for its answer.
    bool uploading() const;
    /// The bar's value for a background load at progress p.
    static float LoadBarValue(float p);
    /// The cloud entry key of the tutorial document for player `id`.
    static std::string TutorialKey(const std::string& id) { return id + " Tutorial"; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum class Doc { Data, Tutorial };
    /// One document's uploads: one in flight at a time; a save made meanwhile
    /// goes out when it is answered, naming the version that answer gave.
    struct Uploads {
        bool inFlight = false;
        bool again = false;
        int conflicts = 0;
        std::vector<std::function<void()>> sent, failed;
    };
    void SetInfo(const std::string& text);
    void SetProgress(float value);
    /// Sends `doc` to the cloud; `sent` runs on success, `failed` on failure.
    void Upload(Doc doc, std::function<void()> sent, std::function<void()> failed);
    void Send(Doc doc);
    void Answered(Doc doc, const std::optional<Services::Cloud::Versions>& versions,
                  const std::optional<Services::Cloud::CloudError>& error);
    /// The cloud refused an upload as stale: keeps the copy with more progress.
    void Resolve(Doc doc, const Services::Cloud::Snapshot& current);
    /// Reads every entry; success goes to `then`.
    void ReadAll(void (AccountLogin::*then)(const Services::Cloud::Snapshot&));
    /// Replaces the local document with the cloud's text, keeping the old local text aside.
    void TakeCloudCopy(Doc doc, const std::string& text);
    std::string EntryKey(Doc doc) const { return doc == Doc::Tutorial ? TutorialKey(_id) : _id; }

    std::string _id;
    std::string _credential;
    bool _loggedIn = false;
    /// Bumped by ResetLoad: replies of an abandoned sequence are dropped.
    int _attempt = 0;
    Uploads _uploads[2];
};

}  // namespace Account
