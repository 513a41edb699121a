# The layer rules, checked over every source and header under SOURCE_ROOT (cmake -P):
#   1. a module includes only itself and the modules below it in LAYERS (bottom up); app, the top,
#      may include any of them, and a folder under src/ that is not in LAYERS is refused;
#   2. so engine/ includes nothing of ours but engine/;
#   3. a game module (anything above engine and platform) includes nothing of SDL, GL, curl or
#      SQLite: the device is reached through platform/.
# Every broken rule is printed as "file:line: rule: ..."; any one fails the check.
# Usage: cmake -DSOURCE_ROOT=<src> -DLAYERS=engine,platform,... -P check_layers.cmake

if(NOT SOURCE_ROOT OR NOT LAYERS)
  message(FATAL_ERROR "check_layers: SOURCE_ROOT and LAYERS are required")
endif()
string(REPLACE "," ";" LAYERS "${LAYERS}")
get_filename_component(SOURCE_ROOT "${SOURCE_ROOT}" ABSOLUTE)
set(device_modules engine platform)
set(device_headers "SDL2/" "SDL.h" "SDL_" "GLES" "GL/" "EGL/" "KHR/" "curl/" "sqlite3.h")

set(order ${LAYERS} app)
set(violations "")

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/*)
foreach(folder ${folders})
  if(IS_DIRECTORY ${SOURCE_ROOT}/${folder})
    list(FIND order ${folder} known)
    if(known EQUAL -1)
      list(APPEND violations
           "src/${folder}: layer order: a module not in the layer list of the top CMakeLists.txt")
    endif()
  endif()
endforeach()

list(LENGTH order module_count)
math(EXPR last "${module_count} - 1")
foreach(level RANGE ${last})
  list(GET order ${level} module)
  if(NOT IS_DIRECTORY ${SOURCE_ROOT}/${module})
    continue()  # a layer not written yet is checked once it appears
  endif()
  file(GLOB_RECURSE files ${SOURCE_ROOT}/${module}/*.hpp ${SOURCE_ROOT}/${module}/*.cpp
       ${SOURCE_ROOT}/${module}/*.h ${SOURCE_ROOT}/${module}/*.c)
  list(FIND device_modules ${module} device_module)
  foreach(file ${files})
    file(RELATIVE_PATH shown ${SOURCE_ROOT} ${file})
    file(STRINGS ${file} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      set(included ${CMAKE_MATCH_1})
      string(REGEX MATCH "^[^/]+" top "${included}")
      list(FIND order "${top}" included_level)
      if(NOT included_level EQUAL -1 AND included_level GREATER level)
        if(module STREQUAL "engine")
          set(rule "engine includes nothing above itself")
        else()
          set(rule "a module includes only the modules below it")
        endif()
        list(APPEND violations
             "src/${shown}:${number}: ${rule}: ${module} (layer ${level}) includes \"${included}\" of ${top} (layer ${included_level})")
      endif()
      if(device_module EQUAL -1 AND NOT module STREQUAL "app")
        foreach(device ${device_headers})
          string(FIND "${included}" "${device}" at)
          if(at EQUAL 0)
            list(APPEND violations
                 "src/${shown}:${number}: game modules include nothing of SDL, GL, curl or SQLite: ${module} includes <${included}>; reach the device through platform/")
            break()
          endif()
        endforeach()
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(LENGTH violations count)
  foreach(violation IN LISTS violations)
    message("${violation}")
  endforeach()
  string(REPLACE ";" " " shown_order "${order}")
  message(FATAL_ERROR "layer check: ${count} include(s) break the layer rules (bottom up: ${shown_order})")
endif()
string(REPLACE ";" " " shown_order "${order}")
message(STATUS "layer check: every include keeps to the layers ${shown_order}")
