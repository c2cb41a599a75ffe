#pragma once
// The page "其它": the game clock, the money, the maze "无厌伽蓝"'s time limit, the sprint
// value and the flight counter, shown when "读取数据" is pressed and written when a box
// changes; three locks hold the maze time, the sprint value (60) and the flight counter (150).

#include <cstdint>
#include <string>

#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

// A whole number of seconds split as the time boxes show it (floor division).
struct TimeSplit {
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    friend bool operator==(const TimeSplit&, const TimeSplit&) = default;
};
TimeSplit SplitTime(std::int64_t seconds);
// A time the game keeps as a float, in whole seconds (rounded down); 0 for a value that is no
// number, and held within ±10^15 so that a damaged value converts without overflow.
std::int64_t WholeSeconds(float time);

// A copper count split into gold, silver and copper (floor division).
struct MoneySplit {
    std::int64_t gold = 0;
    std::int64_t silver = 0;
    std::int64_t copper = 0;
    friend bool operator==(const MoneySplit&, const MoneySplit&) = default;
};
MoneySplit SplitMoney(std::int64_t copper);

// Seconds of three time box texts: ⌊3600 × hours⌋ + ⌊60 × minutes⌋ + ⌊seconds⌋, each part
// truncated toward zero on its own.
double WholeSecondsOf(const std::string& hours, const std::string& minutes,
                      const std::string& seconds);

// The texts of the page's boxes (what was last read or typed).
struct BasicValueBoxes {
    std::string clockHours, clockMinutes, clockSeconds;  // "古剑贰时间编辑框1" - 3
    std::string gold, silver, copper;                    // "古剑贰金钱编辑框1" - 3
    std::string mazeHours, mazeMinutes, mazeSeconds;     // "古剑贰迷宫时限编辑框1" - 3
    std::string sprint;                                  // "古剑贰冲刺编辑框1"
    std::string flight;                                  // "古剑贰谗鸡编辑框1"
};

inline constexpr std::int32_t kSprintLockValue = 60;
inline constexpr std::int32_t kFlightLockValue = 150;

class BasicValues final : public FeatureFamily {
  public:
    explicit BasicValues(FamilyContext& context);

    std::string_view Name() const override { return "basic"; }
    std::vector<Lock*> Locks() override { return {&m_mazeLock, &m_sprintLock, &m_flightLock}; }

    BasicValueBoxes boxes;

    // "读取数据": reads the five values into the boxes (nothing while detached), then sound 1.
    void ReadBasicValues();
    // The same reads without the sound (selecting a party member refreshes the page).
    void ShowBasicValues();
    // One-shot writes of the boxes' values (each only while attached).
    void WriteTime();
    void WriteMoney();
    void WriteMaze();
    void WriteSprint();
    void WriteFlight();

    Lock& MazeLock() { return m_mazeLock; }
    Lock& SprintLock() { return m_sprintLock; }
    Lock& FlightLock() { return m_flightLock; }

    // Where the values lie now (chains read afresh).
    Address GameClockAddress();
    Address MoneyAddress();
    Address MazeTimeAddress();
    Address SprintAddress();
    Address FlightCounterAddress();

  private:
    void MazeLockTick(GameSession& game);

    FamilyContext& m_context;
    Lock m_mazeLock;
    Lock m_sprintLock;
    Lock m_flightLock;
};

}  // namespace tw
