/*
 * Checks that a string looks like an http or https address, then passes it to SDL to open, or in a
 * headless run adds it to a list that callers can read and clear.
 */
#include "platform/url.h"

#include <SDL.h>

#include <cctype>
#include <iostream>

#include "platform/runtime.h"

namespace tb {
namespace {

std::vector<std::string> g_calls;

bool web_address(std::string_view url) {
    auto lower_starts = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (char(std::tolower(static_cast<unsigned char>(url[i]))) != prefix[i]) return false;
        return true;
    };
    if (!lower_starts("http://") && !lower_starts("https://")) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;  // no spaces or control characters
    return true;
}

}  // namespace

bool url_open(std::string_view url) {
    if (!web_address(url)) {
        std::cerr << "Tenebrix: not opening \"" << url << "\": not a web address\n";
        return false;
    }
    if (runtime().headless) {
        g_calls.emplace_back(url);
        return true;
    }
    // The copy supplies the terminating zero that a string_view does not promise.
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        std::cerr << "Tenebrix: could not open " << url << ": " << SDL_GetError() << "\n";
        return false;
    }
    return true;
}

const std::vector<std::string>& url_open_calls() { return g_calls; }
void clear_url_open_calls() { g_calls.clear(); }

}  // namespace tb
