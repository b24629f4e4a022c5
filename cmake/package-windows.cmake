# The Windows packages (scripts/package.sh): a zip of the two programs with
# PixelLst.TXT and a short README, and an NSIS installer into
# Program Files\Quadrel Backup with Start-menu shortcuts and an uninstaller.
install(TARGETS Backup Confirm RUNTIME DESTINATION .)
# README.txt in CR LF, as Windows' own editors show it.
file(READ ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt readme)
string(REPLACE "\r\n" "\n" readme "${readme}")
string(REPLACE "\n" "\r\n" readme "${readme}")
file(WRITE ${PROJECT_BINARY_DIR}/README.txt "${readme}")
install(FILES ${PROJECT_SOURCE_DIR}/assets/PixelLst.TXT ${PROJECT_BINARY_DIR}/README.txt
        DESTINATION .)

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
# The licence page shows the product's own terms, not CPack's placeholder.
set(CPACK_RESOURCE_FILE_LICENSE ${QUADREL_TERMS_FILE})
# The uninstaller removes the installer's key and then its parent, the
# vendor's, when nothing else is left in it.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  DeleteRegKey SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\"
  DeleteRegKey /ifempty SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\"")
# The values reach CPack as written, quotes and backslashes too.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
