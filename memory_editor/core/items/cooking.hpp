#pragma once
// Cooking on the page "物品烹饪": the cooking level and experience, the learned dishes,
// learning and forgetting dishes and the experience each cooking level needs. A learned list
// that grows is moved into the cooking region of the ScratchArea, which holds 67 dish ids;
// learning beyond that is refused with a notice.

#include <cstdint>
#include <string>
#include <vector>

#include "memory_editor/core/equipment_bags/equipment_bags.hpp"
#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

inline constexpr std::size_t kMaxCookingThresholds = 60;
// Levels from this one on have no next threshold.
inline constexpr std::int32_t kTopCookingLevel = 30;

struct CookingBoxes {
    std::string level;       // "古剑贰烹饪编辑框1"
    std::string experience;  // "古剑贰烹饪编辑框2"
    std::string kitchen;     // "古剑贰烹饪编辑框3": the kitchen level (a home record)
    std::string threshold;   // "古剑贰烹饪编辑框4": experience the next level needs
    std::string bulkExperience = "1";  // "古剑贰烹饪编辑框5"
};

class Cooking {
  public:
    explicit Cooking(FamilyContext& context);

    CookingBoxes boxes;

    // "读取烹饪": the boxes, the learned list and the next level's threshold.
    void ReadCooking();
    const std::vector<CatalogChoice>& Learned() const { return m_learned; }

    // "古剑贰烹饪组合框2": 0 all, 1-4 one dish category; fills the dish list, reads cooking.
    void SelectCategory(std::size_t category);
    const std::vector<CatalogChoice>& Dishes() const { return m_dishes; }

    // Learns the dishes at those positions of the dish list (learned ones are skipped).
    void LearnDishes(const std::vector<std::size_t>& positions);
    // Forgets the learned dishes at those positions of the learned list.
    void ForgetDishes(const std::vector<std::size_t>& positions);
    // "古剑贰烹饪组合框1": 0 learn every listed dish, 1 forget all, 2 every threshold :=
    // the bulk experience.
    void BulkCooking(std::size_t position);

    // Box writes (each only while attached).
    void WriteLevel(const std::string& text);
    void WriteExperience(const std::string& text);
    void WriteThreshold(const std::string& text);
    // The kitchen box: the home records refreshed, then the kitchen record's level.
    void WriteKitchen(const std::string& text);
    // The kitchen record's address after refreshing the home records; 0 when there is none.
    std::int64_t KitchenRecord();

    // The address of the cooking record and of the thresholds (built on first need).
    Address Record();
    const std::vector<Address>& Thresholds();
    void Detached();
    // The label setting changed: the dish list's texts again.
    void SettingsChanged() { FillDishes(); }

  private:
    void FillDishes();
    std::string DishName(std::int32_t id) const;
    // Threshold number i (1-based) of the box's level, when there is one.
    std::optional<Address> NextThreshold();

    FamilyContext& m_context;
    std::size_t m_category = 0;
    std::vector<CatalogChoice> m_dishes;
    std::vector<CatalogChoice> m_learned;
    std::vector<Address> m_thresholds;
    bool m_thresholdsBuilt = false;
};

}  // namespace tw
