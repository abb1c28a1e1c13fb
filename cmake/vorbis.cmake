# The sound decoder: libvorbisfile, libvorbis and libogg, linked in from their static archives, and on a budget of the
# engine's own. Copies of the archives call `wexmoral_vorbis_malloc`, `_calloc`, `_realloc` and `_free`
# (src/engine/audio/vorbis_memory.cpp) wherever they called the C library's: these libraries never check what an
# allocation returns, and a few bytes of a damaged setup header make them ask for gigabytes, so the budget stops the
# decoding that asks for more than it may have instead.
#
# Included by dependencies.cmake; gives the target VorbisDecoder.
pkg_check_modules(Vorbis REQUIRED vorbisfile vorbis ogg)

set(vorbisArchives vorbisfile vorbis ogg)
set(budgetedFolder ${CMAKE_BINARY_DIR}/budgeted_vorbis)
file(MAKE_DIRECTORY ${budgetedFolder})
set(redefined)
foreach(function malloc calloc realloc free)
    list(APPEND redefined --redefine-sym ${function}=wexmoral_vorbis_${function})
endforeach()

add_library(VorbisDecoder INTERFACE)
target_include_directories(VorbisDecoder INTERFACE ${Vorbis_INCLUDE_DIRS})
foreach(name ${vorbisArchives})
    find_library(Vorbis_${name}_ARCHIVE NAMES lib${name}.a HINTS ${Vorbis_LIBRARY_DIRS} REQUIRED)
    set(budgeted ${budgetedFolder}/lib${name}.a)
    # Made again whenever the package's archive changes.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${Vorbis_${name}_ARCHIVE})
    execute_process(COMMAND ${CMAKE_OBJCOPY} ${redefined} ${Vorbis_${name}_ARCHIVE} ${budgeted}
        RESULT_VARIABLE copied ERROR_VARIABLE said)
    if(NOT copied EQUAL 0)
        message(FATAL_ERROR "Cannot make the budgeted copy of ${Vorbis_${name}_ARCHIVE}: ${said}")
    endif()
    target_link_libraries(VorbisDecoder INTERFACE ${budgeted})
endforeach()
if(NOT WIN32)
    target_link_libraries(VorbisDecoder INTERFACE m)
endif()
