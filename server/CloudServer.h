#pragma once
// The cloud-save HTTP API over an EntryStore.
//   POST /v1/login    {"create": bool}          -> {"created": bool}
//   GET  /v1/entries                             -> {"entries": {key: text}}
//   PUT  /v1/entries  {"entries": {key: text}}   -> {"updated": n}
// Every call carries "Authorization: Basic base64(id:credential)" and is checked.

#include "server/EntryStore.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace Cloud {

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8470;                 // 0 picks a free port
    size_t maxBodyBytes = 1 << 20;   // larger requests get 413
    size_t maxKeysPerUpdate = 8;
    size_t maxEntriesPerAccount = 16;
    size_t maxKeyBytes = 256;
    size_t maxIdBytes = 128;
    size_t minCredentialBytes = 16;
    size_t maxCredentialBytes = 512;
};

class CloudServer {
public:
    CloudServer(EntryStore& store, ServerSettings settings = {});
    ~CloudServer();
    // Binds the socket; returns the port, or -1 when it cannot bind.
    int Bind();
    // Serves until Stop(); call after Bind().
    void Run();
    // Makes Run() return; safe from another thread.
    void Stop();

private:
    void Routes();
    EntryStore& _store;
    ServerSettings _settings;
    std::unique_ptr<httplib::Server> _http;
};

// Splits a Basic authorization header into id and credential; false when malformed.
bool ParseBasicAuth(const std::string& header, std::string& id, std::string& credential);

}  // namespace Cloud
