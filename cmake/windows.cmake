# Cross-compiles for 64-bit Windows with MinGW-w64's posix-thread compilers, which C++'s <thread> needs.
# QUENBRISK_WINDOWS_PREFIX holds the libraries, built for Windows by scripts/build-windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUENBRISK_WINDOWS_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUENBRISK_WINDOWS_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUENBRISK_WINDOWS_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUENBRISK_WINDOWS_TRIPLE}-windres)

# The toolchain is read again for every check that CMake compiles; this carries the prefix over.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUENBRISK_WINDOWS_PREFIX)
if(NOT QUENBRISK_WINDOWS_PREFIX)
    message(FATAL_ERROR "Set QUENBRISK_WINDOWS_PREFIX to the folder of the Windows libraries.")
endif()

set(CMAKE_FIND_ROOT_PATH ${QUENBRISK_WINDOWS_PREFIX} /usr/${QUENBRISK_WINDOWS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees only the Windows libraries, and with what a static link needs.
set(ENV{PKG_CONFIG_LIBDIR} ${QUENBRISK_WINDOWS_PREFIX}/lib/pkgconfig:${QUENBRISK_WINDOWS_PREFIX}/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)

# One executable with no DLLs beside it: the C and C++ runtimes and winpthreads are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
