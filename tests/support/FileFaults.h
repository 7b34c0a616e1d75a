#pragma once
// Faults of the file layer for tests, through its one fault hook.

#include <cerrno>
#include <functional>
#include <string>

#include "platform/Files.h"

namespace fakturace {

// While it lives, every call of one kind fails with an errno; by default
// every data write fails as on a full medium.
class FileFault {
public:
    explicit FileFault(FileOp op = FileOp::Write, int error = ENOSPC) {
        setFileFaultHook([op, error](FileOp called, const std::string&) { return called == op ? error : 0; });
    }
    explicit FileFault(FileFaultHook hook) { setFileFaultHook(std::move(hook)); }
    ~FileFault() { setFileFaultHook({}); }
    FileFault(const FileFault&) = delete;
    FileFault& operator=(const FileFault&) = delete;
};

// Installs a hook that fails every data write with ENOSPC, as a full medium
// would, until the hook is removed with setFileFaultHook({}).
inline void failWritesLikeAFullDisk() {
    setFileFaultHook([](FileOp op, const std::string&) { return op == FileOp::Write ? ENOSPC : 0; });
}

}  // namespace fakturace
