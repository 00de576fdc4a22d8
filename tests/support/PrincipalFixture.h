/*
 * Lets tests drive the main form's rules without real windows, dialogs or a printer. A test calls
 * registraTudo, stores a declaration with inclui, opens it with abre, and gives commands through
 * principal(). The rules then call the fakes, which leave their traces in counters and in the list
 * chamadas and answer with values the test can set. SetUp does not call registraTudo, so a test
 * that needs the fake entry points must do so itself.
 */
#pragma once

// A program folder with the built catalogue and template, the collections'
// factory installed, the main form's rules over a recording view and the
// fake editor, and every entry point registered as a recording fake.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QDir>
#include <QStringList>
#include <QWidget>

#include "support/EditorFalso.h"
#include "support/ImpressaoTextos.h"
#include "model/TContribuinte.h"
#include "model/TServicosModelo.h"
#include "model/TZorv.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "platform/files/Folders.h"
#include "shell/TPontosEntrada.h"
#include "shell/TRegrasZorv2013.h"
#include "support/BancosEmCache.h"
#include "support/BancosIsolados.h"
#include "support/DeclaracoesDeTeste.h"
#include "support/RecordingUiHooks.h"
#include "support/TempHome.h"

namespace zorv::test {

// Full numbers with their check digits: 11 digits for a person, 14 for a company.
inline const QString kCpfTitulo = QStringLiteral("11144477735");
inline const QString kCnpjShell = QStringLiteral("11222333000181");

// Counts or keeps what the rules ask of the window. The overrides with empty bodies leave no
// trace, so a test cannot check those calls here.
class VistaFalsa final : public IVistaPrincipal {
public:
    void AcoesAlteradas() override { ++alteracoes; }
    void SetAnoRet(const QString& t) override { anoRet = t; }
    void MostraDeclaracao(bool a) override { declaracaoVisivel = a; }
    void SetLarguraArvore(int l) override { largura = l; }
    void AtualizaArvore(TZorv&) override { ++arvores; }
    void MudouCdRetencao(IFrDeclaracao::Quadro, bool, bool) override {}
    void MudouOpcaoMolestia(IFrDeclaracao::Quadro, bool) override {}
    void FocaPainel() override {}
    // Setting campoAceita to false plays a field that refuses to be left; the attempt is counted
    // either way.
    bool SaiDoCampo() override {
        ++saidasDoCampo;
        return campoAceita;
    }
    // Keeps the whole sequence, not just the last state: disabling and then enabling the window
    // gives false, true.
    void HabilitaJanela(bool h) override { janelaHabilitada << h; }
    void HabilitaBarra(bool) override {}
    void PopupImpressao() override { ++popups; }
    void FechaJanela() override { ++fechamentos; }
    QWidget* Janela() override { return &janela; }

    int alteracoes = 0, arvores = 0, popups = 0, fechamentos = 0, largura = 0, saidasDoCampo = 0;
    bool declaracaoVisivel = false;
    bool campoAceita = true;
    QString anoRet;
    QList<bool> janelaHabilitada;
    // A real widget, so a QApplication must exist before the fixture is built.
    QWidget janela;
};

/// The printer the commands see, as the test sets it.
class ImpressoraFalsa final : public IServicoImpressora {
public:
    bool ExisteImpressora() override { return existe; }
    bool ImpressoraIndisponivel() override { return indisponivel; }
    void ConfiguraImpressora(QWidget*) override { ++configuracoes; }
    bool existe = true, indisponivel = false;
    int configuracoes = 0;
};

// gtest builds a new fixture object for each test, so the recorded calls start empty and the
// answers start at their defaults.
class PrincipalFixture : public ::testing::Test {
protected:
    void SetUp() override {
        bancosEmCache();
        m_home = std::make_unique<TempHome>();
        m_fimAnterior = isolaBancos(m_fins);
        // Holds a pointer to m_fabrica, which must outlive it; the optional lets TearDown end this
        // use at a chosen point.
        m_usoServicos.emplace(TServicosModelo{.Fabrica = &m_fabrica});
        // The data folder is asked for only once the temporary home is in place, and must exist
        // before the databases are copied into it.
        QDir().mkpath(folders::dataFolder());
        copiaBancosFaltantes(folders::dataFolder());
        hooks().reset();
    }
    void TearDown() override {
        // The rules go first, while the view, editor, entry points and services they were given
        // are still there. The home, made first in SetUp, goes last.
        m_principal.reset();
        m_declaracoes.Limpa();
        restauraBancos(m_fimAnterior);
        m_usoServicos.reset();
        m_home.reset();
    }

