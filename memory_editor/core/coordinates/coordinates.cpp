/*
 * Finds the leading character's position and walk speed in the game's memory and moves values
 * between them and the page's boxes, bars and labels. Addresses are not cached: each read or write
 * searches again through the party's characters, and does nothing to a coordinate when none gives
 * an address. Two locks drive the periodic work, one refreshing the position and one watching for
 * a new map code to refill the coordinate list. User commands mostly refresh first, then write,
 * and end with the prompt sound.
 */
#include "memory_editor/core/coordinates/coordinates.hpp"

#include <array>
#include <cmath>

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

namespace {

// Where the chains of a party character lead (V: the party array's element).
constexpr std::int32_t kCharacterModels = 0x2C;  // V + 0x2C -> W; W + 4, W + 8 -> C1, C2
constexpr std::int32_t kNotAnAddress = -1;

}  // namespace

// Rounds down, so 3.7 gives 53 and -3.2 gives 46. Out-of-range speeds and NaN give 51, the
// position of speed 1.
int WalkSpeedBarOf(float speed) {
    const double w = std::floor(static_cast<double>(speed));
    return (-51 < w && w < 51) ? static_cast<int>(w) + kWalkSpeedBarOffset : 51;
}

// 9.9 still gives 9; 10, negative values and NaN give 1.
int WalkFrequencyBarOf(float frequency) {
    const double f = std::floor(static_cast<double>(frequency));
    return (0 <= f && f < 10) ? static_cast<int>(f) : 1;
}

Coordinates::Coordinates(FamilyContext& context, PartyLists& partyLists)
    : m_context(context),
      m_partyLists(partyLists),
      m_refreshLock("coordinates-refresh", [this](GameSession&) { RefreshPosition(); }),
      m_mapFollowLock("map-follow", [this](GameSession&) { MapFollowTick(); }) {
    // The window fills the list once it has its catalogs; the saved records come later.
    FillCoordinateList();
}

// Returns the slot of the first character model that passes the test for k. An empty party list is
// refreshed once before giving up.
std::int64_t Coordinates::PositionAddress(int k) {
    if (k < 0 || k > 3) {
        return kNotAnAddress;
    }
    if (m_partyLists.Characters().empty()) {
        m_partyLists.RefreshPartyLists();
        if (m_partyLists.Characters().empty()) {
            return kNotAnAddress;
        }
    }
    GameSession& game = m_context.session;
    const std::int32_t first = game.Chain(At(game.Attachment().partyPointerAddress, 0), {0x28});
    const std::size_t n = m_partyLists.Characters().size();
    for (std::size_t i = 1; i <= n; ++i) {
        // The party array holds 4-byte elements, so character i is at first + (i - 1) * 4.
        const std::int32_t v = game.ReadInt32(At(first, static_cast<std::int64_t>(i - 1) * 4));
        const std::int32_t w = game.ReadInt32(At(v, kCharacterModels));
        if (w == 0) {
            continue;
        }
        const std::int32_t c1 = game.ReadInt32(At(w, 0x4));
        const std::int32_t c2 = game.ReadInt32(At(w, 0x8));
        if (c1 == 0 && c2 == 0) {
            continue;
        }
        for (const std::int32_t c : {c1, c2}) {
            if (k >= 1) {
                const std::int32_t b = game.Chain(At(c, 0xA0), {0x60});
                // The test looks at the x slot whichever coordinate is asked for, so x, y and z
                // come from the same model: k = 1, 2, 3 gives b + 0xD0, 0xD4, 0xD8.
                // RefreshPosition relies on this when it reads all three from the address of x.
                if (game.ReadInt32(At(b, 0xD0)) != -1) {
                    return At(b, 0xD0 + (k - 1) * 4);
                }
            } else {
                const std::int32_t d = game.Chain(At(c, 0xA4), {0xC, 0x8});
                // The walk speed is at d + 0x10, but the value before it, at d + 0xC, decides
                // whether this model counts.
                if (game.ReadInt32(At(d, 0xC)) != -1) {
                    return At(d, 0x10);
                }
            }
        }
    }
    return kNotAnAddress;
}

std::string Coordinates::CurrentMapCode() {
    GameSession& game = m_context.session;
    const std::int32_t scene = game.Chain(At(game.Attachment().scenePointerAddress, 0), {0x8, 0x0});
    return game.ReadTerminatedText(At(scene, 0x24));
}

std::string Coordinates::MapName(std::string_view code) const {
    if (code.empty()) {
        return Utf8ToGbk("游戏读取中");
    }
    const Game2Catalog& scenes = m_context.catalogs.Get(Game2CatalogKind::Scene);
    // Field 2 of a scene row is the code to match and field 3 its name.
    if (const std::optional<std::size_t> row = scenes.FindByText(2, code)) {
        return std::string(scenes.Field(*row, 3));
    }
    return std::string(code);
}

