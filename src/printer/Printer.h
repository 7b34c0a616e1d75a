#pragma once
// The printer channel: primitives that send text and ESC/P codes to "LPT1",
// the preparation prompt and the printing box with its stop key 0.

#include <string_view>

#include "core/Document.h"

namespace fakturace {

// Texts are sent byte for byte (code page 437, nothing translated) and whole,
// however long they are.
void printText(std::string_view text);
// The text, then CR LF.
void printLine(std::string_view text);
void printLineFeed();
void printBell();
void printWideOn();
void printWideOff();
void printDoubleStrikeOn();
void printDoubleStrikeOff();
void printCondensedOn();
void printCondensedOff();
// The character count times; nothing when count is 0 or less.
void printRepeat(int count, char ch);

// Shown once before a printout; starts the printout's job.
void preparePrinter();
// Names the printout started by preparePrinter after its document, such as
// "faktura-17-2026" (letters, digits and '-'); a PDF made of it is named so.
void namePrintout(std::string_view name);
// True when the operator pressed 0; draws the "Tisk" box on every call.
bool printingAbortRequested();
// Ends the printout's job (completed or stopped): its bytes are handed over
// to the printer as one stream.
void endPrintout();

// Sends the document's pieces in order with the primitives above. At each
// check piece it asks printingAbortRequested and stops there when the
// operator pressed 0. True when the whole document went out. The job is
// neither begun nor ended here.
bool playDocument(const Document& document);

}  // namespace fakturace
