/*
 * Carries a checked JSON edit list into the save by calling the setters of the section objects,
 * comparing with the current value first so that repeating what the save already holds normally
 * changes nothing. ApplySectionEdits runs one EditApplier, which handles progress, then inventory,
 * then party. List entries for quests, items and characters are first matched to indexes in the
 * save through the dump taken before any edit. A value that cannot be applied adds a line to the
 * shared error list and the other edits still go ahead, so that list is the only sign that
 * something was left out.
 */
#include "cli/ashgrove/section_edits.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <functional>

#include "cli/ashgrove/edit_check.hpp"
#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "save_editor/core/sections/inventory.hpp"
#include "save_editor/core/sections/party.hpp"
#include "save_editor/core/sections/progress.hpp"

namespace ashgrove {

namespace {

// A JSON null counts the same as a missing key, so null in an edit means "leave this alone". The
// pointer points into the object and lives only as long as it does.
const Json* Present(const Json& object, std::string_view name) {
    const auto found = object.find(name);
    return found != object.end() && !found->is_null() ? &*found : nullptr;
}

// Reads 64 bits and then narrows, so the value must already lie in the 32-bit range: 4294967296
// would come out as 0.
std::int32_t Int(const Json& number) {
    return static_cast<std::int32_t>(number.get<std::int64_t>());
}

// A float as the shortest text that reads back to it: the text a position box takes.
std::string FloatText(float value) {
    // The shortest text of a float, such as -1.1754944e-38, fits well within 32 characters.
    // to_chars writes no terminating zero, so the string is cut at end.ptr.
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

// Compares bit patterns, not values: 0.0 and -0.0 count as different and are written, while a NaN
// equals a NaN with the same bits.
bool SameFloat(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The save entries that the entries of an edit list stand for (the edits were checked, so
// every entry matches).
std::vector<std::size_t> Matched(const Json& list, const Json& current, std::string_view pattern) {
    // Element i of the result is the save index for list[i]. A failed match gives an empty vector,
    // so the callers' loops, which run over the result, then do nothing.
    tw::Result<std::vector<std::size_t>> matched =
        MatchEntries(list, current, IdentityKey(pattern), std::string(pattern));
    return matched ? std::move(*matched) : std::vector<std::size_t>{};
}

class EditApplier {
  public:
    // The three sections are dereferenced here without a test, so they must have been read before.
    // Only references are kept: the save, the dump and the error list must outlive this object.
    EditApplier(ReadSave& read, const Json& dump, std::vector<std::string>& errors)
        : m_save(read.save),
          m_progress(*read.sections.progress),
          m_inventory(*read.sections.inventory),
          m_party(*read.sections.party),
          m_dump(dump),
          m_errors(errors) {}

    void Apply(const Json& edits) {
        if (const Json* progress = Present(edits, "progress")) {
            Progress(*progress);
        }
        if (const Json* inventory = Present(edits, "inventory")) {
            Inventory(*inventory);
        }
        if (const Json* party = Present(edits, "party")) {
            Party(*party);
        }
    }

  private:
    void Error(const std::string& where, const std::string& what) {
        m_errors.push_back(where + ": " + what);
    }

    // An i32 field: calls set with the new value's text when it differs from the current one.
    void IntField(const Json& object, std::string_view name, std::optional<std::int32_t> current,
                  const std::function<void(const std::string&)>& set) {
        // With a current value of 500, an edit of 500 returns here and an edit of 800 ends in
        // set("800"). The setter runs before this method returns, so the callers' lambdas may
        // capture locals by reference.
        const Json* value = Present(object, name);
        if (value == nullptr || (current && Int(*value) == *current)) {
            return;
        }
        // Reached only when the edit gives a value, so a field the file lacks is no error as long
        // as the edit leaves it out. The message prefix is fixed, which ties this helper to the
        // progress fields.
        if (!current) {
            Error("progress." + std::string(name), "the file has no such value");
            return;
        }
        set(WholeText(*value));
    }

    void Progress(const Json& p) {
        const tw::SaveHeader& h = m_progress.Header();
        // Members come before the other fields because the leader below is looked up in the member
        // list: a leader who joins through the same edit list is found only after this step.
        if (const Json* party = Present(p, "party")) {
            PartyMembers(*party);
        }
        // The section holds codes in GBK and the JSON holds UTF-8, so the text is converted before
        // it is compared or measured. The size limit therefore counts GBK bytes, two for a common
        // Chinese character.
        const auto code = [&](std::string_view name, const std::string& current,
                              bool (tw::ProgressSection::*set)(std::string_view)) {
            if (const Json* value = Present(p, name)) {
                const std::string gbk = tw::Utf8ToGbk(value->get<std::string>());
                // This comes before the length test, so a code that is already empty in the file
                // may be repeated as empty without an error.
                if (gbk == current) {
                    return;
                }
                if (gbk.empty() || gbk.size() > tw::kMaxHeaderCodeBytes) {
                    Error("progress." + std::string(name),
                          "a map or scene code is 1 to 255 bytes long (in GBK)");
                    return;
                }
                // Manual editing is switched on before the setter is called, and only when a code
                // really changes. Nothing here switches it off again.
                m_progress.SetManualSceneEditing(true);
                (m_progress.*set)(gbk);
            }
        };
        code("mapCode", m_progress.MapCodeBox(), &tw::ProgressSection::SetMapCode);
        code("sceneCode", m_progress.SceneCodeBox(), &tw::ProgressSection::SetSceneCode);
        if (const Json* value = Present(p, "mainStory"); value && Int(*value) != h.mainStory) {
            MainStory(Int(*value));
        }
        if (const Json* value = Present(p, "playTime")) {
            // Narrowing to float comes before the comparison: the double 0.1 is not the stored
            // float 0.1, but after the cast both have the same bits and the edit counts as
            // unchanged.
            const auto wanted = static_cast<float>(value->get<double>());
            if (!SameFloat(wanted, h.playTime)) {
                m_progress.SetPlayTime(wanted);  // the boxes hold whole seconds
            }
        }
        IntField(p, "playthrough", m_progress.Playthrough(),
                 [this](const std::string& text) { m_progress.SetPlaythrough(text); });
        // The version can only be repeated, not changed. Accepting the current text lets a list
        // that still carries the dumped value go through.
        if (const Json* value = Present(p, "version");
            value != nullptr && tw::Utf8ToGbk(value->get<std::string>()) != h.version) {
            Error("progress.version", "the version text is not edited");
        }
        IntField(p, "money", m_progress.Money(),
                 [this](const std::string& text) { m_progress.SetMoney(m_save, text); });
        IntField(p, "timer", m_progress.Timer(),
                 [this](const std::string& text) { m_progress.SetTimer(text); });
        IntField(p, "leader", m_progress.StoredLeader(), [this](const std::string& text) {
            const std::int32_t id = tw::LeadingInt(text);
            // SelectLeader takes a position in the member list, not an id. With members of ids 3
            // and 7, the edit 7 selects position 1; an id that no current member has is reported.
            const std::vector<tw::PartyMember>& members = m_progress.Membership().members;
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (members[i].id == id) {
                    m_progress.SelectLeader(static_cast<int>(i));
                    return;
                }
            }
            Error("progress.leader", "no party member has the id " + text);
        });
        // A position of 0 stands for a flag the file does not have, which IntField reports as an
        // error. The number itself is not passed on: tickRule turns it into ticked or not ticked,
        // and SetFlag gets only that.
        const auto flag = [&](std::string_view name, tw::MenuFlag& f,
                              const std::function<bool(std::int32_t)>& tickRule) {
            IntField(p, name, f.pos != 0 ? std::optional<std::int32_t>(f.stored) : std::nullopt,
                     [&](const std::string& text) {
                         m_progress.SetFlag(f, tickRule(tw::LeadingInt(text)));
                     });
        };
        // The rules differ from flag to flag. The star and cooking menus are ticked by 0, the
        // finisher by exactly 1 and home building by anything but 0, so the number 7 ticks
        // homeBuilding but unticks finisher.
        flag("starMenu", m_progress.StarMenuFlag(), [](std::int32_t b) { return b == 0; });
        flag("cookingMenu", m_progress.CookingMenuFlag(), [](std::int32_t b) { return b == 0; });
        flag("finisher", m_progress.FinisherFlag(), [](std::int32_t b) { return b == 1; });
        flag("homeBuilding", m_progress.HomeBuildingFlag(), [](std::int32_t b) { return b != 0; });
        if (const Json* bigMap = Present(p, "bigMap")) {
            BigMap(*bigMap);
        }
        if (const Json* quests = Present(p, "quests")) {
            Quests(*quests);
        }
        if (const Json* position = Present(p, "position")) {
            Position(*position);
        }
    }

    // Both the list and the code looked for are in GBK. The first match wins, and the index holds
    // only until the list changes.
    static std::optional<int> IndexOfCode(const std::vector<tw::PartyMember>& list,
                                          const std::string& gbk) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].code == gbk) {
                return static_cast<int>(i);
            }
        }
        return std::nullopt;
    }

