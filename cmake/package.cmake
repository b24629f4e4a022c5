# The Debian package (scripts/package.sh): the install rules under /usr,
# stripped, with dependencies on the shared libraries the programs link as
# dpkg-shlibdeps finds them and on the fonts they look for.
set(CPACK_GENERATOR DEB)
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
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-liberation | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
