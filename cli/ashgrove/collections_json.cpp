#include "cli/ashgrove/collections_json.hpp"

#include <algorithm>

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
        default:
            return "read";
    }
}

constexpr std::string_view kPetFieldNames[tw::kPetValueRows] = {
    "unknown", "level", "spirit", "growth", "mood", "kind", "feedings"};

void WriteFlagList(tw::JsonWriter& json, const tw::FlagListSection& list) {
    json.BeginArray();
    for (const tw::FlagEntry& entry : list.Entries()) {
        json.BeginObject();
        if (list.Member().keyed) {
            json.Key("key").String(tw::GbkToUtf8(entry.key));
        }
        json.Key("label").String(tw::ToUtf8(entry.label));
        for (const tw::FlagItem& item : entry.items) {
            json.Key(FlagName(item.kind)).Bool(item.ticked);
        }
        if (entry.countPos != 0) {
            json.Key("count").Int(entry.count);
        }
        json.EndObject();
    }
    json.EndArray();
}

void WritePets(tw::JsonWriter& json, const tw::PetsSection& pets, const tw::SectionOffsets& o) {
    json.BeginObject();
    json.Key("records");
    if (o.petsPos != 0) {
        json.BeginArray();
        for (const tw::Pet& pet : pets.Pets()) {
            json.BeginObject();
            json.Key("code").String(tw::GbkToUtf8(pet.code));
            json.Key("name").String(tw::ToUtf8(pet.name));
            for (int row = tw::kPetUnknownRow; row < tw::kPetUnknownRow + tw::kPetValueRows;
                 ++row) {
                json.Key(kPetFieldNames[row - tw::kPetUnknownRow]).Int(pet.Value(row));
            }
            json.EndObject();
        }
        json.EndArray();
    } else {
        json.Null();
    }
    json.Key("owned");
    if (o.petListPos > 0) {
        json.BeginArray();
        for (const tw::PetKindItem& kind : pets.Owned()) {
            json.Int(kind.id);
        }
        json.EndArray();
    } else {
        json.Null();
    }
    json.EndObject();
}

void WriteAchievements(tw::JsonWriter& json, const tw::AchievementsFileSection& a) {
    json.BeginObject();
    json.Key("entries").BeginArray();
    for (const tw::AchievementEntry& entry : a.Entries()) {
        json.BeginObject();
        json.Key("key").String(tw::GbkToUtf8(entry.key));
        json.Key("opened").Bool(entry.opened);
        json.Key("read").Bool(entry.read);
        json.Key("count").Int(entry.count);
        json.EndObject();
    }
    json.EndArray();
    json.Key("score");
    a.ScorePos() ? json.Int(tw::LeadingInt(a.ScoreText())) : json.Null();
    json.EndObject();
}

const JsonValue* Present(const JsonValue& object, std::string_view name) {
    const JsonValue* value = object.Find(name);
    return value != nullptr && !value->IsNull() ? value : nullptr;
}

// Collects the errors of one apply.
class Errors {
  public:
    explicit Errors(std::vector<std::string>& errors) : m_errors(errors) {}
    void Add(const std::string& where, const std::string& what) {
        m_errors.push_back(where + ": " + what);
    }
    const JsonValue* List(const JsonValue& object, std::string_view name) {
        const JsonValue* list = Present(object, name);
        if (list != nullptr && list->kind != JsonValue::Kind::Array) {
            Add(std::string(name), "not a list");
            return nullptr;
        }
        return list;
    }
    // A boolean member, when present.
    std::optional<bool> Flag(const JsonValue& object, std::string_view name,
                             const std::string& where) {
        const JsonValue* value = Present(object, name);
        if (value == nullptr) {
            return std::nullopt;
        }
        if (value->kind != JsonValue::Kind::Bool) {
            Add(where + "." + std::string(name), "not true or false");
            return std::nullopt;
        }
        return value->boolean;
    }
    // A whole-number member, when present.
    std::optional<std::int32_t> Int(const JsonValue& object, std::string_view name,
                                    const std::string& where) {
        const JsonValue* value = Present(object, name);
        if (value == nullptr) {
            return std::nullopt;
        }
        const std::optional<std::int32_t> number = value->Int();
        if (!number) {
            Add(where + "." + std::string(name), "not a whole number");
        }
        return number;
    }

  private:
    std::vector<std::string>& m_errors;
};

void ApplyFlagList(tw::OpenSave& save, tw::FlagListSection& list, const JsonValue& edits,
                   const std::string& name, Errors& errors) {
    const int n = list.ItemsPerEntry();
    for (std::size_t i = 0; i < edits.items.size(); ++i) {
        const std::string where = name + "[" + std::to_string(i) + "]";
        if (i >= list.Entries().size()) {
            errors.Add(where, "the save has no such entry");
            continue;
        }
        const JsonValue& entry = edits.items[i];
        for (int k = 0; k < n; ++k) {
            const tw::FlagItem& item = list.Entries()[i].items[static_cast<std::size_t>(k)];
            const std::optional<bool> wanted = errors.Flag(entry, FlagName(item.kind), where);
            if (wanted && *wanted != item.ticked) {
                list.SetTicked(save, static_cast<int>(i) * n + k, *wanted);
            }
        }
        const std::optional<std::int32_t> count = errors.Int(entry, "count", where);
        if (count && list.Entries()[i].countPos == 0) {
            errors.Add(where + ".count", "this list has no counts");
        } else if (count && *count != list.Entries()[i].count) {
            list.SetCountText(std::to_string(*count));
            list.SetSelectedCount(save, static_cast<int>(i));
        }
    }
}

