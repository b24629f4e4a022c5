// The system's reason for a failure, as every report of the Windows build
// gives it.
#include <gtest/gtest.h>

#include <windows.h>

#include "dissolve/system/win32/win32_text.h"

namespace {

TEST(SystemErrorText, IsTheSystemsOwnTextWithoutItsLineEndAndNeverReadsAsSuccess) {
    const std::string not_found = SystemErrorText(ERROR_FILE_NOT_FOUND);
    // Wine's "File not found", Windows' "The system cannot find the file specified".
    ASSERT_FALSE(not_found.empty());
    EXPECT_NE(not_found.rfind("error ", 0), 0u) << not_found;
    EXPECT_NE(not_found.back(), '\n');
    EXPECT_NE(not_found.back(), '.');
    // A call that failed without setting a code; Wine's own text for 0 is
    // "Success", Windows' "The operation completed successfully".
    const std::string none = SystemErrorText(ERROR_SUCCESS);
    EXPECT_EQ(none.find("uccess"), std::string::npos) << none;
    EXPECT_EQ(none, "the system gave no reason");
    EXPECT_EQ(SystemErrorText(0x2FFFFFFF), "error 805306367");
}

}  // namespace
