/*
 * Turns the list file into 64 numbers: FileFields refills a buffer, FieldScanner cuts its bytes
 * into fields, and FieldValue converts each one. The scanner keeps its unfinished field and
 * whether the last byte was a CR between calls, so a field or a CR LF may straddle two chunks.
 * ReadPixelOrder drives the chain and throws at the first field that is missing or out of range.
 */
#include "dissolve/pixel_order.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "dissolve/runtime_error.h"
#include "dissolve/system/paths.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// Where the first delimiter of `data` lies, or its size: memchr for each of
// the three, each over what is left before the nearest found so far, so
// that a long field is passed at the speed of memory.
std::size_t NextDelimiter(std::string_view data) {
    std::size_t end = data.size();
    for (const char delimiter : {',', '\n', '\r'}) {
        const void* found = std::memchr(data.data(), delimiter, end);
        if (found) end = static_cast<std::size_t>(static_cast<const char*>(found) - data.data());
    }
    return end;
}

}  // namespace

std::size_t FieldScanner::scan(std::string_view data, std::optional<FieldText>& field) {
    field.reset();
    for (std::size_t i = 0; i < data.size(); ++i) {
        const char c = data[i];
        const bool lf_after_cr = after_cr_ && c == '\n';
        after_cr_ = c == '\r';
        if (lf_after_cr) continue;
        if (c == ',' || c == '\n' || c == '\r') {
            field = take_field();
            return i + 1;
        }
        // Blanks are dropped only before the first other character; later ones take up room in the
        // field.
        if (!field_started_ && IsBlank(c)) continue;
        field_started_ = true;
        // With "1234567," the 5 fills the field at i = 4, the skip moves i to 6, and the loop's
        // own step lands on the comma, which completes the field.
        if (length_ < kFieldWidth) text_[length_++] = c;
        // The rest of a full field is never read: on to its end.
        if (length_ == kFieldWidth) i += NextDelimiter(data.substr(i + 1));
    }
    return data.size();
}

std::optional<FieldText> FieldScanner::finish() {
    if (!field_started_) return std::nullopt;
    return take_field();
}

FieldText FieldScanner::take_field() {
    FieldText done = text_;
    for (int i = length_; i < kFieldWidth; ++i) done[i] = ' ';
    // after_cr_ is left alone, since the next scan still needs it to drop the LF of a CR LF.
    text_ = {};
    length_ = 0;
    field_started_ = false;
    return done;
}

// Digits gather in the mantissa as if there were no point, while scale grows tenfold for each
// fractional one: "-12.5" gives 125 and 10, so -12.5, which rounds to -12. Five characters hold at
// most 99999, which a double represents exactly.
std::optional<std::int16_t> FieldValue(const FieldText& text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    double sign = 1.0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++] == '-' ? -1.0 : 1.0;
    double mantissa = 0.0;
    double scale = 1.0;
    bool in_fraction = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            mantissa = mantissa * 10.0 + (text[i] - '0');
            if (in_fraction) scale *= 10.0;
        } else if (text[i] == '.' && !in_fraction) {
            in_fraction = true;
        } else {
            // Anything else ends the number without an error: "12abc" gives 12, and "1.2.3" is
            // read as 1.2 and gives 1.
            break;
        }
    }
    // The default rounding mode rounds halves to the even neighbour.
    const double rounded = std::nearbyint(sign * mantissa / scale);
    // Tested before the cast, whose result is undefined for a value that does not fit: "40000"
    // returns nothing.
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(rounded);
}

std::string PixelListPath(const std::string& program_folder) {
    return PathInFolder(program_folder, "PixelLst.TXT");
}

InputFile OpenPixelList(const std::string& path) {
    return InputFile(path, "the pixel order file");
}

namespace {

// Pulls fields out of an open file through a small buffer.
class FileFields {
public:
    explicit FileFields(InputFile& file) : file_(file) {}

    // A scan may use up the buffer without completing a field, so this refills until one completes
    // or a read brings nothing. The scanner's leftover is then handed out once, and later calls
    // return nothing.
    std::optional<FieldText> next() {
        std::optional<FieldText> field;
        while (true) {
            if (pending_.empty()) {
                if (at_end_) return std::nullopt;
                fill();
                if (at_end_) return scanner_.finish();
            }
            pending_.remove_prefix(scanner_.scan(pending_, field));
            if (field) return field;
        }
    }

private:
    // Call only when pending_ is empty: it is a view into buffer_, which the read overwrites.
    void fill() {
        const std::size_t got = file_.read(buffer_);
        at_end_ = got == 0;
        pending_ = std::string_view(buffer_.data(), got);
    }

    InputFile& file_;
    FieldScanner scanner_;
    std::array<char, 64 * 1024> buffer_;  // few reads for a long field; filled before use
    std::string_view pending_;
    bool at_end_ = false;
};

}  // namespace

PixelOrderList ReadPixelOrder(InputFile& file) {
    const std::string& path = file.path();
    PixelOrderList order{};
    FileFields fields(file);
    // Counting from 1 leaves entry 0 at zero and lets the messages use the list's own positions.
    for (int i = 1; i <= kPixelOrderLength; ++i) {
        const std::optional<FieldText> field = fields.next();
        if (!field) {
            throw RuntimeError("The pixel order file " + Quoted(path) + " ends before field " +
                               std::to_string(i) + " of " + std::to_string(kPixelOrderLength) +
                               ".");
        }
        const std::optional<std::int16_t> value = FieldValue(*field);
        if (!value) {
            throw RuntimeError("Field " + std::to_string(i) + " of the pixel order file " +
                               Quoted(path) + " (\"" + std::string(field->data(), field->size()) +
                               "\") is outside the range -32768 to 32767.");
        }
        order[i] = *value;
    }
    return order;
}
