# The sound decoder: libvorbisfile, libvorbis and libogg, linked in from their static archives, and on a budget of the
# engine's own. Copies of the archives call `wexmoral_vorbis_malloc`, `_calloc`, `_realloc` and `_free`
# (src/engine/audio/vorbis_memory.cpp) wherever they called the C library's: these libraries never check what an
# allocation returns, and a few bytes of a damaged setup header make them ask for gigabytes, so the budget stops the
# decoding that asks for more than it may have instead.
#
# Included by dependencies.cmake; gives the target VorbisDecoder.
set(budgetedFolder ${CMAKE_BINARY_DIR}/budgeted_vorbis)
file(MAKE_DIRECTORY ${budgetedFolder})
set(redefined)
foreach(function malloc calloc realloc free)
    list(APPEND redefined --redefine-sym ${function}=wexmoral_vorbis_${function})
endforeach()

add_library(VorbisDecoder INTERFACE)
if(NOT WIN32)
    target_link_libraries(VorbisDecoder INTERFACE m)
endif()

# The fuzz build makes the decoder from Debian's source packages instead, which scripts/fuzz unpacks into this folder
# as libogg/ and libvorbis/: built as the game's own code is, the fuzzer is led by what the decoder does, and the
# sanitizers check each of its reads and writes.
set(QUENBRISK_VORBIS_SOURCES "" CACHE PATH "Debian's libogg and libvorbis sources, to build the decoder from")
if(QUENBRISK_VORBIS_SOURCES)
    enable_language(C)
    set(ogg ${QUENBRISK_VORBIS_SOURCES}/libogg)
    set(vorbis ${QUENBRISK_VORBIS_SOURCES}/libvorbis)
    # What libogg's own configuration makes of a machine with <stdint.h>.
    foreach(header INTTYPES STDINT SYS_TYPES)
        set(INCLUDE_${header}_H 1)
    endforeach()
    foreach(bits 16 32 64)
        set(SIZE${bits} int${bits}_t)
        set(USIZE${bits} uint${bits}_t)
    endforeach()
    configure_file(${ogg}/include/ogg/config_types.h.in ${budgetedFolder}/include/ogg/config_types.h @ONLY)
    set(sources ${ogg}/src/bitwise.c ${ogg}/src/framing.c ${vorbis}/lib/vorbisfile.c)
    foreach(name mdct smallft block envelope window lsp lpc analysis synthesis psy info floor1 floor0 res0 mapping0
            registry codebook sharedbook lookup bitrate)
        list(APPEND sources ${vorbis}/lib/${name}.c)
    endforeach()
    add_library(budgeted_vorbis STATIC ${sources})
    # Their headers are included as the system's are, whose warnings (g++'s of their unused statics) are not ours.
    target_include_directories(budgeted_vorbis SYSTEM PUBLIC ${budgetedFolder}/include ${ogg}/include ${vorbis}/include)
    target_include_directories(budgeted_vorbis PRIVATE ${vorbis}/lib)
    # Their code, as its authors keep it: the address sanitizer checks its reads and writes, but its arithmetic (a
    # null pointer plus nothing, say) is as Debian builds it, and not the game's to mend.
    target_compile_options(budgeted_vorbis PRIVATE -w -fno-sanitize=undefined,float-cast-overflow)
    add_custom_command(TARGET budgeted_vorbis POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} ${redefined} $<TARGET_FILE:budgeted_vorbis>)
    target_link_libraries(VorbisDecoder INTERFACE budgeted_vorbis)
    return()
endif()

pkg_check_modules(Vorbis REQUIRED vorbisfile vorbis ogg)
target_include_directories(VorbisDecoder INTERFACE ${Vorbis_INCLUDE_DIRS})
foreach(name vorbisfile vorbis ogg)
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
