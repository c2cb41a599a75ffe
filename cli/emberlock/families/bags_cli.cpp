// The equipment tab in the command-line tool: `show bags` and the bags.* steps.

#include "cli/emberlock/family_cli.hpp"
#include "common/text/number.hpp"

namespace tw::emberlock {

namespace {

// Indexed by slot number; ShowBags prints the entry as the bag's name next to the number itself.
constexpr std::array<std::string_view, kEquipmentSlotCount> kBagNames{
    "equip_0", "equip_1", "equip_2", "equip_3", "equip_4", "equip_5"};

// There is no separate read path: it selects each slot and each piece in turn and reads back what
// the selection put into the lists and boxes. The caller's slot is selected again at the end, but
// the piece chosen before is not remembered here.
Json ShowBags(MemoryEditorCore& core) {
    EquipmentBags& bags = core.equipmentBags;
    const std::size_t slotBefore = bags.Slot();
    Json list = Json::array();
    for (std::size_t slot = 0; slot < kEquipmentSlotCount; ++slot) {
        bags.SelectSlot(slot);
        Json pieces = Json::array();
        for (std::size_t i = 0; i < bags.Pieces().size(); ++i) {
            // The boxes read below describe the chosen piece, so this has to come before them.
            bags.SelectPiece(i);
            Json piece;
            piece["id"] = bags.Pieces()[i].id;
            piece["name"] = DisplayJson(core, bags.Pieces()[i].text);
            Json elements = Json::array();
            for (const std::string& text : bags.boxes.elements) {
                elements.push_back(LeadingInt(text));
            }
            piece["elements"] = std::move(elements);
            // The box holds a position in the spirit stone selector, or nothing. The output gives
            // the id found at that position, or null when no stone is chosen.
            const std::optional<std::size_t> stone = bags.boxes.spiritStone;
            piece["stone"] = stone ? Json(bags.SpiritStones()[*stone].id) : Json(nullptr);
            pieces.push_back(std::move(piece));
        }
        Json bag;
        bag["slot"] = slot;
        bag["bag"] = kBagNames[slot];
        // A zero entry means the bag was not located, which lets a reader tell it from a bag that
        // was found but holds no pieces.
        bag["found"] = bags.bags.equipment[slot] != 0;
        bag["pieces"] = std::move(pieces);
        list.push_back(std::move(bag));
    }
    bags.SelectSlot(slotBefore);
    return list;
}

// Selects the step's slot as the window's slot selector would.
std::optional<StepError> SelectSlot(MemoryEditorCore& core, const StepFields& f) {
    const std::int64_t slot = f.Int("slot");
    // Checked while still signed: -1 cast to size_t would become a huge slot number.
    if (slot < 0 || slot >= static_cast<std::int64_t>(kEquipmentSlotCount)) {
        return StepError{"slot must be 0 to 5"};
    }
    core.equipmentBags.SelectSlot(static_cast<std::size_t>(slot));
    return std::nullopt;
}

// The slot, then the piece at "position" of its list.
std::optional<StepError> SelectPiece(MemoryEditorCore& core, const StepFields& f) {
    // The slot must be chosen first, because Pieces() below is the list of the current slot.
    if (std::optional<StepError> error = SelectSlot(core, f)) {
        return error;
    }
    const std::int64_t position = f.Int("position");
    EquipmentBags& bags = core.equipmentBags;
    // With an empty bag even position 0 is refused.
    if (position < 0 || position >= static_cast<std::int64_t>(bags.Pieces().size())) {
        return StepError{"the bag has no piece at position " + std::to_string(position)};
    }
    bags.SelectPiece(static_cast<std::size_t>(position));
    return std::nullopt;
}

// Accepts 0 to size - 1. With size 6, a value of 6 gives "the bulk selector has no position 6".
// The caller may cast the value to size_t only after this has returned nothing.
std::optional<StepError> Position(std::int64_t value, std::size_t size, std::string_view what) {
    if (value < 0 || value >= static_cast<std::int64_t>(size)) {
        return StepError{std::string(what) + " has no position " + std::to_string(value)};
    }
    return std::nullopt;
}

std::optional<StepError> EditElement(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> error = SelectPiece(core, f)) {
        return error;
    }
    const std::int64_t element = f.Int("element");
    // Elements count from 1, unlike the slot, position, item and stone fields, which count from 0.
    if (element < 1 || element > 5) {
        return StepError{"element must be 1 to 5 (木, 火, 水, 土, 金)"};
    }
    core.equipmentBags.EditElement(static_cast<int>(element), f.Text("text"));
    return std::nullopt;
}

std::optional<StepError> BulkElement(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> error = SelectSlot(core, f)) {
        return error;
    }
    // The slot has already been switched by now, so a refused item still leaves the new slot
    // selected for the steps that follow.
    if (std::optional<StepError> error = Position(f.Int("item"), 6, "the bulk selector")) {
        return error;
    }
    // The box is filled before BulkElementSet is called. Without a "value" field it keeps its
    // text, which may come from an earlier step of the same run.
    core.equipmentBags.boxes.bulkValue = f.Text("value", core.equipmentBags.boxes.bulkValue);
    core.equipmentBags.BulkElementSet(static_cast<std::size_t>(f.Int("item")));
    return std::nullopt;
}

