// Puts the player's own pictures into a scene: the MyPictures hub on its own object, its two
// questions (the difficulty of a new picture, the removal of one) among the popup templates, and
// the "My pictures" shelf at the end of the gallery with its "+" card and remove buttons.
#pragma once

#include <memory>

namespace vistaloom {

class AudioClip;
class AudioSource;
class ImagePicker;
class ImportProgressView;
class MenuUI;
class MyPictures;
class MyPicturesShelf;
class Paths;
class PopupManager;
class Preferences;
class Toast;
class Transform;
class World;

struct MyPicturesOptions {
    Preferences* preferences = nullptr;
    // Where the pictures are kept (null: nowhere, so none can be added).
    const Paths* paths = nullptr;
    Toast* toast = nullptr;
    // The platform's picker (null: no "+" card).
    ImagePicker* imagePicker = nullptr;
    MenuUI* gallery = nullptr;
    PopupManager* popups = nullptr;
    Transform* popupTemplates = nullptr;
    AudioSource* clickSource = nullptr;
    std::shared_ptr<const AudioClip> clickSound;
};

struct MyPicturesHandles {
    MyPictures* pictures = nullptr;
    MyPicturesShelf* shelf = nullptr;
    // The pill shown while a photo is imported (set by the game scene).
    ImportProgressView* importProgress = nullptr;
};

class MyPicturesBuilder {
public:
    static MyPicturesHandles Build(World& world, const MyPicturesOptions& options);
};

}  // namespace vistaloom
