# The web page: the game as vistaloom.js and vistaloom.wasm, its content in parts (content-*.data,
# tools/web_packages.py: the first lesson's with the page, the rest in the background), and the
# page's own files from web/, together in ${PROJECT_BINARY_DIR}/site, ready to be served.
set(site ${PROJECT_BINARY_DIR}/site)
add_executable(vistaloom ${CMAKE_CURRENT_SOURCE_DIR}/web/main.cpp)
target_link_libraries(vistaloom PRIVATE vistaloom_app)
vistaloom_warnings(vistaloom)
set_target_properties(vistaloom PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
add_dependencies(vistaloom vistaloom_content_assets)
target_link_options(vistaloom PRIVATE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFETCH=1
                    -lidbfs.js -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web -sINITIAL_MEMORY=67108864)

find_program(VISTALOOM_PYTHON python3 REQUIRED)
add_custom_command(
  OUTPUT ${site}/content.json
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${VISTALOOM_PYTHON}
          ${PROJECT_SOURCE_DIR}/tools/web_packages.py --assets ${PROJECT_BINARY_DIR}/assets
          --site ${site}
  DEPENDS ${PROJECT_BINARY_DIR}/content.stamp ${PROJECT_SOURCE_DIR}/tools/web_packages.py
  COMMENT "Packing the content for the page in parts"
  VERBATIM)
add_custom_target(vistaloom_page_content ALL DEPENDS ${site}/content.json)
add_dependencies(vistaloom_page_content vistaloom_content_assets)
file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
add_custom_target(vistaloom_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${site}
  DEPENDS ${page_files}
  COMMENT "Copying the page into ${site}")
