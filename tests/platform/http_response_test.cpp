/*
 * Checks how a response hands out a header: the value is trimmed at both ends, and the name is
 * matched in any letter case.
 */
#include "platform/http_response.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vistaloom {
namespace {

TEST(HttpResponseTest, AHeaderValueComesWithoutTheWhiteSpaceAroundIt) {
    struct Case {
        const char* received;
        const char* read;
    };
    const Case cases[] = {
        {"Sun, 03 Jan 2027 06:42:23 GMT", "Sun, 03 Jan 2027 06:42:23 GMT"},
        {" Sun, 03 Jan 2027 06:42:23 GMT\r", "Sun, 03 Jan 2027 06:42:23 GMT"},
        {"\t\"v7\" \r\n", "\"v7\""},
        {" \r", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        HttpResponse response;
        // The other header comes first, so the lookup must pass over it. A value that trims to
        // nothing still counts as present.
        response.headers = {{"X-Other", "x"}, {"Date", c.received}};
        EXPECT_EQ(response.Header("date"), c.read) << '"' << c.received << '"';
        EXPECT_TRUE(response.HasHeader("DATE"));
    }
}

}  // namespace
}  // namespace vistaloom
