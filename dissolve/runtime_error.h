// The one kind of failure the programs report: a run-time error that nothing
// catches until the program's main, which shows it and ends with status 1.
// Its text names what failed in plain words (the file, the field, the
// reason) in sentences: each starts with a capital letter and ends in a full
// stop.
#pragma once

#include <stdexcept>
#include <string>

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(const std::string& message) : std::runtime_error(message) {}
};

// `text` as a sentence: its first letter a capital (ASCII), a full stop at
// its end unless one is there. For texts put together from parts, such as a
// reason the system gives.
inline std::string Sentence(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    if (text.empty() || text.back() != '.') text += '.';
    return text;
}
