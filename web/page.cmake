# The page: kickrider.js, .wasm and .data (the content) beside our own index.html and
# loader.js, all in ${CMAKE_BINARY_DIR}/page, ready to be served as they are.
set(KR_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(KR_FONT_DIR /usr/share/fonts/truetype/dejavu)
set_target_properties(kickrider PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${KR_PAGE_DIR})
target_link_options(kickrider PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=128MB
  -sTOTAL_STACK=1MB
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','ccall']"
  # The pixel ratio SDL draws the canvas at is the page's (loader.js), not the screen's.
  "--js-library=${CMAKE_SOURCE_DIR}/web/pixel_ratio.lib.js"
  # The content at the paths the game reads it from: the assets and the system font.
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@${KR_ASSETS_DIR}"
  "--preload-file=${KR_FONT_DIR}/DejaVuSans.ttf@${KR_FONT_DIR}/DejaVuSans.ttf"
  "--preload-file=${KR_FONT_DIR}/DejaVuSans-Bold.ttf@${KR_FONT_DIR}/DejaVuSans-Bold.ttf")
# The content is packaged at link time: a changed asset must relink.
file(GLOB_RECURSE KR_PAGE_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET kickrider APPEND PROPERTY LINK_DEPENDS ${KR_PAGE_ASSETS} ${CMAKE_SOURCE_DIR}/web/pixel_ratio.lib.js)

set(KR_PAGE_FILES index.html loader.js)
set(page_outputs "")
foreach(f ${KR_PAGE_FILES})
  add_custom_command(OUTPUT ${KR_PAGE_DIR}/${f}
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/page/${f} ${KR_PAGE_DIR}/${f}
                     DEPENDS ${CMAKE_SOURCE_DIR}/web/page/${f})
  list(APPEND page_outputs ${KR_PAGE_DIR}/${f})
endforeach()
add_custom_target(web_page ALL DEPENDS ${page_outputs})
