// MyPictures over an in-memory store and a scratch data folder, relaunched at will on the same
// store and folder as a device relaunches the game; test images are made in code.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/image.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "mypictures/my_pictures.hpp"
#include "platform/fake_toast.hpp"
#include "platform/file_writer.hpp"
#include "platform/memory_preferences.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom::testing {

class MyPicturesTest : public ::testing::Test {
public:
    void SetUp() override {
        root = ScratchFolder();
        dataFolder = root / "data";
        Relaunch();
    }

    // A new world and MyPictures on the same store and folder.
    MyPictures& Relaunch() {
        world.reset();
        world = std::make_unique<World>();
        GameObject& object = world->CreateGameObject("My Pictures");
        object.SetActive(false);
        pictures = &object.AddComponent<MyPictures>();
        pictures->preferences = &preferences;
        pictures->dataFolder = dataFolder;
        pictures->toast = &toast;
        object.SetActive(true);
        return *pictures;
    }

    // Writes bytes to a file under the scratch folder and returns its path.
    std::filesystem::path WriteFile(const std::string& name,
                                    const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path file = root / name;
        WriteFileReplacing(file, bytes);
        return file;
    }

    std::filesystem::path WritePhoto(const std::string& name, int width = 320, int height = 240) {
        return WriteFile(name, EncodePng(Image(width, height, {200, 120, 40, 255})));
    }

    // The files kept in the pictures folder.
    std::vector<std::string> KeptFiles() const {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry :
             std::filesystem::directory_iterator(dataFolder / MyPictures::FOLDER, ignored)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const MyPicture& picture : pictures->Pictures()) {
            ids.push_back(picture.id);
        }
        return ids;
    }

    std::filesystem::path root;
    std::filesystem::path dataFolder;
    MemoryPreferences preferences;
    FakeToast toast;
    std::unique_ptr<World> world;
    MyPictures* pictures = nullptr;
};

}  // namespace vistaloom::testing
