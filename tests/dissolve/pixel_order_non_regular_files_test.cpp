// What must never be read as the pixel order list: FIFOs, devices, folders
// and files whose reading fails. POSIX only: it makes FIFOs and links to
// devices (the Win32 files are tested in tests/system/win32).
#include "dissolve/pixel_order.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dissolve/runtime_error.h"

namespace {

// A private temporary folder, and a descriptor the test keeps open while
// the list is read, such as the far end of a FIFO.
class SpecialFileAtListPath : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/pixel-order-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override {
        release_held();
        std::filesystem::remove_all(folder_);
    }

public:
    void hold(int fd) { held_ = fd; }
    int held() const { return held_; }
    void release_held() {
        if (held_ >= 0) ::close(held_);
        held_ = -1;
    }

protected:
    std::string folder_;
    int held_ = -1;
};

// A whole list on CR LF lines.
std::string WholeList() {
    std::string text;
    for (int i = 0; i < 64; ++i) text += std::to_string((i * 37 + 11) % 64 + 1) + "\r\n";
    return text;
}

// What stands at the list's path, with the message it must give. The FIFOs
// and devices must be refused before anything is read, never waited on: a
// FIFO without a writer blocks an ordinary open, one with an idle writer
// blocks the read, and /dev/zero never ends its first field.
struct PathCase {
    const char* name;
    void (*make)(SpecialFileAtListPath& test, const std::string& path);
    const char* action;  // that failed, as "cannot <action> ..."; "" for a refusal
    const char* reason;  // after `"<path>"`
};

void NothingThere(SpecialFileAtListPath&, const std::string&) {}
void FolderThere(SpecialFileAtListPath&, const std::string& path) {
    std::filesystem::create_directory(path);
}
void FifoWithoutWriter(SpecialFileAtListPath&, const std::string& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}
void FifoWithIdleWriter(SpecialFileAtListPath& test, const std::string& path) {
    FifoWithoutWriter(test, path);
    test.hold(::open(path.c_str(), O_RDWR));
}
void FifoHoldingAWholeList(SpecialFileAtListPath& test, const std::string& path) {
    FifoWithIdleWriter(test, path);
    const std::string list = WholeList();
    ASSERT_EQ(::write(test.held(), list.data(), list.size()), static_cast<ssize_t>(list.size()));
}
void LinkTo(const char* target, const std::string& path) {
    std::filesystem::create_symlink(target, path);
}
void LinkToDevZero(SpecialFileAtListPath&, const std::string& path) {
    LinkTo("/dev/zero", path);
}
void LinkToDevNull(SpecialFileAtListPath&, const std::string& path) {
    LinkTo("/dev/null", path);
}
// A regular file to the system whose reading fails at its start.
void LinkToOwnMemory(SpecialFileAtListPath&, const std::string& path) {
    LinkTo("/proc/self/mem", path);
}

TEST_F(SpecialFileAtListPath, WhatCannotBeReadAsAListIsRefusedNamingThePathAndTheReason) {
    const std::string path = PixelListPath(folder_);
    const PathCase cases[] = {
        {"missing", NothingThere, "open", ": No such file or directory"},
        {"a folder", FolderThere, "open", ": Is a directory"},
        {"FIFO without a writer", FifoWithoutWriter, "", " is not a regular file"},
        {"FIFO with an idle writer", FifoWithIdleWriter, "", " is not a regular file"},
        {"FIFO holding a whole list", FifoHoldingAWholeList, "", " is not a regular file"},
        {"link to /dev/zero", LinkToDevZero, "", " is not a regular file"},
        {"link to /dev/null", LinkToDevNull, "", " is not a regular file"},
        {"unreadable", LinkToOwnMemory, "read", ": Input/output error"},
    };
    for (const PathCase& c : cases) {
        std::filesystem::remove_all(path);
        c.make(*this, path);
        std::string error = "no error";
        try {
            InputFile file = OpenPixelList(path);
            ReadPixelOrder(file);
        } catch (const RuntimeError& caught) {
            error = caught.what();
        }
        const std::string quoted = "he pixel order file \"" + path + "\"";
        const std::string action = *c.action ? "Cannot " + std::string(c.action) + " t" : "T";
        EXPECT_EQ(error, action + quoted + c.reason + ".") << c.name;
        release_held();
    }
}

}  // namespace
