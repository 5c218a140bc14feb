/*
 * Starts the GTK host by handing run_startup an asset-table step, a context step, a build step and
 * a run-loop step. The build step tries the single-instance guard first, so a later start can hand
 * over to the running one and return before opening a display; any failure of the guard is printed
 * and the start goes on without it. It then initializes GTK and, for the first instance only,
 * starts a listener for later starts. The run-loop step registers the page scheme, picks the
 * drawing mode, creates the web context and window, runs the set-up hook, loads the page and
 * blocks in gtk_main. The Application record carries the guard and listener between the two steps.
 */
#include "host/app_gtk.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/gobject_ptr.h"
#include "folder_access/setup.h"
#include "host/asset_serving.h"
#include "host/automation_gtk.h"
#include "host/gl_probe_gtk.h"
#include "host/gl_renderer.h"
#include "host/main_window_gtk.h"
#include "host/scheme_registry.h"
#include "host/single_instance.h"
#include "host/startup.h"
#include "host/worker_pool.h"

namespace morvenna::host {
namespace {

Automation automation_requested(int argc, char** argv) {
    const std::string variable(AUTOMATION_VARIABLE);
    // The environment value is passed as getenv returns it, which is null when the variable is
    // unset.
    return is_automation_requested(argc, argv, std::getenv(variable.c_str())) ? Automation::On : Automation::Off;
}

// The page's own scheme: each request is resolved on a worker, the answer
// handed back to the main thread by the scheme glue.
void install_page_handler(const GeneratedContext& context) {
    // Both values are copies, captured by value first by the scheme handler and again by each
    // worker task, so no task reads the context.
    const AssetTable table = context.assets;
    const std::string csp = context.config.csp;
    (void)install_scheme_handler(config::PAGE_SCHEME, [table, csp](SchemeRequest request, Respond respond) {
        // The request and responder are moved into the task; mutable lets respond be called from
        // inside it.
        worker_pool().post([table, csp, request = std::move(request), respond = std::move(respond)]() mutable {
            respond(serve_embedded_file(table, csp, request.uri));
        });
    });
}

// The web view's drawing for this machine's OpenGL renderer (gl_renderer.h).
Acceleration drawing_for_this_machine() {
    const std::optional<std::string> renderer = probe_gl_renderer();
    // choose_acceleration decides from the probed renderer text; only the Never outcome prints a
    // notice.
    const Acceleration acceleration = choose_acceleration(renderer);
    if (acceleration == Acceleration::Never)
        std::cerr << "morvenna: OpenGL renders in software here (" << *renderer
                  << "): the page is drawn without compositing\n";
    return acceleration;
}

// State shared by the build and run-loop steps, which capture it by reference, so it lives in
// run's frame through run_startup. instance stays empty when no guard was taken, and listener is
// set only for the first instance.
struct Application {
    std::optional<SingleInstance> instance;
    std::unique_ptr<HandoverListener> listener;
    Automation automation = Automation::Off;
};

}  // namespace

int run(int argc, char** argv) {
    Application app;
    app.automation = automation_requested(argc, argv);

    StartupSteps steps;
    steps.asset_table = [] { return embedded_asset_table(); };
    steps.build_context = [](AssetTable table) { return build_generated_context(table); };

    steps.build = [&](GeneratedContext& context) -> Result<BuildOutcome> {
        // The single-instance service comes first: a later start hands over
        // before it touches the display.
        {
            // The guard's folder is derived from the configured identifier.
            auto folder = instance_folder(context.config.identifier);
            if (!folder) {
                std::cerr << "morvenna: no single-instance guard: " << folder.error().message << " ("
                          << folder.error().detail << ")\n";
            } else {
                auto instance = SingleInstance::acquire(*folder, context.config.identifier,
                                                        describe_this_start(argc, argv));
                if (!instance) {
                    std::cerr << "morvenna: no single-instance guard: " << instance.error().message << " ("
                              << instance.error().detail << ")\n";
                } else if (instance->role() == SingleInstance::Role::HandedOver) {
                    // Another instance is running and has received this start; returning here
                    // skips GTK initialization and the run loop.
                    return BuildOutcome::HandedOver;
                } else {
                    app.instance.emplace(std::move(*instance));
                }
            }
        }
        // gtk_init_check reports a missing display as false instead of ending the process, so it
        // becomes an error result for run_startup.
        if (!gtk_init_check(nullptr, nullptr)) return make_error("nie można otworzyć ekranu (brak DISPLAY?)");
        // Only the first instance listens; each later start that hands over is passed to
        // handle_second_start.
        if (app.instance && app.instance->role() == SingleInstance::Role::First) {
            app.listener = HandoverListener::start(app.instance->listen_fd(),
                                                   [](SecondStart start) { handle_second_start(start); });
        }
        return BuildOutcome::FirstInstance;
    };

    steps.run_loop = [&](GeneratedContext& context) -> int {
        install_page_handler(context);
        // Before WebKit's own use of EGL in this process.
        const Acceleration acceleration = drawing_for_this_machine();
        GObjectPtr<WebKitWebContext> web_context(create_web_context(context, app.automation));
        const MainWindow& main = create_main_window(context, web_context.get(), app.automation, acceleration);
        // Automation is switched on for the web context only after the main window exists.
        if (app.automation == Automation::On) enable_automation(web_context.get(), context);

        // Runs after the window is made and before load_page, so the page cannot send a command
        // before it finishes; a failure returns EXIT_STARTUP_FAILED without entering the main
        // loop.
        if (auto setup = folder_access::app_setup_hook(context.config.identifier); !setup) {
            std::cerr << "morvenna: the set-up of the application failed: " << setup.error().message << '\n';
            return EXIT_STARTUP_FAILED;
        }
        load_page(main);
        // Blocks until the GTK main loop quits.
        gtk_main();
        // The listener, started on the instance's listen descriptor, is stopped before the
        // instance itself is released.
        app.listener.reset();
        app.instance.reset();
        return EXIT_OK;
    };

    // run_startup drives the steps in turn and writes its errors to cerr; its result is the exit
    // code.
    return run_startup(steps, std::cerr);
}

}  // namespace morvenna::host
