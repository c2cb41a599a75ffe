/*
 * Dumps collection sections to JSON and applies edited JSON to the same sections through their
 * setters. Both directions use the same key names, and a part the file lacks is dumped as null. On
 * the way back, edit entries are first matched to positions in the dump, and those positions then
 * index the section's own entries, so the dump must come from the same read. A setter is called
 * where the wanted value differs from the section's current one. Types and ranges are not tested
 * here, so the edits must have passed CheckEdits first.
 */
#include "cli/ashgrove/collections_json.hpp"

#include <algorithm>

#include "cli/ashgrove/edit_check.hpp"
#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "save_editor/core/sections/achievements_file.hpp"
#include "save_editor/core/sections/flag_list.hpp"
#include "save_editor/core/sections/map_items.hpp"
#include "save_editor/core/sections/pets.hpp"

namespace ashgrove {

namespace {

// The JSON name of a flag kind: the list's "opened", "read" or "won" column.
std::string_view FlagName(tw::FlagKind kind) {
    switch (kind) {
        case tw::FlagKind::Opened:
            return "opened";
        case tw::FlagKind::Won:
            return "won";
        // Any kind other than Opened and Won is called "read". A new kind needs its own case, or
        // two items of one entry could end up under the same key.
        default:
            return "read";
    }
}

// Indexed by row minus tw::kPetUnknownRow, for the dump and the apply alike, so the order of the
// names must follow the order of the pet's rows.
constexpr std::string_view kPetFieldNames[tw::kPetValueRows] = {
    "unknown", "level", "spirit", "growth", "mood", "kind", "feedings"};

// The keys of an item vary: "key" appears for keyed lists, and there is one boolean per flag,
// named after its kind. ApplyFlagList reads the same names back.
Json FlagList(const tw::FlagListSection& list) {
    Json json = Json::array();
    for (const tw::FlagEntry& entry : list.Entries()) {
        Json item = Json::object();
        if (list.Member().keyed) {
            item["key"] = GbkJson(entry.key);
        }
        item["label"] = tw::ToUtf8(entry.label);
        for (const tw::FlagItem& flag : entry.items) {
            item[std::string(FlagName(flag.kind))] = flag.ticked;
        }
        // A zero position marks an entry without a count. Leaving the key out, rather than writing
        // 0, makes CheckEdits refuse an added count as an unknown key.
        if (entry.countPos != 0) {
            item["count"] = entry.count;
        }
        json.push_back(std::move(item));
    }
    return json;
}

// The two halves are independent, and each is null when its offset says the file lacks it. An
// empty array means something else: the part exists but holds nothing.
Json Pets(const tw::PetsSection& pets, const tw::SectionOffsets& o) {
    Json json = Json::object();
    if (o.petsPos != 0) {
        Json& records = json["records"] = Json::array();
        for (const tw::Pet& pet : pets.Pets()) {
            Json record = {{"code", GbkJson(pet.code)}, {"name", tw::ToUtf8(pet.name)}};
            for (int row = tw::kPetUnknownRow; row < tw::kPetUnknownRow + tw::kPetValueRows;
                 ++row) {
                record[std::string(kPetFieldNames[row - tw::kPetUnknownRow])] = pet.Value(row);
            }
            records.push_back(std::move(record));
        }
    } else {
        json["records"] = nullptr;
    }
    if (o.petListPos > 0) {
        Json& owned = json["owned"] = Json::array();
        for (const tw::PetKindItem& kind : pets.Owned()) {
            owned.push_back(kind.id);
        }
    } else {
        json["owned"] = nullptr;
    }
    return json;
}

Json Achievements(const tw::AchievementsFileSection& a) {
    Json entries = Json::array();
    for (const tw::AchievementEntry& entry : a.Entries()) {
        entries.push_back({{"key", GbkJson(entry.key)},
                           {"opened", entry.opened},
                           {"read", entry.read},
                           {"count", entry.count}});
    }
    // Without a score position the score is null rather than 0, so CheckEdits refuses a number
    // given for it.
    return {{"entries", std::move(entries)},
            {"score", a.ScorePos() ? Json(tw::LeadingInt(a.ScoreText())) : Json(nullptr)}};
}

// Treats a missing key and an explicit null alike, so either one leaves the file's value as it is.
// The pointer refers into `object` and must not outlive it.
const Json* Present(const Json& object, std::string_view name) {
    const auto found = object.find(name);
    return found != object.end() && !found->is_null() ? &*found : nullptr;
}

// Narrows without a test of its own. CheckEdits has already held changed numbers to the 32-bit
// range, so a new value of 2147483648 is refused before it could wrap here.
std::int32_t Int(const Json& number) {
    return static_cast<std::int32_t>(number.get<std::int64_t>());
}

// Element i of the result is the position in the file's list that edit i stands for. A failed
// match gives an empty vector, so the caller's loop does nothing; CheckEdits runs the same match
// earlier and reports its error.
std::vector<std::size_t> Matched(const Json& list, const Json& current, std::string_view pattern) {
    tw::Result<std::vector<std::size_t>> matched =
        MatchEntries(list, current, IdentityKey(pattern), std::string(pattern));
    return matched ? std::move(*matched) : std::vector<std::size_t>{};
}

// Collects the errors of one apply.
class Errors {
  public:
    // Keeps a reference and appends to whatever the caller's vector already holds, so that vector
    // must outlive this object.
    explicit Errors(std::vector<std::string>& errors) : m_errors(errors) {}
    void Add(const std::string& where, const std::string& what) {
        m_errors.push_back(where + ": " + what);
    }

