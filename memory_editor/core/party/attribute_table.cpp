/*
 * Translates a grid row, counted from 1, into its label, its type marker and its address. The
 * functions keep no state and depend on the row number alone, so labels, float rows and offsets
 * must stay in step.
 */
#include "memory_editor/core/party/attribute_table.hpp"

#include <array>
#include <string_view>

#include "common/text/codecs.hpp"
#include "memory_editor/core/session/game_session.hpp"

namespace tw {

namespace {

// Row r takes entry r - 1, so inserting or moving a label shifts the meaning of the rows after it.
constexpr std::array<std::string_view, kAttributeRows> kLabels{
    "等级",         "当前精",       "当前神",       "当前气",       "经验",         "最大精",
    "最大神",       "最大气",       "？？1",        "？？2",        "？？3",        "？？4",
    "？？5",        "？？6",        "？？7",        "攻",           "防",           "敏",
    "运",           "术",           "轻伤恢复速度", "气恢复速度",   "物理伤害吸收", "？？",
    "物理伤害反弹", "木",           "火",           "土",           "金",           "水",
    "木伤害吸收",   "？？",         "？？",         "火伤害吸收",   "土伤害吸收",   "金伤害吸收",
    "水伤害吸收",   "木伤害反弹",   "火伤害反弹",   "土伤害反弹",   "金伤害反弹",   "水伤害反弹",
    "物攻暴击率",   "物攻暴击加成", "法术暴击率",   "法术暴击加成", "命中率",       "闪躲率",
    "防反判定时间", "防反伤害加成", "抗中毒",       "抗混乱",       "抗残废",       "抗眩晕",
    "抗衰弱",       "抗冰冻",       "抗着火",       "抗金属化",     "抗即死",       "抗变形",
    "抗缠绕",       "对人加成",     "对妖加成",     "对鬼加成",     "对兽加成",     "对灵加成",
    "对仙加成",     "对它加成",
};

}  // namespace

bool IsFloatAttributeRow(int row) {
    return (row >= 9 && row <= 15) || row == 21 || row == 49;
}

std::string AttributeMarker(int row) {
    return IsFloatAttributeRow(row) ? "2" : "1";
}

std::string CharacterAttributeLabel(int row) {
    if (row < 1 || row > kAttributeRows) {
        return {};
    }
    return Utf8ToGbk(kLabels[static_cast<std::size_t>(row - 1)]);
}

// Row 5 gives data + 0x8FC, row 6 data + 0xB0 and row 68 data + 0x1A8. The row is not checked
// here; the caller keeps it within 1-68.
Address CharacterAttributeAddress(std::int64_t data, int row) {
    return row <= 5 ? At(data, 0x8EC + (row - 1) * 4) : At(data, 0xB0 + (row - 6) * 4);
}

}  // namespace tw
