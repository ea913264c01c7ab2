/*
 * Drives the process-wide log and observes it through scoped listeners. A LogCapture or
 * LogListener starts receiving lines when constructed and stops when destroyed, so block scopes in
 * these tests decide who hears what. The console level is shared by the whole process. Tests that
 * change it set it back to Info, the level at which KnowsWhichLevelsAnyoneWants expects to start.
 */
#include "platform/base/log_listener.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace Base {
namespace {

TEST(Log, CaptureRecordsLinesOfItsLevelsWhileAlive) {
    LogCapture all;
    {
        LogCapture errors(LogLevel::Error);
        Log::Debug("d{}", 1);
        Log::Info("loaded {} heroes", 12);
        Log::Warn("slow frame {:.1f} ms", 20.25);
        Log::Error("missing text {}", "HOME_TITLE");
        // ASSERT rather than EXPECT, because the next lines index element 0 and must not run on an
        // empty vector.
        ASSERT_EQ(errors.Lines().size(), 1u);
        EXPECT_EQ(errors.Lines()[0].text, "missing text HOME_TITLE");
        EXPECT_FALSE(errors.Lines()[0].caught);
    }
    Log::Error("after");
    auto lines = all.Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].level, LogLevel::Debug);
    EXPECT_EQ(lines[1].text, "loaded 12 heroes");
    // 20.25 is exact in binary, so one decimal is a true tie and goes to the even digit, 20.2.
    EXPECT_EQ(lines[2].text, "slow frame 20.2 ms");
    EXPECT_EQ(all.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(all.Contains("HOME_TITLE"));
    EXPECT_FALSE(all.Contains("nothing like it"));
}

TEST(Log, KnowsWhichLevelsAnyoneWants) {
    EXPECT_FALSE(Log::Wanted(LogLevel::Debug)) << "the console starts at Info";
    EXPECT_TRUE(Log::Wanted(LogLevel::Info));
    {
        LogCapture debug(LogLevel::Debug);
        EXPECT_TRUE(Log::Wanted(LogLevel::Debug));
    }
    // Debug was wanted only on behalf of the capture, which has just been destroyed.
    EXPECT_FALSE(Log::Wanted(LogLevel::Debug));
    Log::SetConsoleLevel(LogLevel::Error);
    EXPECT_FALSE(Log::Wanted(LogLevel::Warn));
    Log::SetConsoleLevel(LogLevel::Info);
}

TEST(Log, CaughtExceptionsReachErrorListenersMarked) {
    LogCapture errors(LogLevel::Error);
    try {
        throw std::runtime_error("bad bundle");
    } catch (const std::exception& e) {
        ReportCaught(e, "loading");
    }
    ReportCaughtUnknown("tween");
    auto lines = errors.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "loading: bad bundle");
    EXPECT_TRUE(lines[0].caught);
    EXPECT_EQ(lines[1].text, "tween: an exception of unknown type");
}

TEST(Log, ListenerThatLogsOrThrowsDoesNotLoopOrStopOthers) {
    int calls = 0;
    LogListener noisy([&](const LogLine&) {
        // The nested line must not come back to this listener, or it would recurse without end;
        // calls staying at 1 shows that.
        ++calls;
        Log::Error("from inside a listener");
        throw std::runtime_error("listener fault");
    });
    LogCapture capture;
    Log::Info("one");
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(capture.Lines().size(), 1u) << "the line logged inside a listener went to the console only";
    EXPECT_EQ(capture.Lines()[0].text, "one");
}

TEST(Log, LinesFromManyThreadsAllArriveWhateverTheConsoleShows) {
    Log::SetConsoleLevel(LogLevel::Error);
    LogCapture capture(LogLevel::Warn);
    std::vector<std::thread> threads;
    threads.reserve(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) Log::Warn("thread {} line {}", t, i);
        });
    }
    // Joining first means every line has been logged before the count: 4 threads of 200 lines make
    // 800.
    for (auto& thread : threads) thread.join();
    Log::SetConsoleLevel(LogLevel::Info);
    EXPECT_EQ(capture.Count(LogLevel::Warn), 800u);
}

}  // namespace
}  // namespace Base
