# Every source under src/<name>/ forms the library vistaloom_<name>; headers are included as
# "<name>/<path>.hpp" from src/. Sources under a web/ folder are the web build's own; NATIVE_ONLY
# names the sources (under src/<name>/) that talk to SDL, curl or the operating system, which the
# web build leaves out, and NATIVE_DEPS what only they link.
function(vistaloom_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;NATIVE_ONLY;NATIVE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  vistaloom_platform_sources(sources ${PROJECT_SOURCE_DIR}/src/${name} ${ARG_NATIVE_ONLY})
  if(NOT EMSCRIPTEN)
    list(APPEND ARG_DEPS ${ARG_NATIVE_DEPS})
  endif()
  if(NOT sources)
    # Headers only, so far.
    add_library(vistaloom_${name} INTERFACE)
    target_include_directories(vistaloom_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(vistaloom_${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(vistaloom_${name} STATIC ${sources})
  target_include_directories(vistaloom_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vistaloom_${name} PUBLIC ${ARG_DEPS})
  vistaloom_warnings(vistaloom_${name})
endfunction()

# Keeps the sources of `list_var` that the build's platform compiles.
function(vistaloom_platform_sources list_var root)
  set(kept ${${list_var}})
  if(EMSCRIPTEN)
    foreach(native_only ${ARGN})
      list(REMOVE_ITEM kept ${root}/${native_only})
    endforeach()
  else()
    foreach(source ${${list_var}})
      file(RELATIVE_PATH relative ${root} ${source})
      if(relative MATCHES "(^|/)web/")
        list(REMOVE_ITEM kept ${source})
      endif()
    endforeach()
  endif()
  set(${list_var} ${kept} PARENT_SCOPE)
endfunction()

function(vistaloom_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers)
endfunction()

# Every test source under tests/<dir>/ forms one GoogleTest executable <dir>_tests. NATIVE_ONLY
# names the tests (under tests/<dir>/) that need what the web build lacks: fork, threads, a GL
# context of their own or SDL.
function(vistaloom_tests dir)
  cmake_parse_arguments(ARG "" "" "DEPS;NATIVE_ONLY" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  vistaloom_platform_sources(sources ${PROJECT_SOURCE_DIR}/tests/${dir} ${ARG_NATIVE_ONLY})
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target ${dir})
  add_executable(${target}_tests ${sources} ${PROJECT_SOURCE_DIR}/tests/test_main.cpp)
  target_include_directories(${target}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target}_tests PRIVATE ${ARG_DEPS} vistaloom_test_support GTest::gtest GTest::gmock)
  vistaloom_warnings(${target}_tests)
  if(EMSCRIPTEN)
    # node runs the tests on the host's own files; listing them compiles the module first.
    target_link_options(${target}_tests PRIVATE -sNODERAWFS=1)
    set(discovery_timeout 180)
  else()
    set(discovery_timeout 30)
  endif()
  gtest_discover_tests(${target}_tests
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    # One setting only: discovery splits a list-valued ENVIRONMENT into separate properties. The
    # resource folder is found beside the executable, and audio tests pick the dummy driver.
    PROPERTIES ENVIRONMENT "VISTALOOM_TEST_OUTPUT=${PROJECT_BINARY_DIR}/test-output"
    DISCOVERY_TIMEOUT ${discovery_timeout})
endfunction()
