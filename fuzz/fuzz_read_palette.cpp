#include "image/palette_file.h"

// Reads arbitrary bytes as a palette file and checks what each outcome promises:
// colours on the game's steps when it reads, a reason and no colours when it does not.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const PaletteLoad load = ReadPaletteFile(std::span<const uint8_t>(data, size));
    if (load.ok()) {
        if (load.colours.empty() || !load.reason.empty())
            __builtin_trap();
        for (RgbColor colour : load.colours) {
            if ((colour.red | colour.green | colour.blue) & 7)
                __builtin_trap();
        }
    } else if (load.reason.empty() || !load.colours.empty()) {
        __builtin_trap();
    }
    return 0;
}
