# Our own modules are linked whole into every program: components register themselves by
# type name from static initialisers, which a plain static link would drop when no code
# refers to them. Modules link each other normally; a program gets each module once inside
# --whole-archive (the later normal mentions then add nothing, as every symbol is defined).
function(_kr_module_closure out)
  set(seen "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo m)
    if(m IN_LIST seen)
      continue()
    endif()
    if(NOT TARGET ${m})
      message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: there is no module ${m}")
    endif()
    list(APPEND seen ${m})
    get_target_property(deps ${m} KR_MODULE_DEPS)
    if(deps)
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_kr_link_program target)
  set(mods "")
  set(others "")
  foreach(dep ${ARGN})
    if(dep MATCHES "^(engine|game)_[a-z0-9_]+$")
      list(APPEND mods ${dep})
    else()
      list(APPEND others ${dep})
    endif()
  endforeach()
  _kr_module_closure(all ${mods})
  set(files "")
  foreach(m ${all})
    list(APPEND files "$<TARGET_FILE:${m}>")
  endforeach()
  if(files)
    target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${files} -Wl,--no-whole-archive)
    add_dependencies(${target} ${all})
  endif()
  target_link_libraries(${target} PRIVATE ${mods} ${others})
endfunction()

# The module order. kr_modules(PREFIX folder...) in engine/ and game/ declares it once, bottom
# first, and adds each folder, whose CMakeLists.txt defines the module PREFIX_folder. A module
# declares (DEPS) exactly the modules its files include, all below it in the order; the
# layering test checks every #include against those declarations. A new module is one more
# folder name in the list.
function(kr_modules prefix)
  get_property(order GLOBAL PROPERTY KR_MODULE_ORDER)
  foreach(d ${ARGN})
    list(APPEND order ${prefix}_${d})
  endforeach()
  set_property(GLOBAL PROPERTY KR_MODULE_ORDER ${order})
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(e ${entries})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${e}/CMakeLists.txt AND NOT e IN_LIST ARGN)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${e} has a CMakeLists.txt but is not in the module order "
                          "of ${CMAKE_CURRENT_LIST_FILE}")
    endif()
  endforeach()
  foreach(d ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt)
      message(FATAL_ERROR "module ${prefix}_${d} is in the module order of ${CMAKE_CURRENT_LIST_FILE}, but "
                          "${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt does not exist")
    endif()
    add_subdirectory(${d})
    if(NOT TARGET ${prefix}_${d})
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt does not define module ${prefix}_${d}")
    endif()
  endforeach()
endfunction()

function(_kr_module_deps out)
  set(mods "")
  foreach(dep ${ARGN})
    if(dep MATCHES "^(engine|game)_[a-z0-9_]+$")
      list(APPEND mods ${dep})
    endif()
  endforeach()
  set(${out} ${mods} PARENT_SCOPE)
endfunction()

# Fails the configure unless every module `name` declares sits below it in the module order
# (a program, not in the order, may declare any module).
function(_kr_check_deps name)
  get_property(order GLOBAL PROPERTY KR_MODULE_ORDER)
  list(FIND order ${name} own)
  foreach(dep ${ARGN})
    list(FIND order ${dep} at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: ${name} declares ${dep}, which is no module of the order")
    elseif(NOT own EQUAL -1 AND NOT at LESS own)
      message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: ${name} declares ${dep}, which is not below it in the "
                          "module order")
    endif()
  endforeach()
endfunction()

# Records for the layering test: the module (or "tests" for a test or benchmark program), its
# folder, its CMake file and what it declares.
function(_kr_record_rules kind name)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(RELATIVE_PATH list_file ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_LIST_FILE})
  string(REPLACE ";" " " deps "${ARGN}")
  set_property(GLOBAL APPEND PROPERTY KR_MODULE_RULES "${kind} ${name} ${folder} ${list_file} ${deps}")
endfunction()

