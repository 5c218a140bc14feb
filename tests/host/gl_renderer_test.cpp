#include "host/gl_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace morvenna::host;

namespace {

struct Renderer {
    std::optional<std::string> text;
    Acceleration expected;
};

TEST(GlRenderer, DrawsWithoutCompositingOnlyOnASoftwareRasteriser) {
    const std::vector<Renderer> renderers = {
        // Software: what Mesa reports on a machine without a GPU (this one under Xvfb), and its kin.
        {"llvmpipe (LLVM 15.0.6, 256 bits)", Acceleration::Never},
        {"LLVMPIPE (LLVM 19.1.7, 128 bits)", Acceleration::Never},
        {"softpipe", Acceleration::Never},
        {"Software Rasterizer", Acceleration::Never},
        {"Mesa DRI swrast", Acceleration::Never},
        {"virgl (llvmpipe (LLVM 15.0.6, 256 bits))", Acceleration::Never},
        {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", Acceleration::Never},
        {"SwiftShader Device (Subzero)", Acceleration::Never},
        {"D3D12 (Microsoft Basic Render Driver)", Acceleration::Never},
        // GPUs keep WebKit's own choice.
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Acceleration::WebKitDefault},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", Acceleration::WebKitDefault},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", Acceleration::WebKitDefault},
        {"virgl (Mesa Intel(R) Xe Graphics (TGL GT2))", Acceleration::WebKitDefault},
        {"D3D12 (NVIDIA GeForce GTX 1660)", Acceleration::WebKitDefault},
        // No renderer found: WebKit decides, as it would without us.
        {std::nullopt, Acceleration::WebKitDefault},
        {"", Acceleration::WebKitDefault},
    };
    for (const Renderer& renderer : renderers) {
        EXPECT_EQ(choose_acceleration(renderer.text), renderer.expected) << renderer.text.value_or("(none)");
    }
}

}  // namespace
