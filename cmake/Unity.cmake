# Unity builds (preset ci sets CMAKE_UNITY_BUILD and its batch size): a batch
# of a target's sources is compiled as one file, so Qt's and GoogleTest's
# headers are parsed once per batch instead of once per file. File-scope names
# (statics, anonymous namespaces, file-local classes and macros) must then be
# unique within a target. The files below are compiled alone instead of being
# renamed while they are being reworked elsewhere.
set(ZORV_UNITY_ALONE
    src/import/stores/TEscritaAssincrona.cpp
    src/import/stores/TRegistroAnexoFC.cpp
    src/import/stores/TRegistroAnexoProc.cpp
    src/import/stores/TRegistroDTPSE.cpp
    src/import/stores/TRegistroInf.cpp
    src/import/stores/TRegistroOPSE.cpp
    src/import/stores/TRegistroTPSE.cpp
    src/import/stores/TRegistroVRPDE.cpp
    src/persistence/TColecaoZorvItem.cpp
    # Alone so that the files around them keep their batches.
    src/persistence/FalhaBanco.cpp
    src/model/TRegrasCalculaResumo.cpp
    src/model/TRegrasGravacaoItem.cpp
    src/model/TRegrasResumoItem.cpp
    src/persistence/TServicoBancos.cpp
    src/persistence/TExameArquivoBanco.cpp
    src/shell/TAberturaDeclaracao.cpp
    tests/shell/AberturaDanificadaTest.cpp
    tests/persistence/ExameArquivoBancoTest.cpp
    src/persistence/TAtualizacaoDefinicoes.cpp
    src/widgets/TAjusteDialogoArquivoQt.cpp
    tests/import/ArquivoRegularTest.cpp
    tests/persistence/FalhaBancoTest.cpp
    tests/model/RegrasGravacaoItemTest.cpp
    # The process's write it replaces must come only with it, not with a batch.
    tests/support/DiscoCheio.cpp
)

function(zorv_unity_alone)
    if(NOT CMAKE_UNITY_BUILD OR NOT ZORV_UNITY_ALONE)
        return()
    endif()
    set(dirs ${CMAKE_SOURCE_DIR})
    if(ZORV_BUILD_TESTS)
        list(APPEND dirs ${CMAKE_SOURCE_DIR}/tests)
    endif()
    list(TRANSFORM ZORV_UNITY_ALONE PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE files)
    set_source_files_properties(${files} DIRECTORY ${dirs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
