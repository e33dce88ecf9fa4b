/*
 * Keeps each preference in its own file and replaces it by renaming a finished temporary file over
 * it. Writes run at once or pass through a BackgroundWriter, and both routes end in WriteDurably.
 * While a writer exists, reads look in its queue before the disk, and deletes and renames wait for
 * the queue to empty. The folder, read-only flag, hook, observer and writer are function-local
 * statics that the calls share.
 */
#include "engine/io/Prefs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/io/BackgroundWriter.h"
#include "engine/io/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

// Builds without threads (or that ask for it) write every key on the caller's thread.
#if defined(TANKFALL_SYNC_SAVES) || (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
#define TANKFALL_PREFS_THREADS 0
#else
#define TANKFALL_PREFS_THREADS 1
#endif

namespace fs = std::filesystem;

namespace Engine {
namespace {
std::string& Dir() {
    static std::string d = "data";
    return d;
}
bool& ReadOnlyFlag() {
    static bool readOnly = false;
    return readOnly;
}
// In read-only mode: `path` lies in the data folder, where nothing changes.
bool Frozen(const fs::path& path) {
    if (!ReadOnlyFlag()) return false;
    // Normalising "data/" keeps the trailing slash, which must go before the comparison below.
    std::string dir = fs::absolute(Dir()).lexically_normal().string();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    const std::string p = fs::absolute(path).lexically_normal().string();
    // The added slash keeps neighbours apart: for the folder /x/data, /x/data/prefs/a is frozen
    // and /x/database is not.
    return p == dir || p.rfind(dir + "/", 0) == 0;
}
bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // write may accept fewer bytes than asked: if 4 of 10 are taken, the next round starts 4
        // bytes further on with 6 left.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}
void SyncFolder(const fs::path& dir) {
#ifdef __EMSCRIPTEN__
    // The data folder is a copy of the browser's storage: the page writes it back now.
    (void)dir;
    EM_ASM({ if (Module.syncData) Module.syncData(); });
    return;
#endif
    // An empty path means the current folder. Syncing the folder makes the new name itself
    // durable, which syncing the file alone does not ensure.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}
std::function<void(const std::string&)>& DurableHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// Temp file, sync, rename, folder sync; `error` says why not. Logs nothing
// (it runs on the writer thread too).
bool WriteDurably(const std::string& path, const std::string& text, std::string& error) {
    fs::path target(path);
    fs::path dir = target.parent_path();
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);
    // The temporary file shares the target's folder because rename cannot cross file systems. The
    // name for "music" in process 4321 is ".music.tmp4321", the form RemoveStaleTemporaries looks
    // for.
    std::string tmp = (dir / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()))).string();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the real name on an
    // incomplete file.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // close stands first in the expression so that the descriptor is released even when the write
    // failed.
    ok = (::close(fd) == 0) && ok;
    // rename swaps the file in one step, so a reader finds either the whole old text or the whole
    // new one.
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder(dir);
    if (auto& hook = DurableHook()) hook(path);
    return true;
}

std::unique_ptr<BackgroundWriter>& Writer() {
    static std::unique_ptr<BackgroundWriter> writer;
    return writer;
}

// Deleting, renaming or clearing files of the folder waits for the queued writes.
void WaitForWrites() {
    // Waits for the files only; the completions stay in the writer until DeliverWritten or Flush.
    if (auto& w = Writer()) w->WaitIdle();
}
}  // namespace

void Prefs::SetBackgroundWrites(bool on) {
    auto& w = Writer();
    if (on && !w && TANKFALL_PREFS_THREADS) {
        w = std::make_unique<BackgroundWriter>(WriteDurably);
    } else if (!on && w) {
        // The writer's destructor would finish the queue but drop undelivered completions, so they
        // are run first.
        Flush();
        w.reset();
    }
}

bool Prefs::BackgroundWrites() { return Writer() != nullptr; }

void Prefs::DeliverWritten() {
    if (auto& w = Writer()) w->Deliver();
}

