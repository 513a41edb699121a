/*
 * Keeps the player's pictures as pairs of PNG files in a folder and a record in the preference
 * store, and holds the two in step. Load reads the record, drops entries without whole files and
 * deletes files without an entry. Background imports wait in runtime.imports and are worked on one
 * at a time; AdvanceImports passes a finished output to Keep, which writes the files before the
 * record. Play hands a picture to the Game, and OnWin marks it finished. A picture added, removed
 * or finished is announced through OnChanged.
 */
#include "mypictures/my_pictures.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/core/thread_support.hpp"
#include "engine/input/input.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "game/game.hpp"
#include "mypictures/picture_importer.hpp"
#include "platform/file_writer.hpp"
#include "platform/preferences.hpp"
#include "platform/toast.hpp"

namespace vistaloom {
namespace {

constexpr const char* THUMBNAIL_SUFFIX = "_thumb";
// Every PNG file ends with this empty IEND chunk: a file cut short lacks it.
constexpr std::array<std::uint8_t, 12> PNG_END = {0,   0,   0,    0,    'I',  'E',
                                                  'N', 'D', 0xAE, 0x42, 0x60, 0x82};
// Enough of a PNG's start for its header.
constexpr std::size_t PNG_HEADER_BYTES = 64;

// True when the file holds a whole PNG of `size` x `size` pixels, judged by its header and its
// end, without decoding it.
bool IsWholePng(const std::filesystem::path& file, int size) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        return false;
    }
    const std::streamoff length = in.tellg();
    // At least 64 + 12 = 76 bytes, so the reads of head and tail stay inside the file and do not
    // overlap.
    if (length < static_cast<std::streamoff>(PNG_HEADER_BYTES + PNG_END.size())) {
        return false;
    }
    std::array<std::uint8_t, PNG_HEADER_BYTES> head{};
    std::array<std::uint8_t, PNG_END.size()> tail{};
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    in.seekg(length - static_cast<std::streamoff>(tail.size()));
    in.read(reinterpret_cast<char*>(tail.data()), tail.size());
    // A failed seek or read leaves the stream in a failed state, so this one test covers all four
    // calls above.
    if (!in || tail != PNG_END) {
        return false;
    }
    const std::optional<ImageHeader> header = ReadImageHeader(head.data(), head.size());
    return header && header->width == size && header->height == size;
}

// The id a file of the folder belongs to ("12.png", "12_thumb.png"), or 0 for any other file.
int IdOfFile(const std::filesystem::path& file) {
    if (file.extension() != ".png") {
        return 0;
    }
    // "12_thumb" is cut to "12" and gives 12. A bare "_thumb" is not longer than the suffix, stays
    // whole and is turned away below as not being digits.
    std::string stem = file.stem().string();
    if (stem.size() > std::strlen(THUMBNAIL_SUFFIX) &&
        stem.compare(stem.size() - std::strlen(THUMBNAIL_SUFFIX), std::string::npos,
                     THUMBNAIL_SUFFIX) == 0) {
        stem.resize(stem.size() - std::strlen(THUMBNAIL_SUFFIX));
    }
    // Nine digits at most, so the largest value, 999999999, fits an int and std::stoi cannot
    // overflow.
    if (stem.empty() || stem.size() > 9 ||
        !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    return std::stoi(stem);
}

}  // namespace

void MyPictures::Awake() {
    if (preferences == nullptr) {
        throw std::logic_error("MyPictures needs its preference store before activation");
    }
    Load();
}

void MyPictures::Load() {
    runtime.record = MyPicturesRecord::Read(*preferences);
    // Without a data folder no file can be checked, so the entries stay as read instead of being
    // dropped as missing.
    if (!IsAvailable()) {
        return;
    }
    std::vector<MyPicture>& pictures = runtime.record.pictures;
    const std::size_t before = pictures.size();
    pictures.erase(std::remove_if(pictures.begin(), pictures.end(),
                                  [this](const MyPicture& picture) {
                                      if (FilesAreWhole(picture.id)) {
                                          return false;
                                      }
                                      LogError("my pictures: the files of picture ", picture.id,
                                               " are missing or damaged; its entry goes");
                                      return true;
                                  }),
                   pictures.end());
    if (pictures.size() != before) {
        // Written back only when an entry was dropped, so an ordinary start leaves the store
        // untouched.
        StoreRecord();
    }
    // An unreadable list names nothing: its pictures' files are kept for a later look.
    if (runtime.record.readable) {
        DeleteUnlistedFiles();
    }
}

