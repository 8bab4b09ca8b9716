// The game's version: the title shows it and both programs print it for
// --version. The build sets it from the CMake project's version.
#pragma once
#include <string_view>

namespace tb {

inline constexpr std::string_view version = TENEBRIX_VERSION;

}  // namespace tb