void Prefs::Flush() {
    auto& w = Writer();
    if (!w) return;
    // Completions may queue more writes (a store that saves on another's save).
    do {
        // A round that ran completions may have queued new writes, so the loop ends only after a
        // round that delivered nothing and left the writer idle.
        w->WaitIdle();
    } while (w->Deliver() > 0 || !w->Idle());
}

void Prefs::SetDurableHook(std::function<void(const std::string& path)> hook) { DurableHook() = std::move(hook); }

void Prefs::SetDataDir(const std::string& dir) { Dir() = dir; }
const std::string& Prefs::DataDir() { return Dir(); }
std::string Prefs::PrefsDir() { return (fs::path(Dir()) / "prefs").string(); }

bool Prefs::Writable() {
    std::error_code ec;
    if (::access(Dir().c_str(), W_OK) != 0) return false;
    // A missing prefs folder is fine, because the first write creates it inside the data folder
    // just checked.
    return !fs::exists(PrefsDir(), ec) || ::access(PrefsDir().c_str(), W_OK) == 0;
}
void Prefs::SetReadOnly(bool readOnly) { ReadOnlyFlag() = readOnly; }
bool Prefs::ReadOnly() { return ReadOnlyFlag(); }

// Bytes other than letters, digits, underscore, hyphen and a dot after the first position become a
// percent sign and two hex digits. "a/b" gives "a%2Fb" and ".." gives "%2E.", so a key can name
// neither a subfolder nor the parent. The percent sign is encoded too, which keeps the keys "%41"
// and "A" apart.
std::string Prefs::EncodeKey(const std::string& key) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < key.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(key[i]);
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-' || (c == '.' && i > 0);
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    // An empty name would make FilePath return the prefs folder itself.
    if (out.empty()) out = "%00";
    return out;
}

std::string Prefs::FilePath(const std::string& key) { return (fs::path(PrefsDir()) / EncodeKey(key)).string(); }

bool Prefs::HasKey(const std::string& key) {
    const std::string path = FilePath(key);
    // A key exists from the moment its write is queued, before there is a file.
    if (auto& w = Writer(); w && w->Pending(path)) return true;
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

Prefs::ReadResult Prefs::Read(const std::string& key) {
    using Status = ReadResult::Status;
    ReadResult r;
    const std::string path = FilePath(key);
    // Until a queued write is renamed into place the file holds the old text or is absent, so the
    // queue is asked first.
    if (auto& w = Writer()) {
        if (auto text = w->Pending(path)) {
            r.status = Status::Ok;
            r.text = std::move(*text);
            return r;
        }
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // The status starts as Missing, so an absent file returns unchanged. Other errors become
        // Unreadable, which lets a caller tell a value it cannot reach from one never stored.
        if (errno == ENOENT) return r;
        r.status = Status::Unreadable;
        r.error = std::strerror(errno);
        return r;
    }
    struct stat st {};
    // Opening a folder read-only succeeds, so the type has to be checked before reading.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.status = Status::Unreadable;
        r.error = S_ISDIR(st.st_mode) ? "a folder is in its place" : "not a regular file";
        ::close(fd);
        return r;
    }
    // The size only saves reallocations; the loop below reads until the end of the file.
    r.text.reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.status = Status::Unreadable;
            r.error = std::strerror(errno);
            // Drops what was read so far, so a failed read does not pass on half a text.
            r.text.clear();
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        r.text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    r.status = Status::Ok;
    return r;
}

std::optional<std::string> Prefs::Get(const std::string& key) {
    auto r = Read(key);
    if (r.status != ReadResult::Status::Ok) return std::nullopt;
    return std::move(r.text);
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    auto v = Get(key);
    return v ? *v : fallback;
}

int Prefs::GetInt(const std::string& key, int fallback) {
    auto v = Get(key);
    if (!v) return fallback;
    try {
        // stoi stops at the first character that is not part of the number, so "12abc" gives 12.
        // Text without a leading number, or a value outside int, throws and gives the fallback.
        return std::stoi(*v);
    } catch (...) {
        return fallback;
    }
}

