#include "save_editor/core/sections/inventory.hpp"

#include <algorithm>
#include <array>

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "save_editor/core/open_save.hpp"

namespace tw {

namespace {

constexpr std::string_view kKitBagMarker = "KitBag70BK";
constexpr std::string_view kCategoryEnd = "BK";
constexpr std::array<std::string_view, kItemCategoryCount> kCategoryNames{
    "攻击", "恢复", "辅助", "材料", "家园", "武器", "头部", "身体", "足部", "佩戴", "外装", "剧情"};

// The number before the code's first "_", 0 when the code holds none.
std::int32_t ItemIdOf(std::string_view code) {
    const std::size_t underscore = code.find('_');
    return underscore == std::string_view::npos ? 0 : LeadingInt(code.substr(0, underscore));
}

// The pieces of a category label, GBK: "【", the name (or "全部") and "】".
std::array<std::string, 3> CategoryLabelPieces(int categoryIndex) {
    return {
        Utf8ToGbk("【"),
        Utf8ToGbk(categoryIndex == kAllCategoriesIndex ? "全部" : ItemCategoryName(categoryIndex)),
        Utf8ToGbk("】")};
}

// Walks the twelve categories of the bag from `p` (just after its marker): onItem(category,
// position, code length) for every item, onCategoryEnd(category) after each category.
template <typename OnItem, typename OnCategoryEnd>
void WalkBag(const SaveBytes& file, FilePos p, OnItem onItem, OnCategoryEnd onCategoryEnd) {
    for (int c = 0; c < kItemCategoryCount; ++c) {
        const std::int32_t count = file.ReadI32(p);
        // Every item moves on by at least 16 bytes, so the loop ends at the file's end even
        // when a corrupt count is huge; a negative code length would move backwards and ends it.
        for (std::int32_t k = 0; k < count && p + 16 <= file.Size(); ++k) {
            const std::int32_t length = file.ReadI32(p + 4);
            if (length < 0) {
                break;
            }
            onItem(c, p, length);
            p += 12 + static_cast<FilePos>(length) + 12;
        }
        onCategoryEnd(c);
        if (const std::size_t end = FindText(file.ReadWindow(p), kCategoryEnd); end != 0) {
            p += static_cast<FilePos>(end) - 1 + static_cast<FilePos>(kCategoryEnd.size());
        }
    }
}

}  // namespace

std::string_view ItemCategoryName(int category) {
    return kCategoryNames[static_cast<std::size_t>(category)];
}

InventorySection::InventorySection(const Game1Catalogs& catalogs, DisplayScript script)
    : m_catalogs(catalogs), m_script(script) {}

void InventorySection::Clear() {
    m_items.clear();
    m_categoryFirst.fill(0);
    m_categoryCount.fill(0);
    m_categoryEnd.fill(0);
}

ScreenText InventorySection::CategoryLabel(int categoryIndex) const {
    ScreenText label;
    for (const std::string& piece : CategoryLabelPieces(categoryIndex)) {
        const ScreenText shown = SaveEditorDisplayText(m_script, piece);
        label.bytes += shown.bytes;
        label.encoding = shown.encoding;
    }
    return label;
}

ScreenText InventorySection::ItemName(std::string_view code) {
    // The catalogs' key index is built once and shared by every read of every save.
    return CatalogLookup(m_catalogs, Game1Catalog::Items, code, m_script);
}

void InventorySection::Read(OpenSave& save) {
    const FilePos start = save.offsets.kitBagStart;
    if (start == 0) {
        return;
    }
    const SaveBytes& file = save.file;
    const std::size_t marker = FindText(file.ReadWindow(start), kKitBagMarker);
    if (marker == 0) {
        return;
    }
    const FilePos first =
        start + static_cast<FilePos>(marker) - 1 + static_cast<FilePos>(kKitBagMarker.size());
    // A first walk counts the items, so that the list is allocated once: a bag of many
    // thousand items would otherwise be moved to new memory again and again as it grows.
    std::size_t total = 0;
    WalkBag(
        file, first, [&total](int, FilePos, std::int32_t) { ++total; }, [](int) {});
    m_items.reserve(m_items.size() + total);

    for (int c = 0; c < kItemCategoryCount; ++c) {
        m_gridLabels[static_cast<std::size_t>(c)] = CategoryLabel(c);
        std::string& searched = m_searchLabels[static_cast<std::size_t>(c)];
        searched.clear();
        for (const std::string& piece : CategoryLabelPieces(c)) {
            searched += ListDisplayText(m_script, piece).bytes;
        }
    }
    WalkBag(
        file, first,
        [&](int c, FilePos p, std::int32_t length) {
            InventoryItem& item = m_items.emplace_back();
            item.category = c;
            item.code = file.ReadText(p + 8, length);
            item.id = ItemIdOf(item.code);
            item.name = ItemName(item.code);
            item.quantityPos = p + 12 + length;
            item.quantity = file.ReadI32(item.quantityPos);
        },
        [this, categoryFirst = m_items.size()](int c) mutable {
            const auto k = static_cast<std::size_t>(c);
            m_categoryFirst[k] = categoryFirst;
            m_categoryCount[k] = m_items.size() - categoryFirst;
            categoryFirst = m_items.size();
            m_categoryEnd[k] = static_cast<int>(m_items.size()) + 1;
        });
}

void InventorySection::WriteInPlace(OpenSave& save) {
    if (save.offsets.kitBagStart == 0) {
        return;
    }
    for (const InventoryItem& item : m_items) {
        save.file.WriteI32(item.quantityPos, item.quantity);
    }
}

bool InventorySection::SetQuantity(OpenSave& save, int row, std::string_view text) {
    if (row < 1 || row > static_cast<int>(m_items.size())) {
        return false;
    }
    m_items[static_cast<std::size_t>(row - 1)].quantity = LeadingInt(text);
    MarkEdited(save);
    return true;
}

std::string InventorySection::AllQuantitiesCaption() const {
    return Utf8ToGbk("全部数量=") + m_allQuantitiesText;
}

void InventorySection::SetAllQuantities(OpenSave& save, int categoryIndex) {
    if (categoryIndex < 0 || categoryIndex > kAllCategoriesIndex) {
        return;
    }
    int first = 1;
    int end = static_cast<int>(m_items.size()) + 1;
    if (categoryIndex != kAllCategoriesIndex) {
        first = categoryIndex == 0 ? 1 : CategoryEndRow(categoryIndex - 1);
        end = CategoryEndRow(categoryIndex);
    }
    const std::int32_t quantity = LeadingInt(m_allQuantitiesText);
    for (int row = first; row < end && row <= static_cast<int>(m_items.size()); ++row) {
        m_items[static_cast<std::size_t>(row - 1)].quantity = quantity;
    }
    MarkEdited(save);
}

void InventorySection::SearchLabelInto(const InventoryItem& item, std::string& out) const {
    out = m_searchLabels[static_cast<std::size_t>(item.category)];
    out += item.name.bytes;
}

std::string InventorySection::SearchLabel(int row) const {
    std::string label;
    if (row >= 1 && row <= static_cast<int>(m_items.size())) {
        SearchLabelInto(m_items[static_cast<std::size_t>(row - 1)], label);
    }
    return label;
}

int InventorySection::FindItem(std::string_view gbkText) {
    // One buffer for every row's label, built as the search reaches the row.
    std::string label;
    for (int row = m_lastFound + 1; row <= static_cast<int>(m_items.size()); ++row) {
        SearchLabelInto(m_items[static_cast<std::size_t>(row - 1)], label);
        if (label.find(gbkText) != std::string::npos) {
            m_lastFound = row;
            return row;
        }
    }
    m_lastFound = 0;
    return 0;
}

}  // namespace tw
