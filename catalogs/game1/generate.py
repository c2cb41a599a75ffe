#!/usr/bin/env python3
"""Writes the sixteen game-1 catalog files of this folder (GBK text, rows ending with CR LF).

Sources: the rows quoted in the behaviour description of the save editor, and the real keys of
a game-1 save (version 1.7.1) in their stored order, one file per catalog (see KEYED below).
A row whose display name is not known shows its key, so no name is ever made up.

usage: generate.py KEYS_FOLDER [OUTPUT_FOLDER]
"""
import pathlib
import sys

# Catalogs given whole.
CHARACTERS = [
    "Tusu|101|百里屠苏|", "Lansheng|102|方兰生|", "Qianshang|103|尹千觞|", "Qingxue|104|风晴雪|",
    "Xiangling|105|襄铃|", "Hongyu|106|红玉|", "Yunxi|107|韩云溪|", "TusuT|110|新屠苏|",
    "Lingyue|111|陵越|", "Fuqu|112|芙蕖|", "Ziyin|113|紫胤|", "TusuX|114|小屠苏|",
    "LanshengD|115|老兰生|", "Shaogong|116|少恭|", "Nainiang|117|奶娘|", "QianshangD|118|小千觞|",
    "Daotong|248|玉泱|",
]
PET_KINDS = [
    "Summons_1001|录力|1001|", "Summons_1002|炎光|1002|", "Summons_1003|露兆丰|1003|",
    "Summons_1004|沐零方相|1004|", "Summons_1005|映虚|1005|", "Summons_1006|波奇|1006|",
    "Summons_1007|柿子金|1007|",
]
BIG_MAP = [
    "红叶湖", "冰炎洞", "翻云塞", "雾灵山涧", "虞山", "江都城郊", "藤仙洞", "铁柱观", "碧山",
    "自闲山庄", "咕噜湾", "秦始皇陵", "雷云之海", "祖洲", "紫榕林", "中皇山", "未知", "蓬莱国",
    "未知", "乌蒙灵谷", "琴川", "未知", "未知", "江都", "甘泉村", "安陆县", "青龙镇", "未知",
    "龙绡宫", "青玉坛", "桃花谷", "幽都", "忘川蒿里", "白帝城", "天墉城", "未知",
]
SIDE_QUESTS = """Xinyuan 3 【支】心愿; Maoyao 5 【支】黑曜; Yaozhilian 5 【支】妖之恋; Sub001 3 【委】扬州菜;
Sub002 3 【委】糯米点心; Sub003 3 【委】馋虫发作; Sub004 3 【委】胡食饆饠; Sub005 3 【委】人间新奇;
Sub006 3 【委】食肉妖; Sub007 3 【委】清淡食物; Sub008 4 【委】亡妻的遗物; Sub009 3 【委】丢三落四;
Sub010 3 【委】千里送火药; Sub011 3 【委】知恩图报; Sub012 3 【委】五彩玉衣; Sub013 3 【委】八卦天下;
Sub014 3 【委】女儿红; Sub015 4 【委】寻宝游戏; Sub020 3 【天】遗失的手镯; Sub021 3 【天】小惩大诫;
Sub030 5 【彼】寸草春晖; Sub031 7 【彼】莫问前尘; Sub032 4 【彼】雀占鸠巢; Sub040 3 【醉】人间烟火;
Sub041 3 【醉】小宝的银梳; Sub042 3 【醉】月下影煞; Sub043 3 【醉】我要吃肉; Sub044 4 【醉】无辣不欢;
aurogon2000 3 【龙】寻回娘子; aurogon2002 2 【龙】KUSO连连答; aurogon2004 4 【龙】第皮埃斯??;
aurogon2005 4 【龙】道渊，道渊; aurogon2011 4 【龙】胃妖的考验; aurogon2023 3 【龙】未知;
aurogon2024 4 【龙】同人本; aurogon2025 2 【龙】未知; aurogon2026 3 【龙】真秘籍;
aurogon2029 3 【龙】混战无下限; aurogon2031 3 【龙】拯救; aurogon2032 5 【龙】寻找红玉画像;
aurogon2039 2 【龙】未知; aurogon2041 2 【龙】甜心糕; aurogon2043 6 【龙】求药龙星商会;
aurogon2052 5 【龙】寻找橙子; aurogon2053 6 【龙】大师兄的画像; aurogon7000 6 【龙】蕾丝花边高开叉"""

