# The browser build: the same sources and the SDL2 backend, compiled to
# WebAssembly with Emscripten (configure with emcmake; scripts/web does it all).
# Included from the top-level CMakeLists.txt right after project().
#
# KIDWORDS_WEB_DEPS: the prefix with SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and
# FreeType built for WebAssembly (scripts/web-deps prints it). The libraries
# are linked by path: Emscripten's -lSDL2_* would fetch its own ports.
#
# Output in the build folder's site/: index.html, kidwords.js, kidwords.wasm,
# kidwords.data (the assets but the words), kidwords-words.data (the word
# pictures and sounds), kidwords-web.js, sw.js, manifest.webmanifest, icons/:
# everything a static web server needs.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release)
endif()

set(KIDWORDS_APP_ID 55 CACHE STRING "Selected app id of the KidWords family (0..55)")
set(KIDWORDS_WEB_DEPS "" CACHE PATH "Prefix of the WebAssembly SDL2 libraries (scripts/web-deps)")
option(KIDWORDS_WERROR "Treat warnings as errors" OFF)
set(KIDWORDS_WEB_OPT -O2 CACHE STRING "Optimisation of the WebAssembly link (binaryen)")
if(NOT KIDWORDS_WEB_DEPS OR NOT EXISTS "${KIDWORDS_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "KIDWORDS_WEB_DEPS must name the prefix scripts/web-deps built (got '${KIDWORDS_WEB_DEPS}')")
endif()

set(KIDWORDS_WARNINGS -Wall -Wextra -Wpedantic)
if(KIDWORDS_WERROR)
  list(APPEND KIDWORDS_WARNINGS -Werror)
endif()

# Every source of the app, the SDL backend and the browser glue. Left out: the
# desktop entry point and the SQLite store (the browser keeps prefs in its own
# storage: src/engine/web/WebPrefsStore.cpp).
file(GLOB_RECURSE KIDWORDS_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER KIDWORDS_WEB_SOURCES EXCLUDE REGEX "/src/app/main\\.cpp$")
list(FILTER KIDWORDS_WEB_SOURCES EXCLUDE REGEX "/src/engine/Sqlite[A-Za-z]*\\.cpp$")

# nlohmann/json is header-only: its Debian headers, without the rest of
# /usr/include (which would shadow Emscripten's C library).
find_path(KIDWORDS_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(KIDWORDS_WEB_JSON_DIR ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${KIDWORDS_WEB_JSON_DIR})
file(CREATE_LINK ${KIDWORDS_JSON_INCLUDE}/nlohmann ${KIDWORDS_WEB_JSON_DIR}/nlohmann SYMBOLIC)

# The linker writes kidwords.js/.wasm/.data to program/; cmake/WebSite.cmake
# assembles the site from them.
set(KIDWORDS_SITE ${CMAKE_BINARY_DIR}/site)
set(KIDWORDS_PROGRAM ${CMAKE_BINARY_DIR}/program)
file(MAKE_DIRECTORY ${KIDWORDS_PROGRAM})
find_program(KIDWORDS_BROTLI brotli REQUIRED)
find_program(KIDWORDS_GZIP gzip REQUIRED)
find_program(KIDWORDS_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

add_executable(kidwords ${KIDWORDS_WEB_SOURCES})
set_target_properties(kidwords PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KIDWORDS_PROGRAM} SUFFIX ".js")
target_include_directories(kidwords PRIVATE ${CMAKE_SOURCE_DIR}/src)
# compat/: what this Emscripten's C++ library lacks (<coroutine>).
target_include_directories(kidwords SYSTEM PRIVATE
  ${CMAKE_SOURCE_DIR}/src/engine/web/compat
  ${KIDWORDS_WEB_DEPS}/include/SDL2 ${KIDWORDS_WEB_DEPS}/include ${KIDWORDS_WEB_JSON_DIR})
target_compile_options(kidwords PRIVATE ${KIDWORDS_WARNINGS} -fexceptions)
target_compile_definitions(kidwords PRIVATE
  KIDWORDS_APP_ID=${KIDWORDS_APP_ID}
  KIDWORDS_VERSION="${PROJECT_VERSION}"
  KIDWORDS_SOURCE_ASSETS_DIR="/assets"
  KIDWORDS_HAVE_SDL=1
  KIDWORDS_WEB=1)

set(KIDWORDS_WEB_LIBS
  ${KIDWORDS_WEB_DEPS}/lib/libSDL2_mixer.a
  ${KIDWORDS_WEB_DEPS}/lib/libSDL2_image.a
  ${KIDWORDS_WEB_DEPS}/lib/libSDL2_ttf.a
  ${KIDWORDS_WEB_DEPS}/lib/libfreetype.a
  ${KIDWORDS_WEB_DEPS}/lib/libSDL2.a)
target_link_libraries(kidwords PRIVATE ${KIDWORDS_WEB_LIBS})

# The assets, packed into kidwords.data and mounted at /assets; the desktop
# icons and the notices are not needed at run time.
file(GLOB_RECURSE KIDWORDS_WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
# Only the selected app's word pictures and sounds (cmake/AppAssets.cmake).
include(${CMAKE_SOURCE_DIR}/cmake/AppAssets.cmake)
set(KIDWORDS_WEB_APP_ASSETS)
foreach(folder ${KIDWORDS_ASSETS_LEFT_OUT})
  list(APPEND KIDWORDS_WEB_APP_ASSETS "SHELL:--exclude-file ${folder}")
endforeach()
set_property(TARGET kidwords APPEND PROPERTY LINK_DEPENDS ${KIDWORDS_WEB_ASSETS})

# The word pictures and pronunciations (about half the assets) are not in
# kidwords.data: the page loads them after the first frame from a file of
# their own (kidwords-words.data, cmake/pack-files.py), so the first screen
# comes up without waiting for them; a switch to a word screen waits until
# they are in (src/engine/web/WebMain.cpp).
set(KIDWORDS_WEB_WORD_FOLDERS)
if(KIDWORDS_APP_WORDS)
  list(APPEND KIDWORDS_WEB_WORD_FOLDERS "${KIDWORDS_APP_WORDS}@/assets/apps/${KIDWORDS_APP_ID}")
else()
  file(GLOB _kidwords_own_words LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/assets/words/*)
  foreach(_folder ${_kidwords_own_words})
    if(IS_DIRECTORY ${_folder})
      get_filename_component(_name ${_folder} NAME)
      list(APPEND KIDWORDS_WEB_WORD_FOLDERS "${_folder}@/assets/words/${_name}")
      list(APPEND KIDWORDS_WEB_APP_ASSETS "SHELL:--exclude-file ${_folder}")
    endif()
  endforeach()
endif()
set(KIDWORDS_WEB_WORD_FILES)
foreach(_spec ${KIDWORDS_WEB_WORD_FOLDERS})
  string(REGEX REPLACE "@.*$" "" _folder "${_spec}")
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${_folder}/*)
  list(APPEND KIDWORDS_WEB_WORD_FILES ${_files})
endforeach()
add_custom_command(
  OUTPUT ${KIDWORDS_PROGRAM}/kidwords-words.data
  COMMAND ${KIDWORDS_PYTHON} ${CMAKE_SOURCE_DIR}/cmake/pack-files.py ${KIDWORDS_PROGRAM}/kidwords-words.data
    ${KIDWORDS_WEB_WORD_FOLDERS}
  DEPENDS ${KIDWORDS_WEB_WORD_FILES} ${CMAKE_SOURCE_DIR}/cmake/pack-files.py
  VERBATIM)
add_custom_target(kidwords_words DEPENDS ${KIDWORDS_PROGRAM}/kidwords-words.data)

# The layouts go in without their indentation (less than half the bytes; the
# same JSON to the parser).
file(GLOB KIDWORDS_WEB_LAYOUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/layouts/*.json)
set(KIDWORDS_WEB_LAYOUT_DIR ${CMAKE_BINARY_DIR}/layouts)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/layouts.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KIDWORDS_WEB_LAYOUT_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KIDWORDS_WEB_LAYOUT_DIR}
  COMMAND ${KIDWORDS_PYTHON} ${CMAKE_SOURCE_DIR}/cmake/minify-json.py ${KIDWORDS_WEB_LAYOUT_DIR} ${KIDWORDS_WEB_LAYOUTS}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layouts.stamp
  DEPENDS ${KIDWORDS_WEB_LAYOUTS} ${CMAKE_SOURCE_DIR}/cmake/minify-json.py
  VERBATIM)
add_custom_target(kidwords_layouts DEPENDS ${CMAKE_BINARY_DIR}/layouts.stamp)
add_dependencies(kidwords kidwords_layouts)
set_property(TARGET kidwords APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/layouts.stamp)

file(WRITE ${CMAKE_BINARY_DIR}/library-funcs.json [=[["$autoResumeAudioContext", "$dynCall"]]=])
target_link_options(kidwords PRIVATE
  -fexceptions
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_kidwords_command,_kidwords_back,_kidwords_document_opened,_kidwords_words_arrived
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS,stringToUTF8,lengthBytesUTF8
  # SDL2's audio and main loop call these; this Emscripten does not pull them
  # in by itself. (A file, as the names' $ would not survive the shell.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  ${KIDWORDS_WEB_APP_ASSETS}
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/icons"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/ATTRIBUTION.md"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/layouts"
  "SHELL:--preload-file ${KIDWORDS_WEB_LAYOUT_DIR}@/assets/layouts"
  "$<$<CONFIG:Release>:${KIDWORDS_WEB_OPT}>")

# The page around the program, the service worker and the precompressed
# copies (cmake/WebSite.cmake).
set(KIDWORDS_WEB_STATIC kidwords-web.js manifest.webmanifest)
set(KIDWORDS_WEB_ICONS
  ${CMAKE_SOURCE_DIR}/assets/icons/kidwords-256.png
  ${CMAKE_SOURCE_DIR}/assets/icons/kidwords-512.png
  ${CMAKE_SOURCE_DIR}/assets/icons/kidwords.svg
  ${CMAKE_SOURCE_DIR}/web/icons/kidwords-maskable-512.png)
list(TRANSFORM KIDWORDS_WEB_STATIC PREPEND ${CMAKE_SOURCE_DIR}/web/ OUTPUT_VARIABLE KIDWORDS_WEB_STATIC_FILES)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/site.stamp
  COMMAND ${CMAKE_COMMAND}
    -DOUT=${KIDWORDS_PROGRAM}
    -DSITE=${KIDWORDS_SITE}
    "-DSTATIC=${KIDWORDS_WEB_STATIC_FILES}"
    "-DICONS=${KIDWORDS_WEB_ICONS}"
    -DINDEX=${CMAKE_SOURCE_DIR}/web/index.html.in
    -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js.in
    -DBROTLI=${KIDWORDS_BROTLI}
    -DGZIP=${KIDWORDS_GZIP}
    -P ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/site.stamp
  DEPENDS kidwords kidwords_words ${KIDWORDS_PROGRAM}/kidwords-words.data ${KIDWORDS_WEB_STATIC_FILES} ${KIDWORDS_WEB_ICONS}
    ${CMAKE_SOURCE_DIR}/web/index.html.in ${CMAKE_SOURCE_DIR}/web/sw.js.in
    ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
  COMMENT "Assembling the web app in ${KIDWORDS_SITE}"
  VERBATIM)
add_custom_target(kidwords_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site.stamp)
