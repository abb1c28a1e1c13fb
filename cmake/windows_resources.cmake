# The icon, version and manifest that Windows reads from an executable, rendered from the window icon's art.
enable_language(RC)

set(QUENBRISK_ICON ${CMAKE_BINARY_DIR}/generated/quenbrisk.ico)
set(icon_art ${CMAKE_SOURCE_DIR}/assets/art/splash/WindowIcon.svg)
add_custom_command(OUTPUT ${QUENBRISK_ICON}
    COMMAND ${PYTHON} -B ${CMAKE_SOURCE_DIR}/tools/windows_icon.py ${icon_art} ${QUENBRISK_ICON}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/windows_icon.py ${icon_art}
    COMMENT "Rendering the Windows icon"
    VERBATIM)
add_custom_target(windows_icon DEPENDS ${QUENBRISK_ICON})

function(quenbrisk_windows_resources target)
    set(QUENBRISK_EXECUTABLE ${target})
    set(QUENBRISK_MANIFEST ${CMAKE_SOURCE_DIR}/src/app/executables/windows.manifest)
    set(resources ${CMAKE_BINARY_DIR}/generated/${target}.rc)
    configure_file(${CMAKE_SOURCE_DIR}/src/app/executables/windows_resources.rc.in ${resources} @ONLY)
    set_source_files_properties(${resources} PROPERTIES
        OBJECT_DEPENDS "${QUENBRISK_ICON};${QUENBRISK_MANIFEST}")
    target_sources(${target} PRIVATE ${resources})
    add_dependencies(${target} windows_icon)
endfunction()
