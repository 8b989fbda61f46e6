# A shipped store catalogue that breaks one of its rules stops the start with exit code 2 and
# a message naming the file and the rule.
file(REMOVE_RECURSE ${WORK})
file(COPY ${DATA}/Json ${DATA}/Languages DESTINATION ${WORK})
file(READ ${WORK}/Json/structure.store text)
string(REPLACE "\"flag\":" "\"flags\":" text "${text}")
file(WRITE ${WORK}/Json/structure.store "${text}")
execute_process(COMMAND ${VELMORA} --headless --frames 1 --save-dir ${SAVE} --data-dir ${WORK}
  RESULT_VARIABLE code ERROR_VARIABLE err)
file(REMOVE_RECURSE ${WORK})
if(NOT code EQUAL 2)
  message(FATAL_ERROR "exit code ${code}, not 2: ${err}")
endif()
string(FIND "${err}" "Json/structure.store: the array \"balls.flag\" is missing" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the message does not name the file and the rule: ${err}")
endif()
