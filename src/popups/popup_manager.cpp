/*
 * Opens popups as copies of registered templates and keeps the manager's object visible while the
 * count is above 0. Init fills the id map that OpenPopup searches; each opened copy lowers the
 * count again through its OnDestroyCall. The newest popup is held only by a weak handle, so it
 * never keeps a popup alive.
 */
#include "popups/popup_manager.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_image.hpp"
#include "popups/hint_ad_popup.hpp"
#include "popups/popup_base.hpp"

namespace vistaloom {

Event<> PopupManager::OnBackgroundClick;

void PopupManager::Init() {
    World::AddStaticReset(&OnBackgroundClick, [] { OnBackgroundClick.Clear(); });
    for (PopupBase* popupTemplate : popupTemplates) {
        if (popupTemplate == nullptr) {
            throw std::logic_error("PopupManager: the template list holds an empty entry");
        }
        const EPopupId id = popupTemplate->popupId;
        // emplace leaves an existing entry alone and reports false, so a second call to Init with
        // templates throws as well.
        if (!popups.emplace(id, popupTemplate).second) {
            throw std::logic_error("PopupManager: two templates carry popup id " +
                                   std::to_string(static_cast<int>(id)));
        }
    }
}

PopupBase* PopupManager::OpenPopup(EPopupId popupId, float bgVisibility) {
    const auto found = popups.find(popupId);
    if (found == popups.end()) {
        LogError("OpenPopup: no template for popup id ", static_cast<int>(popupId),
                 "; nothing opened");
        return nullptr;
    }
    GetGameObject().SetActive(true);
    if (background != nullptr) {
        background->SetAlpha(bgVisibility);
    }
    SetPopupsOpen(popupsOpen + 1);
    GameObject& copy = GetWorld().Instantiate(found->second->GetGameObject(), &GetTransform());
    PopupBase* popup = copy.GetComponent<PopupBase>();
    currentPopup = popup->Handle();
    // This is the only step that counts the popup out. With two open, destroying one takes the
    // count from 2 to 1 and the background stays.
    popup->OnDestroyCall.Add([this] { SetPopupsOpen(popupsOpen - 1); });
    return popup;
}

void PopupManager::CloseCurrentPopup() {
    PopupBase* popup = CurrentPopup();
    // CurrentPopup is null as soon as the popup is marked for destruction, so a repeated call does
    // nothing.
    if (popup == nullptr || popup->popupId == EPopupId::TermsOfUse) {
        return;
    }
    popup->Close();
}

void PopupManager::button_BackgroundClick() {
    OnBackgroundClick.Announce();
}

void PopupManager::SetPopupsOpen(int value) {
    popupsOpen = value;
    if (value != 0) {
        return;
    }
    currentPopup.reset();
    GetGameObject().SetActive(false);
    OnBackgroundClick.Clear();
}

// When the newest popup goes, an older one does not take its place: this gives null although
// PopupsOpen may still be 1.
PopupBase* PopupManager::CurrentPopup() const {
    const std::shared_ptr<PopupBase*> popup = currentPopup.lock();
    return popup && (*popup)->IsOpen() ? *popup : nullptr;
}

void PopupManager::OpenTermsOfUse(float backgroundVisibility) {
    OpenPopup(EPopupId::TermsOfUse, backgroundVisibility);
}

void PopupManager::OpenQuit(float backgroundVisibility) {
    OpenPopup(EPopupId::Quit, backgroundVisibility);
}

void PopupManager::OpenHintExplanation(std::function<void()> onContinue) {
    // The cast gives null when nothing opened or the template is of another type; onContinue is
    // then not attached.
    auto* popup = dynamic_cast<HintAdPopup*>(OpenPopup(EPopupId::HintExplanation, 0.0f));
    if (popup != nullptr && onContinue) {
        popup->OnContinue.Add(std::move(onContinue));
    }
}

}  // namespace vistaloom
