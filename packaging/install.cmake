# Install layout and packages.
#
# Linux:   <prefix>/bin/zelvaro and zelvaro-cli, the icon and logo in
#          <prefix>/share/zelvaro/assets; below <prefix>/share the desktop file, the AppStream
#          metainfo, the hicolor icons, the manual pages, the bash completion of zelvaro-cli,
#          and the copyright and changelog in doc/zelvaro. `cpack` (`./setup.sh package`)
#          builds the Debian package.
# Windows: zelvaro.exe, zelvaro-cli.exe and assets\ side by side in <prefix>, with the Qt
#          libraries gathered by windeployqt and the MSVC runtime. `cpack` builds a ZIP file.
#          Cross-built with MinGW on Linux (packaging/windows/windows.sh), by a list instead:
#          the Qt libraries and plug-ins the programs use, qt.conf, Qt's German texts and the
#          MinGW runtime, with LIZENZEN.txt for them; windows.sh packs that folder as a ZIP
#          file and as an NSIS installer (packaging/windows/zelvaro.nsi).
#
# The program takes the assets folder beside itself first, else the installed data folder
# (src/window/asset_folder.h); the latter is compiled in relative to the program, so an
# installed tree can be moved to another prefix.
include(GNUInstallDirs)
# Folders as Debian wants them, whatever the umask of the one who installs or packs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

if(WIN32)
  set(ZELVARO_INSTALL_BINDIR .)
  set(ZELVARO_INSTALL_ASSETSDIR assets)
else()
  set(ZELVARO_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(ZELVARO_INSTALL_ASSETSDIR ${CMAKE_INSTALL_DATADIR}/zelvaro/assets)
endif()
file(RELATIVE_PATH ZELVARO_ASSETS_FROM_BINDIR
  "${CMAKE_INSTALL_PREFIX}/${ZELVARO_INSTALL_BINDIR}" "${CMAKE_INSTALL_PREFIX}/${ZELVARO_INSTALL_ASSETSDIR}")
target_compile_definitions(zelvaro PRIVATE ZELVARO_INSTALLED_ASSETS="${ZELVARO_ASSETS_FROM_BINDIR}")

install(TARGETS zelvaro zelvaro-cli RUNTIME DESTINATION ${ZELVARO_INSTALL_BINDIR})
install(FILES assets/zelvaro.ico assets/zelvaro-logo.png assets/zone1970.tab DESTINATION ${ZELVARO_INSTALL_ASSETSDIR})

if(UNIX AND NOT APPLE)
  # The desktop icons are the images of the window icon, written out at build time.
  add_executable(zelvaro_icon_pngs tools/icon_pngs.cpp)
  target_link_libraries(zelvaro_icon_pngs PRIVATE Qt6::Gui)
  set(ZELVARO_ICON_SIZES 16 32 48 256)
  set(ZELVARO_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)
  set(ZELVARO_ICON_PNGS "")
  foreach(size IN LISTS ZELVARO_ICON_SIZES)
    list(APPEND ZELVARO_ICON_PNGS ${ZELVARO_ICON_DIR}/${size}/zelvaro.png)
  endforeach()
  add_custom_command(OUTPUT ${ZELVARO_ICON_PNGS}
    COMMAND zelvaro_icon_pngs ${CMAKE_CURRENT_SOURCE_DIR}/assets/zelvaro.ico ${ZELVARO_ICON_DIR}
    DEPENDS zelvaro_icon_pngs ${CMAKE_CURRENT_SOURCE_DIR}/assets/zelvaro.ico
    COMMENT "Desktop icons from assets/zelvaro.ico" VERBATIM)
  add_custom_target(zelvaro_icons ALL DEPENDS ${ZELVARO_ICON_PNGS})
  foreach(size IN LISTS ZELVARO_ICON_SIZES)
    install(FILES ${ZELVARO_ICON_DIR}/${size}/zelvaro.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES assets/zelvaro.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES packaging/linux/${ZELVARO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/linux/${ZELVARO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES packaging/linux/zelvaro-cli.bash-completion
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME zelvaro-cli)

  # Manual pages and the changelog go out compressed the way Debian wants them: gzip -9
  # without name and time stamp, so a rebuild gives the same bytes.
  find_program(ZELVARO_GZIP gzip REQUIRED)
  set(ZELVARO_GZIPPED "")
  foreach(file IN ITEMS man/zelvaro.1 man/zelvaro-cli.1 changelog)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/packaging/linux/${file})
    set(gzipped ${CMAKE_CURRENT_BINARY_DIR}/packaging/${file}.gz)
    get_filename_component(folder ${gzipped} DIRECTORY)
    add_custom_command(OUTPUT ${gzipped}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${ZELVARO_GZIP} -9 -n -c ${source} > ${gzipped}
      DEPENDS ${source} VERBATIM)
    list(APPEND ZELVARO_GZIPPED ${gzipped})
  endforeach()
  add_custom_target(zelvaro_packaging_files ALL DEPENDS ${ZELVARO_GZIPPED})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/man/zelvaro.1.gz
                ${CMAKE_CURRENT_BINARY_DIR}/packaging/man/zelvaro-cli.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz packaging/linux/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

if(WIN32)
  # LIESMICH.txt: unpacking or installing, the first start, SmartScreen, where data live.
  install(FILES LICENSE packaging/windows/LIESMICH.txt DESTINATION .)
endif()
if(WIN32 AND NOT MSVC)
  # The licences of what the MinGW build ships beside the programs: Qt, the MinGW runtime,
  # stb and the data.
  install(FILES packaging/windows/LIZENZEN.txt DESTINATION .)
endif()

if(WIN32 AND CMAKE_CROSSCOMPILING)
  # There is no windeployqt.exe to run on the build machine, nor a list of MinGW's runtime in
  # CMake. PNG is built into Qt6Gui; JPEG (the sky images) and ICO (the icon) are plug-ins.
  foreach(module Core Gui Widgets Network)
    install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
  endforeach()
  set(ZELVARO_QT_PLUGINS platforms/qwindows styles/qwindowsvistastyle imageformats/qjpeg
    imageformats/qico tls/qschannelbackend)
  foreach(plugin IN LISTS ZELVARO_QT_PLUGINS)
    get_filename_component(folder ${plugin} DIRECTORY)
    install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/${plugin}.dll DESTINATION plugins/${folder})
  endforeach()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/qt.conf "[Paths]\nPlugins=plugins\nTranslations=translations\n")
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qt.conf DESTINATION .)
  # A cross-built Qt has no translations; they are the same files as the build machine's.
  find_file(ZELVARO_QTBASE_GERMAN qtbase_de.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH)
  if(ZELVARO_QTBASE_GERMAN)
    install(FILES ${ZELVARO_QTBASE_GERMAN} DESTINATION translations)
  else()
    message(WARNING "qtbase_de.qm not found (Debian: qt6-translations-l10n): Qt's own texts stay English")
  endif()
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE found
      OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
      message(FATAL_ERROR "The MinGW runtime ${dll} was not found")
    endif()
    install(FILES ${found} DESTINATION .)
  endforeach()
