#pragma once

// The process's worker pool for the host's own work (decoding embedded files,
// file I/O, the channel's service commands).

#include "common/worker_pool.h"

namespace morvenna::host {

// The process's pool, started on first use.
WorkerPool& worker_pool();

}  // namespace morvenna::host
