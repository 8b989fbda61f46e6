# The Debian package: cpack from the build's install rules, its metadata and contents read back
# with dpkg-deb, lintian with no errors or warnings, and the unpacked program playing a seeded
# level from another folder.
#   cmake -DBUILD=DIR -DWORK=DIR -DVERSION=project version -P Deb.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere)

function(check what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

check("cpack" ${CMAKE_CPACK_COMMAND} -G DEB -B ${WORK} --config ${BUILD}/CPackConfig.cmake)
set(deb ${WORK}/velmora_${VERSION}_amd64.deb)
if(NOT EXISTS ${deb})
  file(GLOB made ${WORK}/*.deb)
  message(FATAL_ERROR "cpack did not make ${deb} (made: ${made})")
endif()

check("dpkg-deb --field" dpkg-deb --field ${deb} Package Version Architecture Section Depends Recommends Maintainer)
set(fields "${out}")
foreach(expected "Package: velmora\n" "Version: ${VERSION}\n" "Architecture: amd64\n" "Section: games\n"
    "Maintainer: [^\n]+ <[^@\n]+@[^>\n]+>\n")
  if(NOT fields MATCHES "${expected}")
    message(FATAL_ERROR "the package's fields lack ${expected}:\n${fields}")
  endif()
endforeach()
# The libraries the program links come from dpkg-shlibdeps; the fonts are named by hand.
string(REGEX MATCH "Depends: [^\n]*" depends "${fields}")
foreach(lib libc6 libsdl2 libbullet libopenal1 libsqlite3 libfreetype libepoxy libpng fonts-dejavu-core)
  if(NOT depends MATCHES "${lib}")
    message(FATAL_ERROR "the package does not depend on ${lib}: ${depends}")
  endif()
endforeach()

check("dpkg-deb --contents" dpkg-deb --contents ${deb})
set(contents "${out}")
foreach(file usr/games/velmora usr/share/velmora/manifest.txt usr/share/velmora/Json/structure.store
    usr/share/velmora/Languages/English.txt usr/share/applications/com.velmora.game.desktop
    usr/share/metainfo/com.velmora.game.metainfo.xml usr/share/icons/hicolor/512x512/apps/com.velmora.game.png
    usr/share/man/man6/velmora.6.gz usr/share/doc/velmora/copyright usr/share/doc/velmora/changelog.gz)
  if(NOT contents MATCHES " \\./${file}\n")
    message(FATAL_ERROR "the package lacks /${file}")
  endif()
endforeach()
if(contents MATCHES "CMakeFiles|cmake_install|\\.contentgen\\.stamp| \\./usr/bin/")
  message(FATAL_ERROR "the package holds the build's own files or a program outside /usr/games")
endif()

execute_process(COMMAND lintian --fail-on error,warning --tag-display-limit 0 ${deb}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian found errors or warnings (${rc}):\n${out}\n${err}")
endif()
if(out)
  message(STATUS "lintian's warnings and notes:\n${out}")
endif()

# Unpacked as dpkg would lay it (under a root of our own, not the system's), the program finds its
# data beside its bin/ and plays.
check("dpkg-deb --extract" dpkg-deb --extract ${deb} ${WORK}/root)
execute_process(
  COMMAND env -u VELMORA_DATA_DIR -u VELMORA_SAVE_DIR ${WORK}/root/usr/games/velmora
          --headless --autoplay --levels 1 --seed 1 --now 1700000000 --save-dir ${WORK}/save
  WORKING_DIRECTORY ${WORK}/elsewhere
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^level 1 (won|lost) score [0-9]+")
  message(FATAL_ERROR "the packaged program did not play: exit ${rc}\nstdout: ${out}\nstderr: ${err}")
endif()
message(STATUS "packaged ${deb}; it played: ${out}")
