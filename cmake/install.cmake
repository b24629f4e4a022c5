# cmake --install: each program, stripped, with PixelLst.TXT and the
# accessibility modules beside it in a folder of its own, a link to it on the PATH (the programs find their folder
# through links), the man pages, the desktop entries and the icon.
include(GNUInstallDirs)
# Folders 0755 whatever the umask of whoever installs or packages.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(program_dir ${CMAKE_INSTALL_LIBEXECDIR}/quadrel-backup)
# As `cmake --install --strip` does, for every install.
install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
install(TARGETS Backup Confirm RUNTIME DESTINATION ${program_dir})
# The programs load them from their own folder, and only when a screen
# reader may be listening.
install(TARGETS quadrel_a11y_status quadrel_a11y LIBRARY DESTINATION ${program_dir})
# The compiler's notes (.comment) go too, as Debian's packages strip them.
foreach(target Backup Confirm quadrel_a11y_status quadrel_a11y)
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program_dir}/$<TARGET_FILE_NAME:${target}>\"
    COMMAND_ERROR_IS_FATAL ANY)")
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/PixelLst.TXT DESTINATION ${program_dir})

# The links are made in the build tree and installed as links.
file(RELATIVE_PATH bin_to_programs /${CMAKE_INSTALL_BINDIR} /${program_dir})
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/bin-links)
foreach(program Backup Confirm)
  file(CREATE_LINK ${bin_to_programs}/${program} ${PROJECT_BINARY_DIR}/bin-links/${program} SYMBOLIC)
  install(FILES ${PROJECT_BINARY_DIR}/bin-links/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/quadrel-backup.desktop
              ${PROJECT_SOURCE_DIR}/assets/desktop/quadrel-confirm.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon-48.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME quadrel-backup.png)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME quadrel-backup.svg)

# Man pages and the package's documents, compressed as Debian has them.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/quadrel-backup)
set(compressed)
foreach(page Backup.1 Confirm.1)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.in ${PROJECT_BINARY_DIR}/docs/${page} @ONLY)
  list(APPEND compressed ${PROJECT_BINARY_DIR}/docs/${page})
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog ${PROJECT_BINARY_DIR}/docs/changelog
               COPYONLY)
list(APPEND compressed ${PROJECT_BINARY_DIR}/docs/changelog)
set(compressed_files)
foreach(file ${compressed})
  add_custom_command(OUTPUT ${file}.gz COMMAND gzip -9nkf ${file} DEPENDS ${file} VERBATIM)
  list(APPEND compressed_files ${file}.gz)
endforeach()
add_custom_target(compressed_documents ALL DEPENDS ${compressed_files})
install(FILES ${PROJECT_BINARY_DIR}/docs/Backup.1.gz ${PROJECT_BINARY_DIR}/docs/Confirm.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${PROJECT_BINARY_DIR}/docs/changelog.gz
        DESTINATION ${doc_dir})
