/*
 * Accepts TCP connections, reads HTTP/1 requests from them, with or without TLS, and sends back
 * what the handler answers. After a successful Bind, Run polls the listening socket, puts each
 * accepted one through Admit and gives it a detached thread in Serve. Serve loops over the
 * requests of its connection and ends with Release, which gives back the place Admit took. Stop
 * sets a flag and writes a byte to a pipe that is never read, so the pipe stays readable and wakes
 * the accept loop and all idle connections. Run then waits for the open count to reach zero,
 * within the drain timeout.
 */
#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace Cloud {
namespace {

using Clock = std::chrono::steady_clock;

// Takes the oldest entry off this thread's OpenSSL error queue, so a second call gives the next
// one, not the same text.
std::string SslError() {
    char buf[256];
    ERR_error_string_n(ERR_get_error(), buf, sizeof buf);
    return buf;
}

// The default keeps the status line well formed for codes not listed: 418 goes out as "418
// Status".
const char* Reason(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 204: return "No Content";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 411: return "Length Required";
        case 412: return "Precondition Failed";
        case 413: return "Content Too Large";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Strips blanks at the ends only: " a b " becomes "a b", and a string of nothing but blanks
// becomes empty.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The socket options want seconds and microseconds apart: 1500 ms becomes 1 s and 500000 us. A
// value of 0 means no timeout at all.
void SetTimeout(int fd, int option, int ms) {
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv);
}

/// One client connection: buffered reads against deadlines, whole writes.
class Connection {
public:
    // Data means at least one byte was added to `buffer`; the other three leave it as it was.
    // Closed covers an orderly end as well as a socket or TLS error.
    enum class Got { Data, Closed, TimedOut, Stopping };

    // Owns neither the socket nor the SSL object: Serve frees both. A null `ssl` means plain TCP.
    Connection(int fd, SSL* ssl, int wake) : _fd(fd), _ssl(ssl), _wake(wake) {}

    // Bytes received but not yet parsed. Serve erases what it has used; the rest may be the start
    // of a pipelined request and must stay.
    std::string buffer;

