// One remote-configuration value. Values travel as text, whatever kind the service sent; a
// reader asks for the kind it needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace vistaloom {

class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    explicit RemoteConfigValue(std::string valueText) : text(std::move(valueText)) {}
    // An integer value, written in decimal.
    static RemoteConfigValue FromLong(std::int64_t value);

    // The value as sent.
    const std::string& Text() const { return text; }
    // The value as a 64-bit integer: the text must be an optional "-" and decimal digits only,
    // within the 64-bit range. Nothing otherwise (empty, "45.0", "12 hours", too large).
    std::optional<std::int64_t> LongValue() const;

    bool operator==(const RemoteConfigValue& other) const { return text == other.text; }

private:
    std::string text;
};

}  // namespace vistaloom