# kr_write_module_rules(FILE): the module order and every module's declarations, one line
# each, for the layering test.
function(kr_write_module_rules file)
  get_property(order GLOBAL PROPERTY KR_MODULE_ORDER)
  get_property(rules GLOBAL PROPERTY KR_MODULE_RULES)
  string(REPLACE ";" " " order "${order}")
  set(text "order ${order}\n")
  foreach(r ${rules})
    string(APPEND text "${r}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}")
endfunction()

# kr_module(NAME SOURCES ... DEPS ...): one static library per engine or game module, named
# after its folder (engine/core is engine_core).
# Include paths are rooted at the source tree: #include "engine/core/transform.h".
function(kr_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  get_property(order GLOBAL PROPERTY KR_MODULE_ORDER)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" folder_name ${folder})
  if(NOT name IN_LIST order OR NOT folder_name STREQUAL name)
    message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: ${name} must be the module ${folder_name} of the module order")
  endif()
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: module ${name} has no sources")
  endif()
  _kr_module_deps(mods ${ARG_DEPS})
  _kr_check_deps(${name} ${mods})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES KR_MODULE_DEPS "${mods}")
  target_compile_definitions(${name} PUBLIC KR_ASSETS_DIR="${KR_ASSETS_DIR}")
  _kr_record_rules(module ${name} ${mods})
endfunction()

# kr_program(NAME SOURCES ... DEPS ...): the game's executable. It is the whole game, so it
# links every module of the order (a new module is in it once it is in the order) besides
# the libraries DEPS names; its folder's files may include any module.
function(kr_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  get_property(mods GLOBAL PROPERTY KR_MODULE_ORDER)
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  _kr_link_program(${name} ${mods} ${ARG_DEPS})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  _kr_record_rules(module ${folder} ${mods})
endfunction()

# kr_test(NAME SOURCES ... DEPS ... [LABELS ...]): a GoogleTest program registered with CTest.
# Its folder's files may include what the module they mirror and the modules it declares reach.
function(kr_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _kr_link_program(${name} ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  _kr_module_deps(mods ${ARG_DEPS})
  _kr_record_rules(tests ${name} ${mods})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# kr_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program.
function(kr_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _kr_link_program(${name} ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  _kr_module_deps(mods ${ARG_DEPS})
  _kr_record_rules(tests ${name} ${mods})
endfunction()

# kr_link(TARGET DEPS...): links our modules into an executable the same way.
function(kr_link target)
  _kr_link_program(${target} ${ARGN})
endfunction()

# kr_subdirs(folder...): adds the folders; each must have its CMakeLists.txt.
function(kr_subdirs)
  foreach(d ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE} adds ${d}, but ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt "
                          "does not exist")
    endif()
    add_subdirectory(${d})
  endforeach()
endfunction()

# kr_module_subdirs(PREFIX): in tests/ and bench/, adds the folder of every module of PREFIX
# that has one, in the module order. A folder named after no module is a configure error.
function(kr_module_subdirs prefix)
  get_property(order GLOBAL PROPERTY KR_MODULE_ORDER)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(e ${entries})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${e} AND NOT ${prefix}_${e} IN_LIST order)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${e}: there is no module ${prefix}_${e}")
    endif()
  endforeach()
  foreach(m ${order})
    if(m MATCHES "^${prefix}_(.+)$")
      set(d ${CMAKE_MATCH_1})
      if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${d})
        kr_subdirs(${d})
      endif()
    endif()
  endforeach()
endfunction()

# kr_screen_test(NAME COMMAND cmd... [TIMEOUT s]): a test that needs a display. It runs under
# its own Xvfb at 1280x720; such tests take turns, since two servers started at once can
# pick the same display number. Mesa's driver keeps allocations to the end, so leak checks
# are off for them.
function(kr_screen_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "COMMAND" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 180)
  endif()
  add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 1280x720x24" ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS screen RESOURCE_LOCK xvfb TIMEOUT ${ARG_TIMEOUT}
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endfunction()
