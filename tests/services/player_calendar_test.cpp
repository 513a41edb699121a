/*
 * Checks which day the calendar calls today: the server's, read from the Date header of an
 * internet check, or the device's while no server time is known. A test scripts the fake client's
 * response, runs Frame to let the check happen and compares the date text; the device clock is set
 * by hand. The last test reads the real system clock instead.
 */
#include "services/player_calendar.hpp"

#include <gtest/gtest.h>

#include "engine/core/main_thread_queue.hpp"
#include "engine/scene/world.hpp"
#include "platform/device_clock.hpp"
#include "platform/fake_http_client.hpp"
#include "services/internet_checker.hpp"

namespace vistaloom {
namespace {

constexpr const char* PAGE = "https://public.example/";
constexpr DeviceClock::Seconds HOUR = 3600;

HttpResponse Dated(int status, const char* date) {
    HttpResponse response;
    response.status = status;
    response.headers.emplace_back("Date", date);
    return response;
}

class PlayerCalendarTest : public ::testing::Test {
protected:
    PlayerCalendarTest() {
        World::ResetStatics();
        GameObject& object = world.CreateGameObject("Internet Checker");
        checker = &object.AddComponent<InternetChecker>();
        checker->http = &fake;
        checker->publicAddress = PAGE;
        checker->makerAddress = PAGE;
        calendar = &object.AddComponent<PlayerCalendar>();
        calendar->checker = checker;
        calendar->device = &device;
        // The device's clock is years off: 2030-06-01 12:00 UTC.
        device.now = 1906545600;
    }
    ~PlayerCalendarTest() override { World::ResetStatics(); }

    void Frame(float seconds = 0.1f) {
        // Work is drained before and after the world's frame, so what the frame itself queues has
        // run before the test looks at the date.
        queue.Drain();
        world.Frame(seconds);
        queue.Drain();
    }
    std::string Today() const {
        const CalendarDay day = calendar->Today();
        return std::to_string(day.Year()) + " " + day.ShortLabel();
    }

    World world;
    MainThreadQueue queue;
    FakeHttpClient fake{queue};
    FakeDeviceClock device;
    InternetChecker* checker = nullptr;
    PlayerCalendar* calendar = nullptr;
};

TEST_F(PlayerCalendarTest, TheServersTimeIsPreferredReadInTheDevicesZoneAndKeepsRunning) {
    fake.SetResponse(PAGE, Dated(200, "Thu, 24 Dec 2026 23:30:00 GMT"));
    EXPECT_EQ(Today(), "2030 Jun 1");
    Frame();
    EXPECT_EQ(Today(), "2026 Dec 24");
    // 23:30 UTC is 00:30 on the 25th at +1 h, but 13:30 on the 24th at -10 h.
    device.utcOffset = HOUR;
    EXPECT_EQ(Today(), "2026 Dec 25");
    device.utcOffset = -10 * HOUR;
    EXPECT_EQ(Today(), "2026 Dec 24");

    // Offline from now on: the last server time read moves on with the real time.
    device.utcOffset = 0;
    // The 2015 date of an error response must not be taken: 23:30 plus the one-hour frame gives
    // 00:30 on the 25th.
    fake.SetResponse(PAGE, Dated(503, "Thu, 01 Jan 2015 00:00:00 GMT"));
    Frame(static_cast<float>(HOUR));
    EXPECT_FALSE(checker->IsInternetAvailable());
    EXPECT_EQ(Today(), "2026 Dec 25");
}

TEST_F(PlayerCalendarTest, WithoutAServerTimeTheDevicesLocalDateCounts) {
    fake.SetResponse(PAGE, Dated(200, "not a date"));
    Frame();
    EXPECT_EQ(Today(), "2030 Jun 1");
    device.now += 11 * HOUR + 30 * 60;  // 23:30 UTC
    device.utcOffset = HOUR;
    EXPECT_EQ(Today(), "2030 Jun 2");
    calendar->checker = nullptr;
    EXPECT_EQ(Today(), "2030 Jun 2");
}

TEST(SystemDeviceClockTest, ReadsTheZonesOffset) {
    const SystemDeviceClock clock;
    EXPECT_GT(clock.NowUtc(), 1767225600);  // after 2026-01-01
    // POSIX counts TZ offsets westwards, so UTC-10 lies ten hours east of UTC and the result is
    // +36000.
    setenv("TZ", "UTC-10", 1);
    tzset();
    EXPECT_EQ(clock.UtcOffsetAt(clock.NowUtc()), 10 * HOUR);
    unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace vistaloom
