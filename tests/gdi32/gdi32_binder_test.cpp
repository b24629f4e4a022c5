/*
 * Checks gdi32::BindByName from both ends: a name it cannot bind must end in a RuntimeError that
 * carries the name, and each of five drawing calls must come back as a non-null pointer.
 */
#include "dissolve/gdi32/gdi32_binder.h"

#include <gtest/gtest.h>

#include <string>

#include "dissolve/runtime_error.h"

namespace {

TEST(Gdi32Binder, FunctionThatCannotBeBoundIsARuntimeErrorNamingIt) {
    std::string message = "no error";
    try {
        gdi32::BindByName("CreateDissolveBrushNowhere");
    } catch (const RuntimeError& error) {
        message = error.what();
    }
    // Searching from position 0 only accepts a match at the very start; what follows the colon is
    // left open.
    EXPECT_EQ(message.rfind("Cannot find the drawing function CreateDissolveBrushNowhere in the "
                            "system library gdi32.dll: ",
                            0),
              0u)
        << message;
}

TEST(Gdi32Binder, BindsEachOfTheFiveCalls) {
    for (const char* name :
         {"CreateDIBitmap", "CreatePatternBrush", "SelectObject", "BitBlt", "DeleteObject"})
        EXPECT_NE(gdi32::BindByName(name), nullptr) << name;
}

}  // namespace
