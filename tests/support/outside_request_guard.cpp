#include "support/outside_request_guard.hpp"

#include <pthread.h>

#include <cstdlib>
#include <mutex>

#include "support/loopback_http_server.hpp"

namespace vistaloom {
namespace {

LoopbackHttpServer* installed = nullptr;
// How many of the proxy's requests have been looked at.
std::size_t seen = 0;
// Those not taken by a test, each after the name of the test it came in.
std::vector<std::string> unexpected;

std::vector<std::string> Arrived() {
    std::vector<std::string> requests;
    if (installed == nullptr) {
        return requests;
    }
    const std::vector<LoopbackRequest> all = installed->Requests();
    for (std::size_t i = seen; i < all.size(); ++i) {
        requests.push_back(all[i].method + " " + all[i].target);
    }
    seen = all.size();
    return requests;
}

void PauseProxy() {
    if (installed != nullptr) {
        installed->Pause();
    }
}

void ResumeProxy() {
    if (installed != nullptr) {
        installed->Resume();
    }
}

// Names the test each request came in, so a whole executable's run says which one sent it.
class Attribution : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override {
        for (const std::string& request : Arrived()) {
            unexpected.push_back(std::string(test.test_suite_name()) + "." + test.name() + ": " +
                                 request);
        }
    }
};

}  // namespace

OutsideRequestGuard::OutsideRequestGuard() = default;
OutsideRequestGuard::~OutsideRequestGuard() = default;

void OutsideRequestGuard::SetUp() {
    proxy = std::make_unique<LoopbackHttpServer>();
    installed = proxy.get();
    const std::string address = proxy->Url("");
    // libcurl reads http_proxy in lower case only; the others in either.
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        ::setenv(name, address.c_str(), 1);
    }
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        ::setenv(name, "127.0.0.1,localhost,::1", 1);
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new Attribution);
    // Tests that fork (a store killed mid-write) must not fork while the proxy's thread holds
    // an allocator lock: the child would wait for it for ever.
    static std::once_flag forkHandlers;
    std::call_once(forkHandlers, [] { pthread_atfork(PauseProxy, ResumeProxy, nullptr); });
}

void OutsideRequestGuard::TearDown() {
    for (const std::string& request : Arrived()) {
        unexpected.push_back("after the tests: " + request);
    }
    for (const std::string& request : unexpected) {
        ADD_FAILURE() << "a request for an address beyond loopback (held on this machine) in "
                      << request;
    }
    installed = nullptr;
    proxy.reset();
}

std::vector<std::string> OutsideRequestGuard::Take() {
    return Arrived();
}

}  // namespace vistaloom
