#include "dissolve/system/clock.h"
#include "backup/log_line.h"

#include "tests/system/clock_reading.h"
#include "tests/system/test_files.h"

#include <clocale>
#include <gtest/gtest.h>

namespace {

struct ClockCase {
    std::tm reading;
    const char* date;
    const char* time;
};

// Formats each case, and the reading of 18 November 1996, 22:35:12 as a
// whole log line.
void ExpectClockTexts(const std::vector<ClockCase>& cases, const std::string& line_of_example) {
    for (const ClockCase& c : cases) {
        ClockText text = FormatClock(c.reading);
        EXPECT_EQ(text.date, c.date);
        EXPECT_EQ(text.time, c.time);
    }
    ClockText text = FormatClock(ClockReading(1996, 11, 18, 22, 35, 12));
    EXPECT_EQ(BackupLogLine(text), line_of_example);
}

// Switches LC_TIME for one test and back to "C" afterwards.
class TimeLocale {
public:
    explicit TimeLocale(const char* name) : ok_(std::setlocale(LC_TIME, name) != nullptr) {}
    ~TimeLocale() { std::setlocale(LC_TIME, "C"); }
    bool ok() const { return ok_; }

private:
    bool ok_;
};

TEST(FormatClock, CLocaleIncludingBothSidesOfMidnight) {
    TimeLocale locale("C");
    ASSERT_TRUE(locale.ok());
    ExpectClockTexts(
        {
            {ClockReading(1996, 12, 31, 23, 59, 59), "12/31/96", "23:59:59"},
            {ClockReading(1997, 1, 1, 0, 0, 0), "01/01/97", "00:00:00"},
            {ClockReading(2004, 2, 29, 7, 5, 9), "02/29/04", "07:05:09"},
        },
        "Your last backup was on     11/18/96      at            22:35:12\r\n");
}

// Locales compiled by the test itself from the system's locale sources, so
// that nothing needs to be installed beyond those.
class CompiledLocales : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        built_ = true;
        for (const char* name : {"de_DE", "en_US", "ja_JP", "ko_KR", "fa_IR"}) {
            std::string command = std::string("localedef -i ") + name + " -f UTF-8 '" +
                                  (*folder_ / (std::string(name) + ".UTF-8")).string() +
                                  "' >/dev/null 2>&1";
            built_ = built_ && std::system(command.c_str()) == 0;
        }
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(built_) << "localedef could not build the locales (Debian package locales)";
        setenv("LOCPATH", folder_->path().c_str(), 1);
    }
    void TearDown() override { unsetenv("LOCPATH"); }

    static TempFolder* folder_;
    static bool built_;
};

TempFolder* CompiledLocales::folder_ = nullptr;
bool CompiledLocales::built_ = false;

using GermanLocale = CompiledLocales;

TEST_F(GermanLocale, FollowsTheLocaleInEffect) {
    TimeLocale locale("de_DE.UTF-8");
    ASSERT_TRUE(locale.ok());
    ExpectClockTexts(
        {
            {ClockReading(1996, 12, 31, 23, 59, 59), "31.12.1996", "23:59:59"},
            {ClockReading(1997, 1, 1, 0, 0, 0), "01.01.1997", "00:00:00"},
        },
        "Your last backup was on     18.11.1996    at            22:35:12\r\n");
}

// The column, counted in characters from 1, at which `piece` starts in a
// UTF-8 `line`, searched from byte `from`.
std::size_t CharacterColumn(const std::string& line, const std::string& piece,
                            std::size_t from = 0) {
    const std::size_t at = line.find(piece, from);
    if (at == std::string::npos) return 0;
    std::size_t column = 1;
    for (std::size_t i = 0; i < at; ++i) column += (line[i] & 0xC0) != 0x80;
    return column;
}

// Dates and times whose text is longer in bytes than in characters still
// start each item at its zone: a zone is 14 characters, not 14 bytes.
TEST_F(CompiledLocales, ItemsStartAtColumns1_29_43_57InEveryUtf8Locale) {
    for (const char* name : {"en_US.UTF-8", "ja_JP.UTF-8", "ko_KR.UTF-8", "fa_IR.UTF-8"}) {
        TimeLocale locale(name);
        ASSERT_TRUE(locale.ok()) << name;
        const ClockText text = FormatClock(ClockReading(2026, 12, 21, 22, 35, 12));
        EXPECT_TRUE(text.utf8) << name;
        const std::string line = BackupLogLine(text);
        const std::size_t date_end = line.find(text.date) + text.date.size();
        EXPECT_EQ(CharacterColumn(line, "Your last backup was on"), 1u) << name;
        EXPECT_EQ(CharacterColumn(line, text.date), 29u) << name << ": " << line;
        EXPECT_EQ(CharacterColumn(line, " at ", date_end) + 1, 43u) << name << ": " << line;
        EXPECT_EQ(CharacterColumn(line, text.time, date_end), 57u) << name << ": " << line;
    }
}

}  // namespace
