# The web build's dependencies: the same libraries as cmake/Dependencies.cmake, compiled for
# WebAssembly from Debian's sources by scripts/build-web-deps into KR_WEB_DEPS. The targets
# carry the desktop build's names, so the modules link them unchanged.
set(KR_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "The wasm libraries of scripts/build-web-deps")
if(NOT EXISTS "${KR_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "${KR_WEB_DEPS} holds no wasm libraries: run scripts/build-web-deps first")
endif()

# The game catches exceptions (bad content files, for one); Emscripten leaves them off unless asked.
add_compile_options(-fexceptions)
# Emscripten's libc++ has only <experimental/coroutine> (engine/core/routine.h), which its
# compiler still takes but warns about at every co_await.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

set(_inc "${KR_WEB_DEPS}/include")
set(_lib "${KR_WEB_DEPS}/lib")

function(_kr_web_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES;LINK" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(l ${ARG_LIBS})
    if(NOT EXISTS "${_lib}/${l}")
      message(FATAL_ERROR "${_lib}/${l} is missing: run scripts/build-web-deps")
    endif()
    list(APPEND libs "${_lib}/${l}")
  endforeach()
  # Flags go in as link options, which CMake quotes for the build tool (a "$" included).
  set(options "")
  foreach(l ${ARG_LINK})
    if(l MATCHES "^-")
      list(APPEND options "${l}")
    else()
      list(APPEND libs "${l}")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}"
    INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_LINK_OPTIONS "${options}")
endfunction()

# Compiled from Debian's sources.
# SDL's browser audio calls JavaScript helpers of Emscripten's that link only on request; their
# names start with "$", so they come from a file rather than through the build tool's quoting.
_kr_web_library(SDL2::SDL2 LIBS libSDL2.a INCLUDES "${_inc}/SDL2"
                LINK "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web_sdl_js_helpers.json")
_kr_web_library(SDL2_mixer::SDL2_mixer LIBS libSDL2_mixer.a INCLUDES "${_inc}/SDL2" LINK SDL2::SDL2)
_kr_web_library(PkgConfig::BULLET LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a
                INCLUDES "${_inc}/bullet")
_kr_web_library(SQLite::SQLite3 LIBS libsqlite3.a INCLUDES "${_inc}")
_kr_web_library(PkgConfig::STB LIBS libstb.a INCLUDES "${_inc}/stb")
_kr_web_library(TinyGLTF::TinyGLTF LIBS libtinygltf.a INCLUDES "${_inc}")
# Header-only.
_kr_web_library(glm::glm INCLUDES "${_inc}")
_kr_web_library(nlohmann_json::nlohmann_json INCLUDES "${_inc}")
_kr_web_library(spdlog::spdlog INCLUDES "${_inc}" DEFINES "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
# WebGL 2 is OpenGL ES 3.0; Emscripten's own headers and library provide it.
_kr_web_library(PkgConfig::GLES LINK "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
# No threads on the page (docs/web.md): the target stays so the modules link as on the desktop.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

set(KR_SDL2 SDL2::SDL2)
