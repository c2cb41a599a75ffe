/*
 * Checks the conversions between seconds, money and text, then drives the basic values against a
 * simulated game. Values travel from simulated memory through ReadBasicValues into text boxes, and
 * back through the one-shot writes or the lock ticks. Each test that touches memory builds its own
 * SimulatedEditor, which records memory traffic and sounds, so the assertions cover both the
 * resulting value and the accesses that produced it.
 */
#include "memory_editor/core/basic_values/basic_values.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "memory_editor/core/session/value_text.hpp"
#include "tests/memory_editor/simulated_editor.hpp"

namespace tw {
namespace {

// Splitting rounds the largest unit down and keeps the remainders positive: 3725 is 1*3600 + 2*60
// + 5, 1234567 is 123*10000 + 45*100 + 67, and -1 is hour -1 plus 3599 seconds.
TEST(BasicValuesTest, SplitsFloorTimeAndMoney) {
    EXPECT_EQ(SplitTime(3725), (TimeSplit{1, 2, 5}));
    EXPECT_EQ(SplitMoney(1234567), (MoneySplit{123, 45, 67}));
    // A failed read (-1) is split as the boxes would show it.
    EXPECT_EQ(SplitTime(-1), (TimeSplit{-1, 59, 59}));
    // Fractions of an hour or a minute count in full (1.5 h is 5400 s, 2.9 min is 174 s); only the
    // fraction of a second is dropped.
    EXPECT_EQ(WholeSecondsOf("1.5", "2.9", "5.9"), 5400 + 174 + 5);
}

// A damaged clock or timer in the game's memory converts without overflow.
TEST(BasicValuesTest, WholeSecondsOfAnyFloat) {
    EXPECT_EQ(WholeSeconds(3.7f), 3);
    // Rounding goes down, not toward zero: a plain cast would give 0 here.
    EXPECT_EQ(WholeSeconds(-0.5f), -1);
    // Huge finite values are clamped to 10^15 in either direction, since casting a float that does
    // not fit the integer type is undefined behaviour.
    EXPECT_EQ(WholeSeconds(1.15204e34f), 1'000'000'000'000'000);
    EXPECT_EQ(WholeSeconds(-1.15204e34f), -1'000'000'000'000'000);
    // Infinity does not take the clamp limit as large finite values do; it becomes 0, like NaN.
    EXPECT_EQ(WholeSeconds(std::numeric_limits<float>::infinity()), 0);
    EXPECT_EQ(WholeSeconds(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(ValueTextTest, FloatsShowSixSignificantDigits) {
    EXPECT_EQ(FloatText(0.201102f), "0.201102");
    EXPECT_EQ(FloatText(-3.31662f), "-3.31662");
    // Leading zeros are not significant digits, so a small value keeps more decimals than six.
    EXPECT_EQ(FloatText(0.00815825f), "0.00815825");
    EXPECT_EQ(FloatText(9999.0f), "9999");
    EXPECT_EQ(FloatText(-1.0f), "-1");
    EXPECT_EQ(FloatText(3725.9f), "3725.9");
}

TEST(BasicValuesTest, ReadsTheFiveValuesIntoTheBoxes) {
    SimulatedEditor editor;
    BasicValues& basic = editor.core.basicValues;
    basic.ReadBasicValues();
    const BasicValueBoxes& b = basic.boxes;
    EXPECT_EQ((std::vector<std::string>{b.clockHours, b.clockMinutes, b.clockSeconds}),
              (std::vector<std::string>{"1", "2", "5"}));  // 3725.9 s
    EXPECT_EQ((std::vector<std::string>{b.gold, b.silver, b.copper}),
              (std::vector<std::string>{"123", "45", "67"}));
    EXPECT_EQ((std::vector<std::string>{b.mazeHours, b.mazeMinutes, b.mazeSeconds}),
              (std::vector<std::string>{"0", "30", "0"}));
    EXPECT_EQ(b.sprint, "45");
    EXPECT_EQ(b.flight, "37");
    // The whole read plays one sound, not one per value.
    EXPECT_EQ(editor.feedback.sounds, (std::vector<int>{1}));
    EXPECT_TRUE(editor.memory.writes.empty());
}

TEST(BasicValuesTest, DetachedReadChangesNoBoxButPlaysTheSound) {
    SimulatedEditor editor({}, /*attach=*/false);
    // The simulated game holds 123 gold, so a box that was overwritten would no longer show 7.
    editor.core.basicValues.boxes.gold = "7";
    editor.core.basicValues.ReadBasicValues();
    EXPECT_EQ(editor.core.basicValues.boxes.gold, "7");
    EXPECT_EQ(editor.feedback.sounds, (std::vector<int>{1}));
    EXPECT_EQ(editor.memory.calls, 0u);
}

TEST(BasicValuesTest, OneShotWritesTakeEveryBoxOfTheirValue) {
    SimulatedEditor editor;
    BasicValues& basic = editor.core.basicValues;
    basic.ReadBasicValues();
    basic.boxes.gold = "2";  // silver 45 and copper 67 stay
    basic.WriteMoney();
    // The three boxes form one stored number: 2*10000 + 45*100 + 67 = 24567.
    EXPECT_EQ(editor.Int(editor.game.records.moneyValue), 24567);
    basic.WriteTime();  // the boxes as read give back whole seconds
    EXPECT_EQ(editor.Float(editor.game.records.clockValue), 3725.0f);
    // The leading number is used, the trailing text ignored and the fraction cut off, so 33 is
    // written.
    basic.boxes.sprint = "33.9x";
    basic.WriteSprint();
    EXPECT_EQ(editor.Int(editor.game.records.sprintValue), 33);
    // Text that does not start with a number is written as 0 instead of being refused.
    basic.boxes.flight = "abc";
    basic.WriteFlight();
    EXPECT_EQ(editor.Int(editor.game.expected.flightCounterAddress), 0);
    basic.boxes.mazeMinutes = "1";
    basic.WriteMaze();
    EXPECT_EQ(editor.Float(editor.game.records.mazeTimeValue), 60.0f);
}

TEST(BasicValuesTest, LocksWriteOnlyWhenTheValueLeftItsTarget) {
    SimulatedEditor editor;
    BasicValues& basic = editor.core.basicValues;
    const Address sprint = editor.game.records.sprintValue;
    // Starts away from the sprint lock's target of 60, so the first tick has to write.
    editor.SetInt(sprint, 12);
    LockTick(basic.SprintLock(), editor.core.session);
    EXPECT_EQ(editor.Int(sprint), 60);
    EXPECT_EQ(editor.memory.writes, (std::vector<Address>{sprint}));

    // With the record cleared, the second sprint tick must add nothing, as the value is already
    // 60; the flight counter is still off its target of 150 and gets the one write.
    editor.memory.writes.clear();
    LockTick(basic.SprintLock(), editor.core.session);
    LockTick(basic.FlightLock(), editor.core.session);
    EXPECT_EQ(editor.memory.writes,
              (std::vector<Address>{editor.game.expected.flightCounterAddress}));
    EXPECT_EQ(editor.Int(editor.game.expected.flightCounterAddress), 150);

    // The maze target is the three boxes, not truncated.
    basic.boxes.mazeHours = "0";
    // Half a minute and a quarter second give 0.5*60 + 0.25 = 30.25. A float holds this exactly,
    // so the second tick finds the value equal and leaves the write count at 1.
    basic.boxes.mazeMinutes = "0.5";
    basic.boxes.mazeSeconds = "0.25";
    editor.memory.writes.clear();
    LockTick(basic.MazeLock(), editor.core.session);
    EXPECT_EQ(editor.Float(editor.game.records.mazeTimeValue), 30.25f);
    LockTick(basic.MazeLock(), editor.core.session);
    EXPECT_EQ(editor.memory.writes.size(), 1u);
}

TEST(BasicValuesTest, ToggleSwitchesThePeriodWithTheTwoSounds) {
    SimulatedEditor editor;
    Lock& lock = editor.core.basicValues.SprintLock();
    // ToggleLock returns the new state. A period of 0 means the lock is off, and switching on and
    // off play different sounds.
    EXPECT_TRUE(ToggleLock(lock, editor.feedback));
    EXPECT_EQ(lock.PeriodMs(), 1000);
    EXPECT_FALSE(ToggleLock(lock, editor.feedback));
    EXPECT_EQ(lock.PeriodMs(), 0);
    EXPECT_EQ(editor.feedback.sounds, (std::vector<int>{1, 2}));
}

TEST(BasicValuesTest, LockTicksDoNothingWhileDetached) {
    SimulatedEditor editor({}, /*attach=*/false);
    // Runs through the locks of all families, not just the basic values, so a lock that skips the
    // attachment check shows up here.
    for (Lock* lock : editor.core.families.Locks()) {
        LockTick(*lock, editor.core.session);
    }
    EXPECT_EQ(editor.memory.calls, 0u);
}

}  // namespace
}  // namespace tw
