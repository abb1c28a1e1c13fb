# cmake -DStbIncludeDir=FOLDER -DWork=FOLDER -P stb_headers_test.cmake: the check of stb's headers lets the headers
# of FOLDER through, and stops on a copy of them with another version line or with any other change, saying what to
# check again. Work is a scratch folder.
cmake_minimum_required(VERSION 3.25)
set(check ${CMAKE_CURRENT_LIST_DIR}/../../cmake/stb_headers.cmake)
include(${check})

# Each case: a header to change, how, and what the check must say ("" for nothing: it passes).
set(cases
    "|||"
    "stb_image.h|v2.27|v2.28|is v2.28, but the game's decoders were checked against v2.27.*GrowPngBuffer"
    "stb_vorbis.h|STB_VORBIS_MAX_CHANNELS|STB_VORBIS_MAX_CHANNELZ|is v1.22, but not the text of it.*CommentsFit")
set(failures 0)
foreach(case ${cases})
    split_fields("${case}" header from to expected)
    file(REMOVE_RECURSE "${Work}")
    file(COPY "${StbIncludeDir}/stb_image.h" "${StbIncludeDir}/stb_vorbis.h" DESTINATION "${Work}")
    if(header)
        file(READ "${Work}/${header}" text)
        string(REPLACE "${from}" "${to}" changed "${text}")
        file(WRITE "${Work}/${header}" "${changed}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -DStbIncludeDir=${Work} -P ${check}
        RESULT_VARIABLE result ERROR_VARIABLE said)
    string(REGEX REPLACE "[ \n]+" " " said "${said}")
    if(expected STREQUAL "" AND NOT result EQUAL 0)
        message(SEND_ERROR "The headers as they are were stopped: ${said}")
    elseif(NOT expected STREQUAL "" AND (result EQUAL 0 OR NOT said MATCHES "${expected}"))
        message(SEND_ERROR "${header} with '${to}' for '${from}' was not stopped as it should be: ${said}")
    endif()
endforeach()
file(REMOVE_RECURSE "${Work}")