  private:
    std::vector<std::string>& m_errors;
};

// Writes the differences of one list. SetTicked numbers the flags across the whole list, entry by
// entry: with 2 items per entry, item 1 of entry 3 is 3 * 2 + 1 = 7. This needs each entry to hold
// exactly ItemsPerEntry() items.
void ApplyFlagList(tw::OpenSave& save, tw::FlagListSection& list, const Json& edits,
                   const Json& current, const std::string& name) {
    const int n = list.ItemsPerEntry();
    const std::vector<std::size_t> matched = Matched(edits, current, name);
    for (std::size_t i = 0; i < matched.size(); ++i) {
        const std::size_t e = matched[i];
        const Json& entry = edits[i];
        for (int k = 0; k < n; ++k) {
            const tw::FlagItem& item = list.Entries()[e].items[static_cast<std::size_t>(k)];
            if (const Json* wanted = Present(entry, FlagName(item.kind));
                wanted != nullptr && wanted->get<bool>() != item.ticked) {
                list.SetTicked(save, static_cast<int>(e) * n + k, wanted->get<bool>());
            }
        }
        if (const Json* count = Present(entry, "count");
            count != nullptr && Int(*count) != list.Entries()[e].count) {
            // The text has to be set first, because SetSelectedCount is given the entry but no
            // number.
            list.SetCountText(std::to_string(Int(*count)));
            list.SetSelectedCount(save, static_cast<int>(e));
        }
    }
}

// Pet records are edited cell by cell. The owned list has no direct setter here, so it is turned
// into removals followed by additions, and the outcome is compared with what was asked for.
void ApplyPets(tw::OpenSave& save, tw::PetsSection& pets, const Json& edits, const Json& current,
               Errors& errors) {
    if (const Json* records = Present(edits, "records")) {
        const std::vector<std::size_t> matched =
            Matched(*records, current["records"], "pets.records");
        for (std::size_t i = 0; i < matched.size(); ++i) {
            const int pet = static_cast<int>(matched[i]);
            for (int row = tw::kPetUnknownRow; row < tw::kPetUnknownRow + tw::kPetValueRows;
                 ++row) {
                const Json* wanted =
                    Present((*records)[i], kPetFieldNames[row - tw::kPetUnknownRow]);
                // The cell is compared as a number but set as text, so an unchanged value causes
                // no write.
                if (wanted != nullptr && Int(*wanted) != pets.Pets()[matched[i]].Value(row)) {
                    pets.SetCell(save, pet, row, std::to_string(Int(*wanted)));
                }
            }
        }
    }
    const Json* owned = Present(edits, "owned");
    if (owned == nullptr) {
        return;
    }
    std::vector<std::int32_t> wanted;
    for (const Json& item : *owned) {
        wanted.push_back(Int(item));
    }
    const auto ids = [](const std::vector<tw::PetKindItem>& items) {
        std::vector<std::int32_t> out;
        for (const tw::PetKindItem& item : items) {
            out.push_back(item.id);
        }
        return out;
    };
    // Order counts: [3, 5] and [5, 3] are different lists. An identical list returns before the
    // test for a missing owned list, so it raises no error.
    if (wanted == ids(pets.Owned())) {
        return;
    }
    if (save.offsets.petListPos <= 0) {
        errors.Add("pets.owned", "the file has no owned list (\"80MS\")");
        return;
    }
    // Holds positions in Owned(), not ids. They are gathered before anything is removed, so they
    // all refer to the same list. With 4, 7, 9 owned and 9, 2 wanted, positions 0 and 1 are
    // removed.
    std::vector<int> removed;
    const std::vector<std::int32_t> now = ids(pets.Owned());
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (std::find(wanted.begin(), wanted.end(), now[i]) == wanted.end()) {
            removed.push_back(static_cast<int>(i));
        }
    }
    if (!removed.empty()) {
        pets.RemoveKinds(save, removed);
    }
    // Both lists are read again on each pass, since adding a kind changes them and AddKinds takes
    // a position in the current NotOwned(). In the example above, 9 is still owned and skipped,
    // then 2 is looked up and added.
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const std::vector<std::int32_t> have = ids(pets.Owned());
        if (std::find(have.begin(), have.end(), wanted[i]) != have.end()) {
            continue;
        }
        const std::vector<std::int32_t> others = ids(pets.NotOwned());
        const auto found = std::find(others.begin(), others.end(), wanted[i]);
        // The removals and any earlier additions have been made by this point and are not rolled
        // back, so the caller has to look at the errors.
        if (found == others.end()) {
            errors.Add("pets.owned[" + std::to_string(i) + "]",
                       "no pet kind has the id " + std::to_string(wanted[i]));
            return;
        }
        pets.AddKinds(save, {static_cast<int>(found - others.begin())});
    }
    // Catches what adding and removing cannot express. Going from 4, 7 to 7, 4 removes and adds
    // nothing, so the order stays and is reported. A repeated id ends here too, because its second
    // mention is skipped as already owned.
    if (ids(pets.Owned()) != wanted) {
        errors.Add("pets.owned", "the add and remove commands cannot give this order");
    }
}

}  // namespace

