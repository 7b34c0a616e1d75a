#pragma once
// The questions of the catalogue dialogs: the file-name question with its
// list of existing item files, the overwrite warning, the three question
// forms and the twelve item questions. Every question leaves the console
// window set to the whole screen and the work area cleared.

#include <initializer_list>
#include <string>
#include <string_view>

#include "screen/Kit.h"

namespace fakturace {

struct ItemHint {
    int x, y;
    const char* text;
};

// A titled window with a one-row white-on-black field; one line read as typed.
std::string promptText(const Rect& window, std::string_view title, const Rect& field);
// A titled window with black hint lines; true when the key read was "0".
bool promptChoice(const Rect& window, std::string_view title, std::initializer_list<ItemHint> hints);
// A titled window with the number field at columns 35..45 of row 11; the
// number is read until valid, clamped to 1..maximum and rounded half to even.
int promptNumber(const Rect& window, std::string_view title, int maximum);

// The file name typed for an item (empty when none); "*.*" lists the files
// and asks again.
std::string askFileName();
// The plain files of NABIDKA, 64 names a page; returns after the last page.
void showItemFiles();
// The "file already exists" warning; returns the key pressed ("0" replaces).
unsigned char confirmOverwrite();

std::string askItemName();
bool askProductOrService();  // true for a product
std::string askLicence();
int askCdCount();
int askPrice();
std::string askMaterialPolicy();
std::string askMaterialKind();
std::string askOwnMaterialName();
std::string askPriceBasis();
std::string askUnitName();
int askUnitCount();

}  // namespace fakturace
