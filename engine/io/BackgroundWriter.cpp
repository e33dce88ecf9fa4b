/*
 * Moves file writes off the caller's thread and brings their results back. Queue adds jobs at the
 * back, Work writes the front one with the mutex released and moves its completions to _finished,
 * and Deliver runs those on its caller's thread. One mutex guards the queue, the finished list and
 * the stop flag.
 */
#include "engine/io/BackgroundWriter.h"

#include <utility>

namespace Engine {

// _thread is declared last, so the mutex, queue and flag exist before Work starts using them.
BackgroundWriter::BackgroundWriter(WriteFn write) : _write(std::move(write)), _thread([this] { Work(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void BackgroundWriter::Queue(std::string path, std::string text, Done done) {
    {
        std::lock_guard lock(_mutex);
        // Looking only at the last job keeps the order between files: A, B, A stays three writes,
        // while A, A becomes one if the first has not started.
        if (!_queue.empty() && !_queue.back().writing && _queue.back().path == path) {
            _queue.back().text = std::move(text);
            _queue.back().done.push_back(std::move(done));
        } else {
            Job job{std::move(path), std::move(text), {}, false};
            job.done.push_back(std::move(done));
            _queue.push_back(std::move(job));
        }
    }
    _wake.notify_one();
}

std::optional<std::string> BackgroundWriter::Pending(const std::string& path) const {
    std::lock_guard lock(_mutex);
    // Newest first, so a later text wins over the one being written.
    for (auto it = _queue.rbegin(); it != _queue.rend(); ++it)
        if (it->path == path) return it->text;
    return std::nullopt;
}

void BackgroundWriter::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _queue.empty(); });
}

bool BackgroundWriter::Idle() const {
    std::lock_guard lock(_mutex);
    return _queue.empty() && _finished.empty();
}

int BackgroundWriter::Deliver() {
    std::vector<Finished> due;
    {
        std::lock_guard lock(_mutex);
        // Taking the list out under the lock lets completions run unlocked, so they can call
        // Queue.
        due.swap(_finished);
    }
    int n = 0;
    for (Finished& f : due)
        for (Done& d : f.done) {
            if (d) d(f.ok, f.error);
            ++n;
        }
    return n;
}

void BackgroundWriter::Work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
        if (_queue.empty()) return;  // stopping, all written
        // Appending to a deque leaves references to its elements valid, so job survives a Queue
        // during the write.
        Job& job = _queue.front();
        job.writing = true;
        // The job stays queued (and unchanged: Queue only merges into a job not started)
        // while it is written, so readers see its text until it is durable.
        lock.unlock();
        std::string error;
        const bool ok = _write(job.path, job.text, error);
        lock.lock();
        Finished f{std::move(_queue.front().done), ok, std::move(error)};
        _queue.pop_front();
        _finished.push_back(std::move(f));
        if (_queue.empty()) _idle.notify_all();
    }
}

}  // namespace Engine
