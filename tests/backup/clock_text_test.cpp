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
    EXPECT_EQ(BackupLogLine(text.date, text.time), line_of_example);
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

// A German locale compiled by the test itself from the system's locale
// sources, so that nothing needs to be installed beyond those.
class GermanLocale : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        std::string command =
            "localedef -i de_DE -f UTF-8 '" + (*folder_ / "de_DE.UTF-8").string() + "' 2>&1";
        built_ = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(built_) << "localedef could not build de_DE.UTF-8 (Debian package locales)";
        setenv("LOCPATH", folder_->path().c_str(), 1);
    }
    void TearDown() override { unsetenv("LOCPATH"); }

    static TempFolder* folder_;
    static bool built_;
};

TempFolder* GermanLocale::folder_ = nullptr;
bool GermanLocale::built_ = false;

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

}  // namespace
