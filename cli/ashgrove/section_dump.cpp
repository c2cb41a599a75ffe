#include "cli/ashgrove/section_dump.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <unordered_map>

#include "cli/ashgrove/collections_json.hpp"
#include "cli/ashgrove/info_keys.hpp"
#include "common/text/codecs.hpp"
#include "save_editor/core/save_operations.hpp"
#include "save_editor/core/sections/inventory.hpp"
#include "save_editor/core/sections/party.hpp"
#include "save_editor/core/sections/progress.hpp"

namespace ashgrove {

namespace {

// The keys of a dump: info (5), sections (3), collections (11).
constexpr std::size_t kDumpKeyCount = 19;

Json OptionalInt(std::optional<std::int32_t> value) {
    return value ? Json(*value) : Json(nullptr);
}

Json Flag(const tw::MenuFlag& flag) {
    return flag.pos != 0 ? Json(flag.stored) : Json(nullptr);
}

Json Progress(const tw::ProgressSection& p) {
    const tw::SaveHeader& h = p.Header();
    Json json = Json::object();
    Json& party = json["party"] = Json::array();
    for (const std::string& code : h.partyCodes) {
        party.push_back(GbkJson(code));
    }
    json["mapCode"] = GbkJson(h.mapCode);
    json["sceneCode"] = GbkJson(h.sceneCode);
    json["mainStory"] = h.mainStory;
    json["playTime"] = FloatJson(h.playTime);
    json["playthrough"] = h.playthrough;
    json["version"] = GbkJson(h.version);
    json["money"] = OptionalInt(p.Money());
    json["leader"] = OptionalInt(p.StoredLeader());
    json["timer"] = OptionalInt(p.Timer());
    json["starMenu"] = Flag(p.StarMenu());
    json["cookingMenu"] = Flag(p.CookingMenu());
    json["finisher"] = Flag(p.Finisher());
    json["homeBuilding"] = Flag(p.HomeBuilding());
    Json& bigMap = json["bigMap"] = Json::array();
    for (const tw::BigMapEntry& entry : p.BigMap()) {
        bigMap.push_back(entry.value);
    }
    Json& quests = json["quests"] = Json::array();
    for (int i = 0; i < static_cast<int>(p.Quests().size()); ++i) {
        const tw::QuestEntry& quest = p.Quests()[static_cast<std::size_t>(i)];
        quests.push_back(
            {{"name", GbkJson(quest.key)}, {"state", p.QuestState(i)}, {"value", quest.value}});
    }
    if (const auto position = p.Position()) {
        Json& axes = json["position"] = Json::array();
        for (const float axis : *position) {
            axes.push_back(FloatJson(axis));
        }
    } else {
        json["position"] = nullptr;
    }
    return json;
}

Json InventoryEntry(const tw::InventoryItem& item) {
    Json entry = Json::object();
    Json::object_t& fields = entry.get_ref<Json::object_t&>();
    fields.reserve(4);
    fields.emplace("category", item.category + 1);
    fields.emplace("code", GbkJson(item.code));
    fields.emplace("name", tw::ToUtf8(item.name));
    fields.emplace("quantity", item.quantity);
    return entry;
}

// True when the bytes print as themselves inside a JSON string: printable ASCII other than
// the quote and the backslash (GBK keeps ASCII as it is, and UTF-8 too).
bool PrintsAsItself(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) {
        const auto b = static_cast<unsigned char>(byte);
        return b >= 0x20 && b < 0x80 && b != '"' && b != '\\';
    });
}

// The text of an inventory entry, the same as Printed(InventoryEntry(item)), written
// without building its tree: a bag of many thousand items spent most of a dump on the
// trees. An ASCII code is copied as it is; names, few and repeated, are converted once.
class InventoryPrinter {
  public:
    void Append(std::string& text, const tw::InventoryItem& item) {
        text += "{\"category\":";
        AppendNumber(text, item.category + 1);
        text += ",\"code\":";
        if (PrintsAsItself(item.code)) {
            text += '"';
            text += item.code;
            text += '"';
        } else {
            text += Printed(GbkJson(item.code));
        }
        text += ",\"name\":";
        text += PrintedName(item.name);
        text += ",\"quantity\":";
        AppendNumber(text, item.quantity);
        text += '}';
    }

  private:
    static void AppendNumber(std::string& text, std::int32_t value) {
        char digits[16];
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
        text.append(digits, end.ptr);
    }

    const std::string& PrintedName(const tw::ScreenText& name) {
        auto& names = m_names[name.encoding == tw::TextEncoding::Big5 ? 1 : 0];
        auto found = names.find(name.bytes);
        if (found == names.end()) {
            found = names.emplace(name.bytes, Printed(Json(tw::ToUtf8(name)))).first;
        }
        return found->second;
    }

    // Printed names by their bytes, GBK and Big5 apart.
    std::array<std::unordered_map<std::string, std::string>, 2> m_names;
};

