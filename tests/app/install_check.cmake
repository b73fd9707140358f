# Installs the build into a prefix, checks the layout a distribution expects, validates the
# desktop entry and the metainfo with their tools, moves the prefix and races a level from
# there, then damages the installed content and expects one error line naming the file.
#   cmake -DBUILD_DIR=<build tree> -DWORK_DIR=<dir> -DAPP_ID=<id> "-DICON_SIZES=16;32..."
#         -DDESKTOP_FILE_VALIDATE=<path> -DAPPSTREAMCLI=<path> -P install_check.cmake
foreach(v BUILD_DIR WORK_DIR APP_ID ICON_SIZES DESKTOP_FILE_VALIDATE APPSTREAMCLI)
  if(NOT DEFINED ${v} OR "${${v}}" MATCHES "NOTFOUND$")
    message(FATAL_ERROR "install check: -D${v}=... is required (scripts/install-deps installs the tools)")
  endif()
endforeach()

function(check what)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "install check: ${what}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/home")
set(first "${WORK_DIR}/prefix-first")
set(prefix "${WORK_DIR}/prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${first}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("cmake --install failed (${rc}):\n${out}${err}" rc EQUAL 0)

set(content "share/kickrider")
foreach(f bin/kickrider ${content}/content.manifest ${content}/scenes/build.json ${content}/resources/BgmSound.json
          share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml)
  check("${f} is not installed" EXISTS "${first}/${f}")
endforeach()
foreach(size IN LISTS ICON_SIZES)
  set(icon "${first}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
  check("no ${size}x${size} icon" EXISTS "${icon}")
  file(READ "${icon}" ihdr OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${ihdr}" 0 8 w)
  string(SUBSTRING "${ihdr}" 8 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  check("the ${size}x${size} icon is ${w}x${h}" w EQUAL size AND h EQUAL size)
endforeach()

execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${first}/share/applications/${APP_ID}.desktop"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("desktop-file-validate refused the desktop entry:\n${out}${err}" rc EQUAL 0)
execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${first}/share/metainfo/${APP_ID}.metainfo.xml"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("appstreamcli refused the metainfo:\n${out}${err}" rc EQUAL 0)

# The prefix moves: the binary finds its content next to itself, and its saves in the XDG
# data directory. It runs from elsewhere, so nothing can come from the working directory.
file(RENAME "${first}" "${prefix}")
set(game "${prefix}/bin/kickrider")
set(env ${CMAKE_COMMAND} -E env --unset=KICKRIDER_CONTENT_DIR "HOME=${WORK_DIR}/home" "XDG_DATA_HOME=${WORK_DIR}/xdg")
execute_process(COMMAND ${env} "${game}" --headless --level 0 --autoplay --seed 1 --verbose WORKING_DIRECTORY "${WORK_DIR}/home"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
check("the installed game's race failed (${rc}):\n${out}${err}" rc EQUAL 0)
check("the race printed no result:\n${out}" out MATCHES "\"success\":(true|false)")
string(FIND "${err}" "content directory ${prefix}/${content}" at)
check("the game did not read ${prefix}/${content}:\n${err}" at GREATER -1)
check("no store in the XDG data directory" EXISTS "${WORK_DIR}/xdg/kickrider/prefs.db")
check("no log in the XDG data directory" EXISTS "${WORK_DIR}/xdg/kickrider/kickrider.log")

# Broken content: one error line naming the path and a failed exit, checked in window mode
# with no display so that a check that came after the window would show the display error.
function(expect_refused what expected)
  execute_process(COMMAND ${env} DISPLAY= SDL_VIDEODRIVER=x11 ${ARGN} "${game}" --frames 1
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  check("${what}: exit ${rc}, not 1:\n${out}${err}" rc EQUAL 1)
  string(REGEX MATCHALL "\\] error " errors "${err}")
  list(LENGTH errors n)
  check("${what}: ${n} error lines, not one:\n${err}" n EQUAL 1)
  string(FIND "${err}" "${expected}" at)
  check("${what}: the error does not name ${expected}:\n${err}" at GREATER -1)
endfunction()

set(ui "${prefix}/${content}/resources/UI/PageHome.json")
file(RENAME "${ui}" "${ui}.aside")
expect_refused("a missing file" "${ui} is missing")
file(READ "${ui}.aside" page)
string(REPLACE "{" "[" page "${page}")
file(WRITE "${ui}" "${page}")
expect_refused("a garbled file" "${ui} is damaged")
file(RENAME "${ui}.aside" "${ui}")
file(APPEND "${prefix}/${content}/scenes/build.json" " ")
expect_refused("a file of another size" "${prefix}/${content}/scenes/build.json is damaged")
file(REMOVE_RECURSE "${prefix}/${content}")
expect_refused("no content at all" "${prefix}/${content} is not a directory")
expect_refused("a content directory named by the environment that is not there" "${WORK_DIR}/nowhere"
               KICKRIDER_CONTENT_DIR=${WORK_DIR}/nowhere)
file(REMOVE_RECURSE "${WORK_DIR}")
