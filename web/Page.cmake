# The page: the game as WebAssembly with its content and a native build's generated assets
# preloaded (at /content and /assets, beside the program at /), the installable app's manifest and
# icons (the packaging's owl icon), and a service worker that keeps every file for offline play. All
# of it lands at the top of the build folder.
set(TUNAS_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/release/share/tunas/assets" CACHE PATH "a native build's generated assets")
set(TUNAS_WEB_SVG2PNG "${CMAKE_SOURCE_DIR}/build/release/tools/tunas_svg2png" CACHE FILEPATH
    "a native build's SVG rasteriser, for the icons")
foreach(need "${TUNAS_WEB_ASSETS}/fonts/andika.ttf" "${TUNAS_WEB_SVG2PNG}")
  if(NOT EXISTS "${need}")
    message(FATAL_ERROR "web: ${need} is missing; a native build makes it (scripts/web does)")
  endif()
endforeach()

set(WEB ${CMAKE_SOURCE_DIR}/web)
set(SITE ${CMAKE_BINARY_DIR})
set_target_properties(tunas PROPERTIES OUTPUT_NAME index SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SITE})
target_link_options(tunas PRIVATE
  "SHELL:--preload-file ${TUNAS_CONTENT_DIR}@/content"
  "SHELL:--preload-file ${TUNAS_WEB_ASSETS}@/assets"
  "SHELL:--exclude-file ${TUNAS_WEB_ASSETS}/contact_sheet.png"
  "SHELL:--pre-js ${WEB}/pre.js"
  "SHELL:--js-library ${WEB}/library.js"
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_tunas_web_back,_tunas_web_start
  -sEXPORTED_RUNTIME_METHODS=ccall)
# The preloaded files are packed at link time: a change to any of them links again.
file(GLOB_RECURSE WEB_PACKED CONFIGURE_DEPENDS ${TUNAS_CONTENT_DIR}/* ${TUNAS_WEB_ASSETS}/*)
set_property(TARGET tunas APPEND PROPERTY LINK_DEPENDS
  ${WEB}/pre.js ${WEB}/library.js ${WEB_PACKED})

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ICON_SVG ${CMAKE_BINARY_DIR}/page/icon.svg)
add_custom_command(OUTPUT ${ICON_SVG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/page
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/packaging/icon.py --owl ${TUNAS_CONTENT_DIR}/art/owl.svg --out ${ICON_SVG}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/icon.py ${TUNAS_CONTENT_DIR}/art/owl.svg VERBATIM)
set(ICONS "")
foreach(size 192 512)
  set(icon ${SITE}/icons/tunas-${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SITE}/icons
    COMMAND ${TUNAS_WEB_SVG2PNG} ${ICON_SVG} ${icon} ${size} ${size}
    DEPENDS ${ICON_SVG}
    COMMENT "Drawing the ${size} px icon" VERBATIM)
  list(APPEND ICONS ${icon})
endforeach()
set(PAGE_FILES "")
foreach(f index.html manifest.webmanifest)
  add_custom_command(OUTPUT ${SITE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${WEB}/${f} ${SITE}/${f}
    DEPENDS ${WEB}/${f} VERBATIM)
  list(APPEND PAGE_FILES ${SITE}/${f})
endforeach()
add_custom_target(tunas_web_files ALL DEPENDS ${ICONS} ${PAGE_FILES})

# The worker's cache is named after a hash of every file it keeps, so a new build replaces it.
add_custom_command(TARGET tunas POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSITE=${SITE} -DTEMPLATE=${WEB}/sw.js.in -P
          ${WEB}/Worker.cmake
  VERBATIM)
add_dependencies(tunas tunas_web_files)
