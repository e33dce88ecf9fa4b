#pragma once
// One HTTP request as the server read it, and the answer to it.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Cloud {

struct HttpRequest {
    std::string method;
    /// The path, without a query.
    std::string path;
    /// Header names in lower case; a repeated header keeps its values joined by ", ".
    std::map<std::string, std::string> headers;
    std::string body;
    std::string remoteAddress;
    const std::string& Header(const std::string& lowerName) const {
        static const std::string none;
        const auto it = headers.find(lowerName);
        return it == headers.end() ? none : it->second;
    }
};

struct HttpResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType = "application/json";
    /// The account the request acted for (for the access log, hashed there).
    std::string account;
};

}  // namespace Cloud
