#include "cli/ashgrove/section_dump.hpp"

#include "cli/ashgrove/info_keys.hpp"
#include "common/text/codecs.hpp"
#include "save_editor/core/locate_sections.hpp"
#include "save_editor/core/sections/inventory.hpp"
#include "save_editor/core/sections/party.hpp"
#include "save_editor/core/sections/progress.hpp"

namespace ashgrove {

namespace {

void OptionalInt(tw::JsonWriter& json, std::string_view key, std::optional<std::int32_t> value) {
    json.Key(key);
    value ? json.Int(*value) : json.Null();
}

void Flag(tw::JsonWriter& json, std::string_view key, const tw::MenuFlag& flag) {
    json.Key(key);
    flag.pos != 0 ? json.Int(flag.stored) : json.Null();
}

void WriteProgress(tw::JsonWriter& json, const tw::ProgressSection& p) {
    const tw::SaveHeader& h = p.Header();
    json.BeginObject();
    json.Key("party").BeginArray();
    for (const std::string& code : h.partyCodes) {
        json.String(tw::GbkToUtf8(code));
    }
    json.EndArray();
    json.Key("mapCode").String(tw::GbkToUtf8(h.mapCode));
    json.Key("sceneCode").String(tw::GbkToUtf8(h.sceneCode));
    json.Key("mainStory").Int(h.mainStory);
    json.Key("playTime").Float(h.playTime);
    json.Key("playthrough").Int(h.playthrough);
    json.Key("version").String(tw::GbkToUtf8(h.version));
    OptionalInt(json, "money", p.Money());
    OptionalInt(json, "leader", p.StoredLeader());
    OptionalInt(json, "timer", p.Timer());
    Flag(json, "starMenu", p.StarMenu());
    Flag(json, "cookingMenu", p.CookingMenu());
    Flag(json, "finisher", p.Finisher());
    Flag(json, "homeBuilding", p.HomeBuilding());
    json.Key("bigMap").BeginArray();
    for (const tw::BigMapEntry& entry : p.BigMap()) {
        json.Int(entry.value);
    }
    json.EndArray();
    json.Key("quests").BeginArray();
    for (int i = 0; i < static_cast<int>(p.Quests().size()); ++i) {
        const tw::QuestEntry& quest = p.Quests()[static_cast<std::size_t>(i)];
        json.BeginObject();
        json.Key("name").String(tw::GbkToUtf8(quest.key));
        json.Key("state").Int(p.QuestState(i));
        json.Key("value").Int(quest.value);
        json.EndObject();
    }
    json.EndArray();
    json.Key("position");
    if (const auto position = p.Position()) {
        json.BeginArray();
        for (const float axis : *position) {
            json.Float(axis);
        }
        json.EndArray();
    } else {
        json.Null();
    }
    json.EndObject();
}

void WriteInventory(tw::JsonWriter& json, const tw::InventorySection& inventory) {
    json.BeginArray();
    for (const tw::InventoryItem& item : inventory.Items()) {
        json.BeginObject();
        json.Key("category").Int(item.category + 1);
        json.Key("code").String(tw::GbkToUtf8(item.code));
        json.Key("name").String(tw::ToUtf8(item.name));
        json.Key("quantity").Int(item.quantity);
        json.EndObject();
    }
    json.EndArray();
}

void WriteParty(tw::JsonWriter& json, const tw::PartySection& party) {
    json.BeginArray();
    for (const tw::SavedCharacter& c : party.Characters()) {
        json.BeginObject();
        json.Key("code").String(tw::GbkToUtf8(c.code));
        json.Key("name").String(tw::ToUtf8(c.name));
        json.Key("attributes").BeginObject();
        for (int row = tw::kFirstAttributeRow; row <= tw::kLastAttributeRow; ++row) {
            if (row != tw::kActionPointsRow || c.hasActionPoints) {
                json.Key(std::to_string(row)).Int(c.attributes[static_cast<std::size_t>(row)]);
            }
        }
        json.EndObject();
        json.Key("spells").BeginArray();
        for (const std::optional<std::int32_t>& spell : c.spells) {
            json.Int(spell.value_or(0));
        }
        json.EndArray();
        json.Key("stars");
        if (c.stars) {
            json.BeginObject();
            json.Key("values").BeginArray();
            for (const std::int32_t value : c.stars->values) {
                json.Int(value);
            }
            json.EndArray();
            json.Key("switch").Int(c.stars->hiddenSwitch);
            json.Key("elements").BeginArray();
            for (const std::int32_t element : c.stars->elements) {
                json.Int(element);
            }
            json.EndArray();
            json.EndObject();
        } else {
            json.Null();
        }
        json.Key("equipment").BeginObject();
        for (int row = tw::kFirstEquipmentRow; row <= tw::kLastEquipmentRow; ++row) {
            if (const auto& slot = c.Slot(row)) {
                json.Key(std::to_string(row)).Int(slot->id);
            }
        }
        json.EndObject();
        json.EndObject();
    }
    json.EndArray();
}

}  // namespace

std::unique_ptr<ReadSave> ReadSections(const std::filesystem::path& path, const std::string& bytes,
                                       const tw::Game1Catalogs& catalogs) {
    auto read = std::make_unique<ReadSave>();
    tw::OpenSave& save = read->save;
    tw::SetChosenPath(save, path);
    read->sections = tw::InstallSections(save, catalogs, tw::DisplayScript::Simplified);
    if (IsAchievementFile(path)) {
        save.file = tw::SaveBytes(bytes);
        save.achievementFile->Clear();
        save.achievementFile->Read(save);
        save.file = tw::SaveBytes();
        return read;
    }
    save.file = tw::SaveBytes(bytes);
    save.offsets = tw::LocateSections(save.file);
    for (int k = 1; k <= tw::kSectionSettingCount; ++k) {
        tw::SaveSection* section = save.Section(static_cast<tw::SectionSetting>(k));
        section->Clear();
        section->Read(save);
    }
    save.loaded = true;
    save.file = tw::SaveBytes();
    return read;
}

void WriteSections(tw::JsonWriter& json, const ReadSave& read) {
    const bool save = read.save.loaded;
    json.Key("progress");
    save ? WriteProgress(json, *read.sections.progress) : void(json.Null());
    json.Key("inventory");
    save&& read.save.offsets.kitBagStart != 0 ? WriteInventory(json, *read.sections.inventory)
                                              : void(json.Null());
    json.Key("party");
    save&& read.save.offsets.partyPos != 0 ? WriteParty(json, *read.sections.party)
                                           : void(json.Null());
}

}  // namespace ashgrove
