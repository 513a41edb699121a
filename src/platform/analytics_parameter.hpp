// One parameter of an analytics event: a name and a value of one of three kinds. 32-bit integers
// travel as 64-bit integers and 32-bit floats as doubles.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace vistaloom {

enum class EAnalyticsParameterKind { Long = 0, Double = 1, String = 2 };

class AnalyticsParameter {
public:
    // An integer parameter.
    AnalyticsParameter(std::string parameterName, std::int64_t number);
    AnalyticsParameter(std::string parameterName, int number);
    // A floating-point parameter.
    AnalyticsParameter(std::string parameterName, double number);
    AnalyticsParameter(std::string parameterName, float number);
    // A text parameter.
    AnalyticsParameter(std::string parameterName, std::string text);
    AnalyticsParameter(std::string parameterName, const char* text);

    // The parameter's name (names may repeat within an event).
    const std::string& Name() const { return name; }
    // Which of the three kinds the value is.
    EAnalyticsParameterKind Kind() const;
    // The value of a Long parameter; 0 for another kind.
    std::int64_t LongValue() const;
    // The value of a Double parameter; 0 for another kind.
    double DoubleValue() const;
    // The value of a String parameter; empty for another kind.
    std::string StringValue() const;

    // Same name, same kind and same value.
    bool operator==(const AnalyticsParameter& other) const;

private:
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

}  // namespace vistaloom
