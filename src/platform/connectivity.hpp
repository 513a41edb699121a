// Whether the internet is reachable, as last measured: read when an advert fails, to tell "no
// advert to show" from "no connection". InternetChecker measures it; FakeConnectivity is set by
// tests.
#pragma once

namespace vistaloom {

class Connectivity {
public:
    virtual ~Connectivity() = default;

    // Result of the last completed check; false before the first one.
    virtual bool IsInternetAvailable() const = 0;
};

// The test double: answers what the test set.
class FakeConnectivity : public Connectivity {
public:
    bool available = true;

    bool IsInternetAvailable() const override { return available; }
};

}  // namespace vistaloom
