/*
 * Builds the simulated TRGame.vPlugin inside the memory image: its header, its sections,
 * pseudo-random code and, planted over that code, byte signatures near operands that hold
 * addresses. The operands lead to the version text, to constants and to static slots in the data
 * section. The addresses a search should arrive at are noted in game.expected, and the repeated
 * code sites in game.records, for other build steps to use. The pointer slots get no content here;
 * BuildHome, for one, reads the home slot and so must run after it has been set.
 */
#include <array>

#include "simulator/simulation_parts.hpp"

namespace tw::simulation {

namespace {

// Section offsets of TRGame.vPlugin.
constexpr std::uint32_t kTextStart = 0x1000;
// Each start also ends the section before it, so moving one resizes both neighbours.
constexpr std::uint32_t kRdataStart = 0x2E0000;
constexpr std::uint32_t kDataStart = 0x470000;

// Where the located code sites lie. The probes of the written lookups (B + x holds B + y)
// fix the operands' places; the signatures sit before them at the written offsets.
constexpr std::uint32_t kVersionProbe = 0xECEDA;
// The probes lie in .text and the addresses they hold lie in .rdata; a moved constant must stay
// within its section.
constexpr std::uint32_t kVersionText = 0x465300;
constexpr std::uint32_t kGrowthProbe = 0x1140E5;
constexpr std::uint32_t kGrowthConstant = 0x462190;
constexpr std::uint32_t kScan4Probe = 0x17D2A2;
constexpr std::uint32_t kScan4Value = 0x2F2ED4;
constexpr std::uint32_t kWalkProbe = 0x23AD38;
constexpr std::uint32_t kWalkFrequency = 0x2EDBA8;

// The 23 sites run from 0x2000 to 0x86000, below the version probe. The 63 sites of signature 2
// run from 0x180000 to 0x1BE000, between the scan 4 and walk probes. A larger step or count must
// keep these ranges apart, or one planted site overwrites another.
constexpr std::uint32_t kSignature1First = 0x2000;
constexpr std::uint32_t kSignature1Step = 0x6000;
constexpr std::uint32_t kSignature2First = 0x180000;
constexpr std::uint32_t kSignature2Step = 0x1000;

// Static pointer slots in the module's data.
constexpr std::uint32_t kCollectionsBlock = 0x8A3F00;
constexpr std::uint32_t kSceneSlot = 0x8A4A10;
constexpr std::uint32_t kBattleSlot = 0x8A4B20;
constexpr std::uint32_t kClockSlot = 0x8A4C30;
constexpr std::uint32_t kHomeSlot = 0x8A4D40;
constexpr std::uint32_t kFlightCounter = 0x8A4E50;
constexpr std::uint32_t kPartySlot = 0x8A4F60;
// Filler operands use 0x8A6000 to 0x8A62D0, past the named slots, so a site that is not redirected
// never points at one of those.
constexpr std::uint32_t kOtherSlots = 0x8A6000;

constexpr std::array<unsigned char, 13> kVersionSignature{0x50, 0x64, 0x89, 0x25, 0x00, 0x00, 0x00,
                                                          0x00, 0x53, 0x56, 0x8B, 0xF1, 0x68};
constexpr std::array<unsigned char, 13> kSignature1{0x50, 0xB8, 0x01, 0x00, 0x00, 0x00, 0x64,
                                                    0x89, 0x25, 0x00, 0x00, 0x00, 0x00};
constexpr std::array<unsigned char, 12> kSignature2{0xC2, 0x04, 0x00, 0x8B, 0x40, 0x10,
                                                    0x59, 0xC2, 0x04, 0x00, 0x51, 0x8D};
constexpr std::array<unsigned char, 13> kGrowthSignature{0xC6, 0x40, 0x14, 0x01, 0x8B, 0x4E, 0x0C,
                                                         0xC6, 0x41, 0x15, 0x01, 0xF3, 0x0F};
constexpr std::array<unsigned char, 13> kScan4Signature{0xB0, 0x01, 0x89, 0x74, 0x24, 0x0C, 0x89,
                                                        0x7E, 0x04, 0x89, 0x5E, 0x0C, 0x88};
constexpr std::array<unsigned char, 9> kWalkSignature{0x89, 0x54, 0x24, 0x28, 0x89,
                                                      0x44, 0x24, 0x2C, 0x0F};

// Code bytes: a fixed pseudo-random stream, so scans work through realistic data.
void FillCode(std::span<unsigned char> code) {
    // The seed must not be zero: shifts and exclusive-ors would then yield zero forever. A fixed
    // seed gives the same code bytes on each build.
    std::uint32_t state = 0x2545F491;
    for (unsigned char& byte : code) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<unsigned char>(state >> 11);
    }
}

}  // namespace

