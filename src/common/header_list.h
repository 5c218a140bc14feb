#pragma once

// Request and response headers as name/value pairs, in the order they came.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ascii_text.h"

namespace morvenna {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// The value of the first header called `name`, in any letter case; null when
// there is none.
inline const std::string* find_header(const HeaderList& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (equals_ascii_nocase(key, name)) return &value;
    }
    return nullptr;
}

}  // namespace morvenna
