/*
 * Converts between the page's box texts and the numbers the game holds. Reading follows an address
 * method to the live value, splits it and fills the boxes; writing recombines the boxes and stores
 * the result at the same address. The boxes are shared state: the maze lock takes its target from
 * them, so a refresh or an edit changes what it holds, while the other two locks hold constants.
 */
#include "memory_editor/core/basic_values/basic_values.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/text/number.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

namespace {

// C++ division rounds toward zero, so a quotient that is inexact and negative is lowered by one:
// -1 / 60 gives 0, then -1. The divisor must not be 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

// A typed number times a factor, truncated toward zero.
double TruncatedPart(const std::string& text, double factor) {
    return std::trunc(LeadingDouble(text) * factor);
}

// The i32 nearest a whole number, for the integer values the game keeps.
std::int32_t SaturatedInt(double value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    // Both limits are exact in a double, so the clamped value fits the cast. 300000 gold is
    // 3000000000 copper and is stored as 2147483647.
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < kMin ? kMin : (value > kMax ? kMax : value));
}

}  // namespace

// Rounding down keeps minutes and seconds within 0 to 59 even for a negative time; the hours carry
// the sign. 3725 gives 1, 2, 5 and -1 gives -1, 59, 59.
TimeSplit SplitTime(std::int64_t t) {
    TimeSplit split;
    split.hours = FloorDiv(t, 3600);
    split.minutes = FloorDiv(t - 3600 * split.hours, 60);
    split.seconds = t - 3600 * split.hours - 60 * split.minutes;
    return split;
}

// Infinities give 0 as well as NaN, since isfinite rejects both before the clamp.
std::int64_t WholeSeconds(float time) {
    if (!std::isfinite(time)) {
        return 0;
    }
    // Far beyond any timer; keeps the conversion defined for a damaged value.
    constexpr double kLimit = 1e15;
    return static_cast<std::int64_t>(std::floor(std::clamp<double>(time, -kLimit, kLimit)));
}

// Silver and copper stay within 0 to 99 and gold carries the sign: 123456 gives 12, 34, 56 and -1
// gives -1, 99, 99.
MoneySplit SplitMoney(std::int64_t c) {
    MoneySplit split;
    split.gold = FloorDiv(c, 10000);
    split.silver = FloorDiv(c - 10000 * split.gold, 100);
    split.copper = c - 10000 * split.gold - 100 * split.silver;
    return split;
}

// The factor is applied before truncation, so a fraction of an hour counts: "1.5", "0.5", "2.9"
// give 5400 + 30 + 2 = 5432. Minutes above 59 are simply added.
double WholeSecondsOf(const std::string& hours, const std::string& minutes,
                      const std::string& seconds) {
    return TruncatedPart(hours, 3600) + TruncatedPart(minutes, 60) + TruncatedPart(seconds, 1);
}

// The lock callbacks capture this, so the object must stay at its address while the locks can run.
BasicValues::BasicValues(FamilyContext& context)
    : m_context(context),
      m_mazeLock("maze", [this](GameSession& game) { MazeLockTick(game); }),
      m_sprintLock("sprint",
                   [this](GameSession& game) {
                       const Address at = SprintAddress();
                       // Reading first avoids a write when the game already holds the value.
                       if (game.ReadInt32(at) != kSprintLockValue) {
                           game.WriteInt32(at, kSprintLockValue);
                       }
                   }),
      m_flightLock("flight", [this](GameSession& game) {
          const Address at = FlightCounterAddress();
          if (game.ReadInt32(at) != kFlightLockValue) {
              game.WriteInt32(at, kFlightLockValue);
          }
      }) {}

// The address methods walk the pointers again on each call, so a result should be used at once and
// not kept: the game may move the objects behind them.
Address BasicValues::GameClockAddress() {
    GameSession& game = m_context.session;
    return At(game.Chain(At(game.Attachment().clockPointerAddress, 0), {0x4}), 0x18);
}

Address BasicValues::MoneyAddress() {
    GameSession& game = m_context.session;
    return At(game.Chain(At(game.Attachment().partyPointerAddress, 0), {0x20}), 0x4);
}

// Starts from the same static pointer as the game clock but goes deeper; the time lies at 0x1C in
// the object the chain ends at.
Address BasicValues::MazeTimeAddress() {
    GameSession& game = m_context.session;
    const std::int32_t q =
        game.Chain(At(game.Attachment().clockPointerAddress, 0), {0x8, 0x8, 0x0, 0x10});
    return At(q, 0x1C);
}

