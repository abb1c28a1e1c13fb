# The game's PNG decoder is a build of stb's single-header library, and its bounds on what a damaged file may make it
# take follow how the header grows and sets aside its buffers, and how it reads what comes before the data:
# src/engine/render/png_decoder.cpp was read against the header below, as Debian's libstb-dev
# 0.0~git20220908.8b5f1f3+ds-1 ships it and its source package builds it for Windows. Another version line stops the
# configuration until what its line names is read again against it and the line is updated. Debian packages snapshots
# of stb, whose code can change within a version, and patches them in its updates, so each header is known by its
# SHA-256 as well; another text of the same version only warns at the
# configuration, so that an update of the package on a fresh machine does not stop every build, and fails the test
# `stb_headers` until it is read again.
#
# Included by dependencies.cmake; as a script, `cmake -DStbIncludeDir=FOLDER [-DOtherText=WARNING] -P
# cmake/stb_headers.cmake` checks the headers in FOLDER, and fails on another text unless OtherText says otherwise.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    cmake_minimum_required(VERSION 3.25)
endif()

set(StbHeadersChecked
    "stb_image.h|v2.27|91f435e0fc6a620018b878b9859c74dff60d28046f87e649191ad6f35a98c722|GrowPngBuffer, InflatedBytes \
and ChunkFault in src/engine/render/png_decoder.cpp: that stbi__parse_png_file still gathers the compressed data \
from nothing and sets aside each chunk before it reads it, and that the inflated data still starts at the size of \
the rows and doubles in stbi__zexpand, and AsPlainPng, Inflate and UndoFilters there: that stbi__parse_png_file \
still takes every file that AsPlainPng takes, that stbi__create_png_image_raw still refuses with the reasons that \
they give and undoes the filters as they do, and that stbi__zexpand still names an output buffer limit as its reason")

# Sets each name after ROW to the next of the row's fields, which "|" parts.
function(split_fields row)
    string(REPLACE "|" ";" fields "${row}")
    foreach(name ${ARGN})
        list(POP_FRONT fields field)
        set(${name} "${field}" PARENT_SCOPE)
    endforeach()
endfunction()

# otherText: the level of the message for a header of the version checked whose text differs (WARNING or
# FATAL_ERROR).
function(check_stb_headers folder otherText)
    foreach(checked ${StbHeadersChecked})
        split_fields("${checked}" header version sha256 recheck)
        set(path "${folder}/${header}")
        if(NOT EXISTS "${path}")
            message(FATAL_ERROR "stb's ${header} is not in ${folder}.")
        endif()
        file(STRINGS "${path}" firstLine LIMIT_COUNT 1)
        string(REGEX MATCH "v[0-9]+[.][0-9]+" found "${firstLine}")
        file(SHA256 "${path}" foundSha256)
        if(NOT found STREQUAL version)
            message(FATAL_ERROR "${path} is ${found}, but the game's decoders were checked against ${version}. "
                "Check again ${recheck}; then give the header's version and SHA-256 (${foundSha256}) in "
                "cmake/stb_headers.cmake.")
        elseif(NOT foundSha256 STREQUAL sha256)
            message(${otherText} "${path} is ${version}, but not the text of it that the game's decoders were checked "
                "against: its SHA-256 is ${foundSha256}, not ${sha256}. Check again ${recheck}; then give the header's "
                "SHA-256 in cmake/stb_headers.cmake. Until then the test stb_headers fails.")
        endif()
        if(NOT CMAKE_SCRIPT_MODE_FILE)
            # A header that changes under the build checks it again.
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
        endif()
    endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT DEFINED OtherText)
        set(OtherText FATAL_ERROR)
    endif()
    check_stb_headers("${StbIncludeDir}" ${OtherText})
endif()
