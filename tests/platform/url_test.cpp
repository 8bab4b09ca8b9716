/*
 * Checks which addresses url_open accepts when headless, both by its return value and by the list
 * of calls it records.
 */
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "platform/url.h"

namespace tb {
namespace {

TEST(UrlOpen, HeadlessRecordsWebAddressesOnly) {
    Runtime rt;  // headless
    RuntimeScope scope(rt);
    clear_url_open_calls();
    EXPECT_TRUE(url_open(author_url));
    EXPECT_TRUE(url_open("HTTP://example.invalid/a?b=c"));
    for (const char* bad : {"", "http://", "file:///etc/passwd", "javascript:alert(1)", "--help", "https://a b",
                            "https://a\nb", "ftp://example.invalid/"})
        EXPECT_FALSE(url_open(bad)) << bad;
    // Accepted addresses are kept in call order and as written, capital scheme included; refused
    // ones leave no entry.
    EXPECT_EQ(url_open_calls(), (std::vector<std::string>{std::string(author_url), "HTTP://example.invalid/a?b=c"}));
    clear_url_open_calls();
    EXPECT_TRUE(url_open_calls().empty());
}

}  // namespace
}  // namespace tb
