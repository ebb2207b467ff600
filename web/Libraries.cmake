# The browser build's libraries: the static WebAssembly builds scripts/web-deps makes from Debian's
# sources, under the same target names the native build gets from pkg-config.
set(TUNAS_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web/deps/prefix" CACHE PATH "where scripts/web-deps installed the libraries")
if(NOT EXISTS "${TUNAS_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "web: no libraries in ${TUNAS_WEB_DEPS}; scripts/web-deps builds them")
endif()
list(APPEND CMAKE_PREFIX_PATH "${TUNAS_WEB_DEPS}")
list(APPEND CMAKE_FIND_ROOT_PATH "${TUNAS_WEB_DEPS}")

# Named outright: Emscripten's sysroot holds an SDL2 config of its own that asks for its ports.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  set(${lib}_DIR "${TUNAS_WEB_DEPS}/lib/cmake/${lib}" CACHE PATH "" FORCE)
endforeach()
find_package(SDL2 REQUIRED CONFIG)
# SDL2_image reads PNG itself (its stb backend), yet its installed config asks for libpng all the same.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)

add_library(PkgConfig::SQLITE3 STATIC IMPORTED)
set_target_properties(PkgConfig::SQLITE3 PROPERTIES
  IMPORTED_LOCATION "${TUNAS_WEB_DEPS}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${TUNAS_WEB_DEPS}/include")

# fast_float is headers only: the machine's copy serves the browser build too, from a folder of its
# own (the rest of /usr/include is the machine's C library, which the browser build must not see).
find_path(TUNAS_WEB_FAST_FLOAT fast_float/fast_float.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY "${TUNAS_WEB_FAST_FLOAT}/fast_float" DESTINATION "${CMAKE_BINARY_DIR}/fast-float")
set(TUNAS_FAST_FLOAT_INCLUDE "${CMAKE_BINARY_DIR}/fast-float" CACHE PATH "" FORCE)

# yaml-cpp reports a file that does not parse by throwing; the game catches it.
add_compile_options(-fexceptions)
# Emscripten's libc++ keeps the coroutine types in std::experimental only, which its clang calls
# deprecated at every co_await.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
