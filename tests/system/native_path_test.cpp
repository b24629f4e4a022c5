#include "dissolve/system/paths.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* windows;
    const char* native;
};

TEST(NativePath, TurnsWindowsPathsIntoPosixOnes) {
    const PathCase cases[] = {
        {"c:\\backup\\program\\backup.com", "/backup/program/backup.com"},
        {"C:\\backup\\log\\backup.log", "/backup/log/backup.log"},
        {"z:\\Mixed\\Case.TXT", "/Mixed/Case.TXT"},
        {"C:/already/forward", "/already/forward"},
        {"C:\\", "/"},
        {"C:", "/"},
        {"c:name.txt", "/name.txt"},
        {"\\rooted\\no drive", "/rooted/no drive"},
        {"relative\\file.txt", "relative/file.txt"},
        {"PixelLst.TXT", "PixelLst.TXT"},
        {"", ""},
        // Only a single ASCII letter before the colon is a drive.
        {"1:\\x", "1:/x"},
        {"cd:\\x", "cd:/x"},
        {"@:\\x", "@:/x"},
        {"[:\\x", "[:/x"},
        // A colon further on is an ordinary character of a name.
        {"\\dir\\c:\\x", "/dir/c:/x"},
        {"C:\\a\\\\b\\", "/a//b/"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(NativePath(c.windows), c.native) << "for " << c.windows;
}

}  // namespace
