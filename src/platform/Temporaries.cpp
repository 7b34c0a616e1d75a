#include "platform/Temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <memory>
#include <mutex>

#include "platform/FileCalls.h"
#include "platform/Paths.h"

namespace fakturace {

using namespace filecalls;

namespace {

static_assert(std::atomic<LiveTemporary*>::is_always_lock_free, "the signal handler needs lock-free pointers");
std::atomic<LiveTemporary*> liveTemporaries{nullptr};
std::mutex changingTemporaries;

}  // namespace

LiveTemporary* filecalls::rememberTemporary(const std::string& path) {
    auto node = std::make_unique<LiveTemporary>();
    if (!path.empty() && path.front() == '/') {
        node->path = path;
    } else {
        char cwd[PATH_MAX];
        node->path = ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
    }
    std::lock_guard lock(changingTemporaries);
    LiveTemporary* head = liveTemporaries.load();
    node->next.store(head);
    if (head)
        head->prev = node.get();
    liveTemporaries.store(node.get());
    return node.release();
}

void filecalls::forgetTemporary(LiveTemporary* node) {
    if (!node)
        return;
    std::lock_guard lock(changingTemporaries);
    LiveTemporary* next = node->next.load();
    if (node->prev)
        node->prev->next.store(next);
    else
        liveTemporaries.store(next);
    if (next)
        next->prev = node->prev;
    std::unique_ptr<LiveTemporary> gone(node);
}

void removeLiveTemporaries() noexcept {
    for (LiveTemporary* t = liveTemporaries.load(); t; t = t->next.load())
        (void)::unlink(t->path.c_str());
}

namespace {

extern "C" void onEndingSignal(int sig) {
    removeLiveTemporaries();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

void removeLiveTemporariesOnSignals() {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;
        struct sigaction sa {};
        sa.sa_handler = onEndingSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND | SA_RESTART;
        ::sigaction(sig, &sa, nullptr);
    }
}

int removeLeftovers(const std::string& dir, const std::vector<std::string>& scratchNames) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return 0;
    std::vector<std::string> names;
    const std::string_view prefix(kTemporaryPrefix);
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        bool ours = n.size() > prefix.size() && n.compare(0, prefix.size(), prefix) == 0;
        for (const std::string& scratch : scratchNames)
            ours = ours || sameNameIgnoringCase(n, scratch);
        if (ours && isRegularFile(joinPath(dir, n)))
            names.push_back(n);
    }
    ::closedir(d);
    int removed = 0;
    for (const std::string& n : names) {
        std::string path = joinPath(dir, n);
        // A claim still locked belongs to a live run: it stays.
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (free && removeEntry(path))
            ++removed;
        ::close(fd);
    }
    return removed;
}

}  // namespace fakturace
