#pragma once
// The member table of the flag-list family: letters, chivalry list, entries and mirror
// flowers. Each row says where the list's map lies, which record field is its tick, where a
// record's name comes from, what a missing id shows, and the captions and writes of its bulk
// selector. The family's code is the same for every row.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "memory_editor/core/catalogs/category_labels.hpp"
#include "memory_editor/core/catalogs/game2_catalogs.hpp"
#include "memory_editor/core/collections/record_map.hpp"

namespace tw {

enum class CollectionListId { Letters, Chivalry, Entries, MirrorFlowers };
inline constexpr std::size_t kCollectionListCount = 4;

// A one-byte or 16-bit field of a record.
struct RecordFlag {
    std::uint32_t offset = 0;
    std::uint32_t width = 1;  // bytes: 1 or 2
};

// One entry of a bulk selector: the field it sets in every record, and the value.
struct FlagBulkChoice {
    std::string_view caption;  // UTF-8
    RecordFlag field;
    std::uint16_t value = 0;
};

// Where a record's name comes from while "显示内置名称" is unticked.
enum class GameNameSource {
    None,           // the catalog is always used
    TextAtAddress,  // the game text at the address held at the offset
    InlineText,     // the game text at the offset itself
};

struct CollectionListMember {
    CollectionListId id = CollectionListId::Letters;
    std::string_view key;          // "letters", "chivalry", "entries", "mirror_flowers"
    std::string_view readCaption;  // UTF-8, the read button's caption
    RecordMapPlace place;
    RecordFlag tick;  // ticked when not 0; the toggle writes 1 / 0
    Game2CatalogKind catalog = Game2CatalogKind::Letter;
    std::size_t catalogRows = 0;  // only the first rows name ids; 0: all rows
    GameNameSource gameName = GameNameSource::None;
    std::uint32_t gameNameOffset = 0;
    Game2LabelList labels = Game2LabelList::Letters;
    std::int32_t labelShift = 0;   // label number = the row's first field + shift
    std::string_view missingText;  // UTF-8, the id follows it
    std::span<const FlagBulkChoice> bulk;
    bool outputsCodes = false;                   // "输出物品代码" lines on reading
    std::optional<std::uint32_t> counterOffset;  // a counter in M shown beside the list
};

// The rows, in the order of CollectionListId.
const std::array<CollectionListMember, kCollectionListCount>& CollectionListMembers();
const CollectionListMember& CollectionListMemberOf(CollectionListId id);

}  // namespace tw
