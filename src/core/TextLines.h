#pragma once
// Text as the data files hold it: lines ended by CR LF (or a lone LF), and
// the DOS end-of-file byte 0x1A after which nothing counts. Pure: the file
// layer reads the bytes, this splits them.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fakturace {

// Old text files may end with the DOS end-of-file byte 0x1A: the text is what
// comes before the first one.
constexpr char kEndOfFileMark = '\x1a';
std::string_view textBeforeEndMark(std::string_view content);

// Splits text into lines at CR LF or a lone LF. A final line without an end
// is a line too; an empty text has no lines.
std::vector<std::string> splitLines(std::string_view text);
// The same split as views into text, into `lines` (emptied first, so one
// vector serves many files).
void splitLineViews(std::string_view text, std::vector<std::string_view>& lines);

// Lines of a file read in order; past the end every line reads empty, so a
// short file reads as empty trailing lines.
class TextLines {
public:
    TextLines() = default;
    explicit TextLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    // The next line, held by this object until it is destroyed.
    const std::string& next();
    bool atEnd() const { return pos_ >= lines_.size(); }
    std::size_t position() const { return pos_; }
    const std::vector<std::string>& all() const { return lines_; }

private:
    std::vector<std::string> lines_;
    std::size_t pos_ = 0;
};

}  // namespace fakturace
