# Cross build for 32-bit Windows (PE32, i386) with Debian's MinGW-w64.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake
#
# The -posix thread model: the default win32 model has no std::mutex or
# std::thread with GCC 12. The runtime is linked in statically, so a user
# needs no DLL of ours. SSE2 instead of the default Pentium Pro's x87.
# Tests run under Wine. QUADREL_TARGET_ROOT may name a folder of libraries
# built for the target (GoogleTest), searched beside the tool chain's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(mingw i686-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)
set(PKG_CONFIG_EXECUTABLE ${mingw}-pkg-config CACHE FILEPATH "pkg-config of the target")

set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Only the target's headers and libraries; programs are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw} ${QUADREL_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUADREL_TARGET_ROOT)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
