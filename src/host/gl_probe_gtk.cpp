/*
 * Finds which OpenGL ES renderer a headless EGL context gets on this machine, without any window.
 * ProbeDisplay::open tries candidate displays in order (Mesa's surfaceless platform, the first EGL
 * device, the default display) and keeps the first one that initialises. Its destructor unbinds
 * the current context, terminates the display and releases the thread's EGL state, so
 * probe_gl_renderer can return from any point. probe_gl_renderer answers early when the driver
 * already names itself as software; otherwise it makes a 1×1 pbuffer context and reads
 * GL_RENDERER.
 */
#include "host/gl_probe_gtk.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvenna::host {
namespace {

// An EGL extension's entry point, or null. Looked up here rather than through
// libepoxy, which aborts the process when it judges an extension missing for
// want of a current display.
template <typename Procedure>
Procedure procedure(const char* name) {
    return reinterpret_cast<Procedure>(eglGetProcAddress(name));
}

// The probe's display, initialised; terminated when done.
class ProbeDisplay {
public:
    static std::optional<ProbeDisplay> open() {
        // A candidate that could not be obtained comes back as EGL_NO_DISPLAY and is skipped; one
        // that fails to initialise gives way to the next.
        for (EGLDisplay display : candidates()) {
            if (display == EGL_NO_DISPLAY) continue;
            if (eglInitialize(display, nullptr, nullptr) == EGL_TRUE) return ProbeDisplay(display);
        }
        return std::nullopt;
    }
    // The moved-from object is emptied so only one destructor terminates the display; this move is
    // what lets open() return the object inside std::optional.
    ProbeDisplay(ProbeDisplay&& other) noexcept : m_display(other.m_display) { other.m_display = EGL_NO_DISPLAY; }
    ProbeDisplay(const ProbeDisplay&) = delete;
    ProbeDisplay& operator=(const ProbeDisplay&) = delete;
    ProbeDisplay& operator=(ProbeDisplay&&) = delete;
    ~ProbeDisplay() {
        if (m_display == EGL_NO_DISPLAY) return;
        // The context is unbound first so that nothing stays current on this thread when the
        // display is terminated.
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglTerminate(m_display);
        eglReleaseThread();
    }
    [[nodiscard]] EGLDisplay get() const { return m_display; }

private:
    explicit ProbeDisplay(EGLDisplay display) : m_display(display) {}

    static std::vector<EGLDisplay> candidates() {
        std::vector<EGLDisplay> found;
        const auto platform_display = procedure<PFNEGLGETPLATFORMDISPLAYEXTPROC>("eglGetPlatformDisplayEXT");
        // Both the entry point and the client extension are required; asking with EGL_NO_DISPLAY
        // queries client extensions, which need no display.
        const bool has_platforms =
            platform_display != nullptr && epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base");
        if (has_platforms && epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
            found.push_back(platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr));
        const auto query_devices = procedure<PFNEGLQUERYDEVICESEXTPROC>("eglQueryDevicesEXT");
        if (has_platforms && query_devices != nullptr &&
            epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_device") &&
            epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_device_enumeration")) {
            EGLDeviceEXT device = nullptr;
            EGLint count = 0;
            // Only the first device is asked for; with no device the count is 0 and nothing is
            // added.
            if (query_devices(1, &device, &count) == EGL_TRUE && count > 0)
                found.push_back(platform_display(EGL_PLATFORM_DEVICE_EXT, device, nullptr));
        }
        // The default display always closes the list as the last resort; if even it is
        // EGL_NO_DISPLAY, open() skips it and returns none.
        found.push_back(eglGetDisplay(EGL_DEFAULT_DISPLAY));
        return found;
    }

    EGLDisplay m_display;
};

}  // namespace

std::optional<std::string> probe_gl_renderer() {
    if (!epoxy_has_egl()) return std::nullopt;
    auto display = ProbeDisplay::open();
    if (!display) return std::nullopt;
    EGLDisplay egl = display->get();
    // Mesa names its driver without a context: its software one is "swrast"
    // (llvmpipe or softpipe). A context there would first build llvmpipe's
    // shaders, five to ten times the cost of the rest of the probe.
    const auto driver_name = procedure<PFNEGLGETDISPLAYDRIVERNAMEPROC>("eglGetDisplayDriverName");
    if (driver_name != nullptr && epoxy_has_egl_extension(egl, "EGL_MESA_query_driver")) {
        const char* driver = driver_name(egl);
        // Returning the name itself works because "swrast" is also in is_software_renderer's list,
        // so the caller reaches the same decision without a context.
        if (driver != nullptr && std::string_view(driver) == "swrast") return std::string(driver);
    }
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) return std::nullopt;

    // A 1×1 pbuffer is the smallest surface a context can be made current on; the ES2 bit matches
    // the client version 2 asked for below.
    const EGLint config_attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                        EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // One config is enough; configs says whether any matched at all.
    if (eglChooseConfig(egl, config_attributes, &config, 1, &configs) != EGL_TRUE || configs < 1) return std::nullopt;
    const EGLint context_attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(egl, config, EGL_NO_CONTEXT, context_attributes);
    if (context == EGL_NO_CONTEXT) return std::nullopt;
    const EGLint surface_attributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    // A failed surface is not returned on at once, so the context below is still destroyed.
    EGLSurface surface = eglCreatePbufferSurface(egl, config, surface_attributes);

    std::optional<std::string> renderer;
    // GL_RENDERER can only be read while a context is current.
    if (surface != EGL_NO_SURFACE && eglMakeCurrent(egl, surface, surface, context) == EGL_TRUE) {
        if (const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) renderer = text;
        eglMakeCurrent(egl, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    if (surface != EGL_NO_SURFACE) eglDestroySurface(egl, surface);
    // The display itself is terminated by ProbeDisplay's destructor when display leaves scope.
    eglDestroyContext(egl, context);
    return renderer;
}

}  // namespace morvenna::host
