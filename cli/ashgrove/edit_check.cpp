/*
 * Checks edits by walking them side by side with the dump, whose value at each place decides what
 * the edit may be. Checker::Value picks a check by the dump's type and recurses through objects
 * and lists, carrying a path for messages and a pattern for table lookups. Problems are collected
 * rather than thrown, so one run can report several. MatchEntries pairs list entries with those of
 * the file; the apply step calls it again with the same identity keys, so both agree on which
 * entry an edit means.
 */
#include "cli/ashgrove/edit_check.hpp"

#include <cstdint>
#include <limits>
#include <map>
#include <optional>

#include "common/text/codecs.hpp"
#include "save_editor/core/sections/party.hpp"
#include "save_editor/core/sections/progress.hpp"

namespace ashgrove {

namespace {

constexpr std::int64_t kI32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kI32Max = std::numeric_limits<std::int32_t>::max();

// Both ends are allowed values. They are 64-bit so that a number outside the 32-bit range can
// still be compared with them.
struct Range {
    std::int64_t low = kI32Min;
    std::int64_t high = kI32Max;
};

// Fields whose range is narrower than an i32's, by path pattern ("[]" for any index).
std::optional<Range> NarrowRange(const std::string& pattern) {
    static const std::map<std::string, Range, std::less<>> kRanges = [] {
        std::map<std::string, Range, std::less<>> ranges{
            {"progress.money", {0, kI32Max}},       {"progress.playthrough", {0, kI32Max}},
            {"progress.starMenu", {0, 1}},          {"progress.cookingMenu", {0, 1}},
            {"progress.finisher", {0, 1}},          {"progress.homeBuilding", {0, 1}},
            {"inventory[].quantity", {0, kI32Max}}, {"achievements.entries[].count", {0, kI32Max}},
            {"pets.records[].unknown", {0, 255}},   {"pets.records[].feedings", {0, kI32Max}},
            {"party[].stars.switch", {0, 1}},       {"party[].stars.elements[]", {0, 5}},
        };
        // These names must stay equal to kFlagListKeys, since the patterns are built from the
        // dump's keys; a list missing here would fall back to the full 32-bit range.
        for (const char* list :
             {"letters", "cooking", "chivalry", "manual", "bestiary", "lore", "plotDisplay"}) {
            ranges[std::string(list) + "[].count"] = {0, kI32Max};
        }
        // Attributes are an object keyed by row number, so the row is part of the pattern as a
        // decimal key, without brackets.
        for (const int row : {tw::kPartyFlagRow, tw::kBeautyRow}) {
            ranges["party[].attributes." + std::to_string(row)] = {0, 255};
        }
        return ranges;
    }();
    const auto found = kRanges.find(pattern);
    return found == kRanges.end() ? std::nullopt : std::optional<Range>(found->second);
}

// Objects whose keys are row numbers: a key the file does not show is checked by the edit
// itself (an attribute row that does not exist, an empty equipment slot).
bool RowKeyed(const std::string& pattern) {
    return pattern == "party[].attributes" || pattern == "party[].equipment";
}

enum class Kind { Text, Whole, Number };

// The kind of the entries of a list of plain values, for entries the file's list lacks.
Kind EntryKind(const std::string& pattern) {
    if (pattern == "progress.party" || pattern == "warnings") {
        return Kind::Text;
    }
    // Lists not named above, such as "pets.owned", are taken to hold whole numbers. The pattern is
    // that of the list itself, without the trailing "[]".
    return pattern == "progress.position" ? Kind::Number : Kind::Whole;
}

class Checker {
  public:
    // Moves the errors out, so it can be called only on a Checker that is given up, as CheckEdits
    // does with std::move.
    std::vector<std::string> Errors() && { return std::move(m_errors); }

