// `ashgrove apply FILE EDITS.json [-o OUT] [--no-backup]`: every value of EDITS (shaped like
// the output of dump, any subset) that differs from the file's is applied through the
// operations of the editor's pages, then the save command writes the file.

#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>

#include "cli/ashgrove/collections_json.hpp"
#include "cli/ashgrove/commands.hpp"
#include "cli/ashgrove/info_keys.hpp"
#include "cli/ashgrove/json_value.hpp"
#include "cli/ashgrove/section_dump.hpp"
#include "common/file_io.hpp"
#include "common/lookup/game_lookup.hpp"
#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "save_editor/core/backup.hpp"
#include "save_editor/core/save_driver.hpp"
#include "save_editor/core/save_file.hpp"
#include "save_editor/core/sections/inventory.hpp"
#include "save_editor/core/sections/party.hpp"
#include "save_editor/core/sections/progress.hpp"

namespace ashgrove {

namespace {

constexpr std::string_view kSaveTag = "44RP";
constexpr std::string_view kAchievementTag = "41LC";
constexpr std::string_view kGameRunning = "古剑奇谭运行中,不能修改userdata.SAV,先退出游戏再修改";

// Messages of the save command go to standard error; a question is answered as OK / No.
class StderrPrompt final : public tw::Prompt {
  public:
    tw::PromptAnswer Ask(const tw::ScreenText&, const tw::ScreenText& message,
                         tw::PromptButtons buttons) override {
        std::fprintf(stderr, "ashgrove: %s\n", tw::ToUtf8(message).c_str());
        return buttons == tw::PromptButtons::YesNo || buttons == tw::PromptButtons::YesNoCancel
                   ? tw::PromptAnswer::No
                   : tw::PromptAnswer::Ok;
    }
};
class NoChooser final : public tw::SaveFileChooser {
  public:
    std::optional<std::filesystem::path> ChooseFile(const tw::ScreenText&, const tw::ScreenText&,
                                                    const std::filesystem::path&) override {
        return std::nullopt;
    }
};
class NoShell final : public tw::SaveFolderShell {
  public:
    std::filesystem::path DefaultSaveFolder() override { return {}; }
    std::string OpenFolder(const std::filesystem::path&) override { return "not available"; }
};
class NoWindows final : public tw::ProcessWindowProvider {
  public:
    std::vector<tw::ProcessInfo> ListProcesses() override { return {}; }
    std::vector<tw::WindowInfo> ListVisibleWindows() override { return {}; }
    std::uint32_t WindowOwner(tw::WindowHandle) override { return 0; }
    std::string ExecutablePath(std::uint32_t) override { return {}; }
};

// Applies the edits to the read sections, collecting what cannot be applied.
class EditApplier {
  public:
    explicit EditApplier(ReadSave& read)
        : m_save(read.save),
          m_progress(*read.sections.progress),
          m_inventory(*read.sections.inventory),
          m_party(*read.sections.party) {}

    void Apply(const JsonValue& edits) {
        if (edits.kind != JsonValue::Kind::Object) {
            Error("", "the edits are not a JSON object");
            return;
        }
        if (const JsonValue* progress = Present(edits, "progress")) {
            Progress(*progress);
        }
        if (const JsonValue* inventory = Present(edits, "inventory")) {
            Inventory(*inventory);
        }
        if (const JsonValue* party = Present(edits, "party")) {
            Party(*party);
        }
    }
    const std::vector<std::string>& Errors() const { return m_errors; }

  private:
    static const JsonValue* Present(const JsonValue& object, std::string_view name) {
        const JsonValue* value = object.Find(name);
        return value != nullptr && !value->IsNull() ? value : nullptr;
    }
    void Error(const std::string& where, const std::string& what) {
        m_errors.push_back(where.empty() ? what : where + ": " + what);
    }
    std::optional<std::int32_t> IntOf(const JsonValue& value, const std::string& where) {
        const std::optional<std::int32_t> number = value.Int();
        if (!number) {
            Error(where, "not a whole number");
        }
        return number;
    }
    const JsonValue* ListOf(const JsonValue& object, std::string_view name,
                            const std::string& where) {
        const JsonValue* list = Present(object, name);
        if (list != nullptr && list->kind != JsonValue::Kind::Array) {
            Error(where + "." + std::string(name), "not a list");
            return nullptr;
        }
        return list;
    }
    // A field's current value, when the save has the field.
    struct Current {
        bool present = false;
        std::int32_t value = 0;
    };
    static Current Of(const std::optional<std::int32_t>& value) {
        return {value.has_value(), value.value_or(0)};
    }

