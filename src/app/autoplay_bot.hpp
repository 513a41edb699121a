// A built-in player for demos and tests. It plays the way a person does, through the same input
// path: it looks at the cluster's orientation on screen, answers with mouse drags in the
// directions the current input mode allows (holding the button still while the picture catches
// up), taps the next button after each win, and stops after a number of wins. After every fourth
// picture past the lessons it goes through the gallery instead: taps the gallery button, lets the
// queued animations play, scrolls until the button of the picture next would have started is on
// screen and taps it (when that picture can be started there: its theme open, no video to pay),
// so the pictures played are the same either way. Terms shown at the start are accepted as a
// person would: the agree switch, then continue; a review card that comes up on the way to the
// next picture is closed with "Not now". On the first picture it wins after the lessons
// it taps share once before moving on. Every win prints
// one line: "won theme=<theme id> picture=<picture id> seconds=<time from start to win>", or
// "won mypicture=<id> seconds=..." for one of the player's own pictures, which it plays from the
// gallery after a win past the lessons, each once.
// Adverts it plays through as a person would: it waits for an interstitial's close button and
// taps it, and on the first picture that offers a hint it buys one (continuing through the
// explanation), watches the video to the end and solves on with the completion bar showing. It
// photographs each kind of advert, and the bar, the first time it sees them.
//
// The play is one timed sequence that reads top down (Play). A new step, such as a dialog to
// answer, is two lines there: wait until its button can be pressed, then tap it:
//     co_await WaitUntil([&button] { return button.IsInteractable(); });
//     co_await Tap(button);
#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/coroutine.hpp"
#include "engine/events/event.hpp"
#include "engine/scene/component.hpp"

namespace vistaloom {

class Button;
class GameObject;
class HouseAdNetwork;
class MenuUI;
class MyPictures;
class MyPicturesShelf;
class PlayerInputs;
class ScrollRect;
class Selectable;
class Transform;

class AutoplayBot : public Component {
public:
    // Seconds the bot lets the win sequence play before it looks and taps next.
    static constexpr float WIN_SEQUENCE_SECONDS = 2.8f;
    // Seconds the bot looks at a new picture before its first drag, as a person takes it in. It
    // also spaces a run as a person's is spaced, so the pause between interstitials can run out
    // within it.
    static constexpr float LOOK_SECONDS = 1.0f;
    // Turn per frame, degrees, below which the cluster counts as having caught up.
    static constexpr float SETTLED_DEGREES = 0.05f;
    // Longest wait for the cluster to catch up before the next stroke, seconds.
    static constexpr float MAX_SETTLE_SECONDS = 2.5f;
    // Frames one stroke takes at most and at least.
    static constexpr int MAX_STROKE_FRAMES = 30;
    static constexpr int MIN_STROKE_FRAMES = 6;
    // Pixels the pointer moves per frame at most during a stroke.
    static constexpr float MAX_PIXELS_PER_FRAME = 24.0f;
    // Pictures past the lessons between two visits of the gallery.
    static constexpr int PICTURES_PER_GALLERY_VISIT = 4;

    // The rotation controller whose picture the bot solves (set in the scene).
    PlayerInputs* playerInputs = nullptr;
    // The button tapped after a win (set in the scene).
    Button* nextButton = nullptr;
    // The win panel's share button (set in the scene; null: never shares).
    Button* shareButton = nullptr;
    // The adverts to play through, the hint button and the completion bar it shows (set in the
    // scene; without adverts none appear and no hint is bought).
    const HouseAdNetwork* adverts = nullptr;
    const Button* hintButton = nullptr;
    const GameObject* completionBar = nullptr;
    // Seconds the bot waits after tapping share before its picture: past the share sheet's
    // answer (a viewer counts as started after 1.5 s) and within the toast's 1.7 s of full view
    // when the answer comes at once (headless).
    static constexpr float SHARE_SECONDS = 1.6f;
    // The HUD's gallery button, the gallery and its list (set in the scene; without them the bot
    // always taps next).
    Button* galleryButton = nullptr;
    MenuUI* gallery = nullptr;
    ScrollRect* galleryList = nullptr;
    // The player's own pictures and their shelf in the gallery (set in the scene; without them
    // the bot plays the catalogue only). After a win past the lessons the bot plays each own
    // picture not finished yet from its card, once.
    const MyPictures* myPictures = nullptr;
    MyPicturesShelf* myPicturesShelf = nullptr;
    // Wins after which the bot stops and calls `quit`.
    int winsToPlay = 1;
    std::function<void()> quit;
    // Called with a file name after each intro and each win sequence, when the terms are shown,
    // the first time each kind of advert and the completion bar are on screen, and when the
    // gallery has played its animations; null takes no pictures.
    std::function<void(const std::string& fileName)> screenshot;
    // Where the win lines go (standard output when null).
    std::ostream* output = nullptr;

