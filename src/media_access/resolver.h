#pragma once

// Name resolution for the image download, bounded by the download's deadline.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "common/result.h"
#include "media_access/address_rules.h"

namespace morvenna::media_access {

using Deadline = std::chrono::steady_clock::time_point;

// Answers the addresses of a host name in the resolver's order, or an error
// whose message is a download error code ("timeout", "net:<text>").
using Resolver = std::function<Result<std::vector<IpAddress>>(const std::string& name, Deadline deadline)>;

// The system resolver (getaddrinfo) on a thread of its own; at the deadline
// the lookup is abandoned (the thread finishes on its own and is forgotten).
Result<std::vector<IpAddress>> resolve_with_system(const std::string& name, Deadline deadline);

// Looks the name up and drops every blocked address; none left gives
// "blocked". Lookup errors come back unchanged.
Result<std::vector<IpAddress>> resolve_filtered(const Resolver& resolver, const std::string& name,
                                                Deadline deadline);

}  // namespace morvenna::media_access
