/*
 * Checks that tasks posted from a worker thread run in posting order when drained.
 */
#include "engine/core/main_thread_queue.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace vistaloom {
namespace {

TEST(MainThreadQueue, RunsPostedTasksInOrderAndDefersTasksPostedWhileDraining) {
    MainThreadQueue queue;
    std::vector<int> ran;
    std::thread worker([&] {
        queue.Post([&] { ran.push_back(1); });
        queue.Post([&] {
            ran.push_back(2);
            queue.Post([&] { ran.push_back(3); });
        });
    });
    worker.join();
    // The second task posts a third while draining. That one waits for the next call, so the
    // counts are 2 and then 1.
    EXPECT_EQ(queue.Drain(), 2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace vistaloom
