# Run after a test program is built (tests/CMakeLists.txt, vesk_test_folder's SUITES): lists its
# tests and writes, for CTest, one test per suite, or per share of a suite of more than POR_PROCESSO
# tests, each run in one process of the program. A failing one is named by its suite; its output
# names the failing test.
#   -D PROGRAMA=<test program> -D NOME=<CTest name prefix> -D SAIDA=<file written>
#   -D POR_PROCESSO=<tests> -D TEMPO=<seconds for one test> -D AMBIENTE=<env> -D MODIFICACAO=<env changes>
execute_process(COMMAND "${PROGRAMA}" --gtest_list_tests TIMEOUT 120 OUTPUT_VARIABLE lista
  RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "${PROGRAMA} --gtest_list_tests failed (${resultado}):\n${lista}")
endif()

# The names hold no brackets, semicolons or spaces: each suite's tests go in one list.
string(REPLACE "\n" ";" linhas "${lista}")
set(suites)
foreach(linha IN LISTS linhas)
  if(linha MATCHES "^([^ #]+)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set("testes_${suite}")
  elseif(linha MATCHES "^  ([^ #]+)( +#.*)?$" AND DEFINED suite)
    list(APPEND "testes_${suite}" "${suite}.${CMAKE_MATCH_1}")
  endif()
endforeach()

set(texto "")
set(total 0)
foreach(suite IN LISTS suites)
  list(LENGTH "testes_${suite}" quantos)
  math(EXPR total "${total} + ${quantos}")
  math(EXPR partes "(${quantos} + ${POR_PROCESSO} - 1) / ${POR_PROCESSO}")
  math(EXPR ultima "${partes} - 1")
  foreach(parte RANGE ${ultima})
    math(EXPR inicio "${parte} * ${POR_PROCESSO}")
    list(SUBLIST "testes_${suite}" ${inicio} ${POR_PROCESSO} testes)
    list(LENGTH testes n)
    if(partes EQUAL 1)
      set(nome "${NOME}.${suite}")
      set(filtro "${suite}.*")
    else()
      math(EXPR numero "${parte} + 1")
      set(nome "${NOME}.${suite}:${numero}")
      list(JOIN testes ":" filtro)
    endif()
    # A hanging test fails its share after TEMPO seconds, plus a minute for each other test there;
    # CTest starts the largest shares first.
    math(EXPR tempo "${TEMPO} + 60 * (${n} - 1)")
    string(APPEND texto
      "add_test([==[${nome}]==] [==[${PROGRAMA}]==] [==[--gtest_filter=${filtro}]==])\n"
      "set_tests_properties([==[${nome}]==] PROPERTIES TIMEOUT ${tempo} COST ${n}"
      " ENVIRONMENT [==[${AMBIENTE}]==] ENVIRONMENT_MODIFICATION [==[${MODIFICACAO}]==])\n")
  endforeach()
endforeach()
if(total EQUAL 0)
  message(FATAL_ERROR "${PROGRAMA} lists no test")
endif()
file(WRITE "${SAIDA}" "${texto}")
