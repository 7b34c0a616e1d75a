#pragma once
// A document's bytes as a printer would get them, worked out here from the
// ESC/P codes themselves (not through the program's player), and the same
// bytes cut at the document's stop checks.

#include <string>
#include <vector>

#include "core/Document.h"
#include "escp/ControlCodes.h"

namespace fakturace {

inline std::string pieceBytes(const DocumentPiece& p) {
    using Kind = DocumentPiece::Kind;
    switch (p.kind) {
    case Kind::Text: return p.text;
    case Kind::Line: return p.text + escp::CR + escp::LF;
    case Kind::Repeat: return p.count > 0 ? std::string(static_cast<std::size_t>(p.count), p.ch) : std::string();
    case Kind::LineFeed: return {escp::LF};
    case Kind::WideOn: return {escp::SO};
    case Kind::WideOff: return {escp::DC4};
    case Kind::DoubleStrikeOn: return escp::command(escp::DoubleStrikeOn);
    case Kind::DoubleStrikeOff: return escp::command(escp::DoubleStrikeOff);
    case Kind::CondensedOn: return {escp::SI};
    case Kind::CondensedOff: return {escp::DC2};
    case Kind::Bell: return {escp::BEL};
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
