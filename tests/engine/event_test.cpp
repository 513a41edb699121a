/*
 * Checks how Event keeps and calls its listeners: order, arguments, removal by handle, copying,
 * moving, and changes made during a call. The tests add lambdas that record into locals, announce,
 * then compare the record. Invoke runs the same list as Announce.
 */
#include "engine/events/event.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vistaloom {
namespace {

TEST(Event, ListenersRunInTheOrderAddedWithTheArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.Add([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    const EventHandle b =
        event.Add([&](int n, const std::string&) { calls.push_back("b" + std::to_string(n)); });
    event.Add([&](int, const std::string& s) { calls.push_back("c" + s); });
    event.Announce(1, "x");
    EXPECT_TRUE(event.Remove(b));
    // A handle works once; the listener is already gone, so Remove returns false.
    EXPECT_FALSE(event.Remove(b));
    event.Invoke(2, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1", "cx", "a2y", "cy"}));
    EXPECT_EQ(event.Count(), 2u);
    event.Clear();
    event.Announce(3, "z");
    EXPECT_EQ(calls.size(), 5u);
}

TEST(Event, ACopyStartsWithoutListenersAndAMoveTakesThem) {
    Event<> event;
    int calls = 0;
    event.Add([&calls] { ++calls; });
    const Event<> copy = event;
    copy.Announce();
    EXPECT_EQ(copy.Count(), 0u);
    const Event<> moved = std::move(event);
    moved.Announce();
    // The copy's Announce ran nothing, so this single call came from the moved event.
    EXPECT_EQ(calls, 1);
}

TEST(Event, AnAnnouncementRunsOnTheListAsItBegan) {
    Event<> event;
    std::vector<std::string> calls;
    EventHandle self = 0;
    EventHandle later = 0;
    self = event.Add([&] {
        calls.push_back("self");
        event.Remove(self);   // removing itself mid-call is safe
        event.Remove(later);  // still runs this time: it was in the snapshot
        event.Add([&] { calls.push_back("added"); });  // first runs next time
    });
    later = event.Add([&] { calls.push_back("later"); });
    event.Announce();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "later"}));
    calls.clear();
    // Both first listeners are gone by now, leaving the one added mid-announcement.
    event.Announce();
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(Event, ALocalEventMayDieInsideItsOwnAnnouncement) {
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    // Destroys the Event while it is announcing. The second listener must still run, so the
    // running list cannot live only inside the Event.
    event->Add([&] { event.reset(); });
    event->Add([&] { ++calls; });
    event->Announce();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace vistaloom
