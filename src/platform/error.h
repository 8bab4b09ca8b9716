// A failure the runner cannot recover from: a missing asset, an access to a
// destroyed instance, a programming error in the game. The mains turn it into
// one clear message and a non-zero exit; tests can expect it.
#pragma once
#include <stdexcept>
#include <string>

namespace tb {

class RunnerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void fatal(const std::string& message) { throw RunnerError(message); }

}  // namespace tb
