// The "My pictures" theme at the end of the gallery: its header, a card per picture of the
// player's (its number until it is finished, then its thumbnail, with a small remove button in a
// corner), and last a "+" card. A tap on a card plays that picture; the remove button asks first
// and then removes it; the "+" card asks for the difficulty, then for a file through the
// platform's image picker, imports it and plays it. Without a picker, or without a place to keep
// pictures, there is no "+" card.
//
// The rows are built when the gallery builds its list and built again whenever the pictures
// change. A picture finished while the gallery was hidden plays the finished animation at the
// gallery's next showing, as a catalogue picture does.
//
// Lives on the gallery screen; the scene sets every field and makes it the gallery's end section.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "content/theme_config.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "gallery/gallery_section.hpp"

namespace vistaloom {

class Button;
class GameObject;
class ImagePicker;
class LevelButton;
class MyPictures;
class PopupManager;

class MyPicturesShelf : public Component, public GallerySection {
public:
    static constexpr const char* THEME_NAME = "My pictures";
    // Background visibility of the shelf's questions.
    static constexpr float POPUP_BACKGROUND = 0.6f;

    MyPictures* pictures = nullptr;
    PopupManager* popups = nullptr;
    // Where the "+" card gets a file (null: no "+" card).
    ImagePicker* imagePicker = nullptr;
    // The theme the header shows (its name), and the header's card picture (none: plain).
    ThemeConfig theme;
    std::optional<Sprite> headerPicture;
    // The colour of the numbers of unfinished pictures.
    glm::vec4 ink{0.0f, 0.0f, 0.0f, 1.0f};
    // Templates (inactive scene objects): the "+" card (a button) and the remove button put in
    // the corner of each picture's card.
    Button* addCardTemplate = nullptr;
    Button* removeButtonTemplate = nullptr;

    void Build(MenuUI& gallery) override;

    // The card of picture `id`, or null.
    LevelButton* CardOf(int id) const;
    // The remove button on picture `id`'s card, or null.
    Button* RemoveButtonOf(int id) const;
    // The "+" card, or null when there is none.
    Button* AddCard() const { return runtime.addCard; }

    // The "+" card's tap: the difficulty, then the file.
    void AskForPicture();
    // The remove button's tap: asks, then removes picture `id`.
    void AskToRemove(int id);

protected:
    void OnDestroy() override;

private:
    void BuildRows();
    void AddPictureCard(int index, Transform& row);
    void AddPlusCard(Transform& row);
    void OnPicturesChanged();
    std::optional<Sprite> Thumbnail(int id);
    bool OffersImport() const;

    struct Runtime {
        MenuUI* gallery = nullptr;
        GameObject* header = nullptr;
        std::vector<GameObject*> rows;
        std::map<int, LevelButton*> cards;
        std::map<int, Button*> removeButtons;
        Button* addCard = nullptr;
        std::map<int, std::optional<Sprite>> thumbnails;
        // Ids finished when the rows were last built.
        std::vector<int> finished;
        // Alive exactly as long as the shelf: a picker's late answer checks it.
        std::shared_ptr<MyPicturesShelf*> self;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
