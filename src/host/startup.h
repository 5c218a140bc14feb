#pragma once

// The start-up spine, free of GTK so its exit codes are tested without a
// display. The program's run() (app_gtk.cpp) fills in the steps.
//
// Order: take the asset table; build the generated context on a thread of
// its own with an 8 MiB stack; build the application (single instance, window
// system); run the loop. Exit codes: 0 when the loop ends or a later start
// has handed over; 101 when the context thread cannot start or fails, or the
// build fails (after "błąd uruchomienia aplikacji Morvenna: <error>").

#include <cstddef>
#include <functional>
#include <ostream>
#include <string_view>

#include "common/result.h"
#include "host/generated_context.h"

namespace morvenna::host {

inline constexpr std::size_t CONTEXT_THREAD_STACK_SIZE = 8 * 1024 * 1024;
inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_STARTUP_FAILED = 101;
inline constexpr std::string_view BUILD_FAILED_MESSAGE = "błąd uruchomienia aplikacji Morvenna";

enum class BuildOutcome { FirstInstance, HandedOver };

struct StartupSteps {
    std::function<AssetTable()> asset_table;
    std::function<Result<GeneratedContext>(AssetTable)> build_context;  // on the context thread
    std::function<Result<BuildOutcome>(GeneratedContext&)> build;       // on the main thread
    std::function<int(GeneratedContext&)> run_loop;                     // returns the exit code
    std::size_t stack_size = CONTEXT_THREAD_STACK_SIZE;
};

int run_startup(const StartupSteps& steps, std::ostream& err);

// The program takes no options. WebDriver starts it with --automation; that
// is honoured only when MORVENNA_AUTOMATION=1 asks for it too, so a stray
// argument never opens the page to remote control.
inline constexpr std::string_view AUTOMATION_VARIABLE = "MORVENNA_AUTOMATION";
bool is_automation_requested(int argc, const char* const* argv, const char* variable_value);

// Runs `body` on a new named thread with the given stack size and waits for
// it. Fails when the thread cannot be started; an exception thrown by the
// body becomes an error.
Result<GeneratedContext> run_on_context_thread(const std::function<Result<GeneratedContext>()>& body,
                                               std::size_t stack_size);

}  // namespace morvenna::host
