/*
 * Drives TVerificacaoPendencias without a database: SetFnLocaliza supplies a finder that knows the
 * keys in naturezas, and SetFnVerifica supplies the checks of each test. For a key it finds, the
 * run writes a heading row and then calls the check, which adds findings to TErros and writes
 * sections through IVerificacao; DescarregaErros turns the findings into rows and counts. The
 * tests then read rows, counters, button states and the final result. The rows are also a Qt item
 * model, watched by a model tester, and reach an XML file when the object is destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include "model/TArquivoIni.h"
#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TVerificacaoPendencias.h"
#include "model/TZorv.h"
#include "support/TempHome.h"

namespace zorv::test {
namespace {

using Estado = TVerificacaoPendencias::EstadoPar;
using Resultado = TVerificacaoPendencias::Resultado;

// Year 2012 followed by the first 12 digits of the number below; the key leaves out the check
// digits 81.
const QString kCnpjBase = QStringLiteral("2012112223330001");
const QString kCnpj = QStringLiteral("11.222.333/0001-81");

// The defaults suit tests that look at counts alone; pertence, quemEh and objeto are what a row
// later hands to the locator.
TErro achado(quint16 codigo, quint8 tipo, const QString& pertence = QStringLiteral("1"),
             const QString& quemEh = QStringLiteral("email"), quint8 objeto = 3) {
    return TErro(codigo, QString(), tipo, TErro::BotaoOk, 0, pertence, quemEh, ObjetoDoNumero(objeto));
}

// A run over fake declarations: the catalogue finds the keys it holds and
// names them; the checks are whatever the test gives.
class VerificacaoPendencias : public ::testing::Test {
protected:
    // The setting is written before the object is built because a new object reads it. The finder
    // looks into naturezas when the run calls it, so a test may still add keys or replace the
    // finder after this.
    void SetUp() override {
        TArquivoIni::GravaString(u"Verificacao de Pendencia", u"exibirAvisos", QStringLiteral("1"));
        v = std::make_unique<TVerificacaoPendencias>();
        // The tester re-checks the whole model at every row: not for the limit runs.
        const std::string nome = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Tests are picked by name: one with Limite in it runs without the tester, so a renamed
        // test can gain or lose it.
        if (nome.find("Limite") == std::string::npos)
            tester = std::make_unique<QAbstractItemModelTester>(
                v.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        v->SetFnLocaliza([this](TZorv& z) {
            // The same form as kCnpjBase. Returning false reports the key as not found.
            const QString chave = z.GetAnoCalendario() + z.GetContribuinte().GetNiBase();
            if (!naturezas.contains(chave))
                return false;
            z.GetContribuinte().Nome.SetTexto(QStringLiteral("EMPRESA TESTE LTDA"));
            // A nature that differs from the earlier declaration's is registered as an error here,
            // before the checks run.
            z.SetNaturezaRegistrandoErro(z.GetNaturezas().BuscaPorCodigo(naturezas.value(chave)));
            return true;
        });
        naturezas.insert(kCnpjBase, 0);
    }
    // The object goes while home still exists, since its destruction writes the rows to their
    // file.
    void TearDown() override {
        tester.reset();
        v.reset();
    }

    QStringList descricoes() const {
        QStringList out;
        for (const TLinhaVerificacao& l : v->Linhas())
            out << l.Descricao;
        return out;
    }
    void executa(const QStringList& chaves = {kCnpjBase}) {
        v->SetDeclaracoes(chaves);
        int contador = -1;
        v->ExecutaVerificacao(contador);
    }

    TempHome home;
    QMap<QString, int> naturezas;
    std::unique_ptr<TVerificacaoPendencias> v;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// The rows of a declaration with two errors and one warning, as the checks
// write them: heading, sections, findings; warnings listed only while shown.
TEST_F(VerificacaoPendencias, LinhasContadoresEResultadoComErros) {
    // The setting changes only which rows are listed: the counts below are the same in both
    // passes.
    for (const bool mostra : {true, false}) {
        SCOPED_TRACE(mostra);
        v->SetMostrarAvisos(mostra);
        v->SetFnVerifica([](TZorv&, TErros& erros, IVerificacao& sink, int& contador) {
            sink.EscreveLinha(QStringLiteral("20Identificação do declarante"));
            // The finding is added before its section row is written, yet is listed after it,
            // because only DescarregaErros writes findings.
            erros.Adiciona(achado(89, TErro::Aviso));
            sink.EscreveLinha(QStringLiteral("10Responsável pelo preenchimento da declaração"));
            sink.DescarregaErros();
            // Emptied after each flush so that the next one lists only what was added since.
            erros.Limpa();
            erros.Adiciona(achado(237, TErro::Erro, QStringLiteral("1"), QStringLiteral("cpf"), 2));
            sink.EscreveLinha(QStringLiteral("10Responsável perante o CNPJ"));
            sink.DescarregaErros();
            erros.Limpa();
            erros.Adiciona(achado(171, TErro::Erro, QStringLiteral("1"), kCnpj, 1));
            sink.EscreveLinha(QStringLiteral("10Beneficiários"));
            sink.DescarregaErros();
            contador = 1;
            sink.AtualizaVerificados(contador);
            // A row of 18 blanks separates declarations; after the last one it is removed, so it
            // is missing from esperado.
            sink.EscreveLinha(QString(18, u' '));
            return false;
        });
        executa();
        // The first two characters are a code, not text: 08 for the declaration, 20 and 10 for
        // sections, and for findings the severity, 00 for a warning and 01 for an error.
        QStringList esperado{
            QStringLiteral("08") + kCnpj + QStringLiteral("     EMPRESA TESTE LTDA     Ano-calendário: 2012"),
            QStringLiteral("20Identificação do declarante"),
            QStringLiteral("10Responsável pelo preenchimento da declaração"),
            QStringLiteral("00") + TErro::FormataMensagem(Msg::OriginalSemBeneficiario, QString()),
            QStringLiteral("10Responsável perante o CNPJ"),
            QStringLiteral("01") + TErro::FormataMensagem(Msg::CpfResponsavelInvalido, QString()),
            QStringLiteral("10Beneficiários"),
            QStringLiteral("01") +
                TErro::FormataMensagem(Msg::DepositarioJudicialSemFichaNaVerificacao, QString()),
        };
        if (!mostra)
            esperado.removeAt(3);
        // The closing separator is gone.
        EXPECT_EQ(descricoes(), esperado);
        EXPECT_EQ(v->QuantidadeErros(), 2);
        EXPECT_EQ(v->QuantidadeAvisos(), 1);
        EXPECT_EQ(v->Verificados(), 1);
        EXPECT_EQ(v->GetResultado(), Resultado::ComErros);
        EXPECT_FALSE(v->SemPendencias());
        EXPECT_TRUE(v->Terminada());
        // The error list belongs to the run: once it ends the pointer is null.
        EXPECT_EQ(v->Erros(), nullptr);
        const TLinhaVerificacao& ultimo = v->Linhas().back();
        EXPECT_EQ(ultimo.APertence, QStringLiteral("1"));
        EXPECT_EQ(ultimo.QuemEh, kCnpj);
        EXPECT_EQ(ultimo.Gravidade, 1);
        EXPECT_EQ(ultimo.Objeto, 1);
        // A heading carries 255 in both fields, as it has no severity and points at no object.
        EXPECT_EQ(v->Linhas().front().Gravidade, 255);
        EXPECT_EQ(v->Linhas().front().Objeto, 255);
    }
}

// Only a run that verified every key, was not stopped and counted no error is clean.
TEST_F(VerificacaoPendencias, TresResultados) {
    struct Caso {
        const char* nome;
        QStringList chaves;
        std::function<bool(TErros&, IVerificacao&)> checa;
        Resultado resultado;
    };
    const auto limpa = [](TErros&, IVerificacao& s) {
        s.EscreveLinha(QStringLiteral("20Beneficiários"));
        return true;
    };
    const QString outra = QStringLiteral("2012999888770001");
    // Warnings alone still leave the run clean. Incompleta covers a stop, a key not in the
    // catalogue, a malformed key, no key at all and a check that returns false without counting an
    // error, so an unclean answer is not lost for want of a finding.
    const std::vector<Caso> casos{
        {"limpa", {kCnpjBase}, limpa, Resultado::Limpa},
        {"so avisos",
         {kCnpjBase},
         [](TErros& e, IVerificacao& s) {
             e.Adiciona(achado(89, TErro::Aviso));
             s.DescarregaErros();
             return true;
         },
         Resultado::Limpa},
        {"com erros",
         {kCnpjBase},
         [](TErros& e, IVerificacao& s) {
             e.Adiciona(achado(171, TErro::Erro));
             s.DescarregaErros();
             return false;
         },
         Resultado::ComErros},
        {"parada sem erro",
         {kCnpjBase},
         [this](TErros&, IVerificacao&) {
             v->BbStopClick();
             return true;
         },
         Resultado::Incompleta},
        {"chave fora do catalogo", {kCnpjBase, outra}, limpa, Resultado::Incompleta},
        {"nenhuma chave", {}, limpa, Resultado::Incompleta},
        {"chave malformada", {QStringLiteral("20x1")}, limpa, Resultado::Incompleta},
        {"checagem nao limpa sem erro contado",
         {kCnpjBase},
         [](TErros&, IVerificacao&) { return false; },
         Resultado::Incompleta},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The check is reached through c, which refers to an entry of casos; that vector outlives
        // the runs after the loop too.
        v->SetFnVerifica([&](TZorv&, TErros& e, IVerificacao& s, int&) { return c.checa(e, s); });
        executa(c.chaves);
        EXPECT_EQ(v->GetResultado(), c.resultado);
        EXPECT_EQ(v->SemPendencias(), c.resultado == Resultado::Limpa);
    }
    // The last case's check is still installed and writes no row. A malformed key is listed as not
    // found just as a missing one is.
    executa({QStringLiteral("20x1")});
    EXPECT_EQ(v->NaoEncontradas(), QStringList{QStringLiteral("20x1")});
    executa({kCnpjBase, outra});
    EXPECT_EQ(v->NaoEncontradas(), QStringList{outra});
    // The missing key writes no row.
    ASSERT_EQ(descricoes().size(), 1);
    EXPECT_TRUE(descricoes()[0].startsWith(QStringLiteral("08")));
}

TEST_F(VerificacaoPendencias, ExcecaoTerminaARodadaIncompletaESegue) {
    v->SetFnVerifica([](TZorv&, TErros&, IVerificacao& s, int&) -> bool {
        s.EscreveLinha(QStringLiteral("20Identificação do declarante"));
        throw std::runtime_error("falha da checagem");
    });
    v->SetDeclaracoes({kCnpjBase});
    int contador = 0;
    // The exception reaches the caller, but only after the run has been closed: its list is
    // dropped, stop is greyed and the report is available.
    EXPECT_THROW(v->ExecutaVerificacao(contador), std::runtime_error);
    EXPECT_TRUE(v->Terminada());
    EXPECT_EQ(v->Erros(), nullptr);
    EXPECT_EQ(v->GetResultado(), Resultado::Incompleta);
    EXPECT_EQ(v->ParParar(), Estado::Cinza);
    EXPECT_EQ(v->ParRelatorio(), Estado::Ativo);
}

TEST_F(VerificacaoPendencias, LimiteDeErrosParaARodada) {
    v->SetFnVerifica([](TZorv&, TErros& e, IVerificacao& s, int&) {
        // Ten more than the limit, all in one list, since TErros itself does not limit errors; the
        // stop comes while they are flushed. Numbers start at 0, so the last one listed, the
        // 4,999th, is 4998.
        for (int i = 0; i < TErros::MaxErros() + 10; ++i)
            e.Adiciona(achado(171, TErro::Erro, QStringLiteral("1"), QString::number(i)));
        s.DescarregaErros();
        // The checks see the stop and write nothing more.
        if (!s.Interrompida())
            s.EscreveLinha(QStringLiteral("20Beneficiários"));
        return false;
    });
    executa();
    EXPECT_EQ(v->QuantidadeErros(), 5000);
    // The heading and the first 4,999 errors: the 5,000th is counted, not listed.
    ASSERT_EQ(v->Linhas().size(), 5000u);
    EXPECT_EQ(v->Linhas().back().QuemEh, QStringLiteral("4998"));
    EXPECT_TRUE(v->Interrompida());
    EXPECT_TRUE(v->LabelStopVisivel());
    EXPECT_EQ(v->TextoStop(),
              QStringLiteral("Verificação interrompida! Limite de 5000 erros para uma declaração"));
    // The interruption outweighs the 5000 errors: the run is Incompleta, not ComErros.
    EXPECT_EQ(v->GetResultado(), Resultado::Incompleta);
}

// Warnings of two flushes share one budget: 5,000 counted, the notice once,
// later errors still listed and counted.
TEST_F(VerificacaoPendencias, LimiteDeAvisosUmaVezNaRodada) {
    v->SetFnVerifica([](TZorv&, TErros& e, IVerificacao& s, int&) {
        bool aviso = false;
        // The first batch keeps 3000 warnings and the second 2000, as Limpa does not give any
        // budget back.
        for (int lote = 0; lote < 2; ++lote) {
            e.Limpa();
            for (int i = 0; i < 3000; ++i)
                e.Adiciona(achado(89, TErro::Aviso));
            // The flush stands on the left so that it runs even when aviso is already true; the
            // other way round, || would skip it.
            aviso = s.DescarregaErros() || aviso;
        }
        e.Limpa();
        // The warning is dropped, the budget being spent, and the error is kept. The rows are then
        // the heading, 5000 warnings, the notice and one error: 5003.
        e.Adiciona(achado(89, TErro::Aviso));
        e.Adiciona(achado(171, TErro::Erro));
        s.DescarregaErros();
        return aviso;
    });
    executa();
    EXPECT_EQ(v->QuantidadeAvisos(), 5000);
    EXPECT_EQ(v->QuantidadeErros(), 1);
    EXPECT_TRUE(v->LimiteAvisosEscrito());
    const QStringList linhas = descricoes();
    EXPECT_EQ(linhas.count(TVerificacaoPendencias::TextoLimiteAvisos()), 1);
    EXPECT_EQ(TVerificacaoPendencias::TextoLimiteAvisos(),
              QStringLiteral("08ATINGIDOS 5000 AVISOS! AGORA SOMENTE ERROS SERÃO MOSTRADOS."));
    const qsizetype aviso = linhas.indexOf(TVerificacaoPendencias::TextoLimiteAvisos());
    EXPECT_EQ(aviso, 5001); // the heading and 5,000 warnings before it
    EXPECT_EQ(linhas.last(),
              QStringLiteral("01") +
                  TErro::FormataMensagem(Msg::DepositarioJudicialSemFichaNaVerificacao, QString()));
    EXPECT_EQ(linhas.size(), 5003);
    // The notice was the checks' answer from the flush that wrote it.
    EXPECT_EQ(v->GetResultado(), Resultado::ComErros);
}

// A list a check makes mid-run spends the run's budget too.
TEST_F(VerificacaoPendencias, LimiteDeAvisosComListaFeitaPelaChecagem) {
    std::size_t mantidosNaPropria = 0;
    v->SetFnVerifica([&](TZorv&, TErros& e, IVerificacao& s, int&) {
        for (int i = 0; i < 3000; ++i)
            e.Adiciona(achado(89, TErro::Aviso));
        s.DescarregaErros();
        e.Limpa();
        // Made while the run is going, so it takes the run's count, where 3000 of 5000 are spent.
        // It keeps 2000 warnings and the error, 2001 entries.
        TErros propria(true);
        for (int i = 0; i < 3000; ++i)
            propria.Adiciona(achado(90, TErro::Aviso));
        propria.Adiciona(achado(171, TErro::Erro));
        mantidosNaPropria = propria.Quantidade();
        // Moved rather than added again, so the 2000 warnings are not charged twice and the total
        // stays at 5000.
        e.Transfere(propria);
        s.DescarregaErros();
        return false;
    });
    executa();
    EXPECT_EQ(mantidosNaPropria, 2001u);
    EXPECT_EQ(v->QuantidadeAvisos(), 5000);
    EXPECT_EQ(v->QuantidadeErros(), 1);
    EXPECT_EQ(descricoes().count(TVerificacaoPendencias::TextoLimiteAvisos()), 1);
}

TEST_F(VerificacaoPendencias, NaturezaDivergenteDaErro94NaSegunda) {
    const QString segunda = QStringLiteral("2012112223330002");
    // A different nature from the first declaration's 0: the finder registers the divergence, and
    // the check adds no error of its own.
    naturezas.insert(segunda, 1);
    v->SetFnVerifica([](TZorv&, TErros& e, IVerificacao& s, int&) {
        // The list is not empty when the second declaration's check starts, as the finder has
        // already put its error there. The section then gets code 10 with the finding under it,
        // otherwise 20.
        if (!e.Vazia()) {
            s.EscreveLinha(QStringLiteral("10Identificação do declarante"));
            s.DescarregaErros();
        } else {
            s.EscreveLinha(QStringLiteral("20Identificação do declarante"));
        }
        s.EscreveLinha(QString(18, u' '));
        return e.SemErro();
    });
    executa({kCnpjBase, segunda});
    const QStringList linhas = descricoes();
    // First declaration: heading, section, separator; second: heading, section, error. The second
    // separator is removed as the last row.
    ASSERT_EQ(linhas.size(), 6) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas[1], QStringLiteral("20Identificação do declarante"));
    EXPECT_TRUE(linhas[2].trimmed().isEmpty()); // separator between declarations stays
    EXPECT_TRUE(linhas[3].startsWith(QStringLiteral("08"))) << linhas[3].toStdString();
    EXPECT_EQ(linhas[4], QStringLiteral("10Identificação do declarante"));
    EXPECT_EQ(
        linhas[5],
        QStringLiteral("01Divergência da natureza do declarante entre estabelecimentos da mesma empresa."));
    const TLinhaVerificacao& l = v->Linhas()[5];
    EXPECT_EQ(l.QuemEh, QStringLiteral("11.222.333/0002-62"));
    EXPECT_EQ(l.Objeto, 11);
    EXPECT_EQ(v->GetResultado(), Resultado::ComErros);
}

TEST_F(VerificacaoPendencias, EscritoresDeCabecalho) {
    struct Caso {
        std::function<void()> escreve;
        QString descricao;
        QString pertence;
        QString quemEh;
    };
    const QString cinco = QStringLiteral("     ");
    // Only the process row carries owner and target, 1 and 2; the other headings leave both empty.
    const std::vector<Caso> casos{
        {[&] { v->EscreveLinha(QStringLiteral("20Beneficiários")); },
         QStringLiteral("20Beneficiários"),
         {},
         {}},
        {[&] { v->EscreveFundo(kCnpj, QStringLiteral("FUNDO X")); },
         QStringLiteral("09") + kCnpj + cinco + QStringLiteral("FUNDO X") + cinco +
             QStringLiteral("Fundos ou clubes de investimentos"),
         {},
         {}},
        {[&] {
             v->EscreveProcesso(QStringLiteral("JUSTIÇA FEDERAL"), QStringLiteral("12345678901234567890"));
         },
         QStringLiteral("11JUSTIÇA FEDERAL") + cinco + QStringLiteral("Processo 12345678901234567890"),
         QStringLiteral("1"), QStringLiteral("2")},
        {[&] { v->EscreveDeclaracao(kCnpj, QStringLiteral("EMPRESA"), QStringLiteral("2012")); },
         QStringLiteral("08") + kCnpj + cinco + QStringLiteral("EMPRESA") + cinco +
             QStringLiteral("Ano-calendário: 2012"),
         {},
         {}},
        {[&] { v->EscreveRemessas(); },
         QStringLiteral("09Rendimentos pagos a residentes ou domiciliados no exterior"),
         {},
         {}},
        {[&] { v->EscreveBeneficiario(QStringLiteral("JOSE")); },
         QStringLiteral("10Beneficiário - JOSE"),
         {},
         {}},
        {[&] { v->EscreveOperadora(kCnpj); },
         QStringLiteral("30") + kCnpj +
             QStringLiteral("  Plano privado de assistência à saúde - coletivo empresarial"),
         {},
         {}},
        {[&] { v->EscreveBeneficiarioRra(QStringLiteral("111.444.777-35 - MARIA")); },
         QStringLiteral("13111.444.777-35 - MARIA"),
         {},
         {}},
        {[&] { v->EscreveRra(QStringLiteral("Justiça")); },
         QStringLiteral("11Rendimentos recebidos acumuladamente - Justiça"),
         {},
         {}},
    };
    // No run is started here: the writers work on their own, and VerificacaoAtiva is false before
    // the first row and true once rows are there.
    EXPECT_FALSE(v->VerificacaoAtiva());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao.toStdString());
        const std::size_t antes = v->Linhas().size();
        c.escreve();
        ASSERT_EQ(v->Linhas().size(), antes + 1);
        const TLinhaVerificacao& l = v->Linhas().back();
        EXPECT_EQ(l.Descricao, c.descricao);
        EXPECT_EQ(l.APertence, c.pertence);
        EXPECT_EQ(l.QuemEh, c.quemEh);
        EXPECT_EQ(l.Gravidade, 255);
        EXPECT_EQ(l.Objeto, 255);
    }
    EXPECT_TRUE(v->VerificacaoAtiva());
    // An empty text writes no row, so the number stays that of the cases; the separator rows are
    // blanks, not empty.
    v->EscreveLinha(QString());
    EXPECT_EQ(v->Linhas().size(), casos.size());
}

// The owner key becomes "1" for the declarant's own objects (15 to 21).
TEST_F(VerificacaoPendencias, PertenceDoDeclaranteNosObjetos15a21) {
    // 14 and 22 lie just outside the range and keep 77, so both ends are tested; quemEh is the
    // same in each row.
    const std::vector<std::pair<int, QString>> casos{{14, QStringLiteral("77")},
                                                     {15, QStringLiteral("1")},
                                                     {21, QStringLiteral("1")},
                                                     {22, QStringLiteral("77")}};
    v->SetFnVerifica([&](TZorv&, TErros& e, IVerificacao& s, int&) {
        for (const auto& [objeto, pertence] : casos)
            e.Adiciona(achado(171, TErro::Erro, QStringLiteral("77"), QStringLiteral("dt_nascimento"),
                              quint8(objeto)));
        s.DescarregaErros();
        return false;
    });
    executa();
    ASSERT_EQ(v->Linhas().size(), 1 + casos.size());
    for (std::size_t i = 0; i < casos.size(); ++i) {
        EXPECT_EQ(v->Linhas()[i + 1].APertence, casos[i].second) << casos[i].first;
        EXPECT_EQ(v->Linhas()[i + 1].QuemEh, QStringLiteral("dt_nascimento"));
    }
}

TEST_F(VerificacaoPendencias, ParesDeBotoesPorEstado) {
    struct Pares {
        Estado parar, posicionar, relatorio;
        bool operator==(const Pares&) const = default;
    };
    const auto pares = [this] { return Pares{v->ParParar(), v->ParPosicionar(), v->ParRelatorio()}; };
    // With the pairs switched off, stop and locate stay hidden and the report is available from
    // the start, in the compact form; with them on, the report opens only once the run stops.
    for (const bool usados : {true, false}) {
        SCOPED_TRACE(usados);
        v->SetMostraParar(usados);
        v->SetMostraPosicionar(usados);
        const Estado oculto = Estado::Oculto;
        Pares duranteDeclaracao{}, aposParada{};
        bool compacto = false;
        v->SetFnVerifica([&](TZorv&, TErros& e, IVerificacao& s, int&) {
            // Read before the stop, then again right after it while the check is still running:
            // the click changes the buttons at once, and the end of the run leaves them so.
            duranteDeclaracao = pares();
            compacto = v->Compacto();
            e.Adiciona(achado(171, TErro::Erro));
            s.DescarregaErros();
            v->BbStopClick();
            aposParada = pares();
            return false;
        });
        executa();
        if (usados) {
            EXPECT_EQ(duranteDeclaracao, (Pares{Estado::Ativo, Estado::Cinza, Estado::Cinza}));
            EXPECT_EQ(aposParada, (Pares{Estado::Cinza, Estado::Ativo, Estado::Ativo}));
            EXPECT_EQ(pares(), (Pares{Estado::Cinza, Estado::Ativo, Estado::Ativo}));
        } else {
            EXPECT_EQ(duranteDeclaracao, (Pares{oculto, oculto, Estado::Ativo}));
            EXPECT_EQ(aposParada, (Pares{oculto, oculto, Estado::Ativo}));
            EXPECT_EQ(pares(), (Pares{oculto, oculto, Estado::Ativo}));
        }
        EXPECT_EQ(compacto, !usados);
        EXPECT_TRUE(v->LabelStopVisivel());
        EXPECT_EQ(v->TextoStop(), TVerificacaoPendencias::TextoStopUsuario());
    }
}

TEST_F(VerificacaoPendencias, PosicionaSoAchadoForaDaRodada) {
    QList<std::tuple<QString, QString, int>> chamadas;
    v->SetAoPosicionar([&](const QString& p, const QString& q, Obj o) {
        chamadas.append({p, q, NumeroObjeto(o)});
    });
    bool duranteRodada = true;
    v->SetFnVerifica([&](TZorv&, TErros& e, IVerificacao& s, int&) {
        e.Adiciona(achado(237, TErro::Erro, QStringLiteral("1"), kCnpj, 2));
        s.DescarregaErros();
        // Row 1 is a finding and is located without trouble after the run; what refuses it here is
        // that the run is still going.
        v->SelecionaLinha(1);
        duranteRodada = v->Posiciona(1);
        return false;
    });
    executa();
    EXPECT_FALSE(duranteRodada);
    v->SelecionaLinha(0);
    EXPECT_EQ(v->ParPosicionar(), Estado::Cinza);
    EXPECT_FALSE(v->Posiciona(0)); // a heading
    EXPECT_EQ(v->Dica(0), QString());
    v->SelecionaLinha(1);
    EXPECT_EQ(v->ParPosicionar(), Estado::Ativo);
    EXPECT_EQ(v->Dica(1), TErro::FormataMensagem(Msg::CpfResponsavelInvalido, QString()));
    EXPECT_TRUE(v->Posiciona(1));
    // The one call is the one just made: neither the try during the run nor the heading reached
    // the callback.
    ASSERT_EQ(chamadas.size(), 1);
    // The key reaches the locator whole.
    EXPECT_EQ(chamadas[0], std::make_tuple(QStringLiteral("1"), kCnpj, 2));
    // With locating switched off, the same row no longer answers and the callback is not called
    // again.
    v->SetSemPosicionar(true);
    EXPECT_FALSE(v->Posiciona(1));
    EXPECT_EQ(chamadas.size(), 1);
}

TEST_F(VerificacaoPendencias, MostrarAvisosGravadoELidoPeloProximo) {
    v->SetMostrarAvisos(false);
    // The setter writes the setting at once, and a new object reads it when built. The default x
    // tells a missing entry from a stored 0.
    EXPECT_EQ(TArquivoIni::LeString(u"Verificacao de Pendencia", u"exibirAvisos", QStringLiteral("x")),
              QStringLiteral("0"));
    EXPECT_FALSE(TVerificacaoPendencias().CkbAvisosMarcado());
    v->SetMostrarAvisos(true);
    EXPECT_TRUE(TVerificacaoPendencias().CkbAvisosMarcado());
}

TEST_F(VerificacaoPendencias, SocioOstensivoDaUltimaNaoInterrompida) {
    // Replaces the fixture's finder, so the value comes from the declaration alone; v still
    // reports it after the run.
    v->SetFnLocaliza([](TZorv& z) {
        z.SetNaturezaRegistrandoErro(z.GetNaturezas().BuscaPorCodigo(0));
        z.SetSocioOstensivo(1);
        return true;
    });
    v->SetFnVerifica([](TZorv&, TErros&, IVerificacao&, int&) { return true; });
    executa();
    EXPECT_EQ(v->SocioOstensivo(), 1);
}

// What the test needs from the file: the attributes of each FIELD and ROW, in file order, and the
// root's name.
struct Xml {
    QList<QMap<QString, QString>> campos;
    QList<QMap<QString, QString>> linhas;
    QString raiz;
};

// Returns an empty Xml when the file can't be opened, so a missing file and one without rows look
// alike except for raiz.
Xml leXml() {
    QFile f(TVerificacaoPendencias::CaminhoArquivo());
    Xml x;
    if (!f.open(QIODevice::ReadOnly))
        return x;
    QXmlStreamReader r(&f);
    // readNextStartElement also returns false at an end tag, so atEnd decides when to stop; that
    // walks nested elements as one flat sequence. A parse error ends the loop too, as atEnd is
    // then true.
    while (r.readNextStartElement() || !r.atEnd()) {
        if (!r.isStartElement())
            continue;
        QMap<QString, QString> atributos;
        for (const QXmlStreamAttribute& a : r.attributes())
            atributos.insert(a.name().toString(), a.value().toString());
        if (r.name() == u"DATAPACKET")
            x.raiz = r.name().toString();
        else if (r.name() == u"FIELD")
            x.campos.append(atributos);
        else if (r.name() == u"ROW")
            x.linhas.append(atributos);
    }
    return x;
}

TEST_F(VerificacaoPendencias, ArquivoVerificaXml) {
    // Staying at -1 would mean the check never ran. It must become 0, as the heading already
    // written is not in the file while the run goes on.
    int linhasNoInicio = -1;
    v->SetFnVerifica([&](TZorv&, TErros& e, IVerificacao& s, int&) {
        linhasNoInicio = int(leXml().linhas.size());
        e.Adiciona(achado(237, TErro::Erro, kCnpj, QStringLiteral("12345678901234567890"), 2));
        s.DescarregaErros();
        return false;
    });
    executa();
    EXPECT_EQ(linhasNoInicio, 0);
    // The second run writes the first one's rows, then starts the file empty.
    executa();
    EXPECT_EQ(linhasNoInicio, 0);
    Xml x = leXml();
    EXPECT_EQ(x.raiz, QStringLiteral("DATAPACKET"));
    // The rows of the second run are still only in memory.
    EXPECT_TRUE(x.linhas.isEmpty());
    v.reset(); // the frame goes: the rows reach the file
    tester.reset();
    x = leXml();
    ASSERT_EQ(x.campos.size(), 5);
    const QStringList nomes{QStringLiteral("DESCRICAO"), QStringLiteral("A_QUEM_PERTENCE"),
                            QStringLiteral("QUEM_EH"), QStringLiteral("GRAVIDADE"), QStringLiteral("OBJETO")};
    const QStringList tipos{QStringLiteral("string"), QStringLiteral("string"), QStringLiteral("string"),
                            QStringLiteral("i2"), QStringLiteral("i2")};
    // Only the text columns state a width; the two numeric ones have no such attribute, which
    // reads as an empty value.
    const QStringList larguras{QStringLiteral("300"), QStringLiteral("30"), QStringLiteral("30"), {}, {}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(x.campos[i].value(QStringLiteral("attrname")), nomes[i]);
        EXPECT_EQ(x.campos[i].value(QStringLiteral("fieldtype")), tipos[i]);
        EXPECT_EQ(x.campos[i].value(QStringLiteral("WIDTH")), larguras[i]);
    }
    // Only the second run's heading and finding, not the four rows of both runs.
    ASSERT_EQ(x.linhas.size(), 2);
    EXPECT_TRUE(x.linhas[0].value(QStringLiteral("DESCRICAO")).startsWith(QStringLiteral("08") + kCnpj));
    EXPECT_EQ(x.linhas[0].value(QStringLiteral("GRAVIDADE")), QStringLiteral("255"));
    // An empty text is left out of the row instead of written as an empty attribute.
    EXPECT_FALSE(x.linhas[0].contains(QStringLiteral("QUEM_EH")));
    EXPECT_EQ(x.linhas[1].value(QStringLiteral("A_QUEM_PERTENCE")), kCnpj);
    EXPECT_EQ(x.linhas[1].value(QStringLiteral("QUEM_EH")), QStringLiteral("12345678901234567890"));
    EXPECT_EQ(x.linhas[1].value(QStringLiteral("OBJETO")), QStringLiteral("2"));
}

} // namespace
} // namespace zorv::test
