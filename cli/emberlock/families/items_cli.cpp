// The page "物品烹饪" and the item cooldowns in the command-line tool: `show items`,
// `show cooking`, the items.* and cooking.* steps and the cooldown lock's target.

#include "cli/emberlock/family_cli.hpp"
#include "common/text/number.hpp"

namespace tw::emberlock {

namespace {

// Indexed by bag kind, the same 0-8 number that SelectKind takes, so the order matters: kind 0 is
// labelled 恢复 and kind 8 is 灵石. A name added beyond kItemKindCount does not compile, while one
// left out would leave an empty label at the end.
constexpr std::array<std::string_view, kItemKindCount> kKindNames{
    "恢复", "攻击", "辅助", "商品", "家园", "剧情1", "剧情2", "宝物", "灵石"};

// Builds the listing by walking the page's own bag selection through every kind, then adds the
// battle cooldowns.
Json ShowItems(MemoryEditorCore& core) {
    ItemBags& items = core.items.itemBags;
    // The selection is shared with the items.* steps, so it is remembered here and put back after
    // the loop. Otherwise `show items` would leave the last kind selected.
    const std::size_t kindBefore = items.Kind();
    Json bags = Json::array();
    for (std::size_t kind = 0; kind < kItemKindCount; ++kind) {
        // Stacks() takes no kind and follows the selection, so this has to come before the inner
        // loop.
        items.SelectKind(kind);
        Json stacks = Json::array();
        for (const ItemStack& stack : items.Stacks()) {
            stacks.push_back({{"id", stack.id},
                              {"name", DisplayJson(core, stack.name)},
                              {"count", stack.count}});
        }
        Json bag;
        bag["kind"] = kind;
        bag["label"] = kKindNames[kind];
        // Tells a bag with no address (false) apart from one that was located but holds no stacks.
        // Both give an empty "stacks" array.
        bag["found"] = core.equipmentBags.bags.items[kind] != 0;
        bag["stacks"] = std::move(stacks);
        bags.push_back(std::move(bag));
    }
    items.SelectKind(kindBefore);
    // The cooldown block while in a battle: slots 1-10 floats, entry 11 (the combo counters)
    // null, slot 12 an integer.
    ItemCooldowns& cooldowns = core.items.cooldowns;
    // Stays null unless the tool is attached and a battle is running. Attachment is tested first,
    // so InBattle() is not asked without it.
    Json slots = nullptr;
    if (core.session.IsAttached() && cooldowns.InBattle()) {
        slots = Json::array();
        for (std::size_t k = 1; k <= kCooldownEntries; ++k) {
            // The null holds the place of the combo entry, so entry k stays at array index k - 1:
            // slot 12 is at index 11.
            if (k == kComboEntry) {
                slots.push_back(nullptr);
            } else if (k == kSpiritEntry) {
                // This slot is stored as an integer; ReadFloat would turn the same bits into an
                // unrelated number.
                slots.push_back(core.session.ReadInt32(cooldowns.SlotAddress(k)));
            } else {
                slots.push_back(FloatJson(core.session.ReadFloat(cooldowns.SlotAddress(k))));
            }
        }
    }
    Json json = ObjectWithRoom(2);
    json["bags"] = std::move(bags);
    json["cooldowns"] = std::move(slots);
    return json;
}

Json ShowCooking(MemoryEditorCore& core) {
    Cooking& cooking = core.items.cooking;
    // Refreshes both the boxes and the learned list, so it must run before either is used below.
    cooking.ReadCooking();
    Json learned = Json::array();
    for (const CatalogChoice& dish : cooking.Learned()) {
        learned.push_back({{"id", dish.id}, {"name", DisplayJson(core, dish.text)}});
    }
    Json json = ObjectWithRoom(5);
    // The boxes hold text as the page shows it, so each one goes through LeadingInt to become a
    // JSON number.
    json["level"] = LeadingInt(cooking.boxes.level);
    json["experience"] = LeadingInt(cooking.boxes.experience);
    json["kitchenLevel"] = LeadingInt(cooking.boxes.kitchen);
    json["nextThreshold"] = LeadingInt(cooking.boxes.threshold);
    json["learned"] = std::move(learned);
    return json;
}

// Serves as the items.show step and as the first stage of EditCount and SetAll, which rely on the
// kind it leaves selected. A refused kind leaves the selection as it was.
std::optional<StepError> ShowBag(MemoryEditorCore& core, const StepFields& f) {
    // The check is made on the signed value before the cast, because -1 cast to std::size_t would
    // become a huge index.
    if (std::optional<StepError> error = InRange(f.Int("kind"), 0, 8, "kind")) {
        return error;
    }
    core.items.itemBags.SelectKind(static_cast<std::size_t>(f.Int("kind")));
    return std::nullopt;
}

std::optional<StepError> EditCount(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> error = ShowBag(core, f)) {
        return error;
    }
    ItemBags& items = core.items.itemBags;
    // Counted after ShowBag, because the rows belong to the bag just selected. Rows start at 1: a
    // bag with 3 stacks takes rows 1-3.
    const std::int64_t rows = static_cast<std::int64_t>(items.Stacks().size());
    if (std::optional<StepError> error = InRange(f.Int("row"), 1, rows, "row")) {
        return error;
    }
    items.EditCell(static_cast<std::size_t>(f.Int("row")), 3, f.Text("text"));
    return std::nullopt;
}

std::optional<StepError> SetAll(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> error = ShowBag(core, f)) {
        return error;
    }
    // Without a "value" field the fallback is the box's present text, so the step reuses what was
    // entered before. SetAllCounts() takes no argument and needs the box filled first.
    core.items.itemBags.allCountText = f.Text("value", core.items.itemBags.allCountText);
    core.items.itemBags.SetAllCounts();
    return std::nullopt;
}

