#pragma once
// The party list that feeds the two character selectors, the attribute tab's
// "古剑贰属性组合框1" and the level-up tab's "古剑贰升级组合框1". RefreshPartyLists rebuilds
// both from the game's party, then lets the families that follow it (the maze rating list)
// rebuild theirs.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

// An entry of a selector: its text (GBK, shown through DisplayText) and its stored value.
struct SelectorEntry {
    std::string text;
    std::int64_t value = 0;
    friend bool operator==(const SelectorEntry&, const SelectorEntry&) = default;
};

// The game's party array holds at most this many character addresses that we look at.
inline constexpr std::int32_t kMaxPartyCharacters = 64;

class PartyLists final : public FeatureFamily {
  public:
    explicit PartyLists(FamilyContext& context) : m_context(context) {}

    std::string_view Name() const override { return "party-lists"; }

    // Clears both selectors and adds one entry per character of the party, in array order:
    // the built-in name of its id with "显示内置名称" ticked, else the game's name text;
    // value = the id. Selects position 0 in both, then runs the followers.
    void RefreshPartyLists();
    // Runs after every RefreshPartyLists (the maze rating list of the battle page).
    void AddFollower(std::function<void()> follower) { m_followers.push_back(std::move(follower)); }

    const std::vector<SelectorEntry>& Characters() const { return m_characters; }
    const std::vector<SelectorEntry>& LevelUpCharacters() const { return m_levelUpCharacters; }
    int SelectedCharacter() const { return m_selectedCharacter; }
    void SelectCharacter(int position) { m_selectedCharacter = position; }
    int SelectedLevelUpCharacter() const { return m_selectedLevelUpCharacter; }
    void SelectLevelUpCharacter(int position) { m_selectedLevelUpCharacter = position; }

    // The party's CharacterRecord addresses in array order (at most kMaxPartyCharacters).
    std::vector<Address> CharacterRecords();

  private:
    FamilyContext& m_context;
    std::vector<SelectorEntry> m_characters;
    std::vector<SelectorEntry> m_levelUpCharacters;
    int m_selectedCharacter = -1;
    int m_selectedLevelUpCharacter = -1;
    std::vector<std::function<void()>> m_followers;
};

}  // namespace tw
