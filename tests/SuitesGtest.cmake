# Run by CTest before the tests (from the include file zorv_test_suite writes):
# one CTest test per GoogleTest suite of an executable, run in one process, so
# the program's start, the engine's start and the databases' copies are paid
# once per suite rather than once per test case. Reads ZORV_EXE, ZORV_SUITE
# (the folder's name, the tests' prefix), ZORV_LABELS, ZORV_ENV and ZORV_CMAKE.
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
string(REPLACE "\n" ";" linhas "${lista}")
foreach(linha IN LISTS linhas)
    # Suite lines start in the first column and end with '.', a type comment aside.
    if(NOT linha MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        continue()
    endif()
    set(suite "${CMAKE_MATCH_1}")
    set(nome "${ZORV_SUITE}/${suite}")
    add_test("${nome}" "${ZORV_EXE}" "--gtest_filter=${suite}.*")
    if(suite MATCHES "Slow($|/)")
        # Started first: a long suite left to the end would run alone.
        set_tests_properties("${nome}" PROPERTIES LABELS "slow;${ZORV_LABELS}" TIMEOUT 3000 COST 1000)
    else()
        set_tests_properties("${nome}" PROPERTIES LABELS "${ZORV_LABELS}" TIMEOUT 1200)
    endif()
    set_tests_properties("${nome}" PROPERTIES ENVIRONMENT "${ZORV_ENV}")
endforeach()