std::optional<StepError> Find(MemoryEditorCore& core, const StepFields& f) {
    core.items.itemBags.FindInGrid(f.Text("text"));
    return std::nullopt;
}

std::optional<StepError> ReadCooking(MemoryEditorCore& core, const StepFields&) {
    core.items.cooking.ReadCooking();
    return std::nullopt;
}

// Used by cooking.category and by Learn. The fallback to 0 matters for cooking.learn, where the
// field may be left out; both reads of it need the same fallback.
std::optional<StepError> Category(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> error = InRange(f.Int("category", 0), 0, 4, "category")) {
        return error;
    }
    core.items.cooking.SelectCategory(static_cast<std::size_t>(f.Int("category", 0)));
    return std::nullopt;
}

// Checks positions counted from 0 and collects them for the caller. With 3 entries, 0-2 pass and 3
// is refused by name. Callers act only after the whole list has passed, so one bad position means
// nothing is learned or forgotten. Repeated positions are kept as given.
std::optional<StepError> Positions(const StepFields& f, std::size_t size,
                                   std::vector<std::size_t>& positions) {
    for (const std::int64_t position : f.IntList("positions")) {
        if (position < 0 || position >= static_cast<std::int64_t>(size)) {
            return StepError{"the list has no position " + std::to_string(position)};
        }
        positions.push_back(static_cast<std::size_t>(position));
    }
    return std::nullopt;
}

// The category comes first because Dishes() is sized for, and the positions refer to, the category
// selected at that moment.
std::optional<StepError> Learn(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> error = Category(core, f)) {
        return error;
    }
    std::vector<std::size_t> positions;
    if (std::optional<StepError> error =
            Positions(f, core.items.cooking.Dishes().size(), positions)) {
        return error;
    }
    core.items.cooking.LearnDishes(positions);
    return std::nullopt;
}

std::optional<StepError> Forget(MemoryEditorCore& core, const StepFields& f) {
    // Reads the learned list again so that positions are checked against its present contents.
    // They count in the same order as "learned" in `show cooking`.
    core.items.cooking.ReadCooking();
    std::vector<std::size_t> positions;
    if (std::optional<StepError> error =
            Positions(f, core.items.cooking.Learned().size(), positions)) {
        return error;
    }
    core.items.cooking.ForgetDishes(positions);
    return std::nullopt;
}

std::optional<StepError> Bulk(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> error = InRange(f.Int("item"), 0, 2, "item")) {
        return error;
    }
    Cooking& cooking = core.items.cooking;
    // The text goes into the box whichever item is chosen, and an omitted "value" keeps the
    // earlier text. BulkCooking receives only the item number, so the box must be set before the
    // call.
    cooking.boxes.bulkExperience = f.Text("value", cooking.boxes.bulkExperience);
    cooking.BulkCooking(static_cast<std::size_t>(f.Int("item")));
    return std::nullopt;
}

std::optional<StepError> WriteLevel(MemoryEditorCore& core, const StepFields& f) {
    core.items.cooking.WriteLevel(f.Text("text"));
    return std::nullopt;
}

std::optional<StepError> WriteExperience(MemoryEditorCore& core, const StepFields& f) {
    core.items.cooking.WriteExperience(f.Text("text"));
    return std::nullopt;
}

std::optional<StepError> WriteKitchen(MemoryEditorCore& core, const StepFields& f) {
    core.items.cooking.WriteKitchen(f.Text("text"));
    return std::nullopt;
}

std::optional<StepError> WriteThreshold(MemoryEditorCore& core, const StepFields& f) {
    // The box belongs to the level the page shows: read it first, as the window has.
    core.items.cooking.ReadCooking();
    core.items.cooking.WriteThreshold(f.Text("text"));
    return std::nullopt;
}

