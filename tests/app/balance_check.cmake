# Runs a small balance and checks its tables: the header, one table per asked level, the
# standings row of nine counts, and that standings, deaths and times add up.
#   cmake -DKICKRIDER=<binary> -DDATA_DIR=<dir> -DLEVELS=0 -DRACES=2 -DSEED=5 [-DREPEAT=ON] -P balance_check.cmake
# With REPEAT the same run is made twice and must print the same tables.
foreach(v KICKRIDER DATA_DIR LEVELS RACES SEED)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "balance check: -D${v}=... is required")
  endif()
endforeach()

function(run_balance out)
  file(REMOVE_RECURSE ${DATA_DIR})
  execute_process(
    COMMAND ${KICKRIDER} --headless --balance --levels ${LEVELS} --races ${RACES} --seed ${SEED} --data-dir ${DATA_DIR}
    OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "balance run failed (${rc}):\n${stdout}\n${stderr}")
  endif()
  set(${out} "${stdout}" PARENT_SCOPE)
endfunction()

# expect("what went wrong" <condition as if() takes it>)
function(expect what)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "balance check: ${what}\n--- output ---\n${output}")
  endif()
endfunction()

run_balance(output)
message(STATUS "${output}")

string(REPLACE "," ";" levels "${LEVELS}")
math(EXPR last_seed "${SEED} + ${RACES} - 1")
string(FIND "${output}" "balance: levels ${LEVELS}, ${RACES} races each, seeds ${SEED}..${last_seed}, the user's weapon Boot\n" at)
expect("the header names the levels, races, seeds and the weapon" at GREATER -1)

# One block per level, in the order asked.
string(REGEX MATCHALL "level [0-9]+ \\([A-Z]+, [0-9]+ units\\): [0-9]+ races" headers "${output}")
list(LENGTH headers nheaders)
list(LENGTH levels nlevels)
expect("one table per level (${nheaders} tables for ${nlevels} levels)" nheaders EQUAL nlevels)

string(REGEX MATCHALL "  standing +1st +2nd +3rd +4th +5th +6th +7th +8th +9th\n" places "${output}")
list(LENGTH places nplaces)
expect("every table has the nine places 1st..9th" nplaces EQUAL nlevels)

string(REGEX MATCHALL "  races +[0-9 ]+\n" rows "${output}")
string(REGEX MATCHALL "deaths +blood [0-9]+  trucks [0-9]+  \\(finished [0-9]+, timed out [0-9]+\\)" deaths "${output}")
string(REGEX MATCHALL "kills +mean [0-9.]+  max [0-9]+" kills "${output}")
string(REGEX MATCHALL "race time +mean [0-9.]+ s  min [0-9.]+ s  max [0-9.]+ s" times "${output}")
foreach(list_name rows deaths kills times)
  list(LENGTH ${list_name} n)
  expect("every table has its ${list_name} line" n EQUAL nlevels)
endforeach()

math(EXPR top "${nlevels} - 1")
foreach(i RANGE ${top})
  list(GET levels ${i} level)
  list(GET headers ${i} header)
  string(REGEX MATCH "^level ([0-9]+) .*: ([0-9]+) races$" m "${header}")
  expect("table ${i} is for level ${level} (${header})" CMAKE_MATCH_1 EQUAL level)
  expect("table ${i} counts ${RACES} races (${header})" CMAKE_MATCH_2 EQUAL RACES)

  list(GET deaths ${i} d)
  string(REGEX MATCH "blood ([0-9]+)  trucks ([0-9]+)  \\(finished ([0-9]+), timed out ([0-9]+)\\)" m "${d}")
  set(blood ${CMAKE_MATCH_1})
  set(trucks ${CMAKE_MATCH_2})
  set(finished ${CMAKE_MATCH_3})
  set(timedout ${CMAKE_MATCH_4})
  math(EXPR ends "${blood} + ${trucks} + ${finished} + ${timedout}")
  expect("level ${level}: finished + deaths + timed out = ${ends}, not ${RACES}" ends EQUAL RACES)

  # Nine counts, summing to the races that ended.
  list(GET rows ${i} row)
  string(REGEX MATCHALL "[0-9]+" counts "${row}")
  list(LENGTH counts ncounts)
  expect("level ${level}: ${ncounts} standing counts, not 9" ncounts EQUAL 9)
  set(sum 0)
  foreach(c ${counts})
    math(EXPR sum "${sum} + ${c}")
  endforeach()
  math(EXPR ended "${RACES} - ${timedout}")
  expect("level ${level}: standings add up to ${sum}, not ${ended}" sum EQUAL ended)

  list(GET kills ${i} k)
  string(REGEX MATCH "mean ([0-9.]+)  max ([0-9]+)" m "${k}")
  expect("level ${level}: mean kills above the max" NOT CMAKE_MATCH_1 GREATER CMAKE_MATCH_2)
  expect("level ${level}: more kills than AI riders" NOT CMAKE_MATCH_2 GREATER 8)

  list(GET times ${i} t)
  string(REGEX MATCH "mean ([0-9.]+) s  min ([0-9.]+) s  max ([0-9.]+) s" m "${t}")
  set(mean ${CMAKE_MATCH_1})
  set(min ${CMAKE_MATCH_2})
  set(max ${CMAKE_MATCH_3})
  expect("level ${level}: min race time above the mean" NOT min GREATER mean)
  expect("level ${level}: mean race time above the max" NOT mean GREATER max)
  if(ended GREATER 0)
    expect("level ${level}: an ended race took no time" min GREATER 0)
  endif()
endforeach()

if(REPEAT)
  run_balance(again)
  expect("the same seeds gave other tables:\n${again}" again STREQUAL output)
endif()
