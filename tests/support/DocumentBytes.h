#pragma once
// A document's bytes as a printer would get them, worked out here from the
// ESC/P codes themselves (not through the program's player), and the same
// bytes cut at the document's stop checks.

#include <string>
#include <vector>

#include "core/Document.h"

namespace fakturace {

inline std::string pieceBytes(const DocumentPiece& p) {
    using Kind = DocumentPiece::Kind;
    switch (p.kind) {
    case Kind::Text: return p.text;
    case Kind::Line: return p.text + "\r\n";
    case Kind::Repeat: return p.count > 0 ? std::string(static_cast<std::size_t>(p.count), p.ch) : std::string();
    case Kind::LineFeed: return "\n";
    case Kind::WideOn: return "\x0e";
    case Kind::WideOff: return "\x14";
    case Kind::DoubleStrikeOn: return "\x1bG";
    case Kind::DoubleStrikeOff: return "\x1bH";
    case Kind::CondensedOn: return "\x0f";
    case Kind::CondensedOff: return "\x12";
    case Kind::Bell: return "\x07";
    case Kind::Check: return "";
    }
    return "";
}

inline std::string documentBytes(const Document& document) {
    std::string out;
    for (const DocumentPiece& p : document)
        out += pieceBytes(p);
    return out;
}

// The bytes before the first check, between each two checks and after the
// last one: checks + 1 parts.
inline std::vector<std::string> partsBetweenChecks(const Document& document) {
    std::vector<std::string> parts(1);
    for (const DocumentPiece& p : document) {
        if (p.kind == DocumentPiece::Kind::Check)
            parts.emplace_back();
        else
            parts.back() += pieceBytes(p);
    }
    return parts;
}

}  // namespace fakturace
