// Keeps a test process's web requests on this machine. It makes a server of its own on 127.0.0.1
// the web proxy of the process (libcurl reads the proxy variables for every transfer; loopback is
// exempt, so LoopbackHttpServer peers answer as usual): a request for any other address reaches
// that server instead, is answered with a refusal and fails the run at its end, naming the test
// and the address asked for. Nothing is sent beyond loopback, whatever the machine's network.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vistaloom {

class LoopbackHttpServer;

class OutsideRequestGuard : public ::testing::Environment {
public:
    OutsideRequestGuard();
    ~OutsideRequestGuard() override;

    void SetUp() override;
    void TearDown() override;

    // The requests for outside addresses that reached the guard during the running test
    // ("CONNECT host:443" for https, "GET http://host/path" for http), which then fail nothing.
    static std::vector<std::string> Take();

private:
    std::unique_ptr<LoopbackHttpServer> proxy;
};

}  // namespace vistaloom
