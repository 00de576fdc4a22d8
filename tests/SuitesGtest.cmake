# Run by CTest before the tests (from the include file zorv_test_suite writes):
# the GoogleTest suites of an executable are run in groups, one CTest test
# and one process per group, so the program's and the engine's start and the
# databases' copies are paid once per group rather than once per suite. A
# group takes consecutive suites up to ZORV_GRUPO_SUITES suites or
# ZORV_GRUPO_CASOS cases; a suite whose name ends in "Slow" runs alone.
# A test is named <subsystem>/<suite>[,<suite>...], so `ctest -R <suite>`
# still finds a suite. Reads ZORV_EXE, ZORV_SUITE (the folder's name, the
# tests' prefix), ZORV_LABELS, ZORV_ENV and ZORV_CMAKE. Every group needs the
# fixture testes_temporarios, whose cleanup removes what a crashed test
# process left in the temp folder (tests/CMakeLists.txt).
set(ZORV_GRUPO_SUITES 8)
set(ZORV_GRUPO_CASOS 40)
if(NOT EXISTS "${ZORV_EXE}")
    add_test("${ZORV_SUITE}/NOT_BUILT" "${ZORV_EXE}")
    return()
endif()
execute_process(COMMAND "${ZORV_CMAKE}" -E env ${ZORV_ENV} "${ZORV_EXE}" --gtest_list_tests
                OUTPUT_VARIABLE lista RESULT_VARIABLE rc ERROR_QUIET TIMEOUT 120)
if(NOT rc EQUAL 0)
    add_test("${ZORV_SUITE}/LIST_FAILED" "${ZORV_EXE}" --gtest_list_tests)
    return()
endif()

set(grupo_suites)
set(grupo_casos 0)
macro(zorv_fecha_grupo)
    if(grupo_suites)
        list(JOIN grupo_suites "," nomes)
        list(TRANSFORM grupo_suites APPEND ".*" OUTPUT_VARIABLE filtros)
        list(JOIN filtros ":" filtro)
        set(nome "${ZORV_SUITE}/${nomes}")
        add_test("${nome}" "${ZORV_EXE}" "--gtest_filter=${filtro}")
        set_tests_properties("${nome}" PROPERTIES LABELS "${ZORV_LABELS}" TIMEOUT 1200 ENVIRONMENT "${ZORV_ENV}"
                             FIXTURES_REQUIRED testes_temporarios)
        set(grupo_suites)
        set(grupo_casos 0)
    endif()
endmacro()
macro(zorv_poe_suite)
    if(suite)
        if(suite MATCHES "Slow($|/)")
            # Started first: a long suite left to the end would run alone.
            set(nome "${ZORV_SUITE}/${suite}")
            add_test("${nome}" "${ZORV_EXE}" "--gtest_filter=${suite}.*")
            set_tests_properties("${nome}" PROPERTIES LABELS "slow;${ZORV_LABELS}" TIMEOUT 3000 COST 1000
                                 ENVIRONMENT "${ZORV_ENV}" FIXTURES_REQUIRED testes_temporarios)
        else()
            list(LENGTH grupo_suites n)
            math(EXPR total "${grupo_casos} + ${casos}")
            if(n GREATER_EQUAL ZORV_GRUPO_SUITES OR (n GREATER 0 AND total GREATER ZORV_GRUPO_CASOS))
                zorv_fecha_grupo()
            endif()
            list(APPEND grupo_suites "${suite}")
            math(EXPR grupo_casos "${grupo_casos} + ${casos}")
        endif()
    endif()
endmacro()

string(REPLACE "\n" ";" linhas "${lista}")
set(suite)
set(casos 0)
foreach(linha IN LISTS linhas)
    # Suite lines start in the first column and end with '.', a type comment
    # aside; case lines are indented.
    if(linha MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        set(proxima "${CMAKE_MATCH_1}")
        zorv_poe_suite()
        set(suite "${proxima}")
        set(casos 0)
    elseif(linha MATCHES "^  [^ ]")
        math(EXPR casos "${casos} + 1")
    endif()
endforeach()
zorv_poe_suite()
zorv_fecha_grupo()
