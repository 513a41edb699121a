// The toast's test double: remembers every message in the order shown.
#pragma once

#include <string>
#include <vector>

#include "platform/toast.hpp"

namespace vistaloom {

class FakeToast : public Toast {
public:
    void Show(const std::string& message) override;

    // Every message so far, oldest first.
    const std::vector<std::string>& Messages() const { return messages; }
    // The latest message, or empty.
    std::string Last() const;

private:
    std::vector<std::string> messages;
};

}  // namespace vistaloom
