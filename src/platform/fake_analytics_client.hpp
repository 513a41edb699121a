// Test double of the analytics client: keeps every logged event, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/analytics_client.hpp"

namespace vistaloom {

struct RecordedAnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

class FakeAnalyticsClient : public AnalyticsClient {
public:
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;

    // Every event logged so far, oldest first.
    const std::vector<RecordedAnalyticsEvent>& Events() const { return events; }
    // Names of the events logged so far, oldest first.
    std::vector<std::string> EventNames() const;
    // Forgets the events logged so far.
    void Clear() { events.clear(); }

private:
    std::vector<RecordedAnalyticsEvent> events;
};

}  // namespace vistaloom
