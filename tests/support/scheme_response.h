#pragma once

// Reading a SchemeResponse in the tests.

#include <string>

#include "host/scheme_types.h"

namespace morvenna::test_support {

// The first header called exactly `name` (the letter case the host sends);
// "<none>" when there is none.
inline std::string header(const host::SchemeResponse& response, const std::string& name) {
    for (const auto& [key, value] : response.headers)
        if (key == name) return value;
    return "<none>";
}

inline std::string body(const host::SchemeResponse& response) { return {response.body.begin(), response.body.end()}; }

}  // namespace morvenna::test_support
