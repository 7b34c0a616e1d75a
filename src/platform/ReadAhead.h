#pragma once
// Reads a run of a listing's files in order, ahead of the caller: a few
// threads of its own read the next files while the caller works on the
// one it has. Each file is still read the listing's way (open, read to the
// end, close), and the caller takes them one by one in the order given, so
// what the caller computes does not depend on the threads at all.
//
// A year's statement reads tens of thousands of small files; reading them
// side by side while the walk prices each one in turn takes the reading off
// the operator's wait.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/DirectoryListing.h"

namespace fakturace {

class ReadAhead {
public:
    // Threads used when the caller does not say: one for each core the
    // program may run on, at most three; none on a single core, where they
    // could only take turns with the caller.
    static unsigned defaultThreads();

    // The files of `listing` named by `names`, found as the listing finds
    // them (a name that is missing or not a regular file cannot be read).
    // With threads == 0, or for a few files, each is read when it is taken.
    // The listing must outlive the reader.
    ReadAhead(const DirectoryListing& listing, const std::vector<std::string>& names,
              unsigned threads = defaultThreads());
    // Stops the threads, also when not every file was taken.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    std::size_t size() const { return files_.size(); }
    // How many threads read ahead (0: the files are read as they are taken).
    unsigned threads() const { return static_cast<unsigned>(rings_.size()); }

    // The next file's content, swapped into `content` (whose old room goes
    // back to the reader for a later file). False, with `content` empty,
    // when the file cannot be read, and after the last file.
    bool next(std::string& content);

private:
    // A count that one thread raises and one other waits on. The waiter names
    // the mark it waits for, and the raiser wakes it only once that mark is
    // reached, so a wait costs a wake-up per batch of files, not per file.
    class Gauge {
    public:
        std::size_t value() const { return value_.load(); }
        void raise(std::size_t to);
        // Until the value reaches `mark` or `stop` is set.
        void waitFor(std::size_t mark, const std::atomic<bool>& stop);
        // Wakes a waiter to look at `stop`.
        void wake();

    private:
        std::atomic<std::size_t> value_{0};
        std::atomic<std::size_t> mark_{0};
        std::atomic<bool> waiting_{false};
        std::mutex mutex_;
        std::condition_variable changed_;
    };

    struct Slot {
        std::string content;
        bool ok = false;
    };
    // The files one thread reads (every threads()-th, from its own place):
    // produced counts its files read, consumed those the caller has taken.
    struct Ring {
        std::vector<Slot> slots;
        std::size_t files = 0;
        Gauge produced;
        Gauge consumed;
    };

    void work(std::size_t ringIndex);
    void stop();

    const DirectoryListing& listing_;
    std::vector<const DirectoryListing::Entry*> files_;  // null: cannot be read
    std::size_t taken_ = 0;
    std::vector<std::unique_ptr<Ring>> rings_;
    std::vector<std::thread> workers_;
    std::atomic<bool> stop_{false};
};

}  // namespace fakturace
