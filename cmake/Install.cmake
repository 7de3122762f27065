# Desktop integration and the Debian package. The binary and the assets are
# installed by the main list; the app finds its assets at ../share/kidwords/assets
# next to the binary, so any prefix works (/usr, /usr/local, a scratch root).

install(FILES ${PROJECT_SOURCE_DIR}/packaging/kidwords.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 256 512)
  if(EXISTS ${PROJECT_SOURCE_DIR}/assets/icons/kidwords-${size}.png)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/kidwords-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kidwords.png)
  endif()
endforeach()
if(EXISTS ${PROJECT_SOURCE_DIR}/assets/icons/kidwords.svg)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/kidwords.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.kidwords.kidwords.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kidwords)

# The manual page and the changelog go compressed, as Debian keeps them
# (-n: no name or time stamp inside, so the same input gives the same bytes).
find_program(KIDWORDS_GZIP gzip)
if(KIDWORDS_GZIP)
  set(kidwords_gz ${PROJECT_BINARY_DIR}/packaging/kidwords.1.gz ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
  foreach(name kidwords.1 changelog)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/${name}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
      COMMAND ${KIDWORDS_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/${name} > ${PROJECT_BINARY_DIR}/packaging/${name}.gz
      DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${name} VERBATIM)
  endforeach()
  add_custom_target(kidwords_docs ALL DEPENDS ${kidwords_gz})
  install(FILES ${PROJECT_BINARY_DIR}/packaging/kidwords.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kidwords)
else()
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/kidwords.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "kidwords")
set(CPACK_PACKAGE_VENDOR "KidWords")
set(CPACK_PACKAGE_CONTACT "KidWords maintainers <maintainers@kidwords.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture vocabulary trainer for children")
set(CPACK_PACKAGE_DESCRIPTION "KidWords shows everyday objects as pictures with their spoken word, then
quizzes the child with picture cards and keeps a record of the words learnt.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kidwords.invalid/")
# The package uses Debian's copy of the Andika font (the same files) instead
# of carrying its own: packaging/DebStaging.cmake links to it in the staged
# tree, and moves the documents among the assets to the documentation.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-sil-andika")
# SDL_image is opened at run time for the SVG drawings (the avatars), so
# dpkg-shlibdeps cannot see it: 2.6 brought the sized SVG loader.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libsdl2-image-2.0-0 (>= 2.6)")
# SDL_mixer is loaded when sound is opened, not linked: dpkg-shlibdeps cannot
# see it, so it is named here.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libsdl2-mixer-2.0-0")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/DebStaging.cmake)
# The libraries the binary links: dpkg-shlibdeps reads them off the binary
# with their versions; without it, the Debian 12 names are given by hand
# (SDL 2.0.18 brought the geometry drawing the renderer uses).
find_program(KIDWORDS_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KIDWORDS_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
      ", libc6, libstdc++6, libsdl2-2.0-0 (>= 2.0.18), libpng16-16, libsdl2-ttf-2.0-0, libsqlite3-0")
endif()
# Links open in the desktop's browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