// One pointer read reaches the object holding the value, the same party pointer the money chain
// starts from.
Address BasicValues::SprintAddress() {
    GameSession& game = m_context.session;
    return At(game.ReadInt32(At(game.Attachment().partyPointerAddress, 0)), 0x40);
}

// No pointer lies in between: the attach resolved the counter's own address.
Address BasicValues::FlightCounterAddress() {
    return At(m_context.session.Attachment().flightCounterAddress, 0);
}

void BasicValues::ReadBasicValues() {
    ShowBasicValues();
    m_context.feedback.PromptSound(1);
}

// While detached the boxes keep their texts, so typed values are not lost.
void BasicValues::ShowBasicValues() {
    GameSession& game = m_context.session;
    if (game.IsAttached()) {
        const TimeSplit clock = SplitTime(WholeSeconds(game.ReadFloat(GameClockAddress())));
        boxes.clockHours = IntText(clock.hours);
        boxes.clockMinutes = IntText(clock.minutes);
        boxes.clockSeconds = IntText(clock.seconds);
        const MoneySplit money = SplitMoney(game.ReadInt32(MoneyAddress()));
        boxes.gold = IntText(money.gold);
        boxes.silver = IntText(money.silver);
        boxes.copper = IntText(money.copper);
        boxes.sprint = IntText(game.ReadInt32(SprintAddress()));
        const TimeSplit maze = SplitTime(WholeSeconds(game.ReadFloat(MazeTimeAddress())));
        boxes.mazeHours = IntText(maze.hours);
        boxes.mazeMinutes = IntText(maze.minutes);
        boxes.mazeSeconds = IntText(maze.seconds);
        boxes.flight = IntText(game.ReadInt32(FlightCounterAddress()));
    }
}

void BasicValues::WriteTime() {
    GameSession& game = m_context.session;
    if (game.IsAttached()) {
        const double t = WholeSecondsOf(boxes.clockHours, boxes.clockMinutes, boxes.clockSeconds);
        // A float holds whole seconds exactly up to 16777216, about 4660 hours; longer times are
        // rounded.
        game.WriteFloat(GameClockAddress(), static_cast<float>(t));
    }
}

void BasicValues::WriteMoney() {
    GameSession& game = m_context.session;
    if (game.IsAttached()) {
        // The sum is formed in a double and saturated once at the end, so large parts cannot
        // overflow on the way.
        const double c = TruncatedPart(boxes.gold, 10000) + TruncatedPart(boxes.silver, 100) +
                         TruncatedPart(boxes.copper, 1);
        game.WriteInt32(MoneyAddress(), SaturatedInt(c));
    }
}

void BasicValues::WriteMaze() {
    GameSession& game = m_context.session;
    if (game.IsAttached()) {
        const double t = WholeSecondsOf(boxes.mazeHours, boxes.mazeMinutes, boxes.mazeSeconds);
        game.WriteFloat(MazeTimeAddress(), static_cast<float>(t));
    }
}

void BasicValues::WriteSprint() {
    GameSession& game = m_context.session;
    if (game.IsAttached()) {
        game.WriteInt32(SprintAddress(), LeadingInt(boxes.sprint));
    }
}

void BasicValues::WriteFlight() {
    GameSession& game = m_context.session;
    if (game.IsAttached()) {
        game.WriteInt32(FlightCounterAddress(), LeadingInt(boxes.flight));
    }
}

// Reads the boxes on each tick, so the held time follows them without setting the lock again.
void BasicValues::MazeLockTick(GameSession& game) {
    // The target is not truncated: 3600 × hours + 60 × minutes + seconds as typed.
    const double target = 3600 * LeadingDouble(boxes.mazeHours) +
                          60 * LeadingDouble(boxes.mazeMinutes) + LeadingDouble(boxes.mazeSeconds);
    const Address at = MazeTimeAddress();
    // A whole-second target in a timer's usual range is exact in a float, so the tolerance lets an
    // unchanged time pass without a write.
    if (std::fabs(static_cast<double>(game.ReadFloat(at)) - target) > 1e-7) {
        game.WriteFloat(at, static_cast<float>(target));
    }
}

}  // namespace tw
