#pragma once
// A printed document as a list of pieces: texts, line ends, runs of one
// character, print modes and the places where the operator may stop the
// printout. Builders of documents are pure; one player sends the pieces.

#include <string>
#include <utility>
#include <vector>

namespace fakturace {

struct DocumentPiece {
    enum class Kind {
        Text,      // text, nothing after it
        Line,      // text, then CR LF
        Repeat,    // ch, count times
        LineFeed,  // a single LF
        WideOn,    // print modes
        WideOff,
        DoubleStrikeOn,
        DoubleStrikeOff,
        CondensedOn,
        CondensedOff,
        Bell,
        Check,  // ask whether the operator stopped the printout
    };
    Kind kind = Kind::Text;
    std::string text;
    int count = 0;
    char ch = ' ';
    bool operator==(const DocumentPiece&) const = default;
};

using Document = std::vector<DocumentPiece>;

// Appends pieces to a document, one call per piece.
class DocumentWriter {
public:
    using Kind = DocumentPiece::Kind;

    void text(std::string t) { doc_.push_back({Kind::Text, std::move(t), 0, ' '}); }
    void line(std::string t) { doc_.push_back({Kind::Line, std::move(t), 0, ' '}); }
    // Nothing for a count of 0 or less.
    void repeat(int count, char ch) {
        if (count > 0)
            doc_.push_back({Kind::Repeat, {}, count, ch});
    }
    void lineFeed() { code(Kind::LineFeed); }
    void wideOn() { code(Kind::WideOn); }
    void wideOff() { code(Kind::WideOff); }
    void doubleStrikeOn() { code(Kind::DoubleStrikeOn); }
    void doubleStrikeOff() { code(Kind::DoubleStrikeOff); }
    void condensedOn() { code(Kind::CondensedOn); }
    void condensedOff() { code(Kind::CondensedOff); }
    void bell() { code(Kind::Bell); }
    void check() { code(Kind::Check); }

    const Document& document() const { return doc_; }
    Document take() { return std::move(doc_); }

private:
    void code(Kind k) { doc_.push_back({k, {}, 0, ' '}); }
    Document doc_;
};

}  // namespace fakturace
