# The browser build (emcmake): what the Debian packages give the desktop build, made for wasm.

# Header-only libraries, each seen through a link of its own so that no other system header
# reaches the wasm sysroot's search path.
set(WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
file(CREATE_LINK /usr/include/nlohmann ${WEB_HEADERS}/nlohmann SYMBOLIC)
file(CREATE_LINK /usr/include/stb ${WEB_HEADERS}/stb SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WEB_HEADERS})
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE ${WEB_HEADERS}/stb)

# Exceptions are off in wasm unless asked for: a damaged save must be refused, not end the game.
add_compile_options(-fwasm-exceptions)
# Its libc++ has only the experimental coroutine header, which clang 14 calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# GoogleTest from the sources libgtest-dev ships.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# Test programs run under node and see the real file system, as the desktop suite does.
find_program(DOWNBEAT_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${DOWNBEAT_NODE};--no-experimental-fetch")

# The page: the browser backend, the game, and its data package (the content the game reads, the
# fonts its texts are drawn with) in build-web/page/, ready to be served as it is.
function(downbeat_web_page)
  downbeat_sources(WEB_SOURCES src/engine/web)
  add_library(downbeat_web STATIC ${WEB_SOURCES})
  target_link_libraries(downbeat_web PUBLIC downbeat_engine PRIVATE PkgConfig::STB)

  set(page ${CMAKE_BINARY_DIR}/page)
  set(fonts /usr/share/fonts/truetype/dejavu)

  # The songs stay out of the first download: they are served beside the page, each fetched when the
  # game first wants it, and the data holds only their list with each one's length.
  add_subdirectory(${CMAKE_SOURCE_DIR}/tools/fetchlist ${CMAKE_BINARY_DIR}/tools/fetchlist)
  file(GLOB songs CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/content ${CMAKE_SOURCE_DIR}/content/Songs/*.ogg)
  set(fetch_list ${CMAKE_BINARY_DIR}/fetched.json)
  set(served_songs)
  foreach(song IN LISTS songs)
    add_custom_command(OUTPUT ${page}/content/${song}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/content/${song} ${page}/content/${song}
      DEPENDS ${CMAKE_SOURCE_DIR}/content/${song})
    list(APPEND served_songs ${page}/content/${song})
  endforeach()
  list(TRANSFORM songs PREPEND ${CMAKE_SOURCE_DIR}/content/ OUTPUT_VARIABLE song_files)
  add_custom_command(OUTPUT ${fetch_list}
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:downbeat-fetchlist> ${fetch_list} ${CMAKE_SOURCE_DIR}/content content ${songs}
    DEPENDS downbeat-fetchlist ${song_files})
  add_custom_target(downbeat-songs DEPENDS ${fetch_list} ${served_songs})

  add_executable(downbeat src/app/WebMain.cpp)
  add_dependencies(downbeat downbeat-songs)
  target_link_libraries(downbeat PRIVATE downbeat_app downbeat_web)
  set_target_properties(downbeat PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page} SUFFIX ".html")
  target_link_options(downbeat PRIVATE
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -lidbfs.js -sMINIFY_HTML=0 -sENVIRONMENT=web
    -sINITIAL_MEMORY=134217728 -sEXPORTED_RUNTIME_METHODS=allocateUTF8
    --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/content/Synth"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/content/Songs/*.ogg"
    "SHELL:--preload-file ${fetch_list}@/fetched.json"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
  set_property(TARGET downbeat APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html ${fetch_list})
endfunction()
