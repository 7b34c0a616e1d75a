#include "core/TextLines.h"

namespace fakturace {

std::string_view textBeforeEndMark(std::string_view content) {
    return content.substr(0, content.find(kEndOfFileMark));
}

void splitLineViews(std::string_view text, std::vector<std::string_view>& lines) {
    lines.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        std::size_t end = lf;
        if (end > start && text[end - 1] == '\r')
            --end;
        lines.push_back(text.substr(start, end - start));
        start = lf + 1;
    }
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string_view> views;
    splitLineViews(text, views);
    return {views.begin(), views.end()};
}

const std::string& TextLines::next() {
    static const std::string empty;
    if (pos_ >= lines_.size())
        return empty;
    return lines_[pos_++];
}

}  // namespace fakturace
