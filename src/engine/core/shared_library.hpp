// A system library opened while the game runs rather than by the loader before main: a library
// needed only after start-up (the web client's, the sound mixer's) then costs the launch nothing,
// nor do the dozens it pulls in. Once opened it stays for the life of the process, as linked ones
// do.
#pragma once

#include <stdexcept>
#include <string>

namespace vistaloom {

// A library or one of its functions could not be found; the message names it and says why.
class SharedLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SharedLibrary {
public:
    // Opens the library by file name, as "libcurl.so.4", resolving all of it at once so a
    // missing part fails here. Throws SharedLibraryError.
    explicit SharedLibrary(std::string fileName);

    // Sets `function` to the library's function of that name; throws SharedLibraryError when the
    // library has none.
    template <typename Function>
    void Bind(Function*& function, const char* name) const {
        function = reinterpret_cast<Function*>(Symbol(name));
    }

private:
    void* Symbol(const char* name) const;

    std::string fileName;
    void* handle = nullptr;
};

}  // namespace vistaloom
