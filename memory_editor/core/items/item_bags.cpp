/*
 * Shows the stacks of one inventory bag and edits their counts directly in the game's memory.
 * ShowBag locates the bag chosen by m_kind and rebuilds m_stacks with each record's address, which
 * EditCell and SetAllCounts then write through. Grid rows are numbered from 1, with row 0 as the
 * header, so row r is m_stacks[r - 1]. FindInGrid searches the names already read and remembers
 * its last hit between calls.
 */
#include "memory_editor/core/items/item_bags.hpp"

#include <algorithm>
#include <cctype>

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "memory_editor/core/catalogs/category_labels.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

namespace {

// The selector's entry texts, for the code lines.
constexpr std::array<std::string_view, kItemKindCount> kKindNames{
    "恢复", "攻击", "辅助", "商品", "家园", "剧情1", "剧情2", "宝物", "灵石"};

// ASCII letters folded to lower case; other bytes (GBK) kept.
std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

}  // namespace

// The record addresses belong to the game being left, and the last hit is a row of the list
// cleared here.
void ItemBags::Detached() {
    m_stacks.clear();
    m_lastHit = -1;
}

void ItemBags::SelectKind(std::size_t kind) {
    // An invalid kind leaves the selection alone, which keeps m_kind a valid index into the bag
    // and name arrays.
    if (kind < kItemKindCount) {
        m_kind = kind;
    }
    ShowBag();
    m_context.feedback.PromptSound(1);
}

// With built-in names off, the text comes from the game through the pointer at 0x14 of the record.
// Otherwise the catalog is asked, and an id it lacks is shown as part of the unknown-item text.
std::string ItemBags::StackName(Address record, std::int32_t id) {
    GameSession& game = m_context.session;
    if (!m_context.Settings().builtInNames) {
        return game.ReadGameText(At(game.ReadInt32(At(record, 0x14)), 0));
    }
    const Game2Catalog& catalog = m_context.catalogs.Get(Game2CatalogKind::Item);
    const std::optional<std::size_t> row = catalog.FindById(id);
    if (!row) {
        return Utf8ToGbk("未知物品") + IntText(id);
    }
    std::string name(catalog.Name(*row));
    if (m_context.Settings().categoryLabels) {
        // The label number is one above the catalog's category: category 0 asks for label 1.
        name = std::string(Game2CategoryLabel(Game2LabelList::Items,
                                              LeadingInt(catalog.Field(*row, 1)) + 1)) +
               name;
    }
    return name;
}

void ItemBags::ShowBag() {
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    // The argument is true only while this bag has no known address.
    m_bags.FindBags(m_bags.bags.items[m_kind] == 0);
    // Cleared before the bag is tested, so a bag that cannot be found shows as empty instead of
    // keeping the previous bag's stacks. The last hit goes too, because its row number means
    // nothing in a new list.
    m_stacks.clear();
    m_lastHit = -1;
    const std::int64_t bag = m_bags.bags.items[m_kind];
    if (bag == 0) {
        return;
    }
    const PointerList list = game.ReadPointerList(At(bag, 0x1C));
    const std::int32_t count = std::clamp(list.count, 0, kMaxBagEntries);
    for (std::int32_t k = 1; k <= count; ++k) {
        // The list holds pointers to the stack records, not the records themselves, so each
        // element is followed once more.
        const Address record = At(game.ReadInt32(PointerListElementAddress(list, k)), 0);
        ItemStack stack;
        stack.record = static_cast<std::int64_t>(record);
        stack.id = game.ReadInt32(At(record, 0x4));
        stack.count = game.ReadInt32(At(record, 0xC));
        stack.name = StackName(record, stack.id);
        m_stacks.push_back(stack);
    }
    if (m_context.Settings().outputItemCodes) {
        for (const ItemStack& stack : m_stacks) {
            // Builds one code line per stack, with the kind counted from 1. Kind 0 and id 1001
            // give "1|1001|name|" with built-in names, and the name preceded by the bracketed kind
            // text without them.
            std::string line =
                IntText(static_cast<std::int64_t>(m_kind) + 1) + "|" + IntText(stack.id);
            if (m_context.Settings().builtInNames) {
                line += "|" + stack.name;
            } else {
                line +=
                    Utf8ToGbk("|【") + Utf8ToGbk(kKindNames[m_kind]) + Utf8ToGbk("】") + stack.name;
            }
            line += "|\r\n";
            m_context.feedback.Output(line);
        }
    }
}

void ItemBags::EditCell(std::size_t row, std::size_t column, const std::string& text) {
    // Only column 3, the count, can be edited. Row 0 must be refused, as row - 1 would wrap around
    // to a huge index.
    if (!m_context.session.IsAttached() || row == 0 || column != 3 || row > m_stacks.size()) {
        return;
    }
    // Only the game is written; the count in m_stacks stays as it was until the next ShowBag.
    m_context.session.WriteInt32(At(m_stacks[row - 1].record, 0xC), LeadingInt(text));
}

void ItemBags::SetAllCounts() {
    if (m_context.session.IsAttached()) {
        m_bags.FindBags(m_bags.bags.items[m_kind] == 0);
        const std::int32_t n = LeadingInt(allCountText);
        for (const ItemStack& stack : m_stacks) {
            m_context.session.WriteInt32(At(stack.record, 0xC), n);
        }
        // Reads the bag again, so the counts shown are those the game now holds.
        ShowBag();
    }
    m_context.feedback.PromptSound(1);
}

std::size_t ItemBags::FindInGrid(const std::string& text) {
    m_context.feedback.PromptSound(1);
    const std::int64_t lastRow = static_cast<std::int64_t>(m_stacks.size());
    if (lastRow == 0) {
        return 0;
    }
    // After a hit in the last row, one call reports the header row and the next starts from the
    // top. With three rows and a hit in row 3, the results go on with 0 and then row 1 if it
    // matches.
    if (m_lastHit == lastRow) {
        m_lastHit = -1;
        return 0;
    }
    const std::string wanted = Folded(text);
    // Starts just after the last hit, or at row 1 when m_lastHit is -1. An empty search text is
    // found in any name, so it simply steps through the rows.
    for (std::int64_t row = std::max<std::int64_t>(m_lastHit + 1, 1); row <= lastRow; ++row) {
        if (Folded(m_stacks[row - 1].name).find(wanted) != std::string::npos) {
            m_lastHit = row;
            return static_cast<std::size_t>(row);
        }
    }
    // No match below the last hit also rewinds the search, so repeating it covers the rows above.
    m_lastHit = -1;
    return 0;
}

}  // namespace tw
