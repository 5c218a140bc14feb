/*
 * Serves the page's two window commands. has() tells the dispatcher which service and command
 * pairs belong here. run() checks their arguments and then either registers a close listener or
 * calls the destroy callback that the GTK glue installed through set_destroy_main.
 * window_service() holds the single instance that the dispatcher and the glue share.
 */
#include "lifecycle/window_service.h"

#include "dispatch/native_commands.h"

namespace morvenna::lifecycle {

namespace {

std::string unsupported_event(const std::string& event, const std::string& target) {
    return "Nieobsługiwane zdarzenie " + event + " okna " + target + ".";
}
std::string no_such_window(const std::string& label) { return "Nie ma okna " + label + "."; }

}  // namespace

void WindowService::set_destroy_main(std::function<void()> destroy_main) { m_destroy_main = std::move(destroy_main); }

bool WindowService::has(const std::string& service, const std::string& command) {
    return (service == "event" && command == "listen") || (service == "window" && command == "destroy");
}

dispatch::Answer WindowService::run(const std::string& service, const std::string& command,
                                    const dispatch::CommandRequest& request) {
    using dispatch::Answer;
    // The full command name, such as "plugin:event|listen", is used in argument errors and in the
    // not-found answer.
    const std::string name = "plugin:" + service + "|" + command;
    if (service == "event" && command == "listen") {
        auto event = dispatch::string_argument(request.payload, "event", name);
        if (!event) return Answer::failure(event.error().message);
        auto target = dispatch::string_argument(request.payload, "target", name);
        if (!target) return Answer::failure(target.error().message);
        if (*event != CLOSE_REQUESTED_EVENT || *target != MAIN_WINDOW)
            return Answer::failure(unsupported_event(*event, *target));
        // The answer is the value that m_listeners.add() returns, which the page keeps as its
        // listener id.
        return Answer::value(m_listeners.add());
    }
    if (service == "window" && command == "destroy") {
        const auto* json = std::get_if<nlohmann::json>(&request.payload);
        // The label is checked only when the payload is a JSON object that has a "label" key; any
        // other payload destroys the main window without a check.
        if (json != nullptr && json->is_object() && json->contains("label")) {
            auto label = dispatch::string_argument(request.payload, "label", name);
            if (!label) return Answer::failure(label.error().message);
            if (*label != MAIN_WINDOW) return Answer::failure(no_such_window(*label));
        }
        // Before the glue has set the callback, the answer is still null, but no window is
        // destroyed.
        if (m_destroy_main) m_destroy_main();
        return Answer::null();
    }
    // Reached only when run is called with a pair that has() rejects.
    return Answer::failure("Command " + name + " not found");
}

WindowService& window_service() {
    static WindowService service;
    return service;
}

}  // namespace morvenna::lifecycle
