/*
 * Puts together the message of a failed system operation and returns it as an exception, which the
 * caller has to throw; Sentence gets the whole text last, so the pieces are joined without a
 * capital or full stop of their own.
 */
#include "dissolve/system/failure_text.h"

#include "dissolve/runtime_error.h"

namespace {

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

}  // namespace

RuntimeError SystemFailure(std::string_view action, std::string_view what, const std::string& path,
                           std::string_view reason) {
    return RuntimeError(Sentence("cannot " + std::string(action) + " " + std::string(what) + " " +
                                 Quoted(path) + ": " + std::string(reason)));
}

// `what` opens the sentence here, so "the log file" comes out as "The log file".
RuntimeError NotARegularFile(std::string_view what, const std::string& path) {
    return RuntimeError(
        Sentence(std::string(what) + " " + Quoted(path) + " is not a regular file"));
}

RuntimeError LockedByAnother(std::string_view what, const std::string& path, int seconds) {
    return RuntimeError(Sentence(std::string(what) + " " + Quoted(path) +
                                 " is locked by another program, which has held it for " +
                                 std::to_string(seconds) + " seconds"));
}