elseif(WIN32)
  # windeployqt sits beside qmake in the Qt installation the build found; it copies the Qt
  # libraries and plug-ins (platform, styles, image formats, TLS) beside zelvaro.exe, which
  # also serve zelvaro-cli.exe. The MSVC runtime comes from CMake's own list instead.
  install(CODE "execute_process(COMMAND \"$<TARGET_FILE_DIR:Qt6::qmake>/windeployqt.exe\"
      --no-compiler-runtime \"\${CMAKE_INSTALL_PREFIX}/zelvaro.exe\" COMMAND_ERROR_IS_FATAL ANY)")
  set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
  include(InstallRequiredSystemLibraries)
endif()

set(CPACK_PACKAGE_NAME zelvaro)
set(CPACK_PACKAGE_VENDOR Zelvaro)
set(CPACK_PACKAGE_CONTACT "Zelvaro <kontakt@zelvaro.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://zelvaro.example.org)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Plans a night of observing the Messier objects")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The Qt libraries the programs link against, found by dpkg-shlibdeps. On Debian 12 they
# carry the xcb platform, the JPEG/PNG/ICO readers and the TLS back-end as well.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The time-zone rules, which every plan with a zone reads (Qt's QTimeZone from
# /usr/share/zoneinfo); dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS tzdata)
# Qt's German texts of the file dialogs and standard buttons: without them those few texts are
# English, nothing fails.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
# Lines of at most 80 characters (lintian: extended-description-line-too-long).
set(CPACK_PACKAGE_DESCRIPTION
  "Zelvaro (German user interface) computes, for a place and a date, which of
the 110 Messier objects are visible in the dark part of the night, from when
to when, how high they stand and how far they are from the Moon, gives each
one a conflict-free imaging block and saves the plan as a sequence for the
Advanced Sequencer of N.I.N.A. It also finds the ten best nights of a year.
Includes the command-line program zelvaro-cli.")
# The time of the package's files, taken when cpack runs (packaging/package_time.cmake.in).
find_program(ZELVARO_GIT git)
find_program(ZELVARO_PARSECHANGELOG dpkg-parsechangelog)
configure_file(packaging/package_time.cmake.in package_time.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/package_time.cmake)
include(CPack)
