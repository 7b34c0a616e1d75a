// Writes the program's first full main menu frame, as the console model
// holds it when the menu first waits for a key, to a file: 25 rows of 80
// cells, each the code page 437 character, the text colour and the
// background colour (three bytes). The start-up floor draws this frame.
//
//   fakturace_startup_frame FILE

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/Startup.h"
#include "platform/Paths.h"
#include "BenchPlatform.h"

using namespace fakturace;

namespace {

struct FrameReady {};

// The menu's first wait is the moment the frame is complete.
class FirstWaitKeyboard : public Keyboard {
public:
    bool keyPressed() override { return false; }
    bool awaitKey(int) override { throw FrameReady{}; }
    unsigned char readKey() override { throw FrameReady{}; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = std::filesystem::absolute(argv[1]);
    const std::filesystem::path work = out.string() + ".firm";
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    changeDirectory(work.string());

    BenchPlatform platform;
    FirstWaitKeyboard keys;
    installPlatform({&platform.console, &keys, &platform.clock, &platform.sound, &platform.printer, nullptr});
    try {
        runApplication();
        std::fprintf(stderr, "the menu never waited\n");
        return 1;
    } catch (const FrameReady&) {
    }
    std::ofstream file(out, std::ios::binary);
    for (int y = 1; y <= kScreenRows; ++y)
        for (int x = 1; x <= kScreenColumns; ++x) {
            const Cell& c = platform.console.cell(x, y);
            file.put(static_cast<char>(c.ch)).put(static_cast<char>(c.fg)).put(static_cast<char>(c.bg));
        }
    std::filesystem::remove_all(work);
    return file ? 0 : 1;
}
