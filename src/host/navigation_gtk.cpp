// The window's navigation rule (navigation_policy.h) applied to the web view:
// every navigation and new-window request is judged before WebKit acts on it.

#include <cstdio>
#include <string>

#include <webkit2/webkit2.h>

#include "host/navigation_policy.h"
#include "host/window_hooks_gtk.h"
#include "media_access/media_commands.h"

namespace morvenna::host {
namespace {

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return FALSE;  // responses keep WebKit's own handling
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    const std::string target = uri ? uri : "";
    const NavigationVerdict verdict = judge_navigation(target, webkit_navigation_action_is_user_gesture(action));
    // The page opens no windows of its own.
    if (verdict == NavigationVerdict::Allow && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    webkit_policy_decision_ignore(decision);
    if (verdict == NavigationVerdict::OpenOutside) {
        if (const Status opened = media_access::open_url(target); !opened)
            std::fprintf(stderr, "morvenna: %s\n", opened.error().message.c_str());
    } else {
        std::fprintf(stderr, "morvenna: navigation refused: %s\n", target.c_str());
    }
    return TRUE;
}

const bool registered = add_window_created_hook([](const MainWindow& main) {
    g_signal_connect(main.web_view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
});

}  // namespace
}  // namespace morvenna::host
