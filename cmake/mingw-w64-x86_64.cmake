# Cross compilation for 64-bit Windows with Debian's mingw-w64 (posix threads:
# Qt 6 needs std::thread). Libraries and headers are looked up only in the
# MinGW sysroot and in the toolkit's prefix (TALIR_TOOLKIT), never on the host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TALIR_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TALIR_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALIR_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TALIR_MINGW}-windres)
set(CMAKE_AR ${TALIR_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TALIR_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${TALIR_MINGW})
if(DEFINED ENV{TALIR_TOOLKIT})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{TALIR_TOOLKIT})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