std::optional<StepError> SpiritStone(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> error = SelectPiece(core, f)) {
        return error;
    }
    EquipmentBags& bags = core.equipmentBags;
    // The field is a position in the selector, not an id. The "stone" number printed by show bags
    // is an id and cannot be copied here directly.
    if (std::optional<StepError> error =
            Position(f.Int("stone"), bags.SpiritStones().size(), "the spirit stone selector")) {
        return error;
    }
    bags.SetSpiritStone(static_cast<std::size_t>(f.Int("stone")));
    return std::nullopt;
}

std::optional<StepError> AllSpiritStones(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> error = SelectSlot(core, f)) {
        return error;
    }
    EquipmentBags& bags = core.equipmentBags;
    // Same position rule as in SpiritStone, but no piece is chosen, so the step takes no
    // "position" field.
    if (std::optional<StepError> error =
            Position(f.Int("stone"), bags.SpiritStones().size(), "the spirit stone selector")) {
        return error;
    }
    bags.SetAllSpiritStones(static_cast<std::size_t>(f.Int("stone")));
    return std::nullopt;
}

std::optional<StepError> Replace(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> error = SelectPiece(core, f)) {
        return error;
    }
    EquipmentBags& bags = core.equipmentBags;
    // The position refers to Candidates() as it stands after the piece has been selected, so the
    // check cannot be moved ahead of SelectPiece.
    if (std::optional<StepError> error =
            Position(f.Int("choice"), bags.Candidates().size(), "the replace selector")) {
        return error;
    }
    bags.ReplaceEquipment(static_cast<std::size_t>(f.Int("choice")));
    return std::nullopt;
}

std::optional<StepError> Add(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> error = SelectSlot(core, f)) {
        return error;
    }
    EquipmentBags& bags = core.equipmentBags;
    std::vector<std::size_t> positions;
    // The whole list is checked before AddCandidates is called, so one bad position means nothing
    // is added. Repeats are kept: [0, 3, 0] is handed over as three entries.
    for (const std::int64_t position : f.IntList("candidates")) {
        if (std::optional<StepError> error =
                Position(position, bags.Candidates().size(), "the candidate list")) {
            return error;
        }
        positions.push_back(static_cast<std::size_t>(position));
    }
    bags.AddCandidates(positions);
    return std::nullopt;
}

std::optional<StepError> Activate(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> error = SelectSlot(core, f)) {
        return error;
    }
    EquipmentBags& bags = core.equipmentBags;
    std::vector<std::size_t> positions;
    // Positions refer to the pieces of the slot just selected. As in Add, all of them must be
    // valid before the first piece is touched.
    for (const std::int64_t position : f.IntList("positions")) {
        if (std::optional<StepError> error =
                Position(position, bags.Pieces().size(), "the piece list")) {
            return error;
        }
        positions.push_back(static_cast<std::size_t>(position));
    }
    // Stored in the shared settings, so it stays in force for later steps. Left out, the current
    // setting is written back unchanged; any number but 0 turns it on. It is set only after the
    // positions have passed, so a refused step does not alter it.
    core.settings.freeDelete = f.Int("free_delete", core.settings.freeDelete ? 1 : 0) != 0;
    bags.ActivatePieces(positions);
    return std::nullopt;
}

constexpr FieldSpec kSlot{"slot", FieldType::Int};
constexpr FieldSpec kPosition{"position", FieldType::Int};

}  // namespace

std::vector<ShowGroup> BagShowGroups() {
    return {{"bags", ShowBags}};
}

// Ties each op to the fields it accepts and the function that runs it. CheckStep enforces this
// table before anything runs; a field marked false may be missing, so its function must supply a
// fallback, as BulkElement and Activate do.
std::vector<StepDefinition> BagSteps() {
    return {
        {"bags.select_slot", {kSlot}, SelectSlot},
        {"bags.select_piece", {kSlot, kPosition}, SelectPiece},
        {"bags.edit_element",
         {kSlot, kPosition, {"element", FieldType::Int}, {"text", FieldType::Text}},
         EditElement},
        {"bags.bulk_element",
         {kSlot, {"item", FieldType::Int}, {"value", FieldType::Text, false}},
         BulkElement},
        {"bags.spirit_stone", {kSlot, kPosition, {"stone", FieldType::Int}}, SpiritStone},
        {"bags.all_spirit_stones", {kSlot, {"stone", FieldType::Int}}, AllSpiritStones},
        {"bags.replace", {kSlot, kPosition, {"choice", FieldType::Int}}, Replace},
        {"bags.add", {kSlot, {"candidates", FieldType::IntList}}, Add},
        {"bags.activate",
         {kSlot, {"positions", FieldType::IntList}, {"free_delete", FieldType::Int, false}},
         Activate},
    };
}

}  // namespace tw::emberlock
