#pragma once
// A feature family of the memory editor (basic values, coordinates, battle, party, ...): one
// room of the core holding the operations of one page and the state the page shows. Families
// register in one list, which tells them of attach, detach and settings changes and lists
// their locks.

#include <string_view>
#include <vector>

#include "memory_editor/core/catalogs/game2_catalogs.hpp"
#include "memory_editor/core/session/editor_feedback.hpp"
#include "memory_editor/core/session/game_session.hpp"
#include "memory_editor/core/session/lock.hpp"

namespace tw {

// What every family works with: the game, the window's catalogs and the user's feedback.
struct FamilyContext {
    GameSession& session;
    const Game2Catalogs& catalogs;
    EditorFeedback& feedback;

    const MemoryEditorSettings& Settings() const { return session.Settings(); }
};

class FeatureFamily {
  public:
    virtual ~FeatureFamily() = default;
    virtual std::string_view Name() const = 0;
    // An attach has resolved every address.
    virtual void Attached() {}
    // The game is gone: drop every cached game address and reset what holds them.
    virtual void Detached() {}
    // The display script, the name or the label setting changed: rebuild the texts.
    virtual void SettingsChanged() {}
    // The family's locks, in the order of its page.
    virtual std::vector<Lock*> Locks() { return {}; }
};

class FeatureFamilies {
  public:
    void Register(FeatureFamily& family) { m_families.push_back(&family); }
    const std::vector<FeatureFamily*>& All() const { return m_families; }

    void Attached() const;
    void Detached() const;
    void SettingsChanged() const;
    // Every lock of every family, families in registration order.
    std::vector<Lock*> Locks() const;
    // The lock of that name, or nullptr.
    Lock* FindLock(std::string_view name) const;

  private:
    std::vector<FeatureFamily*> m_families;
};

}  // namespace tw