void AddCollections(Json& json, const ReadSave& read) {
    const tw::OpenSave& save = read.save;
    const tw::InstalledSections& s = read.sections;
    const bool isSave = save.loaded;
    if (isSave && save.offsets.mapItemsStart != 0) {
        Json& items = json["mapItems"] = Json::array();
        // Goes by index because ItemText takes the item's position.
        for (int i = 0; i < static_cast<int>(s.mapItems->Items().size()); ++i) {
            const tw::MapItem& item = s.mapItems->Items()[static_cast<std::size_t>(i)];
            items.push_back({{"key", GbkJson(item.key)},
                             {"label", tw::ToUtf8(s.mapItems->ItemText(i))},
                             {"taken", item.taken}});
        }
    } else {
        json["mapItems"] = nullptr;
    }
    for (const tw::FlagListMember& member : tw::FlagListMembers()) {
        const auto index = static_cast<std::size_t>(member.id);
        // `member.position` is a pointer to member that selects this list's own field in the
        // offsets; zero there means the list was not found.
        json[kFlagListKeys[index]] = isSave && save.offsets.*member.position != 0
                                         ? FlagList(*s.flagLists[index])
                                         : Json(nullptr);
    }
    const tw::FlagListSection& chivalry =
        *s.flagLists[static_cast<std::size_t>(tw::FlagListId::Chivalry)];
    if (isSave && chivalry.HasChivalryNumbers()) {
        // Two numbers in braces become a JSON array, whose positions 0 and 1 are the indexes used
        // again when the edits are applied.
        json["chivalryValues"] = {tw::LeadingInt(chivalry.ChivalryNumberText(0)),
                                  tw::LeadingInt(chivalry.ChivalryNumberText(1))};
    } else {
        json["chivalryValues"] = nullptr;
    }
    json["pets"] = isSave && (save.offsets.petsPos != 0 || save.offsets.petListPos > 0)
                       ? Pets(*s.pets, save.offsets)
                       : Json(nullptr);
    json["achievements"] = save.isAchievementFile ? Achievements(*s.achievements) : Json(nullptr);
}