// The pointer leads into the record's vector: adding or removing a picture can make it invalid, so
// it should not be kept across such calls.
const MyPicture* MyPictures::Find(int id) const {
    const auto found = std::find_if(Pictures().begin(), Pictures().end(),
                                    [id](const MyPicture& picture) { return picture.id == id; });
    return found != Pictures().end() ? &*found : nullptr;
}

// Does all the work on the calling thread and returns when it is finished. Run needs a progress
// value to write to, though nothing reads this one.
std::optional<int> MyPictures::Import(const std::filesystem::path& file,
                                      EPictureDifficulty difficulty) {
    std::atomic<float> progress = 0.0f;
    return Keep(file, difficulty, ImportJob::Run(file, THUMBNAIL_SIZE, progress));
}

// Turns a finished job into a listed picture, or tells the player why not and returns nothing. The
// files are written first and the record last, so a stop in between leaves unlisted files, which
// Load clears away, and no entry without its files.
std::optional<int> MyPictures::Keep(const std::filesystem::path& file,
                                    EPictureDifficulty difficulty, const ImportJob::Output& made) {
    const PictureImporter::Result& read = made.read;
    if (!read.refusal.empty()) {
        Log("my pictures: ", file.string(), " not taken: ", read.reason);
        Tell(read.refusal);
        return std::nullopt;
    }
    if (!IsAvailable()) {
        Log("my pictures: no data folder to keep ", file.string(), " in");
        Tell(NOT_SAVED_MESSAGE);
        return std::nullopt;
    }
    const int id = runtime.record.nextId;
    try {
        // Thrown here so that an encoding failure takes the same way out as a failed write: log,
        // delete, tell.
        if (!made.encodeError.empty()) {
            throw ImageError(made.encodeError);
        }
        std::filesystem::create_directories(dataFolder / FOLDER);
        WriteFileReplacing(PictureFile(id), made.picturePng);
        WriteFileReplacing(ThumbnailFile(id), made.thumbnailPng);
    } catch (const std::exception& error) {
        LogError("my pictures: picture ", id, " cannot be written: ", error.what());
        // The first file may already be written when the second fails, so both names are cleared.
        // nextId has not moved yet, and the next import uses the same id.
        DeleteFiles(id);
        Tell(NOT_SAVED_MESSAGE);
        return std::nullopt;
    }
    MyPicture picture;
    picture.id = id;
    picture.difficulty = difficulty;
    runtime.record.pictures.push_back(picture);
    runtime.record.nextId = id + 1;
    // When the store fails, memory goes back to what it was. With nextId at 5, the record briefly
    // lists picture 5 and has nextId 6; then the entry goes, nextId is 5 again and both files are
    // deleted.
    if (!StoreRecord()) {
        runtime.record.pictures.pop_back();
        runtime.record.nextId = id;
        DeleteFiles(id);
        Tell(NOT_SAVED_MESSAGE);
        return std::nullopt;
    }
    Log("my pictures: picture ", id, " (", PictureDifficulty::Name(difficulty), ") added");
    OnChanged.Announce();
    return id;
}

std::optional<int> MyPictures::ImportAndPlay(const std::filesystem::path& file,
                                             EPictureDifficulty difficulty) {
    std::atomic<float> progress = 0.0f;
    ImportJob::Output made = ImportJob::Run(file, THUMBNAIL_SIZE, progress);
    const std::optional<int> id = Keep(file, difficulty, made);
    if (id) {
        // Keep only reads the output, so the decoded picture is still there to be moved into the
        // game, which saves reading the new file back.
        PlayOrTellAdded(*id, std::move(made.read.picture));
    }
    return id;
}

void MyPictures::PlayOrTellAdded(int id, Image pixels) {
    // A lesson is not left for a picture of the player's: it waits in the gallery.
    const Game* game = Game::instance;
    // The order counts: Play is tried only when there is a game and no tutorial is running.
    if (game == nullptr || game->Tutorial() || !Play(id, std::move(pixels))) {
        Tell(ADDED_MESSAGE);
    }
}