void BuildGameModule(ImageBuilder& image, const SimulatorOptions& options, SimulatedGame& game) {
    const Address b = kSimulatedModuleBase;
    // Four regions cover the module back to back, and the section table below repeats the same
    // boundaries; change both together.
    image.AddRegion(b, kTextStart, kPageReadOnly);
    image.AddRegion(b + kTextStart, kRdataStart - kTextStart, kPageExecuteRead);
    image.AddRegion(b + kRdataStart, kDataStart - kRdataStart, kPageReadOnly);
    image.AddRegion(b + kDataStart, kSimulatedModuleSize - kDataStart, kPageReadWrite);
    WritePeHeader(image, b, kSimulatedModuleSize, true,
                  {{".text", kTextStart, kRdataStart - kTextStart, 0x60000020},
                   {".rdata", kRdataStart, kDataStart - kRdataStart, 0x40000040},
                   {".data", kDataStart, kSimulatedModuleSize - kDataStart, 0xC0000040}});
    // This has to precede the signature and operand writes, which it would otherwise overwrite.
    FillCode(image.Span(b + kTextStart, kRdataStart - kTextStart));

    SimulatedAttachAddresses& e = game.expected;
    e.gameModuleBase = b;

    // Scan 0: the version text's address is the operand after the signature.
    image.WriteBytes(b + kVersionProbe - 13, kVersionSignature);
    // The 13 signature bytes end right before this operand, at 0xECED9. Operands are absolute
    // (base plus offset), so they hold only while the module sits at its simulated base.
    image.Write32(b + kVersionProbe, b + kVersionText);
    image.WriteText(b + kVersionText, options.versionText);
    // The zero goes right after the last character: a text of 10 bytes has it at + 10. Text and
    // zero have 0xAD00 bytes before .rdata ends.
    image.Write8(b + kVersionText + static_cast<Address>(options.versionText.size()), 0);
    e.versionTextAddress = b + kVersionText;

    // Scans 3, 4 and 5: code constants reached through operands.
    image.WriteBytes(b + kGrowthProbe - 0x45, kGrowthSignature);
    // This operand lies 0x45 bytes after the start of its signature (0x1140A0), not directly
    // behind it; for scan 4 the distance is 0x21.
    image.Write32(b + kGrowthProbe, b + kGrowthConstant);
    image.WriteFloat(b + kGrowthConstant, 3600.0f);
    e.growthTimeConstantAddress = b + kGrowthConstant;
    image.WriteBytes(b + kScan4Probe - 0x21, kScan4Signature);
    image.Write32(b + kScan4Probe, b + kScan4Value);
    image.Write32(b + kScan4Value, 1);
    e.scan4Result = b + kScan4Value;
    // Here the order is reversed: the operand fills the 4 bytes at 0x23AD38 and the signature
    // follows at 0x23AD3C, so the operand is found 4 bytes before the match.
    image.WriteBytes(b + kWalkProbe + 4, kWalkSignature);
    image.Write32(b + kWalkProbe, b + kWalkFrequency);
    image.WriteFloat(b + kWalkFrequency, 1.0f);
    e.walkFrequencyAddress = b + kWalkFrequency;

    // Signature 1: 23 code sites whose operands at +0x3E and +0x57 name static slots.
    for (std::uint32_t i = 0; i < 23; ++i) {
        // Site 2, for example, lies at 0xE000, and its filler operands name 0x8A6040 and 0x8A6050.
        const Address match = b + kSignature1First + i * kSignature1Step;
        game.records.signature1Matches[i] = match;
        image.WriteBytes(match, kSignature1);
        image.Write32(match + 0x3E, b + kOtherSlots + i * 0x20);
        image.Write32(match + 0x57, b + kOtherSlots + i * 0x20 + 0x10);
    }
    const auto& m = game.records.signature1Matches;
    // These writes replace filler operands, so they must follow the loop. The indices count sites
    // by ascending address, the order in which an upward scan meets them; both the index and the
    // choice of + 0x3E or + 0x57 identify a slot.
    image.Write32(m[0] + 0x3E, b + kCollectionsBlock);
    image.Write32(m[2] + 0x57, b + kSceneSlot);
    image.Write32(m[4] + 0x57, b + kBattleSlot);
    image.Write32(m[10] + 0x57, b + kClockSlot);
    image.Write32(m[13] + 0x57, b + kHomeSlot);
    image.Write32(m[15] + 0x3E, b + kFlightCounter);
    image.Write32(m[16] + 0x57, b + kPartySlot);

    e.collectionsBlockAddress = b + kCollectionsBlock;
    // A code operand names only the start of the block; these slots are reached by adding fixed
    // offsets, so the entry list's is at 0x8A3F08.
    e.entryListPointerAddress = e.collectionsBlockAddress + 0x8;
    e.letterListPointerAddress = e.collectionsBlockAddress + 0xC;
    e.mazeRatingMapPointerAddress = e.collectionsBlockAddress + 0x10;
    e.achievementPointerAddress = e.collectionsBlockAddress + 0x14;
    e.mirrorFlowerListPointerAddress = e.collectionsBlockAddress + 0x18;
    e.cookingPointerAddress = e.collectionsBlockAddress + 0x20;
    e.compendiumPointerAddress = e.collectionsBlockAddress + 0x24;
    e.scenePointerAddress = b + kSceneSlot;
    e.battlePointerAddress = b + kBattleSlot;
    e.clockPointerAddress = b + kClockSlot;
    e.homePointerAddress = b + kHomeSlot;
    e.flightCounterAddress = b + kFlightCounter;
    e.partyPointerAddress = b + kPartySlot;
    // No operand names this word; it is found 0xC bytes below the party slot, at 0x8A4F54.
    e.starPointerAddress = b + kPartySlot - 0xC;
    // Both words hold plain numbers in the slot itself, not pointers to follow.
    image.Write32(e.flightCounterAddress, 37);
    image.Write32(e.starPointerAddress, 12);  // star points

    // Signature 2: 63 sites after match 7 whose operand at +0x24 is a data table object.
    for (std::uint32_t j = 0; j < 63; ++j) {
        const Address match = b + kSignature2First + j * kSignature2Step;
        game.records.signature2Matches[j] = match;
        // Only the signature is written here. The operand at + 0x24 keeps its pseudo-random bytes
        // until it is set, and the recorded match tells where that is.
        image.WriteBytes(match, kSignature2);
    }
}

}  // namespace tw::simulation
