# vesk_library(<target> <folder> [RECURSE]): a static library of every .cpp in <folder>, and in
# its subfolders with RECURSE. A folder that has no sources yet still gives a library, so the
# build stays whole.
function(vesk_library target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "RECURSE" "" "")
  if(arg_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  endif()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${sources})
endfunction()