void MyPictures::ImportInBackground(const std::filesystem::path& file,
                                    EPictureDifficulty difficulty, bool play) {
    // Without threads the import is finished within this call and never enters runtime.imports, so
    // ImportProgress reports nothing for it.
    if (!CAN_START_THREADS) {
        if (play) {
            ImportAndPlay(file, difficulty);
        } else if (Import(file, difficulty)) {
            Tell(ADDED_MESSAGE);
        }
        return;
    }
    // Queued without a job: AdvanceImports creates one when the entry reaches the front, so one
    // import at a time is worked on. The call below starts it at once if nothing is ahead of it.
    runtime.imports.push_back({file, difficulty, play, nullptr});
    AdvanceImports();
}

std::optional<float> MyPictures::ImportProgress() const {
    if (runtime.imports.empty()) {
        return std::nullopt;
    }
    // The first one under way; each one waiting behind it is a share still to come.
    const ImportJob* first = runtime.imports.front().job.get();
    return (first != nullptr ? first->Progress() : 0.0f) /
           static_cast<float>(runtime.imports.size());
}

void MyPictures::AdvanceImports() {
    if (runtime.imports.empty()) {
        return;
    }
    PendingImport& first = runtime.imports.front();
    if (first.job == nullptr) {
        first.job = std::make_unique<ImportJob>(first.file, THUMBNAIL_SIZE);
    }
    if (!first.job->Done()) {
        return;
    }
    // One kept a frame, so the frame that keeps it stays short.
    PendingImport done = std::move(first);
    runtime.imports.pop_front();
    ImportJob::Output made = done.job->Take();
    const std::optional<int> id = Keep(done.file, done.difficulty, made);
    if (id && done.play) {
        PlayOrTellAdded(*id, std::move(made.read.picture));
    } else if (id) {
        Tell(ADDED_MESSAGE);
    }
    // The next job starts now, so the worker does not stand idle until the next Update.
    if (!runtime.imports.empty()) {
        runtime.imports.front().job =
            std::make_unique<ImportJob>(runtime.imports.front().file, THUMBNAIL_SIZE);
    }
}

void MyPictures::QueueImport(const std::filesystem::path& file, EPictureDifficulty difficulty) {
    runtime.queued.emplace_back(file, difficulty);
}

void MyPictures::Update() {
    std::vector<std::pair<std::filesystem::path, EPictureDifficulty>> files;
    // Swapped into a local list, so a file queued while the loop below runs waits for the next
    // Update and does not disturb the loop.
    files.swap(runtime.queued);
    for (const std::string& dropped : Input::DroppedFiles()) {
        // A dropped file comes with no choice of difficulty, so it gets Normal.
        files.emplace_back(dropped, EPictureDifficulty::Normal);
    }
    // Only the last one is played; the others wait in the gallery.
    for (std::size_t i = 0; i < files.size(); ++i) {
        // With three files, the first two pass false and the third, where i + 1 is 3, passes true.
        ImportInBackground(files[i].first, files[i].second, i + 1 == files.size());
    }
    AdvanceImports();
}

bool MyPictures::Remove(int id) {
    std::vector<MyPicture>& pictures = runtime.record.pictures;
    const auto found = std::find_if(pictures.begin(), pictures.end(),
                                    [id](const MyPicture& picture) { return picture.id == id; });
    if (found == pictures.end()) {
        return false;
    }
    // The entry goes before the files. If the app stops in between, the leftover files belong to
    // no entry and the next Load deletes them.
    pictures.erase(found);
    StoreRecord();
    DeleteFiles(id);
    Log("my pictures: picture ", id, " removed");
    OnChanged.Announce();
    return true;
}

bool MyPictures::Play(int id) {
    return Play(id, std::nullopt);
}

// Starts the picture from `pixels` when given, otherwise from its file. Returns false when the id
// is unknown, there is no game or the picture cannot be read.
bool MyPictures::Play(int id, std::optional<Image> pixels) {
    const MyPicture* picture = Find(id);
    Game* game = Game::instance;
    if (picture == nullptr || game == nullptr) {
        return false;
    }
    std::shared_ptr<Texture> texture;
    const std::filesystem::path file = PictureFile(id);
    try {
        // The second argument reads the picture from disk again and holds its own copy of the
        // path. A failure there is logged and gives an empty Image, so no ImageError leaves the
        // callback.
        texture = std::make_shared<Texture>(pixels ? std::move(*pixels) : ReadImage(file), [file] {
            try {
                return ReadImage(file);
            } catch (const ImageError& error) {
                LogError("my pictures: ", error.what());
                return Image();
            }
        });
    } catch (const ImageError& error) {
        LogError("my pictures: picture ", id, " cannot be read (", error.what(), "); it goes");
        // A file can pass the check of header and end in Load and still fail to decode here.
        // Remove erases the entry `picture` points to, so the pointer must not be used after it.
        Remove(id);
        Tell(CANNOT_OPEN_MESSAGE);
        return false;
    }
    const PictureTemplate pictureTemplate = TemplateOf(*picture);
    // Set before the game starts the picture, so PlayingId already gives the new id to code that
    // asks during StartOwnPicture.
    runtime.playingId = id;
    game->StartOwnPicture(pictureTemplate, std::move(texture));
    return true;
}

