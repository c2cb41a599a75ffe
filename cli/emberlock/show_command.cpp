// emberlock show [--pid PID | --image FILE] [--catalogs DIR] [--traditional] [--categories]
// [--builtin-names] GROUP...: one JSON object with a key per group asked for, in the order
// asked, holding what the window's page would show.

#include <ostream>

#include "cli/emberlock/commands.hpp"
#include "cli/emberlock/family_cli.hpp"
#include "cli/emberlock/opened_game.hpp"

namespace tw::emberlock {

namespace {

std::string GroupNames(const std::vector<ShowGroup>& groups) {
    std::string names;
    for (const ShowGroup& group : groups) {
        names += names.empty() ? "" : ", ";
        names += group.name;
    }
    return names;
}

}  // namespace

int RunShow(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<GameOptions> options =
        ParseGameOptions(arguments, {.writeImage = false, .naming = true}, error);
    const std::vector<ShowGroup> groups = AllShowGroups();
    if (options && options->positional.empty()) {
        error = "name at least one group: " + GroupNames(groups);
    }
    std::vector<const ShowGroup*> asked;
    if (options && error.empty()) {
        for (const std::string& name : options->positional) {
            const ShowGroup* found = nullptr;
            for (const ShowGroup& group : groups) {
                found = group.name == name ? &group : found;
            }
            if (found == nullptr) {
                error = "unknown group " + name + " (groups: " + GroupNames(groups) + ")";
                break;
            }
            asked.push_back(found);
        }
    }
    if (!options || !error.empty()) {
        err << "emberlock: " << error << "\n" << kShowUsage;
        return kExitUsage;
    }
    OpenedGame game;
    if (const int code = OpenGame(*options, game, err); code != kExitOk) {
        return code;
    }
    // Each group is printed from one snapshot of the pages it reads, taken as it runs.
    game.snapshot->SetSnapshot(true);
    Json json = Json::object();
    for (const ShowGroup* group : asked) {
        game.snapshot->Drop();
        json[std::string(group->name)] = group->run(*game.core);
    }
    if (game.ProcessGone()) {
        return ProcessEnded(game.process, err);
    }
    out << json.dump() << '\n';
    return kExitOk;
}

}  // namespace tw::emberlock
