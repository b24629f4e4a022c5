/*
 * Isolates a test from the machine's fontconfig setup by building a temporary folder with its own
 * configuration, fonts, rules and cache, and pointing FONTCONFIG_FILE at it until the object is
 * destroyed. Fonts to copy into it are located through the configuration in force at the time, so
 * they must be looked up before the object is made.
 */
#include "tests/text/private_fontconfig.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "dissolve/text/fontconfig_handles.h"

namespace text_test {

namespace fs = std::filesystem;

namespace {

// The temporary stream closes at the end of the statement, so the file is complete before
// fontconfig can read it.
void WriteRules(const fs::path& file, const std::string& rules) {
    std::ofstream(file) << "<?xml version=\"1.0\"?>\n<fontconfig>\n" << rules << "</fontconfig>\n";
}

}  // namespace

fs::path InstalledFont(const std::string& pattern) {
    const text::ConfigHandle config(FcInitLoadConfigAndFonts(), {FcConfigDestroy});
    const text::PatternHandle wanted(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())),
                                     {FcPatternDestroy});
    // FcFontMatch expects both substitutions to have been applied to the pattern first.
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const text::PatternHandle match(FcFontMatch(config.get(), wanted.get(), &result),
                                    {FcPatternDestroy});
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        ADD_FAILURE() << "no font installed for " << pattern;
        return {};
    }
    // The string belongs to the matched pattern; the returned path copies it before the handle
    // frees that.
    return reinterpret_cast<const char*>(file);
}

// The process id and the object's address keep apart test programs running at once and objects
// alive together.
PrivateFontconfig::PrivateFontconfig(const std::string& rules, bool with_font_folder)
    : root_(fs::temp_directory_path() / ("text_test_fontconfig_" + std::to_string(getpid()) + "_" +
                                         std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
    fs::create_directories(root_ / "fonts");
    fs::create_directories(root_ / "conf.d");
    const std::string folder =
        with_font_folder ? "<dir>" + (root_ / "fonts").string() + "</dir>\n" : "";
    WriteRules(root_ / "fonts.conf", folder + "<cachedir>" + (root_ / "cache").string() +
                                         "</cachedir>\n" + rules +
                                         "<include ignore_missing=\"yes\">" +
                                         (root_ / "conf.d").string() + "</include>\n");
    // Set last, when the files it leads to exist. The variable is process-wide, so use one object
    // at a time.
    setenv("FONTCONFIG_FILE", (root_ / "fonts.conf").c_str(), 1);
}

PrivateFontconfig::~PrivateFontconfig() {
    unsetenv("FONTCONFIG_FILE");
    // Selects the overload that reports errors instead of throwing, as a destructor must not
    // throw.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

fs::path PrivateFontconfig::install(const fs::path& font) const {
    const fs::path copy = fonts() / font.filename();
    // Throws if a font of the same file name is already there.
    fs::copy_file(font, copy);
    return copy;
}

void PrivateFontconfig::add_rule_file(const std::string& name, const std::string& rules) const {
    WriteRules(root_ / "conf.d" / name, rules);
}

}  // namespace text_test
