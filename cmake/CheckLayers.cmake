# Fails when a file of a platform layer includes a header of a layer above it:
# rt includes only rt; starling (but its utils/ folder, which is game code) includes rt and starling;
# the script interpreter (ascript) includes rt and ascript.
file(GLOB_RECURSE rt_files ${SRC}/rt/*.h ${SRC}/rt/*.cpp)
file(GLOB_RECURSE st_files ${SRC}/starling/*.h ${SRC}/starling/*.cpp)
list(FILTER st_files EXCLUDE REGEX "/starling/utils/")
file(GLOB_RECURSE as_files ${SRC}/ascript/*.h ${SRC}/ascript/*.cpp)
set(bad "")
# Adds to `bad` every quoted include of `files` that does not match `allowed` (or matches
# `forbidden`, when given).
function(check_includes files allowed forbidden)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(l ${lines})
      if(NOT l MATCHES "#[ \t]*include[ \t]*\"${allowed}/" OR (forbidden AND l MATCHES "${forbidden}"))
        list(APPEND bad "${f}: ${l}")
      endif()
    endforeach()
  endforeach()
  set(bad "${bad}" PARENT_SCOPE)
endfunction()
check_includes("${rt_files}" "rt" "")
check_includes("${st_files}" "(rt|starling)" "\"starling/utils/")
check_includes("${as_files}" "(rt|ascript)" "")
if(bad)
  string(REPLACE ";" "\n" text "${bad}")
  message(FATAL_ERROR "include across layers:\n${text}")
endif()
message(STATUS "layers are clean")
