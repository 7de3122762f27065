# Desktop integration and the Debian package. The binary and the assets are
# installed by the main list; the app finds its assets at ../share/kidwords/assets
# next to the binary, so any prefix works (/usr, /usr/local, a scratch root).

install(FILES ${CMAKE_SOURCE_DIR}/packaging/kidwords.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 256 512)
  if(EXISTS ${CMAKE_SOURCE_DIR}/assets/icons/kidwords-${size}.png)
    install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/kidwords-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kidwords.png)
  endif()
endforeach()
if(EXISTS ${CMAKE_SOURCE_DIR}/assets/icons/kidwords.svg)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/kidwords.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kidwords)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "kidwords")
set(CPACK_PACKAGE_VENDOR "KidWords")
set(CPACK_PACKAGE_CONTACT "KidWords maintainers <maintainers@kidwords.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture vocabulary trainer for children")
set(CPACK_PACKAGE_DESCRIPTION "KidWords shows everyday objects as pictures with their spoken word,\nthen quizzes the child with picture cards and keeps a record of the words learnt.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kidwords.invalid/")
# The libraries the binary links: dpkg-shlibdeps reads them off the binary
# with their versions; without it, the Debian 12 names are given by hand
# (SDL 2.0.18 brought the geometry drawing the renderer uses).
find_program(KIDWORDS_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KIDWORDS_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libsdl2-2.0-0 (>= 2.0.18), libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, libsqlite3-0")
endif()
# Links open in the desktop's browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
