/*
 * Runs the build steps over one shared ImageBuilder and SimulatedGame, then moves the finished
 * regions into the game's image. Steps hand addresses on through the game's expected and records
 * members, so their order matters.
 */
#include "simulator/simulated_game.hpp"

#include "simulator/simulation_parts.hpp"

namespace tw {

SimulatedGame BuildSimulatedGame(const SimulatorOptions& options) {
    SimulatedGame game;
    ImageBuilder image;
    image.SetHeap(kSimulatedHeapBase, kSimulatedHeapSize);
    simulation::BuildGameModule(image, options, game);
    simulation::BuildOtherModules(image, game);
    simulation::BuildDataTables(image, game);
    // Looks up equipment and skill definitions with at(), which throws unless an earlier step has
    // recorded them.
    simulation::BuildPartyAndClock(image, game);
    simulation::BuildBattle(image, options, game);
    simulation::BuildCollections(image, game);
    // Walks the characters and reads back the scene pointer, both stored by the party step.
    simulation::BuildPosition(image, game);
    simulation::BuildBagsAndItems(image, game);
    simulation::BuildHome(image, game);

    game.image.processId = options.processId;
    game.image.exeName = "GuJian2.exe";
    game.image.modules = {
        {kSimulatedExeBase, 0x10000, "GuJian2.exe"},
        {kSimulatedModuleBase, kSimulatedModuleSize, "TRGame.vPlugin"},
        {kSimulatedFmodexBase, kSimulatedFmodexSize, "fmodex.dll"},
    };
    if (options.withWindow) {
        game.image.windows.push_back({0x000A0B2C, options.processId, options.processId + 1, true,
                                      "VVideoClass", "GuJian2_RPG"});
    }
    game.image.regions = image.TakeRegions();
    return game;
}

}  // namespace tw
