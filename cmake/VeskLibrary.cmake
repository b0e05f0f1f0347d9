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

# vesk_precompile(<target> [<header>...]): with VESK_PCH, the Qt and standard headers most
# sources include, and the given ones, parsed once for the target instead of once per source; on
# a build from scratch that parsing is most of each compilation.
function(vesk_precompile target)
  if(VESK_PCH)
    target_precompile_headers(${target} PRIVATE <QString> <QStringList> <QByteArray> <QList> <QDate>
      <QDir> <QFile> <QFileInfo> <algorithm> <array> <functional> <map> <memory> <optional>
      <stdexcept> <vector> ${ARGN})
  endif()
endfunction()

# vesk_link_with_lld(): with VESK_LLD, every target links with lld when the compiler can use it;
# linking the large test programs is much of a build's time with the default linker.
macro(vesk_link_with_lld)
  if(VESK_LLD)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld VESK_LLD_INSTALADO)
    if(VESK_LLD_INSTALADO)
      add_link_options(-fuse-ld=lld)
    endif()
  endif()
endmacro()

# vesk_unity_build(): with VESK_UNITY (on unless turned off), the sources of every library and
# program are compiled together, VESK_UNITY_BATCH of them in one unit (CMake's unity build). A
# build from scratch then parses the headers they share (Qt, the standard library, GoogleTest, the
# model's) and generates the code of their inline functions once a batch instead of once a
# source: most of a compilation's time here, a quarter of it left. The helpers of a source (in an
# anonymous namespace, static) must therefore have names of their own in its target, and a source
# must not leave a using-directive that makes another's names ambiguous. -DVESK_UNITY=OFF compiles
# each source on its own, as an edit of one source then recompiles it alone.
macro(vesk_unity_build)
  option(VESK_UNITY "Compile the sources of each target together in batches (a unity build)" ON)
  set(VESK_UNITY_BATCH 8 CACHE STRING "Sources compiled together in one unit with VESK_UNITY")
  if(VESK_UNITY)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${VESK_UNITY_BATCH})
    # To GCC, a source included into a batch is a header, where a class whose base or member has a
    # type of an anonymous namespace (a test's fixture) would break the one-definition rule across
    # the units including it; here each such source is included by one unit only.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      add_compile_options(-Wno-subobject-linkage)
    endif()
  endif()
endmacro()
