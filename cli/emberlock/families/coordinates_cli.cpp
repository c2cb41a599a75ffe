// The page "坐标" in the command-line tool: `show position` and the position.* steps.

#include "cli/emberlock/family_cli.hpp"
#include "common/text/codecs.hpp"

namespace tw::emberlock {

namespace {

// A coordinate as read, null when no party character gives the position.
Json CoordinateJson(GameSession& game, std::int64_t base, int k) {
    // A base of -1 stands for "no position" and must not be used as an address. Otherwise k counts
    // from 1 and the coordinates are consecutive 4-byte floats: k = 1, 2, 3 read at offsets 0, 4
    // and 8.
    return base == -1 ? Json(nullptr) : FloatJson(game.ReadFloat(At(base, (k - 1) * 4)));
}

Json ShowPosition(MemoryEditorCore& core) {
    Coordinates& coordinates = core.coordinates;
    GameSession& game = core.session;
    // Resolved once and used for x, y and z, so the three are read from the same place. Argument 1
    // gives the coordinates' base, while argument 0, below, gives the address of the walk speed.
    const std::int64_t base = coordinates.PositionAddress(1);
    // The speed and the frequency are each read once and kept, so the number and the bar position
    // derived from it agree even if the game changes the value meanwhile.
    const float walkSpeed = game.ReadFloat(At(coordinates.PositionAddress(0), 0));
    const float walkFrequency = game.ReadFloat(At(game.Attachment().walkFrequencyAddress, 0));
    // Kept in GBK, the form MapName is given for its lookup. Only the copy that goes into the JSON
    // is converted, as JSON text has to be UTF-8.
    const std::string mapCode = coordinates.CurrentMapCode();
    Json json;
    json["x"] = CoordinateJson(game, base, 1);
    json["y"] = CoordinateJson(game, base, 2);
    json["z"] = CoordinateJson(game, base, 3);
    json["walkSpeed"] = FloatJson(walkSpeed);
    json["walkSpeedBar"] = WalkSpeedBarOf(walkSpeed);
    json["walkFrequency"] = FloatJson(walkFrequency);
    json["walkFrequencyBar"] = WalkFrequencyBarOf(walkFrequency);
    json["mapCode"] = GbkToUtf8(mapCode);
    json["mapName"] = DisplayJson(core, coordinates.MapName(mapCode));
    return json;
}

// Has to run before CoordinateBox or StepBox, which have no error case of their own.
std::optional<StepError> CheckCoordinate(std::int64_t k) {
    if (k < 1 || k > 3) {
        return StepError{"k must be 1 (x), 2 (y) or 3 (z)"};
    }
    return std::nullopt;
}

// Anything other than 1 or 2 lands on z, so an unchecked 7 would overwrite the z box. Returns a
// reference because the caller assigns through it.
std::string& CoordinateBox(CoordinateBoxes& boxes, std::int64_t k) {
    return k == 1 ? boxes.x : (k == 2 ? boxes.y : boxes.z);
}

// The same mapping as CoordinateBox, for the boxes that hold the step sizes; k must be checked
// first here as well.
std::string& StepBox(CoordinateBoxes& boxes, std::int64_t k) {
    return k == 1 ? boxes.stepX : (k == 2 ? boxes.stepY : boxes.stepZ);
}

std::optional<StepError> Refresh(MemoryEditorCore& core, const StepFields&) {
    core.coordinates.RefreshPositionCommand();
    return std::nullopt;
}

// Does what typing into the box does: the text is put in first, then the edit handler runs. The
// handler is told only which coordinate changed, so the opposite order would make it work with the
// old text.
std::optional<StepError> Write(MemoryEditorCore& core, const StepFields& f) {
    const std::int64_t k = f.Int("k");
    if (auto refused = CheckCoordinate(k)) {
        return refused;
    }
    CoordinateBox(core.coordinates.boxes, k) = f.Text("value");
    core.coordinates.CoordinateBoxEdited(static_cast<int>(k));
    return std::nullopt;
}

// The sign gives the direction and the box gives the distance: k = 2, sign = -1, step "5" puts "5"
// into stepY and calls Step(2, -1). Both numbers are checked before the box is changed.
std::optional<StepError> StepMove(MemoryEditorCore& core, const StepFields& f) {
    const std::int64_t k = f.Int("k");
    if (auto refused = CheckCoordinate(k)) {
        return refused;
    }
    const std::int64_t sign = f.Int("sign");
    if (sign != 1 && sign != -1) {
        return StepError{"sign must be 1 or -1"};
    }
    StepBox(core.coordinates.boxes, k) = f.Text("step");
    core.coordinates.Step(static_cast<int>(k), static_cast<int>(sign));
    return std::nullopt;
}

std::optional<StepError> WalkSpeedBar(MemoryEditorCore& core, const StepFields& f) {
    const std::int64_t position = f.Int("position");
    // Compared while still 64 bits wide. Narrowing first could bring a huge value back into range:
    // 4294967296 would typically become 0. The limit in the message is written by hand and has to
    // follow kWalkSpeedBarMax.
    if (position < 0 || position > kWalkSpeedBarMax) {
        return StepError{"the walk speed bar's position is 0 to 100"};
    }
    core.coordinates.WalkSpeedBarChanged(static_cast<int>(position));
    return std::nullopt;
}

std::optional<StepError> WalkFrequencyBar(MemoryEditorCore& core, const StepFields& f) {
    // Both ends are allowed, so the lowest position is 0 and the highest is kWalkFrequencyBarMax
    // itself. The 9 in the message must be kept in line with that constant.
    const std::int64_t position = f.Int("position");
    if (position < 0 || position > kWalkFrequencyBarMax) {
        return StepError{"the walk frequency bar's position is 0 to 9"};
    }
    core.coordinates.WalkFrequencyBarChanged(static_cast<int>(position));
    return std::nullopt;
}

std::optional<StepError> Backup(MemoryEditorCore& core, const StepFields&) {
    core.coordinates.Backup();
    return std::nullopt;
}

// Each coordinate left out keeps the text already in its backup box, so a step can replace just y
// and go back to the stored x and z. The boxes are filled first because Restore takes no
// arguments.
std::optional<StepError> Restore(MemoryEditorCore& core, const StepFields& f) {
    CoordinateBoxes& boxes = core.coordinates.boxes;
    boxes.backupX = f.Text("x", boxes.backupX);
    boxes.backupY = f.Text("y", boxes.backupY);
    boxes.backupZ = f.Text("z", boxes.backupZ);
    core.coordinates.Restore();
    return std::nullopt;
}

// The mode and the index are both checked before anything is selected, so a refused step leaves
// the list's selection alone.
std::optional<StepError> Teleport(MemoryEditorCore& core, const StepFields& f) {
    Coordinates& coordinates = core.coordinates;
    const std::string mode = f.Text("mode");
    if (mode != "chosen" && mode != "previous" && mode != "next") {
        return StepError{"mode must be chosen, previous or next"};
    }
    // The index is optional in the step table because previous and next can do without one; only
    // this mode insists on it.
    if (mode == "chosen" && !f.Has("index")) {
        return StepError{"a chosen entry needs its index"};
    }
    // An index is honoured in each mode. With previous or next, the entry is selected first and
    // the move is made after that.
    if (f.Has("index")) {
        const std::int64_t index = f.Int("index");
        // The size is made signed so that it compares properly with the index. A list of 12
        // entries accepts 0 to 11, an empty one accepts nothing.
        if (index < 0 || index >= static_cast<std::int64_t>(coordinates.List().size())) {
            return StepError{"the coordinate list has no entry " + std::to_string(index)};
        }
        coordinates.SelectEntry(static_cast<int>(index));
    }
    // Next is the fallback of this chain, which is right only because other mode names were
    // refused above.
    coordinates.Teleport(mode == "chosen"     ? TeleportMode::Chosen
                         : mode == "previous" ? TeleportMode::Previous
                                              : TeleportMode::Next);
    return std::nullopt;
}

// The description goes into its box first, since Record takes no arguments. The box is not cleared
// here afterwards.
std::optional<StepError> Record(MemoryEditorCore& core, const StepFields& f) {
    core.coordinates.boxes.description = f.Text("description");
    core.coordinates.Record();
    return std::nullopt;
}

std::optional<StepError> FillList(MemoryEditorCore& core, const StepFields& f) {
    Coordinates& coordinates = core.coordinates;
    const std::string following = f.Text("following");
    // Checked before the lock's period is touched, so a misspelt word does not switch following
    // off.
    if (following != "on" && following != "off") {
        return StepError{"following must be on or off"};
    }
    // The box "匹配场景" as asked; ticked, one map-following tick sets the map code label.
    coordinates.MapFollowLock().SetPeriodMs(following == "on" ? kDefaultLockPeriodMs : 0);
    if (following == "on") {
        // Run by hand here, ahead of the fill, so that the list is filled with the label already
        // set and does not wait for the lock's own timing.
        LockTick(coordinates.MapFollowLock(), core.session);
    }
    coordinates.FillCoordinateList();
    return std::nullopt;
}

// Required, because Write and StepMove read k without asking whether it was given.
constexpr FieldSpec kK{"k", FieldType::Int};

}  // namespace

std::vector<ShowGroup> CoordinateShowGroups() {
    return {{"position", ShowPosition}};
}

// The value of position.write is declared as a number although Write takes it as text for the box;
// the step size and the restore coordinates are declared as text.
std::vector<StepDefinition> CoordinateSteps() {
    return {
        {"position.refresh", {}, Refresh},
        {"position.write", {kK, {"value", FieldType::Number}}, Write},
        {"position.step", {kK, {"sign", FieldType::Int}, {"step", FieldType::Text}}, StepMove},
        {"position.walk_speed_bar", {{"position", FieldType::Int}}, WalkSpeedBar},
        {"position.walk_frequency_bar", {{"position", FieldType::Int}}, WalkFrequencyBar},
        {"position.backup", {}, Backup},
        {"position.restore",
         {{"x", FieldType::Text, false},
          {"y", FieldType::Text, false},
          {"z", FieldType::Text, false}},
         Restore},
        {"position.teleport",
         {{"mode", FieldType::Text}, {"index", FieldType::Int, false}},
         Teleport},
        {"position.record", {{"description", FieldType::Text}}, Record},
        {"position.fill_list", {{"following", FieldType::Text}}, FillList},
    };
}

}  // namespace tw::emberlock
