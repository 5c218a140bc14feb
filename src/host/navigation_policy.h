#pragma once

// Where the window's frames may go. The window only ever shows the page's own
// origin: a document of any other origin would have no bridge, yet could
// read local files and would no longer be the application. Web links the
// user follows open in the system browser instead, as `open_url` does.

#include <string_view>

namespace morvenna::host {

enum class NavigationVerdict {
    Allow,        // the page's own origin
    OpenOutside,  // an http or https address the user chose: the system browser
    Refuse,       // anything else: the window stays where it is
};

// `uri` is where a frame is asked to go; `user_gesture` whether a click or a
// key press of the user asked for it (a script alone never opens the browser).
[[nodiscard]] NavigationVerdict judge_navigation(std::string_view uri, bool user_gesture);

}  // namespace morvenna::host
