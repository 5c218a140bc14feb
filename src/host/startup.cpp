/*
 * Runs the start-up steps in a fixed order and turns each failure into exit code 101 with one line
 * on the error stream. The generated context is built by `run_on_context_thread`, which starts a
 * pthread with the requested stack, waits for it and hands back whatever the body produced, with
 * exceptions turned into errors. After that, the build step on the calling thread either ends the
 * run at once with 0, for a start that was handed over, or leads into the run loop, whose return
 * value becomes the exit code.
 */
#include "host/startup.h"

#include <pthread.h>

#include <exception>
#include <memory>
#include <optional>

namespace morvenna::host {
namespace {

// The error message that tells a thread that never ran from a context that
// failed to build.
constexpr std::string_view THREAD_NOT_STARTED = "thread-start";

// Lives on the caller's stack for the thread's whole life, because `run_on_context_thread` joins
// before returning; `body` points at the caller's function and `result` stays empty until the
// thread writes it.
struct ThreadJob {
    const std::function<Result<GeneratedContext>()>* body;
    std::optional<Result<GeneratedContext>> result;
};

void* context_thread_body(void* data) {
    auto* job = static_cast<ThreadJob*>(data);
    pthread_setname_np(pthread_self(), "mv-context-gen");
    try {
        // Every outcome is caught here, because an exception leaving a thread's start routine
        // would end the whole process instead of becoming an error.
        job->result.emplace((*job->body)());
    } catch (const std::exception& thrown) {
        job->result.emplace(make_error("wyjątek", thrown.what()));
    } catch (...) {
        job->result.emplace(make_error("wyjątek"));
    }
    return nullptr;
}

}  // namespace

Result<GeneratedContext> run_on_context_thread(const std::function<Result<GeneratedContext>()>& body,
                                               std::size_t stack_size) {
    // `job` is passed to the new thread by address, so it must outlive the join below.
    ThreadJob job{&body, std::nullopt};
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return make_error(std::string(THREAD_NOT_STARTED), "pthread_attr_init");
    // Destroys the attributes on every return after a successful init, including both thread-start
    // failures.
    struct AttributesOwner {
        pthread_attr_t* attributes;
        ~AttributesOwner() { pthread_attr_destroy(attributes); }
    } attributes_owner{&attributes};
    if (pthread_attr_setstacksize(&attributes, stack_size) != 0) {
        return make_error(std::string(THREAD_NOT_STARTED), "no thread with an 8 MiB stack could be created");
    }
    pthread_t thread;
    if (pthread_create(&thread, &attributes, context_thread_body, &job) != 0) {
        return make_error(std::string(THREAD_NOT_STARTED), "no thread with an 8 MiB stack could be created");
    }
    // The join blocks until the body has finished, so `job.result` is read only after the thread
    // has written it.
    pthread_join(thread, nullptr);
    if (!job.result) return make_error("context", "the context thread returned nothing");
    return std::move(*job.result);
}

// Both conditions must hold: the variable must be exactly "1" (null or "true" give false), and
// "--automation" must appear as a whole argument; argv[0] is skipped.
bool is_automation_requested(int argc, const char* const* argv, const char* variable_value) {
    if (!variable_value || std::string_view(variable_value) != "1") return false;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::string_view(argv[i]) == "--automation") return true;
    }
    return false;
}

int run_startup(const StartupSteps& steps, std::ostream& err) {
    // A missing asset-table step gives an empty table.
    AssetTable table = steps.asset_table ? steps.asset_table() : AssetTable{};

    // Captures `table` by reference; this is sound only because `run_on_context_thread` joins
    // before it returns.
    std::function<Result<GeneratedContext>()> body = [&] { return steps.build_context(table); };
    auto context = run_on_context_thread(body, steps.stack_size);
    if (!context) {
        // A thread that never ran reports only its detail; a failed build also reports its message
        // and, when present, the detail.
        if (context.error().message == THREAD_NOT_STARTED) {
            err << "morvenna: " << context.error().detail << '\n';
        } else {
            err << "morvenna: the generated context failed during its creation: " << context.error().message;
            if (!context.error().detail.empty()) err << " (" << context.error().detail << ')';
            err << '\n';
        }
        return EXIT_STARTUP_FAILED;
    }

    Result<BuildOutcome> built = make_error("brak kroku budowy");
    try {
        // An exception thrown by the build step becomes an error whose message is `what()`, so it
        // is printed after BUILD_FAILED_MESSAGE.
        built = steps.build(*context);
    } catch (const std::exception& thrown) {
        built = make_error(thrown.what());
    }
    if (!built) {
        err << BUILD_FAILED_MESSAGE << ": " << built.error().message << '\n';
        return EXIT_STARTUP_FAILED;
    }
    // A handed-over start ends with 0 and never enters the run loop.
    if (*built == BuildOutcome::HandedOver) return EXIT_OK;
    return steps.run_loop(*context);
}

}  // namespace morvenna::host
