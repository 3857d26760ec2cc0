# What `cmake --install` (and `make install`) puts under the prefix, laid out
# as a desktop expects it:
#   bin/tonquill                                   the program
#   lib/tonquill/tonquill_tcp.so, tonquill_sql.so  its modules, in a folder of their own
#   share/applications/tonquill.desktop            the application menu's entry (Education)
#   share/icons/hicolor/                           the icon: scalable, and the sizes drawn beforehand
#   share/metainfo/                                what software centres show
#   share/man/man1/tonquill.1                      the manual page
# Installing writes install_manifest.txt into the build folder, and beside it
# the DESTDIR used and the folders the install made (install_record.cmake);
# `make uninstall` removes the files the manifest lists and those folders
# where they are empty, under the same DESTDIR.
include(GNUInstallDirs)

set(TONQUILL_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/tonquill)
# The program finds its modules by a path relative to its own folder, not by a
# path fixed at configure time: a prefix chosen at install time (`cmake
# --install --prefix`) or a staged install (DESTDIR) then finds the modules it
# installed beside itself, never those of another install.
file(RELATIVE_PATH TONQUILL_INSTALLED_MODULE_FOLDER ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${TONQUILL_INSTALL_MODULEDIR})
target_compile_definitions(tonquill_core PRIVATE
                           TONQUILL_INSTALLED_MODULE_FOLDER="${TONQUILL_INSTALLED_MODULE_FOLDER}")

# The window icon's sizes drawn beforehand, as PNG files in an icon theme's
# folders, for menus that draw no SVG.
add_executable(icon_png tools/icon_png/icon_png.cpp)
target_include_directories(icon_png PRIVATE src)
target_link_libraries(icon_png PRIVATE Qt6::Gui)
target_compile_options(icon_png PRIVATE ${TONQUILL_WARNINGS})
set(TONQUILL_ICON_THEME ${CMAKE_BINARY_DIR}/icons/hicolor)
set(TONQUILL_ICON_STAMP ${CMAKE_BINARY_DIR}/icons/drawn.stamp)
add_custom_command(OUTPUT ${TONQUILL_ICON_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TONQUILL_ICON_THEME}
  COMMAND icon_png ${CMAKE_SOURCE_DIR}/data/images/app_icon.rgba ${TONQUILL_ICON_THEME} tonquill
  COMMAND ${CMAKE_COMMAND} -E touch ${TONQUILL_ICON_STAMP}
  DEPENDS icon_png ${CMAKE_SOURCE_DIR}/data/images/app_icon.rgba
  COMMENT "Writing the icon's PNG sizes" VERBATIM)
add_custom_target(tonquill_icons ALL DEPENDS ${TONQUILL_ICON_STAMP})

set(TONQUILL_ICON_FOLDER ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
set(TONQUILL_INSTALL_FOLDERS
    ${CMAKE_INSTALL_BINDIR}
    ${TONQUILL_INSTALL_MODULEDIR}
    ${CMAKE_INSTALL_DATADIR}/applications
    ${TONQUILL_ICON_FOLDER}/scalable/apps
    ${CMAKE_INSTALL_DATADIR}/metainfo
    ${CMAKE_INSTALL_MANDIR}/man1)
# First, before any file is written: which of the folders below (and the
# icon theme's) do not exist yet, and the DESTDIR.
install(CODE "set(TONQUILL_RECORD_DIR [[${CMAKE_BINARY_DIR}]])
set(TONQUILL_INSTALL_FOLDERS [[${TONQUILL_INSTALL_FOLDERS}]])
set(TONQUILL_ICON_THEME [[${TONQUILL_ICON_THEME}]])
set(TONQUILL_ICON_FOLDER [[${TONQUILL_ICON_FOLDER}]])")
install(SCRIPT cmake/install_record.cmake)

# Every file goes into one of the folders listed above.
install(TARGETS tonquill RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tonquill_tcp tonquill_sql LIBRARY DESTINATION ${TONQUILL_INSTALL_MODULEDIR})
install(FILES data/tonquill.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/images/app.svg DESTINATION ${TONQUILL_ICON_FOLDER}/scalable/apps RENAME tonquill.svg)
install(DIRECTORY ${TONQUILL_ICON_THEME}/ DESTINATION ${TONQUILL_ICON_FOLDER})
install(FILES data/example.tonquill.Tonquill.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The manual page names the program's version as the program does.
configure_file(data/tonquill.1 ${CMAKE_BINARY_DIR}/man/tonquill.1 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/man/tonquill.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
