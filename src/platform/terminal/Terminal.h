#pragma once
// The terminal backend on ncursesw: presents the console model, reads keys,
// sounds tones, and restores the terminal on every way out.

#include <deque>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/terminal/OutputMap.h"

namespace fakturace {

class Terminal : public Display, public Keyboard, public Sound {
public:
    // Nothing, with a reason, when the terminal cannot be used.
    static std::unique_ptr<Terminal> open(std::string& error);
    ~Terminal() override;

    void present(const Console& console) override;
    bool keyPressed() override;
    bool awaitKey(int milliseconds) override;
    unsigned char readKey() override;
    void toneOn(int hertz) override;
    void toneOff() override;

    // Gives the terminal back: modes restored, cursor shown. With
    // clearScreen the screen is left empty with the cursor at the top left.
    void close(bool clearScreen);

private:
    Terminal() = default;
    // Takes every key the terminal has already sent; true when one was new.
    bool fetch();
    // Acts on what the signal handlers noted: a continue after a stop, a
    // changed window size.
    void handleSignals();
    void handleResize();
    void repaintAll();
    void initColourPairs();

    std::deque<unsigned char> pending_;
    const Console* lastConsole_ = nullptr;
    bool open_ = false;
    bool tooSmall_ = false;
    ColourTier tier_ = ColourTier::Eight;
    std::array<Glyph, 256> glyphs_{};
    bool toneSounding_ = false;
    int speakerFd_ = -1;
    std::uint64_t presentedRevision_ = ~0ull;
    Cell shadow_[kScreenRows][kScreenColumns]{};
    bool shadowValid_ = false;
    bool cursorShown_ = false;
};

}  // namespace fakturace