    /// Reads more into `buffer` before `deadline`; `wakeable`: a stop ends the wait.
    Got Fill(Clock::time_point deadline, bool wakeable) {
        char chunk[16384];
        for (;;) {
            // OpenSSL may hold decrypted bytes that poll cannot see. Waiting on the socket could
            // then time out with data at hand, so the wait is skipped.
            if (!(_ssl && SSL_pending(_ssl) > 0)) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
                if (left <= 0) return Got::TimedOut;
                pollfd fds[2] = {{_fd, POLLIN, 0}, {_wake, POLLIN, 0}};
                // Waits a second at most, then works out the time left afresh: 2500 ms are spent
                // as 1000, 1000 and about 500.
                const int n = ::poll(fds, wakeable ? 2 : 1, static_cast<int>(std::min<long long>(left, 1000)));
                if (n < 0 && errno != EINTR) return Got::Closed;
                if (wakeable && (fds[1].revents & POLLIN)) return Got::Stopping;
                // A timeout or a signal goes back to the deadline check. POLLHUP and POLLERR go on
                // to the read, which reports the end or the error itself.
                if (n <= 0 || !(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            }
            if (_ssl) {
                const int n = SSL_read(_ssl, chunk, sizeof chunk);
                if (n > 0) {
                    buffer.append(chunk, static_cast<size_t>(n));
                    return Got::Data;
                }
                const int e = SSL_get_error(_ssl, n);
                // No whole TLS record is there yet, or the socket's receive timeout ran out.
                // Neither is an error, so the wait goes on within the deadline.
                if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) continue;
                return Got::Closed;
            }
            const ssize_t n = ::recv(_fd, chunk, sizeof chunk, 0);
            if (n > 0) {
                buffer.append(chunk, static_cast<size_t>(n));
                return Got::Data;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            return Got::Closed;
        }
    }

    // Sends all of `data` or returns false. After false a part may have gone out, so the
    // connection cannot carry another answer. Running into the socket's send timeout without
    // progress also counts as failure.
    bool Write(const std::string& data) {
        size_t done = 0;
        while (done < data.size()) {
            if (_ssl) {
                const int n = SSL_write(_ssl, data.data() + done, static_cast<int>(data.size() - done));
                if (n <= 0) return false;
                done += static_cast<size_t>(n);
            } else {
                // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a
                // SIGPIPE, which by default ends the process.
                const ssize_t n = ::send(_fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return false;
                done += static_cast<size_t>(n);
            }
        }
        return true;
    }

private:
    int _fd;
    SSL* _ssl;
    int _wake;
};

/// Why a request could not be read: the status to answer (0: just close).
struct ReadFailure {
    int status = 0;
    std::string why;
};

}  // namespace

HttpServer::HttpServer(HttpSetup setup, Handler handler, Metrics& metrics, Logger log)
    : _setup(std::move(setup)), _handler(std::move(handler)), _metrics(metrics), _log(std::move(log)) {
    if (::pipe2(_wake, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    // One file without the other is refused, so a half-filled setup does not quietly serve plain
    // HTTP.
    if (_setup.tlsCert.empty() != _setup.tlsKey.empty())
        throw std::runtime_error("TLS needs both a certificate and a key");
    if (!_setup.tlsCert.empty()) {
        _tls = SSL_CTX_new(TLS_server_method());
        if (!_tls) throw std::runtime_error("cannot start TLS: " + SslError());
        SSL_CTX_set_min_proto_version(_tls, TLS1_2_VERSION);
        if (SSL_CTX_use_certificate_chain_file(_tls, _setup.tlsCert.c_str()) != 1)
            throw std::runtime_error("cannot use the certificate " + _setup.tlsCert + ": " + SslError());
        if (SSL_CTX_use_PrivateKey_file(_tls, _setup.tlsKey.c_str(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("cannot use the key " + _setup.tlsKey + ": " + SslError());
        if (SSL_CTX_check_private_key(_tls) != 1)
            throw std::runtime_error("the key does not match the certificate: " + SslError());
    }
}

// The listening socket is still open here only if Bind succeeded and Run did not get to its end.
HttpServer::~HttpServer() {
    if (_listen >= 0) ::close(_listen);
    ::close(_wake[0]);
    ::close(_wake[1]);
    if (_tls) SSL_CTX_free(_tls);
}

// Tries the addresses of the host in turn and keeps the first that both binds and listens. `error`
// may hold the text of an earlier address that failed, so judge by the return value.
int HttpServer::Bind(std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(_setup.port);
    if (const int rc = ::getaddrinfo(_setup.host.c_str(), port.c_str(), &hints, &found); rc != 0) {
        error = ::gai_strerror(rc);
        return -1;
    }
    for (addrinfo* a = found; a && _listen < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 1024) == 0) _listen = fd;
        else {
            error = std::strerror(errno);
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    if (_listen < 0) return -1;
    // The port is read back from the socket, because with a configured port of 0 the system has
    // picked it.
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    return addr.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port)
                                      : ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
}

// The flag is set before the byte is written, so a thread woken by the pipe finds it set. A
// request being read or answered is not interrupted.
void HttpServer::Stop() {
    _stopping = true;
    const char c = 's';
    [[maybe_unused]] const ssize_t n = ::write(_wake[1], &c, 1);
}

// Checks both caps and raises both counts under one lock. Each true must be matched by one
// Release, or the place is lost and the drain in Run waits its full time.
bool HttpServer::Admit(const std::string& address) {
    std::lock_guard lock(_mutex);
    int& mine = _perAddress[address];
    if (_open >= _setup.maxConnections || mine >= _setup.maxConnectionsPerAddress) {
        // The lookup above made an entry for a new address; without this, refused addresses would
        // pile up in the map.
        if (mine == 0) _perAddress.erase(address);
        return false;
    }
    ++mine;
    ++_open;
    return true;
}

// Drops an address with its last connection, so the map holds only addresses that have one open.
// The notify lets Run test the count again.
void HttpServer::Release(const std::string& address) {
    {
        std::lock_guard lock(_mutex);
        if (--_perAddress[address] <= 0) _perAddress.erase(address);
        --_open;
    }
    _closed.notify_all();
}

// Needs a successful Bind first: poll ignores a descriptor of -1, so without one the loop would
// only wait for Stop.
void HttpServer::Run() {
    while (!_stopping) {
        pollfd fds[2] = {{_listen, POLLIN, 0}, {_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
        if (_stopping || (fds[1].revents & POLLIN)) break;
        if (!(fds[0].revents & POLLIN)) continue;
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        const int fd = ::accept4(_listen, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors, the connection stays queued and poll returns at once; the short
            // sleep keeps the loop from spinning.
            if (errno == EMFILE || errno == ENFILE) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        char text[INET6_ADDRSTRLEN] = "?";
        if (addr.ss_family == AF_INET)
            ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&addr)->sin_addr, text, sizeof text);
        else if (addr.ss_family == AF_INET6)
            ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&addr)->sin6_addr, text, sizeof text);
        std::string address = text;
        // Refused before a thread exists, so a client over a cap costs an accept and a close and
        // gets no HTTP answer.
        if (!Admit(address)) {
            _metrics.ConnectionRefused();
            ::close(fd);
            continue;
        }
        try {
            // From here the thread owns the socket and the admitted place. If it cannot be
            // started, the catch gives up both in its stead.
            std::thread([this, fd, address] { Serve(fd, address); }).detach();
        } catch (const std::system_error&) {
            ::close(fd);
            Release(address);
        }
    }
    ::close(_listen);
    // Keeps the destructor from closing this descriptor number again, when it may already belong
    // to something else.
    _listen = -1;
    // Drain: idle connections see the stop and close; answers being made finish.
    std::unique_lock lock(_mutex);
    _closed.wait_for(lock, std::chrono::milliseconds(_setup.drainTimeoutMs), [this] { return _open == 0; });
}

// Runs on the connection's own thread from handshake to close. Each break out of the request loop
// leads to the closing steps at the end; a return in between would leak the socket and the
// admitted place.
void HttpServer::Serve(int fd, std::string address) {
    _metrics.ConnectionOpened();
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    SetTimeout(fd, SO_SNDTIMEO, _setup.writeTimeoutMs);
    SSL* ssl = nullptr;
    bool ok = true;
    if (_tls) {
        // Blocking reads wake every second, so deadlines are kept.
        SetTimeout(fd, SO_RCVTIMEO, 1000);
        ssl = SSL_new(_tls);
        // If this fails, `ok` is false, both loops are skipped and only the closing steps run.
        ok = ssl && SSL_set_fd(ssl, fd) == 1;
        const auto deadline = Clock::now() + std::chrono::milliseconds(_setup.requestTimeoutMs);
        while (ok) {
            const int rc = SSL_accept(ssl);
            if (rc == 1) break;
            const int e = SSL_get_error(ssl, rc);
            // A receive timeout shows up as WANT_READ, so a silent client goes round until the
            // deadline or a stop. Any other error ends the handshake.
            ok = (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) && Clock::now() < deadline && !_stopping;
        }
    }
    Connection conn(fd, ssl, _wake[0]);
    bool refused = false;
    while (ok && !_stopping) {
        // Wait for a request; an idle connection closes.
        for (;;) {
            // Blank lines between requests are skipped.
            while (conn.buffer.compare(0, 2, "\r\n") == 0) conn.buffer.erase(0, 2);
            // A lone "\r" may be the first half of a blank line, so more is read before it is
            // taken for a request.
            if (!conn.buffer.empty() && conn.buffer != "\r") break;
            // The one wait that a stop may end: no request has begun, so none is cut off.
            const auto got = conn.Fill(Clock::now() + std::chrono::milliseconds(_setup.idleTimeoutMs), true);
            if (got != Connection::Got::Data) {
                ok = false;
                break;
            }
        }
        if (!ok) break;
        // Time runs from when the first bytes are at hand, so idle waiting counts neither against
        // the deadline nor in the reported duration.
        const auto started = Clock::now();
        const auto deadline = started + std::chrono::milliseconds(_setup.requestTimeoutMs);
        HttpRequest req;
        req.remoteAddress = address;
        ReadFailure failure;
        bool keepAlive = true;
        // Leaves the failure status at 0 unless time ran out; a client that went away gets no
        // answer.
        auto fill = [&]() {
            const auto got = conn.Fill(deadline, false);
            if (got == Connection::Got::TimedOut) failure = {408, "request not received in time"};
            return got == Connection::Got::Data;
        };
        // Fills `req` from the buffer and sets `keepAlive`. On true just this request's bytes are
        // gone from the buffer, so the next request starts at its front. On false `failure` holds
        // the answer.
        auto readRequest = [&]() -> bool {
            // Head.
            size_t end;
            while ((end = conn.buffer.find("\r\n\r\n")) == std::string::npos) {
                if (conn.buffer.size() > _setup.maxHeadBytes) {
                    failure = {431, "request head too large"};
                    return false;
                }
                if (!fill()) return false;
            }
            // One read can bring 16384 bytes, so a head may arrive complete and already too long
            // without the check in the loop seeing it.
            if (end > _setup.maxHeadBytes) {
                failure = {431, "request head too large"};
                return false;
            }
            const std::string head = conn.buffer.substr(0, end);
            conn.buffer.erase(0, end + 4);
            size_t lineEnd = head.find("\r\n");
            const std::string requestLine = head.substr(0, lineEnd);
            // Splits at the first and the last space: "GET /a b HTTP/1.1" gives the target "/a b".
            // With a single space both positions are the same and the line is refused.
            const auto sp1 = requestLine.find(' ');
            const auto sp2 = requestLine.rfind(' ');
            if (sp1 == std::string::npos || sp2 == sp1) {
                failure = {400, "malformed request line"};
                return false;
            }
            req.method = requestLine.substr(0, sp1);
            std::string target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
            const std::string version = requestLine.substr(sp2 + 1);
            if (version != "HTTP/1.1" && version != "HTTP/1.0") {
                failure = {400, "unsupported HTTP version"};
                return false;
            }
            if (target.empty() || target[0] != '/') {
                failure = {400, "malformed request target"};
                return false;
            }
            // "/a?b=1" becomes "/a"; the query is not kept. Without a "?" find gives npos and the
            // whole target is taken.
            req.path = target.substr(0, target.find('?'));
            int count = 0;
            while (lineEnd != std::string::npos) {
                const size_t next = head.find("\r\n", lineEnd + 2);
                // `lineEnd` is the "\r\n" before the line. In "GET / HTTP/1.1\r\nA: b\r\nC: d" it
                // is 14 and `next` is 20, so the line starts at 16 and is 20 - 14 - 2 = 4 long.
                // The last line runs to the end of the head.
                const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
                lineEnd = next;
                const auto colon = line.find(':');
                // A line starting with a blank is the old folded form, refused rather than joined
                // to the header before it. The count lets 100 headers through and stops at the
                // 101st.
                if (colon == std::string::npos || colon == 0 || line[0] == ' ' || line[0] == '\t' || ++count > 100) {
                    failure = {400, "malformed header"};
                    return false;
                }
                const std::string name = Lower(line.substr(0, colon));
                // A blank before the colon, as in "Content-Length : 5", is refused, because a
                // proxy that reads it differently could see the body end elsewhere.
                if (name.find_first_of(" \t") != std::string::npos) {
                    failure = {400, "malformed header"};
                    return false;
                }
                const std::string value = Trim(line.substr(colon + 1));
                auto [it, fresh] = req.headers.emplace(name, value);
                if (!fresh) {
                    // Content-Length is not joined like other repeats: "5" twice stays "5", while
                    // "5" and "6" leave the end of the body in doubt.
                    if (name == "content-length" && it->second != value) {
                        failure = {400, "conflicting Content-Length"};
                        return false;
                    }
                    if (name != "content-length") it->second += ", " + value;
                }
            }
            const std::string connection = Lower(req.Header("connection"));
            // HTTP/1.1 keeps the connection unless told to close it; HTTP/1.0 closes it unless
            // asked to keep it.
            keepAlive = version == "HTTP/1.1" ? connection.find("close") == std::string::npos
                                              : connection.find("keep-alive") != std::string::npos;
            // Body.
            const std::string& te = req.Header("transfer-encoding");
            const std::string& cl = req.Header("content-length");
            if (!te.empty()) {
                // Both headers together are refused: a proxy in front might go by one and this
                // server by the other, and they would disagree on where the next request starts.
                if (Lower(te) != "chunked" || !cl.empty()) {
                    failure = {te.empty() ? 400 : 501, "only chunked transfer coding is understood"};
                    return false;
                }
                // Such a client holds its body back until this interim answer comes, so it must go
                // out before the body is awaited.
                if (Lower(req.Header("expect")) == "100-continue" && !conn.Write("HTTP/1.1 100 Continue\r\n\r\n"))
                    return false;
                for (;;) {
                    size_t eol;
                    while ((eol = conn.buffer.find("\r\n")) == std::string::npos) {
                        if (conn.buffer.size() > 1024) {
                            failure = {400, "malformed chunk"};
                            return false;
                        }
                        if (!fill()) return false;
                    }
                    // Cuts off a chunk extension: "1a;x=y" gives "1a", which is 26. The min is
                    // needed because a ";" past the line's end belongs to later data.
                    std::string sizeText = Trim(conn.buffer.substr(0, std::min(eol, conn.buffer.find(';'))));
                    conn.buffer.erase(0, eol + 2);
                    // Fifteen hex digits stay below 2^60, so stoull cannot overflow and neither
                    // can the sums below. The digit check matters because stoull would also take a
                    // sign or "0x".
                    if (sizeText.empty() || sizeText.size() > 15 ||
                        sizeText.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
                        failure = {400, "malformed chunk"};
                        return false;
                    }
                    const size_t size = std::stoull(sizeText, nullptr, 16);
                    if (size == 0) {
                        // Trailers up to the empty line.
                        for (;;) {
                            while ((eol = conn.buffer.find("\r\n")) == std::string::npos) {
                                if (conn.buffer.size() > _setup.maxHeadBytes) {
                                    failure = {431, "trailers too large"};
                                    return false;
                                }
                                if (!fill()) return false;
                            }
                            conn.buffer.erase(0, eol + 2);
                            // The line just erased was empty, which ends the trailers. Lines with
                            // text are dropped.
                            if (eol == 0) return true;
                        }
                    }
                    // Judged by the announced size, before the chunk is waited for, so an
                    // oversized one is not gathered first.
                    if (req.body.size() + size > _setup.maxBodyBytes) {
                        failure = {413, "request body too large"};
                        return false;
                    }
                    // Waits for the data and the "\r\n" that follows it, which is not part of the
                    // body. Anything else in that place means the size was wrong.
                    while (conn.buffer.size() < size + 2)
                        if (!fill()) return false;
                    if (conn.buffer.compare(size, 2, "\r\n") != 0) {
                        failure = {400, "malformed chunk"};
                        return false;
                    }
                    req.body.append(conn.buffer, 0, size);
                    conn.buffer.erase(0, size + 2);
                }
            }
            if (!cl.empty()) {
                // Digits only, since stoull would also accept a sign or leading blanks; 15 digits
                // fit easily in 64 bits.
                if (cl.size() > 15 || cl.find_first_not_of("0123456789") != std::string::npos) {
                    failure = {400, "malformed Content-Length"};
                    return false;
                }
                const size_t size = std::stoull(cl);
                if (size > _setup.maxBodyBytes) {
                    failure = {413, "request body too large"};
                    return false;
                }
                if (size > 0 && Lower(req.Header("expect")) == "100-continue" &&
                    !conn.Write("HTTP/1.1 100 Continue\r\n\r\n"))
                    return false;
                while (conn.buffer.size() < size)
                    if (!fill()) return false;
                req.body = conn.buffer.substr(0, size);
                conn.buffer.erase(0, size);
            }
            return true;
        };

        HttpResponse res;
        if (readRequest()) {
            res = _handler(req);
        } else {
            if (failure.status == 0) break;  // the client went away
            // What is left of this request is never read: answer and close.
            keepAlive = false;
            refused = true;
            res.status = failure.status;
            // Each `why` is a fixed text without quotes or backslashes, so it can go into the JSON
            // unescaped.
            res.body = "{\"error\":\"" + failure.why + "\"}";
        }
        // A stop may have come while the handler ran; the client is then told not to send another
        // request here.
        if (_stopping) keepAlive = false;
        std::string out = "HTTP/1.1 " + std::to_string(res.status) + " " + Reason(res.status) + "\r\n";
        for (const auto& [name, value] : res.headers) out += name + ": " + value + "\r\n";
        if (res.status != 204) {
            if (!res.contentType.empty()) out += "Content-Type: " + res.contentType + "\r\n";
            out += "Content-Length: " + std::to_string(res.body.size()) + "\r\n";
        }
        out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
        // An answer to HEAD still carries the Content-Length of the body it leaves out.
        if (req.method != "HEAD" && res.status != 204) out += res.body;
        // Counted and logged before the answer goes out: a client that has the
        // answer finds it in /metrics and the access log.
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        _metrics.Request(res.status, seconds);
        if (_log) _log(req, res, seconds * 1000);
        if (!conn.Write(out) || !keepAlive) break;
    }
    if (ssl) {
        SSL_shutdown(ssl);
        SSL_free(ssl);
    } else if (!conn.buffer.empty() || refused) {
        // Unread bytes would make the close a reset that can swallow the answer:
        // send the end, then drop what still arrives, briefly.
        ::shutdown(fd, SHUT_WR);
        char sink[16384];
        const auto until = Clock::now() + std::chrono::seconds(2);
        size_t dropped = 0;
        // Ends after two seconds, after 8 MiB (8u << 20 is 8388608 bytes) or when the client
        // closes. The 200 ms poll keeps the time limit working with a silent client.
        while (Clock::now() < until && dropped < (8u << 20)) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0) continue;
            const ssize_t n = ::recv(fd, sink, sizeof sink, 0);
            if (n <= 0) break;
            dropped += static_cast<size_t>(n);
        }
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    // Release comes last: when it brings the count to zero Run stops waiting, so the socket and
    // the gauge must be dealt with by then.
    _metrics.ConnectionClosed();
    Release(address);
}

}  // namespace Cloud
