// The analytics service as the game sees it: named events, each with an ordered list of typed
// parameters (names may repeat). Delivery is the client's business; logging never blocks.
// Implementations: JsonlAnalyticsClient (desktop) and FakeAnalyticsClient (records, for tests).
#pragma once

#include <string>
#include <vector>

#include "platform/analytics_parameter.hpp"

namespace vistaloom {

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    // Logs one event with its parameters in the given order.
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace vistaloom
