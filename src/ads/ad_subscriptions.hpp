// The network notifications one ad component listens to, so they can all be removed together
// when it is destroyed (the network may serve later scenes).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/events/event.hpp"

namespace vistaloom {

class AdSubscriptions {
public:
    // Adds `listener` to `event` and keeps the way to remove it.
    template <class Listener, class... Args>
    void Add(Event<Args...>& event, Listener&& listener) {
        const EventHandle handle = event.Add(std::forward<Listener>(listener));
        removers.push_back([&event, handle] { event.Remove(handle); });
    }
    // Removes every listener added so far.
    void Clear() {
        for (const auto& remove : removers) {
            remove();
        }
        removers.clear();
    }

private:
    std::vector<std::function<void()>> removers;
};

}  // namespace vistaloom
