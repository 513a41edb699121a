/*
 * Stores a copy of each logged event with its parameters, so tests can inspect them later, in full
 * or as a plain list of names.
 */
#include "platform/fake_analytics_client.hpp"

namespace vistaloom {

void FakeAnalyticsClient::LogEvent(const std::string& name,
                                   const std::vector<AnalyticsParameter>& parameters) {
    events.push_back({name, parameters});
}

std::vector<std::string> FakeAnalyticsClient::EventNames() const {
    std::vector<std::string> names;
    names.reserve(events.size());
    for (const auto& event : events) {
        names.push_back(event.name);
    }
    return names;
}

}  // namespace vistaloom
