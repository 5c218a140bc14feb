#pragma once

// One page request as it travels from the command channel to whatever takes
// it: its name, its payload (named JSON arguments or a raw byte body), its
// headers and the responder that answers the page exactly once.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/scheme_types.h"

namespace morvenna::dispatch {

using Bytes = std::vector<std::uint8_t>;
using Payload = std::variant<nlohmann::json, Bytes>;

// What the page receives: a JSON value, raw bytes (an array buffer on the
// page), or an error text with which its call rejects.
struct Answer {
    enum class Kind { Json, Raw, Error };
    Kind kind = Kind::Json;
    nlohmann::json json;
    Bytes raw;
    std::string error;

    static Answer value(nlohmann::json value) { return Answer{Kind::Json, std::move(value), {}, {}}; }
    static Answer null() { return value(nullptr); }
    static Answer bytes(Bytes raw) { return Answer{Kind::Raw, nullptr, std::move(raw), {}}; }
    static Answer failure(std::string text) { return Answer{Kind::Error, nullptr, {}, std::move(text)}; }
};

using Responder = std::function<void(Answer)>;

struct CommandRequest {
    std::string name;
    Payload payload;
    host::HeaderList headers;
    Responder respond;

    // The first header of this name, compared without regard to ASCII case.
    [[nodiscard]] const std::string* header(std::string_view header_name) const;
};

}  // namespace morvenna::dispatch
