// The player's own pictures: images brought in from the device (a dropped file, the platform's
// picker, a scripted import), each kept in the data folder as a square picture and its
// thumbnail, my_pictures/<id>.png and my_pictures/<id>_thumb.png, named by ids the game gives,
// and listed under their own preference key (MyPicturesRecord). Nothing of them leaves the device.
//
// At creation the list is read; an entry whose files are missing or damaged goes, alone, with a
// log line, and files no entry names (left by a crash halfway through an import or a removal,
// half-written temporary files included) are deleted. A picture is written before the list names it
// and removed from the list before its files go, so a crash never leaves an entry without its
// picture.
//
// Lives on an object active for the whole run. The scene sets the store, the data folder and the
// toast, adds OnWin to the Game controller's win listeners, and tells it of files to import.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/picture_template.hpp"
#include "engine/events/event.hpp"
#include "engine/scene/component.hpp"
#include "mypictures/import_job.hpp"
#include "mypictures/my_pictures_record.hpp"

namespace vistaloom {

class Preferences;
class Texture;
class Toast;

class MyPictures : public Component {
public:
    // Folder under the data folder.
    static constexpr const char* FOLDER = "my_pictures";
    static constexpr int THUMBNAIL_SIZE = 256;
    // The world size of a picture's sprite and outline box, as the catalogue's.
    static constexpr float PICTURE_WORLD_SIZE = 10.0f;
    static constexpr const char* ADDED_MESSAGE = "Added to My pictures";
    static constexpr const char* NOT_SAVED_MESSAGE = "This picture could not be saved";
    static constexpr const char* CANNOT_OPEN_MESSAGE = "This picture can no longer be opened";

    // Required before activation.
    Preferences* preferences = nullptr;
    // Where the pictures are kept; empty: there is nowhere to keep them, and importing fails
    // with NOT_SAVED_MESSAGE.
    std::filesystem::path dataFolder;
    // Tells the player why an image was not taken (null: not told).
    Toast* toast = nullptr;

    // Announced after a picture is added, removed or finished.
    Event<> OnChanged;

    // True when there is a data folder to keep pictures in.
    bool IsAvailable() const { return !dataFolder.empty(); }
    // The pictures in gallery order.
    const std::vector<MyPicture>& Pictures() const { return runtime.record.pictures; }
    // The picture with this id, or null.
    const MyPicture* Find(int id) const;

    // Reads `file` and keeps it as a new picture of `difficulty` at the end of the list; its id,
    // or nothing when the file was refused (too large, unreadable) or could not be saved, with
    // the reason in a toast and nothing stored.
    std::optional<int> Import(const std::filesystem::path& file, EPictureDifficulty difficulty);
    // Imports, then plays the new picture at once, or, during the lessons, only says it was added.
    std::optional<int> ImportAndPlay(const std::filesystem::path& file,
                                     EPictureDifficulty difficulty);
    // Imports as Import does, the reading and scaling on a worker thread while the game draws on,
    // one file after the other; when it is kept it is played as ImportAndPlay plays it (`play`),
    // or said to be added. Where threads cannot be started it is ImportAndPlay, at once.
    void ImportInBackground(const std::filesystem::path& file, EPictureDifficulty difficulty,
                            bool play = true);
    // How far the imports under way have come, 0 to 1; nothing when none is.
    std::optional<float> ImportProgress() const;
    // Imports in the background and plays `file` in the next frame, as a file dropped on the
    // window is: a scripted import.
    void QueueImport(const std::filesystem::path& file, EPictureDifficulty difficulty);
    // Removes a picture: its entry, then its files. False when there is no such picture.
    bool Remove(int id);
    // Starts the picture in the Game controller. A picture that can no longer be read is
    // removed, with a toast; false then.
    bool Play(int id);

    // Win listener: the picture being played, if it is one of these, is recorded as finished.
    void OnWin();
    // The id of the picture being played, if the Game controller plays one of these.
    std::optional<int> PlayingId() const;

    // The picture's files.
    std::filesystem::path PictureFile(int id) const;
    std::filesystem::path ThumbnailFile(int id) const;
    // What the Game controller builds the picture from: the catalogue's box, a cut of the
    // difficulty's points, a seed of its own so every play cuts it the same.
    static PictureTemplate TemplateOf(const MyPicture& picture);

protected:
    void Awake() override;
    // Files dropped on the window this frame, and queued ones, are imported in the background
    // (dropped ones at normal difficulty); the last one taken is played. An import done is kept.
    void Update() override;

private:
    struct PendingImport {
        std::filesystem::path file;
        EPictureDifficulty difficulty;
        bool play;
        std::unique_ptr<ImportJob> job;  // null until its turn
    };

    void Load();
    // Keeps what an import made as a new picture; its id, or nothing, told as Import tells it.
    std::optional<int> Keep(const std::filesystem::path& file, EPictureDifficulty difficulty,
                            const ImportJob::Output& made);
    // Plays a picture just kept or says it was added; `pixels` are its picture, decoded.
    void PlayOrTellAdded(int id, Image pixels);
    // Keeps the first import once it is done and starts the next.
    void AdvanceImports();
    bool Play(int id, std::optional<Image> pixels);
    // True when both files of the picture are whole pictures of their sizes.
    bool FilesAreWhole(int id) const;
    void DeleteUnlistedFiles() const;
    void DeleteFiles(int id) const;
    bool StoreRecord();
    void Tell(const std::string& message) const;

    struct Runtime {
        MyPicturesRecord record;
        std::vector<std::pair<std::filesystem::path, EPictureDifficulty>> queued;
        std::deque<PendingImport> imports;
        int playingId = 0;  // 0: none
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
