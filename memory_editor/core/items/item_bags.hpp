#pragma once
// The item bags of the page "物品烹饪": the stacks of one inventory bag with id, name and
// count, count edits one by one or all at once, and the name search.

#include <cstdint>
#include <string>
#include <vector>

#include "memory_editor/core/equipment_bags/equipment_bags.hpp"
#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

// A stack of the shown bag (name in GBK).
struct ItemStack {
    std::int64_t record = 0;
    std::int32_t id = 0;
    std::string name;
    std::int32_t count = 0;
};

class ItemBags {
  public:
    ItemBags(FamilyContext& context, EquipmentBags& bags) : m_context(context), m_bags(bags) {}

    // "古剑贰物品组合框13": positions 0-8 ("恢复" ... "灵石").
    std::size_t Kind() const { return m_kind; }
    void SelectKind(std::size_t kind);
    // ShowBag: reads the selected bag's stacks (the grid's data rows 1..n).
    void ShowBag();
    const std::vector<ItemStack>& Stacks() const { return m_stacks; }

    // A grid cell edited: row (1..n) and column 3 write the count.
    void EditCell(std::size_t row, std::size_t column, const std::string& text);
    std::string allCountText = "99";  // "古剑贰搜索编辑框3"
    // "全部数量=" + n: every stack's count := n, then ShowBag.
    void SetAllCounts();
    // "搜索物品": the next row whose name holds the text (ignoring letter case); row 0 (the
    // header) after the last hit or without one. Returns the selected row.
    std::size_t FindInGrid(const std::string& text);

    void Detached();

  private:
    std::string StackName(Address record, std::int32_t id);

    FamilyContext& m_context;
    EquipmentBags& m_bags;
    std::size_t m_kind = 0;
    std::vector<ItemStack> m_stacks;
    std::int64_t m_lastHit = -1;
};

}  // namespace tw