void ApplyPets(tw::OpenSave& save, tw::PetsSection& pets, const JsonValue& edits, Errors& errors) {
    if (const JsonValue* records = errors.List(edits, "records")) {
        for (std::size_t i = 0; i < records->items.size(); ++i) {
            const std::string where = "pets.records[" + std::to_string(i) + "]";
            if (i >= pets.Pets().size()) {
                errors.Add(where, "the save has no such pet");
                continue;
            }
            for (int row = tw::kPetUnknownRow; row < tw::kPetUnknownRow + tw::kPetValueRows;
                 ++row) {
                const std::optional<std::int32_t> wanted =
                    errors.Int(records->items[i], kPetFieldNames[row - tw::kPetUnknownRow], where);
                if (wanted && *wanted != pets.Pets()[i].Value(row)) {
                    pets.SetCell(save, static_cast<int>(i), row, std::to_string(*wanted));
                }
            }
        }
    }
    const JsonValue* owned = errors.List(edits, "owned");
    if (owned == nullptr) {
        return;
    }
    std::vector<std::int32_t> wanted;
    for (const JsonValue& item : owned->items) {
        const std::optional<std::int32_t> id = item.Int();
        if (!id) {
            errors.Add("pets.owned", "not a whole number");
            return;
        }
        wanted.push_back(*id);
    }
    const auto ids = [](const std::vector<tw::PetKindItem>& items) {
        std::vector<std::int32_t> out;
        for (const tw::PetKindItem& item : items) {
            out.push_back(item.id);
        }
        return out;
    };
    if (wanted == ids(pets.Owned())) {
        return;
    }
    if (save.offsets.petListPos <= 0) {
        errors.Add("pets.owned", "the save has no owned list (\"80MS\")");
        return;
    }
    std::vector<int> removed;
    const std::vector<std::int32_t> current = ids(pets.Owned());
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (std::find(wanted.begin(), wanted.end(), current[i]) == wanted.end()) {
            removed.push_back(static_cast<int>(i));
        }
    }
    if (!removed.empty()) {
        pets.RemoveKinds(save, removed);
    }
    for (const std::int32_t id : wanted) {
        const std::vector<std::int32_t> now = ids(pets.Owned());
        if (std::find(now.begin(), now.end(), id) != now.end()) {
            continue;
        }
        const std::vector<std::int32_t> others = ids(pets.NotOwned());
        const auto found = std::find(others.begin(), others.end(), id);
        if (found == others.end()) {
            errors.Add("pets.owned", "no pet kind has the id " + std::to_string(id));
            return;
        }
        pets.AddKinds(save, {static_cast<int>(found - others.begin())});
    }
    if (ids(pets.Owned()) != wanted) {
        errors.Add("pets.owned", "the add and remove commands cannot give this order");
    }
}

}  // namespace

void WriteCollections(tw::JsonWriter& json, const ReadSave& read) {
    const tw::OpenSave& save = read.save;
    const tw::InstalledSections& s = read.sections;
    const bool isSave = save.loaded;
    json.Key("mapItems");
    if (isSave && save.offsets.mapItemsStart != 0) {
        json.BeginArray();
        for (int i = 0; i < static_cast<int>(s.mapItems->Items().size()); ++i) {
            const tw::MapItem& item = s.mapItems->Items()[static_cast<std::size_t>(i)];
            json.BeginObject();
            json.Key("key").String(tw::GbkToUtf8(item.key));
            json.Key("label").String(tw::ToUtf8(s.mapItems->ItemText(i)));
            json.Key("taken").Bool(item.taken);
            json.EndObject();
        }
        json.EndArray();
    } else {
        json.Null();
    }
    for (const tw::FlagListMember& member : tw::FlagListMembers()) {
        const auto index = static_cast<std::size_t>(member.id);
        json.Key(kFlagListKeys[index]);
        isSave&& save.offsets.*member.position != 0 ? WriteFlagList(json, *s.flagLists[index])
                                                    : void(json.Null());
    }
    const tw::FlagListSection& chivalry =
        *s.flagLists[static_cast<std::size_t>(tw::FlagListId::Chivalry)];
    json.Key("chivalryValues");
    if (isSave && chivalry.HasChivalryNumbers()) {
        json.BeginArray();
        json.Int(tw::LeadingInt(chivalry.ChivalryNumberText(0)));
        json.Int(tw::LeadingInt(chivalry.ChivalryNumberText(1)));
        json.EndArray();
    } else {
        json.Null();
    }
    json.Key("pets");
    isSave && (save.offsets.petsPos != 0 || save.offsets.petListPos > 0)
        ? WritePets(json, *s.pets, save.offsets)
        : void(json.Null());
    json.Key("achievements");
    save.isAchievementFile ? WriteAchievements(json, *s.achievements) : void(json.Null());
}