    /// Every entry point as a fake that records its call in `chamadas`.
    void registraTudo() {
        auto& e = m_entradas;
        // The fakes outlive this call, so they capture anota by value; its own copy of this still
        // reaches chamadas. Settable answers are read when a fake runs, so a test may change them
        // after registering.
        auto anota = [this](const char* nome) { chamadas << QString::fromLatin1(nome); };
        e.ExibeInicial = [=](TZorv&, TColecaoZorv&) {
            anota("ExibeInicial");
            return false;
        };
        e.ExibeAbreDeclaracao = [this](TZorv&, TColecaoZorv&, const QString& t) {
            chamadas << "ExibeAbreDeclaracao:" + t;
            return false;
        };
        e.ExibeNovaDeclaracao = [=](TZorv&, TColecaoZorv&) {
            anota("ExibeNovaDeclaracao");
            return false;
        };
        e.ExibeExcluiDeclaracao = [=](TColecaoZorv&) { anota("ExibeExcluiDeclaracao"); };
        e.ExibeAlteracaoCnpj = [=](QWidget*, TColecaoZorv&, TZorv&) { anota("ExibeAlteracaoCnpj"); };
        e.ExibeNovidades = [=] { anota("ExibeNovidades"); };
        e.ExibeSobre = [this](const QString& v) { chamadas << "ExibeSobre:" + v; };
        e.ExibeCopiaSeguranca = [=] { anota("ExibeCopiaSeguranca"); };
        e.ExibeRestauraCopia = [=] { anota("ExibeRestauraCopia"); };
        e.ExecutaCopiaAutomatica = [=] { anota("ExecutaCopiaAutomatica"); };
        e.ExibeReparaBanco = [=](TColecaoZorv&) { anota("ExibeReparaBanco"); };
        e.ExecutaAssistenteImportacao = [=, this](QString&, TColecaoZorv&, bool& r, int&, TFimImportacao&) {
            anota("ExecutaAssistenteImportacao");
            r = relatorioImportacao;
            return true;
        };
        e.ExecutaAssistenteImportacaoAntigo = [=](QString&, TColecaoZorv&, bool&, int&) {
            anota("ExecutaAssistenteImportacaoAntigo");
            return true;
        };
        e.RelatorioErrosImportacao = [=](bool, const TFimImportacao&) { anota("RelatorioErrosImportacao"); };
        e.LiberaArquivoDados = [=] { anota("LiberaArquivoDados"); };
        // Hands back a fixed file name through the reference, whatever geracaoPedeRecibo answers.
        e.ExecutaAssistenteGeracao = [=, this](QString& nome, TZorv&, TColecaoZorv&) {
            anota("ExecutaAssistenteGeracao");
            nome = QStringLiteral("decl.DEC");
            return geracaoPedeRecibo;
        };
        // Records only the last part of the first path, so the text does not depend on the
        // temporary folder: a path ending in a/decl.REC, with true and X, gives
        // "ImprimeRecibo:decl.REC:1:X". An empty list is accepted, since value(0) then yields an
        // empty string.
        e.ImprimeRecibo = [this](const QStringList& l, bool unico, const QString& nome) {
            chamadas << QStringLiteral("ImprimeRecibo:%1:%2:%3")
                            .arg(QDir(l.value(0)).dirName())
                            .arg(unico)
                            .arg(nome);
        };
        e.ExibeTransmissao = [=] { anota("ExibeTransmissao"); };
        e.ExibePendencias = [=](TZorv&, const PosicionaCampoFn&) { anota("ExibePendencias"); };
        e.FechaPendencias = [this] {
            chamadas << "FechaPendencias";
            return pendenciasFecham;
        };
        e.ExibeCalculaResumo = [this](TZorv&) {
            chamadas << "ExibeCalculaResumo";
            return respostaResumo;
        };
        e.ExecutaAssistenteImpressao = [this](int tipo, bool, QStringList&, TZorv&, TColecaoZorv&,
                                              const QString&, QString&) -> Rel {
            chamadas << QStringLiteral("ExecutaAssistenteImpressao:%1").arg(tipo);
            return Rel(respostaAssistente);
        };
        // The number recorded comes from the request and not from the slot, so a request sent to
        // the wrong slot still shows its own code.
        for (int r : {1, 3, 5, 7, 10, 12, 14, 16, 18, 20, 22})
            e.Relatorios[Rel(r)] = [this](const TPedidoRelatorio& p) {
                chamadas << QStringLiteral("Relatorio:%1").arg(NumeroRelatorio(p.codigo));
            };
        e.ExibePesquisa = [this](TZorv&, TEscopoPesquisa escopo, const PosicionaCampoFn&) {
            chamadas << QStringLiteral("ExibePesquisa:%1").arg(int(escopo));
        };
        e.FechaPesquisa = [this] {
            chamadas << "FechaPesquisa";
            return true;
        };
        e.ExibeCalculadora = [=] { anota("ExibeCalculadora"); };
        // The rules see the fixture's own printer object, so flags changed on it later take
        // effect.
        e.Impressora = impressora;
    }

