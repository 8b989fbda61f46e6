# cmake --install: the program in bin/, its data (copied and generated) in share/velmora/, where
# the runtime looks beside its own bin/ first, so the tree runs wherever it is unpacked; the
# desktop entry, icons, metainfo and man page where desktops and man look. The fonts are not
# copied: the game reads them from the system's font packages (fonts-dejavu-core,
# fonts-wqy-microhei, fonts-font-awesome) under /usr/share/fonts, installed tree or not.
include(GNUInstallDirs)
if(CMAKE_INSTALL_BINDIR MATCHES "/" OR IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  message(WARNING "CMAKE_INSTALL_BINDIR=${CMAKE_INSTALL_BINDIR}: the installed program finds its data "
                  "in ../share/velmora only from a program folder one level under the prefix")
endif()
install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The data folder is also data/'s build folder: leave CMake's own files behind.
install(DIRECTORY ${VELMORA_DATA_OUT}/ DESTINATION share/velmora
  PATTERN CMakeFiles EXCLUDE PATTERN *.cmake EXCLUDE PATTERN .contentgen.stamp EXCLUDE)
install(DIRECTORY ${VELMORA_ICONS_OUT}/hicolor DESTINATION share/icons)
install(FILES packaging/com.velmora.game.desktop DESTINATION share/applications)
install(FILES packaging/com.velmora.game.metainfo.xml DESTINATION share/metainfo)
install(FILES packaging/velmora.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
