# The baker keeps its own cache and rewrites only what changed, so it simply runs on every build.
add_custom_target(content ALL
    COMMAND ${PYTHON} -B ${CMAKE_SOURCE_DIR}/tools/bake/bake.py ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/content
            --version ${PROJECT_VERSION}
    COMMENT "Baking content"
    VERBATIM)
