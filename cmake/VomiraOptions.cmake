# Compiler flags shared by every target of the project.
add_library(vomira_flags INTERFACE)
target_compile_options(vomira_flags INTERFACE -Wall -Wextra)
if(VOMIRA_WERROR)
  target_compile_options(vomira_flags INTERFACE -Werror)
endif()
if(VOMIRA_SANITIZE)
  # float-cast-overflow is named on its own: GCC leaves it out of "undefined", and a double from
  # outside (1e20, Infinity, NaN) cast to an integer is exactly what these checks are for.
  target_compile_options(vomira_flags INTERFACE
    -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  target_link_options(vomira_flags INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

# Layer include roots: a layer sees only its own headers and those of the layers below it.
# Each root holds a link named after the layer's folder, so `#include "rt/Value.h"` works
# from everywhere, while `#include "starling/..."` cannot resolve inside rt.
set(VOMIRA_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)
function(vomira_layer_root name folder)
  set(dir ${VOMIRA_LAYER_ROOT}/${name})
  file(MAKE_DIRECTORY ${dir})
  if(NOT EXISTS ${dir}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${dir}/${folder} SYMBOLIC)
  endif()
endfunction()
vomira_layer_root(rt rt)
vomira_layer_root(starling starling)
vomira_layer_root(ascript ascript)

# Kind of the project's libraries, shared in every build by default. Some three hundred programs
# (tests, benchmarks, fuzz targets, tools) link them: shared objects keep each program small, the
# build folder within a few gigabytes, and a changed game source from relinking every program.
if(VOMIRA_SHARED_LIBS)
  set(VOMIRA_LIB_KIND SHARED)
  # A library's calls to its own functions go straight to them (and inline) as in a static
  # build, not through the symbol table, where nothing here ever replaces them. The test build
  # (Debug) keeps its flags as they were.
  target_compile_options(vomira_flags INTERFACE $<$<NOT:$<CONFIG:Debug>>:-fno-semantic-interposition>)
  # A changed library source relinks that library alone: what links a shared library resolves
  # its symbols when it is loaded, so programs (and the libraries above) are relinked only when
  # their own objects change. A changed header still recompiles, and so relinks, its includers.
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
else()
  set(VOMIRA_LIB_KIND STATIC)
endif()
