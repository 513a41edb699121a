/*
 * Does the import's steps in order (read, encode the picture, resize and encode the thumbnail) and
 * hands the result over through a std::future. Worker and owner share only the atomic progress
 * value; the Output itself passes through Take, called once after Done.
 */
#include "mypictures/import_job.hpp"

#include <chrono>
#include <system_error>

#include "engine/core/thread_support.hpp"

namespace vistaloom {
namespace {

// Shares of the work done after each part: the decode and the squaring take most of it.
constexpr float READ = 0.7f;
constexpr float PICTURE_ENCODED = 0.95f;

}  // namespace

ImportJob::ImportJob(std::filesystem::path file, int thumbnailSize)
    : progress(std::make_shared<std::atomic<float>>(0.0f)) {
    // The work holds its own copies of the path and of the progress pointer, and no reference to
    // the job object.
    auto work = [file = std::move(file), thumbnailSize, shown = progress] {
        return Run(file, thumbnailSize, *shown);
    };
    if (CAN_START_THREADS) {
        try {
            output = std::async(std::launch::async, work);
            return;
        } catch (const std::system_error&) {
            // No thread to be had: the work is done here.
        }
    }
    // A deferred task runs on the thread that first waits for it, so the wait below does the whole
    // job before the constructor returns.
    output = std::async(std::launch::deferred, work);
    output.wait();
}

ImportJob::~ImportJob() {
    if (output.valid()) {
        output.wait();
    }
}

bool ImportJob::Done() const {
    // Take leaves the future invalid, and waiting on an invalid one is undefined, so validity is
    // tested first and Done is false again after Take.
    return output.valid() &&
           output.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

ImportJob::Output ImportJob::Take() {
    return output.get();
}

ImportJob::Output ImportJob::Run(const std::filesystem::path& file, int thumbnailSize,
                                 std::atomic<float>& progress) {
    Output out;
    out.read = PictureImporter::Read(file);
    progress = READ;
    if (out.read.refusal.empty()) {
        try {
            out.picturePng = EncodePng(out.read.picture);
            progress = PICTURE_ENCODED;
            out.thumbnailPng =
                EncodePng(ResizeImage(out.read.picture, thumbnailSize, thumbnailSize));
        } catch (const ImageError& error) {
            out.encodeError = error.what();
        }
    }
    // Also reached after a refusal or an ImageError, so progress ends at 1 in those cases too.
    progress = 1.0f;
    return out;
}

}  // namespace vistaloom
