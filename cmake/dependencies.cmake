find_package(PkgConfig REQUIRED)
if(WIN32)
    # The Windows game links everything in: pkg-config's libraries must resolve to archives, not DLL imports.
    set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
endif()
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)

pkg_check_modules(EngineLibraries REQUIRED IMPORTED_TARGET
    sdl2 epoxy box2d freetype2 harfbuzz libunibreak imgui stb libsodium)
include(cmake/stb_headers.cmake)
check_stb_headers("${EngineLibraries_stb_INCLUDEDIR}" WARNING)
include(cmake/vorbis.cmake)
# Only the engine's HTTPS client includes it.
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(Pcre2 REQUIRED IMPORTED_TARGET libpcre2-8)

# The system's interpreter first: the baker needs nothing but its standard library.
find_program(PYTHON python3 HINTS /usr/bin REQUIRED)

if(QUENBRISK_DEVELOPMENT)
    find_package(GTest REQUIRED)
    find_package(benchmark REQUIRED)
endif()
