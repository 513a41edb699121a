# The web page: the game as vistaloom.js and vistaloom.wasm, its content as vistaloom.data, and the
# page's own files from web/, together in ${PROJECT_BINARY_DIR}/site, ready to be served.
set(site ${PROJECT_BINARY_DIR}/site)
add_executable(vistaloom ${CMAKE_CURRENT_SOURCE_DIR}/web/main.cpp)
target_link_libraries(vistaloom PRIVATE vistaloom_app)
vistaloom_warnings(vistaloom)
set_target_properties(vistaloom PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
add_dependencies(vistaloom vistaloom_content_assets)
target_link_options(vistaloom PRIVATE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFETCH=1
                    -lidbfs.js -sENVIRONMENT=web -sINITIAL_MEMORY=67108864
                    "SHELL:--preload-file ${PROJECT_BINARY_DIR}/assets@/assets")
file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
add_custom_target(vistaloom_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${site}
  DEPENDS ${page_files}
  COMMENT "Copying the page into ${site}")
