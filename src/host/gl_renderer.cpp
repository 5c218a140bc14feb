#include "host/gl_renderer.h"

#include <array>

#include "common/ascii_text.h"

namespace morvenna::host {

bool is_software_renderer(std::string_view renderer) {
    // Mesa's llvmpipe, softpipe and the classic swrast (also behind virgl or
    // zink, which name the host's renderer in brackets), Google's SwiftShader,
    // and Windows' WARP as a WSL guest sees it.
    static constexpr std::array<std::string_view, 6> SOFTWARE = {
        "llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "basic render driver"};
    const std::string lower = ascii_lower(renderer);
    for (const std::string_view name : SOFTWARE) {
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

Acceleration choose_acceleration(const std::optional<std::string>& renderer) {
    if (renderer && is_software_renderer(*renderer)) return Acceleration::Never;
    return Acceleration::WebKitDefault;
}

}  // namespace morvenna::host
