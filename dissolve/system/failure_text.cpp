#include "dissolve/system/failure_text.h"

namespace {

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

}  // namespace

RuntimeError SystemFailure(std::string_view action, std::string_view what, const std::string& path,
                           std::string_view reason) {
    return RuntimeError("cannot " + std::string(action) + " " + std::string(what) + " " +
                        Quoted(path) + ": " + std::string(reason));
}

RuntimeError NotARegularFile(std::string_view what, const std::string& path) {
    return RuntimeError(std::string(what) + " " + Quoted(path) + " is not a regular file");
}
