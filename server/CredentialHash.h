#pragma once
// Credentials are never stored: only a random salt and a PBKDF2-SHA256 digest.

#include <string>

namespace Cloud {

struct CredentialHash {
    std::string salt;    // raw bytes
    std::string digest;  // raw bytes
};

CredentialHash HashCredential(const std::string& credential);
bool CheckCredential(const std::string& credential, const CredentialHash& stored);

}  // namespace Cloud