    // The member list as given: the first wanted member is kept (added when needed), every
    // other member removed, and the rest added in order, as the add and remove commands do it.
    void PartyMembers(const Json& list) {
        // This is a reference to the live membership, which the add and remove calls on m_party
        // are expected to change. That is why indexes are looked up again before each call below
        // and the result is read back from m at the end.
        tw::PartyMembership& m = m_progress.Membership();
        std::vector<std::string> wanted;
        for (const Json& item : list) {
            wanted.push_back(tw::Utf8ToGbk(item.get<std::string>()));
        }
        std::vector<std::string> current;
        for (const tw::PartyMember& member : m.members) {
            current.push_back(member.code);
        }
        if (wanted == current) {
            return;
        }
        // Must come before the code below, which uses wanted[0] as the member to keep.
        if (wanted.empty()) {
            Error("progress.party", "the party keeps at least one member");
            return;
        }
        if (m_party.Characters().empty()) {
            Error("progress.party", "the file has no character records (\"10RP\") to move");
            return;
        }
        // The whole list is checked before the first move, so an unknown or repeated name leaves
        // the party as it was. It also makes the unchecked dereference for wanted[0] below valid,
        // as each name is then known to be in members or others.
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            const bool known =
                IndexOfCode(m.members, wanted[i]) || IndexOfCode(m.others, wanted[i]);
            // Searches only the entries before i, so the second mention is the one reported: for
            // A, B, A the error names index 2.
            const bool repeated =
                std::find(wanted.begin(), wanted.begin() + static_cast<std::ptrdiff_t>(i),
                          wanted[i]) != wanted.begin() + static_cast<std::ptrdiff_t>(i);
            if (!known || repeated) {
                Error("progress.party[" + std::to_string(i) + "]",
                      "cannot place " + tw::GbkToUtf8(wanted[i]) +
                          (repeated ? " twice" : ": no such character"));
                return;
            }
        }
        // The member to keep joins before anyone leaves, so the party is not emptied on the way.
        if (!IndexOfCode(m.members, wanted[0])) {
            m_party.AddToParty(m_save, {*IndexOfCode(m.others, wanted[0])});
        }
        std::vector<int> others;
        // With members A, B, C and the wanted list B, D, keep is 1 and positions 0 and 2 are
        // removed; D is then added, giving B, D. A wanted member such as C would also be removed
        // first and added back, which is how a new order comes about.
        const int keep = *IndexOfCode(m.members, wanted[0]);
        for (int i = 0; i < static_cast<int>(m.members.size()); ++i) {
            if (i != keep) {
                others.push_back(i);
            }
        }
        m_party.RemoveFromParty(m_save, others);
        // Relies on the removal having put the former members into others. The index is looked up
        // for each name because the add before it may have shifted that list.
        for (std::size_t i = 1; i < wanted.size(); ++i) {
            m_party.AddToParty(m_save, {*IndexOfCode(m.others, wanted[i])});
        }
        // The add and remove calls give nothing back that is checked here, so success is judged by
        // comparing the final list. On a mismatch the party stays as the commands left it.
        current.clear();
        for (const tw::PartyMember& member : m.members) {
            current.push_back(member.code);
        }
        if (current != wanted) {
            Error("progress.party", "the add and remove commands cannot give this member list");
        }
    }

    void MainStory(std::int32_t wanted) {
        // SetMainStory wants the index of a step while the edit gives the step's value; a negative
        // index means that no step has it.
        const int index = m_progress.MainStoryIndexOf(wanted);
        if (index < 0) {
            Error("progress.mainStory",
                  "no main story step has the value " + std::to_string(wanted));
            return;
        }
        m_progress.SetMainStory(m_save, index);
    }

    void BigMap(const Json& list) {
        const std::vector<tw::BigMapEntry>& entries = m_progress.BigMap();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = "progress.bigMap[" + std::to_string(i) + "]";
            const std::int32_t wanted = Int(list[i]);
            // Entries are paired by position, and an equal value passes first. A full list copied
            // from the dump is therefore accepted even where it holds values other than 0, which
            // could not be set.
            if (i < entries.size() && entries[i].value == wanted) {
                continue;
            }
            if (i >= entries.size()) {
                Error(where, "the file has no entry at this position");
            } else if (wanted != 0) {
                Error(where, "the big-map commands set only 0");
            } else {
                // SetBigMap takes no index and works on the selected row, so the selection has to
                // come first.
                m_progress.SelectBigMap(static_cast<int>(i));
                m_progress.SetBigMap(tw::BigMapCommand::SelectedRepeat);
            }
        }
    }

    void Quests(const Json& list) {
        const std::vector<std::size_t> matched =
            Matched(list, m_dump["progress"]["quests"], "progress.quests");
        for (std::size_t i = 0; i < matched.size(); ++i) {
            const std::string where = "progress.quests[" + std::to_string(i) + "]";
            const int index = static_cast<int>(matched[i]);
            const tw::QuestEntry& quest = m_progress.Quests()[matched[i]];
            // When an entry gives both value and state, value wins and state is not looked at,
            // even if value is unchanged.
            if (const Json* value = Present(list[i], "value")) {
                if (Int(*value) != quest.value) {
                    m_progress.SetQuestValue(m_save, index, Int(*value));
                }
            } else if (const Json* state = Present(list[i], "state")) {
                const auto wanted = state->get<std::int64_t>();
                // The test for an equal state comes first, so SetQuestState is called, and can
                // refuse, only when the state would change.
                if (wanted != m_progress.QuestState(index) &&
                    !m_progress.SetQuestState(m_save, index, wanted)) {
                    Error(where + ".state", "the quest's value cannot hold this state");
                }
            }
        }
    }

    void Position(const Json& list) {
        // The position is read once, before any axis is set, so each axis is compared with what
        // the file held at the start.
        const std::optional<std::array<float, 3>> current = m_progress.Position();
        if (!current) {
            Error("progress.position", "the file has no position");
            return;
        }
        for (std::size_t axis = 0; axis < list.size(); ++axis) {
            const auto wanted = static_cast<float>(list[axis].get<double>());
            // The axis test has to come before the comparison, which indexes an array of three.
            // Extra numbers are reported one by one, and the first three are still applied.
            if (axis >= 3) {
                Error("progress.position[" + std::to_string(axis) + "]", "a position has 3 axes");
            } else if (!SameFloat(wanted, (*current)[axis])) {
                m_progress.SetPosition(static_cast<int>(axis), FloatText(wanted));
            }
        }
    }

    void Inventory(const Json& list) {
        const std::vector<std::size_t> matched = Matched(list, m_dump["inventory"], "inventory");
        const std::vector<tw::InventoryItem>& items = m_inventory.Items();
        for (std::size_t i = 0; i < matched.size(); ++i) {
            const Json* quantity = Present(list[i], "quantity");
            if (quantity != nullptr && Int(*quantity) != items[matched[i]].quantity) {
                // SetQuantity counts rows from 1 while matched indexes count from 0: the item at
                // index 4 is row 5.
                m_inventory.SetQuantity(m_save, static_cast<int>(matched[i]) + 1,
                                        WholeText(*quantity));
            }
        }
    }

    void Party(const Json& list) {
        // The indexes come from the dump made before any edit but are used after the progress
        // edits, so they hold only while moving party members leaves the order of Characters()
        // alone.
        const std::vector<std::size_t> matched = Matched(list, m_dump["party"], "party");
        for (std::size_t i = 0; i < matched.size(); ++i) {
            Character(static_cast<int>(matched[i]), list[i], "party[" + std::to_string(i) + "]");
        }
    }

    void Character(int index, const Json& edits, const std::string& where) {
        const tw::SavedCharacter& c = m_party.Characters()[static_cast<std::size_t>(index)];
        if (const Json* attributes = Present(edits, "attributes")) {
            for (const auto& [key, value] : attributes->items()) {
                // LeadingInt reads just the digits at the front, so the key is compared with the
                // number written out again: "12x" and "012" both read as 12 and are refused. The
                // range tests also guard the index into c.attributes in the branch after them.
                const int row = tw::LeadingInt(key);
                const std::string at = where + ".attributes." + key;
                const std::int32_t wanted = Int(value);
                if (key != std::to_string(row) || row < tw::kFirstAttributeRow ||
                    row > tw::kLastAttributeRow ||
                    (row == tw::kActionPointsRow && !c.hasActionPoints)) {
                    Error(at, "no such attribute");
                } else if (wanted != c.attributes[static_cast<std::size_t>(row)]) {
                    // The party and beauty rows have setters of their own for 0 and 1. Another
                    // number in those rows, such as 2, is written as a plain attribute.
                    const bool flag = wanted == 0 || wanted == 1;
                    if (row == tw::kPartyFlagRow && flag) {
                        m_party.SetPartyFlag(m_save, index, wanted == 1);
                    } else if (row == tw::kBeautyRow && flag) {
                        m_party.SetBeautyFlag(m_save, index, wanted == 1);
                    } else {
                        m_party.EditAttribute(m_save, index, row, WholeText(value));
                    }
                }
            }
        }
        if (const Json* spells = Present(edits, "spells")) {
            for (std::size_t k = 0; k < spells->size(); ++k) {
                const std::int32_t wanted = Int((*spells)[k]);
                // Spell entry 0 is grid row 2, so entry 3 is row 5. An entry past the end of the
                // character's list is still tried, and SetSpell decides whether the grid has a row
                // for it.
                if ((k >= c.spells.size() || c.spells[k] != wanted) &&
                    !m_party.SetSpell(m_save, index, static_cast<int>(k) + 2, wanted)) {
                    Error(where + ".spells[" + std::to_string(k) + "]",
                          "the spell grid has no row for this entry");
                }
            }
        }
        if (const Json* stars = Present(edits, "stars")) {
            Stars(index, *stars, where + ".stars");
        }
        if (const Json* equipment = Present(edits, "equipment")) {
            for (const auto& [key, value] : equipment->items()) {
                const int row = tw::LeadingInt(key);
                const std::string at = where + ".equipment." + key;
                const std::int32_t wanted = Int(value);
                // The same exact-number rule as for attribute keys, and it must hold before
                // Slot(row) is asked below.
                const bool valid = key == std::to_string(row) && row >= tw::kFirstEquipmentRow &&
                                   row <= tw::kLastEquipmentRow;
                if (!valid) {
                    Error(at, "no such equipment slot");
                    continue;
                }
                // Slot may give nothing for a row. Such a slot goes on to ReplaceEquipment, whose
                // EmptySlot answer becomes the error text.
                if (c.Slot(row) && c.Slot(row)->id == wanted) {
                    continue;
                }
                switch (m_party.ReplaceEquipment(m_save, index, row, wanted)) {
                    case tw::ReplaceResult::Replaced:
                        break;
                    case tw::ReplaceResult::EmptySlot:
                        Error(at, "only equipped items can be replaced");
                        break;
                    case tw::ReplaceResult::NotInBag:
                        Error(at, "the item is not in the bag's list for this slot");
                        break;
                    case tw::ReplaceResult::DigitCountDiffers:
                        Error(at, "the new id needs as many digits as the equipped one");
                        break;
                }
            }
        }
    }

    void Stars(int index, const Json& stars, const std::string& where) {
        const tw::SavedCharacter& c = m_party.Characters()[static_cast<std::size_t>(index)];
        // The block is optional and everything below reads through c.stars, so a character without
        // one gets a single error for the whole edit.
        if (!c.stars) {
            Error(where, "the character has no 星蕴 block");
            return;
        }
        if (const Json* values = Present(stars, "values")) {
            for (std::size_t j = 0; j < values->size(); ++j) {
                const std::string at = where + ".values[" + std::to_string(j) + "]";
                // The bound comes from the values the character has, and testing it first keeps
                // the comparison after it within the array.
                if (j >= c.stars->values.size()) {
                    Error(at, "there are eleven values");
                } else if (Int((*values)[j]) != c.stars->values[j]) {
                    m_party.SetStarValue(m_save, index, static_cast<int>(j),
                                         WholeText((*values)[j]));
                }
            }
        }
        // The stored number is compared as it is, but only on or off is passed on: with 0 stored,
        // the edits 1 and 2 both turn the switch on.
        if (const Json* value = Present(stars, "switch");
            value != nullptr && Int(*value) != c.stars->hiddenSwitch) {
            m_party.SetStarSwitch(m_save, index, Int(*value) != 0);
        }
        if (const Json* elements = Present(stars, "elements")) {
            for (std::size_t k = 0; k < elements->size(); ++k) {
                const std::string at = where + ".elements[" + std::to_string(k) + "]";
                const std::int32_t wanted = Int((*elements)[k]);
                // Element k belongs to row kFirstElementRow + k. A position the file lacks is
                // caught here; the allowed values are left to SetStarElement, which returns false
                // for one it refuses.
                if (k >= c.stars->elements.size()) {
                    Error(at, "the file has no such element");
                } else if (wanted != c.stars->elements[k] &&
                           !m_party.SetStarElement(
                               m_save, index, tw::kFirstElementRow + static_cast<int>(k), wanted)) {
                    Error(at, "elements are 0 to 5");
                }
            }
        }
    }

    tw::OpenSave& m_save;
    tw::ProgressSection& m_progress;
    tw::InventorySection& m_inventory;
    tw::PartySection& m_party;
    // Read with operator[] on a const object, which does not create missing keys, so the dump must
    // hold each list that the edits name.
    const Json& m_dump;
    std::vector<std::string>& m_errors;
};

}  // namespace

std::string WholeText(const Json& number) {
    return std::to_string(number.get<std::int64_t>());
}

void ApplySectionEdits(ReadSave& read, const Json& edits, const Json& dump,
                       std::vector<std::string>& errors) {
    // Errors are appended to what the caller's list already holds, and edits made before or after
    // an error stay in the save.
    EditApplier(read, dump, errors).Apply(edits);
}

}  // namespace ashgrove
