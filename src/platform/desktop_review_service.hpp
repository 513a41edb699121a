// The desktop review prompt: our own small card over the game, drawn by the UI toolkit on an
// overlay canvas. A request completes at the next frame with a fresh ticket; a launch with an
// unused ticket shows the card (a friendly question, a button that opens the store page, and
// "Not now"; the back key is "Not now" too) and completes when the card closes, either way. A
// launch without a valid ticket, or while the card is up, completes at the next frame with its
// error. One per scene: Create builds it.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "platform/review_service.hpp"

namespace vistaloom {

class Browser;
class Button;
class CanvasScaler;
class World;

struct DesktopReviewSettings {
    // Opens the store page (null: the rate button only closes the card).
    Browser* browser = nullptr;
    std::string storePageAddress;
};

class DesktopReviewService : public Component, public ReviewService {
public:
    // Above the screens and popups, below adverts and toasts.
    static constexpr int SORTING_ORDER = 800;
    static constexpr const char* QUESTION = "Enjoying the pictures?";
    static constexpr const char* ASK = "A quick rating helps other puzzle lovers find us.";
    static constexpr const char* RATE = "Rate the game";
    static constexpr const char* NOT_NOW = "Not now";

    // Builds the service's overlay canvas in `world`; the card stays hidden until launched.
    static DesktopReviewService& Create(World& world, DesktopReviewSettings settings);

    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(std::optional<ReviewTicket> ticket) override;

    // True while the card is on screen.
    bool CardShown() const;
    // The card's two buttons.
    Button& RateButton() const { return *rate; }
    Button& NotNowButton() const { return *notNow; }

protected:
    void Update() override;

private:
    struct Due {
        std::shared_ptr<ReviewOperation> operation;
        EReviewErrorCode error;
        std::optional<ReviewTicket> ticket;
    };

    void BuildCard();
    // Hides the card and completes the launch it was shown for.
    void CloseCard();

    DesktopReviewSettings settings;
    CanvasScaler* scaler = nullptr;
    GameObject* card = nullptr;
    Transform* face = nullptr;
    Button* rate = nullptr;
    Button* notNow = nullptr;
    std::vector<Due> due;
    std::shared_ptr<ReviewOperation> shownFor;
    std::set<int> unusedTickets;
    int lastTicket = 0;
};

}  // namespace vistaloom
