// emberlock attach [--pid PID | --image FILE]: attaches as the memory editor does and prints
// the resolved addresses as one JSON object.

#include "cli/emberlock/commands.hpp"
#include "cli/emberlock/opened_game.hpp"
#include "common/json_writer.hpp"
#include "common/text/codecs.hpp"

namespace tw::emberlock {

namespace {

constexpr std::string_view kAttachUsage = "usage: emberlock attach [--pid PID | --image FILE]\n";

std::string AttachmentJson(const GameAttachment& a) {
    JsonWriter json;
    json.BeginObject();
    json.Key("processId").Int(a.processId);
    json.Key("attachMarker").String(GbkToUtf8(a.attachMarker));
    json.Key("gameModuleBase").Int(a.gameModuleBase);
    json.Key("versionTextAddress").Int(a.versionTextAddress);
    json.Key("versionText").String(GbkToUtf8(a.versionText));
    json.Key("status").String(GbkToUtf8(a.status));
    json.Key("collectionsBlockAddress").Int(a.collectionsBlockAddress);
    json.Key("entryListPointerAddress").Int(a.entryListPointerAddress);
    json.Key("letterListPointerAddress").Int(a.letterListPointerAddress);
    json.Key("mazeRatingMapPointerAddress").Int(a.mazeRatingMapPointerAddress);
    json.Key("achievementPointerAddress").Int(a.achievementPointerAddress);
    json.Key("mirrorFlowerListPointerAddress").Int(a.mirrorFlowerListPointerAddress);
    json.Key("cookingPointerAddress").Int(a.cookingPointerAddress);
    json.Key("compendiumPointerAddress").Int(a.compendiumPointerAddress);
    json.Key("scenePointerAddress").Int(a.scenePointerAddress);
    json.Key("battlePointerAddress").Int(a.battlePointerAddress);
    json.Key("clockPointerAddress").Int(a.clockPointerAddress);
    json.Key("homePointerAddress").Int(a.homePointerAddress);
    json.Key("flightCounterAddress").Int(a.flightCounterAddress);
    json.Key("partyPointerAddress").Int(a.partyPointerAddress);
    json.Key("starPointerAddress").Int(a.starPointerAddress);
    json.Key("equipmentTable").Int(a.equipmentTable);
    json.Key("skillTable").Int(a.skillTable);
    json.Key("growthTable").Int(a.growthTable);
    json.Key("cookingLevelTable").Int(a.cookingLevelTable);
    json.Key("levelUpTables").BeginArray();
    for (const std::int64_t table : a.levelUpTables) {
        json.Int(table);
    }
    json.EndArray();
    json.Key("growthTimeConstantAddress").Int(a.growthTimeConstantAddress);
    json.Key("scan4Result").Int(a.scan4Result);
    json.Key("walkFrequencyAddress").Int(a.walkFrequencyAddress);
    json.Key("scratchArea").Int(a.scratch.start);
    json.Key("equipmentRegions").BeginArray();
    for (const std::int64_t region : a.scratch.equipmentRegions) {
        json.Int(region);
    }
    json.EndArray();
    json.EndObject();
    return json.Text();
}

}  // namespace

int RunAttach(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<GameOptions> options = ParseGameOptions(arguments, {}, error);
    if (options && !options->positional.empty()) {
        error = "unexpected argument " + options->positional[0];
    }
    if (!options || !error.empty()) {
        err << "emberlock: " << error << "\n" << kAttachUsage;
        return kExitUsage;
    }
    OpenedGame game;
    if (const int code = OpenGame(*options, game, err); code != kExitOk) {
        return code;
    }
    out << AttachmentJson(game.core->attachment) << '\n';
    return kExitOk;
}

}  // namespace tw::emberlock
