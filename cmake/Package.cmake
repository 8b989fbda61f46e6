# cpack: a Debian package of what cmake --install puts in place, under /usr. Library
# dependencies come from the linked shared libraries (dpkg-shlibdeps); the fonts the game reads
# from the system are named by hand. scripts/package builds it.
set(VELMORA_MAINTAINER "Velmora maintainers <maintainers@velmora.invalid>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_CONTACT "${VELMORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: steer a ball down a course that builds itself")
set(CPACK_PACKAGE_DESCRIPTION
  "A ball rolls and falls down a course generated piece by piece: plates, ramps,
tunnels, trampolines, moving disks and rollers. Drag to steer it sideways,
catch coins and boosts, and reach the finish plate of each level, or see how
far the endless run goes. Balls to unlock, daily rewards, a lucky wheel,
missions and eleven interface languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei, fonts-font-awesome, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# What Debian asks of a package beyond the plain tree (a game's program in games/, a compressed
# man page, the copyright and changelog) is laid only when cpack installs, so cmake --install
# keeps its plain tree. games/ is one level under the prefix too: the data is still found in
# ../share/velmora.
configure_file(packaging/debian/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
set(CPACK_CUSTOM_INSTALL_VARIABLES VELMORA_DEBIAN_PACKAGE=1)
install(CODE "
  if(VELMORA_DEBIAN_PACKAGE)
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(doc \"\${root}/share/doc/velmora\")
    file(MAKE_DIRECTORY \"\${doc}\" \"\${root}/games\")
    file(RENAME \"\${root}/${CMAKE_INSTALL_BINDIR}/velmora\" \"\${root}/games/velmora\")
    file(REMOVE_RECURSE \"\${root}/${CMAKE_INSTALL_BINDIR}\")
    file(COPY_FILE \"${PROJECT_SOURCE_DIR}/packaging/debian/copyright\" \"\${doc}/copyright\")
    file(COPY_FILE \"${CMAKE_BINARY_DIR}/packaging/changelog\" \"\${doc}/changelog\")
    execute_process(COMMAND gzip -9nf \"\${doc}/changelog\"
                            \"\${root}/${CMAKE_INSTALL_MANDIR}/man6/velmora.6\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
include(CPack)
