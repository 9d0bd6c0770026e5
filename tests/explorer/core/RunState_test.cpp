#include "core/RunState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quillon;

TEST(RunState, AnOpenDuringARunWaitsAndStopsOnlyWhatCanBeRunAgain)
{
    struct Row {
        const char* name;
        RunKind running;
        OpenTurn expected;
    };
    const Row rows[] = {
        {"nothing runs", RunKind::None, OpenTurn::Now},
        {"a listing runs", RunKind::Listing, OpenTurn::StopThenOpen},
        {"the usage text runs", RunKind::Usage, OpenTurn::StopThenOpen},
        {"an extraction runs", RunKind::Extraction, OpenTurn::AfterRun},
    };
    for (const Row& r : rows) {
        RunState state;
        if (r.running != RunKind::None) {
            ASSERT_TRUE(state.Begin(r.running)) << r.name;
        }
        EXPECT_EQ(state.AskOpen("C:\\a.exe"), r.expected) << r.name;
        EXPECT_FALSE(state.TakeWaitingOpen().has_value()) << r.name << ": taken while the run still goes";
        state.End();
        const std::optional<std::string> next = state.TakeWaitingOpen();
        EXPECT_EQ(next.has_value(), r.running != RunKind::None) << r.name;
        EXPECT_FALSE(state.TakeWaitingOpen().has_value()) << r.name << ": taken twice";
    }
}

TEST(RunState, TheLastOpenAskedWins)
{
    RunState state;
    ASSERT_TRUE(state.Begin(RunKind::Extraction));
    for (const char* path : {"C:\\first.exe", "C:\\second.exe", "C:\\third.exe"})
        EXPECT_EQ(state.AskOpen(path), OpenTurn::AfterRun) << path;
    state.End();
    EXPECT_EQ(state.TakeWaitingOpen(), std::optional<std::string>("C:\\third.exe"));
}

TEST(RunState, ASecondCommandGetsNoTurnWhileOneRuns)
{
    RunState state;
    {
        RunTurn listing(state, RunKind::Listing);
        ASSERT_TRUE(listing);
        for (RunKind other : {RunKind::Listing, RunKind::Usage, RunKind::Extraction}) {
            RunTurn second(state, other);
            EXPECT_FALSE(second) << static_cast<int>(other);
            EXPECT_EQ(state.Kind(), RunKind::Listing) << "a refused turn must not end the one that runs";
        }
    }
    EXPECT_FALSE(state.Busy());
    RunTurn next(state, RunKind::Usage);
    EXPECT_TRUE(next);
}

TEST(RunState, AClosingWindowOpensNothingThatWaited)
{
    RunState state;
    ASSERT_TRUE(state.Begin(RunKind::Listing));
    state.AskOpen("C:\\a.exe");
    state.DropWaitingOpen();
    state.End();
    EXPECT_FALSE(state.TakeWaitingOpen().has_value());
}
