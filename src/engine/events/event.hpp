// Multicast callback. Adding and removing replace the listener list as a whole; an announcement
// runs over the list as it stood when the announcement began. So a listener may add or remove
// listeners (itself included) while being called: one added during an announcement is first called
// by the next one, and one removed during an announcement still runs in that announcement if it
// had not run yet (it was in the snapshot). Listeners run in the order they were added.
//
// A copy starts with no listeners. A listener is a closure over whatever it was added for, and
// nothing can point a closure at other objects: the copy World::Instantiate makes of a template's
// button would otherwise call into the template. A clone's listeners are added to the clone, by
// whoever made it or by its own components when they wake.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace vistaloom {

// Identifies one added listener; 0 is never issued.
using EventHandle = std::uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event(Event&&) noexcept = default;
    Event& operator=(const Event&) = delete;
    Event& operator=(Event&&) noexcept = default;

    // Adds a listener at the end; returns the handle that removes it.
    EventHandle Add(Listener listener) {
        auto next = std::make_shared<List>(listeners ? *listeners : List{});
        const EventHandle handle = nextHandle++;
        next->push_back(Entry{handle, std::move(listener)});
        listeners = std::move(next);
        return handle;
    }

    // Removes the listener with this handle; false when it is not (or no longer) added.
    bool Remove(EventHandle handle) {
        if (!listeners) {
            return false;
        }
        const auto at =
            std::find_if(listeners->begin(), listeners->end(),
                         [handle](const Entry& entry) { return entry.handle == handle; });
        if (at == listeners->end()) {
            return false;
        }
        // Handles are unique: the new list is the old one without that entry.
        auto next = std::make_shared<List>(listeners->begin(), at);
        next->insert(next->end(), std::next(at), listeners->end());
        listeners = next->empty() ? nullptr : std::move(next);
        return true;
    }

    // Calls every listener of the current list, in the order added.
    void Announce(Args... args) const {
        const std::shared_ptr<const List> snapshot = listeners;
        if (!snapshot) {
            return;
        }
        for (const Entry& entry : *snapshot) {
            entry.listener(args...);
        }
    }

    // Same as Announce.
    void Invoke(Args... args) const { Announce(args...); }

    // Removes every listener.
    void Clear() { listeners = nullptr; }

    // Number of listeners added and not removed.
    std::size_t Count() const { return listeners ? listeners->size() : 0; }

private:
    struct Entry {
        EventHandle handle;
        Listener listener;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> listeners;
    EventHandle nextHandle = 1;
};

}  // namespace vistaloom
