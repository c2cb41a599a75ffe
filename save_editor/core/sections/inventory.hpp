#pragma once
// The bag of a game-1 save: twelve item categories behind "KitBag70BK", each item with its
// code and quantity. Quantities are edited one by one or a whole category at once and written
// back in place; items are never added or removed and the file's length never changes.

#include <array>
#include <cstdint>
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

struct InventoryItem {
    // 0-based category index (0 = 攻击 … 11 = 剧情).
    int category = 0;
    // GBK item code as stored, for example "1406_Item".
    std::string code;
    // The number before the code's first "_" (0 without one).
    std::int32_t id = 0;
    // Catalog name of the code ("未知" when missing, "没有" for an empty code).
    ScreenText name;
    // Grid column 3 shows the category label followed by the name; each keeps its own
    // encoding (the label is Big5 in the traditional script, the name GBK).
    ScreenText categoryLabel;
    // Column 3 as GBK, what the item search looks in.
    std::string label;
    std::int32_t quantity = 0;
    FilePos quantityPos = 0;
};

// An entry of a category's item drop-down list (used by the equipment editor).
struct CategoryItem {
    ScreenText name;
    std::int32_t id = 0;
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
    const std::vector<CategoryItem>& CategoryList(int category) const {
        return m_categoryLists[static_cast<std::size_t>(category)];
    }
    // The category selector's item value of category c: the grid row after its last item.
    int CategoryEndRow(int category) const {
        return m_categoryEnd[static_cast<std::size_t>(category)];
    }
    // The label "【" + name + "】" of a category, or "【全部】" for kAllCategoriesIndex.
    ScreenText CategoryLabel(int categoryIndex) const;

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

    const Game1Catalogs& m_catalogs;
    DisplayScript m_script;
    std::vector<InventoryItem> m_items;
    std::array<std::vector<CategoryItem>, kItemCategoryCount> m_categoryLists;
    std::array<int, kItemCategoryCount> m_categoryEnd{};
    std::string m_allQuantitiesText = "99";
    int m_lastFound = 0;
};

}  // namespace tw
