/*
 * Holds the fixed texts of the page and the rule that tells float attributes from integer ones.
 * Texts are written as UTF-8, converted to GBK on the first call that needs them and kept in
 * function-local statics, so the returned references stay valid while the program runs. Attribute
 * labels are written as runs of rows and expanded to one label per row.
 */
#include "memory_editor/core/battle/battle_tables.hpp"

#include <vector>

#include "common/text/codecs.hpp"

namespace tw {

namespace {

// Callers name N themselves. A list with fewer texts than N would leave null pointers at its end
// for the conversion, so a count and its list must change together.
template <std::size_t N>
std::array<std::string, N> Gbk(const std::array<const char*, N>& utf8) {
    std::array<std::string, N> texts;
    for (std::size_t i = 0; i < N; ++i) {
        texts[i] = Utf8ToGbk(utf8[i]);
    }
    return texts;
}

// Labels that stand on a run of rows: (first row, last row, label).
struct LabelRun {
    // Both ends belong to the run, so {53, 56} labels four rows.
    std::int32_t first;
    std::int32_t last;
    const char* label;
};

std::vector<std::string> BuildAttributeLabels() {
    // The runs cover rows 1 to 135 without gap or overlap. A row left out would show an empty
    // label, and a run going past 135 would write beyond the vector.
    static constexpr LabelRun kRuns[] = {
        {1, 1, "当前精"},         {2, 2, "属性2"},          {3, 3, "属性3"},
        {4, 4, "属性4"},          {5, 5, "当前神"},         {6, 6, "当前气"},
        {7, 7, "等级"},           {8, 8, "当前经验"},       {9, 9, "升级经验"},
        {10, 10, "？？"},         {11, 12, "精"},           {13, 14, "神"},
        {15, 16, "气"},           {17, 18, "？？5"},        {19, 20, "？？6"},
        {21, 22, "？？7"},        {23, 23, "属性23"},       {24, 24, "属性24"},
        {25, 26, "攻"},           {27, 28, "防"},           {29, 30, "敏"},
        {31, 32, "运"},           {33, 34, "术"},           {35, 36, "气恢复速度"},
        {37, 38, "？？"},         {39, 40, "物理伤害反弹"}, {41, 42, "木"},
        {43, 44, "火"},           {45, 46, "土"},           {47, 48, "金"},
        {49, 50, "水"},           {51, 52, "木伤害吸收"},   {53, 56, "？？"},
        {57, 58, "火伤害吸收"},   {59, 60, "土伤害吸收"},   {61, 62, "金伤害吸收"},
        {63, 64, "水伤害吸收"},   {65, 66, "木伤害反弹"},   {67, 68, "火伤害反弹"},
        {69, 70, "土伤害反弹"},   {71, 72, "金伤害反弹"},   {73, 74, "水伤害反弹"},
        {75, 76, "物攻暴击率"},   {77, 78, "物攻暴击加成"}, {79, 80, "法术暴击率"},
        {81, 82, "法术暴击加成"}, {83, 84, "命中率"},       {85, 86, "闪躲率"},
        {87, 88, "防反判定时间"}, {89, 90, "防反伤害加成"}, {91, 92, "抗中毒"},
        {93, 94, "抗混乱"},       {95, 96, "抗残废"},       {97, 98, "抗眩晕"},
        {99, 100, "抗衰弱"},      {101, 102, "抗冰冻"},     {103, 104, "抗着火"},
        {105, 106, "抗金属化"},   {107, 108, "抗即死"},     {109, 110, "抗变形"},
        {111, 112, "抗缠绕"},     {113, 114, "对人加成"},   {115, 116, "对妖加成"},
        {117, 118, "对鬼加成"},   {119, 120, "对兽加成"},   {121, 122, "对灵加成"},
        {123, 124, "对仙加成"},   {125, 126, "对它加成"},   {127, 127, "属性127"},
        {128, 128, "属性128"},    {129, 129, "属性129"},    {130, 130, "属性130"},
        {131, 131, "属性131"},    {132, 135, "？？"},
    };
    // One slot more than there are rows, so row k sits at index k. No run writes slot 0, whose
    // empty text serves as the answer for rows out of range.
    std::vector<std::string> labels(kBattleAttributeCount + 1);
    for (const LabelRun& run : kRuns) {
        for (std::int32_t k = run.first; k <= run.last; ++k) {
            labels[static_cast<std::size_t>(k)] = Utf8ToGbk(run.label);
        }
    }
    return labels;
}

}  // namespace

// The same four bytes are read either way, so a wrong range shows nonsense: the float 1.0 read as
// an integer is 1065353216. Neighbouring rows can differ, as row 76 is an integer and row 77 a
// float.
bool IsFloatAttribute(std::int32_t k) {
    return (k >= 17 && k <= 24) || (k >= 37 && k <= 40) || (k >= 55 && k <= 74) ||
           (k >= 77 && k <= 78) || (k >= 81 && k <= 82) || (k >= 87 && k <= 90) ||
           (k >= 131 && k <= 133);
}

std::string ValueMarker(bool isFloat) {
    return isFloat ? "2" : "1";
}

const std::string& AttributeLabel(std::int32_t k) {
    static const std::vector<std::string> kLabels = BuildAttributeLabels();
    return k >= 1 && k <= kBattleAttributeCount ? kLabels[static_cast<std::size_t>(k)] : kLabels[0];
}

const std::string& RatingLabel(std::int32_t k) {
    static const std::array<std::string, kBattleRatingCount> kLabels = Gbk<kBattleRatingCount>({
        "战斗金钱",
        "战斗经验",
        "战斗时间",
        "属性4",
        "是否偷袭0&1",
        "属性6",
        "所受伤害",
        "属性8",
        "最大连击数",
        "属性10",
        "敌人死亡数",
        "属性12",
        "我方死亡次数",
        "属性14",
    });
    static const std::string kNone;
    // This array has no spare slot, so row 3 is at index 2. Rows outside 1-14 get the shared empty
    // text, which is static because a reference to it is returned.
    return k >= 1 && k <= kBattleRatingCount ? kLabels[static_cast<std::size_t>(k - 1)] : kNone;
}

const std::array<std::string, kBattleViewCount>& BattleViewNames() {
    // The order must match the BattleView values, as the view number is the index.
    static const auto kNames = Gbk<kBattleViewCount>(
        {"我方数值", "敌方数值", "战斗评分", "战斗连击", "达成挑战", "战利品"});
    return kNames;
}

const std::array<std::string, 2>& BulkItemNames() {
    // Both texts end in an equals sign because UpdateCaptions appends the bulk value directly,
    // giving "基础属性＝9999" with the initial box text.
    static const auto kNames = Gbk<2>({"基础属性＝", "特殊属性＝"});
    return kNames;
}

const std::array<std::string, kBattleLockCount>& BattleLockCaptions() {
    // Index 0 belongs to lock battle-1 and index 7 to battle-8. UpdateCaptions swaps the first
    // caption in its own copy, so this list stays unchanged.
    static const auto kCaptions =
        Gbk<kBattleLockCount>({"锁定敌方精", "锁定敌方神", "锁定敌方气", "锁定我方精", "锁定我方神",
                               "锁定我方气", "锁定敌方等级", "锁定战斗特等"});
    return kCaptions;
}

const std::string& DirectVictoryCaption() {
    static const std::string kText = Utf8ToGbk("直接胜利");
    return kText;
}

const std::string& NameHeader() {
    static const std::string kText = Utf8ToGbk("名称");
    return kText;
}

const std::string& ValueHeader() {
    static const std::string kText = Utf8ToGbk("数值");
    return kText;
}

const std::string& AddAllCaption() {
    static const std::string kText = Utf8ToGbk("添加全部");
    return kText;
}

const std::string& AddAllChallengesCaption() {
    static const std::string kText = Utf8ToGbk("添加全部挑战");
    return kText;
}

const std::string& AddAllItemsCaption() {
    static const std::string kText = Utf8ToGbk("添加全部物品");
    return kText;
}

const std::string& NotInBattleNotice() {
    static const std::string kText = Utf8ToGbk("没有进行战斗");
    return kText;
}

const std::array<std::string, kMazeRows>& MazeRowLabels() {
    static const auto kLabels =
        Gbk<kMazeRows>({"一等战斗次数", "开启宝箱数量", "发现宝物数量", "开启迷雾数量",
                        "制胜之战次数", "引发混战次数", "发现龙人次数", "完成小游戏"});
    return kLabels;
}

const std::array<std::string, kMazeColumns>& MazeColumnHeaders() {
    static const auto kHeaders = Gbk<kMazeColumns>({"最大", "当前", "总数?"});
    return kHeaders;
}

const std::array<std::string, kMazeColumns>& MazeColumnItemNames() {
    // Same column order as MazeColumnHeaders, so one index names the same column in both lists.
    static const auto kNames =
        Gbk<kMazeColumns>({"最大迷宫评分＝", "当前迷宫评分＝", "总次迷宫评分＝"});
    return kNames;
}

}  // namespace tw
