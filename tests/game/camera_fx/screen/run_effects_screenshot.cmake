# Draws the effects gallery under a virtual display, then checks the picture.
# -DKICKRIDER= -DCHECKER= -DOUT= -DDATA_DIR=
file(REMOVE ${OUT})
file(MAKE_DIRECTORY ${DATA_DIR})
execute_process(
  # Seeded: one sixtieth of a second of game time per frame, however fast the machine draws,
  # so frame 60 is always the moment the smoke over the wreck has thinned.
  COMMAND xvfb-run -a -s "-screen 0 1280x720x24" ${KICKRIDER} --scene EffectsGallery --frames 60 --seed 1
          --width 1280 --height 720 --screenshot ${OUT} --data-dir ${DATA_DIR}
  RESULT_VARIABLE run_result)
if(NOT run_result EQUAL 0)
  message(FATAL_ERROR "kickrider --screenshot exited with ${run_result}")
endif()
execute_process(COMMAND ${CHECKER} ${OUT} RESULT_VARIABLE check_result)
if(NOT check_result EQUAL 0)
  message(FATAL_ERROR "${OUT} does not show the effects the gallery puts on")
endif()