std::vector<tw::SectionSetting> ApplyCollectionEdits(ReadSave& read, const JsonValue& edits,
                                                     std::vector<std::string>& errorList) {
    Errors errors(errorList);
    tw::OpenSave& save = read.save;
    std::vector<tw::SectionSetting> settings;
    if (const JsonValue* chests = errors.List(edits, "mapItems")) {
        settings.push_back(tw::SectionSetting::MapItems);
        tw::MapItemsSection& section = *read.sections.mapItems;
        for (std::size_t i = 0; i < chests->items.size(); ++i) {
            const std::string where = "mapItems[" + std::to_string(i) + "]";
            const std::optional<bool> taken = errors.Flag(chests->items[i], "taken", where);
            if (i >= section.Items().size()) {
                errors.Add(where, "the save has no such chest");
            } else if (taken && *taken != section.Items()[i].taken) {
                section.SetTaken(save, static_cast<int>(i), *taken);
            }
        }
    }
    for (const tw::FlagListMember& member : tw::FlagListMembers()) {
        const auto index = static_cast<std::size_t>(member.id);
        if (const JsonValue* list = errors.List(edits, kFlagListKeys[index])) {
            settings.push_back(member.setting);
            ApplyFlagList(save, *read.sections.flagLists[index], *list, kFlagListKeys[index],
                          errors);
        }
    }
    if (const JsonValue* values = errors.List(edits, "chivalryValues")) {
        tw::FlagListSection& chivalry =
            *read.sections.flagLists[static_cast<std::size_t>(tw::FlagListId::Chivalry)];
        settings.push_back(tw::SectionSetting::Chivalry);
        for (std::size_t i = 0; i < values->items.size(); ++i) {
            const std::optional<std::int32_t> wanted = values->items[i].Int();
            if (!wanted || i > 1) {
                errors.Add("chivalryValues", "two whole numbers");
            } else if (!chivalry.HasChivalryNumbers()) {
                errors.Add("chivalryValues", "the save has no chivalry numbers");
            } else if (*wanted !=
                       tw::LeadingInt(chivalry.ChivalryNumberText(static_cast<int>(i)))) {
                chivalry.SetChivalryNumberText(static_cast<int>(i), std::to_string(*wanted));
            }
        }
    }
    if (const JsonValue* pets = Present(edits, "pets")) {
        settings.push_back(tw::SectionSetting::Pets);
        ApplyPets(save, *read.sections.pets, *pets, errors);
    }
    if (Present(edits, "achievements") != nullptr) {
        errors.Add("achievements", "a save holds no achievements (they are in userdata.SAV)");
    }
    return settings;
}

void ApplyAchievementEdits(ReadSave& read, const JsonValue& edits,
                           std::vector<std::string>& errorList) {
    Errors errors(errorList);
    for (const auto& [name, value] : edits.members) {
        if (name != "achievements" && !value.IsNull() && name != "size" && name != "tag" &&
            name != "kind" && name != "offsets") {
            errors.Add(name, "the achievement file has no such section");
        }
    }
    const JsonValue* achievements = Present(edits, "achievements");
    if (achievements == nullptr) {
        return;
    }
    tw::OpenSave& save = read.save;
    tw::AchievementsFileSection& section = *read.sections.achievements;
    if (const JsonValue* entries = errors.List(*achievements, "entries")) {
        for (std::size_t i = 0; i < entries->items.size(); ++i) {
            const std::string where = "achievements.entries[" + std::to_string(i) + "]";
            if (i >= section.Entries().size()) {
                errors.Add(where, "the file has no such achievement");
                continue;
            }
            const JsonValue& entry = entries->items[i];
            const tw::AchievementEntry& current = section.Entries()[i];
            if (const JsonValue* key = Present(entry, "key");
                key != nullptr && tw::Utf8ToGbk(key->text) != current.key) {
                errors.Add(where + ".key",
                           "keys are not edited; the file has " + tw::GbkToUtf8(current.key));
                continue;
            }
            const int item = static_cast<int>(i) * 2;
            if (const std::optional<bool> opened = errors.Flag(entry, "opened", where);
                opened && *opened != current.opened) {
                section.SetTicked(save, item, *opened);
            }
            if (const std::optional<bool> isRead = errors.Flag(entry, "read", where);
                isRead && *isRead != current.read) {
                section.SetTicked(save, item + 1, *isRead);
            }
            if (const std::optional<std::int32_t> count = errors.Int(entry, "count", where);
                count && *count != current.count) {
                section.SetCountText(std::to_string(*count));
                section.SetSelectedCount(save, item);
            }
        }
    }
    if (const std::optional<std::int32_t> score =
            errors.Int(*achievements, "score", "achievements")) {
        if (!section.ScorePos()) {
            errors.Add("achievements.score", "the file has no score (\"51LC\")");
        } else if (*score != tw::LeadingInt(section.ScoreText())) {
            section.SetScoreText(std::to_string(*score));
        }
    }
}

}  // namespace ashgrove
