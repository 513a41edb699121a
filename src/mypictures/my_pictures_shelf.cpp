/*
 * Fills the gallery's end section with a header and rows of two cards, and keeps them in step with
 * the player's pictures. Build makes the header once and subscribes to the picture list's change
 * event; from then on each change throws the rows away and builds new ones from the list. Taps go
 * back to the list or open a popup, and the cards change only through that event. Build has to run
 * first, as the rows need the gallery and header it stores.
 */
#include "mypictures/my_pictures_shelf.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "gallery/level_button.hpp"
#include "gallery/menu_ui.hpp"
#include "mypictures/difficulty_popup.hpp"
#include "mypictures/my_pictures.hpp"
#include "mypictures/remove_picture_popup.hpp"
#include "platform/image_picker.hpp"
#include "popups/popup_manager.hpp"

namespace vistaloom {
namespace {

// The templates are kept inactive, so a copy has to be switched on before it shows.
GameObject& Copy(const GameObject& original, Transform& parent) {
    GameObject& copy = parent.GetGameObject().GetWorld().Instantiate(original, &parent);
    copy.SetActive(true);
    return copy;
}

}  // namespace

void MyPicturesShelf::Build(MenuUI& gallery) {
    if (pictures == nullptr) {
        return;
    }
    runtime.gallery = &gallery;
    // The strong reference is kept here; callbacks hold weak ones, so a callback that outlives the
    // shelf finds nothing to lock.
    runtime.self = std::make_shared<MyPicturesShelf*>(this);
    runtime.header = &gallery.CreateHeader(theme);
    if (UiImage* banner = runtime.header->GetComponent<UiImage>();
        banner != nullptr && headerPicture) {
        banner->sprite = headerPicture;
    }
    // Either may go first when the world ends: the listener looks before it calls.
    std::weak_ptr<MyPicturesShelf*> alive = runtime.self;
    pictures->OnChanged.Add([alive] {
        if (const std::shared_ptr<MyPicturesShelf*> shelf = alive.lock()) {
            (*shelf)->OnPicturesChanged();
        }
    });
    BuildRows();
}

void MyPicturesShelf::OnDestroy() {
    runtime.self.reset();
}

// Needs pictures to be set, which Build checks before it makes any row.
bool MyPicturesShelf::OffersImport() const {
    return imagePicker != nullptr && addCardTemplate != nullptr && pictures->IsAvailable();
}

void MyPicturesShelf::BuildRows() {
    World& world = GetWorld();
    for (GameObject* row : runtime.rows) {
        world.Destroy(row);
    }
    // The card and button pointers lead into the rows just destroyed, so they are dropped with
    // them.
    runtime.rows.clear();
    runtime.cards.clear();
    runtime.removeButtons.clear();
    runtime.addCard = nullptr;
    runtime.finished.clear();

    MenuUI& gallery = *runtime.gallery;
    Transform& content = *gallery.contentTransform;
    const int count = static_cast<int>(pictures->Pictures().size());
    const int cards = count + (OffersImport() ? 1 : 0);
    const int first = runtime.header->GetTransform().GetSiblingIndex() + 1;
    // With 4 pictures and the "+" card there are 5 cards: rows start at cards 0, 2 and 4, take
    // sibling places first, first + 1 and first + 2, and the last holds the "+" card alone.
    for (int card = 0; card < cards; card += 2) {
        GameObject& row = Copy(*gallery.duoTemplate, content);
        // Before the rows still going at the frame's end, and before the list's end space.
        row.GetTransform().SetSiblingIndex(first + card / 2);
        runtime.rows.push_back(&row);
        for (int slot = card; slot < std::min(card + 2, cards); ++slot) {
            if (slot < count) {
                AddPictureCard(slot, row.GetTransform());
            } else {
                AddPlusCard(row.GetTransform());
            }
        }
    }
    for (const MyPicture& picture : pictures->Pictures()) {
        if (picture.finished) {
            runtime.finished.push_back(picture.id);
        }
    }
}

// The number shown is the place in the list and shifts when an earlier picture goes; the callbacks
// and maps use the id, which does not.
void MyPicturesShelf::AddPictureCard(int index, Transform& row) {
    const MyPicture& picture = pictures->Pictures()[static_cast<std::size_t>(index)];
    const int id = picture.id;
    LevelButton& card =
        *Copy(runtime.gallery->levelButton->GetGameObject(), row).GetComponent<LevelButton>();
    card.prerequisiteIcon->GetGameObject().SetActive(false);
    card.levelNumber->SetText(std::to_string(index + 1));
    card.levelNumber->SetColor(ink);
    // The thumbnail is looked up just for a finished picture; if it cannot be read, the card falls
    // back to its number.
    const std::optional<Sprite> thumbnail = picture.finished ? Thumbnail(id) : std::nullopt;
    if (thumbnail) {
        card.levelNumber->GetGameObject().SetActive(false);
        card.icon->sprite = thumbnail;
        card.icon->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        card.icon->GetGameObject().SetActive(true);
    } else {
        card.icon->GetGameObject().SetActive(false);
    }
    card.button->clickSource = runtime.gallery->buttonClickSource;
    MyPictures* played = pictures;
    card.button->onClick.Add([played, id] { played->Play(id); });
    runtime.cards[id] = &card;

    if (removeButtonTemplate != nullptr) {
        Button& remove = *Copy(removeButtonTemplate->GetGameObject(), card.GetTransform())
                              .GetComponent<Button>();
        remove.onClick.Add([this, id] { AskToRemove(id); });
        runtime.removeButtons[id] = &remove;
    }
}

void MyPicturesShelf::AddPlusCard(Transform& row) {
    Button& card = *Copy(addCardTemplate->GetGameObject(), row).GetComponent<Button>();
    card.onClick.Add([this] { AskForPicture(); });
    runtime.addCard = &card;
}

void MyPicturesShelf::AskForPicture() {
    // Checked again here because this method is public and can be called when no "+" card was
    // built.
    if (popups == nullptr || !OffersImport()) {
        return;
    }
    auto* popup = dynamic_cast<DifficultyPopup*>(
        popups->OpenPopup(EPopupId::ChooseDifficulty, POPUP_BACKGROUND));
    if (popup == nullptr) {
        return;
    }
    std::weak_ptr<MyPicturesShelf*> alive = runtime.self;
    popup->OnChosen.Add([this, alive](EPictureDifficulty difficulty) {
        // The picker may answer after the shelf is gone, so its callback goes through the weak
        // reference; an answer without a file ends the request with nothing imported.
        imagePicker->PickImage([alive, difficulty](std::optional<std::filesystem::path> file) {
            const std::shared_ptr<MyPicturesShelf*> shelf = alive.lock();
            if (shelf == nullptr || !file) {
                return;
            }
            (*shelf)->pictures->ImportInBackground(*file, difficulty);
        });
    });
}

void MyPicturesShelf::AskToRemove(int id) {
    if (popups == nullptr) {
        return;
    }
    auto* popup = dynamic_cast<RemovePicturePopup*>(
        popups->OpenPopup(EPopupId::RemovePicture, POPUP_BACKGROUND));
    if (popup == nullptr) {
        return;
    }
    MyPictures* removed = pictures;
    popup->OnConfirmed.Add([removed, id] { removed->Remove(id); });
}

// The old finished ids are copied first because BuildRows overwrites them. If they were 1 and 3
// and are now 1, 3 and 4, just picture 4 gets an animation; a removed picture gets none.
void MyPicturesShelf::OnPicturesChanged() {
    const std::vector<int> finishedBefore = runtime.finished;
    BuildRows();
    for (int id : runtime.finished) {
        if (std::find(finishedBefore.begin(), finishedBefore.end(), id) != finishedBefore.end()) {
            continue;
        }
        // Played at the next showing, on the card the rows have by then.
        runtime.gallery->OnEnableAction.Add([this, id] {
            // The picture may have been removed before the gallery shows again; there is no card
            // then, and nothing plays.
            if (LevelButton* card = CardOf(id)) {
                card->AnimateFinishedArtwork();
            }
        });
    }
}

// Each thumbnail is read once and kept across rebuilds. A failed read is kept too, as an empty
// value, so a bad file is not read and logged again at each change. Keeping them by id works
// because ids are never reused.
std::optional<Sprite> MyPicturesShelf::Thumbnail(int id) {
    auto found = runtime.thumbnails.find(id);
    if (found == runtime.thumbnails.end()) {
        std::optional<Sprite> sprite;
        try {
            sprite.emplace(std::make_shared<Texture>(ReadImage(pictures->ThumbnailFile(id))));
        } catch (const ImageError& error) {
            LogWarning("my pictures: thumbnail not shown: ", error.what());
        }
        found = runtime.thumbnails.emplace(id, sprite).first;
    }
    return found->second;
}

// The pointer holds until the next BuildRows, so look the card up again instead of storing it.
LevelButton* MyPicturesShelf::CardOf(int id) const {
    const auto found = runtime.cards.find(id);
    return found != runtime.cards.end() ? found->second : nullptr;
}

Button* MyPicturesShelf::RemoveButtonOf(int id) const {
    const auto found = runtime.removeButtons.find(id);
    return found != runtime.removeButtons.end() ? found->second : nullptr;
}

}  // namespace vistaloom
