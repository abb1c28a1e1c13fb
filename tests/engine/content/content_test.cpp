/*
 * Checks how content made ahead of its use meets the first request for it, and how a failed file
 * read is classed for the player. CacheAhead files a maker under a key, and a later Cached with
 * that key takes its result, or its exception, in place of running its own maker. ClearCache drops
 * what was made ahead. The makers return different numbers, so the value that comes out tells
 * which of them ran.
 */
#include "engine/content/content.h"

#include <atomic>
#include <cerrno>

#include "support/engine_test.h"

namespace Wexmoral {
namespace {

using ContentCache = EngineTest;

struct Made {
    int value;
};

TEST_F(ContentCache, WhatIsMadeAheadIsWhatTheFirstUseFinds) {
    // Atomic so that a maker may count from another thread; it is read only after Cached has
    // handed over the result.
    std::atomic<int> madeAhead = 0;
    Content::Get().CacheAhead<const Made>("table", [&] {
        ++madeAhead;
        return std::make_shared<const Made>(7);
    });
    // The key is already taken, so this maker must be dropped: were it run, the count would be 2
    // or the value 8.
    Content::Get().CacheAhead<const Made>("table", [&] {
        ++madeAhead;
        return std::make_shared<const Made>(8);
    });
    // Gives 0 so that a needless call shows up as a wrong value.
    const auto unexpected = [] { return std::make_shared<const Made>(0); };
    const auto first = Content::Get().Cached<const Made>("table", unexpected);
    EXPECT_EQ(first->value, 7);
    EXPECT_EQ(madeAhead, 1) << "once on its way, it is not started again";
    // Compares the pointers, so a second object holding the same 7 would fail.
    EXPECT_EQ(Content::Get().Cached<const Made>("table", unexpected), first);

    Content::Get().CacheAhead<const Made>("table", [&] {
        ++madeAhead;
        return std::make_shared<const Made>(9);
    });
    EXPECT_EQ(Content::Get().Cached<const Made>("table", unexpected), first) << "nor once it is cached";
    EXPECT_EQ(madeAhead, 1);
}

TEST_F(ContentCache, AFaultMadeAheadIsThrownAtTheFirstUseAndTheNextMakesItsOwn) {
    // The return type is spelled out because a body that only throws would be deduced to return
    // void.
    Content::Get().CacheAhead<const Made>("damaged",
                                          []() -> std::shared_ptr<const Made> { throw ContentError("damaged"); });
    const auto own = [] { return std::make_shared<const Made>(3); };
    // Hands over the stored fault, which is used up by this: the next call finds nothing under the
    // key, runs its own maker and gets 3.
    EXPECT_THROW(Content::Get().Cached<const Made>("damaged", own), ContentError);
    EXPECT_EQ(Content::Get().Cached<const Made>("damaged", own)->value, 3);
}

TEST_F(ContentCache, ChangedFilesForgetWhatWasMadeAhead) {
    Content::Get().CacheAhead<const Made>("table", [] { return std::make_shared<const Made>(1); });
    Content::Get().ClearCache();
    // The same key must yield 2; a 1 would be content made from the files as they were before the
    // change.
    EXPECT_EQ(Content::Get().Cached<const Made>("table", [] { return std::make_shared<const Made>(2); })->value, 2);
}

// What the start-up tells the player comes from this: only what the system was short of may pass on a second try.
TEST(ContentFaults, TellWhetherTryingAgainCanGoOtherwise) {
    const struct {
        FileReadFailure failure;
        // The errno of the failed read, 0 where the system gave none. It matters for Unreadable,
        // whose fault goes from Damaged through Refused and Transient to Unknown with this number
        // alone.
        int systemError;
        ContentFault fault;
    } cases[] = {
        {FileReadFailure::Missing, 0, ContentFault::Damaged},
        {FileReadFailure::TooLarge, 0, ContentFault::Damaged},
        {FileReadFailure::Unreadable, 0, ContentFault::Damaged},
        {FileReadFailure::Unreadable, EISDIR, ContentFault::Damaged},
        {FileReadFailure::Unreadable, EACCES, ContentFault::Refused},
        {FileReadFailure::Unreadable, EPERM, ContentFault::Refused},
        {FileReadFailure::Unreadable, EIO, ContentFault::Transient},
        {FileReadFailure::Unreadable, EMFILE, ContentFault::Transient},
        {FileReadFailure::Unreadable, ENOMEM, ContentFault::Transient},
        {FileReadFailure::Unreadable, EXDEV, ContentFault::Unknown},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(FaultOf({.failure = test.failure, .systemError = test.systemError}), test.fault) << test.systemError;
    }
}

} // namespace
} // namespace Wexmoral
