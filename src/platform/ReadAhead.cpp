#include "platform/ReadAhead.h"
#include "platform/DirectoryListing.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>

#include "platform/Process.h"

namespace fakturace {

namespace {

// Files each thread may hold read and not yet taken, and how many of them a
// waiting side lets pass before it is woken.
constexpr std::size_t kSlots = 128;
constexpr std::size_t kBatch = 48;
// Below this many files the threads cost more than they save.
constexpr std::size_t kFewFiles = 16;

}  // namespace

unsigned ReadAhead::defaultThreads() {
    const unsigned cores = usableCores();
    return cores > 1 ? std::min(cores, 3U) : 0U;
}

void ReadAhead::Gauge::raise(std::size_t to) {
    value_.store(to);
    // The waiter stores its mark and flag before it looks at the value, and
    // this side stores the value before it looks at them: one of the two
    // always sees the other, so no wake-up is lost.
    if (waiting_.load() && to >= mark_.load()) {
        std::lock_guard<std::mutex> lock(mutex_);
        changed_.notify_one();
    }
}

void ReadAhead::Gauge::waitFor(std::size_t mark, const std::atomic<bool>& stop) {
    if (value_.load() >= mark)
        return;
    std::unique_lock<std::mutex> lock(mutex_);
    mark_.store(mark);
    waiting_.store(true);
    changed_.wait(lock, [&] { return value_.load() >= mark || stop.load(); });
    waiting_.store(false);
}

void ReadAhead::Gauge::wake() {
    std::lock_guard<std::mutex> lock(mutex_);
    changed_.notify_all();
}

ReadAhead::ReadAhead(const DirectoryListing& listing, const std::vector<std::string>& names, unsigned threads)
    : listing_(listing) {
    files_.reserve(names.size());
    for (const std::string& name : names)
        files_.push_back(listing.findFile(name));
    if (files_.size() < kFewFiles)
        threads = 0;
    for (unsigned r = 0; r < threads; ++r) {
        auto ring = std::make_unique<Ring>();
        ring->slots.resize(kSlots);
        ring->files = (files_.size() - r + threads - 1) / threads;
        rings_.push_back(std::move(ring));
    }
    if (rings_.empty())
        return;
    // The threads take no signal, so the program's handlers always run on
    // its own thread; the mask is inherited from the thread that starts them.
    sigset_t all, previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &previous);
    try {
        for (std::size_t r = 0; r < rings_.size(); ++r)
            workers_.emplace_back(&ReadAhead::work, this, r);
    } catch (...) {
        // Fewer threads than files were laid out for: read as they are taken.
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (workers_.size() < rings_.size()) {
        // What the started ones read is dropped with their rings.
        stop();
        rings_.clear();
        stop_.store(false);
    }
}

ReadAhead::~ReadAhead() { stop(); }

void ReadAhead::stop() {
    stop_.store(true);
    for (const std::unique_ptr<Ring>& ring : rings_) {
        ring->produced.wake();
        ring->consumed.wake();
    }
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
}

void ReadAhead::work(std::size_t ringIndex) {
    Ring& ring = *rings_[ringIndex];
    const std::size_t stride = rings_.size();
    for (std::size_t j = 0; j < ring.files && !stop_.load(); ++j) {
        // Slot j % kSlots last held file j - kSlots of this ring; while the
        // caller has not taken that one, wait until half the ring is free.
        if (j >= ring.consumed.value() + kSlots) {
            ring.consumed.waitFor(j - kSlots / 2 + 1, stop_);
            if (stop_.load())
                break;
        }
        Slot& slot = ring.slots[j % kSlots];
        const DirectoryListing::Entry* entry = files_[ringIndex + j * stride];
        try {
            slot.ok = entry && listing_.readFile(*entry, slot.content);
        } catch (...) {
            slot.ok = false;  // out of memory for this file: it cannot be read
        }
        if (!slot.ok)
            slot.content.clear();
        ring.produced.raise(j + 1);
    }
}

bool ReadAhead::next(std::string& content) {
    content.clear();
    if (taken_ >= files_.size())
        return false;
    const std::size_t i = taken_++;
    if (rings_.empty()) {
        const DirectoryListing::Entry* entry = files_[i];
        return entry && listing_.readFile(*entry, content);
    }
    Ring& ring = *rings_[i % rings_.size()];
    const std::size_t j = i / rings_.size();
    if (ring.produced.value() <= j)
        ring.produced.waitFor(std::min(j + kBatch, ring.files), stop_);
    Slot& slot = ring.slots[j % kSlots];
    content.swap(slot.content);
    const bool ok = slot.ok;
    ring.consumed.raise(j + 1);
    return ok;
}

}  // namespace fakturace
