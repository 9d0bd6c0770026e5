/*
 * Checks the rules that let one command run at a time, keep an open request until the run is over
 * and hold back a close while anything is active. The usual path is Begin, AskOpen, End, then
 * TakeWaitingOpen, which hands out the stored path once. RunTurn wraps Begin and End in a scope,
 * and RunFlags keeps the stop and abort requests and the result of a single run.
 */
#include "core/RunState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quillon;

// A listing or usage run is stopped to make way, while an extraction is left to finish. With
// nothing running the answer is Now and no path is stored, so there is nothing to take later.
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
        // Also reached in the row where no run began, so End has to be harmless on an idle state.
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
        // The turn ends with the inner block, which is what makes the state idle for the Busy
        // check after it. Each refused turn is destroyed at the end of its pass, so the next
        // pass's Kind check also covers that destructor.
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
    // The drop comes while the run still goes; the later End must not bring the path back.
    state.DropWaitingOpen();
    state.End();
    EXPECT_FALSE(state.TakeWaitingOpen().has_value());
}

TEST(RunFlags, ARunClearsWhatTheLastOneLeftAndASecondOneChangesNothing)
{
    RunFlags flags;
    ASSERT_TRUE(flags.Start());
    flags.AskAbort();
    flags.Finish(true);
    EXPECT_FALSE(flags.Running());
    EXPECT_TRUE(flags.AbortAsked()) << "the caller sees that its run was asked to end";

    // Start resets the result too: the run before finished with true, yet LastRunOk is false
    // straight after.
    ASSERT_TRUE(flags.Start());
    EXPECT_FALSE(flags.EndAsked()) << "a stale ask is cleared when the next run starts";
    EXPECT_FALSE(flags.LastRunOk());
    flags.AskStop();
    EXPECT_FALSE(flags.Start()) << "one run at a time";
    EXPECT_TRUE(flags.Running());
    EXPECT_TRUE(flags.StopAsked()) << "the flags belong to the run that goes on";
    flags.Finish(false);
    EXPECT_FALSE(flags.LastRunOk());
}

// A handler depth of 1 is the closing handler itself; 2 means another one is still below it on the
// stack.
TEST(RunState, ACloseWaitsUntilNothingIsActive)
{
    struct Row {
        const char* name;
        bool running, command, pump;
        int handlerDepth;
        bool now;
    };
    const Row rows[] = {
        {"nothing active", false, false, false, 1, true},
        {"an unpacker runs", true, false, false, 1, false},
        {"a command has the turn", false, true, false, 1, false},
        {"inside a pump", false, false, true, 1, false},
        {"inside another handler of the window", false, false, false, 2, false},
    };
    for (const Row& r : rows) {
        RunState state;
        if (r.running) state.Flags().Start();
        if (r.command) state.Begin(RunKind::Extraction);
        if (r.pump) state.EnterPump();
        // Asked before the close, so that in the rows with a command the closing has a waiting
        // path to discard.
        state.AskOpen("C:\\a.exe");
        EXPECT_EQ(state.CloseNow(r.handlerDepth), r.now) << r.name;
        EXPECT_EQ(state.ClosePending(), !r.now) << r.name;
        EXPECT_FALSE(state.TakeDueClose(r.handlerDepth)) << r.name << ": due while still active";
        if (r.running) state.Flags().Finish(false);
        state.End();
        if (r.pump) state.LeavePump();
        EXPECT_FALSE(state.TakeWaitingOpen().has_value()) << r.name << ": a closing window opens nothing";
        // Depth 1 stands for the outer handler having returned. A close that was granted at once
        // leaves nothing pending, so the first row gets false here.
        EXPECT_EQ(state.TakeDueClose(1), !r.now) << r.name;
        EXPECT_FALSE(state.TakeDueClose(1)) << r.name << ": taken twice";
    }
}
