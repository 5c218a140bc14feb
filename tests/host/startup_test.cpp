/*
 * Tests run_startup, which runs a StartupSteps sequence: read the asset table, build the generated
 * context on its own thread, build the application, then run the loop. A HandedOver build ends
 * with 0 without running the loop. A failing or throwing context step, a thread that cannot start,
 * or a failed build ends with 101 and one line on the error stream. The generated configuration,
 * the automation switch and version parsing are pinned too.
 */
#include "host/startup.h"

#include <pthread.h>

#include <sstream>

#include <gtest/gtest.h>

namespace morvenna::host {
namespace {

struct Recorder {
    bool built = false;
    bool ran = false;
};

// Steps that all succeed: build reports FirstInstance and run_loop returns EXIT_OK. The lambdas
// hold recorder by reference, so it must outlive the steps.
StartupSteps good_steps(Recorder& recorder) {
    StartupSteps steps;
    steps.asset_table = [] { return AssetTable{}; };
    steps.build_context = [](AssetTable table) { return build_generated_context(table); };
    steps.build = [&recorder](GeneratedContext&) -> Result<BuildOutcome> {
        recorder.built = true;
        return BuildOutcome::FirstInstance;
    };
    steps.run_loop = [&recorder](GeneratedContext&) {
        recorder.ran = true;
        return EXIT_OK;
    };
    return steps;
}

TEST(Startup, RunLoopEndingGivesZero) {
    Recorder recorder;
    std::ostringstream err;
    EXPECT_EQ(run_startup(good_steps(recorder), err), 0);
    EXPECT_TRUE(recorder.built);
    EXPECT_TRUE(recorder.ran);
    EXPECT_EQ(err.str(), "");
}

TEST(Startup, HandedOverSecondStartGivesZeroWithoutRunning) {
    Recorder recorder;
    auto steps = good_steps(recorder);
    steps.build = [](GeneratedContext&) -> Result<BuildOutcome> { return BuildOutcome::HandedOver; };
    std::ostringstream err;
    EXPECT_EQ(run_startup(steps, err), 0);
    EXPECT_FALSE(recorder.ran);
}

TEST(Startup, FailedContextGives101AndOneLine) {
    // An error result and a thrown exception must end the same way.
    const std::function<Result<GeneratedContext>(AssetTable)> failures[] = {
        [](AssetTable) -> Result<GeneratedContext> { return make_error("zły adres"); },
        [](AssetTable) -> Result<GeneratedContext> { throw std::runtime_error("boom"); },
    };
    for (const auto& failure : failures) {
        Recorder recorder;
        auto steps = good_steps(recorder);
        steps.build_context = failure;
        std::ostringstream err;
        EXPECT_EQ(run_startup(steps, err), 101);
        EXPECT_FALSE(recorder.built);
        EXPECT_FALSE(recorder.ran);
        const std::string text = err.str();
        // Exactly one newline, so the failure is reported as a single line.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
}

TEST(Startup, ContextThreadThatCannotStartGives101) {
    Recorder recorder;
    auto steps = good_steps(recorder);
    steps.stack_size = 1;  // below PTHREAD_STACK_MIN: refused
    std::ostringstream err;
    EXPECT_EQ(run_startup(steps, err), 101);
    EXPECT_FALSE(recorder.built);
    // The message must mention the 8 MiB stack.
    EXPECT_NE(err.str().find("8 MiB"), std::string::npos) << err.str();
}

TEST(Startup, FailedBuildGives101WithTheMessage) {
    Recorder recorder;
    auto steps = good_steps(recorder);
    steps.build = [](GeneratedContext&) -> Result<BuildOutcome> { return make_error("brak ekranu"); };
    std::ostringstream err;
    EXPECT_EQ(run_startup(steps, err), 101);
    EXPECT_FALSE(recorder.ran);
    EXPECT_EQ(err.str(), "błąd uruchomienia aplikacji Morvenna: brak ekranu\n");
}

TEST(Startup, ContextIsBuiltOnANamedThreadWithAnEightMebibyteStack) {
    std::size_t stack = 0;
    char name[32] = {};
    bool other_thread = false;
    const auto main_thread = pthread_self();
    // The function reports from inside the thread it ran on: its stack size, its name, and whether
    // it differs from the calling thread.
    auto result = run_on_context_thread(
        [&]() -> Result<GeneratedContext> {
            pthread_attr_t attributes;
            // pthread_getattr_np fills attributes describing the running thread; they are
            // destroyed after the stack size is read.
            pthread_getattr_np(pthread_self(), &attributes);
            pthread_attr_getstacksize(&attributes, &stack);
            pthread_attr_destroy(&attributes);
            pthread_getname_np(pthread_self(), name, sizeof(name));
            other_thread = !pthread_equal(main_thread, pthread_self());
            return build_generated_context(AssetTable{});
        },
        CONTEXT_THREAD_STACK_SIZE);
    ASSERT_TRUE(result);
    EXPECT_TRUE(other_thread);
    // GE leaves room for a reported size larger than the requested one.
    EXPECT_GE(stack, 8U * 1024 * 1024);
    EXPECT_NE(std::string(name).find("context"), std::string::npos) << name;
}

// Pins the generated configuration field by field; any change to the app's settings must be
// mirrored here.
TEST(GeneratedContext, HoldsTheConfiguration) {
    auto context = build_generated_context(AssetTable{});
    ASSERT_TRUE(context);
    EXPECT_EQ(context->config.product_name, "Morvenna");
    EXPECT_EQ(context->config.version, "0.1.6");
    EXPECT_EQ(context->package.version.major, 0U);
    EXPECT_EQ(context->package.version.minor, 1U);
    EXPECT_EQ(context->package.version.patch, 6U);
    EXPECT_EQ(context->package.description, "Morvenna - aplikacja desktopowa");
    EXPECT_EQ(context->package.package_name, "quovrant");
    EXPECT_EQ(context->config.window.label, "main");
    EXPECT_EQ(context->config.window.title, "Morvenna");
    EXPECT_EQ(context->config.window.width, 1280);
    EXPECT_EQ(context->config.window.height, 800);
    EXPECT_EQ(context->config.window.min_width, 720);
    EXPECT_EQ(context->config.window.min_height, 600);
    EXPECT_FALSE(context->config.window.max_width);
    EXPECT_EQ(context->config.csp.size(), 277U);
    EXPECT_EQ(context->config.plugin_settings["fs"]["requireLiteralLeadingDot"], false);
    EXPECT_EQ(context->config.bundle_icons.size(), 5U);
    EXPECT_FALSE(context->default_window_icon_png.empty());
}

// Automation needs the exact argument --automation and the variable set exactly to 1. A missing,
// empty or other value, no argument, or a look-alike such as --automation=1 or --Automation all
// give false.
TEST(Automation, NeedsTheArgumentAndTheVariable) {
    const char* with[] = {"morvenna", "--automation"};
    const char* without[] = {"morvenna", "/some/path"};
    const char* lookalike[] = {"morvenna", "--automation=1", "--Automation"};
    EXPECT_TRUE(is_automation_requested(2, with, "1"));
    EXPECT_FALSE(is_automation_requested(2, with, nullptr));
    EXPECT_FALSE(is_automation_requested(2, with, ""));
    EXPECT_FALSE(is_automation_requested(2, with, "yes"));
    EXPECT_FALSE(is_automation_requested(2, without, "1"));
    // argc 3 passes both look-alikes after the program name.
    EXPECT_FALSE(is_automation_requested(3, lookalike, "1"));
}

// Only three dot-separated numbers pass; two or four parts, letters, an empty part, a trailing
// dash or a leading space all fail.
TEST(SemanticVersion, ParsesOnlyThreeNumbers) {
    EXPECT_TRUE(parse_semantic_version("0.1.6"));
    for (const char* bad : {"", "0.1", "0.1.6.0", "a.b.c", "1..2", "0.1.6-", " 0.1.6"}) {
        EXPECT_FALSE(parse_semantic_version(bad)) << bad;
    }
}

}  // namespace
}  // namespace morvenna::host
