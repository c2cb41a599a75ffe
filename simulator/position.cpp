#include "simulator/simulation_parts.hpp"

namespace tw::simulation {

namespace {

// Where the party stands: the first coordinate catalog row's place in the first scene row's
// map.
constexpr float kX = 0.201102f;
constexpr float kY = -3.31662f;
constexpr float kZ = 0.00815825f;
constexpr std::string_view kMapCode = "q01";
constexpr float kWalkSpeed = 5.0f;

// A character's model record C: C + 0xA0 -> A; A + 0x60 -> B; x, y, z at B + 0xD0.
// C + 0xA4 -> A'; A' + 0xC -> B'; B' + 0x8 -> D; D + 0xC not -1; walk speed at D + 0x10.
Address BuildModel(ImageBuilder& image, SimulatedRecords& r) {
    const Address model = image.Allocate(0xB0);
    const Address a = image.Allocate(0x70);
    const Address b = image.Allocate(0xE0);
    image.Write32(model + 0xA0, a);
    image.Write32(a + 0x60, b);
    image.WriteFloat(b + 0xD0, kX);
    image.WriteFloat(b + 0xD4, kY);
    image.WriteFloat(b + 0xD8, kZ);
    r.positionValues.push_back(b + 0xD0);

    const Address walkA = image.Allocate(0x10);
    const Address walkB = image.Allocate(0x10);
    const Address d = image.Allocate(0x20);
    image.Write32(model + 0xA4, walkA);
    image.Write32(walkA + 0xC, walkB);
    image.Write32(walkB + 0x8, d);
    image.WriteFloat(d + 0x10, kWalkSpeed);
    r.walkSpeedValues.push_back(d + 0x10);
    return model;
}

}  // namespace

void BuildPosition(ImageBuilder& image, SimulatedGame& game) {
    SimulatedRecords& r = game.records;
    // Each party character V: V + 0x2C -> W; W + 4 -> its model (W + 8, a second model, is 0).
    for (const Address character : r.characters) {
        const Address w = image.Allocate(0x10);
        image.Write32(character + 0x2C, w);
        image.Write32(w + 0x4, BuildModel(image, r));
    }

    // Scene: slot -> P; P + 8 -> Q; Q + 0 -> R; the map code at R + 0x24, zero-terminated.
    // P is the scene record the party step left (built last, nothing else moves).
    const Address p = image.Read32(game.expected.scenePointerAddress);
    const Address q = image.Allocate(0x10);
    const Address scene = image.Allocate(0x40);
    image.Write32(p + 0x8, q);
    image.Write32(q, scene);
    r.mapCodeText = scene + 0x24;
    image.WriteText(r.mapCodeText, kMapCode);
}

}  // namespace tw::simulation
