#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

/// One thread that writes whole files, each atomically and durably, in the
/// order they were queued. A write queued for the file that is last in the
/// queue (and not started yet) takes that one's place, so a burst of saves
/// of one document writes its newest text once. Completions run on the thread
/// that calls Deliver(), never on the writer's.
class BackgroundWriter {
public:
    /// Writes `text` to `path`; false with `error` set when it did not.
    using WriteFn = std::function<bool(const std::string& path, const std::string& text, std::string& error)>;
    /// (ok, error): the text is durable when ok.
    using Done = std::function<void(bool, const std::string&)>;

    explicit BackgroundWriter(WriteFn write);
    /// Writes what is queued, then stops the thread.
    ~BackgroundWriter();

    void Queue(std::string path, std::string text, Done done);
    /// The newest text queued for `path` that is not durable yet.
    std::optional<std::string> Pending(const std::string& path) const;
    /// Waits until every queued write finished (completions are not run).
    void WaitIdle();
    /// Runs the completions of finished writes; how many ran.
    int Deliver();
    bool Idle() const;

private:
    struct Job {
        std::string path, text;
        std::vector<Done> done;
        bool writing = false;
    };
    struct Finished {
        std::vector<Done> done;
        bool ok;
        std::string error;
    };
    void Work();

    WriteFn _write;
    mutable std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<Job> _queue;
    std::vector<Finished> _finished;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace Engine
