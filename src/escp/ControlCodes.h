#pragma once
// The ESC/P control codes by their names in the printer's manual: what the
// printer primitives send, what the interpreter acts on, what the tests
// expect on the wire.

#include <string>

namespace fakturace::escp {

// Single control codes.
inline constexpr char BEL = 0x07;  // bell
inline constexpr char HT = 0x09;   // horizontal tab
inline constexpr char LF = 0x0a;   // line feed
inline constexpr char VT = 0x0b;   // vertical tab
inline constexpr char FF = 0x0c;   // form feed
inline constexpr char CR = 0x0d;   // carriage return
inline constexpr char SO = 0x0e;   // double width to the end of the line
inline constexpr char SI = 0x0f;   // condensed on
inline constexpr char DC2 = 0x12;  // condensed off
inline constexpr char DC4 = 0x14;  // double width off
inline constexpr char ESC = 0x1b;  // the start of a command
inline constexpr char DEL = 0x7f;  // delete: prints nothing

// The bytes after ESC of the commands that change the print style.
inline constexpr char EmphasizedOn = 'E';
inline constexpr char EmphasizedOff = 'F';
inline constexpr char DoubleStrikeOn = 'G';
inline constexpr char DoubleStrikeOff = 'H';
inline constexpr char DoubleWidth = 'W';     // one parameter: 1 or '1' on, else off
inline constexpr char MasterSelect = '!';    // one parameter: the style bits
inline constexpr char Initialize = '@';      // every style off
inline constexpr char CondensedOn = SI;      // ESC SI, as SI
inline constexpr char DoubleWidthLine = SO;  // ESC SO, as SO

// A command as it goes on the wire: ESC and its byte.
inline std::string command(char code) { return {ESC, code}; }

}  // namespace fakturace::escp
