#pragma once

#include "host/generated_context.h"
#include "host/gl_renderer.h"
#include "host/window_hooks_gtk.h"

namespace morvenna::host {

enum class Automation { Off, On };

// The web context of the run: the three schemes registered, the webview's
// data in the per-user local data folder joined with the identifier.
WebKitWebContext* create_web_context(const GeneratedContext& context, Automation automation);

// Creates the window `main` and its web view (not loading yet), drawing as
// `acceleration` says, and runs the window-created hooks. The window lives
// until it is destroyed; its destruction ends the run loop.
const MainWindow& create_main_window(const GeneratedContext& context, WebKitWebContext* web_context,
                                     Automation automation, Acceleration acceleration);

// Starts loading the page's entry document.
void load_page(const MainWindow& main);

// Runs the handler set with set_second_instance_handler (by default
// present_main_window).
void handle_second_start(const SecondStart& start);

}  // namespace morvenna::host
