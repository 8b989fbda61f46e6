# The installed program, run from another folder: from where it was installed, from a copy of
# the tree moved elsewhere (it finds share/velmora beside its own bin/), and from a copy
# without its data (it says so).
#   cmake -DPREFIX=DIR -DWORK=DIR -DCONFIGURED=the build's CMAKE_INSTALL_PREFIX -P InstalledRuns.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere)

# One autopilot run; sets out/err/rc in the caller.
function(run tree name)
  execute_process(
    COMMAND env -u VELMORA_DATA_DIR -u VELMORA_SAVE_DIR ${tree}/bin/velmora
            --headless --autoplay --levels 1 --seed 1 --now 1700000000 --save-dir ${WORK}/save-${name}
    WORKING_DIRECTORY ${WORK}/elsewhere
    RESULT_VARIABLE code OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 120)
  set(rc "${code}" PARENT_SCOPE)
  set(out "${stdout}" PARENT_SCOPE)
  set(err "${stderr}" PARENT_SCOPE)
endfunction()

function(expect_played name)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^level 1 (won|lost) score [0-9]+" OR err MATCHES "no data folder")
    message(FATAL_ERROR "${name}: exit ${rc}\nstdout: ${out}\nstderr: ${err}")
  endif()
endfunction()

run(${PREFIX} installed)
expect_played("the installed tree")
set(installed "${out}")

file(COPY ${PREFIX}/ DESTINATION ${WORK}/moved)
run(${WORK}/moved moved)
expect_played("the moved tree")
if(NOT out STREQUAL installed)
  message(FATAL_ERROR "the moved tree played another run:\n${out}\nthan where it was installed:\n${installed}")
endif()

file(REMOVE_RECURSE ${WORK}/moved/share/velmora)
run(${WORK}/moved bare)
if(EXISTS ${CONFIGURED}/share/velmora)
  message(STATUS "${CONFIGURED}/share/velmora exists: a tree without data may use it, not checked")
elseif(NOT err MATCHES "no data folder found")
  message(FATAL_ERROR "a tree without its data did not say so: exit ${rc}\nstdout: ${out}\nstderr: ${err}")
endif()
message(STATUS "installed and moved trees played: ${installed}")
