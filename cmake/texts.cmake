# Compiles assets/text/*.json into `target`, as the rows that its catalogue includes.
function(quenbrisk_compile_texts target)
    file(GLOB texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/text/*.json)
    set(script ${CMAKE_SOURCE_DIR}/tools/compile_texts.py)
    set(rows ${CMAKE_BINARY_DIR}/generated/text_rows.inc)
    add_custom_command(OUTPUT ${rows}
        COMMAND ${PYTHON} -B ${script} ${CMAKE_SOURCE_DIR}/assets/text ${rows}
        DEPENDS ${script} ${texts}
        COMMENT "Compiling texts"
        VERBATIM)
    target_sources(${target} PRIVATE ${rows})
    target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
endfunction()
