/*
 * Fills in selected header fields in a region that must already exist at the base; the others keep
 * the region's zero fill. The offsets build on one another: the optional header starts at 0x80 + 4
 * + 20 = 0x98 and the section table at 0x98 + 0xE0 = 0x178.
 */
#include "simulator/simulation_parts.hpp"

namespace tw::simulation {

void WritePeHeader(ImageBuilder& image, Address base, std::uint32_t size, bool isDll,
                   std::initializer_list<PeSection> sections) {
    constexpr Address kPe = 0x80;
    constexpr Address kOptional = kPe + 4 + 20;
    constexpr std::uint16_t kOptionalSize = 0xE0;
    image.WriteText(base, "MZ");
    image.Write32(base + 0x3C, kPe);
    // The explicit length keeps the two zero bytes; a view made from the bare literal would end
    // after "PE".
    image.WriteText(base + kPe, std::string_view("PE\0\0", 4));
    image.Write16(base + kPe + 4, 0x014C);  // i386
    image.Write16(base + kPe + 6, static_cast<std::uint16_t>(sections.size()));
    image.Write32(base + kPe + 8, 0x5A1B2C3D);  // time stamp
    image.Write16(base + kPe + 20, kOptionalSize);
    // The two values differ only in 0x2000, the DLL flag.
    image.Write16(base + kPe + 22, isDll ? 0x2102 : 0x0102);
    image.Write16(base + kOptional, 0x010B);         // PE32
    image.Write32(base + kOptional + 0x10, 0x1000);  // entry point
    image.Write32(base + kOptional + 0x1C, base);    // image base
    image.Write32(base + kOptional + 0x20, 0x1000);  // section alignment
    image.Write32(base + kOptional + 0x24, 0x200);   // file alignment
    image.Write32(base + kOptional + 0x38, size);    // SizeOfImage
    image.Write32(base + kOptional + 0x3C, 0x400);   // SizeOfHeaders
    image.Write16(base + kOptional + 0x44, 2);       // Windows GUI
    image.Write32(base + kOptional + 0x5C, 16);      // data directories
    Address entry = base + kOptional + kOptionalSize;
    for (const PeSection& section : sections) {
        // The name field holds 8 bytes: a longer name would run into the size at + 8, a shorter
        // one keeps zero padding.
        image.WriteText(entry, section.name.substr(0, 8));
        image.Write32(entry + 8, section.size);
        image.Write32(entry + 12, section.offset);
        image.Write32(entry + 16, section.size);
        image.Write32(entry + 20, section.offset);
        image.Write32(entry + 36, section.characteristics);
        entry += 40;
    }
}

}  // namespace tw::simulation
