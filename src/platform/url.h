// Opening a web page in the user's browser.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tb {

// The author's page that the title's contact entry opens (a build setting).
inline constexpr std::string_view author_url = TENEBRIX_AUTHOR_URL;

// Opens an http or https address in the system browser (never through a
// shell); other schemes are refused. Headless it only records the call.
// True when the address was handed on.
bool url_open(std::string_view url);
// Every address url_open was given while headless, in order.
const std::vector<std::string>& url_open_calls();
void clear_url_open_calls();

}  // namespace tb