void ApplyCollectionEdits(ReadSave& read, const Json& edits, const Json& dump,
                          std::vector<std::string>& errorList) {
    Errors errors(errorList);
    tw::OpenSave& save = read.save;
    if (const Json* chests = Present(edits, "mapItems")) {
        tw::MapItemsSection& section = *read.sections.mapItems;
        // The dump lists map items in the order of Items(), so a matched position can be passed
        // straight to SetTaken.
        const std::vector<std::size_t> matched = Matched(*chests, dump["mapItems"], "mapItems");
        for (std::size_t i = 0; i < matched.size(); ++i) {
            const Json* taken = Present((*chests)[i], "taken");
            if (taken != nullptr && taken->get<bool>() != section.Items()[matched[i]].taken) {
                section.SetTaken(save, static_cast<int>(matched[i]), taken->get<bool>());
            }
        }
    }
    for (const tw::FlagListMember& member : tw::FlagListMembers()) {
        const auto index = static_cast<std::size_t>(member.id);
        if (const Json* list = Present(edits, kFlagListKeys[index])) {
            ApplyFlagList(save, *read.sections.flagLists[index], *list, dump[kFlagListKeys[index]],
                          kFlagListKeys[index]);
        }
    }
    if (const Json* values = Present(edits, "chivalryValues")) {
        tw::FlagListSection& chivalry =
            *read.sections.flagLists[static_cast<std::size_t>(tw::FlagListId::Chivalry)];
        // Values go by position, so a list with one value changes just the first. CheckEdits does
        // not limit the length of a plain list, which is why a third value is reported here.
        for (std::size_t i = 0; i < values->size(); ++i) {
            if (i > 1) {
                errors.Add("chivalryValues[" + std::to_string(i) + "]", "there are two values");
            } else if (Int((*values)[i]) !=
                       tw::LeadingInt(chivalry.ChivalryNumberText(static_cast<int>(i)))) {
                chivalry.SetChivalryNumberText(static_cast<int>(i),
                                               std::to_string(Int((*values)[i])));
            }
        }
    }
    if (const Json* pets = Present(edits, "pets")) {
        ApplyPets(save, *read.sections.pets, *pets, dump["pets"], errors);
    }
}

void ApplyAchievementEdits(ReadSave& read, const Json& edits, const Json& dump,
                           std::vector<std::string>& errorList) {
    Errors errors(errorList);
    const Json* achievements = Present(edits, "achievements");
    if (achievements == nullptr) {
        return;
    }
    tw::OpenSave& save = read.save;
    tw::AchievementsFileSection& section = *read.sections.achievements;
    if (const Json* entries = Present(*achievements, "entries")) {
        const std::vector<std::size_t> matched =
            Matched(*entries, dump["achievements"]["entries"], "achievements.entries");
        for (std::size_t i = 0; i < matched.size(); ++i) {
            const Json& entry = (*entries)[i];
            const tw::AchievementEntry& current = section.Entries()[matched[i]];
            // Each entry takes up two consecutive item numbers, "opened" on the even one and
            // "read" on the odd one: entry 3 has items 6 and 7.
            const int item = static_cast<int>(matched[i]) * 2;
            if (const Json* opened = Present(entry, "opened");
                opened != nullptr && opened->get<bool>() != current.opened) {
                section.SetTicked(save, item, opened->get<bool>());
            }
            if (const Json* isRead = Present(entry, "read");
                isRead != nullptr && isRead->get<bool>() != current.read) {
                section.SetTicked(save, item + 1, isRead->get<bool>());
            }
            if (const Json* count = Present(entry, "count");
                count != nullptr && Int(*count) != current.count) {
                // Text first, then the selection, as for the flag lists, but here the selection is
                // the item number (twice the entry's position), not the entry's position.
                section.SetCountText(std::to_string(Int(*count)));
                section.SetSelectedCount(save, item);
            }
        }
    }
    // Compared through LeadingInt, the same reading the dump uses, so a score copied unchanged
    // from the dump is not set again.
    if (const Json* score = Present(*achievements, "score");
        score != nullptr && Int(*score) != tw::LeadingInt(section.ScoreText())) {
        section.SetScoreText(std::to_string(Int(*score)));
    }
}

}  // namespace ashgrove
