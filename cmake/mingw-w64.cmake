# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which has
# std::thread). Used to build Qt itself and then the program against that Qt, whose prefix
# comes in PRAVEX_QT_WINDOWS (scripts/windows passes it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)
set(CMAKE_STRIP ${MINGW_TRIPLE}-strip CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
if(PRAVEX_QT_WINDOWS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${PRAVEX_QT_WINDOWS})
    list(APPEND CMAKE_PREFIX_PATH ${PRAVEX_QT_WINDOWS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# moc, uic and rcc run on this machine: the host tools of the same Qt version.
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")

# The toolchain is read again for every try-compile: carry the Qt prefix into them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PRAVEX_QT_WINDOWS)
