/*
 * Reads the party characters of a save into memory, lets them be edited and writes them back. Read
 * walks the records through ReadCharacter, which finds the variable-length parts in file order and
 * notes their positions. The editing methods change these copies and mark the save as edited;
 * WriteInPlace then overwrites values at the noted positions, and WriteResizing lengthens spell
 * lists. WriteInPlace has to run first, because inserted bytes make the noted positions stale.
 * Party membership lives outside, behind m_membership, while m_inventory supplies replacement
 * items and a search position; either pointer may be null.
 */
#include "save_editor/core/sections/party.hpp"

#include <algorithm>
#include <map>
#include <span>

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/sections/inventory.hpp"
#include "save_editor/core/size_changes.hpp"

namespace tw {

namespace {

constexpr std::string_view kRecordSeparator = "~$#@";
constexpr std::string_view kActionPointsTag = "12OR";
constexpr std::string_view kStarTag = "01MT";
constexpr std::string_view kEmptyEntry = "$NULLENTITY";

// Ties the tag in front of a single equipment entry to its grid row. The table below must follow
// the order in the file: ReadEquipment tests each tag once and moves forward, so a reordered table
// would miss slots.
struct SingleSlotTag {
    std::string_view tag;
    int row;
};
constexpr std::array<SingleSlotTag, 4> kLeadingSlots{
    {{"35OR", 2}, {"45OR", 3}, {"65OR", 4}, {"75OR", 5}}};
constexpr std::string_view kAccessoryTag = "85OR";
constexpr SingleSlotTag kOutfitSlot{"95OR", 9};

// The inventory category of an equipment grid row (武器 … 外装).
int CategoryOfRow(int row) {
    // Rows 2 to 5 give categories 5 to 8, the accessory rows 6 to 8 share category 9, and row 9
    // gives 10.
    return row <= 5 ? row + 3 : row <= 8 ? 9 : 10;
}

std::size_t DecimalDigits(std::int32_t value) {
    return std::to_string(value).size();
}

}  // namespace

std::string_view StarElementName(std::int32_t element) {
    static constexpr std::array<std::string_view, 6> kNames{"关", "木", "火", "土", "金", "水"};
    // Numbers outside 0 to 5 are pulled to the nearest end, so a 9 from the file shows as the last
    // name instead of reading past the array.
    return kNames[static_cast<std::size_t>(std::clamp(element, 0, 5))];
}

PartySection::PartySection(const Game1Catalogs& catalogs, DisplayScript script,
                           PartyMembership* membership, InventorySection* inventory)
    : m_catalogs(catalogs), m_script(script), m_membership(membership), m_inventory(inventory) {}

void PartySection::Clear() {
    m_characters.clear();
}

std::string PartySection::AttributeRowLabel(int row) {
    static const std::map<int, std::string_view> kLabels{
        {0, "序号"},       {1, "位置"},       {2, "名称"},       {3, "最大精"},
        {4, "当前精"},     {5, "最大气"},     {6, "当前气"},     {7, "最大神"},
        {8, "当前神"},     {9, "最大攻"},     {10, "当前攻"},    {11, "最大敏"},
        {12, "当前敏"},    {13, "最大防"},    {14, "当前防"},    {15, "最大运"},
        {16, "当前运"},    {17, "最大金"},    {18, "当前金"},    {19, "最大木"},
        {20, "当前木"},    {21, "最大水"},    {22, "当前水"},    {23, "最大火"},
        {24, "当前火"},    {25, "最大土"},    {26, "当前土"},    {27, "暴击率"},
        {33, "躲闪率"},    {35, "招架率"},    {37, "逃跑率"},    {40, "等级"},
        {45, "是否在队"},  {73, "抗中毒"},    {74, "抗混乱"},    {75, "抗残废"},
        {76, "抗眩晕"},    {77, "抗衰弱"},    {78, "抗冰冻"},    {79, "抗金属"},
        {80, "抗即死"},    {81, "物理反弹"},  {82, "金反弹"},    {83, "木反弹"},
        {84, "水反弹"},    {85, "火反弹"},    {86, "土反弹"},    {87, "物理吸收"},
        {88, "金吸收"},    {89, "木吸收"},    {90, "水吸收"},    {91, "火吸收"},
        {92, "土吸收"},    {101, "友好度"},   {102, "位置"},     {103, "当前经验"},
        {104, "最大经验"}, {105, "爱美之心"}, {106, "星蕴点数"}, {107, "慎重修改"},
        {109, "行动点数"}};
    const auto found = kLabels.find(row);
    return found != kLabels.end() ? std::string(found->second) : "属性" + std::to_string(row - 2);
}

ScreenText PartySection::SpellCharacterLabel(int character) const {
    ScreenText label = ListDisplayText(m_script, Utf8ToGbk("添加"));
    label.bytes += m_characters[static_cast<std::size_t>(character)].name.bytes;
    label.bytes += ListDisplayText(m_script, Utf8ToGbk("法术")).bytes;
    return label;
}

ScreenText PartySection::SpellName(std::int32_t id) const {
    if (id == 0) {
        return ListDisplayText(m_script, Utf8ToGbk("没有"));
    }
    return CatalogLookup(m_catalogs, Game1Catalog::Spells, std::to_string(id), m_script);
}

void PartySection::Read(OpenSave& save) {
    if (save.offsets.partyPos == 0) {
        return;
    }
    const SaveBytes& file = save.file;
    const std::int32_t count = file.ReadI32(save.offsets.partyPos);
    // The count fills the 4 bytes that hold the separator in later records, so the first record
    // can start at partyPos too, and ReadCharacter finds the code's length at a + 4 in both cases.
    FilePos a = save.offsets.partyPos;
    // Every record takes far more than 8 bytes: a corrupt count ends at the file's end.
    for (std::int32_t i = 0; i < count && a + 8 <= file.Size(); ++i) {
        ReadCharacter(file, a);
    }
    // The characters outside the party are worked out here by comparing names, and only when the
    // member header was read.
    if (m_membership != nullptr && m_membership->headerRead) {
        m_membership->others.clear();
        for (const SavedCharacter& c : m_characters) {
            const bool inParty =
                std::any_of(m_membership->members.begin(), m_membership->members.end(),
                            [&c](const PartyMember& m) { return m.name == c.name; });
            if (!inParty) {
                m_membership->others.push_back({c.name, c.id, c.code});
            }
        }
    }
}

// Reads one record at a and moves a on to the next separator. Each part begins where the one
// before it ended, so a wrong step shifts everything behind it. Equipment and star block may be
// absent.
void PartySection::ReadCharacter(const SaveBytes& file, FilePos& a) {
    SavedCharacter c;
    const std::int32_t length = std::max(0, file.ReadI32(a + 4));
    c.code = std::string(file.ReadText(a + 8, length));
    const PartyMember known = CharacterByCode(m_catalogs, c.code, m_script);
    c.name = known.name;
    c.id = known.id;
    FilePos t = a + 8 + length;
    // One test covers the tags from "35OR" to "95OR", which share these three characters.
    if (FindText(file.ReadText(t, 4), "5OR") != 0) {
        c.equipmentPos = t;
        t = ReadEquipment(file, c, t);
    }
    if (FindText(file.ReadText(t, 4), kStarTag) != 0) {
        StarBlock stars;
        stars.pos = t + 4;
        const FilePos s = stars.pos;
        for (int j = 0; j < kStarValueCount; ++j) {
            stars.values[static_cast<std::size_t>(j)] = file.ReadI32(s + 8 * j);
        }
        stars.hiddenSwitch = file.ReadU8(s + 88);
        const int m = file.ReadU8(s + 93);
        for (int k = 0; k < m; ++k) {
            stars.elements.push_back(file.ReadI32(s + 94 + 4 * k));
        }
        // The block ends with a count byte and that many further bytes. With m = 5 and a count of
        // 3, the count is at s + 118 and the next part begins at s + 122.
        t = s + 99 + 4 * m + file.ReadU8(s + 98 + 4 * m);
        c.stars = std::move(stars);
    }
    c.spellPos = t + 4;
    const int n = file.ReadU8(c.spellPos);
    for (int k = 0; k < n; ++k) {
        c.spells.emplace_back(file.ReadI32(c.spellPos + 1 + 4 * k));
    }
    c.spellListEnd = c.spellPos + 1 + 4 * n;
    c.attributePos = c.spellListEnd;
    ReadAttributes(file, c);
    m_characters.push_back(std::move(c));

    // The next record starts at the next "~$#@" behind the action points.
    FilePos p = m_characters.back().recordEnd;
    // If the search reaches the end of the file, Read's size check ends its loop. The extra byte
    // in each step keeps empty windows from stalling the search.
    for (int w = 0; w < kMaxRecordSearchWindows && p < file.Size(); ++w) {
        const std::string_view window = file.ReadWindow(p);
        if (const std::size_t k = FindText(window, kRecordSeparator); k != 0) {
            p += static_cast<FilePos>(k) - 1;
            break;
        }
        p += static_cast<FilePos>(window.size()) + 1;
    }
    a = p;
}

// Walks the equipment entries from e and returns the position behind them. An absent slot leaves e
// where it is, and negative lengths count as 0, so the walk never goes backwards.
FilePos PartySection::ReadEquipment(const SaveBytes& file, SavedCharacter& c, FilePos e) {
    const auto readSlot = [&](FilePos text, std::int32_t length, int row) {
        const std::string_view stored = file.ReadText(text, length);
        EquipmentSlot slot;
        // A stored text such as "x_1203_Current" gives the code "1203": it runs from behind the
        // first underscore to "_Current", or to the end of the text without it.
        const std::size_t underscore = stored.find('_');
        std::string_view code = underscore == std::string_view::npos
                                    ? std::string_view()
                                    : stored.substr(underscore + 1);
        code = code.substr(0, code.find("_Current"));
        slot.codePos =
            text + static_cast<FilePos>(underscore == std::string_view::npos ? 0 : underscore + 1);
        slot.id = slot.readId = LeadingInt(code);
        slot.idPos = text + length + 12;
        slot.name = CatalogLookup(m_catalogs, Game1Catalog::Items, code, m_script);
        if (row >= kFirstEquipmentRow && row <= kLastEquipmentRow) {
            c.Slot(row) = std::move(slot);
        }
    };
    const auto single = [&](const SingleSlotTag& tag) {
        if (file.ReadRaw(e, 4) == tag.tag) {
            const std::int32_t length = std::max(0, file.ReadI32(e + 4));
            readSlot(e + 8, length, tag.row);
            // Tag and length take 8 bytes, then comes the text, then 20 more bytes with the id at
            // offset 12 among them. A 10-byte text moves e by 38.
            e += 28 + length;
        }
    };
    for (const SingleSlotTag& tag : kLeadingSlots) {
        single(tag);
    }
    if (file.ReadRaw(e, 4) == kAccessoryTag) {
        const std::int32_t count = file.ReadI32(e + 4);
        FilePos entry = e + 8;
        for (std::int32_t k = 1; k <= count && entry + 4 <= file.Size(); ++k) {
            const std::int32_t length = std::max(0, file.ReadI32(entry));
            // An empty entry has no 20 bytes behind its text but still uses up its number, so with
            // an empty first entry the second one still goes to row 7.
            if (file.ReadRaw(entry + 4, static_cast<FilePos>(kEmptyEntry.size())) == kEmptyEntry) {
                entry += 4 + length;
                continue;
            }
            // Entries past the third have no grid row of their own.
            readSlot(entry + 4, length, k <= 3 ? 5 + k : 0);
            entry += 4 + length + 20;
        }
        e = entry;
    }
    single(kOutfitSlot);
    return e;
}

// The values start at t, behind two lists of 4-byte entries with one-byte counts. With k1 = 2 and
// k2 = 3, k2 is read at d + 17 and t is d + 34. The third count, at t + 781, shifts everything
// behind row 101. WriteAttributes repeats these offsets, so both methods must change together.
void PartySection::ReadAttributes(const SaveBytes& file, SavedCharacter& c) {
    const FilePos d = c.attributePos;
    const FilePos k1 = file.ReadU8(d + 4);
    const FilePos k2 = file.ReadU8(d + 9 + 4 * k1);
    const FilePos t = d + 14 + 4 * k1 + 4 * k2;
    const FilePos k3 = file.ReadU8(t + 781);
    auto& at = c.attributes;
    for (int row = 3; row <= 44; ++row) {
        at[static_cast<std::size_t>(row)] = file.ReadI32(t + 8 * (row - 3));
    }
    // The 42 values before it, 8 bytes apart, fill the space up to t + 336. The 55 values from t +
    // 341 on end at t + 781 in the same way, just where k3 is read.
    at[kPartyFlagRow] = file.ReadU8(t + 336);
    for (int row = 46; row <= 100; ++row) {
        at[static_cast<std::size_t>(row)] = file.ReadI32(t + 341 + 8 * (row - 46));
    }
    at[101] = file.ReadI32(t + 782);
    for (int row = 102; row <= 104; ++row) {
        at[static_cast<std::size_t>(row)] = file.ReadI32(t + 786 + 4 * k3 + 8 * (row - 102));
    }
    at[kBeautyRow] = file.ReadU8(t + 810 + 4 * k3);
    for (int row = 106; row <= 108; ++row) {
        at[static_cast<std::size_t>(row)] = file.ReadI32(t + 815 + 4 * k3 + 8 * (row - 106));
    }
    // Row 108's value begins at 815 + 16 and takes 4 bytes, so the text follows at 835 without the
    // gap found between the other values.
    const FilePos textPos = t + 835 + 4 * k3;
    std::string_view text = file.ReadRaw(textPos, 100);
    text = text.substr(0, text.find('\0'));
    c.recordEnd = textPos;
    // The action points are optional. With the tag at the very start k is 1, the value is at
    // textPos + 4 and the record ends at textPos + 8; without the tag it ends at textPos.
    if (const std::size_t k = FindText(text, kActionPointsTag); k != 0) {
        c.hasActionPoints = true;
        at[kActionPointsRow] = file.ReadI32(textPos + static_cast<FilePos>(k) - 1 + 4);
        c.recordEnd = textPos + static_cast<FilePos>(k) - 1 + 8;
    }
}

// Puts the rows back where ReadAttributes took them from. The three counts are read from the file
// again, so attributePos must still be right when this runs.
void PartySection::WriteAttributes(SaveBytes& file, const SavedCharacter& c) const {
    const FilePos d = c.attributePos;
    const FilePos k1 = file.ReadU8(d + 4);
    const FilePos k2 = file.ReadU8(d + 9 + 4 * k1);
    const FilePos t = d + 14 + 4 * k1 + 4 * k2;
    const FilePos k3 = file.ReadU8(t + 781);
    const auto& at = c.attributes;
    for (int row = 3; row <= 44; ++row) {
        file.WriteI32(t + 8 * (row - 3), at[static_cast<std::size_t>(row)]);
    }
    file.WriteU8(t + 336, static_cast<std::uint8_t>(at[kPartyFlagRow]));
    for (int row = 46; row <= 100; ++row) {
        file.WriteI32(t + 341 + 8 * (row - 46), at[static_cast<std::size_t>(row)]);
    }
    file.WriteI32(t + 782, at[101]);
    for (int row = 102; row <= 104; ++row) {
        file.WriteI32(t + 786 + 4 * k3 + 8 * (row - 102), at[static_cast<std::size_t>(row)]);
    }
    file.WriteU8(t + 810 + 4 * k3, static_cast<std::uint8_t>(at[kBeautyRow]));
    for (int row = 106; row <= 108; ++row) {
        file.WriteI32(t + 815 + 4 * k3 + 8 * (row - 106), at[static_cast<std::size_t>(row)]);
    }
    const FilePos textPos = t + 835 + 4 * k3;
    std::string_view text = file.ReadRaw(textPos, 100);
    text = text.substr(0, text.find('\0'));
    if (const std::size_t k = FindText(text, kActionPointsTag); k != 0 && c.hasActionPoints) {
        file.WriteI32(textPos + static_cast<FilePos>(k) - 1 + 4, at[kActionPointsRow]);
    }
}

void PartySection::WriteInPlace(OpenSave& save) {
    if (save.offsets.partyPos == 0) {
        return;
    }
    SaveBytes& file = save.file;
    for (const SavedCharacter& c : m_characters) {
        WriteAttributes(file, c);
    }
    for (const SavedCharacter& c : m_characters) {
        if (!c.stars) {
            continue;
        }
        const FilePos s = c.stars->pos;
        for (int j = 0; j < kStarValueCount; ++j) {
            file.WriteI32(s + 8 * j, c.stars->values[static_cast<std::size_t>(j)]);
        }
        file.WriteU8(s + 88, c.stars->hiddenSwitch);
        const int m = file.ReadU8(s + 93);
        for (int k = 0; k < m && k < static_cast<int>(c.stars->elements.size()); ++k) {
            file.WriteI32(s + 94 + 4 * k, c.stars->elements[static_cast<std::size_t>(k)]);
        }
    }
    // Only slots whose item differs from the code in the file now are rewritten: an untouched
    // code keeps its bytes even where its digits and the stored id disagree, and an item put
    // back after an earlier save is written back too.
    for (const SavedCharacter& c : m_characters) {
        for (const std::optional<EquipmentSlot>& slot : c.slots) {
            if (slot && slot->id > 0 &&
                slot->id !=
                    LeadingInt(file.ReadText(slot->codePos,
                                             static_cast<FilePos>(DecimalDigits(slot->readId))))) {
                // ReplaceEquipment accepts only numbers with as many digits as readId, so the new
                // text fits the old place: "1310_" written over "1203_Current" leaves "Current"
                // intact. The separate id behind the text is changed along with it to keep the two
                // in step.
                file.WriteBytes(slot->codePos, std::to_string(slot->id) + "_");
                file.WriteI32(slot->idPos, slot->id);
            }
        }
    }
}

void PartySection::WriteResizing(OpenSave& save) {
    if (save.offsets.partyPos == 0) {
        return;
    }
    SaveBytes& file = save.file;
    // Runs from the last character to the first: inserted bytes move what lies behind them, so the
    // positions of the characters still to come stay right.
    for (auto c = m_characters.rbegin(); c != m_characters.rend(); ++c) {
        int n = 0;
        // Counts the filled cells in front of the first empty one; a cell holding 0 counts as
        // filled. With 3 cells in the file and 5 filled here, the list grows to 5. The count is
        // stored in one byte, hence the limit of 255 below.
        while (n < static_cast<int>(c->spells.size()) && c->spells[static_cast<std::size_t>(n)]) {
            ++n;
        }
        const FilePos p = c->spellPos;
        const int old = file.ReadU8(p);
        // A list never shrinks: emptied cells are written as id 0.
        n = std::min(std::max(n, old), 255);
        if (n > old && save.offsets.directoryMarker <= 0) {
            ApplySizeChange(save, p, 0);  // refused: records why
            return;
        }
        for (int k = 1; k <= n; ++k) {
            const FilePos at = p + 1 + 4 * (k - 1);
            // Cells past the old count need room made first; writing there without it would
            // overwrite the attributes, which begin right behind the list.
            if (k > old && !file.InsertBytes(at, std::string(4, '\0'))) {
                return;
            }
            const std::size_t cell = static_cast<std::size_t>(k - 1);
            file.WriteI32(at, cell < c->spells.size() ? c->spells[cell].value_or(0) : 0);
        }
        file.WriteU8(p, static_cast<std::uint8_t>(n));
        const FilePos newEnd = p + 1 + 4 * n;
        // Passes on the old end and the growth in bytes, which is 8 when 3 cells become 5. A
        // failure leaves the remaining characters unwritten.
        if (newEnd != c->spellListEnd &&
            !ApplySizeChange(save, c->spellListEnd, newEnd - c->spellListEnd)) {
            return;
        }
    }
}

SavedCharacter* PartySection::CharacterAt(int index) {
    return index >= 0 && index < static_cast<int>(m_characters.size())
               ? &m_characters[static_cast<std::size_t>(index)]
               : nullptr;
}

// The callers have checked m_membership for null. Flags and places are cleared for everyone and
// then set again by name from the member list, the place being the index there, counted from 0.
void PartySection::AfterMembershipChange(OpenSave& save) {
    MarkEdited(save);
    m_membership->changed = true;
    for (SavedCharacter& c : m_characters) {
        c.attributes[kPartyFlagRow] = 0;
        c.attributes[kPartyPlaceRow] = 0;
    }
    for (std::size_t j = 0; j < m_membership->members.size(); ++j) {
        for (SavedCharacter& c : m_characters) {
            if (c.name == m_membership->members[j].name) {
                c.attributes[kPartyFlagRow] = 1;
                c.attributes[kPartyPlaceRow] = static_cast<std::int32_t>(j);
                break;
            }
        }
    }
}

bool PartySection::RemoveFromParty(OpenSave& save, std::vector<int> selected) {
    if (m_membership == nullptr || m_characters.empty()) {
        return false;
    }
    // A repeated index would remove a second member, so duplicates go first. Working from the
    // highest index down keeps the lower ones valid. With three members all selected, 2 and 1
    // leave and 0 stays, because the loop stops at one member.
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    std::vector<PartyMember>& members = m_membership->members;
    for (auto i = selected.rbegin(); i != selected.rend() && members.size() > 1; ++i) {
        if (*i < 0 || *i >= static_cast<int>(members.size())) {
            continue;
        }
        m_membership->others.push_back(members[static_cast<std::size_t>(*i)]);
        members.erase(members.begin() + *i);
        int& leader = m_membership->leader;
        // The leader is an index into members. Removing the leader gives -1, and removing someone
        // in front shifts it: leader 2 becomes 1 when member 0 leaves.
        leader = leader == *i ? -1 : leader > *i ? leader - 1 : leader;
    }
    AfterMembershipChange(save);
    return true;
}

bool PartySection::AddToParty(OpenSave& save, std::vector<int> selected) {
    if (m_membership == nullptr || m_characters.empty()) {
        return false;
    }
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    std::vector<PartyMember>& others = m_membership->others;
    // New members go to the end, so the leader index stays valid. The highest index moves first:
    // selecting 0 and 2 appends 2, then 0.
    for (auto i = selected.rbegin(); i != selected.rend(); ++i) {
        if (*i < 0 || *i >= static_cast<int>(others.size())) {
            continue;
        }
        m_membership->members.push_back(others[static_cast<std::size_t>(*i)]);
        others.erase(others.begin() + *i);
    }
    AfterMembershipChange(save);
    return true;
}

bool PartySection::EditAttribute(OpenSave& save, int character, int row, std::string_view text) {
    SavedCharacter* c = CharacterAt(character);
    if (c == nullptr || row < kFirstAttributeRow || row > kLastAttributeRow) {
        return false;
    }
    c->attributes[static_cast<std::size_t>(row)] = LeadingInt(text);
    MarkEdited(save);
    return true;
}

// Leaves the member list alone, so the next successful AddToParty or RemoveFromParty sets this
// flag again from that list.
bool PartySection::SetPartyFlag(OpenSave& save, int character, bool on) {
    SavedCharacter* c = CharacterAt(character);
    if (c == nullptr) {
        return false;
    }
    c->attributes[kPartyFlagRow] = on ? 1 : 0;
    MarkEdited(save);
    return true;
}

bool PartySection::SetBeautyFlag(OpenSave& save, int character, bool on) {
    if (character == -1) {
        for (SavedCharacter& c : m_characters) {
            c.attributes[kBeautyRow] = on ? 1 : 0;
        }
    } else if (SavedCharacter* c = CharacterAt(character)) {
        c->attributes[kBeautyRow] = on ? 1 : 0;
    } else {
        return false;
    }
    MarkEdited(save);
    return true;
}

bool PartySection::SetStarSwitch(OpenSave& save, int character, bool on) {
    // With -1, characters without a star block are passed over; naming one of them directly
    // returns false.
    if (character == -1) {
        for (SavedCharacter& c : m_characters) {
            if (c.stars) {
                c.stars->hiddenSwitch = on ? 1 : 0;
            }
        }
    } else if (SavedCharacter* c = CharacterAt(character); c != nullptr && c->stars) {
        c->stars->hiddenSwitch = on ? 1 : 0;
    } else {
        return false;
    }
    MarkEdited(save);
    return true;
}

bool PartySection::SetStarElement(OpenSave& save, int character, int row, std::int32_t element) {
    SavedCharacter* c = CharacterAt(character);
    if (c == nullptr || !c->stars || element < 0 || element > 5) {
        return false;
    }
    std::vector<std::int32_t>& elements = c->stars->elements;
    // Row -1 fills all elements; other rows are counted from kFirstElementRow. The number of
    // elements stays as read, as the in-place write needs.
    if (row == -1) {
        std::fill(elements.begin(), elements.end(), element);
    } else if (row >= kFirstElementRow &&
               row - kFirstElementRow < static_cast<int>(elements.size())) {
        elements[static_cast<std::size_t>(row - kFirstElementRow)] = element;
    } else {
        return false;
    }
    MarkEdited(save);
    return true;
}

bool PartySection::SetStarValue(OpenSave& save, int character, int index, std::string_view text) {
    SavedCharacter* c = CharacterAt(character);
    if (c == nullptr || !c->stars || index < 0 || index >= kStarValueCount) {
        return false;
    }
    c->stars->values[static_cast<std::size_t>(index)] = LeadingInt(text);
    MarkEdited(save);
    return true;
}

ReplaceResult PartySection::ReplaceEquipment(OpenSave& save, int character, int row,
                                             std::int32_t itemId) {
    SavedCharacter* c = CharacterAt(character);
    if (c == nullptr || row < kFirstEquipmentRow || row > kLastEquipmentRow || !c->Slot(row)) {
        MarkEdited(save);
        return ReplaceResult::EmptySlot;
    }
    EquipmentSlot& slot = *c->Slot(row);
    if (m_inventory == nullptr) {
        return ReplaceResult::NotInBag;
    }
    const std::span<const InventoryItem> bag = m_inventory->CategoryList(CategoryOfRow(row));
    const auto item = std::find_if(bag.begin(), bag.end(),
                                   [itemId](const InventoryItem& i) { return i.id == itemId; });
    if (item == bag.end()) {
        return ReplaceResult::NotInBag;
    }
    // The comparison uses readId, the number found when the file was read, and not a replacement
    // chosen since, because those are the digits to be overwritten. 1203 may become 1310 but not
    // 98.
    if (itemId <= 0 || DecimalDigits(itemId) != DecimalDigits(slot.readId)) {
        return ReplaceResult::DigitCountDiffers;
    }
    slot.id = itemId;
    slot.name = item->name;
    MarkEdited(save);
    return ReplaceResult::Replaced;
}

bool PartySection::SetSpell(OpenSave& save, int character, int row, std::int32_t spellId) {
    SavedCharacter* c = CharacterAt(character);
    // Spell rows start at 2, so row 5 is cell 3. On a list of two spells the resize below makes
    // four cells and leaves cell 2 empty in between.
    const int cell = row - 2;
    if (c == nullptr || cell < 0 ||
        cell >= std::max<int>(kSpellCells, static_cast<int>(c->spells.size()))) {
        return false;
    }
    if (cell >= static_cast<int>(c->spells.size())) {
        c->spells.resize(static_cast<std::size_t>(cell) + 1);
    }
    c->spells[static_cast<std::size_t>(cell)] = spellId;
    MarkEdited(save);
    return true;
}

bool PartySection::AddSpells(OpenSave& save, int character, const std::vector<std::int32_t>& ids) {
    SavedCharacter* c = CharacterAt(character);
    if (c == nullptr) {
        return false;
    }
    const std::size_t cells = std::max<std::size_t>(kSpellCells, c->spells.size());
    // Each id walks the cells until it meets itself or a free cell, whichever comes first. With 5
    // and 7 in the list, adding 7 changes nothing and adding 9 takes the next cell. An id that
    // finds neither is dropped, and the result is still true.
    for (const std::int32_t id : ids) {
        for (std::size_t cell = 0; cell < cells; ++cell) {
            if (cell >= c->spells.size()) {
                c->spells.resize(cell + 1);
            }
            std::optional<std::int32_t>& value = c->spells[cell];
            if (value && *value != 0 && *value == id) {
                break;
            }
            if (!value || *value == 0) {
                value = id;
                break;
            }
        }
    }
    MarkEdited(save);
    return true;
}

bool PartySection::ClearSpells(OpenSave& save, int character) {
    SavedCharacter* c = CharacterAt(character);
    if (c == nullptr) {
        return false;
    }
    // The cells are emptied, not removed: WriteResizing then stores 0 in them and keeps the old
    // length of the list.
    std::fill(c->spells.begin(), c->spells.end(), std::nullopt);
    MarkEdited(save);
    return true;
}

int PartySection::FindSpell(std::string_view gbkText, DisplayScript listScript) {
    // With an inventory the position is the one it holds, so other searches using it also move the
    // start here. It counts rows from 1: a hit at index 4 stores 5 and returns 4, and the next
    // call begins at index 5.
    int& lastFound = m_inventory != nullptr ? m_inventory->SearchPosition() : m_ownSearchPosition;
    const std::vector<std::string>& spells = m_catalogs.Rows(Game1Catalog::Spells);
    for (int row = lastFound + 1; row <= static_cast<int>(spells.size()); ++row) {
        const ScreenText name = ListDisplayText(
            listScript, CatalogRowField(spells[static_cast<std::size_t>(row - 1)], 2));
        if (name.bytes.find(gbkText) != std::string::npos) {
            lastFound = row;
            return row - 1;
        }
    }
    // After a miss the next call starts from the top, so repeated calls go round the catalog.
    lastFound = 0;
    return -1;
}

}  // namespace tw
