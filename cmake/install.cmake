# cmake --install: each program with PixelLst.TXT beside it in a folder of
# its own, a link to it on the PATH (the programs find their folder through
# links), the desktop entries and the icon.
include(GNUInstallDirs)

set(program_dir ${CMAKE_INSTALL_LIBEXECDIR}/quadrel-backup)
install(TARGETS Backup Confirm RUNTIME DESTINATION ${program_dir})
install(FILES ${PROJECT_SOURCE_DIR}/assets/PixelLst.TXT DESTINATION ${program_dir})

file(RELATIVE_PATH bin_to_programs /${CMAKE_INSTALL_BINDIR} /${program_dir})
foreach(program Backup Confirm)
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK \"${bin_to_programs}/${program}\" \"\${bin}/${program}\" SYMBOLIC)
    message(STATUS \"Installing: \${bin}/${program} -> ${bin_to_programs}/${program}\")")
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/quadrel-backup.desktop
              ${PROJECT_SOURCE_DIR}/assets/desktop/quadrel-confirm.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon-48.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME quadrel-backup.png)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME quadrel-backup.svg)
