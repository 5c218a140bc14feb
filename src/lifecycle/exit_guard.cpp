/*
 * Pure exit and close rules over a WindowHost, testable without a display.
 */
#include "lifecycle/exit_guard.h"

namespace morvenna::lifecycle {

// An exit request passes when it carries a code, when the page has allowed the exit, or when no
// window is open; otherwise it is stopped and each window is sent a queued close, so the close
// goes through the page.
void on_run_event(WindowHost& host, RunEvent& event, const std::atomic<bool>& allow_exit) {
    if (event.kind != RunEvent::Kind::ExitRequested) return;
    if (event.exit_code) return;
    if (allow_exit.load()) return;
    const std::vector<std::string> windows = host.open_windows();
    if (windows.empty()) return;
    event.prevent_exit();
    for (const auto& label : windows) (void)host.request_close(label);  // a failed request is dropped
}

// Closes only the main window, or exits with 0 when it is gone.
void on_quit_menu(WindowHost& host, const std::string& menu_id) {
    if (menu_id != QUIT_MENU_ID) return;
    for (const auto& label : host.open_windows()) {
        if (label == MAIN_WINDOW) {
            (void)host.request_close(label);
            return;
        }
    }
    host.exit(0);
}

// Does nothing unless "main" is open; results of the three calls are ignored.
void second_instance_callback(WindowHost& host, const std::vector<std::string>& /*arguments*/,
                              const std::string& /*working_folder*/) {
    bool has_main = false;
    for (const auto& label : host.open_windows()) has_main = has_main || label == MAIN_WINDOW;
    if (!has_main) return;
    (void)host.unminimize(MAIN_WINDOW);
    (void)host.show(MAIN_WINDOW);
    (void)host.set_focus(MAIN_WINDOW);
}

int CloseListeners::add() {
    // Ids start at 1 and only grow, so a removed id is never handed out again.
    const int id = m_next++;
    m_ids.insert(id);
    return id;
}

bool CloseListeners::remove(int id) { return m_ids.erase(id) > 0; }

void CloseListeners::reset() { m_ids.clear(); }

CloseOutcome on_close_request(const CloseListeners& listeners) {
    return listeners.any() ? CloseOutcome::DeliverToPage : CloseOutcome::Destroy;
}

// With the guard passing, an absent code ends the loop with 0.
std::optional<int> RunLoopExit::raise_exit_request(std::optional<int> code) {
    RunEvent event{RunEvent::Kind::ExitRequested, code, false};
    on_run_event(m_host, event, m_allow_exit);
    if (event.prevented) return std::nullopt;
    return code.value_or(0);
}

}  // namespace morvenna::lifecycle
