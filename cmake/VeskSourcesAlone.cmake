# Run by scripts/test on a build folder configured with -DVESK_UNITY=OFF and never built: writes a
# Ninja file that checks each of the project's sources on its own, as its target compiles it, with
# -fsyntax-only added. A unity build compiles a source after others of its batch, whose includes
# then hide one it lacks; this check finds it without generating any code or linking, and a source
# is checked again only when it or a header it includes changes.
#   -D BASE=<compile_commands.json of that folder> -D RAIZ=<project folder> -D SAIDA=<file written>
#   [-D FEITAS=<compile_commands.json of a build made here with one unit a source>]
#   [-D JUNTO=<a Ninja file written in another build folder, its build.ninja and the check in one>]
# A source that build compiles on its own has passed the check there, and is left out here; but not
# one whose text asks whether it is compiled under a sanitizer, which that build may not be. The
# file ends with the phony target `sozinhas`, every check, its default.
cmake_minimum_required(VERSION 3.25)
file(READ "${BASE}" base)
string(JSON quantas LENGTH "${base}")
math(EXPR ultima "${quantas} - 1")
cmake_path(GET BASE PARENT_PATH construcao)
cmake_path(ABSOLUTE_PATH construcao NORMALIZE)
cmake_path(ABSOLUTE_PATH RAIZ NORMALIZE)

set(feitas)
if(DEFINED FEITAS)
  file(READ "${FEITAS}" outra)
  string(JSON quantas_feitas LENGTH "${outra}")
  math(EXPR ultima_feita "${quantas_feitas} - 1")
  foreach(i RANGE ${ultima_feita})
    string(JSON fonte GET "${outra}" ${i} file)
    cmake_path(NORMAL_PATH fonte)
    list(APPEND feitas "${fonte}")
  endforeach()
endif()

# Paths and values as a Ninja file takes them.
function(ninja_caminho saida texto)
  string(REPLACE "$" "$$" texto "${texto}")
  string(REPLACE " " "$ " texto "${texto}")
  string(REPLACE ":" "$:" texto "${texto}")
  set(${saida} "${texto}" PARENT_SCOPE)
endfunction()
function(ninja_valor saida texto)
  string(REPLACE "$" "$$" texto "${texto}")
  set(${saida} "${texto}" PARENT_SCOPE)
endfunction()

# The check leaves a stamp beside where the object would be, and a list of the headers read.
set(texto [=[
rule sozinha
  command = cd "$pasta" && $comando -fsyntax-only -MD -MT $out -MF $out.d && touch $out
  depfile = $out.d
  deps = gcc
  description = $fonte

]=])
set(checadas 0)
foreach(i RANGE ${ultima})
  string(JSON entrada GET "${base}" ${i})
  string(JSON fonte GET "${entrada}" file)
  # Sources generated in the build folder (which may lie inside the project's) are the build's.
  cmake_path(IS_PREFIX RAIZ "${fonte}" NORMALIZE do_projeto)
  cmake_path(IS_PREFIX construcao "${fonte}" NORMALIZE gerada)
  if(NOT do_projeto OR gerada)
    continue()
  endif()
  cmake_path(NORMAL_PATH fonte OUTPUT_VARIABLE normal)
  if(normal IN_LIST feitas)
    file(READ "${fonte}" conteudo)
    if(NOT conteudo MATCHES "__SANITIZE_|_sanitizer\\)")
      continue()
    endif()
  endif()
  string(JSON pasta GET "${entrada}" directory)
  string(JSON comando GET "${entrada}" command)
  if(NOT comando MATCHES " -o ([^ ]+) ")
    message(FATAL_ERROR "No object named in the compilation of ${fonte}: ${comando}")
  endif()
  cmake_path(ABSOLUTE_PATH CMAKE_MATCH_1 BASE_DIRECTORY "${pasta}" OUTPUT_VARIABLE selo)
  ninja_caminho(selo_ninja "${selo}.sozinha")
  ninja_caminho(fonte_ninja "${fonte}")
  ninja_valor(pasta "${pasta}")
  ninja_valor(comando "${comando}")
  ninja_valor(descricao "${fonte}")
  string(APPEND texto "build ${selo_ninja}: sozinha ${fonte_ninja}\n"
    "  pasta = ${pasta}\n  comando = ${comando}\n  fonte = ${descricao}\n")
  list(APPEND selos "${selo_ninja}")
  math(EXPR checadas "${checadas} + 1")
endforeach()
list(JOIN selos " " todos)
string(APPEND texto "build sozinhas: phony ${todos}\ndefault sozinhas\n")
if(checadas EQUAL 0)
  message(FATAL_ERROR "No source of ${RAIZ} in ${BASE}")
endif()
file(WRITE "${SAIDA}" "${texto}")
if(DEFINED JUNTO)
  # Every path of the check is absolute, so the other folder's Ninja runs it as it stands.
  cmake_path(ABSOLUTE_PATH SAIDA NORMALIZE OUTPUT_VARIABLE checagem)
  ninja_caminho(checagem "${checagem}")
  file(WRITE "${JUNTO}" "include build.ninja\nsubninja ${checagem}\n")
endif()
message(STATUS "${checadas} compilations of a source on its own in ${SAIDA}")