    /// The rules, created on first use (their creation opens the catalogue).
    TRegrasZorv2013& principal() {
        if (!m_principal) {
            m_principal = std::make_unique<TRegrasZorv2013>(vista, editor, m_entradas);
            m_principal->Cria();
        }
        return *m_principal;
    }

    /// A declaration registered in the catalogue with its database file.
    TZorv& inclui(const QString& ni, const QString& ano = QStringLiteral("2012")) {
        // Registers through a collection of its own, not the one the rules hold, and then closes
        // the declaration's database so that abre does the opening itself.
        TZorv& z = m_declaracoes.Nova(ni, ano);
        TColecaoZorv zorvs;
        zorvs.Inclui(z);
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        return z;
    }

    /// Loads the declaration into the form's object and opens it.
    bool abre(const QString& ni, const QString& ano = QStringLiteral("2012")) {
        // Works on the rules' own object, not on the one inclui returned. Number and year must
        // match what was registered; both methods default to 2012.
        TZorv& z = principal().GetDeclaracao();
        // Drops the key of a declaration loaded earlier, so it does not take part in the lookup.
        z.SetZorvDk(QString());
        z.GetContribuinte().AtribuiNi(ni);
        z.SetAnoCalendario(ano);
        // A false answer can mean not found or not opened; in the first case AbrirDeclaracao is
        // not called, but the object keeps the new number and year.
        if (!principal().GetColecaoZorv().Localiza(z))
            return false;
        return principal().AbrirDeclaracao();
    }

    std::unique_ptr<TempHome> m_home;
    QList<int> m_fins;
    TServicoBancos::AoInterromper m_fimAnterior;
    TFabricaColecoesBanco m_fabrica;
    std::optional<TUsoServicos> m_usoServicos;
    DeclaracoesDeTeste m_declaracoes;
    TPontosEntrada m_entradas;
    VistaFalsa vista;
    EditorFalso editor;
    std::shared_ptr<ImpressoraFalsa> impressora = std::make_shared<ImpressoraFalsa>();
    // Declared after the view, the editor and the entry points, so it is destroyed before them
    // even if TearDown has not reset it.
    std::unique_ptr<TRegrasZorv2013> m_principal;
    QStringList chamadas;
    bool pendenciasFecham = true;
    bool relatorioImportacao = false;
    bool geracaoPedeRecibo = false;
    int respostaResumo = 1;
    quint8 respostaAssistente = 0;
};

} // namespace zorv::test
