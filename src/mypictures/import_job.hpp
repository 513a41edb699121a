// A photo being made into a picture to keep: read, squared to the catalogue's size, and encoded
// as the picture's file and its thumbnail's, on a worker thread so the game draws on meanwhile.
// Where the build cannot start threads the work is done in the constructor. Its progress goes up
// in steps as each part is done; the decode, the longest, is one step.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "mypictures/picture_importer.hpp"

namespace vistaloom {

class ImportJob {
public:
    struct Output {
        // The picture, or why it was refused.
        PictureImporter::Result read;
        // Its two files; empty when it was refused or could not be encoded.
        std::vector<std::uint8_t> picturePng;
        std::vector<std::uint8_t> thumbnailPng;
        // Why the files could not be made; empty when they were.
        std::string encodeError;
    };

    ImportJob(std::filesystem::path file, int thumbnailSize);
    // Waits for the worker.
    ~ImportJob();
    ImportJob(const ImportJob&) = delete;
    ImportJob& operator=(const ImportJob&) = delete;

    // True once the output is ready.
    bool Done() const;
    // How far it has come, 0 to 1.
    float Progress() const { return progress->load(); }
    // The output, once Done; only once.
    Output Take();

    // The whole of the work, here and now; `progress` follows it.
    static Output Run(const std::filesystem::path& file, int thumbnailSize,
                      std::atomic<float>& progress);

private:
    std::shared_ptr<std::atomic<float>> progress;
    std::future<Output> output;
};

}  // namespace vistaloom
