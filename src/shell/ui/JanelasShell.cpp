/*
 * Fills a table of callable entries with the functions that open the shell's windows and run its
 * start-up checks, and empties it again. Code holding the table can call through it without
 * including any window header. One hook lives elsewhere: the beneficiary search creator belongs to
 * the object that QuadrosAssistRelatorios() returns. An entry added to the first function needs
 * its line in the second, or it stays callable after removal.
 */
#include "shell/ui/JanelasShell.h"

#include <memory>

#include "reports/IQuadrosAssistRelatorios.h"
#include "shell/TAvisoCopiaSeguranca.h"
#include "shell/TBancosOrfaos.h"
#include "shell/TRegrasCalcula.h"
#include "shell/TPontosEntrada.h"
#include "shell/ui/TFoAbreDeclaracao.h"
#include "shell/ui/TFoAssistAlteracao.h"
#include "shell/ui/TFoCalcula.h"
#include "shell/ui/TFoExcluiDeclaracao.h"
#include "shell/ui/TFoInicial.h"
#include "shell/ui/TFoNovaDeclaracao.h"
#include "shell/ui/TFoNovidade.h"
#include "shell/ui/TFoPesquisar.h"
#include "shell/ui/TFoRepararBanco.h"
#include "shell/ui/TFormAssistCopSeg.h"
#include "shell/ui/TFormAssistRestCopSeg.h"
#include "shell/ui/TFormCopSegAuto.h"
#include "shell/ui/TFrPesquisarZorv.h"
#include "shell/ui/TfmSobre.h"

namespace zorv {

void RegistraJanelasShell(TPontosEntrada& entradas) {
    // The checker is a temporary built over the collection given at each call, so the entry holds
    // no reference to a collection between calls.
    entradas.VerificaExistenciaBancos = [](TColecaoZorv& colecao) { TBancosOrfaos(colecao).Verifica(); };
    entradas.VerificaCopiaDeSeguranca = [] { TAvisoCopiaSeguranca().Verifica(); };
    entradas.ExibeInicial = ExibeInicial;
    entradas.ExibeAbreDeclaracao = ExibeAbreDeclaracao;
    entradas.ExibeExcluiDeclaracao = ExibeExcluiDeclaracao;
    entradas.ExibeAlteracaoCnpj = &ExibeAlteracaoCnpj;
    entradas.ExibeNovaDeclaracao = ExibeNovaDeclaracao;
    entradas.ExibeNovidades = ExibeNovidades;
    entradas.ExibeSobre = ExibeSobre;
    entradas.ExecutaCopiaAutomatica = ExecutaCopiaAutomatica;
    entradas.ExibeCopiaSeguranca = ExibeCopiaSeguranca;
    entradas.ExibeRestauraCopia = ExibeRestauraCopia;
    entradas.ExibeReparaBanco = [](TColecaoZorv& colecao) { ExibeReparaBanco(colecao); };
    entradas.ExibePesquisa = ExibePesquisa;
    entradas.FechaPesquisa = FechaPesquisa;
    // One calculator while the entry is registered: closing the window keeps its state.
    entradas.ExibeCalculadora = [calculadora = std::make_shared<TRegrasCalcula>()] {
        // The capture is a shared_ptr, so copies of this entry still reach the same calculator.
        ExibeCalculadora(calculadora);
    };
    QuadrosAssistRelatorios().CriaPesquisaBeneficiario =
        [](QWidget* pai) -> std::unique_ptr<IPesquisaBeneficiario> {
        // Each call builds a new frame, and the caller owns it through the returned pointer.
        return std::make_unique<TFrPesquisarZorv>(pai);
    };
}

void RemoveJanelasShell(TPontosEntrada& entradas) {
    QuadrosAssistRelatorios().CriaPesquisaBeneficiario = nullptr;
    // Emptying this entry also drops its share of the calculator; registering again starts with a
    // fresh one, without the earlier state.
    entradas.ExibeCalculadora = nullptr;
    entradas.FechaPesquisa = nullptr;
    entradas.ExibePesquisa = nullptr;
    entradas.ExibeReparaBanco = nullptr;
    entradas.ExibeRestauraCopia = nullptr;
    entradas.ExibeCopiaSeguranca = nullptr;
    entradas.ExecutaCopiaAutomatica = nullptr;
    entradas.ExibeSobre = nullptr;
    entradas.ExibeNovidades = nullptr;
    entradas.ExibeNovaDeclaracao = nullptr;
    entradas.ExibeAlteracaoCnpj = nullptr;
    entradas.ExibeExcluiDeclaracao = nullptr;
    entradas.ExibeAbreDeclaracao = nullptr;
    entradas.ExibeInicial = nullptr;
    entradas.VerificaCopiaDeSeguranca = nullptr;
    entradas.VerificaExistenciaBancos = nullptr;
}

} // namespace zorv
