// The coordinate list of the page "坐标": filling it, teleporting to its entries and adding
// the user's own records.

#include <algorithm>

#include "common/catalog.hpp"
#include "common/text/number.hpp"
#include "memory_editor/core/coordinates/coordinates.hpp"

namespace tw {

namespace {

// Fields 4, 5 and 6 of a record hold x, y and z.
constexpr std::size_t kFirstCoordinateField = 4;
constexpr std::size_t kDescriptionField = 7;

// The first saved record, index 0, gets 10001; PlaceOfListValue reverses this.
std::int64_t SavedRecordValue(std::size_t index) {
    return kSavedRecordValueBase + static_cast<std::int64_t>(index) + 1;
}

}  // namespace

// Rebuilding drops the selection, since an old index could point at a different entry in the new
// list.
void Coordinates::FillCoordinateList() {
    m_list.clear();
    m_selected = -1;
    const Game2Catalog& catalog = m_context.catalogs.Get(Game2CatalogKind::Coordinate);
    // The value is the record's place in its source, not in the list. The third catalog row keeps
    // the value 3 even when map following makes it the first entry shown, so a teleport still
    // finds it.
    const auto add = [&](std::string_view record, std::int64_t value) {
        const std::string_view map = CatalogField(record, 1);
        const std::string_view description = CatalogField(record, kDescriptionField);
        if (MapFollowing()) {
            if (map == mapCodeLabel) {
                m_list.push_back({std::string(description), value, false});
            }
        } else {
            m_list.push_back({MapName(map) + "=" + std::string(description), value, true});
        }
    };
    for (std::size_t row = 0; row < catalog.RowCount(); ++row) {
        add(catalog.Row(row), static_cast<std::int64_t>(row) + 1);
    }
    for (std::size_t i = 0; i < savedRecords.size(); ++i) {
        add(savedRecords[i], SavedRecordValue(i));
    }
}

void Coordinates::ReloadSavedRecords(std::vector<std::string> records) {
    savedRecords = std::move(records);
    FillCoordinateList();
    m_context.feedback.PromptSound(1);
}

// An attached session and a filled list are needed to move, but the sound plays either way.
void Coordinates::Teleport(TeleportMode mode) {
    if (m_context.session.IsAttached() && !m_list.empty()) {
        const int last = static_cast<int>(m_list.size()) - 1;
        // The selection may be -1 or past the end. With five entries, -1 leads to entry 0 in each
        // mode, and Next on entry 4 stays there.
        int i = std::min(m_selected, last);
        switch (mode) {
            case TeleportMode::Chosen:
                i = std::max(i, 0);
                break;
            case TeleportMode::Previous:
                i = std::max(i - 1, 0);
                break;
            case TeleportMode::Next:
                i = i < last ? i + 1 : i;
                break;
        }
        m_selected = i;
        const Game2Catalog& catalog = m_context.catalogs.Get(Game2CatalogKind::Coordinate);
        CoordinateRecordPlace place;
        // A value that names no record (there is none after a reload) moves nothing.
        if (PlaceOfListValue(m_list[static_cast<std::size_t>(i)].value, catalog.RowCount(),
                             place) &&
            (!place.saved || place.index < savedRecords.size())) {
            const std::string record =
                place.saved ? savedRecords[place.index] : std::string(catalog.Row(place.index));
            // Each coordinate is written separately, and its address is looked up again for each
            // write.
            for (int k = 1; k <= 3; ++k) {
                // A missing field is an empty text, which is 0.
                WriteCoordinateText(k, CatalogField(record, kFirstCoordinateField +
                                                                static_cast<std::size_t>(k - 1)));
            }
        }
    }
    m_context.feedback.PromptSound(1);
}

void Coordinates::Record() {
    // The address is checked first because RefreshPosition empties the boxes when there is none,
    // and a record without coordinates would be saved.
    if (m_context.session.IsAttached() && PositionAddress(1) != -1) {
        RefreshPosition();
        savedRecords.push_back(
            CoordinateRecord(mapCodeLabel, boxes.x, boxes.y, boxes.z, boxes.description));
        // This must follow the push above: with one saved record the index is 0 and the value
        // 10001. The entry is appended without a refill, so the selection stays.
        m_list.push_back({boxes.description, SavedRecordValue(savedRecords.size() - 1), false});
        StoreSettings();
    }
    m_context.feedback.PromptSound(1);
}

}  // namespace tw
