/*
 * Tests the step PageRecovery chooses each time the web process ends: reload the page, give up,
 * close the window, or do nothing. Each entry in the sequence table drives its own PageRecovery
 * through deaths and user retries on a fake clock. Every step returns a value that is checked, and
 * so is the message it leaves shown. Separate tests cover how long the message stays after a load,
 * and the texts and error output each step produces.
 */
#include "lifecycle/page_recovery.h"

#include <gtest/gtest.h>

#include <vector>

#include "lifecycle/recovery_texts.h"

using namespace morvenna::lifecycle;
using namespace std::chrono_literals;

namespace {

using Clock = PageRecovery::Clock;
// A default time point serves as zero. Every event time is an offset from it, so only the
// differences between events matter.
const Clock::time_point START{};

Clock::time_point at(std::chrono::milliseconds offset) { return START + offset; }

// One event of a sequence: the web process ends (`why`) or the user asks to try again.
struct Event {
    std::chrono::milliseconds when;
    std::optional<WebProcessEnd> why;  // none: the user's "try again"
    // Ignored for a retry event; a retry is checked by the message it leaves shown.
    RecoveryStep expected = RecoveryStep::Nothing;
};

struct Sequence {
    const char* name;
    std::vector<Event> events;
};

Event crash(std::chrono::milliseconds when, RecoveryStep expected) { return {when, WebProcessEnd::Crashed, expected}; }

// Together these fix the timing rules. A death within 20 s of a reload gives up: 19,999 ms does,
// 20,000 ms does not. A third counted death within ten minutes gives up. A death more than ten
// minutes old stops counting: at 900,001 ms the deaths at 0 and 300,000 ms lie outside the 600,000
// ms window. EndedByProgram counts for nothing and returns Nothing.
const std::vector<Sequence> SEQUENCES = {
    {"one crash brings the page back", {crash(0ms, RecoveryStep::Reload)}},
    {"the memory limit is a death like a crash",
     {{0ms, WebProcessEnd::OutOfMemory, RecoveryStep::Reload},
      {5000ms, WebProcessEnd::OutOfMemory, RecoveryStep::GiveUp}}},
    {"a death within 20 s of the reload gives up",
     {crash(0ms, RecoveryStep::Reload), crash(19999ms, RecoveryStep::GiveUp)}},
    {"a death 20 s after the reload brings it back again",
     {crash(0ms, RecoveryStep::Reload), crash(20000ms, RecoveryStep::Reload)}},
    {"the third death within ten minutes gives up, however far apart",
     {crash(0ms, RecoveryStep::Reload), crash(200000ms, RecoveryStep::Reload), crash(400000ms, RecoveryStep::GiveUp)}},
    {"deaths that leave the ten minutes behind count no more",
     {crash(0ms, RecoveryStep::Reload), crash(300000ms, RecoveryStep::Reload), crash(900001ms, RecoveryStep::Reload),
      crash(1300000ms, RecoveryStep::Reload)}},
    {"the program's own ending of the process is no death",
     {crash(0ms, RecoveryStep::Reload),
      {1000ms, WebProcessEnd::EndedByProgram, RecoveryStep::Nothing},
      crash(30000ms, RecoveryStep::Reload),
      {31000ms, WebProcessEnd::EndedByProgram, RecoveryStep::Nothing}}},
    {"after giving up, trying again reloads; a death soon after gives up again",
     {crash(0ms, RecoveryStep::Reload),
      crash(3000ms, RecoveryStep::GiveUp),
      {60000ms, std::nullopt},
      crash(65000ms, RecoveryStep::GiveUp)}},
    {"a retry that holds for long enough is brought back at the next death",
     {crash(0ms, RecoveryStep::Reload),
      crash(3000ms, RecoveryStep::GiveUp),
      {60000ms, std::nullopt},
      crash(700000ms, RecoveryStep::Reload)}},
};

TEST(PageRecovery, TakesTheStepEachDeathCallsFor) {
    for (const Sequence& sequence : SEQUENCES) {
        SCOPED_TRACE(sequence.name);
        PageRecovery recovery;
        for (const Event& event : sequence.events) {
            if (!event.why) {
                // The test expects each retry to leave the reload message shown.
                recovery.on_retry(at(event.when));
                EXPECT_EQ(recovery.shown(), RecoveryStep::Reload);
                continue;
            }
            EXPECT_EQ(recovery.on_web_process_ended(*event.why, ExitAllowed::No, at(event.when)), event.expected)
                << "the death at " << event.when.count() << " ms";
            // A Nothing step leaves the shown message as it was, so the shown message is only
            // checked for the other steps.
            if (event.expected != RecoveryStep::Nothing) {
                EXPECT_EQ(recovery.shown(), event.expected);
            }
        }
    }
}

TEST(PageRecovery, AWindowThePageHadLetGoIsClosedAndNothingIsCounted) {
    PageRecovery recovery;
    // With exit allowed, the window is closed, no message is shown and the death is not counted,
    // so the next death reloads like a first one.
    EXPECT_EQ(recovery.on_web_process_ended(WebProcessEnd::Crashed, ExitAllowed::Yes, at(0ms)), RecoveryStep::Close);
    EXPECT_EQ(recovery.shown(), std::nullopt);
    EXPECT_EQ(recovery.on_web_process_ended(WebProcessEnd::Crashed, ExitAllowed::No, at(1000ms)), RecoveryStep::Reload);
}

TEST(PageRecovery, TheMessageStaysTwoSecondsAtLeastThenGoesWhenThePageHasLoaded) {
    PageRecovery recovery;
    EXPECT_EQ(recovery.on_page_loaded(at(0ms)), std::nullopt) << "no message shown";
    ASSERT_EQ(recovery.on_web_process_ended(WebProcessEnd::Crashed, ExitAllowed::No, at(10000ms)),
              RecoveryStep::Reload);
    EXPECT_EQ(recovery.shown(), RecoveryStep::Reload);
    // The reload message was shown at 10,000 ms, so a load at 10,500 ms must wait 1,500 ms more to
    // make two seconds; from 12,000 ms on the wait is zero.
    EXPECT_EQ(recovery.on_page_loaded(at(10500ms)), 1500ms);
    EXPECT_EQ(recovery.on_page_loaded(at(12000ms)), 0ms);
    EXPECT_EQ(recovery.on_page_loaded(at(19000ms)), 0ms);
    // Once the message is hidden, a load no longer returns a wait.
    recovery.on_message_hidden();
    EXPECT_EQ(recovery.shown(), std::nullopt);
    EXPECT_EQ(recovery.on_page_loaded(at(20000ms)), std::nullopt)
        << "a later load of the page (its own reload) shows nothing";
}

TEST(PageRecovery, TheMessageOfGivingUpStaysThroughAnyLoad) {
    PageRecovery recovery;
    (void)recovery.on_web_process_ended(WebProcessEnd::Crashed, ExitAllowed::No, at(0ms));
    ASSERT_EQ(recovery.on_web_process_ended(WebProcessEnd::Crashed, ExitAllowed::No, at(1000ms)), RecoveryStep::GiveUp);
    EXPECT_EQ(recovery.shown(), RecoveryStep::GiveUp);
    // The give-up message is not tied to a load: on_page_loaded returns no wait and the message
    // stays shown.
    EXPECT_EQ(recovery.on_page_loaded(at(9000ms)), std::nullopt);
    EXPECT_EQ(recovery.shown(), RecoveryStep::GiveUp);
}

TEST(PageRecovery, TheMessagesSayWhatHappensAndOnlyGivingUpOffersToClose) {
    // The reload title follows the cause, with one title for a crash and another for the memory
    // limit. Only giving up offers to close.
    const auto back = recovery_message(RecoveryStep::Reload, WebProcessEnd::Crashed);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, "Widok aplikacji przestał działać");
    EXPECT_EQ(back->text, texts::BRINGING_BACK);
    EXPECT_FALSE(back->offers_close);
    EXPECT_EQ(recovery_message(RecoveryStep::Reload, WebProcessEnd::OutOfMemory)->title,
              "Widokowi aplikacji zabrakło pamięci");

    const auto given_up = recovery_message(RecoveryStep::GiveUp, WebProcessEnd::Crashed);
    ASSERT_TRUE(given_up);
    EXPECT_EQ(given_up->title, "Widok aplikacji znów przestał działać");
    EXPECT_EQ(given_up->text, texts::NOT_AGAIN);
    EXPECT_TRUE(given_up->offers_close);

    // Nothing and Close show nothing, so they have no message.
    EXPECT_EQ(recovery_message(RecoveryStep::Nothing, WebProcessEnd::EndedByProgram), std::nullopt);
    EXPECT_EQ(recovery_message(RecoveryStep::Close, WebProcessEnd::Crashed), std::nullopt);
}

TEST(PageRecovery, TheErrorOutputNamesTheCauseAndTheStep) {
    // The line names the cause in parentheses and then says what is done about it.
    EXPECT_EQ(describe_web_process_end(WebProcessEnd::Crashed, RecoveryStep::Reload),
              "morvenna: the page's web process ended (crashed); loading the page again");
    EXPECT_EQ(
        describe_web_process_end(WebProcessEnd::OutOfMemory, RecoveryStep::GiveUp),
        "morvenna: the page's web process ended (over its memory limit); it died again soon: not loading it again");
}

}  // namespace