    // An i32 field: calls set with the new value's text when it differs from the current one.
    void IntField(const JsonValue& object, std::string_view name, Current current,
                  const std::function<void(const std::string&)>& set) {
        const JsonValue* value = Present(object, name);
        if (value == nullptr) {
            return;
        }
        const std::string where = "progress." + std::string(name);
        const std::optional<std::int32_t> wanted = IntOf(*value, where);
        if (!wanted || (current.present && *wanted == current.value)) {
            return;
        }
        if (!current.present) {
            Error(where, "the save has no such field");
            return;
        }
        set(value->text);
    }

    void Progress(const JsonValue& p) {
        const tw::SaveHeader& h = m_progress.Header();
        if (const JsonValue* party = ListOf(p, "party", "progress")) {
            PartyMembers(*party);
        }
        const auto code = [&](std::string_view name, const std::string& current,
                              bool (tw::ProgressSection::*set)(std::string_view)) {
            if (const JsonValue* value = Present(p, name)) {
                const std::string gbk = tw::Utf8ToGbk(value->text);
                if (value->kind != JsonValue::Kind::String) {
                    Error("progress." + std::string(name), "not a text");
                } else if (gbk != current) {
                    m_progress.SetManualSceneEditing(true);
                    (m_progress.*set)(gbk);
                }
            }
        };
        code("mapCode", m_progress.MapCodeBox(), &tw::ProgressSection::SetMapCode);
        code("sceneCode", m_progress.SceneCodeBox(), &tw::ProgressSection::SetSceneCode);
        if (const JsonValue* value = Present(p, "mainStory")) {
            const std::optional<std::int32_t> wanted = IntOf(*value, "progress.mainStory");
            if (wanted && *wanted != h.mainStory) {
                MainStory(*wanted);
            }
        }
        if (const JsonValue* value = Present(p, "playTime")) {
            const float wanted = tw::LeadingFloat(value->text);
            if (value->kind != JsonValue::Kind::Number) {
                Error("progress.playTime", "not a number");
            } else if (std::bit_cast<std::uint32_t>(wanted) !=
                       std::bit_cast<std::uint32_t>(h.playTime)) {
                const double total =
                    std::isnan(wanted) ? 0.0 : std::trunc(static_cast<double>(wanted));
                const double hours = std::floor(total / 3600);
                const double minutes = std::floor((total - 3600 * hours) / 60);
                m_progress.SetPlayTimeBoxes(
                    std::to_string(static_cast<std::int64_t>(hours)),
                    std::to_string(static_cast<std::int64_t>(minutes)),
                    std::to_string(static_cast<std::int64_t>(total - 3600 * hours - 60 * minutes)));
            }
        }
        IntField(p, "playthrough", {true, m_progress.Playthrough()},
                 [this](const std::string& text) { m_progress.SetPlaythrough(text); });
        if (const JsonValue* value = Present(p, "version");
            value != nullptr && tw::Utf8ToGbk(value->text) != h.version) {
            Error("progress.version", "the version text is not edited");
        }
        IntField(p, "money", Of(m_progress.Money()),
                 [this](const std::string& text) { m_progress.SetMoney(m_save, text); });
        IntField(p, "timer", Of(m_progress.Timer()),
                 [this](const std::string& text) { m_progress.SetTimer(text); });
        IntField(p, "leader", Of(m_progress.StoredLeader()), [this](const std::string& text) {
            const std::int32_t id = tw::LeadingInt(text);
            const std::vector<tw::PartyMember>& members = m_progress.Membership().members;
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (members[i].id == id) {
                    m_progress.SelectLeader(static_cast<int>(i));
                    return;
                }
            }
            Error("progress.leader", "no party member has the id " + text);
        });
        const auto flag = [&](std::string_view name, tw::MenuFlag& f,
                              const std::function<bool(std::int32_t)>& tickRule) {
            IntField(p, name, Current{f.pos != 0, f.stored}, [&](const std::string& text) {
                m_progress.SetFlag(f, tickRule(tw::LeadingInt(text)));
            });
        };
        flag("starMenu", m_progress.StarMenuFlag(), [](std::int32_t b) { return b == 0; });
        flag("cookingMenu", m_progress.CookingMenuFlag(), [](std::int32_t b) { return b == 0; });
        flag("finisher", m_progress.FinisherFlag(), [](std::int32_t b) { return b == 1; });
        flag("homeBuilding", m_progress.HomeBuildingFlag(), [](std::int32_t b) { return b != 0; });
        if (const JsonValue* bigMap = ListOf(p, "bigMap", "progress")) {
            BigMap(*bigMap);
        }
        if (const JsonValue* quests = ListOf(p, "quests", "progress")) {
            Quests(*quests);
        }
        if (const JsonValue* position = ListOf(p, "position", "progress")) {
            Position(*position);
        }
    }

