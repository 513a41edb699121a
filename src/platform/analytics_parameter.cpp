/*
 * Keeps a parameter as a name and a variant whose active alternative is the kind. The constructors
 * widen the smaller number types to the stored ones, and the readers return zero or an empty text
 * when asked for another kind, where std::get would throw.
 */
#include "platform/analytics_parameter.hpp"

#include <utility>

namespace vistaloom {

AnalyticsParameter::AnalyticsParameter(std::string parameterName, std::int64_t number)
    : name(std::move(parameterName)), value(number) {}

AnalyticsParameter::AnalyticsParameter(std::string parameterName, int number)
    : name(std::move(parameterName)), value(static_cast<std::int64_t>(number)) {}

AnalyticsParameter::AnalyticsParameter(std::string parameterName, double number)
    : name(std::move(parameterName)), value(number) {}

AnalyticsParameter::AnalyticsParameter(std::string parameterName, float number)
    : name(std::move(parameterName)), value(static_cast<double>(number)) {}

AnalyticsParameter::AnalyticsParameter(std::string parameterName, std::string text)
    : name(std::move(parameterName)), value(std::move(text)) {}

// The text must not be null, since a std::string is built from it.
AnalyticsParameter::AnalyticsParameter(std::string parameterName, const char* text)
    : name(std::move(parameterName)), value(std::string(text)) {}

EAnalyticsParameterKind AnalyticsParameter::Kind() const {
    // The enum's numbers follow the variant's order: int64_t 0, double 1, string 2. Reordering one
    // without the other would report wrong kinds.
    return static_cast<EAnalyticsParameterKind>(value.index());
}

std::int64_t AnalyticsParameter::LongValue() const {
    const auto* number = std::get_if<std::int64_t>(&value);
    return number != nullptr ? *number : 0;
}

double AnalyticsParameter::DoubleValue() const {
    const auto* number = std::get_if<double>(&value);
    return number != nullptr ? *number : 0.0;
}

std::string AnalyticsParameter::StringValue() const {
    const auto* text = std::get_if<std::string>(&value);
    return text != nullptr ? *text : std::string();
}

bool AnalyticsParameter::operator==(const AnalyticsParameter& other) const {
    // Variants are equal only with the same alternative active, so a Long 1 and a Double 1.0
    // differ.
    return name == other.name && value == other.value;
}

}  // namespace vistaloom
