/*
 * Checks how a value made by work on another thread reaches the one who takes it. The callable
 * from work() runs on a std::thread that is joined before take(), so no result depends on timing.
 * A table of cases covers the ways the work can end, and a separate test covers two hand-outs in a
 * row.
 */
#include "ui/MadeAhead.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

enum class Work { RunOnAThread, DroppedUnrun, Failed, NoneHandedOut };

struct MadeAheadCase {
    const char* name;
    Work work;
    bool valueTaken;
};

class MadeAheadTest : public ::testing::TestWithParam<MadeAheadCase> {};

TEST_P(MadeAheadTest, TheValueIsTakenOnceOrNotAtAll) {
    ui::MadeAhead<int> ahead;
    switch (GetParam().work) {
    case Work::RunOnAThread:
        std::thread(ahead.work([] { return 42; })).join();
        break;
    case Work::DroppedUnrun:
        ahead.work([] { return 42; }); // the thread was never started
        break;
    case Work::Failed:
        // An exception leaving a thread's function ends the whole process, so the callable from
        // work() has to catch it itself; take() then finds no value.
        std::thread(ahead.work([]() -> int { throw std::runtime_error("no picture"); })).join();
        break;
    case Work::NoneHandedOut:
        break;
    }
    const std::optional<int> first = ahead.take();
    EXPECT_EQ(first.has_value(), GetParam().valueTaken);
    if (first) {
        EXPECT_EQ(*first, 42);
    }
    EXPECT_FALSE(ahead.take().has_value()); // taken once only
    EXPECT_FALSE(ahead.pending());
}

INSTANTIATE_TEST_SUITE_P(Cases, MadeAheadTest,
                         ::testing::Values(MadeAheadCase{"RunOnAThread", Work::RunOnAThread, true},
                                           MadeAheadCase{"DroppedUnrun", Work::DroppedUnrun, false},
                                           MadeAheadCase{"Failed", Work::Failed, false},
                                           MadeAheadCase{"NoneHandedOut", Work::NoneHandedOut,
                                                         false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second hand-out replaces the first: the value taken is the last work's.
TEST(MadeAheadTest, TheLastWorkHandedOutIsTheOneTaken) {
    ui::MadeAhead<int> ahead;
    std::function<void()> first = ahead.work([] { return 1; });
    std::function<void()> second = ahead.work([] { return 2; });
    // The replaced work still runs to its end, but its 1 must not turn up in take().
    std::thread(first).join();
    std::thread(second).join();
    EXPECT_EQ(ahead.take(), 2);
}

} // namespace
