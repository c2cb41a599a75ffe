#pragma once
// The monsters placed in the home: the list "古剑贰家园怪物超级列表框1" of the placed-monster map
// (a map keyed by monster id in the object of the activity map's placed-monster node) and the
// monster selector "古剑贰家园怪物组合框1" that replaces the selected one. A replacement moves
// the map node to its new key's place, so the game's map stays ordered.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "memory_editor/core/equipment_bags/equipment_bags.hpp"
#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

inline constexpr std::size_t kMaxPlacedMonsters = 200;

struct PlacedMonster {
    Address keyField = 0;  // the map node's key (+ 0x0C): the monster id
    std::int32_t id = 0;
    std::string text;  // GBK
};

class PlacedMonsters {
  public:
    explicit PlacedMonsters(FamilyContext& context) : m_context(context) {}

    // The selector's entries: "读取摆放中的怪物" (value 0), then every monster catalog row.
    std::vector<CatalogChoice> Choices() const;
    const std::vector<PlacedMonster>& List() const { return m_list; }
    // The list's selected row (0-based) and the selector's position.
    std::optional<std::size_t> selectedRow;
    std::optional<std::size_t> selectorPosition;

    // Lists the first 200 placed monsters (nothing without the placed-monster node), then
    // prompt sound 1.
    void ShowPlacedMonsters();
    // The selector chosen: position 0 lists the placed monsters; another replaces the
    // selected placed monster by that monster. A monster the home already holds is refused
    // with a notice (the map holds each id once).
    void Replace(std::size_t position);
    // The list activated: selects the selector entry of the selected row's monster.
    void PickEntry();
    // The object holding the placed-monster map (+ 0x1C header node, + 0x20 count): the
    // value of the activity map's node with the placed-monster key; 0 when there is none.
    std::int64_t Holder();

    void Detached() { m_list.clear(); }

  private:
    void ReadList();
    std::string MonsterName(std::int32_t id) const;
    bool MoveNode(Address header, PlacedMonster& monster, std::int32_t id);

    FamilyContext& m_context;
    std::vector<PlacedMonster> m_list;
};

}  // namespace tw
