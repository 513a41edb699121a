# What the web build links, under the names the native build's packages give them, so the modules
# list the same dependencies on both. Header-only libraries come from Debian's packages through a
# folder of links to just their own headers (the host's C library headers stay out of reach of
# the WebAssembly compiler); Clipper and SQLite are compiled from Debian's source packages, which
# scripts/web-sources fetches into VISTALOOM_WEB_SOURCES.
set(VISTALOOM_WEB_SOURCES ${PROJECT_SOURCE_DIR}/build/web-sources
    CACHE PATH "Clipper and SQLite sources, from scripts/web-sources")
if(NOT EXISTS ${VISTALOOM_WEB_SOURCES}/clipper/clipper.cpp
   OR NOT EXISTS ${VISTALOOM_WEB_SOURCES}/sqlite/sqlite3.c)
  message(FATAL_ERROR "No Clipper and SQLite sources in ${VISTALOOM_WEB_SOURCES}: run scripts/web-sources")
endif()

set(header_links ${PROJECT_BINARY_DIR}/host-headers)
foreach(library boost CGAL glm nlohmann stb)
  if(NOT EXISTS ${header_links}/${library})
    file(MAKE_DIRECTORY ${header_links})
    file(CREATE_LINK /usr/include/${library} ${header_links}/${library} SYMBOLIC)
  endif()
endforeach()

set(VISTALOOM_STB_INCLUDE ${header_links}/stb)
add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE ${header_links})
add_library(glm::glm ALIAS web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS web_headers)

# WebAssembly ignores rounding-mode changes, which the interval filter of CGAL's exact predicates
# relies on: CGAL's round-to-nearest mode keeps them exact. Without GMP, CGAL falls back to its own
# and Boost's number types.
add_library(web_cgal INTERFACE)
target_link_libraries(web_cgal INTERFACE web_headers)
target_compile_definitions(web_cgal INTERFACE CGAL_ALWAYS_ROUND_TO_NEAREST CGAL_DISABLE_GMP=1
                                              CGAL_NO_MPFR=1 CGAL_HEADER_ONLY=1)
add_library(CGAL::CGAL ALIAS web_cgal)

# Included as <polyclipping/clipper.hpp>, as Debian installs it.
set(clipper_include ${PROJECT_BINARY_DIR}/clipper-include)
file(MAKE_DIRECTORY ${clipper_include}/polyclipping)
file(COPY ${VISTALOOM_WEB_SOURCES}/clipper/clipper.hpp DESTINATION ${clipper_include}/polyclipping)
add_library(web_clipper STATIC ${VISTALOOM_WEB_SOURCES}/clipper/clipper.cpp)
target_include_directories(web_clipper SYSTEM PUBLIC ${clipper_include}
                           PRIVATE ${clipper_include}/polyclipping)
add_library(PkgConfig::POLYCLIPPING ALIAS web_clipper)

# One thread, no extensions to load; the store's file lives on the page's IndexedDB folder.
add_library(web_sqlite STATIC ${VISTALOOM_WEB_SOURCES}/sqlite/sqlite3.c)
target_include_directories(web_sqlite SYSTEM PUBLIC ${VISTALOOM_WEB_SOURCES}/sqlite)
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                              SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(web_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS web_sqlite)

# The browser's single thread: what the native build takes from pthreads is the C library's here.
add_library(Threads::Threads INTERFACE IMPORTED)

# GoogleTest from the sources Debian's libgtest-dev ships (they name their GTest:: targets).
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(gtest_target gtest gmock)
  target_compile_options(${gtest_target} PRIVATE -w)
endforeach()
