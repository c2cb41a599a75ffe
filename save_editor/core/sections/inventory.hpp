#pragma once
// The bag of a game-1 save: twelve item categories behind "KitBag70BK", each item with its
// code and quantity. Quantities are edited one by one or a whole category at once and written
// back in place; items are never added or removed and the file's length never changes.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/display_text.hpp"
#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/save_bytes.hpp"
#include "save_editor/core/save_section.hpp"

namespace tw {

inline constexpr int kItemCategoryCount = 12;
// Index of "【全部】" in the category selector.
inline constexpr int kAllCategoriesIndex = 12;

// The category names in file order (UTF-8): 攻击 … 剧情.
std::string_view ItemCategoryName(int category);

// The numbers come first, so that a bag of many thousand items holds no padding between them.
struct InventoryItem {
    // 0-based category index (0 = 攻击 … 11 = 剧情).
    int category = 0;
    // The number before the code's first "_" (0 without one).
    std::int32_t id = 0;
    std::int32_t quantity = 0;
    // GBK item code as stored, for example "1406_Item".
    std::string code;
    // Catalog name of the code ("未知" when missing, "没有" for an empty code).
    ScreenText name;
    FilePos quantityPos = 0;
};

class InventorySection : public SaveSection {
  public:
    InventorySection(const Game1Catalogs& catalogs, DisplayScript script);

    void Clear() override;
    void UseScript(DisplayScript script) override { m_script = script; }
    void Read(OpenSave& save) override;
    void WriteInPlace(OpenSave& save) override;

    // Grid rows 1 … n are items()[0 … n − 1].
    const std::vector<InventoryItem>& Items() const { return m_items; }
    // The items of a category in file order, the entries of its item drop-down lists (the
    // equipment editor's): names and ids.
    std::span<const InventoryItem> CategoryList(int category) const {
        return std::span<const InventoryItem>(m_items).subspan(
            m_categoryFirst[static_cast<std::size_t>(category)],
            m_categoryCount[static_cast<std::size_t>(category)]);
    }
    // The category selector's item value of category c: the grid row after its last item.
    int CategoryEndRow(int category) const {
        return m_categoryEnd[static_cast<std::size_t>(category)];
    }
    // The label "【" + name + "】" of a category, or "【全部】" for kAllCategoriesIndex.
    ScreenText CategoryLabel(int categoryIndex) const;
    // Grid column 3 shows this label of the item's category (0 … 11), in the script of the
    // last read, followed by the item's name; each keeps its own encoding (the label is Big5
    // in the traditional script, the name GBK). Held once per category, not per item.
    const ScreenText& GridCategoryLabel(int category) const {
        return m_gridLabels[static_cast<std::size_t>(category)];
    }
    // Column 3 of a row (from 1) as GBK, what the item search looks in; empty for no row.
    std::string SearchLabel(int row) const;

    // A quantity cell edit (row from 1); the text is read as its leading number. False when
    // the row does not exist.
    bool SetQuantity(OpenSave& save, int row, std::string_view text);
    // The count box (GBK) and the command's caption "全部数量=" + that text (GBK).
    void SetAllQuantitiesText(std::string_view text) { m_allQuantitiesText = text; }
    const std::string& AllQuantitiesText() const { return m_allQuantitiesText; }
    std::string AllQuantitiesCaption() const;
    // "全部数量=": every row of the category (or all rows for kAllCategoriesIndex) gets the
    // count box's number; a negative index (nothing selected) sets nothing. Marks the save
    // edited whenever a category is selected.
    void SetAllQuantities(OpenSave& save, int categoryIndex);
    // "搜索物品": the next row after the last hit whose column 3 contains the GBK text byte-wise;
    // 0 (the header row) when none is left, and the next search starts over at row 1.
    int FindItem(std::string_view gbkText);

    // The last-hit row, shared with the spell search of the party section.
    int& SearchPosition() { return m_lastFound; }

  private:
    // The display name of an item code, as CatalogLookup gives it.
    ScreenText ItemName(std::string_view code);
    // Column 3 of an item as GBK into `out` (its text replaced).
    void SearchLabelInto(const InventoryItem& item, std::string& out) const;

    const Game1Catalogs& m_catalogs;
    DisplayScript m_script;
    std::vector<InventoryItem> m_items;
    // Each category's items are m_items[first, first + count).
    std::array<std::size_t, kItemCategoryCount> m_categoryFirst{};
    std::array<std::size_t, kItemCategoryCount> m_categoryCount{};
    std::array<int, kItemCategoryCount> m_categoryEnd{};
    std::array<ScreenText, kItemCategoryCount> m_gridLabels;
    // The category labels as the search sees them: GBK, traditional characters kept in GBK.
    std::array<std::string, kItemCategoryCount> m_searchLabels;
    std::string m_allQuantitiesText = "99";
    int m_lastFound = 0;
};

}  // namespace tw
