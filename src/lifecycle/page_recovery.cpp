/*
 * Decides what follows the page's web process ending: nothing, close, reload or give up. It keeps
 * recent death times and the last reload time, so a relapse soon after a reload or too many deaths
 * within the span means giving up. It also keeps the time the message appeared, so a reload's
 * message stays up for at least its least time. The other two functions turn a decision into the
 * message to show and into a log line.
 */
#include "lifecycle/page_recovery.h"

#include <algorithm>

#include "lifecycle/recovery_texts.h"

namespace morvenna::lifecycle {

RecoveryStep PageRecovery::on_web_process_ended(WebProcessEnd why, ExitAllowed exit_allowed, Clock::time_point now) {
    // An end the program itself caused changes no state.
    if (why == WebProcessEnd::EndedByProgram) return RecoveryStep::Nothing;
    // The page had finished its close; only the window is left to go.
    if (exit_allowed == ExitAllowed::Yes) return RecoveryStep::Close;

    // The new death is added before pruning and is never pruned itself, since its age is zero.
    m_deaths.push_back(now);
    while (!m_deaths.empty() && now - m_deaths.front() > m_policy.death_span) m_deaths.pop_front();
    const bool died_at_once = m_reloaded_at && now - *m_reloaded_at < m_policy.relapse_window;
    // With most_deaths at 3, the third death still inside death_span gives up, even without a
    // relapse.
    const bool too_often = static_cast<int>(m_deaths.size()) >= m_policy.most_deaths;

    // A give-up leaves `m_reloaded_at` alone, so the relapse window stays measured from the last
    // real reload.
    m_message_since = now;
    if (died_at_once || too_often) {
        m_shown = RecoveryStep::GiveUp;
        return RecoveryStep::GiveUp;
    }
    m_reloaded_at = now;
    m_shown = RecoveryStep::Reload;
    return RecoveryStep::Reload;
}

// A retry restarts both the relapse window and the message timer, as a reload does.
void PageRecovery::on_retry(Clock::time_point now) {
    m_reloaded_at = now;
    m_message_since = now;
    m_shown = RecoveryStep::Reload;
}

// Returns how long the message must still stay up before the page is shown, or nullopt when
// nothing is reloading; with a least time of 1500 ms, 400 ms shown gives 1100 and 2000 ms gives 0.
std::optional<std::chrono::milliseconds> PageRecovery::on_page_loaded(Clock::time_point now) {
    if (m_shown != RecoveryStep::Reload || !m_message_since) return std::nullopt;
    const auto shown_for = std::chrono::duration_cast<std::chrono::milliseconds>(now - *m_message_since);
    return std::max(std::chrono::milliseconds{0}, m_policy.least_message_time - shown_for);
}

std::optional<RecoveryMessage> recovery_message(RecoveryStep step, WebProcessEnd why) {
    switch (step) {
        case RecoveryStep::Reload:
            return RecoveryMessage{
                why == WebProcessEnd::OutOfMemory ? texts::OUT_OF_MEMORY_TITLE : texts::STOPPED_TITLE,
                texts::BRINGING_BACK, false};
        case RecoveryStep::GiveUp:
            return RecoveryMessage{texts::STOPPED_AGAIN_TITLE, texts::NOT_AGAIN, true};
        case RecoveryStep::Nothing:
        case RecoveryStep::Close:
            return std::nullopt;
    }
    // Reached only for a value outside the enumerators.
    return std::nullopt;
}

std::string describe_web_process_end(WebProcessEnd why, RecoveryStep step) {
    std::string line = "morvenna: the page's web process ended (";
    switch (why) {
        case WebProcessEnd::Crashed:
            line += "crashed";
            break;
        case WebProcessEnd::OutOfMemory:
            line += "over its memory limit";
            break;
        case WebProcessEnd::EndedByProgram:
            line += "ended by the program";
            break;
    }
    line += "); ";
    switch (step) {
        case RecoveryStep::Nothing:
            line += "nothing to do";
            break;
        case RecoveryStep::Reload:
            line += "loading the page again";
            break;
        case RecoveryStep::GiveUp:
            line += "it died again soon: not loading it again";
            break;
        case RecoveryStep::Close:
            line += "the page had let the window close: closing it";
            break;
    }
    return line;
}

}  // namespace morvenna::lifecycle
