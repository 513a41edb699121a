#include "platform/remote_config_value.hpp"

#include <charconv>

namespace vistaloom {

RemoteConfigValue RemoteConfigValue::FromLong(std::int64_t value) {
    return RemoteConfigValue(std::to_string(value));
}

std::optional<std::int64_t> RemoteConfigValue::LongValue() const {
    // from_chars takes no "+" and no spaces, exactly the strict form wanted here.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace vistaloom