bool Prefs::WriteFileAtomic(const std::string& path, const std::string& text) {
    if (Frozen(path)) return false;
    std::string error;
    if (WriteDurably(path, text, error)) return true;
    Log::Error("Cannot write " + path + ": " + error);
    return false;
}

bool Prefs::RenameFile(const std::string& from, const std::string& to, std::string& error) {
    if (Frozen(from) || Frozen(to)) {
        error = "the data folder is read-only";
        return false;
    }
    // A write still queued for either name would land after the rename and recreate the source or
    // overwrite the target.
    WaitForWrites();
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    SyncFolder(fs::path(to).parent_path());
    return true;
}

int Prefs::RemoveStaleTemporaries() {
    if (ReadOnlyFlag()) return 0;
    // With the queue empty, the writer thread has no temporary file of its own in use during the
    // scan.
    WaitForWrites();
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(PrefsDir(), ec)) {
        // ".<name>.tmp<pid>", as WriteFileAtomic names them.
        const std::string name = entry.path().filename().string();
        const size_t at = name.rfind(".tmp");
        // Position 0 means no name stands before the suffix, as in ".tmp12"; the last test skips
        // names with no process id after it.
        if (name.empty() || name[0] != '.' || at == std::string::npos || at == 0 || at + 4 == name.size()) continue;
        const std::string digits = name.substr(at + 4);
        // Nine digits at most keep the number within 32 bits.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        // Signal 0 sends nothing and only tests whether the process exists; EPERM means it does
        // but belongs to another user. This process's own id counts as stale, since an earlier
        // process may have had the same one.
        const bool alive = pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM);
        if (alive || !entry.is_regular_file(ec)) continue;
        if (fs::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

namespace {
std::function<void(const std::string&)>& WriteObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}
}  // namespace

void Prefs::SetWriteObserver(std::function<void(const std::string& key)> observer) {
    WriteObserver() = std::move(observer);
}

bool Prefs::SetString(const std::string& key, const std::string& value) {
    if (Writer()) {  // only the queueing is known now; a failure is logged when it happens
        SetStringThen(key, value, nullptr);
        return true;
    }
    bool ok = false;
    // Without a writer the callback runs before SetStringThen returns, so capturing the local by
    // reference holds.
    SetStringThen(key, value, [&ok](bool written) { ok = written; });
    return ok;
}

void Prefs::SetStringThen(const std::string& key, const std::string& value, std::function<void(bool)> done) {
    std::string path = FilePath(key);
    auto& w = Writer();
    // A frozen path skips the queue: WriteFileAtomic refuses it without logging, and done(false)
    // runs at once.
    if (!w || Frozen(path)) {
        const bool ok = WriteFileAtomic(path, value);
        if (ok && WriteObserver()) WriteObserver()(key);
        if (done) done(ok);
        return;
    }
    // The callback runs later, from Deliver, so it keeps its own copies of key and path. When
    // several saves were merged into one write, each still gets its own call.
    w->Queue(path, value, [key, path, done = std::move(done)](bool ok, const std::string& error) {
        if (!ok) Log::Error("Cannot write " + path + ": " + error);
        if (ok && WriteObserver()) WriteObserver()(key);
        if (done) done(ok);
    });
}
bool Prefs::SetInt(const std::string& key, int value) { return SetString(key, std::to_string(value)); }

void Prefs::DeleteKey(const std::string& key) {
    if (ReadOnlyFlag()) return;
    // A queued write that finished after the removal would bring the key back.
    WaitForWrites();
    std::error_code ec;
    fs::remove(FilePath(key), ec);
#ifdef __EMSCRIPTEN__
    SyncFolder(PrefsDir());
#endif
}

void Prefs::DeleteAll() {
    if (ReadOnlyFlag()) return;
    WaitForWrites();
    std::error_code ec;
    fs::remove_all(PrefsDir(), ec);
#ifdef __EMSCRIPTEN__
    SyncFolder(PrefsDir());
#endif
}

}  // namespace Engine
