#include "dispatch/main_thread_gtk.h"

#include <memory>

#include <glib.h>

namespace morvenna::dispatch {

namespace {

using Task = std::function<void()>;

gboolean run_task(gpointer data) {
    (*static_cast<Task*>(data))();
    return G_SOURCE_REMOVE;
}

void free_task(gpointer data) { std::unique_ptr<Task> owned(static_cast<Task*>(data)); }

}  // namespace

void post_to_main_thread(std::function<void()> task) {
    auto owned = std::make_unique<Task>(std::move(task));
    // The default context belongs to the main thread's loop; from the main
    // thread itself the task runs at once, which is what a reply wants.
    g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, run_task, owned.release(), free_task);
}

}  // namespace morvenna::dispatch
