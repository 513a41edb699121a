// Base of every popup: a component on the popup's root object, registered with the popup manager
// under `popupId`. A popup closes by destroying its object; the destruction hook announces
// OnDestroyCall (the manager counts the popup out there).
//
// Closable popups call CloseOnBackgroundClick when created: a tap on the manager's background
// then destroys them. Such a listener outlives its popup until the manager drops every listener
// at a count of 0; once its popup is gone it does nothing.
#pragma once

#include <memory>

#include "engine/events/event.hpp"
#include "engine/scene/component.hpp"
#include "popups/e_popup_id.hpp"

namespace vistaloom {

class PopupBase : public Component {
public:
    // The id the template is registered under (authored on the template).
    EPopupId popupId = EPopupId::TermsOfUse;
    // Listeners run when this popup is destroyed; a copy starts with none.
    ResetOnCopy<Event<>> OnDestroyCall;

    // True from creation until the popup's object is destroyed or marked for destruction.
    bool IsOpen() const;
    // A handle that stays valid exactly while this popup is alive.
    std::weak_ptr<PopupBase*> Handle();
    // Destroys the popup's object at the end of the frame.
    void Close();

protected:
    PopupBase() = default;

    // The destruction hook: announces OnDestroyCall.
    void OnDestroy() override;
    // Makes a background tap close this popup.
    void CloseOnBackgroundClick();

private:
    struct Runtime {
        // What Handle hands out weak references to; it goes with the popup.
        std::shared_ptr<PopupBase*> self;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
