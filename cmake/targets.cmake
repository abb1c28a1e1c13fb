# Sets `result` to every C++ source below the given folders.
function(quenbrisk_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Only standard headers are precompiled, so that editing the game never invalidates them.
set(QUENBRISK_STANDARD_HEADERS
    <algorithm> <array> <cmath> <coroutine> <functional> <map> <memory> <numbers> <optional> <set> <span> <stdexcept>
    <string> <string_view> <unordered_map> <unordered_set> <utility> <variant> <vector> <fmt/core.h>)

# One rung of the include ladder: a library of the sources below FOLDERS but EXCLUDE, standing on the rung ON.
function(quenbrisk_rung name)
    cmake_parse_arguments(PARSE_ARGV 1 rung "" "ON" "FOLDERS;EXCLUDE")
    quenbrisk_sources(sources ${rung_FOLDERS})
    list(FILTER sources EXCLUDE REGEX "/app/executables/")
    list(TRANSFORM rung_EXCLUDE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(REMOVE_ITEM sources ${rung_EXCLUDE})
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${rung_ON})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${rung_ON})
    target_precompile_headers(${name} PRIVATE ${QUENBRISK_STANDARD_HEADERS})
endfunction()
