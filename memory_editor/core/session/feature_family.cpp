/*
 * Passes session events to the registered families one after another, in registration order, and
 * gathers their locks into one list. The families are held by pointer and not owned, so each must
 * outlive its use here.
 */
#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

void FeatureFamilies::Attached() const {
    for (FeatureFamily* family : m_families) {
        family->Attached();
    }
}

void FeatureFamilies::Detached() const {
    for (FeatureFamily* family : m_families) {
        family->Detached();
    }
}

void FeatureFamilies::SettingsChanged() const {
    for (FeatureFamily* family : m_families) {
        family->SettingsChanged();
    }
}

// The list is built anew on each call; the pointers still refer to the families' own locks.
std::vector<Lock*> FeatureFamilies::Locks() const {
    std::vector<Lock*> locks;
    for (FeatureFamily* family : m_families) {
        for (Lock* lock : family->Locks()) {
            locks.push_back(lock);
        }
    }
    return locks;
}

// If two locks share a name, the one from the earlier family wins.
Lock* FeatureFamilies::FindLock(std::string_view name) const {
    for (Lock* lock : Locks()) {
        if (lock->Name() == name) {
            return lock;
        }
    }
    return nullptr;
}

}  // namespace tw
