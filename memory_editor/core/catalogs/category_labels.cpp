/*
 * Keeps the label lists as GBK strings and looks a label up by list and one-based number,
 * answering a number outside the list with an empty view.
 */
#include "memory_editor/core/catalogs/category_labels.hpp"

#include <array>

#include "common/text/codecs.hpp"

namespace tw {

namespace {

std::vector<std::string> ToGbk(std::initializer_list<std::string_view> utf8) {
    std::vector<std::string> labels;
    for (std::string_view label : utf8) {
        labels.push_back(Utf8ToGbk(label));
    }
    return labels;
}

}  // namespace

const std::vector<std::string>& Game2CategoryLabels(Game2LabelList list) {
    // Converted once, on the first call, and kept until the program ends, so returned references
    // and views stay valid. The lists must follow the order of Game2LabelList, whose value is the
    // index. The repeated fifth and sixth item labels must both stay, or 【商品】 would no longer be
    // number 7.
    static const std::array<std::vector<std::string>, 8> kLists{
        ToGbk({"【镜花】", "【攻击】", "【恢复】", "【辅助】", "【剧情】", "【剧情】", "【商品】",
               "【宝物】", "【家园】", "【灵石】"}),
        ToGbk({"【点心】", "【汤羹】", "【菜肴】", "【饭食】"}),
        ToGbk({"【武器】", "【头部】", "【身体】", "【足部】", "【外装】", "【饰品】"}),
        ToGbk({"【百姓委托】", "【食为天】", "【官府黄榜】", "【仙妖纷争】", "【奇闻轶事】",
               "【江湖恩怨】", "【龙星秘闻】"}),
        ToGbk({"【灵】", "【妖】", "【鬼】", "【兽】", "【人】", "【仙】", "【它】", "【未】"}),
        ToGbk({"【地理】", "【人物】", "【器物】", "【仙妖】", "【偃术】"}),
        ToGbk({"【故事】", "【战斗】", "【世界】", "【藏宝】", "【挑战】"}),
        ToGbk({"【亲朋好友】", "【天朝风物】", "【神鬼志怪】", "【方外之音】", "【百姓天下】"}),
    };
    return kLists[static_cast<std::size_t>(list)];
}

std::string_view Game2CategoryLabel(Game2LabelList list, std::int64_t number) {
    const std::vector<std::string>& labels = Game2CategoryLabels(list);
    if (number < 1 || number > static_cast<std::int64_t>(labels.size())) {
        return {};
    }
    return labels[static_cast<std::size_t>(number - 1)];
}

}  // namespace tw
