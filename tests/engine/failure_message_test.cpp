/*
 * Checks how errors become text for the user: failure_message chooses the sentence by the kind of
 * exception, and Result<void> carries a kind and a message when an operation fails.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "base/result.h"

using namespace zelvaro;

// What an exception tells the user: the engine's own German sentence; for anything else a
// fixed German one, never the library's text.
TEST(FailureMessage, OnlyTheEnginesOwnTextReachesAUser) {
    EXPECT_EQ(failure_message(Failure("Das Jahr 0 liegt außerhalb des berechenbaren Zeitraums.")),
              "Das Jahr 0 liegt außerhalb des berechenbaren Zeitraums.");
    EXPECT_EQ(failure_message(std::bad_alloc()), "Nicht genug Arbeitsspeicher.");
    const std::string unexpected = "Ein unerwarteter interner Fehler ist aufgetreten.";
    try {
        // Real library exceptions are provoked here and caught as std::exception, so the choice
        // has to rest on the object's dynamic type, not on the type of the reference.
        std::optional<int> none;
        (void)none.value();
    } catch (const std::exception& failure) {
        EXPECT_EQ(failure_message(failure), unexpected);
    }
    try {
        (void)std::vector<int>().at(3);
    } catch (const std::exception& failure) {
        EXPECT_EQ(failure_message(failure), unexpected);
    }
    EXPECT_EQ(failure_message(std::runtime_error("stoi")), unexpected);
}

TEST(FailureMessage, ADoneResultAndAFailedOne) {
    // A default-constructed Result<void> already means success; a failed one comes from failure(),
    // which keeps the kind and the message unchanged.
    const Result<void> done;
    EXPECT_TRUE(done);
    const Result<void> failed = Result<void>::failure(ErrorKind::process_start, "Die Programmdatei wurde nicht gefunden.");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.kind(), ErrorKind::process_start);
    EXPECT_EQ(failed.message(), "Die Programmdatei wurde nicht gefunden.");
}
