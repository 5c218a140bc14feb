#pragma once

// Runs closures on the main thread from any thread (the answers of the
// asynchronous commands go back this way).

#include <functional>

namespace morvenna::dispatch {

void post_to_main_thread(std::function<void()> task);

}  // namespace morvenna::dispatch
