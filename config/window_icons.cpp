// The window icons, linked into the program from icons/ as read-only data.
#include <array>
#include <cstdint>
#include <span>

#include "host/generated_context.h"

// Places the file's bytes in a read-only section, between a start symbol and an _end symbol just
// past the last byte. The icon path joins MORVENNA_ICONS_DIR by literal concatenation.
#define MORVENNA_INCBIN(name, file)                                        \
    __asm__(".section .rodata.morvenna_icons,\"a\",@progbits\n"            \
            ".balign 16\n"                                                 \
            ".globl " #name "\n" #name ":\n"                               \
            ".incbin \"" MORVENNA_ICONS_DIR "/" file "\"\n"                \
            ".globl " #name "_end\n" #name "_end:\n"                       \
            ".previous\n")

MORVENNA_INCBIN(morvenna_icon_32, "32x32.png");
MORVENNA_INCBIN(morvenna_icon_128, "128x128.png");
MORVENNA_INCBIN(morvenna_icon_256, "128x128@2x.png");

extern "C" {
extern const std::uint8_t morvenna_icon_32[], morvenna_icon_32_end[];
extern const std::uint8_t morvenna_icon_128[], morvenna_icon_128_end[];
extern const std::uint8_t morvenna_icon_256[], morvenna_icon_256_end[];
}

namespace morvenna::host {

// The spans are built once, on the first call. The returned span refers to that static array, so
// it stays valid.
std::span<const std::span<const std::uint8_t>> window_icon_pngs() {
    static const std::array<std::span<const std::uint8_t>, 3> ICONS = {
        std::span<const std::uint8_t>(morvenna_icon_32, morvenna_icon_32_end),
        std::span<const std::uint8_t>(morvenna_icon_128, morvenna_icon_128_end),
        std::span<const std::uint8_t>(morvenna_icon_256, morvenna_icon_256_end),
    };
    return ICONS;
}

}  // namespace morvenna::host
