/*
 * Checks judge_navigation against a table of URIs, each with a flag for whether a user gesture led
 * to it. Only the page origin itself is allowed, with a query and fragment but with no port and no
 * user part. An http or https link becomes OpenOutside only with a gesture. File, asset, ipc,
 * about, data, blob, javascript and ftp URIs are refused, and so are malformed and empty text.
 */
#include "host/navigation_policy.h"

#include <gtest/gtest.h>

using morvenna::host::judge_navigation;
using morvenna::host::NavigationVerdict;

TEST(NavigationPolicyTest, OnlyThePagesOwnOriginIsShownAndWebLinksTheUserFollowsGoOutside) {
    // One row holds the URI as text, whether the user acted, and the verdict it must get.
    struct Case {
        const char* uri;
        bool user_gesture;
        NavigationVerdict verdict;
    };
    const Case cases[] = {
        {"morvenna://localhost/index.html", false, NavigationVerdict::Allow},
        {"morvenna://localhost/index.html?x=1#pomoc", true, NavigationVerdict::Allow},
        {"morvenna://localhost:8080/index.html", false, NavigationVerdict::Refuse},
        {"morvenna://user@localhost/index.html", false, NavigationVerdict::Refuse},
        {"morvenna://other/index.html", false, NavigationVerdict::Refuse},
        {"file:///etc/passwd", true, NavigationVerdict::Refuse},
        {"file:///home/user/Sprawy/a.json", false, NavigationVerdict::Refuse},
        {"asset://localhost/%2Fhome%2Fuser%2Fa.webm", true, NavigationVerdict::Refuse},
        {"ipc://localhost/get_root", false, NavigationVerdict::Refuse},
        {"about:blank", false, NavigationVerdict::Refuse},
        {"data:text/html,<p>x</p>", true, NavigationVerdict::Refuse},
        {"blob:morvenna://localhost/1234", false, NavigationVerdict::Refuse},
        {"javascript:alert(1)", true, NavigationVerdict::Refuse},
        {"https://example.org/a?b=c", true, NavigationVerdict::OpenOutside},
        {"http://127.0.0.1:8000/", true, NavigationVerdict::OpenOutside},
        {"https://example.org/", false, NavigationVerdict::Refuse},  // a script alone opens nothing
        {"ftp://example.org/", true, NavigationVerdict::Refuse},
        {"not a url", true, NavigationVerdict::Refuse},
        {"", false, NavigationVerdict::Refuse},
    };
    // Each failure names the URI and the gesture flag, so the row can be found.
    for (const Case& c : cases)
        EXPECT_EQ(judge_navigation(c.uri, c.user_gesture), c.verdict) << c.uri << " gesture " << c.user_gesture;
}