    ~AutoplayBot() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The whole session: each picture as it comes is solved, celebrated and left by the next
    // button, until enough are won.
    Coroutine Play();
    // Accepts the terms when they are asked for; nothing when they are not.
    Coroutine AcceptTerms();
    // Waits for the interstitial's close button and taps it.
    Coroutine CloseInterstitial();
    // Taps the hint, continues through the explanation, watches the video to the end and leaves
    // it, with the bar showing.
    Coroutine BuyHint();
    // Photographs the banner once it is on screen.
    Coroutine PhotographBanner();
    // Closes the review card with "Not now" when it came up; nothing when it did not.
    Coroutine DeclineReview();
    // Strokes until the picture is won; the win stops them wherever they are and lifts the finger.
    Coroutine SolveUntilWon();
    // Grips the middle and holds still while the picture catches up, then strokes for ever: each
    // stroke is planned from what the cluster shows once it has caught up.
    Coroutine Strokes();
    // Waits until the cluster holds still, or MAX_SETTLE_SECONDS have passed.
    Coroutine WaitUntilSettled();
    // Lifts the finger and puts it down at `at`: one event per frame, so no jump of the pointer
    // counts as a drag.
    Coroutine Grip(glm::vec2 at);
    // Drags the held pointer by `drag` pixels over several frames.
    Coroutine Stroke(glm::vec2 drag);
    // Moves onto the control, presses and releases it: one event per frame.
    Coroutine Tap(const Selectable& control);
    // Leaves the won picture for the gallery and starts the following picture from its button.
    Coroutine PlayNextFromGallery(int themeId, int pictureId);
    // Leaves the won picture for the gallery and starts own picture `id` from its card.
    Coroutine PlayOwnPictureFromGallery(int id);
    // Opens the gallery from the HUD and waits until it has played its animations; photographs it.
    Coroutine OpenGallery();
    // Drags the gallery's list until `target` lies wholly inside it, and waits for it to rest.
    Coroutine ScrollIntoView(GameObject& target);

    void OnWon();
    // The picture Next would start after the current one; false in random play.
    bool NextInOrder(int& themeId, int& pictureId) const;
    // An own picture not finished nor tried yet this run, when the gallery can be reached.
    std::optional<int> OwnPictureDue() const;
    // The gallery is due and can start that picture with a plain tap.
    bool GalleryVisitDue(int themeId, int pictureId) const;
    // A picture not played yet, its intro over.
    bool NewPictureOnScreen() const;
    bool InterstitialOnScreen() const;
    // The hint can be bought on this picture, and none was bought yet.
    bool HintOffered() const;
    // The drag that turns the cluster back from where it is now, in screen pixels; zero when the
    // puzzle pulls in the rest by itself or the turn left is negligible.
    glm::vec2 PlanStroke() const;
    // Degrees one pixel of pointer movement turns the target: x for a horizontal drag (about the
    // vertical axis), y for a vertical drag.
    glm::vec2 DegreesPerPixel() const;
    void LiftFinger();
    // A numbered picture of this moment of the play.
    void TakeScreenshot(const char* what);
    // A picture of something seen for the first time, under its own name.
    void TakeFirstScreenshot(const char* fileName);

    // The won picture is the first one after the lessons this run.
    bool ShouldShare() const;

    int wins = 0;
    int freePlayWins = 0;  // wins past the lessons
    int shots = 0;
    bool reviewSeen = false;
    bool shared = false;
    bool done = false;
    bool hintBought = false;
    bool interstitialPhotographed = false;
    bool held = false;
    glm::vec2 pointer{0.0f};

    std::vector<int> ownPicturesTried;
    const Transform* playedRoot = nullptr;
    EventHandle winHandle = 0;
};

}  // namespace vistaloom
