// Font files and configurations of the tests' own. Paths of installed fonts
// come from fontconfig, never from a folder written into a test, since
// distributions move them.
#pragma once

#include <filesystem>
#include <string>

#include "dissolve/toolkit/toolkit.h"

namespace text_test {

// The file of an installed font, as the system's own configuration matches
// it: e.g. "Liberation Sans:bold". Fails the test when none is installed.
std::filesystem::path InstalledFont(const std::string& pattern);

// The designed face's raster strikes where Debian installs them.
inline const std::filesystem::path kWineSansSerif = "/usr/share/wine/fonts/sserife.fon";

// While it lives, fontconfig loads a configuration of its own from a
// temporary folder: its main file names the font folder "fonts" (unless
// told otherwise), a cache folder, the rules given, and includes the
// folder "conf.d".
class PrivateFontconfig {
public:
    explicit PrivateFontconfig(const std::string& rules = "", bool with_font_folder = true);
    ~PrivateFontconfig();
    PrivateFontconfig(const PrivateFontconfig&) = delete;
    PrivateFontconfig& operator=(const PrivateFontconfig&) = delete;

    // Copies `font` into the font folder; returns the copy's path.
    std::filesystem::path install(const std::filesystem::path& font) const;
    // Writes a rule file into conf.d.
    void add_rule_file(const std::string& name, const std::string& rules) const;
    std::filesystem::path fonts() const { return root_ / "fonts"; }

private:
    std::filesystem::path root_;
};

}  // namespace text_test
