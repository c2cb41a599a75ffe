/*
 * Loads, edits and writes the general progress of a save, from header fields and map codes to
 * quests, position, money and menu flags. Read takes the header first, then scans text windows for
 * named records, then picks up fields whose positions save.offsets supplies. Setters change values
 * in memory; WriteInPlace stores the fixed-width ones, and WriteResizing handles the codes and the
 * member list, whose lengths may change. A position of 0 means that a field was not found, and it
 * is then not written. Read appends to its lists, so Clear has to come before another Read.
 */
#include "save_editor/core/sections/progress.hpp"

#include <cmath>
#include <limits>

#include "common/catalog.hpp"
#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/sections/number_text.hpp"
#include "save_editor/core/size_changes.hpp"

namespace tw {

namespace {

// Scan stops at the window that contains this text.
constexpr std::string_view kKitBagMarker = "KitBag70BK";
// Why a map or scene code is not written (UTF-8, shown after "存档没有写入：").
constexpr std::string_view kSceneCodeLength = "场景代码须为1到255个字节（GBK）";
constexpr std::string_view kMapCodeLength = "地图代码须为1到255个字节（GBK）";

// How the menu flag boxes read their bytes.
bool TickedWhenZero(std::uint8_t stored) {
    // These rules serve both the reading of a flag and the comparison in WriteInPlace. Using one
    // rule for both is what keeps an untouched box from changing its byte.
    return stored == 0;
}
bool TickedWhenOne(std::uint8_t stored) {
    return stored == 1;
}
bool TickedWhenNotZero(std::uint8_t stored) {
    return stored != 0;
}

// The stored value of a story quest is base plus state: with base 500200, state 3 is stored as
// 500203.
struct StoryQuest {
    std::string_view key;
    std::string_view listName;  // UTF-8
    int stateCount;
    std::int32_t base;
    FilePos valueOffset;  // from the record name's first byte
};
// Scan puts these quests at the front of m_quests in this order and uses the table index for both.
// Each value directly follows its name, so the offset equals the key's length, such as 7 for
// "Xinyuan".
constexpr std::array<StoryQuest, 3> kStoryQuests{{
    {"Xinyuan", "【支】心愿", 3, 500100, 7},
    {"Maoyao", "【支】黑曜", 5, 500200, 6},
    {"Yaozhilian", "【支】妖之恋", 5, 500300, 10},
}};

// Whole seconds of a stored play time (fraction dropped), saturated to the i32 range.
std::int64_t WholeSeconds(float value) {
    // NaN passes both comparisons below as false and would reach the integer cast, which is
    // undefined for it. The clamp protects the same cast from values that are too large: 3725.9
    // becomes 3725.
    if (std::isnan(value)) {
        return 0;
    }
    const double whole = std::trunc(static_cast<double>(value));
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int64_t>(whole > kMax ? kMax : whole < kMin ? kMin : whole);
}

// Rounds towards negative infinity, where plain division rounds towards zero. With it −1 second
// splits into −1 h, 59 min, 59 s, which adds up to −1 again when it is written.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

ProgressSection::ProgressSection(const Game1Catalogs& catalogs, DisplayScript script)
    : m_catalogs(&catalogs), m_script(script), m_positionDescription(Utf8ToGbk("坐标描述")) {}

// Resets everything by assigning a fresh section and then puts back what has to survive. A new
// member that should outlive a read must be saved and restored here too. The assignment is
// possible because the catalogs are held by pointer, not by reference.
void ProgressSection::Clear() {
    const std::vector<std::string> recordedRows = std::move(m_recordedRows);
    const std::string recordedText = std::move(m_recordedText);
    const bool manual = m_manualSceneEditing;
    const bool record = m_recordPositions;
    const bool homeWithScene = m_homeBuildingWithScene;
    std::string description = std::move(m_positionDescription);
    *this = ProgressSection(*m_catalogs, m_script);
    // Recorded positions and the page's options outlive a read.
    m_recordedRows = recordedRows;
    m_recordedText = recordedText;
    m_manualSceneEditing = manual;
    m_recordPositions = record;
    m_homeBuildingWithScene = homeWithScene;
    m_positionDescription = std::move(description);
}

// The order matters: Scan may record the position together with the header's map and scene codes,
// and ReadFixedFields looks up the leader among the members and splits the play time, all of which
// ReadHeader supplies.
void ProgressSection::Read(OpenSave& save) {
    ReadHeader(save.file);
    Scan(save);
    ReadFixedFields(save);
}

// Walks the header front to back, each position depending on the lengths before it. The member
// count is the byte at 8 and the entries start at 9, each a 4-byte length followed by the code.
void ProgressSection::ReadHeader(const SaveBytes& file) {
    SaveHeader& h = m_header;
    // Gives 0 for a field that does not fit in the file, which the writers take as "absent".
    const auto inside = [&file](FilePos pos, FilePos width) {
        return pos >= 0 && pos + width <= file.Size() ? pos : FilePos{0};
    };
    const int count = file.ReadU8(8);
    FilePos p = 9;
    for (int i = 0; i < count; ++i) {
        const std::int32_t length = file.ReadI32(p);
        // A corrupt length would lose the rest of the list and its end: stop at it.
        if (length < 0 || p + 4 + length > file.Size()) {
            break;
        }
        h.partyCodes.emplace_back(file.ReadText(p + 4, length));
        h.partyCodePos.push_back(p + 4);
        PartyMember member = CharacterByCode(*m_catalogs, h.partyCodes.back(), m_script);
        // The raw bytes replace the text that was used for the lookup, because RebuildMemberList
        // writes this code back to the file.
        member.code = std::string(file.ReadRaw(p + 4, length));
        m_membership.members.push_back(std::move(member));
        p += 4 + length;
    }
    h.partyListEnd = inside(p, 0);
    const FilePos a = p;
    // Skips four bytes, a count byte and that many 4-byte entries. A count of 3 puts b at a + 17.
    const FilePos b = a + 5 + 4 * FilePos{file.ReadU8(a + 4)};
    // Only the low byte of the length counts, so a code read here has at most 255 bytes. The scene
    // code and the two later texts are read the same way.
    const FilePos mapLength = file.ReadI32(b + 4) & 0xFF;
    h.mapCodePos = inside(b + 8, mapLength);
    h.mapCode = std::string(file.ReadRaw(b + 8, mapLength));
    const FilePos c = b + 8 + mapLength;
    const FilePos sceneLength = file.ReadI32(c + 4) & 0xFF;
    h.sceneCodePos = inside(c + 8, sceneLength);
    h.sceneCode = std::string(file.ReadRaw(c + 8, sceneLength));
    // Four bytes behind the scene code comes the main story step, with the play time 8 bytes
    // further on. Another text of variable length starts at t + 20 and has to be skipped to reach
    // the playthrough number.
    const FilePos t = c + 8 + sceneLength + 4;
    h.mainStory = file.ReadI32(t);
    h.mainStoryPos = inside(t, 4);
    h.playTime = file.ReadF32(t + 8);
    h.playTimePos = inside(t + 8, 4);
    const FilePos v = t + 20 + (file.ReadI32(t + 16) & 0xFF) + 4;
    h.playthrough = file.ReadI32(v);
    h.playthroughPos = inside(v, 4);
    h.version = std::string(file.ReadText(v + 17, file.ReadI32(v + 13) & 0xFF));
    m_membership.headerRead = true;

    // The boxes start with the stored bytes, so an untouched code is never rewritten.
    m_mapCodeBox = h.mapCode;
    m_sceneCodeBox = h.sceneCode;
    m_playthroughBox = h.playthrough;
    // Scene rows hold map and scene code joined by an underscore in field 3. The first match is
    // selected; without one the selection is left as it was.
    const std::string mapScene = m_mapCodeBox + "_" + m_sceneCodeBox;
    const std::vector<std::string>& scenes = m_catalogs->Rows(Game1Catalog::Scenes);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (CatalogRowField(scenes[i], 3) == mapScene) {
            m_selectedScene = static_cast<int>(i);
            break;
        }
    }
}

// Moves b forward through the file window by window and looks for each kind of record in turn.
// FindText counts from 1 and gives 0 for no hit, hence the "k − 1" in the positions. After a hit b
// is set behind the record and the window is read again, so that the following searches do not see
// the same bytes.
void ProgressSection::Scan(const OpenSave& save) {
    const SaveBytes& file = save.file;
    // The story quests are entered before the scan with position 0, to be filled in when their
    // records turn up.
    for (const StoryQuest& story : kStoryQuests) {
        m_quests.push_back({std::string(story.key),
                            ListDisplayText(m_script, Utf8ToGbk(story.listName)), story.stateCount,
                            0, 0, story.base});
    }
    const std::vector<std::string>& bigMapNames = m_catalogs->Rows(Game1Catalog::BigMap);
    FilePos b = 0;
    for (int pass = 0; pass < kMaxProgressPasses; ++pass) {
        std::string_view w = file.ReadWindow(b);
        if (const std::size_t k = FindText(w, "bigMap"); k != 0) {
            // The 6 is the length of "bigMap", so start is the count behind the name.
            const FilePos start = b + static_cast<FilePos>(k) - 1 + 6;
            std::int64_t count = file.ReadI32(start);
            // Only entries inside the file are listed.
            count =
                std::max<std::int64_t>(0, std::min<std::int64_t>(count, (file.Size() - start) / 8));
            for (std::int64_t i = 1; i <= count; ++i) {
                BigMapEntry entry;
                // Values lie 8 bytes apart, the first at start + 8. With a count of 2 they stand
                // at start + 8 and start + 16, and the scan goes on at start + 20.
                entry.pos = start + 8 * i;
                entry.value = file.ReadI32(entry.pos);
                // Names are matched by order, entry i with catalog row i. The converted fallback
                // text is a temporary that lives until this statement ends, so the view of it must
                // not be kept in a variable.
                entry.name = ListDisplayText(
                    m_script, static_cast<std::size_t>(i) <= bigMapNames.size()
                                  ? std::string_view(bigMapNames[static_cast<std::size_t>(i - 1)])
                                  : std::string_view(Utf8ToGbk("未知　　")));
                m_bigMap.push_back(std::move(entry));
            }
            b = start + 4 + 8 * count;
            w = file.ReadWindow(b);
        }
        for (std::size_t q = 0; q < kStoryQuests.size(); ++q) {
            if (const std::size_t k = FindText(w, kStoryQuests[q].key); k != 0) {
                const FilePos pos = b + static_cast<FilePos>(k) - 1 + kStoryQuests[q].valueOffset;
                m_quests[q].pos = pos;
                m_quests[q].value = file.ReadI32(pos);
                b = pos + 4;
                w = file.ReadWindow(b);
            }
        }
        if (FindText(w, "Sub") != 0) {
            // The length is taken from the four bytes in front of the window, which requires b to
            // stand on the first byte of the key. The value follows the key directly.
            const std::int32_t length = file.ReadI32(b - 4);
            QuestEntry quest;
            quest.key = std::string(file.ReadText(b, length));
            quest.pos = b + length;
            quest.value = file.ReadI32(quest.pos);
            quest.listName = ListDisplayText(m_script, Utf8ToGbk("未知支线"));
            quest.stateCount = 10;
            // Field 1 is the key, field 2 the number of states and field 3 the name. A quest
            // missing from the catalog keeps the unknown name and ten states.
            for (const std::string& row : m_catalogs->Rows(Game1Catalog::SideQuests)) {
                if (CatalogRowField(row, 1) == quest.key) {
                    quest.listName = ListDisplayText(m_script, CatalogRowField(row, 3));
                    quest.stateCount = LeadingInt(CatalogRowField(row, 2));
                    break;
                }
            }
            m_quests.push_back(std::move(quest));
            b += FilePos{length} + 4;
            w = file.ReadWindow(b);
        }
        // These records have the same shape, a length, a name and a 4-byte value. They are stepped
        // over without being listed.
        for (const std::string_view skipped :
             {std::string_view("Sum"), std::string_view("aurogon")}) {
            if (FindText(w, skipped) != 0) {
                b += FilePos{file.ReadI32(b - 4)} + 4;
                w = file.ReadWindow(b);
            }
        }
        if (const std::size_t k = FindText(w, "mainStory"); k != 0) {
            const FilePos start = b + static_cast<FilePos>(k) - 1;
            // The name takes 9 bytes and the step 4, so the scan continues at start + 13. A step
            // missing from the catalog gives index −1.
            m_mainStoryRecordPos = start + 9;
            const std::int32_t value = file.ReadI32(m_mainStoryRecordPos);
            m_mainStoryIndex = MainStoryIndexOf(value);
            b = start + 13;
            w = file.ReadWindow(b);
        }
        if (const std::size_t k = FindText(w, "00RG"); k != 0) {
            const FilePos start = b + static_cast<FilePos>(k) - 1;
            m_positionPos = start + 4;
            for (int axis = 0; axis < 3; ++axis) {
                m_position[static_cast<std::size_t>(axis)] = file.ReadF32(start + 4 + 4 * axis);
            }
            if (m_recordPositions) {
                RecordPosition();
            }
            b = start + 12;
        }
        if (FindText(w, kKitBagMarker) != 0 || save.offsets.directoryMarker < b) {
            break;
        }
        b += static_cast<FilePos>(w.size()) + 1;
    }
    // A story quest without its record is left out; the others keep their own records.
    for (int q = static_cast<int>(kStoryQuests.size()) - 1; q >= 0; --q) {
        // WriteInPlace writes each listed quest without checking its position, so an entry left at
        // 0 would overwrite the start of the file. Going from the last index down keeps the lower
        // ones in line with the table.
        if (m_quests[static_cast<std::size_t>(q)].pos == 0) {
            m_quests.erase(m_quests.begin() + q);
        }
    }
}

void ProgressSection::ReadFixedFields(const OpenSave& save) {
    const SaveBytes& file = save.file;
    const SectionOffsets& o = save.offsets;
    if (o.moneyPos != 0) {
        m_moneyPos = o.moneyPos;
        m_moneyRead = m_moneyBox = file.ReadI32(m_moneyPos);
    }
    if (o.leaderPos != 0) {
        m_leaderPos = o.leaderPos;
        m_leaderRead = file.ReadI32(m_leaderPos);
        // Picks the first member whose id equals the stored one. If none matches, no leader is
        // selected and WriteInPlace keeps the stored id.
        for (std::size_t i = 0; i < m_membership.members.size(); ++i) {
            if (m_membership.members[i].id == m_leaderRead) {
                m_membership.leader = static_cast<int>(i);
                break;
            }
        }
    }
    // The tick rule differs per flag: a stored 0 ticks the star and cooking menus but clears the
    // other two.
    const auto readFlag = [&file](std::int32_t pos, MenuFlag& flag, auto tickRule) {
        if (pos != 0) {
            flag.pos = pos;
            flag.stored = file.ReadU8(pos);
            flag.ticked = tickRule(flag.stored);
        }
    };
    readFlag(o.starMenuPos, m_starMenu, TickedWhenZero);
    readFlag(o.cookingMenuPos, m_cookingMenu, TickedWhenZero);
    readFlag(o.finisherPos, m_finisher, TickedWhenOne);
    readFlag(o.homeBuildingPos, m_homeBuilding, TickedWhenNotZero);
    if (o.timerPos != 0) {
        m_timerPos = o.timerPos;
        m_timerBox = file.ReadI32(m_timerPos);
    }
    SetPlayTime(m_header.playTime);
}

// Hours are not limited to a day: 90061 seconds become 25 h, 1 min, 1 s.
void ProgressSection::SetPlayTime(float seconds) {
    const std::int64_t total = WholeSeconds(seconds);
    const std::int64_t hours = FloorDiv(total, 3600);
    const std::int64_t minutes = FloorDiv(total - 3600 * hours, 60);
    m_playTime = {static_cast<std::int32_t>(hours), static_cast<std::int32_t>(minutes),
                  static_cast<std::int32_t>(total - 3600 * hours - 60 * minutes)};
}

// Relies on CoordinateRecord ending in CR LF, which the joined text keeps and the row loses.
void ProgressSection::RecordPosition() {
    std::string row = CoordinateRecord();
    m_recordedText += row;
    row.resize(row.size() - 2);  // without CR LF, as catalog rows are kept
    m_recordedRows.push_back(std::move(row));
}

// Has the field order that SelectScene reads: map, scene, both joined, three coordinates from
// field 4 on, then the description. The codes come from the header and not from the edit boxes, so
// an unsaved scene choice does not show up here.
std::string ProgressSection::CoordinateRecord() const {
    const std::string& map = m_header.mapCode;
    const std::string& scene = m_header.sceneCode;
    return map + "|" + scene + "|" + map + "_" + scene + "|" + ShortestFloatText(m_position[0]) +
           "|" + ShortestFloatText(m_position[1]) + "|" + ShortestFloatText(m_position[2]) + "|" +
           m_positionDescription + "|\r\n";
}

// Needs seven fields, which is what a recorded row has up to its description. The row joins the
// scene list but not the recorded text.
bool ProgressSection::AddRecordedRow(std::string_view row) {
    if (SplitCatalogFields(row).size() < 7) {
        return false;
    }
    m_recordedRows.emplace_back(row);
    return true;
}

int ProgressSection::SceneCount() const {
    return static_cast<int>(m_catalogs->Rows(Game1Catalog::Scenes).size() + m_recordedRows.size());
}

// Catalog scenes come first and recorded rows follow: with 100 scenes, index 102 is recorded row
// 2. The view points into the stored rows, so it must not be kept while rows are being added.
std::string_view ProgressSection::SceneRow(int index) const {
    const std::vector<std::string>& scenes = m_catalogs->Rows(Game1Catalog::Scenes);
    if (index < 0 || index >= SceneCount()) {
        return {};
    }
    const auto i = static_cast<std::size_t>(index);
    return i < scenes.size() ? std::string_view(scenes[i]) : m_recordedRows[i - scenes.size()];
}

// The index is not checked here and has to be a valid quest index.
ScreenText ProgressSection::QuestListText(int index) const {
    ScreenText text = m_quests[static_cast<std::size_t>(index)].listName;
    text.bytes.push_back('=');
    text.bytes.append(std::to_string(QuestState(index)));
    return text;
}

// A base of 0 marks a quest whose value is the state itself. Otherwise the base is subtracted,
// 500203 − 500200 = 3, except that a stored 0 stays state 0 and does not become a large negative
// number. The 64-bit result cannot overflow.
std::int64_t ProgressSection::QuestState(int index) const {
    const QuestEntry& quest = m_quests[static_cast<std::size_t>(index)];
    if (quest.base == 0) {
        return quest.value;
    }
    return quest.value == 0
               ? 0
               : static_cast<std::int64_t>(quest.value) - static_cast<std::int64_t>(quest.base);
}

QuestChoices ProgressSection::SelectQuest(int index) const {
    QuestChoices choices;
    if (index < 0 || index >= static_cast<int>(m_quests.size())) {
        return choices;
    }
    const int n = m_quests[static_cast<std::size_t>(index)].stateCount;
    for (int i = 0; i < n; ++i) {
        // The last state is tested first, so a quest with a single state offers only "完成". Five
        // states give "关闭", "触发1" to "触发3" and "完成".
        const std::string text = i == n - 1 ? "完成" : i == 0 ? "关闭" : "触发" + std::to_string(i);
        choices.items.push_back(ListDisplayText(m_script, Utf8ToGbk(text)));
    }
    // A state that is no list index selects nothing.
    const std::int64_t state = QuestState(index);
    choices.current = state >= 0 && state < n ? static_cast<int>(state) : -1;
    return choices;
}

// The inverse of QuestState: state 4 on base 500300 stores 500304. State 0 stores the base and not
// 0, and both read back as state 0. The sum is formed in 64 bits so that a result outside the
// 32-bit field is refused and not wrapped.
bool ProgressSection::SetQuestState(OpenSave& save, int index, std::int64_t state) {
    if (index < 0 || index >= static_cast<int>(m_quests.size())) {
        return false;
    }
    const std::int64_t value = m_quests[static_cast<std::size_t>(index)].base + state;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    return SetQuestValue(save, index, static_cast<std::int32_t>(value));
}

bool ProgressSection::SetQuestValue(OpenSave& save, int index, std::int32_t value) {
    if (index < 0 || index >= static_cast<int>(m_quests.size())) {
        return false;
    }
    m_quests[static_cast<std::size_t>(index)].value = value;
    MarkEdited(save);
    return true;
}

void ProgressSection::SetBigMap(BigMapCommand command) {
    // Every command carries the value 0.
    constexpr std::int32_t kCommandValue = 0;
    if (m_bigMap.empty()) {
        return;
    }
    if (command == BigMapCommand::AllRepeat || command == BigMapCommand::AllClosed ||
        command == BigMapCommand::AllOff) {
        for (BigMapEntry& entry : m_bigMap) {
            entry.value = kCommandValue;
        }
        return;
    }
    // Without a valid selection the command acts on the first entry, which also becomes the
    // selected one.
    if (m_selectedBigMap < 0 || m_selectedBigMap >= static_cast<int>(m_bigMap.size())) {
        m_selectedBigMap = 0;
    }
    m_bigMap[static_cast<std::size_t>(m_selectedBigMap)].value = kCommandValue;
}

// Fills the code boxes directly, so it works with manual scene editing switched off. The codes
// reach the file in WriteResizing and the coordinates in WriteInPlace. An index outside the list
// gives an empty row and changes nothing.
bool ProgressSection::SelectScene(OpenSave& save, int index) {
    const std::string_view row = SceneRow(index);
    if (row.empty()) {
        return false;
    }
    m_selectedScene = index;
    m_mapCodeBox = std::string(CatalogRowField(row, 1));
    m_sceneCodeBox = std::string(CatalogRowField(row, 2));
    for (int axis = 0; axis < 3; ++axis) {
        m_position[static_cast<std::size_t>(axis)] =
            LeadingFloat(CatalogRowField(row, static_cast<std::size_t>(4 + axis)));
    }
    if (m_homeBuildingWithScene) {
        m_homeBuilding.ticked = true;
    }
    MarkEdited(save);
    return true;
}

int ProgressSection::MainStoryIndexOf(std::int32_t step) const {
    const std::vector<std::string>& rows = m_catalogs->Rows(Game1Catalog::MainStory);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (LeadingInt(CatalogRowField(rows[i], 1)) == step) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The chosen mark is what allows WriteInPlace to store the step; the index that Scan sets is for
// display and causes no write.
bool ProgressSection::SetMainStory(OpenSave& save, int index) {
    if (index < 0 || index >= static_cast<int>(m_catalogs->Rows(Game1Catalog::MainStory).size())) {
        return false;
    }
    m_mainStoryIndex = index;
    m_mainStoryChosen = true;
    MarkEdited(save);
    return true;
}

// Entering the amount already in the file does not mark the save as edited, but it does not take
// back an earlier mark either.
void ProgressSection::SetMoney(OpenSave& save, std::string_view text) {
    m_moneyBox = LeadingInt(text);
    if (m_moneyBox != m_moneyRead) {
        MarkEdited(save);
    }
}

// Typed codes are accepted only while manual scene editing is on. The length is not checked until
// ResizeCode runs.
bool ProgressSection::SetMapCode(std::string_view gbk) {
    if (!m_manualSceneEditing) {
        return false;
    }
    m_mapCodeBox = gbk;
    return true;
}

bool ProgressSection::SetSceneCode(std::string_view gbk) {
    if (!m_manualSceneEditing) {
        return false;
    }
    m_sceneCodeBox = gbk;
    return true;
}

// The three numbers are kept as entered and summed on writing, so 90 minutes count as 5400
// seconds.
void ProgressSection::SetPlayTimeBoxes(std::string_view hours, std::string_view minutes,
                                       std::string_view seconds) {
    m_playTime = {LeadingInt(hours), LeadingInt(minutes), LeadingInt(seconds)};
}

void ProgressSection::SetPosition(int axis, std::string_view text) {
    if (axis >= 0 && axis < 3) {
        m_position[static_cast<std::size_t>(axis)] = LeadingFloat(text);
    }
}

void ProgressSection::SetPlaythrough(std::string_view text) {
    m_playthroughBox = LeadingInt(text);
}

void ProgressSection::SetTimer(std::string_view text) {
    m_timerBox = LeadingInt(text);
}

// Nothing is returned when the record was not found, which keeps a missing position apart from one
// at 0, 0, 0. Money and the timer follow the same rule.
std::optional<std::array<float, 3>> ProgressSection::Position() const {
    return m_positionPos != 0 ? std::optional(m_position) : std::nullopt;
}
std::optional<std::int32_t> ProgressSection::Money() const {
    return m_moneyPos != 0 ? std::optional(m_moneyBox) : std::nullopt;
}
std::optional<std::int32_t> ProgressSection::Timer() const {
    return m_timerPos != 0 ? std::optional(m_timerBox) : std::nullopt;
}
// This is the id read from the file; a leader chosen since then is in m_membership.leader.
std::optional<std::int32_t> ProgressSection::StoredLeader() const {
    return m_leaderPos != 0 ? std::optional(m_leaderRead) : std::nullopt;
}

// Shows up to five bytes from the ninth on; a version text of eight bytes or fewer shows nothing.
std::string ProgressSection::VersionShown() const {
    return m_header.version.size() > 8 ? m_header.version.substr(8, 5) : std::string();
}

void ProgressSection::WriteInPlace(OpenSave& save) {
    SaveBytes& file = save.file;
    for (const BigMapEntry& entry : m_bigMap) {
        file.WriteI32(entry.pos, entry.value);
    }
    for (const QuestEntry& quest : m_quests) {
        file.WriteI32(quest.pos, quest.value);
    }
    if (m_header.playTimePos != 0) {
        // The boxes hold whole seconds: a stored fraction is dropped here.
        const double seconds =
            3600.0 * m_playTime.hours + 60.0 * m_playTime.minutes + m_playTime.seconds;
        // The sum is formed as a double, so large box values cannot overflow an integer. 2 h, 3
        // min, 4 s are stored as 7384. A float holds whole seconds exactly up to 16,777,216.
        file.WriteF32(m_header.playTimePos, static_cast<float>(seconds));
    }
    if (m_positionPos != 0) {
        for (int axis = 0; axis < 3; ++axis) {
            file.WriteF32(m_positionPos + 4 * axis, m_position[static_cast<std::size_t>(axis)]);
        }
    }
    if (m_moneyPos != 0) {
        file.WriteI32(m_moneyPos, m_moneyBox);
        // Money changed back to the value read before this save is an edit again.
        m_moneyRead = m_moneyBox;
    }
    // The main story is written once a step was chosen: the header copy and the record may
    // hold different steps, and a save without that choice keeps both.
    if (m_mainStoryChosen && m_mainStoryIndex >= 0) {
        const std::int32_t value = LeadingInt(CatalogRowField(
            m_catalogs->Rows(Game1Catalog::MainStory)[static_cast<std::size_t>(m_mainStoryIndex)],
            1));
        // The step is stored in two places, the header and the "mainStory" record, and each is
        // written only if it was found.
        if (m_header.mainStoryPos != 0) {
            file.WriteI32(m_header.mainStoryPos, value);
        }
        if (m_mainStoryRecordPos != 0) {
            file.WriteI32(m_mainStoryRecordPos, value);
        }
    }
    // The index is checked again because membership changes can shorten the list after a leader
    // was selected.
    if (m_leaderPos != 0 && m_membership.leader >= 0 &&
        m_membership.leader < static_cast<int>(m_membership.members.size())) {
        file.WriteI32(m_leaderPos,
                      m_membership.members[static_cast<std::size_t>(m_membership.leader)].id);
    }
    if (m_header.playthroughPos != 0) {
        file.WriteI32(m_header.playthroughPos, m_playthroughBox);
    }
    // A flag box writes its byte only when its tick differs from what the file's byte means
    // now: a stored value other than 0 and 1 stays as it was, and a tick taken back after an
    // earlier save is written back too.
    const auto writeFlag = [&file](const MenuFlag& flag, bool (*tickedFor)(std::uint8_t),
                                   std::uint8_t ifTicked, std::uint8_t ifNot) {
        if (flag.pos != 0 && flag.ticked != tickedFor(file.ReadU8(flag.pos))) {
            file.WriteU8(flag.pos, flag.ticked ? ifTicked : ifNot);
        }
    };
    // These two bytes are inverted: a tick stores 0 and a cleared box stores 1.
    writeFlag(m_starMenu, TickedWhenZero, 0, 1);
    writeFlag(m_cookingMenu, TickedWhenZero, 0, 1);
    writeFlag(m_homeBuilding, TickedWhenNotZero, 1, 0);
    writeFlag(m_finisher, TickedWhenOne, 1, 0);
    if (m_timerPos != 0) {
        file.WriteI32(m_timerPos, m_timerBox);
    }
}

// oldText refers to the code kept in m_header and is updated only after the file was changed, so
// the difference has to be computed before that. Going from 8 to 11 bytes gives a delta of 3. An
// unsuitable length is refused before any byte moves, and pos decides which message is recorded.
bool ProgressSection::ResizeCode(OpenSave& save, FilePos pos, const std::string& newText,
                                 std::string& oldText) {
    if (newText.empty() || newText.size() > kMaxHeaderCodeBytes) {
        save.file.Fail(
            std::string(pos == m_header.sceneCodePos ? kSceneCodeLength : kMapCodeLength));
        return false;
    }
    const FilePos delta =
        static_cast<FilePos>(newText.size()) - static_cast<FilePos>(oldText.size());
    if (!ResizeText(save, pos, newText, oldText) || !ApplySizeChange(save, pos, delta)) {
        return false;
    }
    oldText = newText;
    return ApplyHeaderChange(save, delta);
}

bool ProgressSection::RebuildMemberList(OpenSave& save) {
    if (save.offsets.directoryMarker <= 0) {
        // ApplySizeChange records why nothing can be written.
        return ApplySizeChange(save, 9, 0);
    }
    // The list runs from byte 9 to the end that ReadHeader found.
    const FilePos oldLength = m_header.partyListEnd - 9;
    std::string list;
    for (const PartyMember& member : m_membership.members) {
        // Each entry is the code's length as four bytes, lowest first, followed by the code. A
        // 12-byte code starts with 0C 00 00 00.
        const auto length = static_cast<std::uint32_t>(member.code.size());
        for (int i = 0; i < 4; ++i) {
            list += static_cast<char>((length >> (8 * i)) & 0xFF);
        }
        list += member.code;
    }
    // The member count has one byte in the file, hence the limit of 255. The two size checks stand
    // first so that a list that cannot be stored fails before anything is deleted.
    if (m_membership.members.size() > 255 || oldLength < 0 ||
        !save.file.DeleteBytes(9, oldLength) || !save.file.InsertBytes(9, list) ||
        !save.file.WriteU8(8, static_cast<std::uint8_t>(m_membership.members.size()))) {
        save.file.Fail("the party member list of the save header cannot be rebuilt");
        return false;
    }
    const FilePos delta = static_cast<FilePos>(list.size()) - oldLength;
    // The change is reported at the old end of the list, because the bytes from there on are the
    // ones that moved.
    return ApplySizeChange(save, 9 + oldLength, delta) && ApplyHeaderChange(save, delta);
}

// Works from the back of the header to the front: the scene code lies behind the map code and that
// behind the member list. A resize therefore does not move the fields still to be handled. The
// first failure ends the sequence.
void ProgressSection::WriteResizing(OpenSave& save) {
    if (m_header.sceneCodePos != 0 && m_sceneCodeBox != m_header.sceneCode &&
        !ResizeCode(save, m_header.sceneCodePos, m_sceneCodeBox, m_header.sceneCode)) {
        return;
    }
    if (m_header.mapCodePos != 0 && m_mapCodeBox != m_header.mapCode &&
        !ResizeCode(save, m_header.mapCodePos, m_mapCodeBox, m_header.mapCode)) {
        return;
    }
    if (m_membership.changed && m_header.partyListEnd != 0) {
        RebuildMemberList(save);
    }
}

}  // namespace tw
