/*
 * Gathers what the feature families offer and converts values between step JSON and the editor.
 * The All functions join the families' lists in a fixed order for the commands to search or run.
 * StepFields reads one step by field name and falls back when a field is absent; it holds only a
 * reference, so the step's JSON must outlive it. The JSON helpers turn floats, GBK texts and game
 * writes into printable values.
 */
#include "cli/emberlock/family_cli.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/text/codecs.hpp"

namespace tw::emberlock {

// Both ends are allowed: with first 1 and last 5, the value 5 returns nothing and 6 returns "...
// must be 1 to 5". When last is below first, as for positions 1 to 0 of an empty list, every value
// is refused.
std::optional<StepError> InRange(std::int64_t value, std::int64_t first, std::int64_t last,
                                 std::string_view what) {
    if (value < first || value > last) {
        return StepError{std::string(what) + " must be " + std::to_string(first) + " to " +
                         std::to_string(last)};
    }
    return std::nullopt;
}

namespace {

// The JSON number's text, as a typed text would hold it.
std::string NumberText(const Json& value) {
    if (value.is_number_integer()) {
        return value.dump();
    }
    const double number = value.get<double>();
    // A whole number loses the ".0" that dump would print: 5.0 becomes "5", while 2.5 goes on to
    // dump. The 1e15 bound keeps the cast inside the 64-bit range and within the whole numbers a
    // double holds exactly.
    if (std::trunc(number) == number && std::fabs(number) < 1e15) {
        return std::to_string(static_cast<std::int64_t>(number));
    }
    return value.dump();
}

}  // namespace

bool StepFields::Has(std::string_view name) const {
    // Only the key is looked up, so a field set to null counts as present and its getter does not
    // use the fallback.
    return m_step.contains(name);
}

std::string StepFields::Text(std::string_view name, std::string_view fallback) const {
    if (!Has(name)) {
        return std::string(fallback);
    }
    const Json& value = m_step.at(name);
    // JSON strings are UTF-8 and need converting, while a number's text is plain ASCII, which is
    // the same in GBK.
    return value.is_string() ? Utf8ToGbk(value.get<std::string>()) : NumberText(value);
}

std::int64_t StepFields::Int(std::string_view name, std::int64_t fallback) const {
    return Has(name) ? m_step.at(name).get<std::int64_t>() : fallback;
}

double StepFields::Number(std::string_view name, double fallback) const {
    return Has(name) ? m_step.at(name).get<double>() : fallback;
}

// An absent field and an empty array both give an empty list; order and duplicates are kept.
std::vector<std::int64_t> StepFields::IntList(std::string_view name) const {
    std::vector<std::int64_t> values;
    if (Has(name)) {
        for (const Json& value : m_step.at(name)) {
            values.push_back(value.get<std::int64_t>());
        }
    }
    return values;
}

std::vector<ShowGroup> AllShowGroups() {
    std::vector<ShowGroup> groups;
    for (auto list : {BasicValueShowGroups, BattleShowGroups, CoordinateShowGroups, PartyShowGroups,
                      BagShowGroups, ItemShowGroups, CollectionShowGroups, HomeShowGroups}) {
        for (const ShowGroup& group : list()) {
            groups.push_back(group);
        }
    }
    return groups;
}

std::vector<StepDefinition> AllSteps() {
    std::vector<StepDefinition> steps;
    for (auto list : {BasicValueSteps, BattleSteps, CoordinateSteps, PartySteps, BagSteps,
                      ItemSteps, CollectionSteps, HomeSteps}) {
        // The vector list() returns is a temporary that lives until the loop ends, so its
        // definitions can be moved out, which spares copying each one's fields.
        for (StepDefinition& step : list()) {
            steps.push_back(std::move(step));
        }
    }
    return steps;
}

std::vector<LockTarget> AllLockTargets() {
    std::vector<LockTarget> targets;
    for (auto list : {BasicValueLockTargets, BattleLockTargets, ItemLockTargets, HomeLockTargets}) {
        for (const LockTarget& target : list()) {
            targets.push_back(target);
        }
    }
    return targets;
}

Json FloatJson(float value) {
    // JSON has no way to write NaN or infinity, so they become null.
    if (!std::isfinite(value)) {
        return nullptr;
    }
    char buffer[32];
    // Widening 0.1f straight to double would print 0.10000000149011612; going through the text
    // "0.1" prints 0.1. to_chars writes no terminator, so one is added for strtod, and the
    // shortest text of a float leaves ample room for it in 32 characters.
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    // The double nearest the float's shortest text prints as that text.
    return std::strtod(buffer, nullptr);
}

Json DisplayJson(const MemoryEditorCore& core, std::string_view gbk) {
    return ToUtf8(MemoryEditorDisplayText(core.settings.script, gbk));
}

Json ObjectWithRoom(std::size_t members) {
    Json json = Json::object();
    // ordered_json keeps its members in a vector, which is why the object has a reserve to call.
    json.get_ref<Json::object_t&>().reserve(members);
    return json;
}

Json WriteJson(const GameWrite& write) {
    Json json;
    json["address"] = write.address;
    switch (write.type) {
        case WriteType::Int32:
            json["type"] = "int32";
            json["value"] = write.intValue;
            break;
        case WriteType::Float:
            json["type"] = "float";
            json["value"] = FloatJson(write.floatValue);
            break;
        case WriteType::Bytes: {
            std::string hex;
            static constexpr char kDigits[] = "0123456789ABCDEF";
            // Each byte gives two digits, high half first, so 0x4A becomes "4A". The byte must be
            // unsigned: a negative char would shift to a negative index into kDigits.
            for (const unsigned char byte : write.bytes) {
                hex += kDigits[byte >> 4];
                hex += kDigits[byte & 0xF];
            }
            json["type"] = "bytes";
            json["value"] = hex;
            break;
        }
    }
    json["ok"] = write.ok;
    return json;
}

}  // namespace tw::emberlock