    // The order of the tests matters. A null in the dump is handled before a null in the edit, so
    // null against null passes while null for an existing number fails. The path keeps real
    // indexes, as in "inventory[3].quantity", where the pattern has "inventory[].quantity".
    void Value(const Json& edit, const Json& current, const std::string& path,
               const std::string& pattern) {
        if (current.is_object()) {
            Object(edit, current, path, pattern);
        } else if (current.is_array()) {
            List(edit, current, path, pattern);
        } else if (current.is_null()) {
            if (!edit.is_null()) {
                Add(path, "the file has no such value");
            }
        } else if (edit.is_null()) {
            Add(path, "null is not a value here");
        } else if (current.is_string()) {
            Expect(edit.is_string(), path, "not a text");
        } else if (current.is_boolean()) {
            Expect(edit.is_boolean(), path, "not true or false");
        } else if (current.is_number_float()) {
            // Any number will do where the dump has a fraction, so 5 may replace 5.5. The reverse
            // does not hold: Whole refuses 5.0.
            Expect(edit.is_number(), path, "not a number");
        } else {
            Whole(edit, &current, path, pattern);
        }
    }

  private:
    void Add(const std::string& path, const std::string& what) {
        m_errors.push_back(path + ": " + what);
    }
    bool Expect(bool ok, const std::string& path, const std::string& what) {
        if (!ok) {
            Add(path, what);
        }
        return ok;
    }

    // A whole number within its field's range (checked only when it changes).
    void Whole(const Json& edit, const Json* current, const std::string& path,
               const std::string& pattern) {
        if (!Expect(edit.is_number_integer(), path, "not a whole number")) {
            return;
        }
        // Must come before the signed read below, which would turn 18446744073709551615 into -1
        // and let it pass as an ordinary number.
        if (edit.is_number_unsigned() &&
            edit.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            Add(path, "the number is too large");
            return;
        }
        const auto value = edit.get<std::int64_t>();
        // An unchanged value passes even if it lies outside its field's range, so a file holding
        // odd numbers still accepts its own dump.
        if (current != nullptr && current->is_number_integer() &&
            value == current->get<std::int64_t>()) {
            return;
        }
        const Range range = NarrowRange(pattern).value_or(Range{});
        if (value < range.low || value > range.high) {
            Add(path, "out of range: " + std::to_string(range.low) + " to " +
                          std::to_string(range.high) + " are allowed");
        }
    }

    void Object(const Json& edit, const Json& current, const std::string& path,
                const std::string& pattern) {
        if (!Expect(edit.is_object(), path.empty() ? std::string("the edits") : path,
                    "not a JSON object")) {
            return;
        }
        // Walks the edit's keys, not the dump's, so keys left out of the edits are no error.
        for (const auto& [key, value] : edit.items()) {
            // The root has an empty path; testing for it avoids a leading dot in messages and in
            // the patterns used for lookups.
            const std::string at = path.empty() ? key : path + "." + key;
            const std::string atPattern = pattern.empty() ? key : pattern + "." + key;
            if (current.contains(key)) {
                Value(value, current[key], at, atPattern);
            } else if (RowKeyed(pattern)) {
                // There is no current value to compare with, so the range test cannot be skipped.
                Whole(value, nullptr, at, atPattern);
            } else {
                Add(at, "unknown key");
            }
        }
    }

    void List(const Json& edit, const Json& current, const std::string& path,
              const std::string& pattern) {
        if (!Expect(edit.is_array(), path, "not a list")) {
            return;
        }
        const std::string entryPattern = pattern + "[]";
        // The first entry decides for the whole list. If the file's list is empty, the edit's
        // first entry is used instead, and two empty lists count as plain values.
        const bool ofObjects = current.empty() ? !edit.empty() && edit.front().is_object()
                                               : current.front().is_object();
        if (!ofObjects && !edit.empty() && !current.empty()) {
            // Plain values: each of the kind the file's list holds.
            for (std::size_t i = 0; i < edit.size(); ++i) {
                const std::string at = path + "[" + std::to_string(i) + "]";
                // Entries beyond the file's list are checked against its first value, which stands
                // in for their type. The length is not limited here.
                Value(edit[i], i < current.size() ? current[i] : current.front(), at, entryPattern);
            }
            return;
        }
        // One of the two lists is empty here. An empty edit passes with no work; otherwise the
        // file shows no value to copy the type from, so EntryKind supplies it from the pattern.
        if (!ofObjects) {
            for (std::size_t i = 0; i < edit.size(); ++i) {
                Plain(edit[i], path + "[" + std::to_string(i) + "]", entryPattern,
                      EntryKind(pattern));
            }
            return;
        }
        const tw::Result<std::vector<std::size_t>> matched =
            MatchEntries(edit, current, IdentityKey(pattern), path);
        if (!matched) {
            // The message already starts with its path, so it is added as it is. Without a match
            // there is nothing to compare the entries with, so this list ends with that one error.
            m_errors.push_back(matched.error());
            return;
        }
        for (std::size_t i = 0; i < edit.size(); ++i) {
            Value(edit[i], current[(*matched)[i]], path + "[" + std::to_string(i) + "]",
                  entryPattern);
        }
    }

