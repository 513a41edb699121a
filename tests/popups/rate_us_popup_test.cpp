/*
 * Plays wins in a game and checks when RateUsPopup asks the review service for a ticket and when
 * it launches the review. The request goes out on a win; the launch follows when the game moves to
 * the next picture, with the ticket if it has arrived by then. FakeReviewService records both and
 * can fail or hold them.
 */
#include "popups/rate_us_popup.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/game_fixture.hpp"
#include "platform/fake_review_service.hpp"
#include "support/log_capture.hpp"

namespace vistaloom::testing {
namespace {

// The review request over a Game controller whose record has played `played` pictures before
// the next win; the request listens to that win after the played counter, as in the scene.
class RateUsPopupTest : public GameFixture {
protected:
    void Start(int played) {
        Catalogue({{"Lessons", 0, 3}, {"Sea Life", 1, 30}});
        AcceptTerms();
        // Set before Launch, when rateUs does not point at this game's component yet. That works
        // because the lambda captures this and reads rateUs only when a win calls it.
        winListeners = {[this] { rateUs->Init(); }};
        Launch();
        rateUs = &world->CreateGameObject("Rate Us").AddComponent<RateUsPopup>();
        rateUs->reviewManager = &review;
        // The next win adds one to this count, so Start(9) makes it the tenth.
        game->PlayerData().playerStats.SetLevelsPlayedCount(played);
    }

    // A win, then the frames the request needs.
    void WinAndSettle() {
        Win();
        Frames(2);
    }

    RateUsPopup* rateUs = nullptr;
    FakeReviewService review;
};

TEST_F(RateUsPopupTest, OnlyTheTenthAndFiftiethWinAskForAReview) {
    struct Case {
        int playedBefore;
        bool asks;
    };
    for (const Case c :
         {Case{8, false}, Case{9, true}, Case{10, false}, Case{48, false}, Case{49, true}}) {
        SCOPED_TRACE(::testing::Message() << "win number " << c.playedBefore + 1);
        // One fixture serves all rows, so the fake is reset each time; otherwise the request made
        // after 9 would still be counted in the row for 10, which expects none.
        review = FakeReviewService();
        Start(c.playedBefore);
        WinAndSettle();
        EXPECT_EQ(review.requests, c.asks ? 1 : 0);
        EXPECT_EQ(Game::OnNext.Count(), c.asks ? 2u : 1u) << "the rays and, asked, Launch";
        game->Next();
        Frames(2);
        EXPECT_EQ(review.launches.size(), c.asks ? 1u : 0u);
    }
}

TEST_F(RateUsPopupTest, TheLaunchWaitsForTheNextPictureAndHappensOnce) {
    Start(9);
    LogCapture log;
    WinAndSettle();
    ASSERT_TRUE(rateUs->PlayReviewInfo().has_value());
    EXPECT_TRUE(review.launches.empty()) << "nothing launched before moving on";
    game->Next();
    Frames(2);
    ASSERT_EQ(review.launches.size(), 1u);
    ASSERT_TRUE(review.launches[0].has_value());
    EXPECT_EQ(review.launches[0]->id, 1);
    EXPECT_FALSE(rateUs->PlayReviewInfo().has_value()) << "the ticket is gone after the launch";
    EXPECT_TRUE(log.Contains(RateUsPopup::LAUNCH_DONE));
    game->Next();
    Frames(2);
    EXPECT_EQ(review.launches.size(), 1u);
}

TEST_F(RateUsPopupTest, AFailedRequestIsLoggedAndStillLaunchesWithoutATicket) {
    Start(9);
    review.requestError = EReviewErrorCode::ServiceUnavailable;
    review.launchError = EReviewErrorCode::InvalidRequest;
    LogCapture log;
    WinAndSettle();
    game->Next();
    Frames(2);
    ASSERT_EQ(review.launches.size(), 1u);
    EXPECT_FALSE(review.launches[0].has_value());
    // The order matters: the request fails first, and its error does not keep the launch from
    // being tried and failing in turn.
    EXPECT_EQ(log.Lines(ELogLevel::Error),
              (std::vector<std::string>{"ServiceUnavailable", "InvalidRequest"}));
    EXPECT_FALSE(log.Contains(RateUsPopup::LAUNCH_DONE));
}

TEST_F(RateUsPopupTest, MovingOnBeforeTheTicketArrivesLaunchesWithoutOne) {
    Start(9);
    review.holdOperations = true;
    WinAndSettle();
    game->Next();
    // The ticket arrives only after Next(), and the launch still goes without it: what counts is
    // what was there when the player moved on.
    review.CompletePending();
    Frames(2);
    ASSERT_EQ(review.launches.size(), 1u);
    EXPECT_FALSE(review.launches[0].has_value());
}

}  // namespace
}  // namespace vistaloom::testing