// Without an address the boxes are emptied, while the bars and the map name keep their last state.
// mapCodeLabel is deliberately not set here: MapFollowTick compares against it, and would miss a
// map change if it were already updated.
void Coordinates::RefreshPosition() {
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    const std::int64_t a = PositionAddress(1);
    if (a == kNotAnAddress) {
        boxes.x.clear();
        boxes.y.clear();
        boxes.z.clear();
        return;
    }
    boxes.x = FloatText(game.ReadFloat(At(a, 0)));
    boxes.y = FloatText(game.ReadFloat(At(a, 4)));
    boxes.z = FloatText(game.ReadFloat(At(a, 8)));
    walkSpeedBar = WalkSpeedBarOf(game.ReadFloat(At(PositionAddress(0), 0)));
    mapNameLabel = MapName(CurrentMapCode());
    walkFrequencyBar =
        WalkFrequencyBarOf(game.ReadFloat(At(game.Attachment().walkFrequencyAddress, 0)));
}

void Coordinates::RefreshPositionCommand() {
    RefreshPosition();
    m_context.feedback.PromptSound(1);
}

void Coordinates::WriteCoordinate(int k, float value) {
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    const std::int64_t a = PositionAddress(k);
    if (a != kNotAnAddress) {
        game.WriteFloat(At(a, 0), value);
    }
}

void Coordinates::WriteCoordinateText(int k, std::string_view text) {
    WriteCoordinate(k, LeadingFloat(text));
}

void Coordinates::CoordinateBoxEdited(int k) {
    const std::array<const std::string*, 3> texts{&boxes.x, &boxes.y, &boxes.z};
    if (k >= 1 && k <= 3) {
        WriteCoordinateText(k, *texts[static_cast<std::size_t>(k - 1)]);
    }
}

// Refreshing first makes the step start from where the character stands now, not from an older box
// text. With x at 12.5, a step of 1 and sign -1, 11.5 is written. The box keeps 12.5 until the
// next refresh.
void Coordinates::Step(int k, int sign) {
    RefreshPosition();
    const std::array<const std::string*, 3> texts{&boxes.x, &boxes.y, &boxes.z};
    const std::array<const std::string*, 3> steps{&boxes.stepX, &boxes.stepY, &boxes.stepZ};
    if (k >= 1 && k <= 3) {
        const auto at = static_cast<std::size_t>(k - 1);
        const double value = LeadingDouble(*texts[at]) + sign * LeadingDouble(*steps[at]);
        WriteCoordinate(k, static_cast<float>(value));
    }
    m_context.feedback.PromptSound(1);
}

// If attached but no position is found, the refresh empties the boxes and so the backup as well,
// which Restore then skips.
void Coordinates::Backup() {
    RefreshPosition();
    boxes.backupX = boxes.x;
    boxes.backupY = boxes.y;
    boxes.backupZ = boxes.z;
    m_context.feedback.PromptSound(1);
}

void Coordinates::Restore() {
    // An empty backup box (no backup was made, or none could be read) leaves its coordinate
    // where it is instead of moving the character to 0.
    const std::array<const std::string*, 3> backups{&boxes.backupX, &boxes.backupY, &boxes.backupZ};
    for (int k = 1; k <= 3; ++k) {
        const std::string& text = *backups[static_cast<std::size_t>(k - 1)];
        if (!text.empty()) {
            WriteCoordinateText(k, text);
        }
    }
    m_context.feedback.PromptSound(1);
}

// Reverses WalkSpeedBarOf: position 0 is speed -50, 50 is 0 and 100 is 50. While attached, the
// label changes even if no address is found.
void Coordinates::WalkSpeedBarChanged(int position) {
    walkSpeedBar = position;
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    const int speed = position - kWalkSpeedBarOffset;
    // Nothing is written when no character gives the address (the moves' rule).
    if (const std::int64_t a = PositionAddress(0); a != kNotAnAddress) {
        game.WriteFloat(At(a, 0), static_cast<float>(speed));
    }
    walkSpeedLabel = Utf8ToGbk("行走速度") + IntText(speed);
}

void Coordinates::WalkFrequencyBarChanged(int position) {
    walkFrequencyBar = position;
    GameSession& game = m_context.session;
    if (game.IsAttached()) {
        game.WriteFloat(At(game.Attachment().walkFrequencyAddress, 0),
                        static_cast<float>(position));
    }
}

bool Coordinates::ToggleAutoRefresh() {
    const bool on = ToggleLock(m_refreshLock, m_context.feedback);
    StoreSettings();
    return on;
}

// The lock is switched before the refill because FillCoordinateList asks MapFollowing whether to
// filter; switching off thus brings back the entries of all maps.
bool Coordinates::ToggleMapFollowing() {
    const bool on = ToggleLock(m_mapFollowLock, m_context.feedback);
    if (!on) {
        FillCoordinateList();
    }
    StoreSettings();
    return on;
}

void Coordinates::MapFollowTick() {
    if (!m_context.session.IsAttached()) {
        return;
    }
    std::string code = CurrentMapCode();
    // An empty code, as while a map loads, also counts as a change.
    if (code != mapCodeLabel) {
        mapNameLabel = MapName(code);
        // The name is looked up before the code is moved away, and the label is set before the
        // refill, which filters by it.
        mapCodeLabel = std::move(code);
        FillCoordinateList();
    }
}

void Coordinates::StoreSettings() {
    // Calling an empty std::function would throw, and the command-line tool leaves this one unset.
    if (storeSettings) {
        storeSettings();
    }
}

}  // namespace tw
