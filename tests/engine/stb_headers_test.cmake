# cmake -DStbIncludeDir=FOLDER -DWork=FOLDER -P stb_headers_test.cmake: the check of stb's headers lets the headers
# of FOLDER through; it stops on a copy of them with another version line, and on one with any other change of its
# text fails as the test does and only warns as the configuration does, saying what to check again. Work is a scratch
# folder.
cmake_minimum_required(VERSION 3.25)
set(check ${CMAKE_CURRENT_LIST_DIR}/../../cmake/stb_headers.cmake)
include(${check})

# Each case: a header to change, how, the level the check is given for another text ("" for the test's own), whether
# it must pass, and what it must say.
set(cases
    "||||pass|"
    "stb_image.h|v2.27|v2.28||stop|is v2.28, but the game's decoders were checked against v2.27.*GrowPngBuffer"
    "stb_image.h|v2.27|v2.28|WARNING|stop|is v2.28, but the game's decoders were checked against v2.27"
    "stb_image.h|STBI_MAX_DIMENSIONS|STBI_MAX_DIMENSIONZ||stop|is v2.27, but not the text of it.*GrowPngBuffer"
    "stb_image.h|STBI_MAX_DIMENSIONS|STBI_MAX_DIMENSIONZ|WARNING|pass|Warning.*is v2.27, but not the text of \
it.*the test stb_headers fails")
foreach(case ${cases})
    split_fields("${case}" header from to otherText outcome expected)
    file(REMOVE_RECURSE "${Work}")
    file(COPY "${StbIncludeDir}/stb_image.h" DESTINATION "${Work}")
    if(header)
        file(READ "${Work}/${header}" text)
        string(REPLACE "${from}" "${to}" changed "${text}")
        file(WRITE "${Work}/${header}" "${changed}")
    endif()
    set(level)
    if(otherText)
        set(level -DOtherText=${otherText})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -DStbIncludeDir=${Work} ${level} -P ${check}
        RESULT_VARIABLE result ERROR_VARIABLE said)
    string(REGEX REPLACE "[ \n]+" " " said "${said}")
    set(passed FALSE)
    if(result EQUAL 0)
        set(passed TRUE)
    endif()
    set(what "the headers as they are")
    if(header)
        set(what "${header} with '${to}' for '${from}'")
    endif()
    if(outcome STREQUAL "pass" AND NOT passed)
        message(SEND_ERROR "${what}, another text at ${otherText}, was stopped: ${said}")
    elseif(outcome STREQUAL "stop" AND passed)
        message(SEND_ERROR "${what}, another text at ${otherText}, was not stopped: ${said}")
    elseif(NOT said MATCHES "${expected}")
        message(SEND_ERROR "${what}, another text at ${otherText}, did not say '${expected}': ${said}")
    endif()
endforeach()
file(REMOVE_RECURSE "${Work}")
