# The web page: the game as vistaloom.js and vistaloom.wasm, its content in parts (content-*.data,
# tools/web_packages.py: the first lesson's with the page, the rest in the background), both built
# into ${PROJECT_BINARY_DIR}/page, and the page's own files from web/; tools/web_site.mjs puts them
# together in ${PROJECT_BINARY_DIR}/site under hashed names, precompressed, ready to be served.
set(built ${PROJECT_BINARY_DIR}/page)
set(site ${PROJECT_BINARY_DIR}/site)
add_executable(vistaloom ${CMAKE_CURRENT_SOURCE_DIR}/web/main.cpp)
target_link_libraries(vistaloom PRIVATE vistaloom_app)
vistaloom_warnings(vistaloom)
set_target_properties(vistaloom PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${built})
add_dependencies(vistaloom vistaloom_content_assets)
target_link_options(vistaloom PRIVATE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFETCH=1
                    -lidbfs.js -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web -sINITIAL_MEMORY=67108864)

find_program(VISTALOOM_PYTHON python3 REQUIRED)
add_custom_command(
  OUTPUT ${built}/content.json
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${VISTALOOM_PYTHON}
          ${PROJECT_SOURCE_DIR}/tools/web_packages.py --assets ${PROJECT_BINARY_DIR}/assets
          --site ${built}
  DEPENDS ${PROJECT_BINARY_DIR}/content.stamp ${PROJECT_SOURCE_DIR}/tools/web_packages.py
  COMMENT "Packing the content for the page in parts"
  VERBATIM)
add_custom_target(vistaloom_page_content ALL DEPENDS ${built}/content.json)
add_dependencies(vistaloom_page_content vistaloom_content_assets)

find_program(VISTALOOM_NODE NAMES node nodejs REQUIRED)
file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
add_custom_command(
  OUTPUT ${site}/content.json
  COMMAND ${VISTALOOM_NODE} ${PROJECT_SOURCE_DIR}/tools/web_site.mjs --built ${built}
          --page ${PROJECT_SOURCE_DIR}/web --site ${site}
  DEPENDS vistaloom ${built}/content.json ${page_files} ${PROJECT_SOURCE_DIR}/tools/web_site.mjs
  COMMENT "Putting the page together in ${site}"
  VERBATIM)
add_custom_target(vistaloom_page ALL DEPENDS ${site}/content.json)
