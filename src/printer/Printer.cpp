#include "printer/Printer.h"

#include <string>

#include "escp/ControlCodes.h"
#include "platform/Platform.h"
#include "screen/Kit.h"

namespace fakturace {

// The primitives only hand bytes to the printer port; where "LPT1" leads and
// how a printout reaches it is the port's business.

namespace {

void sendBytes(std::string_view bytes) { printerPort().send(bytes); }

void sendCode(char code) { sendBytes(std::string_view(&code, 1)); }

constexpr char kLineEnd[] = {escp::CR, escp::LF};

}  // namespace

// Texts go out exactly as held, code page 437 bytes without translation, and
// whole, so no byte of a document is lost.
void printText(std::string_view text) {
    if (!text.empty())
        sendBytes(text);
}

void printLine(std::string_view text) {
    printText(text);
    sendBytes(std::string_view(kLineEnd, sizeof kLineEnd));
}

void printLineFeed() { sendCode(escp::LF); }
void printBell() { sendCode(escp::BEL); }
void printWideOn() { sendCode(escp::SO); }
void printWideOff() { sendCode(escp::DC4); }

void printDoubleStrikeOn() { sendBytes(escp::command(escp::DoubleStrikeOn)); }
void printDoubleStrikeOff() { sendBytes(escp::command(escp::DoubleStrikeOff)); }

void printCondensedOn() { sendCode(escp::SI); }
void printCondensedOff() { sendCode(escp::DC2); }

// The character count times; nothing for 0 or a negative count. The run goes
// to the port in one piece: the bytes are the same as one character at a time.
void printRepeat(int count, char ch) {
    if (count > 0)
        sendBytes(std::string(static_cast<std::size_t>(count), ch));
}

void preparePrinter() {
    // A key typed ahead (one only) must not answer the prompt.
    if (keyboard().keyPressed())
        keyboard().readKey();
    drawTitledWindow({.left = 23, .top = 11, .right = 56, .bottom = 15}, "Priprava tisku");
    console().setTextColor(color::Black);
    writeAt(26, 12, "Zapnete a pripravte tiskarnu");
    writeAt(24, 13, "(lepsi je tisknout mimo Windows)");
    writeAt(27, 14, "Stisknete lib.klavesu ...");
    keyboard().readKey();
    clearWorkArea();
    // The printout's bytes are collected from here to endPrintout; a job left
    // open by an earlier printout is handed over by the port first.
    printerPort().beginJob();
}

void namePrintout(std::string_view name) { printerPort().nameJob(name); }

bool printingAbortRequested() {
    bool stop = false;
    if (keyboard().keyPressed())
        stop = keyboard().readKey() == '0';
    // Drawn on every call, so the box stays up for the whole printout.
    drawTitledWindow({.left = 28, .top = 10, .right = 51, .bottom = 13}, "Tisk");
    console().setTextColor(color::Black);
    writeAt(33, 11, "Probiha tisk ...");
    writeAt(29, 12, "Pro ukonceni tisku - 0");
    // The check itself never waits; the box reaches the screen at a steady
    // pace during a long printout.
    presentIfDue();
    return stop;
}

void endPrintout() { printerPort().endJob(); }

bool playDocument(const Document& document) {
    using Kind = DocumentPiece::Kind;
    for (const DocumentPiece& p : document) {
        switch (p.kind) {
        case Kind::Text: printText(p.text); break;
        case Kind::Line: printLine(p.text); break;
        case Kind::Repeat: printRepeat(p.count, p.ch); break;
        case Kind::LineFeed: printLineFeed(); break;
        case Kind::WideOn: printWideOn(); break;
        case Kind::WideOff: printWideOff(); break;
        case Kind::DoubleStrikeOn: printDoubleStrikeOn(); break;
        case Kind::DoubleStrikeOff: printDoubleStrikeOff(); break;
        case Kind::CondensedOn: printCondensedOn(); break;
        case Kind::CondensedOff: printCondensedOff(); break;
        case Kind::Bell: printBell(); break;
        case Kind::Check:
            if (printingAbortRequested())
                return false;
            break;
        }
    }
    return true;
}

}  // namespace fakturace
