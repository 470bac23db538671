# The program as an installed package: GNU directories, the desktop entry, icons, AppStream
# metadata, the manual page, and `make deb` through CPack.
include(GNUInstallDirs)

# Debian keeps games in /usr/games: `make deb` (and the package test's build) set "games".
set(RUNGS_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "where the program is installed")
set(RUNGS_DATA_DIR ${CMAKE_INSTALL_DATADIR}/rungs)
# The program looks for its assets relative to its own folder, so an installed tree can move.
file(RELATIVE_PATH rungs_installed_assets ${CMAKE_INSTALL_PREFIX}/${RUNGS_INSTALL_BINDIR}
  ${CMAKE_INSTALL_PREFIX}/${RUNGS_DATA_DIR})
target_compile_definitions(rungs_app PRIVATE RUNGS_INSTALLED_ASSETS="${rungs_installed_assets}")
# In the build tree the assets are a link beside the program (relative: the clone may move).
# An in-source build has them there already.
if(NOT CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR)
  file(RELATIVE_PATH rungs_assets_link ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/assets)
  file(CREATE_LINK ${rungs_assets_link} ${CMAKE_BINARY_DIR}/assets SYMBOLIC)
endif()

install(TARGETS rungs RUNTIME DESTINATION ${RUNGS_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${RUNGS_DATA_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/rungs.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The project's name in software centres and where its screenshots are published: placeholders
# until the project has a home of its own, kept here alone.
set(RUNGS_APPSTREAM_ID org.example.rungs CACHE STRING "the AppStream id (reverse DNS)")
set(RUNGS_SCREENSHOTS_URL https://rungs.example.org/screens CACHE STRING
  "where the AppStream screenshots are published")
configure_file(${CMAKE_SOURCE_DIR}/packaging/rungs.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${RUNGS_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${RUNGS_APPSTREAM_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 192 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/rungs-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME rungs.png)
endforeach()

# Debian wants the manual page and the changelog compressed, without a time stamp.
set(rungs_gzipped)
foreach(source rungs.6 changelog.Debian)
  set(gzipped ${CMAKE_BINARY_DIR}/packaging/${source}.gz)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/${source} > ${gzipped}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${source} VERBATIM)
  list(APPEND rungs_gzipped ${gzipped})
endforeach()
add_custom_target(rungs_packaging_files ALL DEPENDS ${rungs_gzipped})
install(FILES ${CMAKE_BINARY_DIR}/packaging/rungs.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# `make deb`: the program's shared libraries become the package's dependencies
# (dpkg-shlibdeps), plus the fonts it draws with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rungs)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Rungs maintainers <rungs@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch puzzle game of ladders")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_SOURCE_DIR}/packaging/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
include(CPack)
