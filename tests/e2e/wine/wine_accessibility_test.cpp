// Backup.exe under Wine as a screen reader reads it through the system's
// accessibility interfaces (MSAA): the Windows build's accessibility probe,
// run beside it, gives each object's name, role, description, states and
// the focus.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <sstream>

#include "tests/e2e/expect/bmp_image.h"
#include "tests/e2e/harness/poll.h"
#include "tests/e2e/wine/wine_desk.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// ROLE_SYSTEM_* values: what the window and its own picture areas say they
// are. The real controls are the system's to describe.
constexpr int kRoleDialog = 18;
constexpr int kRoleGraphic = 40;

struct AccessibleObject {
    std::string name;
    int role;
    std::string description;
    std::string states;
    bool operator==(const AccessibleObject&) const = default;
};

std::ostream& operator<<(std::ostream& out, const AccessibleObject& object) {
    return out << '"' << object.name << "\" role " << object.role << " \"" << object.description
               << "\" [" << object.states << ']';
}

struct Reading {
    std::optional<AccessibleObject> window;
    std::vector<AccessibleObject> children;
    std::string focus;
};

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '|');) fields.push_back(field);
    if (!line.empty() && line.back() == '|') fields.emplace_back();
    return fields;
}

Reading Parse(const std::string& report) {
    Reading reading;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // a Windows text stream
        const std::vector<std::string> f = Fields(line);
        if (f.size() == 2 && f[0] == "focus") reading.focus = f[1];
        if (f.size() != 5) continue;
        const AccessibleObject object{f[1], std::stoi(f[2]), f[3], f[4]};
        if (f[0] == "window") reading.window = object;
        if (f[0] == "child") reading.children.push_back(object);
    }
    return reading;
}

// What the probe reads of the window titled `title`; a test failure and an
// empty reading when it does not end well.
Reading Read(WineDesk& desk, const std::string& title) {
    std::vector<std::string> argv =
        desk.wine_command(WindowsBuild() / "tests" / "wine" / "accessibility_probe.exe");
    argv.push_back(title);
    auto probe = desk.session.start(std::move(argv));
    const auto status = probe->wait_for_exit(20s);
    EXPECT_TRUE(status && status->code == 0) << probe->stderr_text();
    return status && status->code == 0 ? Parse(probe->stderr_text()) : Reading{};
}

const AccessibleObject* Named(const Reading& reading, const std::string& name) {
    for (const AccessibleObject& child : reading.children)
        if (child.name == name) return &child;
    return nullptr;
}

TEST(WineAccessibility, WindowAndPicturesReadWithNameRoleStatesAndFocus) {
    WineDesk desk;
    desk.install_backup_program();
    const Image logo = ReadBmp(fs::path(E2E_ASSETS) / "logo.bmp");
    const Running run = desk.start("Backup", logo);
    ASSERT_NE(run.window, None);
    const std::string picture = "Quadrel logo, turning into the Quadrel Backup banner";
    const Reading start = Read(desk, "Backup");
    ASSERT_TRUE(start.window.has_value());
    EXPECT_EQ(*start.window, (AccessibleObject{"Backup Files Now?", kRoleDialog, "", "focusable"}));
    for (const AccessibleObject& expected :
         {AccessibleObject{picture, kRoleGraphic, "", "focusable focused"},
          AccessibleObject{"the Quadrel Backup banner", kRoleGraphic, "", "focusable invisible"}}) {
        const AccessibleObject* found = Named(start, expected.name);
        ASSERT_NE(found, nullptr) << expected.name;
        EXPECT_EQ(*found, expected);
    }
    for (const char* control : {"Backup Files Now?", "No", "Yes"})
        EXPECT_NE(Named(start, control), nullptr) << control;
    EXPECT_EQ(start.focus, picture);
    desk.session.input.press_key(XK_Tab);
    std::string focus;
    EXPECT_TRUE(PollUntil([&] { return (focus = Read(desk, "Backup").focus) == "No"; }, 20s))
        << "the focus after Tab: " << focus;
}

}  // namespace
}  // namespace e2e
