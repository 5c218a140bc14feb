#pragma once

#include <optional>
#include <string>

namespace morvenna::host {

// The OpenGL ES renderer this machine gives a headless EGL context, the way
// WebKit's web process makes its own (Mesa's surfaceless platform, else the
// first EGL device, else the default display); none when EGL or a context is
// not to be had. Run before WebKit touches EGL: it ends its own EGL use.
std::optional<std::string> probe_gl_renderer();

}  // namespace morvenna::host
