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