Json Inventory(const tw::InventorySection& inventory) {
    Json json = Json::array();
    Json::array_t& items = json.get_ref<Json::array_t&>();
    items.reserve(inventory.Items().size());
    for (const tw::InventoryItem& item : inventory.Items()) {
        items.push_back(InventoryEntry(item));
    }
    return json;
}

bool HasInventory(const ReadSave& read) {
    return read.save.loaded && read.save.offsets.kitBagStart != 0;
}

Json Character(const tw::SavedCharacter& c) {
    Json json = Json::object();
    json["code"] = GbkJson(c.code);
    json["name"] = tw::ToUtf8(c.name);
    Json& attributes = json["attributes"] = Json::object();
    for (int row = tw::kFirstAttributeRow; row <= tw::kLastAttributeRow; ++row) {
        if (row != tw::kActionPointsRow || c.hasActionPoints) {
            attributes[std::to_string(row)] = c.attributes[static_cast<std::size_t>(row)];
        }
    }
    Json& spells = json["spells"] = Json::array();
    for (const std::optional<std::int32_t>& spell : c.spells) {
        spells.push_back(spell.value_or(0));
    }
    if (c.stars) {
        json["stars"] = {{"values", c.stars->values},
                         {"switch", c.stars->hiddenSwitch},
                         {"elements", c.stars->elements}};
    } else {
        json["stars"] = nullptr;
    }
    Json& equipment = json["equipment"] = Json::object();
    for (int row = tw::kFirstEquipmentRow; row <= tw::kLastEquipmentRow; ++row) {
        if (const auto& slot = c.Slot(row)) {
            equipment[std::to_string(row)] = slot->id;
        }
    }
    return json;
}

Json Party(const tw::PartySection& party) {
    Json json = Json::array();
    for (const tw::SavedCharacter& c : party.Characters()) {
        json.push_back(Character(c));
    }
    return json;
}

}  // namespace

std::unique_ptr<ReadSave> ReadSections(const std::filesystem::path& path, std::string bytes,
                                       const tw::Game1Catalogs& catalogs) {
    constexpr tw::DisplayScript kScript = tw::DisplayScript::Simplified;
    auto read = std::make_unique<ReadSave>();
    tw::OpenSave& save = read->save;
    tw::SetChosenPath(save, path);
    read->sections = tw::InstallSections(save, catalogs, kScript);
    if (IsAchievementFile(path)) {
        tw::ReadAchievementSections(save, std::move(bytes), kScript);
    } else {
        tw::ReadSettings every;
        tw::SetAllSectionSettings(every, true);
        // The warnings are the dump's, which also tell of the file's name.
        static_cast<void>(tw::ReadSaveSections(save, every, std::move(bytes), kScript));
    }
    return read;
}

void AddSections(Json& json, const ReadSave& read, bool inventoryItems) {
    const bool save = read.save.loaded;
    json["progress"] = save ? Progress(*read.sections.progress) : Json(nullptr);
    json["inventory"] =
        HasInventory(read) && inventoryItems ? Inventory(*read.sections.inventory) : Json(nullptr);
    json["party"] =
        save && read.save.offsets.partyPos != 0 ? Party(*read.sections.party) : Json(nullptr);
}

Json DumpJson(const std::filesystem::path& path, const ReadSave& read, bool inventoryItems) {
    const std::string& bytes = read.save.file.Bytes();
    Json json = Json::object();
    // The keys' pairs have a const key, so a growing object copies its values rather than
    // moving them: room for every key up front keeps a large inventory from being copied.
    json.get_ref<Json::object_t&>().reserve(kDumpKeyCount);
    const bool achievements = !read.save.loaded;
    AddInfoKeys(json, bytes, achievements, read.save.offsets,
                FileWarnings(path, bytes, achievements, read.save.offsets));
    AddSections(json, read, inventoryItems);
    AddCollections(json, read);
    return json;
}

std::string DumpText(const std::filesystem::path& path, const ReadSave& read) {
    const Json json = DumpJson(path, read, false);
    std::string text;
    // Room for the text at once (about twice the file for a bag of short codes): a text grown
    // step by step would be copied to new memory each time.
    text.reserve(2 * read.save.file.Bytes().size() + 4096);
    text += '{';
    bool first = true;
    for (const auto& [key, value] : json.items()) {
        if (!first) {
            text += ',';
        }
        first = false;
        text += Printed(Json(key));
        text += ':';
        if (key == "inventory" && HasInventory(read)) {
            // Item by item, without a tree: the text is the same as the whole tree's.
            text += '[';
            const std::vector<tw::InventoryItem>& items = read.sections.inventory->Items();
            InventoryPrinter printer;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i != 0) {
                    text += ',';
                }
                printer.Append(text, items[i]);
            }
            text += ']';
        } else {
            text += Printed(value);
        }
    }
    text += '}';
    return text;
}

}  // namespace ashgrove
