#pragma once
// The fixed texts and value forms of the page "战斗": the rows of the fighter and rating
// views, the view names, the lock captions and the maze rating grid's labels. Texts are GBK,
// shown through DisplayText by the window and the command-line tool.

#include <array>
#include <cstdint>
#include <string>

namespace tw {

inline constexpr std::int32_t kBattleAttributeCount = 135;
inline constexpr std::int32_t kBattleRatingCount = 14;
inline constexpr int kBattleViewCount = 6;
inline constexpr int kBattleLockCount = 8;

// The views of the selector "古剑贰战斗组合框2", in its order.
enum BattleView : int {
    kOurSideView = 0,
    kEnemySideView = 1,
    kRatingView = 2,
    kComboView = 3,
    kChallengeView = 4,
    kLootView = 5,
};

// Whether attribute k (1-135) of a fighter is a 32-bit float (else a 32-bit integer).
bool IsFloatAttribute(std::int32_t k);
// Whether rating row k (1-14) is a float: only row 3, the battle time.
inline bool IsFloatRating(std::int32_t k) {
    return k == 3;
}
// The grid's marker of a row: "1" for an integer, "2" for a float.
std::string ValueMarker(bool isFloat);

// The fixed label of attribute row k (1-135) and of rating row k (1-14), GBK.
const std::string& AttributeLabel(std::int32_t k);
const std::string& RatingLabel(std::int32_t k);

// The six view names, the bulk selector's two item names, the eight lock captions (the first
// one's other form is kDirectVictoryCaption) and the grid's header cells.
const std::array<std::string, kBattleViewCount>& BattleViewNames();
const std::array<std::string, 2>& BulkItemNames();
const std::array<std::string, kBattleLockCount>& BattleLockCaptions();
const std::string& DirectVictoryCaption();
const std::string& NameHeader();
const std::string& ValueHeader();
const std::string& AddAllCaption();
const std::string& AddAllChallengesCaption();
const std::string& AddAllItemsCaption();
const std::string& NotInBattleNotice();

// The maze rating grid: 8 row labels, 3 column headers, the column selector's item names.
inline constexpr std::int32_t kMazeRows = 8;
inline constexpr std::int32_t kMazeColumns = 3;
const std::array<std::string, kMazeRows>& MazeRowLabels();
const std::array<std::string, kMazeColumns>& MazeColumnHeaders();
const std::array<std::string, kMazeColumns>& MazeColumnItemNames();

}  // namespace tw
