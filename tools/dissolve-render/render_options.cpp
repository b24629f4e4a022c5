/*
 * Turns the arguments into RenderOptions in one pass, then checks the result as a whole. The order
 * of the options does not matter, and a repeated one replaces its earlier value. Every complaint
 * is thrown as a UsageError.
 */
#include "tools/dissolve-render/render_options.h"

#include <charconv>

namespace {

// from_chars stops at the first character that does not fit, so `end` must reach the end of the
// text: "7x" is refused, and so are "" and " 7".
int ParseStep(const std::string& text) {
    int step = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), step);
    if (error != std::errc() || end != text.data() + text.size() || step < 0 || step > 25) {
        throw UsageError("--step takes a whole number from 0 to 25, not \"" + text + "\"");
    }
    return step;
}

}  // namespace

RenderOptions ParseRenderOptions(const std::vector<std::string>& arguments) {
    RenderOptions options;
    bool all = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--all") {
            all = true;
            continue;
        }
        // Points at the field to fill; null means --step or an unknown name, which the next line
        // tells apart.
        std::string* value = name == "--from"    ? &options.from
                             : name == "--to"    ? &options.to
                             : name == "--order" ? &options.order
                             : name == "--out"   ? &options.out
                                                 : nullptr;
        if (!value && name != "--step") throw UsageError("unknown argument \"" + name + "\"");
        if (i + 1 == arguments.size()) throw UsageError(name + " needs a value");
        // Moves past the value, whatever it looks like, so the loop does not take it for an
        // option.
        const std::string& text = arguments[++i];
        if (value) {
            *value = text;
        } else {
            options.step = ParseStep(text);
        }
    }
    for (const auto& [name, value] : {std::pair{"--from", &options.from},
                                      {"--to", &options.to},
                                      {"--order", &options.order},
                                      {"--out", &options.out}}) {
        // An empty value counts as missing, even when the option was given.
        if (value->empty()) throw UsageError(std::string(name) + " is missing");
    }
    // Equal means both were given or neither.
    if (all == options.step.has_value()) throw UsageError("give either --step N or --all");
    return options;
}
