# Fails when a source of the core includes a platform header. The core is
# dissolve/, backup/ and confirm/ less the folders of one platform's code,
# which the system layer and the display backends keep to themselves.
# Run as: cmake -DSOURCE_ROOT=<project root> -P no_platform_header_in_core.cmake
cmake_minimum_required(VERSION 3.25)
# a11y: the desktop build's accessibility modules (ATK, D-Bus, poll).
set(platform_folders x11 a11y gdi32 user32 win32 posix)
set(platform_header
    "^[ \t]*#[ \t]*include[ \t]*[<\"]([Ww]indows\\.h|win[a-z0-9]*\\.h|fcntl\\.h|unistd\\.h|spawn\\.h|sys/|dlfcn\\.h|pthread\\.h|poll\\.h|dirent\\.h|termios\\.h|X11/|xcb/)")

set(offenders "")
foreach(top dissolve backup confirm)
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_ROOT}" "${SOURCE_ROOT}/${top}/*.h"
       "${SOURCE_ROOT}/${top}/*.cpp")
  foreach(source ${sources})
    string(REPLACE "/" ";" parts "${source}")
    list(REMOVE_AT parts -1)
    set(in_platform_folder FALSE)
    foreach(part ${parts})
      if(part IN_LIST platform_folders)
        set(in_platform_folder TRUE)
      endif()
    endforeach()
    if(in_platform_folder)
      continue()
    endif()
    file(STRINGS "${SOURCE_ROOT}/${source}" lines REGEX "#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "${platform_header}")
        string(APPEND offenders "\n  ${source}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(offenders)
  message(FATAL_ERROR "the core includes platform headers:${offenders}")
endif()
message(STATUS "the core includes no platform header")
