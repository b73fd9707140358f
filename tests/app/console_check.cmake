# A normal run keeps its informational lines off the console and in the log file of its
# data directory; --verbose prints them as well.
#   cmake -DKICKRIDER=<binary> -DDATA_DIR=<dir> -P console_check.cmake
foreach(v KICKRIDER DATA_DIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "console check: -D${v}=... is required")
  endif()
endforeach()
file(REMOVE_RECURSE "${DATA_DIR}")
set(ended "headless run ended after 3 frames")

function(run out)
  execute_process(COMMAND "${KICKRIDER}" --headless --frames 3 --data-dir "${DATA_DIR}" ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "kickrider ${ARGN} exited with ${rc}:\n${stdout}${stderr}")
  endif()
  set(${out} "${stdout}${stderr}" PARENT_SCOPE)
endfunction()

run(quiet)
if(quiet MATCHES "\\] info ")
  message(FATAL_ERROR "a normal run printed informational lines:\n${quiet}")
endif()
file(READ "${DATA_DIR}/kickrider.log" log)
foreach(line "data directory ${DATA_DIR}" "${ended}")
  string(FIND "${log}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log file has no \"${line}\":\n${log}")
  endif()
endforeach()

run(verbose --verbose)
string(FIND "${verbose}" "${ended}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "--verbose did not print \"${ended}\":\n${verbose}")
endif()
# The second run started a log of its own; the first one's moved up.
file(READ "${DATA_DIR}/kickrider.1.log" previous)
if(NOT previous STREQUAL log)
  message(FATAL_ERROR "the first run's log did not move to kickrider.1.log whole")
endif()
