#pragma once

// When the page's web process ends without the program asking (a crash, a
// kill, the memory limit), the window brings the page back: it shows a short
// message over the dead view and loads the page again, which then reads the
// case folder as at a start. A page that dies again at once, or too often in a
// short span, is not brought back in a loop: the window says so and offers to
// close. This is the decision, free of GTK; the glue in lifecycle_gtk.cpp
// shows the message and reloads.

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace morvenna::lifecycle {

// Why the web process ended, as the web view reports it.
enum class WebProcessEnd { Crashed, OutOfMemory, EndedByProgram };

// What the window does about an ended web process.
enum class RecoveryStep {
    Nothing,  // the program ended it itself
    Reload,   // message "being brought back", then the page loads again
    GiveUp,   // message "stopped again", with the offer to close
    Close,    // the page had already let the window go: close it
};

// Whether the page had let the window close (`allow_exit`) when its process ended.
enum class ExitAllowed { No, Yes };

struct RecoveryPolicy {
    // A death this soon after a reload began counts as dying again at once.
    std::chrono::milliseconds relapse_window{20000};
    // This many deaths within `death_span` give up as well.
    int most_deaths = 3;
    std::chrono::milliseconds death_span{10 * 60 * 1000};
    // The message stays at least this long, so that it can be read.
    std::chrono::milliseconds least_message_time{2000};
};

class PageRecovery {
public:
    using Clock = std::chrono::steady_clock;

    explicit PageRecovery(RecoveryPolicy policy = {}) : m_policy(policy) {}

    // The web process ended at `now`. A reload it answers counts from `now`.
    RecoveryStep on_web_process_ended(WebProcessEnd why, ExitAllowed exit_allowed, Clock::time_point now);

    // The user chose to try again after the window gave up: a reload from `now`.
    void on_retry(Clock::time_point now);

    // The reloaded page has loaded at `now`: how long the message is still to
    // stay (zero: hide it now). Nothing when no message is shown.
    [[nodiscard]] std::optional<std::chrono::milliseconds> on_page_loaded(Clock::time_point now);

    // Whether a message is shown over the page, and which.
    [[nodiscard]] std::optional<RecoveryStep> shown() const { return m_shown; }
    // The message was taken away.
    void on_message_hidden() { m_shown.reset(); }

private:
    RecoveryPolicy m_policy;
    std::deque<Clock::time_point> m_deaths;
    std::optional<Clock::time_point> m_reloaded_at;
    std::optional<Clock::time_point> m_message_since;
    std::optional<RecoveryStep> m_shown;
};

// The message over the page: its heading, its text, and whether it offers
// to close (and to try again) or only tells that the page is coming back.
struct RecoveryMessage {
    std::string_view title;
    std::string_view text;
    bool offers_close = false;
};
// The message of a Reload or a GiveUp; nothing for the other steps.
std::optional<RecoveryMessage> recovery_message(RecoveryStep step, WebProcessEnd why);

// The line the program writes on its error output about a death and the step taken.
std::string describe_web_process_end(WebProcessEnd why, RecoveryStep step);

}  // namespace morvenna::lifecycle
