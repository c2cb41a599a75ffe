#pragma once
// How a feature family joins the command-line tool: the groups `emberlock show` prints, the
// steps `emberlock do` runs and the lock targets `emberlock lock --target` sets. Each family
// lists its own in cli/emberlock/families/; family_registry.cpp gathers them.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "memory_editor/core/memory_editor_core.hpp"

namespace tw::emberlock {

using Json = nlohmann::ordered_json;

// The kind of value a step field holds.
enum class FieldType {
    Text,     // a text as typed in a box (a JSON string; a JSON number is taken as its text)
    Int,      // a position, an index, a row or column, an id (a JSON integer)
    Number,   // a number (a JSON number)
    IntList,  // ids in order (a JSON array of integers)
};

struct FieldSpec {
    std::string_view name;
    FieldType type = FieldType::Int;
    bool required = true;
};

// The checked fields of one step.
class StepFields {
  public:
    explicit StepFields(const Json& step) : m_step(step) {}
    bool Has(std::string_view name) const;
    // The text in GBK, as the model keeps typed texts.
    std::string Text(std::string_view name, std::string_view fallback = {}) const;
    std::int64_t Int(std::string_view name, std::int64_t fallback = 0) const;
    double Number(std::string_view name, double fallback = 0) const;
    std::vector<std::int64_t> IntList(std::string_view name) const;

  private:
    const Json& m_step;
};

// A step that cannot run as asked (a selector position the list does not have, ...).
struct StepError {
    std::string message;
};

// A step field outside first … last: "WHAT must be FIRST to LAST".
std::optional<StepError> InRange(std::int64_t value, std::int64_t first, std::int64_t last,
                                 std::string_view what);

// Runs one step on the core; a refusal is returned as an error text (the run stops there).
using StepRun = std::optional<StepError> (*)(MemoryEditorCore& core, const StepFields& fields);

struct StepDefinition {
    std::string_view op;
    std::vector<FieldSpec> fields;
    StepRun run;
};

// Prints one group of `emberlock show`.
using ShowRun = Json (*)(MemoryEditorCore& core);

struct ShowGroup {
    std::string_view name;
    ShowRun run;
};

// Sets the box a lock reads its target from (`emberlock lock NAME --target TEXT`).
using LockTargetRun = std::optional<StepError> (*)(MemoryEditorCore& core, std::string_view text);

struct LockTarget {
    std::string_view lock;
    LockTargetRun set;
};

// Every family's groups, steps and lock targets.
std::vector<ShowGroup> AllShowGroups();
std::vector<StepDefinition> AllSteps();
std::vector<LockTarget> AllLockTargets();

// One family's lists (each in its own file under families/).
std::vector<ShowGroup> BasicValueShowGroups();
std::vector<StepDefinition> BasicValueSteps();
std::vector<LockTarget> BasicValueLockTargets();
std::vector<ShowGroup> BattleShowGroups();
std::vector<StepDefinition> BattleSteps();
std::vector<LockTarget> BattleLockTargets();
std::vector<ShowGroup> CoordinateShowGroups();
std::vector<StepDefinition> CoordinateSteps();
std::vector<ShowGroup> PartyShowGroups();
std::vector<StepDefinition> PartySteps();
std::vector<ShowGroup> BagShowGroups();
std::vector<StepDefinition> BagSteps();
std::vector<ShowGroup> ItemShowGroups();
std::vector<StepDefinition> ItemSteps();
std::vector<LockTarget> ItemLockTargets();
std::vector<ShowGroup> CollectionShowGroups();
std::vector<StepDefinition> CollectionSteps();
std::vector<ShowGroup> HomeShowGroups();
std::vector<StepDefinition> HomeSteps();
std::vector<LockTarget> HomeLockTargets();

// JSON helpers shared by the families.
// A float as the shortest number that reads back the same; null for NaN and infinity.
Json FloatJson(float value);
// A GBK text as the window shows it (DisplayText of the core's script), in UTF-8.
Json DisplayJson(const MemoryEditorCore& core, std::string_view gbk);
// One write to the game as `do` and `lock` print it.
Json WriteJson(const GameWrite& write);
// An empty object with room for `members` members. An ordered object copies its members (the
// keys are const, so nothing moves) each time it grows: an object that takes lists reserves.
Json ObjectWithRoom(std::size_t members);

}  // namespace tw::emberlock