    std::optional<int> IndexOfCode(const std::vector<tw::PartyMember>& list,
                                   const std::string& gbk) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].code == gbk) {
                return static_cast<int>(i);
            }
        }
        return std::nullopt;
    }

    // The member list as given: the first wanted member is kept (added when needed), every other
    // member removed, and the rest added in order, as the add and remove commands do it.
    void PartyMembers(const JsonValue& list) {
        tw::PartyMembership& m = m_progress.Membership();
        std::vector<std::string> wanted;
        for (const JsonValue& item : list.items) {
            wanted.push_back(tw::Utf8ToGbk(item.text));
        }
        std::vector<std::string> current;
        for (const tw::PartyMember& member : m.members) {
            current.push_back(member.code);
        }
        if (wanted == current) {
            return;
        }
        if (wanted.empty()) {
            Error("progress.party", "the party keeps at least one member");
            return;
        }
        if (m_party.Characters().empty()) {
            Error("progress.party", "the save has no character records (\"10RP\") to move");
            return;
        }
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            const bool known =
                IndexOfCode(m.members, wanted[i]) || IndexOfCode(m.others, wanted[i]);
            const bool repeated =
                std::find(wanted.begin(), wanted.begin() + static_cast<std::ptrdiff_t>(i),
                          wanted[i]) != wanted.begin() + static_cast<std::ptrdiff_t>(i);
            if (!known || repeated) {
                Error("progress.party", "cannot place " + tw::GbkToUtf8(wanted[i]) +
                                            (repeated ? " twice" : ": no such character"));
                return;
            }
        }
        if (!IndexOfCode(m.members, wanted[0])) {
            m_party.AddToParty(m_save, {*IndexOfCode(m.others, wanted[0])});
        }
        std::vector<int> others;
        const int keep = *IndexOfCode(m.members, wanted[0]);
        for (int i = 0; i < static_cast<int>(m.members.size()); ++i) {
            if (i != keep) {
                others.push_back(i);
            }
        }
        m_party.RemoveFromParty(m_save, others);
        for (std::size_t i = 1; i < wanted.size(); ++i) {
            m_party.AddToParty(m_save, {*IndexOfCode(m.others, wanted[i])});
        }
        current.clear();
        for (const tw::PartyMember& member : m.members) {
            current.push_back(member.code);
        }
        if (current != wanted) {
            Error("progress.party", "the add and remove commands cannot give this member list");
        }
    }

    void MainStory(std::int32_t wanted) {
        const int index = m_progress.MainStoryIndexOf(wanted);
        if (index < 0) {
            Error("progress.mainStory",
                  "no main story step has the value " + std::to_string(wanted));
            return;
        }
        m_progress.SetMainStory(m_save, index);
    }

    void BigMap(const JsonValue& list) {
        const std::vector<tw::BigMapEntry>& entries = m_progress.BigMap();
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            const std::string where = "progress.bigMap[" + std::to_string(i) + "]";
            const std::optional<std::int32_t> wanted = IntOf(list.items[i], where);
            if (!wanted || (i < entries.size() && entries[i].value == *wanted)) {
                continue;
            }
            if (i >= entries.size()) {
                Error(where, "the save has no such entry");
            } else if (*wanted != 0) {
                Error(where, "the big-map commands set only 0");
            } else {
                m_progress.SelectBigMap(static_cast<int>(i));
                m_progress.SetBigMap(tw::BigMapCommand::SelectedRepeat);
            }
        }
    }

    void Quests(const JsonValue& list) {
        const std::vector<tw::QuestEntry>& quests = m_progress.Quests();
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            const std::string where = "progress.quests[" + std::to_string(i) + "]";
            if (i >= quests.size()) {
                Error(where, "the save has no such quest");
                continue;
            }
            const tw::QuestEntry& quest = quests[i];
            if (const JsonValue* value = Present(list.items[i], "value")) {
                const std::optional<std::int32_t> wanted = IntOf(*value, where + ".value");
                if (wanted && *wanted != quest.value) {
                    m_progress.SetQuestState(m_save, static_cast<int>(i), *wanted - quest.base);
                }
            } else if (const JsonValue* state = Present(list.items[i], "state")) {
                const std::optional<std::int32_t> wanted = IntOf(*state, where + ".state");
                if (wanted && *wanted != m_progress.QuestState(static_cast<int>(i))) {
                    m_progress.SetQuestState(m_save, static_cast<int>(i), *wanted);
                }
            }
        }
    }

    void Position(const JsonValue& list) {
        const std::optional<std::array<float, 3>> current = m_progress.Position();
        if (!current) {
            Error("progress.position", "the save has no position");
            return;
        }
        for (std::size_t axis = 0; axis < list.items.size() && axis < 3; ++axis) {
            const JsonValue& value = list.items[axis];
            const float wanted = tw::LeadingFloat(value.text);
            if (value.kind != JsonValue::Kind::Number) {
                Error("progress.position", "not a number");
            } else if (std::bit_cast<std::uint32_t>(wanted) !=
                       std::bit_cast<std::uint32_t>((*current)[axis])) {
                m_progress.SetPosition(static_cast<int>(axis), value.text);
            }
        }
    }

    void Inventory(const JsonValue& list) {
        if (list.kind != JsonValue::Kind::Array) {
            Error("inventory", "not a list");
            return;
        }
        const std::vector<tw::InventoryItem>& items = m_inventory.Items();
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            const std::string where = "inventory[" + std::to_string(i) + "]";
            const JsonValue* quantity = Present(list.items[i], "quantity");
            if (quantity == nullptr) {
                continue;
            }
            const std::optional<std::int32_t> wanted = IntOf(*quantity, where + ".quantity");
            if (i >= items.size()) {
                Error(where, "the save has no such item");
            } else if (wanted && *wanted != items[i].quantity) {
                m_inventory.SetQuantity(m_save, static_cast<int>(i) + 1, quantity->text);
            }
        }
    }

    void Party(const JsonValue& list) {
        if (list.kind != JsonValue::Kind::Array) {
            Error("party", "not a list");
            return;
        }
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            const std::string where = "party[" + std::to_string(i) + "]";
            if (i >= m_party.Characters().size()) {
                Error(where, "the save has no such character");
                continue;
            }
            Character(static_cast<int>(i), list.items[i], where);
        }
    }

    void Character(int index, const JsonValue& edits, const std::string& where) {
        const tw::SavedCharacter& c = m_party.Characters()[static_cast<std::size_t>(index)];
        if (const JsonValue* attributes = Present(edits, "attributes")) {
            for (const auto& [key, value] : attributes->members) {
                const int row = tw::LeadingInt(key);
                const std::string at = where + ".attributes." + key;
                const std::optional<std::int32_t> wanted = IntOf(value, at);
                if (row < tw::kFirstAttributeRow || row > tw::kLastAttributeRow ||
                    (row == tw::kActionPointsRow && !c.hasActionPoints)) {
                    Error(at, "no such attribute");
                } else if (wanted && *wanted != c.attributes[static_cast<std::size_t>(row)]) {
                    const bool flag = *wanted == 0 || *wanted == 1;
                    if (row == tw::kPartyFlagRow && flag) {
                        m_party.SetPartyFlag(m_save, index, *wanted == 1);
                    } else if (row == tw::kBeautyRow && flag) {
                        m_party.SetBeautyFlag(m_save, index, *wanted == 1);
                    } else {
                        m_party.EditAttribute(m_save, index, row, value.text);
                    }
                }
            }
        }
        if (const JsonValue* spells = ListOf(edits, "spells", where)) {
            for (std::size_t k = 0; k < spells->items.size(); ++k) {
                const std::optional<std::int32_t> wanted =
                    IntOf(spells->items[k], where + ".spells[" + std::to_string(k) + "]");
                if (wanted && (k >= c.spells.size() || c.spells[k] != *wanted) &&
                    !m_party.SetSpell(m_save, index, static_cast<int>(k) + 2, *wanted)) {
                    Error(where + ".spells",
                          "the spell grid has no row for entry " + std::to_string(k));
                }
            }
        }
        if (const JsonValue* stars = Present(edits, "stars")) {
            Stars(index, *stars, where + ".stars");
        }
        if (const JsonValue* equipment = Present(edits, "equipment")) {
            for (const auto& [key, value] : equipment->members) {
                const int row = tw::LeadingInt(key);
                const std::string at = where + ".equipment." + key;
                const std::optional<std::int32_t> wanted = IntOf(value, at);
                const bool valid = row >= tw::kFirstEquipmentRow && row <= tw::kLastEquipmentRow;
                if (!wanted || (valid && c.Slot(row) && c.Slot(row)->id == *wanted)) {
                    continue;
                }
                switch (m_party.ReplaceEquipment(m_save, index, row, *wanted)) {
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

    void Stars(int index, const JsonValue& stars, const std::string& where) {
        const tw::SavedCharacter& c = m_party.Characters()[static_cast<std::size_t>(index)];
        if (!c.stars) {
            Error(where, "the character has no 星蕴 block");
            return;
        }
        if (const JsonValue* values = ListOf(stars, "values", where)) {
            for (std::size_t j = 0; j < values->items.size(); ++j) {
                const std::optional<std::int32_t> wanted =
                    IntOf(values->items[j], where + ".values");
                if (j >= c.stars->values.size()) {
                    Error(where + ".values", "there are eleven values");
                } else if (wanted && *wanted != c.stars->values[j]) {
                    m_party.SetStarValue(m_save, index, static_cast<int>(j), values->items[j].text);
                }
            }
        }
        if (const JsonValue* value = Present(stars, "switch")) {
            const std::optional<std::int32_t> wanted = IntOf(*value, where + ".switch");
            if (wanted && *wanted != c.stars->hiddenSwitch) {
                m_party.SetStarSwitch(m_save, index, *wanted != 0);
            }
        }
        if (const JsonValue* elements = ListOf(stars, "elements", where)) {
            for (std::size_t k = 0; k < elements->items.size(); ++k) {
                const std::optional<std::int32_t> wanted =
                    IntOf(elements->items[k], where + ".elements");
                if (k >= c.stars->elements.size()) {
                    Error(where + ".elements", "the save has no element " + std::to_string(k + 1));
                } else if (wanted && *wanted != c.stars->elements[k] &&
                           !m_party.SetStarElement(m_save, index,
                                                   tw::kFirstElementRow + static_cast<int>(k),
                                                   *wanted)) {
                    Error(where + ".elements", "elements are 0 to 5");
                }
            }
        }
    }

    tw::OpenSave& m_save;
    tw::ProgressSection& m_progress;
    tw::InventorySection& m_inventory;
    tw::PartySection& m_party;
    std::vector<std::string> m_errors;
};

int Refuse(const std::string& message) {
    std::fprintf(stderr, "ashgrove: %s\n", message.c_str());
    return kExitRefused;
}

int RefuseEdits(const std::vector<std::string>& errors);
int WriteBack(const ApplyOptions& options, const std::string& bytes, ReadSave& read,
              const tw::ReadSettings& settings);
int ApplyToAchievementFile(const ApplyOptions& options, const std::string& bytes,
                           const JsonValue& edits);

}  // namespace

int Apply(const ApplyOptions& options) {
    const std::optional<std::string> bytes = tw::ReadSaveFile(options.file);
    if (!bytes) {
        ReportUnreadable(options.file);
        return kExitUnreadable;
    }
    const std::optional<std::string> editsText = tw::ReadWholeFile(options.edits);
    if (!editsText) {
        ReportUnreadable(options.edits);
        return kExitUnreadable;
    }
    std::string parseError;
    const std::optional<JsonValue> edits = ParseJson(*editsText, parseError);
    if (!edits) {
        std::fprintf(stderr, "ashgrove: the edits are not JSON: %s\n", parseError.c_str());
        return kExitUnreadable;
    }
    if (IsAchievementFile(options.file)) {
        return ApplyToAchievementFile(options, *bytes, *edits);
    }
    if (tw::SaveBytes(*bytes).ReadText(4, 4) != kSaveTag) {
        return Refuse("the file is not a game-1 save (its tag is not 44RP); nothing written");
    }

    const tw::Game1Catalogs catalogs = tw::LoadCatalogs({});
    const std::filesystem::path target = options.output.value_or(options.file);
    std::unique_ptr<ReadSave> read = ReadSections(target, *bytes, catalogs);
    EditApplier applier(*read);
    applier.Apply(*edits);
    std::vector<std::string> errors = applier.Errors();
    const std::vector<tw::SectionSetting> more = ApplyCollectionEdits(*read, *edits, errors);
    if (!errors.empty()) {
        return RefuseEdits(errors);
    }
    tw::ReadSettings settings;
    for (const tw::SectionSetting setting :
         {tw::SectionSetting::Progress, tw::SectionSetting::Inventory, tw::SectionSetting::Party}) {
        tw::SetSectionSetting(settings, setting, true);
    }
    for (const tw::SectionSetting setting : more) {
        tw::SetSectionSetting(settings, setting, true);
    }
    return WriteBack(options, *bytes, *read, settings);
}

namespace {

int RefuseEdits(const std::vector<std::string>& errors) {
    for (const std::string& error : errors) {
        std::fprintf(stderr, "ashgrove: %s\n", error.c_str());
    }
    return Refuse("edits refused; nothing written");
}

// Makes the backup, copies the file to the output when one is given, and runs the save command
// with the settings on the read file.
int WriteBack(const ApplyOptions& options, const std::string& bytes, ReadSave& read,
              const tw::ReadSettings& settings) {
    if (options.backup) {
        if (const std::string error = tw::MakeBackup(options.file, tw::CurrentLocalTime());
            !error.empty()) {
            std::fprintf(stderr, "ashgrove: no backup made: %s\n", error.c_str());
        }
    }
    if (options.output) {
        if (const std::string error = tw::WriteFileAtomically(*options.output, bytes);
            !error.empty()) {
            return Refuse("cannot write " + error);
        }
    }
    StderrPrompt prompt;
    NoChooser chooser;
    NoShell shell;
    NoWindows windows;
    tw::SaveEditorServices services{prompt, chooser, shell, windows};
    read.save.canSave = true;
    tw::Save(read.save, settings, services);
    if (read.save.unsaved) {
        return Refuse("the save was not written");
    }
    return kExitDone;
}

// The achievement file: refused while game 1 runs and when its tag is not "41LC"; otherwise
// "achievements" is applied and the achievement writer runs.
int ApplyToAchievementFile(const ApplyOptions& options, const std::string& bytes,
                           const JsonValue& edits) {
    NoWindows none;
    tw::ProcessWindowProvider& windows = options.windows ? *options.windows : none;
    if (tw::FindGameWindow(windows, tw::kGame1Window) > 0) {
        return Refuse(std::string(kGameRunning));
    }
    if (tw::SaveBytes(bytes).ReadText(4, 4) != kAchievementTag) {
        return Refuse(
            "the file is not the achievement file of game 1 (its tag is not 41LC); nothing "
            "written");
    }
    if (edits.kind != JsonValue::Kind::Object) {
        return Refuse("the edits are not a JSON object");
    }
    const tw::Game1Catalogs catalogs = tw::LoadCatalogs({});
    // Read as the achievement file whatever the output is called, then written to the output.
    std::unique_ptr<ReadSave> read = ReadSections(options.file, bytes, catalogs);
    tw::SetChosenPath(read->save, options.output.value_or(options.file));
    std::vector<std::string> errors;
    ApplyAchievementEdits(*read, edits, errors);
    if (!errors.empty()) {
        return RefuseEdits(errors);
    }
    return WriteBack(options, bytes, *read, tw::ReadSettings{});
}

}  // namespace

}  // namespace ashgrove
