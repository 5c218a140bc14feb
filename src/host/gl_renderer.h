#pragma once

// How the web view draws, from the OpenGL renderer of this machine. WebKit
// composites and paints the page with OpenGL; where there is no GPU, Mesa
// renders it in software (llvmpipe), and there WebKitGTK 2.50's web process
// dies now and then: a segfault in swrast_dri.so on a ThreadedCompositor
// thread, or a trap in WebKit's GPU painting on its main thread. There the
// page is drawn without compositing, on the CPU, as WebKit draws it when its
// hardware-acceleration policy is "never" (bench/session/longSession.mjs
// counts the deaths of both ways); a machine with a GPU keeps WebKit's own
// choice.

#include <optional>
#include <string>
#include <string_view>

namespace morvenna::host {

enum class Acceleration { WebKitDefault, Never };

// Whether the GL_RENDERER text names a software rasteriser.
[[nodiscard]] bool is_software_renderer(std::string_view renderer);

// The web view's acceleration for the renderer found; none found (no EGL, no
// context) leaves WebKit's own choice, which handles a missing GL itself.
[[nodiscard]] Acceleration choose_acceleration(const std::optional<std::string>& renderer);

}  // namespace morvenna::host
