# Runs the game under a virtual display to take a screenshot, then checks the picture.
# -DKICKRIDER= -DCHECKER= -DOUT= -DSCENE= -DDATA_DIR=
file(REMOVE ${OUT})
file(MAKE_DIRECTORY ${DATA_DIR})
execute_process(
  COMMAND xvfb-run -a -s "-screen 0 1280x720x24" ${KICKRIDER} --scene ${SCENE} --frames 40
          --width 1280 --height 720 --screenshot ${OUT} --data-dir ${DATA_DIR}
  RESULT_VARIABLE run_result)
if(NOT run_result EQUAL 0)
  message(FATAL_ERROR "kickrider --screenshot exited with ${run_result}")
endif()
execute_process(COMMAND ${CHECKER} ${OUT} RESULT_VARIABLE check_result)
if(NOT check_result EQUAL 0)
  message(FATAL_ERROR "${OUT} does not look like the ${SCENE} scene")
endif()
