#pragma once

namespace Account {

/// Sign-in and cloud save. Until sign-in exists there is no instance, and the
/// stores' upload calls do nothing.
class AccountLogin {
public:
    /// The live sign-in component, or nullptr.
    static AccountLogin* Instance();
    /// Uploads the save document.
    void SaveBaseData();
    /// Uploads the tutorial document.
    void SaveTutorial();
};

}  // namespace Account
