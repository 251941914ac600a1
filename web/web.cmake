# The browser build (scripts/web.sh configures it with emcmake): the game as resortera.js and
# resortera.wasm, its assets packed into resortera.data, and the page around them. The
# libraries come from a prefix of static builds (scripts/web-deps.sh).

# clang's sign-conversion warnings (which GCC's -Wconversion, the project's check, leaves out)
# and those on the <coroutine> stand-in would bury the rest.
add_compile_options(-Wno-sign-conversion -Wno-deprecated-experimental-coroutine)

# emcc's JavaScript optimizer requires acorn from the folder scripts/web.sh found, also when the
# build is run again without it.
set(RESORTERA_NODE_PATH "" CACHE PATH "Where node finds acorn for emcc's optimizer")
if(RESORTERA_NODE_PATH)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${RESORTERA_NODE_PATH})
endif()

# What the build's C++ library (libc++ 13) lacks: <coroutine> under its C++20 name, and the
# floating-point std::to_chars and std::from_chars.
#
# Timed sequences hand control from one coroutine to the next (symmetric transfer), which
# clang 14 can only build for WebAssembly as tail calls: every current browser has them.
# Link-time optimisation across the game's files brings its work per frame within 2x of the
# native build (about 2.4x without; scripts/web-bench.sh measures it).
add_compile_options(-mtail-call -flto)
add_link_options(-mtail-call -flto)
add_compile_options(-isystem ${PROJECT_SOURCE_DIR}/web/compat
  "SHELL:-include ${PROJECT_SOURCE_DIR}/web/compat/cxx20.h")

# SDL2_image decodes PNG with its own stb code here, yet its CMake files look for libpng.
add_library(PNG::PNG INTERFACE IMPORTED)

# C++ exceptions cost a JavaScript call around every call that may unwind, so only the files
# that catch one (the readers of files from outside) are built with them; elsewhere a throw
# ends the program as an uncaught exception does on the desktop.
function(resortera_web_exceptions)
  foreach(src ${ARGN})
    file(STRINGS ${src} catches REGEX "catch \\(")
    if(catches)
      set_property(SOURCE ${src} APPEND PROPERTY COMPILE_OPTIONS -fexceptions)
    endif()
  endforeach()
endfunction()

# The page: the game's module, its data, and the page's own files beside them in the build
# folder, with a build id (a hash of everything served) that names the service worker's cache.
function(resortera_web_page target)
  # The add-ons' static builds name their targets *-static only.
  foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
    if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
      add_library(${lib}::${lib} INTERFACE IMPORTED)
      set_target_properties(${lib}::${lib} PROPERTIES
        INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
    endif()
  endforeach()
  set(out ${CMAKE_BINARY_DIR})
  target_link_options(${target} PRIVATE
    -fexceptions
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    -sMODULARIZE=0
    # SDL2 built outside emcc's own ports needs two of emcc's library functions (named in a
    # file: their '$' does not survive the link command's quoting).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library_functions.json
    "-sEXPORTED_FUNCTIONS=['_main','_resortera_dump_state','_resortera_press_back','_resortera_save_now','_resortera_set_safe_area']"
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','UTF8ToString','addRunDependency','removeRunDependency']"
    -lidbfs.js
    --preload-file ${PROJECT_SOURCE_DIR}/assets@/assets)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${asset_files})
  file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/page/*)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${PROJECT_SOURCE_DIR}/web/page -DOUT_DIR=${out}
            -DICON_DIR=${PROJECT_SOURCE_DIR}/packaging/icons/hicolor
            -DVERSION=${PROJECT_VERSION}
            -P ${PROJECT_SOURCE_DIR}/web/write_page.cmake
    COMMENT "Writing the page, its manifest and its service worker"
    VERBATIM)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page_files})
endfunction()
