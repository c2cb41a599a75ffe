// The page "其它" in the command-line tool: `show basic`, the basic.* steps and the maze
// lock's target.

#include "cli/emberlock/family_cli.hpp"
#include "common/text/number.hpp"

namespace tw::emberlock {

namespace {

Json ShowBasic(MemoryEditorCore& core) {
    BasicValues& basic = core.basicValues;
    // Refreshes the boxes from the game before they are printed. Text that was waiting in a box is
    // replaced by this.
    basic.ReadBasicValues();
    const BasicValueBoxes& b = basic.boxes;
    // Keeps the order of its arguments, so clock and maze come out as [hours, minutes, seconds]
    // and money as [gold, silver, copper].
    const auto numbers = [](const std::string& a, const std::string& c, const std::string& d) {
        return Json::array({LeadingInt(a), LeadingInt(c), LeadingInt(d)});
    };
    Json json;
    json["clock"] = numbers(b.clockHours, b.clockMinutes, b.clockSeconds);
    json["money"] = numbers(b.gold, b.silver, b.copper);
    json["maze"] = numbers(b.mazeHours, b.mazeMinutes, b.mazeSeconds);
    json["sprint"] = LeadingInt(b.sprint);
    json["flight"] = LeadingInt(b.flight);
    return json;
}

// Prints nothing itself; its effect is the refreshed boxes, which later steps in the same run may
// build on.
std::optional<StepError> Read(MemoryEditorCore& core, const StepFields&) {
    core.basicValues.ReadBasicValues();
    return std::nullopt;
}

// The boxes serve as the arguments of WriteTime, so all three must be filled before the call. The
// texts are passed on as given, with no range check here. The other write steps in this file
// follow the same pattern.
std::optional<StepError> WriteTime(MemoryEditorCore& core, const StepFields& f) {
    BasicValueBoxes& b = core.basicValues.boxes;
    b.clockHours = f.Text("hours");
    b.clockMinutes = f.Text("minutes");
    b.clockSeconds = f.Text("seconds");
    core.basicValues.WriteTime();
    return std::nullopt;
}

std::optional<StepError> WriteMaze(MemoryEditorCore& core, const StepFields& f) {
    BasicValueBoxes& b = core.basicValues.boxes;
    b.mazeHours = f.Text("hours");
    b.mazeMinutes = f.Text("minutes");
    b.mazeSeconds = f.Text("seconds");
    core.basicValues.WriteMaze();
    return std::nullopt;
}

std::optional<StepError> WriteMoney(MemoryEditorCore& core, const StepFields& f) {
    BasicValueBoxes& b = core.basicValues.boxes;
    b.gold = f.Text("gold");
    b.silver = f.Text("silver");
    b.copper = f.Text("copper");
    core.basicValues.WriteMoney();
    return std::nullopt;
}

std::optional<StepError> WriteSprint(MemoryEditorCore& core, const StepFields& f) {
    core.basicValues.boxes.sprint = f.Text("text");
    core.basicValues.WriteSprint();
    return std::nullopt;
}

std::optional<StepError> WriteFlight(MemoryEditorCore& core, const StepFields& f) {
    core.basicValues.boxes.flight = f.Text("text");
    core.basicValues.WriteFlight();
    return std::nullopt;
}

// Runs a single tick of one lock, so a steps file can show what the lock writes without a timer.
std::optional<StepError> LockTickStep(MemoryEditorCore& core, const StepFields& f) {
    BasicValues& basic = core.basicValues;
    const std::string name = f.Text("lock");
    Lock* lock = name == "maze"     ? &basic.MazeLock()
                 : name == "sprint" ? &basic.SprintLock()
                 : name == "flight" ? &basic.FlightLock()
                                    : nullptr;
    // An unknown name is refused before any box is changed.
    if (lock == nullptr) {
        return StepError{"lock must be maze, sprint or flight"};
    }
    if (name == "maze") {
        // A part that is left out keeps the text already in its box. A step with only "minutes":
        // "30" changes the middle box and leaves hours and seconds alone.
        basic.boxes.mazeHours = f.Text("hours", basic.boxes.mazeHours);
        basic.boxes.mazeMinutes = f.Text("minutes", basic.boxes.mazeMinutes);
        basic.boxes.mazeSeconds = f.Text("seconds", basic.boxes.mazeSeconds);
    } else if (f.Has("hours") || f.Has("minutes") || f.Has("seconds")) {
        // Refused rather than ignored, so nobody takes the fields for a target of the sprint or
        // flight lock.
        return StepError{"only the maze lock takes hours, minutes and seconds"};
    }
    // Comes after the boxes are set, so that this tick already works with the new maze target.
    LockTick(*lock, core.session);
    return std::nullopt;
}

// The maze boxes from "H:M:S" (or "H,M,S"); a single number is seconds.
std::optional<StepError> SetMazeTarget(MemoryEditorCore& core, std::string_view text) {
    // Starts with one empty part, so parts.back() is valid from the first character and empty text
    // still yields one part. "1:30:00" splits into "1", "30" and "00"; two separators in a row
    // give an empty part, which is kept.
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == ':' || c == ',') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    BasicValueBoxes& b = core.basicValues.boxes;
    // "90" becomes 0, 0 and "90": the seconds are not carried over into minutes here.
    if (parts.size() == 1) {
        b.mazeHours = "0";
        b.mazeMinutes = "0";
        b.mazeSeconds = parts[0];
    } else if (parts.size() == 3) {
        b.mazeHours = parts[0];
        b.mazeMinutes = parts[1];
        b.mazeSeconds = parts[2];
    } else {
        // Two parts, as in "1:30", are refused because they could mean hours and minutes or
        // minutes and seconds.
        return StepError{"the maze target is H:M:S or a number of seconds"};
    }
    return std::nullopt;
}

// Shared by the two write steps, which need all three parts. basic.lock_tick spells the fields out
// again because there each one is optional.
constexpr FieldSpec kHours{"hours", FieldType::Text};
constexpr FieldSpec kMinutes{"minutes", FieldType::Text};
constexpr FieldSpec kSeconds{"seconds", FieldType::Text};

}  // namespace

std::vector<ShowGroup> BasicValueShowGroups() {
    return {{"basic", ShowBasic}};
}

std::vector<StepDefinition> BasicValueSteps() {
    return {
        {"basic.read", {}, Read},
        {"basic.write_time", {kHours, kMinutes, kSeconds}, WriteTime},
        {"basic.write_maze", {kHours, kMinutes, kSeconds}, WriteMaze},
        {"basic.write_money",
         {{"gold", FieldType::Text}, {"silver", FieldType::Text}, {"copper", FieldType::Text}},
         WriteMoney},
        {"basic.write_sprint", {{"text", FieldType::Text}}, WriteSprint},
        {"basic.write_flight", {{"text", FieldType::Text}}, WriteFlight},
        {"basic.lock_tick",
         {{"lock", FieldType::Text},
          {"hours", FieldType::Text, false},
          {"minutes", FieldType::Text, false},
          {"seconds", FieldType::Text, false}},
         LockTickStep},
    };
}

// Only the maze lock is listed, since it is the only one here whose target can be given as text.
std::vector<LockTarget> BasicValueLockTargets() {
    return {{"maze", SetMazeTarget}};
}

}  // namespace tw::emberlock
