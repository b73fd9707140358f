# A sound store the game cannot use here (its -wal is a directory) stops the start with
# exit 1 and a line naming the file, and stays byte for byte as it was: the next start,
# with the directory gone, opens it.
#   cmake -DKICKRIDER=<binary> -DDATA_DIR=<dir> -P store_refused_check.cmake
file(REMOVE_RECURSE "${DATA_DIR}")

function(start expected)
  execute_process(COMMAND "${KICKRIDER}" --headless --frames 1 --data-dir "${DATA_DIR}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected)
    message(FATAL_ERROR "kickrider exited with ${rc}, expected ${expected}:\n${out}${err}")
  endif()
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

start(0)
file(SHA256 "${DATA_DIR}/prefs.db" before)
file(MAKE_DIRECTORY "${DATA_DIR}/prefs.db-wal")
start(1)
string(FIND "${output}" "${DATA_DIR}/prefs.db-wal is not a regular file" named)
if(named EQUAL -1)
  message(FATAL_ERROR "no line names the -wal directory:\n${output}")
endif()
file(SHA256 "${DATA_DIR}/prefs.db" after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the store changed although it was refused")
endif()
file(GLOB aside "${DATA_DIR}/prefs.db.corrupt-*")
if(aside)
  message(FATAL_ERROR "a sound store was set aside: ${aside}")
endif()
file(REMOVE_RECURSE "${DATA_DIR}/prefs.db-wal")
start(0)
