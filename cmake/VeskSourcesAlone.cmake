# Run by scripts/test on a build folder configured with -DVESK_UNITY=OFF and never built: writes a
# Ninja file that checks each of the project's sources on its own, as its target compiles it, with
# -fsyntax-only added. A unity build compiles a source after others of its batch, whose includes
# then hide one it lacks; this check finds it without generating any code or linking, and a source
# is checked again only when it or a header it includes changes.
#   -D BASE=<compile_commands.json of that folder> -D RAIZ=<project folder> -D SAIDA=<file written>
file(READ "${BASE}" base)
string(JSON quantas LENGTH "${base}")
math(EXPR ultima "${quantas} - 1")
cmake_path(GET BASE PARENT_PATH construcao)
cmake_path(ABSOLUTE_PATH construcao NORMALIZE)
cmake_path(ABSOLUTE_PATH RAIZ NORMALIZE)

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
  math(EXPR checadas "${checadas} + 1")
endforeach()
if(checadas EQUAL 0)
  message(FATAL_ERROR "No source of ${RAIZ} in ${BASE}")
endif()
file(WRITE "${SAIDA}" "${texto}")
message(STATUS "${checadas} compilations of a source on its own in ${SAIDA}")
