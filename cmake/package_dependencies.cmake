# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): Depends from the
# shared libraries of the programs, Recommends from those of the
# accessibility modules, each found by dpkg-shlibdeps on the built files. The
# programs run without the modules' libraries; they load the modules only
# when a screen reader may be listening.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
cmake_policy(VERSION 3.25)
include(${CPACK_QUADREL_ELF_LIST})

# The package list dpkg-shlibdeps gives for `files`, in `out`.
function(quadrel_shlibdeps out)
  set(dir ${CPACK_QUADREL_SHLIBDEPS_DIR})
  # dpkg-shlibdeps reads the source package's control file.
  file(WRITE ${dir}/debian/control "Source: quadrel-backup\n\nPackage: quadrel-backup\nArchitecture: any\n")
  execute_process(COMMAND dpkg-shlibdeps -O ${ARGN}
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE result
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0 OR NOT output MATCHES "^shlibs:Depends=(.+)$")
    message(FATAL_ERROR "dpkg-shlibdeps failed on ${ARGN}: ${errors}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# The package names of a relation list such as "libc6 (>= 2.36), libx11-6".
function(quadrel_package_names out relations)
  string(REPLACE ", " ";" relations "${relations}")
  list(TRANSFORM relations REPLACE " .*" "")
  set(${out} "${relations}" PARENT_SCOPE)
endfunction()

# `relations` without the packages that `depends` names already.
function(quadrel_without_depended out relations depends)
  quadrel_package_names(depended "${depends}")
  string(REPLACE ", " ";" relations "${relations}")
  set(kept)
  foreach(relation IN LISTS relations)
    quadrel_package_names(package "${relation}")
    if(NOT package IN_LIST depended)
      list(APPEND kept "${relation}")
    endif()
  endforeach()
  list(JOIN kept ", " kept)
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()

quadrel_shlibdeps(program_libraries ${quadrel_programs})
quadrel_shlibdeps(module_libraries ${quadrel_modules})
quadrel_without_depended(module_libraries "${module_libraries}" "${program_libraries}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "${program_libraries}, ${CPACK_QUADREL_LOADED_LIBRARIES}, ${CPACK_QUADREL_FONTS}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${module_libraries}, ${CPACK_QUADREL_A11Y_SERVICES}")
