// The one kind of failure the programs report: a run-time error that nothing
// catches until the program's main, which shows it and ends with status 1.
// Its text names what failed in plain words: the file, the field, the reason.
#pragma once

#include <stdexcept>
#include <string>

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(const std::string& message) : std::runtime_error(message) {}
};