    // An entry of a list of plain values that the file's list does not show.
    void Plain(const Json& edit, const std::string& path, const std::string& pattern, Kind kind) {
        switch (kind) {
            case Kind::Text:
                Expect(edit.is_string(), path, "not a text");
                break;
            case Kind::Number:
                Expect(edit.is_number(), path, "not a number");
                break;
            case Kind::Whole:
                Whole(edit, nullptr, path, pattern);
                break;
        }
    }

    std::vector<std::string> m_errors;
};

}  // namespace

std::string_view IdentityKey(std::string_view pattern) {
    // Lists without a row here, such as "bestiary" and "lore", get an empty key and are matched by
    // position.
    static const std::map<std::string_view, std::string_view, std::less<>> kKeys{
        {"inventory", "code"},       {"party", "code"},
        {"mapItems", "key"},         {"letters", "key"},
        {"cooking", "key"},          {"chivalry", "key"},
        {"manual", "key"},           {"pets.records", "code"},
        {"progress.quests", "name"}, {"achievements.entries", "key"},
    };
    const auto found = kKeys.find(pattern);
    return found == kKeys.end() ? std::string_view() : found->second;
}

tw::Result<std::vector<std::size_t>> MatchEntries(const Json& edits, const Json& current,
                                                  std::string_view identityKey,
                                                  const std::string& where) {
    std::vector<std::size_t> matched;
    // How many edits have named each identity so far.
    std::map<std::string, std::size_t> named;
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const Json& entry = edits[i];
        if (!entry.is_object()) {
            return tw::Failure{at + ": not a JSON object"};
        }
        // An edit goes by position when its list has no identity key and also when it leaves that
        // key out, so one edit list may mix both ways.
        const auto identity = identityKey.empty() ? entry.end() : entry.find(identityKey);
        if (identity == entry.end()) {
            if (i >= current.size()) {
                return tw::Failure{at + ": the file has no entry at this position"};
            }
            matched.push_back(i);
            continue;
        }
        if (!identity->is_string()) {
            return tw::Failure{at + "." + std::string(identityKey) + ": not a text"};
        }
        const std::string name = identity->get<std::string>();
        // The number of earlier edits with this name is the number of file entries to pass over.
        // If the file has A, B, A and two edits name A, skip is 0 and then 1, which gives
        // positions 0 and 2.
        std::size_t skip = named[name]++;
        std::optional<std::size_t> found;
        for (std::size_t k = 0; k < current.size() && !found; ++k) {
            const Json& candidate = current[k];
            // The decrement stands last so that it runs only for entries with the same name;
            // others must not use up the skip count.
            if (candidate.is_object() && candidate.value(std::string(identityKey), "") == name &&
                skip-- == 0) {
                found = k;
            }
        }
        if (!found) {
            // The count already includes this edit, so a value above 1 means an earlier edit named
            // the same identity and the file has too few of them.
            return tw::Failure{at + ": the file holds no entry with " + std::string(identityKey) +
                               " \"" + name + "\"" + (named[name] > 1 ? " this many times" : "")};
        }
        matched.push_back(*found);
    }
    return matched;
}

std::vector<std::string> CheckEdits(const Json& edits, const Json& dump) {
    Checker checker;
    // The empty path and pattern mark the root, which Object reports as "the edits".
    checker.Value(edits, dump, "", "");
    return std::move(checker).Errors();
}

}  // namespace ashgrove