std::optional<StepError> CooldownWrite(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> error = InRange(f.Int("entry"), 1, 12, "entry")) {
        return error;
    }
    ItemCooldowns& cooldowns = core.items.cooldowns;
    // SlotBoxChanged receives only the text, so the entry it applies to has to be chosen first.
    cooldowns.ChooseEntry(static_cast<std::size_t>(f.Int("entry")));
    cooldowns.SlotBoxChanged(f.Text("text"));
    return std::nullopt;
}

// The ticked entries from a list of numbers 1-12.
std::optional<StepError> TickEntries(ItemCooldowns& cooldowns,
                                     const std::vector<std::int64_t>& entries) {
    CooldownBoxes& boxes = cooldowns.boxes;
    // Clearing first makes the list replace the earlier ticks rather than add to them; an empty
    // list unticks everything.
    boxes.ticked.fill(false);
    for (const std::int64_t k : entries) {
        if (std::optional<StepError> error = InRange(k, 1, 12, "an entry")) {
            return error;
        }
        // Entries count from 1 and the array from 0, so entry 12 sets ticked[11]. A repeated entry
        // changes nothing further.
        boxes.ticked[static_cast<std::size_t>(k - 1)] = true;
    }
    return std::nullopt;
}

// Sets the ticks and targets, then runs a single pass of the cooldown lock.
std::optional<StepError> CooldownTick(MemoryEditorCore& core, const StepFields& f) {
    ItemCooldowns& cooldowns = core.items.cooldowns;
    if (std::optional<StepError> error = TickEntries(cooldowns, f.IntList("entries"))) {
        return error;
    }
    CooldownBoxes& boxes = cooldowns.boxes;
    boxes.cooldown = f.Text("cooldown", boxes.cooldown);
    boxes.spirit = f.Text("spirit", boxes.spirit);
    // The combo target is kept with the battle values, not in the cooldown boxes. The reference
    // makes the assignment below change that shared box.
    std::string& combo = core.battleValues.boxes.lockTargets[4];
    combo = f.Text("combo", combo);
    // Must stay last, so that the pass works with the ticks and targets stored above.
    LockTick(cooldowns.CooldownLock(), core.session);
    return std::nullopt;
}

// "1,2,12": the entries the lock holds, with the boxes' default targets.
std::optional<StepError> SetCooldownTarget(MemoryEditorCore& core, std::string_view text) {
    std::vector<std::int64_t> entries;
    std::string part;
    // Runs one step past the end so that the end of the text closes the last part just as a comma
    // does: "1,2,12" gives 1, 2 and 12.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            // Refuses an empty text as well as "1,,2" and "1,". The ticks are still untouched
            // here, since TickEntries runs only after the whole text is split.
            if (part.empty()) {
                return StepError{"the cooldown target is a list of entries 1-12, like 1,2,12"};
            }
            entries.push_back(LeadingInt(part));
            part.clear();
        } else {
            part += text[i];
        }
    }
    return TickEntries(core.items.cooldowns, entries);
}

constexpr FieldSpec kKind{"kind", FieldType::Int};
constexpr FieldSpec kText{"text", FieldType::Text};

}  // namespace

std::vector<ShowGroup> ItemShowGroups() {
    return {{"items", ShowItems}, {"cooking", ShowCooking}};
}

// Binds each step name to its fields and handler. Field names must match the strings the handler
// asks for. A field marked false has a fallback in its handler, so a new optional field needs one
// too.
std::vector<StepDefinition> ItemSteps() {
    return {
        {"items.show", {kKind}, ShowBag},
        {"items.edit_count", {kKind, {"row", FieldType::Int}, kText}, EditCount},
        {"items.set_all", {kKind, {"value", FieldType::Text, false}}, SetAll},
        {"items.find", {kText}, Find},
        {"items.cooldown_write", {{"entry", FieldType::Int}, kText}, CooldownWrite},
        {"items.cooldown_tick",
         {{"entries", FieldType::IntList},
          {"cooldown", FieldType::Text, false},
          {"spirit", FieldType::Text, false},
          {"combo", FieldType::Text, false}},
         CooldownTick},
        {"cooking.read", {}, ReadCooking},
        {"cooking.category", {{"category", FieldType::Int}}, Category},
        {"cooking.learn",
         {{"category", FieldType::Int, false}, {"positions", FieldType::IntList}},
         Learn},
        {"cooking.forget", {{"positions", FieldType::IntList}}, Forget},
        {"cooking.bulk", {{"item", FieldType::Int}, {"value", FieldType::Text, false}}, Bulk},
        {"cooking.write_level", {kText}, WriteLevel},
        {"cooking.write_experience", {kText}, WriteExperience},
        {"cooking.write_kitchen", {kText}, WriteKitchen},
        {"cooking.write_threshold", {kText}, WriteThreshold},
    };
}

// Makes "cooldown" a lock target whose text is parsed by SetCooldownTarget.
std::vector<LockTarget> ItemLockTargets() {
    return {{"cooldown", SetCooldownTarget}};
}

}  // namespace tw::emberlock
