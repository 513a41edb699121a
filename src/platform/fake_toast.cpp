/*
 * Appends messages to a list and reads back its end.
 */
#include "platform/fake_toast.hpp"

namespace vistaloom {

void FakeToast::Show(const std::string& message) {
    messages.push_back(message);
}

std::string FakeToast::Last() const {
    return messages.empty() ? std::string() : messages.back();
}

}  // namespace vistaloom
