#pragma once

// The window's life after start-up: closing goes through the page so it can
// save its work first, exit requests are held back while the page has not
// allowed the exit, and a second start brings the window back. The handlers
// act on a `WindowHost`, the few window operations they need, so that they run
// without a display in the tests; the GTK glue supplies the real one.

#include <atomic>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/result.h"

namespace morvenna::lifecycle {

inline constexpr const char* MAIN_WINDOW = "main";
inline constexpr const char* QUIT_MENU_ID = "quovra-quit";

class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Labels of the windows not yet destroyed.
    virtual std::vector<std::string> open_windows() = 0;
    // Queued: handled after the current handler has returned, exactly like a
    // click on the window's close button.
    virtual Status request_close(const std::string& label) = 0;
    virtual Status unminimize(const std::string& label) = 0;
    virtual Status show(const std::string& label) = 0;
    virtual Status set_focus(const std::string& label) = 0;
    // Raises an exit request carrying the code.
    virtual void exit(int code) = 0;
};

struct RunEvent {
    enum class Kind { ExitRequested, Exit, Other };
    Kind kind = Kind::Other;
    std::optional<int> exit_code;
    bool prevented = false;

    void prevent_exit() { prevented = true; }
};

// The exit guard.
void on_run_event(WindowHost& host, RunEvent& event, const std::atomic<bool>& allow_exit);
// The quit menu item "quovra-quit".
void on_quit_menu(WindowHost& host, const std::string& menu_id);
// A later start of the program: the window comes back; its arguments are dropped.
void second_instance_callback(WindowHost& host, const std::vector<std::string>& arguments,
                              const std::string& working_folder);

// The page's listeners for the close-requested event of one window. The page
// registers them through the event service; they are dropped when the web
// view starts a new load or its web process ends, since a stale listener would
// swallow every later close click.
class CloseListeners {
public:
    // Returns the listener's id.
    int add();
    bool remove(int id);
    void reset();
    [[nodiscard]] bool any() const { return !m_ids.empty(); }
    [[nodiscard]] std::vector<int> ids() const { return {m_ids.begin(), m_ids.end()}; }

private:
    int m_next = 1;
    std::set<int> m_ids;
};

// What a close request does to the window.
enum class CloseOutcome { DeliverToPage, Destroy };
CloseOutcome on_close_request(const CloseListeners& listeners);

// The run loop's side: what ends it. A window destroyed with none left, or an
// exit with a code, raises an exit request; when the guard lets it pass, the
// loop ends with the request's code (0 without one).
class RunLoopExit {
public:
    RunLoopExit(WindowHost& host, const std::atomic<bool>& allow_exit) : m_host(host), m_allow_exit(allow_exit) {}
    // Returns the exit code when the loop is to end now.
    std::optional<int> raise_exit_request(std::optional<int> code);

private:
    WindowHost& m_host;
    const std::atomic<bool>& m_allow_exit;
};

}  // namespace morvenna::lifecycle
