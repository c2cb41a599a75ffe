#include "simulator/simulation_parts.hpp"

namespace tw::simulation {

void BuildOtherModules(ImageBuilder& image, SimulatedGame& game) {
    // The game executable: its header and a little code.
    image.AddRegion(kSimulatedExeBase, 0x1000, kPageReadOnly);
    image.AddRegion(kSimulatedExeBase + 0x1000, 0xF000, kPageExecuteRead);
    WritePeHeader(image, kSimulatedExeBase, 0x10000, false,
                  {{".text", 0x1000, 0xF000, 0x60000020}});

    // fmodex.dll: header, code and a data section whose unused tail the editor borrows as its
    // ScratchArea (base + 0x101A00 up to + 0x13F6E0).
    const Address base = kSimulatedFmodexBase;
    image.AddRegion(base, 0x1000, kPageReadOnly);
    image.AddRegion(base + 0x1000, 0xEF000, kPageExecuteRead);
    image.AddRegion(base + 0xF0000, kSimulatedFmodexSize - 0xF0000, kPageReadWrite);
    WritePeHeader(image, base, kSimulatedFmodexSize, true,
                  {{".text", 0x1000, 0xEF000, 0x60000020},
                   {".data", 0xF0000, kSimulatedFmodexSize - 0xF0000, 0xC0000040}});
    game.expected.fmodexBase = base;
    game.expected.scratchArea = base + 0x101A00;
}

}  // namespace tw::simulation
