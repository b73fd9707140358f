# Runs the binary with one bad command line and checks that it refuses it: exit 2 and a
# message on stderr matching EXPECT (a regular expression).
#   cmake -DKICKRIDER=<binary> -DWORK_DIR=<dir> "-DARGS=<arguments>" "-DEXPECT=<regex>" -P bad_command_line.cmake
foreach(v KICKRIDER WORK_DIR ARGS EXPECT)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "bad command line check: -D${v}=... is required")
  endif()
endforeach()

# A run that wrongly goes ahead keeps its store here, never in the tester's own.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(ENV{XDG_DATA_HOME} ${WORK_DIR})
separate_arguments(args UNIX_COMMAND "${ARGS}")
# One argument may be <empty>, passed as an empty string (a list cannot hold one as it is).
list(FIND args "<empty>" at)
if(at EQUAL -1)
  execute_process(COMMAND ${KICKRIDER} ${args} WORKING_DIRECTORY ${WORK_DIR} TIMEOUT 120
                  OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr RESULT_VARIABLE rc)
else()
  list(SUBLIST args 0 ${at} before)
  math(EXPR next "${at} + 1")
  list(LENGTH args count)
  set(after "")
  if(next LESS count)
    list(SUBLIST args ${next} -1 after)
  endif()
  execute_process(COMMAND ${KICKRIDER} ${before} "" ${after} WORKING_DIRECTORY ${WORK_DIR} TIMEOUT 120
                  OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr RESULT_VARIABLE rc)
endif()
if(NOT rc STREQUAL "2")
  message(FATAL_ERROR "kickrider ${ARGS}: exit ${rc}, not 2\n--- stdout ---\n${stdout}\n--- stderr ---\n${stderr}")
endif()
if(NOT stderr MATCHES "${EXPECT}")
  message(FATAL_ERROR "kickrider ${ARGS}: stderr does not match \"${EXPECT}\"\n--- stderr ---\n${stderr}")
endif()
