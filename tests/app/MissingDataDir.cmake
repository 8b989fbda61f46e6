# velmora --data-dir DIR with DIR missing: exit code 2 and a message naming DIR, for the flag
# and for VELMORA_DATA_DIR alike.
foreach(how flag env)
  if(how STREQUAL flag)
    execute_process(COMMAND ${VELMORA} --headless --frames 1 --save-dir ${SAVE} --data-dir ${DATA}
      RESULT_VARIABLE code ERROR_VARIABLE err)
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env VELMORA_DATA_DIR=${DATA}
      ${VELMORA} --headless --frames 1 --save-dir ${SAVE} RESULT_VARIABLE code ERROR_VARIABLE err)
  endif()
  if(NOT code EQUAL 2)
    message(FATAL_ERROR "${how}: exit code ${code}, not 2: ${err}")
  endif()
  string(FIND "${err}" "data folder ${DATA}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${how}: the message does not name ${DATA}: ${err}")
  endif()
endforeach()
