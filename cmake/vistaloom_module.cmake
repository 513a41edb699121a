# Every source under src/<name>/ forms the library vistaloom_<name>; headers are included as
# "<name>/<path>.hpp" from src/.
function(vistaloom_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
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

function(vistaloom_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers)
endfunction()

# Every test source under tests/<dir>/ forms one GoogleTest executable <dir>_tests.
function(vistaloom_tests dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target ${dir})
  add_executable(${target}_tests ${sources})
  target_include_directories(${target}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target}_tests PRIVATE ${ARG_DEPS} vistaloom_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  vistaloom_warnings(${target}_tests)
  gtest_discover_tests(${target}_tests
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    # One setting only: discovery splits a list-valued ENVIRONMENT into separate properties. The
    # resource folder is found beside the executable, and audio tests pick the dummy driver.
    PROPERTIES ENVIRONMENT "VISTALOOM_TEST_OUTPUT=${PROJECT_BINARY_DIR}/test-output"
    DISCOVERY_TIMEOUT 30)
endfunction()
