# The Windows packages (scripts/package.sh): a zip of the two programs with
# PixelLst.TXT and a short README, and an NSIS installer into
# Program Files\Quadrel Backup with Start-menu shortcuts and an uninstaller.
install(TARGETS Backup Confirm RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/assets/PixelLst.TXT
              ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME quadrel-backup)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quadrel)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prompt that starts a backup, and a completion notice")
set(CPACK_SYSTEM_NAME win32)
set(CPACK_STRIP_FILES ON)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Quadrel Backup")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Quadrel Backup")
set(CPACK_NSIS_DISPLAY_NAME "Quadrel Backup")
set(CPACK_NSIS_PACKAGE_NAME "Quadrel Backup")
set(CPACK_NSIS_INSTALLED_ICON_NAME Backup.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/assets/icon.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/assets/icon.ico)
set(CPACK_NSIS_MENU_LINKS Backup.exe "Backup" Confirm.exe "Confirm")
set(CPACK_NSIS_MODIFY_PATH OFF)
include(CPack)