void MyPictures::OnWin() {
    const std::optional<int> id = PlayingId();
    if (!id) {
        return;
    }
    for (MyPicture& picture : runtime.record.pictures) {
        // A picture won again is already finished, so it is neither stored nor announced a second
        // time. If it was removed while being played, the loop finds no match.
        if (picture.id == *id && !picture.finished) {
            picture.finished = true;
            StoreRecord();
            OnChanged.Announce();
        }
    }
}

std::optional<int> MyPictures::PlayingId() const {
    const Game* game = Game::instance;
    // playingId keeps its value after the game moves on to another kind of picture, so the game's
    // own answer decides whether it still counts. An id of 0 means none.
    if (game == nullptr || !game->PlaysOwnPicture() || runtime.playingId == 0) {
        return std::nullopt;
    }
    return runtime.playingId;
}

std::filesystem::path MyPictures::PictureFile(int id) const {
    return dataFolder / FOLDER / (std::to_string(id) + ".png");
}

std::filesystem::path MyPictures::ThumbnailFile(int id) const {
    return dataFolder / FOLDER / (std::to_string(id) + THUMBNAIL_SUFFIX + ".png");
}

PictureTemplate MyPictures::TemplateOf(const MyPicture& picture) {
    PictureTemplate made;
    made.name = "My Picture " + std::to_string(picture.id);
    made.spriteSize = {PICTURE_WORLD_SIZE, PICTURE_WORLD_SIZE};
    made.boxSize = {PICTURE_WORLD_SIZE, PICTURE_WORLD_SIZE};
    made.extraPoints = PictureDifficulty::ExtraPoints(picture.difficulty);
    // Depends on the id alone, so a picture has the same seed each time it is played: id 3 gives
    // 7919 * 3 + 101 = 23858.
    made.seed = 7919 * picture.id + 101;
    return made;
}

bool MyPictures::FilesAreWhole(int id) const {
    return IsWholePng(PictureFile(id), PictureImporter::PICTURE_SIZE) &&
           IsWholePng(ThumbnailFile(id), THUMBNAIL_SIZE);
}

void MyPictures::DeleteUnlistedFiles() const {
    std::error_code error;
    // With the error code passed in, a folder that does not exist yet gives an empty range instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder / FOLDER, error)) {
        // A write killed halfway leaves its temporary file, which no entry ever names.
        const std::optional<std::filesystem::path> target = PartialWriteTarget(entry.path());
        // Tested before the plain names below. The target must also carry a picture's name, so
        // unfinished writes of other files are left alone.
        if (target && IdOfFile(*target) != 0) {
            Log("my pictures: ", entry.path().filename().string(),
                " is a write that never finished; it goes");
            std::filesystem::remove(entry.path(), error);
            continue;
        }
        const int id = IdOfFile(entry.path());
        // Files whose names give no id are kept, since they are not known to be pictures of this
        // list.
        if (id != 0 && Find(id) == nullptr) {
            Log("my pictures: ", entry.path().filename().string(), " belongs to no entry; it goes");
            std::filesystem::remove(entry.path(), error);
        }
    }
}

void MyPictures::DeleteFiles(int id) const {
    std::error_code ignored;
    // A file that is not there is no error, so this also serves after a write that stopped
    // halfway.
    std::filesystem::remove(PictureFile(id), ignored);
    std::filesystem::remove(ThumbnailFile(id), ignored);
}

// The result matters to Keep, which undoes its addition on false.
bool MyPictures::StoreRecord() {
    if (!runtime.record.Store(*preferences)) {
        LogError("my pictures: the list cannot be stored");
        return false;
    }
    return true;
}

void MyPictures::Tell(const std::string& message) const {
    if (toast != nullptr) {
        toast->Show(message);
    }
}

}  // namespace vistaloom
