# The Debian package (scripts/package.sh): the install rules under /usr,
# stripped. It depends on the shared libraries the programs link and on the
# fonts they look for, and recommends what the accessibility modules need:
# package_dependencies.cmake works both out with dpkg-shlibdeps when cpack
# runs, since CPack's own run over every file would make the modules'
# libraries hard dependencies.
set(CPACK_GENERATOR DEB)
# What lintian is told of the package: PixelLst.TXT is data, not a document.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quadrel-backup)
set(CPACK_PACKAGE_NAME quadrel-backup)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quadrel)
set(CPACK_PACKAGE_CONTACT "Quadrel Backup maintainers <maintainers@quadrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prompt that starts a backup, and a completion notice")
set(CPACK_PACKAGE_DESCRIPTION
    "Two small desktop programs that stand in front of a backup program.
Backup asks whether to back up now while a logo dissolves into the product's
title banner; Yes starts /backup/program/backup.com and appends a dated line
to /backup/log/backup.log. Confirm shows that the backup is complete.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
# The face the window names, and the stand-ins for it.
set(CPACK_QUADREL_FONTS "fonts-wine, fonts-liberation2 | fonts-liberation | fonts-dejavu-core")
# Loaded by name when the face the window names is missing, so that
# dpkg-shlibdeps cannot see them: each version is the oldest that the
# library's symbols file gives for the functions the programs call.
set(CPACK_QUADREL_LOADED_LIBRARIES "libfontconfig1 (>= 2.12.6), libfreetype6 (>= 2.4.10)")
# The accessibility bus and registry the modules talk to.
set(CPACK_QUADREL_A11Y_SERVICES "at-spi2-core")
set(CPACK_QUADREL_ELF_LIST ${PROJECT_BINARY_DIR}/package_elf_files.cmake)
set(CPACK_QUADREL_SHLIBDEPS_DIR ${PROJECT_BINARY_DIR}/CMakeFiles/shlibdeps)
file(GENERATE OUTPUT ${CPACK_QUADREL_ELF_LIST} CONTENT
     "set(quadrel_programs [[$<TARGET_FILE:Backup>;$<TARGET_FILE:Confirm>]])
set(quadrel_modules [[$<TARGET_FILE:quadrel_a11y_status>;$<TARGET_FILE:quadrel_a11y>]])
")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_dependencies.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The folders cpack makes itself (usr/, usr/share/) as 0755 too.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
include(CPack)
