# vesk_library(<target> <folder>): a static library of every .cpp in <folder>.
# A folder that has no sources yet still gives a library, so the build stays whole.
function(vesk_library target folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${sources})
endfunction()
