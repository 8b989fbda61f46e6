# cmake --install BUILD into a fresh PREFIX, then checks the tree holds what a desktop needs.
#   cmake -DBUILD=DIR -DPREFIX=DIR -P Install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

set(icon com.velmora.game)
set(expected bin/velmora share/velmora/manifest.txt share/velmora/Json/structure.store
  share/velmora/Languages/English.txt share/applications/${icon}.desktop
  share/metainfo/${icon}.metainfo.xml share/man/man6/velmora.6)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${icon}.png)
endforeach()
# Every generated file the manifest lists.
file(STRINGS ${PREFIX}/share/velmora/manifest.txt generated)
list(LENGTH generated count)
if(count LESS 100)
  message(FATAL_ERROR "the installed manifest lists only ${count} files")
endif()
foreach(file ${generated})
  list(APPEND expected share/velmora/${file})
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "the installed tree lacks ${file}")
  endif()
endforeach()
# The data folder doubles as a build folder; none of the build's files belong in the tree.
foreach(stray CMakeFiles cmake_install.cmake CTestTestfile.cmake .contentgen.stamp)
  if(EXISTS ${PREFIX}/share/velmora/${stray})
    message(FATAL_ERROR "the installed data holds the build's ${stray}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/${icon}.desktop entry)
if(NOT entry MATCHES "\nIcon=${icon}\n" OR NOT entry MATCHES "\nExec=velmora\n")
  message(FATAL_ERROR "the desktop entry does not start velmora with the installed icon")
endif()
message(STATUS "installed ${count} generated files and the desktop files into ${PREFIX}")
