#include "simulator/demo/demo_play.hpp"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "common/file_io.hpp"
#include "platform/image/memory_image_file.hpp"
#include "simulator/data_table_builder.hpp"

namespace tw {

namespace {

template <typename T>
T Load(Address address) {
    T value;
    std::memcpy(&value, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address)),
                sizeof value);
    return value;
}

template <typename T>
void Store(Address address, T value) {
    std::memcpy(reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), &value,
                sizeof value);
}

Address Attribute(Address combatant, std::uint32_t k) {
    return combatant + 0x6C4 + (k - 1) * 4;
}

// The party runs for six seconds of every ten: sprint drains while running and comes back
// while walking.
void PlaySprint(const SimulatedRecords& r, std::uint64_t second) {
    const std::int32_t sprint = Load<std::int32_t>(r.sprintValue);
    const bool running = second % 10 < 6;
    Store<std::int32_t>(r.sprintValue,
                        running ? std::max(0, sprint - 8) : std::min(60, sprint + 5));
}

// A battle starts every 10 seconds and lasts 7: at its start both sides are fresh; each
// second the enemies' 精 regenerates and our side takes damage, and the battle time runs.
void PlayBattle(const SimulatedRecords& r, std::uint64_t second) {
    const bool inBattle = second % 10 < 7;
    const Address enemyEnd = r.enemyListFirst + (inBattle ? 4 * r.enemyCount : 0);
    const Address battleTime = r.battleRecord + 0xAEC + 8;
    if (Load<std::uint32_t>(r.enemyListEndField) != enemyEnd) {
        Store<std::uint32_t>(r.enemyListEndField, enemyEnd);
        Store<float>(battleTime, 0.0f);  // a new battle's time starts at 0
        for (const Address fighter : r.enemyCombatants) {
            const std::int32_t most = Load<std::int32_t>(Attribute(fighter, 11));
            Store<std::int32_t>(Attribute(fighter, 1), most - most / 5);
        }
        for (const Address fighter : r.ourCombatants) {
            Store<std::int32_t>(Attribute(fighter, 1), Load<std::int32_t>(Attribute(fighter, 11)));
        }
    }
    if (!inBattle) {
        return;
    }
    Store<float>(battleTime, Load<float>(battleTime) + 1.0f);
    for (const Address fighter : r.enemyCombatants) {
        const std::int32_t most = Load<std::int32_t>(Attribute(fighter, 11));
        const std::int32_t jing = Load<std::int32_t>(Attribute(fighter, 1));
        Store<std::int32_t>(Attribute(fighter, 1), std::min(most, jing + 50));
    }
    for (const Address fighter : r.ourCombatants) {
        const std::int32_t jing = Load<std::int32_t>(Attribute(fighter, 1));
        Store<std::int32_t>(Attribute(fighter, 1), std::max(1, jing - 30));
    }
}

// Each party member's hot-spring incense runs down; at 0 it is no longer active (the timer
// link becomes 0).
void PlayHotSprings(const SimulatedRecords& r) {
    for (const Address character : r.characters) {
        const Address spring = Load<std::uint32_t>(character + 0x568);
        const Address holder = Load<std::uint32_t>(spring + 0x1C);
        const Address timer = Load<std::uint32_t>(holder);
        if (timer == 0) {
            continue;
        }
        const float left = Load<float>(timer + 0x14) - 1.0f;
        if (left <= 0.0f) {
            Store<std::uint32_t>(holder, 0);
        } else {
            Store<float>(timer + 0x14, left);
        }
    }
}

// In a battle the item cooldowns (slots 1-10, seconds left) count down; each battle starts
// with the first slot just used.
void PlayCooldowns(const SimulatedRecords& r, std::uint64_t second) {
    if (second % 10 >= 7) {
        return;
    }
    if (second % 10 == 0) {
        Store<float>(r.cooldownBlock, 12.5f);
    }
    for (std::uint32_t k = 0; k < 10; ++k) {
        const float left = Load<float>(r.cooldownBlock + 4 * k);
        Store<float>(r.cooldownBlock + 4 * k, std::max(0.0f, left - 1.0f));
    }
}

// The home's running timers (building, kitchen, crops, pond and coops, searches,
// consignment) count down to 0.
void PlayHome(const SimulatedRecords& r) {
    for (const Address timer : r.homeTimers) {
        Store<float>(timer, std::max(0.0f, Load<float>(timer) - 1.0f));
    }
}

}  // namespace

// One second of play: the clock runs, the party runs and walks, battles come and go, the
// hot-spring incense runs down.
void PlayOneSecond(const SimulatedGame& game, std::uint64_t second) {
    const SimulatedRecords& r = game.records;
    Store<float>(r.clockValue, Load<float>(r.clockValue) + 1.0f);
    PlaySprint(r, second);
    PlayBattle(r, second);
    PlayHotSprings(r);
    PlayCooldowns(r, second);
    PlayHome(r);
}

std::optional<int> ReadDemoArguments(int argc, char* argv[], std::string_view usage,
                                     DemoArguments& arguments) {
    std::string imageFile;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--window-class" && i + 1 < argc) {
            arguments.windowClass = argv[++i];
        } else if (argument == "--version-text" && i + 1 < argc) {
            arguments.options.versionText = argv[++i];
        } else if (argument == "--write-image" && i + 1 < argc) {
            imageFile = argv[++i];
        } else if (argument == "--write-data-table" && i + 1 < argc) {
            const Result<void> written =
                WriteFileAtomically(argv[++i], simulation::SyntheticDataTable());
            if (!written) {
                std::cerr << "gujian2-demo: " << written.error() << "\n";
                return 1;
            }
            return 0;
        } else {
            std::cerr << usage;
            return argument == "--help" ? 0 : 2;
        }
    }
    if (!imageFile.empty()) {
        const Result<void> saved =
            SaveMemoryImage(imageFile, BuildSimulatedGame(arguments.options).image);
        if (!saved) {
            std::cerr << "gujian2-demo: " << saved.error() << "\n";
            return 1;
        }
        return 0;
    }
    return std::nullopt;
}

}  // namespace tw
