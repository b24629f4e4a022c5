#include "dissolve/soft/text_wrap.h"

#include <algorithm>

namespace toolkit {

namespace {

using Measure = std::function<int(const std::u32string&)>;

bool IsSeparator(char32_t c) {
    return c == U'/' || c == U'\\';
}

// The longest start of `word` that fits, cut after a separator if one lies
// in it, else after a blank (a quoted path's folder name may hold some),
// else between characters; at least one character.
std::size_t FittingPart(const std::u32string& word, int max_width, const Measure& width_of) {
    std::size_t fits = 1;
    while (fits < word.size() && width_of(word.substr(0, fits + 1)) <= max_width) ++fits;
    if (fits == word.size()) return fits;
    for (const auto breaks_after : {IsSeparator, +[](char32_t c) { return c == U' '; }}) {
        for (std::size_t cut = fits; cut > 0; --cut) {
            if (breaks_after(word[cut - 1])) return cut;
        }
    }
    return fits;
}

// Where the word that starts at `start` ends: at the next blank, but a
// quoted text (a path, which may hold blanks) is one word with what follows
// its closing quote.
std::size_t WordEnd(const std::u32string& paragraph, std::size_t start) {
    std::size_t from = start;
    if (paragraph[start] == U'"') {
        const std::size_t closing = paragraph.find(U'"', start + 1);
        if (closing != std::u32string::npos) from = closing;
    }
    return std::min(paragraph.find(U' ', from), paragraph.size());
}

std::u32string WithoutTrailingBlanks(std::u32string text) {
    while (!text.empty() && text.back() == U' ') text.pop_back();
    return text;
}

void WrapParagraph(const std::u32string& paragraph, int max_width, const Measure& width_of,
                   std::vector<std::u32string>& lines) {
    std::u32string line;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        const std::size_t end = WordEnd(paragraph, i);
        std::u32string word = paragraph.substr(i, end - i);
        i = end + 1;
        const std::u32string joined = line.empty() ? word : line + U' ' + word;
        if (width_of(joined) <= max_width) {
            line = joined;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        while (width_of(word) > max_width) {
            const std::size_t part = FittingPart(word, max_width, width_of);
            lines.push_back(WithoutTrailingBlanks(word.substr(0, part)));
            word.erase(0, part);
        }
        line = word;
    }
    lines.push_back(line);
}

}  // namespace

std::vector<std::u32string> WrapText(const std::u32string& text, int max_width,
                                     const Measure& width_of) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        WrapParagraph(text.substr(start, end - start), max_width, width_of, lines);
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace toolkit
