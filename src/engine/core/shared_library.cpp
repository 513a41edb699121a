#include "engine/core/shared_library.hpp"

#include <dlfcn.h>

#include <utility>

namespace vistaloom {

namespace {

std::string LoaderReason() {
    const char* reason = dlerror();
    return reason != nullptr ? reason : "unknown reason";
}

}  // namespace

SharedLibrary::SharedLibrary(std::string file) : fileName(std::move(file)) {
    // Local: its names stay out of the search of libraries loaded after it (the GL driver's).
    handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        throw SharedLibraryError("cannot load " + fileName + ": " + LoaderReason());
    }
}

void* SharedLibrary::Symbol(const char* name) const {
    dlerror();
    void* address = dlsym(handle, name);
    if (address == nullptr) {
        throw SharedLibraryError(fileName + " has no " + name + ": " + LoaderReason());
    }
    return address;
}

}  // namespace vistaloom
