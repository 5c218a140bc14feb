#pragma once

// The event and window commands the page calls: "plugin:event|listen" for the
// close-requested event of window "main", and "plugin:window|destroy". The
// window operations themselves are the GTK glue's; this keeps the page's
// close listeners and checks the arguments.
//
//   plugin:event|listen  {"event": "close-requested", "target": "main"} -> listener id
//   plugin:window|destroy {"label": "main"} (label optional)            -> null

#include <functional>
#include <mutex>
#include <string>

#include "dispatch/command.h"
#include "lifecycle/exit_guard.h"

namespace morvenna::lifecycle {

inline constexpr const char* CLOSE_REQUESTED_EVENT = "close-requested";

class WindowService {
public:
    // Destroys the window "main"; set by the glue once the window exists.
    void set_destroy_main(std::function<void()> destroy_main);

    // Whether "plugin:<service>|<command>" is one this service takes.
    [[nodiscard]] static bool has(const std::string& service, const std::string& command);
    [[nodiscard]] dispatch::Answer run(const std::string& service, const std::string& command,
                                       const dispatch::CommandRequest& request);

    // The listeners of window "main". Main thread only.
    CloseListeners& close_listeners() { return m_listeners; }

private:
    std::function<void()> m_destroy_main;
    CloseListeners m_listeners;
};

// The process's one service.
WindowService& window_service();

}  // namespace morvenna::lifecycle