# Catalogs known only by their quoted rows.
SCENES = [
    "Q01|Q01|Q01_Q01|0|0|11|乌蒙灵谷|",
    "Q01|Q01|Q01_Q01|31.9012|18.6203|1.72186|乌蒙灵谷底部|",
]
SPELLS = ["1001|单次普攻|", "1002|两次普攻|", "0|没有|"]
MAIN_STORY = [
    "10200|【正传序章】01寻宝|",
    "10300|【正传序章】02花斑|",
    "120802|【正传第三章】29|梦中榣山|",
]

# Catalogs whose keys are known from a real save: (output name, keys file, pipe rows?, quoted
# names of the first rows in order).
KEYED = [
    ("game1_items.txt", "items.txt", True, ["木梅针", "火龙镖"]),
    ("game1_cooking.txt", "cooking.txt", True, ["【点心】牡丹银耳汤", "【菜肴】罗汉斋"]),
    ("game1_letters.txt", "letters.txt", True,
     ["【亲朋好友】茂茂的感谢", "【萍水相逢】魏长的感谢"]),
    ("game1_chivalry.txt", "chivalry.txt", True,
     ["【百姓委托】魔手生灵●一", "【百姓委托】魔手生灵●二"]),
    ("game1_manual.txt", "manual.txt", True, ["【侠义榜】行侠仗义", "【物品系统】物品系统"]),
    ("game1_achievements.txt", "achievements.txt", True, ["【故事】忆梦", "【故事】朝露"]),
    ("game1_bestiary.txt", "bestiary.txt", False, ["【灵】红辣椒", "【灵】小草怪"]),
    ("game1_lore.txt", "lore.txt", False, ["【天朝】开篇", "【天朝】天朝●综述"]),
    ("game1_plot_display.txt", "plot-display.txt", False,
     ["【正传序章】01寻宝", "【正传序章】02花斑"]),
]

# The keys the quoted first rows belong to, as a check of the keys files' order.
QUOTED_KEYS = {
    "items.txt": ["1406_Item", "1407_Item"],
    "cooking.txt": ["Cooking_1036", "Cooking_1037"],
    "letters.txt": ["Mail_185", "Mail_148"],
    "chivalry.txt": ["Quest_1", "Quest_2"],
    "manual.txt": ["New_Manual_0", "New_Manual_1"],
    "achievements.txt": ["EffortLib_101", "EffortLib_102"],
}


def write(folder, name, rows):
    text = "".join(row + "\r\n" for row in rows)
    (folder / name).write_bytes(text.encode("gbk"))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    keys_folder = pathlib.Path(sys.argv[1])
    out = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else pathlib.Path(__file__).parent

    write(out, "game1_characters.txt", CHARACTERS)
    write(out, "game1_pet_kinds.txt", PET_KINDS)
    write(out, "game1_big_map.txt",
          [(name.encode("gbk") + b" " * (8 - len(name.encode("gbk")))).decode("gbk")
           for name in BIG_MAP])
    quests = []
    for item in SIDE_QUESTS.replace("\n", " ").split(";"):
        key, states, name = item.split()
        quests.append(f"{key}|{states}|{name}|")
    write(out, "game1_side_quests.txt", quests)
    write(out, "game1_scenes.txt", SCENES)
    write(out, "game1_spells.txt", SPELLS)
    write(out, "game1_main_story.txt", MAIN_STORY)

    for name, keys_file, pipe_rows, names in KEYED:
        keys = (keys_folder / keys_file).read_text(encoding="ascii").split()
        expected = QUOTED_KEYS.get(keys_file)
        if expected and keys[: len(expected)] != expected:
            sys.exit(f"{keys_file}: unexpected first keys {keys[:len(expected)]}")
        rows = []
        for index, key in enumerate(keys):
            shown = names[index] if index < len(names) else key
            rows.append(f"{key}|{shown}|" if pipe_rows else shown)
        write(out, name, rows)


if __name__ == "__main__":
    main()
