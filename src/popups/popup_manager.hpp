// Shows popups over whatever screen is active: one full-screen background whose alpha each
// opening sets (at once, no fade), popups created from templates by id as children of the
// manager's object, a count of open popups and the newest one. There is no stack: the background
// stays until the count is back to 0, and then the manager's object (background and popups) is
// hidden and every background-click listener dropped.
//
// The scene sets `background` (a full-screen image whose button calls button_BackgroundClick)
// and `popupTemplates`, keeps the manager's object inactive, and the Game controller calls Init
// once at creation. The terms popup can't be closed by CloseCurrentPopup: only its own continue
// button closes it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/events/event.hpp"
#include "engine/scene/component.hpp"
#include "game/game_popups.hpp"
#include "hud/hud_popups.hpp"
#include "popups/e_popup_id.hpp"

namespace vistaloom {

class PopupBase;
class UiImage;

class PopupManager : public Component, public GamePopups, public HudPopups {
public:
    // Listeners run when the player taps the background; closable popups add themselves.
    static Event<> OnBackgroundClick;

    UiImage* background = nullptr;
    // One template per popup kind; each template's popupId names it.
    std::vector<PopupBase*> popupTemplates;

    // Registers the templates in list order; throws std::logic_error at a repeated id.
    void Init() override;
    // Opens a copy of the template registered for popupId over the background at bgVisibility
    // (alpha 0..1) and returns it. An id without a template is logged and opens nothing (null).
    PopupBase* OpenPopup(EPopupId popupId, float bgVisibility);
    // Closes the newest popup unless it is absent or the terms popup.
    void CloseCurrentPopup() override;
    // The background's click: runs the background-click listeners.
    void button_BackgroundClick();

    // Popups created and not yet destroyed.
    int PopupsOpen() const { return popupsOpen; }
    // Sets the count; at 0 the manager closes (no current popup, hidden, listeners dropped).
    void SetPopupsOpen(int value);
    // The newest popup, or null once it is destroyed (or being destroyed) or none was opened.
    PopupBase* CurrentPopup() const;

    void OpenTermsOfUse(float backgroundVisibility) override;
    bool HasCurrentPopup() const override { return CurrentPopup() != nullptr; }
    void OpenQuit(float backgroundVisibility) override;
    void OpenHintExplanation(std::function<void()> onContinue) override;

private:
    std::map<EPopupId, PopupBase*> popups;
    int popupsOpen = 0;
    std::weak_ptr<PopupBase*> currentPopup;
};

}  // namespace vistaloom
