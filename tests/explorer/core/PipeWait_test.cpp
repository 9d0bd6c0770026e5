#include "core/PipeWait.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace quillon;
using Action = PipeWait::Action;

namespace {

const char* Name(Action a)
{
    switch (a) {
    case Action::Look: return "look";
    case Action::Pump: return "pump";
    case Action::Read: return "read";
    case Action::Spin: return "spin";
    case Action::Sleep1: return "sleep 1";
    case Action::Sleep100: return "sleep 100";
    case Action::CheckExit: return "check exit";
    case Action::CheckAsked: return "check asked";
    case Action::Stop: return "stop";
    case Action::Drained: return "drained";
    }
    return "?";
}

// A scripted pipe and unpacker: before look k, arrivals[k] bytes come into the pipe (none once
// the script is used up); a read takes at most readSize of what waits; the unpacker has ended
// from look endAtLook on (0: never); the run is asked to end at ask askedAt (0: never). The
// clock moves by step microseconds an action, and by what the action takes (a sleep its
// milliseconds, a spin 200 us).
struct Script {
    std::vector<std::uint32_t> arrivals;
    int endAtLook = 0;
    int askedAt = 0;
    std::uint32_t readSize = 4096;
    std::int64_t step = 10;
};

// The actions the policy asks for until it leaves the loop, or the first `most` of them.
std::vector<std::string> Actions(const Script& s, int most = 1000)
{
    PipeWait wait;
    std::int64_t now = 1000000;
    int looks = 0, asks = 0;
    std::uint32_t pipe = 0;
    std::vector<std::string> out;
    while (static_cast<int>(out.size()) < most) {
        const Action a = wait.Next(now);
        out.push_back(Name(a));
        now += s.step;
        switch (a) {
        case Action::Look:
            if (static_cast<std::size_t>(looks) < s.arrivals.size()) pipe += s.arrivals[static_cast<std::size_t>(looks)];
            ++looks;
            wait.Looked(pipe);
            break;
        case Action::Read: {
            const std::uint32_t got = pipe < s.readSize ? pipe : s.readSize;
            pipe -= got;
            wait.ReadGot(got);
            break;
        }
        case Action::CheckExit: wait.Exited(s.endAtLook > 0 && looks >= s.endAtLook); break;
        case Action::CheckAsked: wait.Asked(s.askedAt > 0 && ++asks >= s.askedAt); break;
        case Action::Sleep1: now += 1000; break;
        case Action::Sleep100: now += 100000; break;
        case Action::Spin: now += 200; break;
        case Action::Pump: break;
        case Action::Stop:
        case Action::Drained: return out;
        }
    }
    return out;
}

std::string Join(const std::vector<std::string>& actions, std::size_t from = 0, std::size_t to = std::string::npos)
{
    std::string s;
    for (std::size_t i = from; i < actions.size() && i < to; ++i) s += (i > from ? ", " : "") + actions[i];
    return s;
}

int Count(const std::vector<std::string>& actions, const std::string& what, std::size_t from = 0,
          std::size_t to = std::string::npos)
{
    int n = 0;
    for (std::size_t i = from; i < actions.size() && i < to; ++i) n += actions[i] == what;
    return n;
}

std::size_t Find(const std::vector<std::string>& actions, const std::string& what, std::size_t from = 0)
{
    for (std::size_t i = from; i < actions.size(); ++i)
        if (actions[i] == what) return i;
    return std::string::npos;
}

}

TEST(PipeWait, ScriptedRuns)
{
    struct Row {
        const char* name;
        Script script;
        std::string actions;
    };
    const Row rows[] = {
        {"output, then the end: the pipe is looked at once more before the loop ends",
         Script{{100}, 2, 0},
         "look, pump, read, check asked, look, spin, check exit, check asked, look, drained"},
        {"the end with bytes still waiting: they are read before the loop ends",
         Script{{0, 50}, 1, 0},
         "look, sleep 1, check exit, check asked, look, look, pump, read, check asked, look, drained"},
        {"a stop asked on the first turn leaves at once", Script{{100}, 0, 1},
         "look, pump, read, check asked, stop"},
        {"more than one read holds: the rest is read without looking, asking the exit or pumping again",
         Script{{10000}, 2, 0},
         "look, pump, read, check asked, read, check asked, read, check asked, look, spin, check exit, "
         "check asked, look, drained"},
        {"an unpacker that ends silent", Script{{}, 1, 0},
         "look, sleep 1, check exit, check asked, look, drained"},
    };
    for (const Row& r : rows) EXPECT_EQ(Join(Actions(r.script)), r.actions) << r.name;
}

TEST(PipeWait, AStartingUnpackerIsLookedAtEveryMillisecondThenEvery100)
{
    const std::vector<std::string> actions = Actions(Script{}, 2000);
    EXPECT_EQ(Join(actions, 0, 4), "look, sleep 1, check exit, check asked");
    const std::size_t idle = Find(actions, "sleep 100");
    ASSERT_NE(idle, std::string::npos);
    EXPECT_EQ(Count(actions, "sleep 1", 0, idle), PipeWait::Timing{}.startChecks);
    EXPECT_EQ(Count(actions, "pump", 0, idle), 0) << "no messages while the unpacker has only just started";
    EXPECT_EQ(Join(actions, idle, idle + 3), "sleep 100, pump, check exit") << "the idle pace lets the messages through";
}

TEST(PipeWait, AfterAReadThePipeIsLookedAtAgainAtOnceThenEveryMillisecond)
{
    const std::vector<std::string> actions = Actions(Script{{100}}, 400);
    const std::size_t read = Find(actions, "read");
    const std::size_t idle = Find(actions, "sleep 100");
    ASSERT_NE(idle, std::string::npos);
    // The spell lasts 1000 us; a turn with a spin takes 230 us here.
    EXPECT_EQ(Count(actions, "spin", read, idle), 5);
    EXPECT_EQ(Count(actions, "sleep 1", read, idle), PipeWait::Timing{}.busyChecks);
    EXPECT_LT(Find(actions, "spin", read), Find(actions, "sleep 1", read)) << "the spins come first";
}

TEST(PipeWait, MessagesBeforeAReadAreHandledAtMostEveryInterval)
{
    // Bytes at every look and 1 ms an action: a turn takes 3 or 4 ms, the interval is 5 ms.
    Script s{std::vector<std::uint32_t>(40, 10), 0, 0, 4096, 1000};
    const std::vector<std::string> actions = Actions(s, 160);
    const int reads = Count(actions, "read");
    const int pumps = Count(actions, "pump");
    EXPECT_GT(reads, 20);
    EXPECT_LT(pumps, reads) << "the queue is not checked before every read";
    EXPECT_GE(pumps, reads / 3) << "but again each time the interval has passed";

    s.step = 1;
    EXPECT_EQ(Count(Actions(s, 160), "pump"), 1) << "reads within one interval handle the messages once";
}

TEST(PipeWait, ASilentUnpackerStillLetsACloseThrough)
{
    // Never ends, never writes: the close asked for on an idle turn is seen on that turn.
    const std::vector<std::string> actions = Actions(Script{{}, 0, 115}, 2000);
    ASSERT_GE(actions.size(), 5u);
    EXPECT_EQ(Join(actions, actions.size() - 5), "sleep 100, pump, check exit, check asked, stop");
}
