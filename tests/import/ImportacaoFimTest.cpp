#include <gtest/gtest.h>

#include <QFile>

#include "ImportacaoHarness.h"
#include "platform/text/Cp1252.h"

namespace zorv {
namespace {

const char* const kCabecalho = "ZORV|2013|2012|N||7C2DE7J|\r\n"
                               "RESPO|12345678909|JOSE DA SILVA|61|33334444|||JOSE@EMPRESA.COM.BR|\r\n"
                               "DECPJ|11222333000181|EMPRESA ACAO & CIA|0|98765432100|N|N|N|N|N|N|N||\r\n"
                               "IDREC|0561|\r\n"
                               "BPFDEC|01234567890|JOAO PEDRO||\r\n"
                               "RTRT|100000|||||||||||||\r\n"
                               "BPFDEC|09876543229|MARIA JOSE||\r\n"
                               "RTRT|200000|||||||||||||\r\n";

class ImportacaoFimTest : public test::ImportacaoFixture {
protected:
    QString escreve(const QString& nome, const QByteArray& texto) {
        QFile f(caminho(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        return f.fileName();
    }
    QString log() const {
        QFile f(caminho(QStringLiteral("dec.log")));
        return f.open(QIODevice::ReadOnly) ? cp1252::decode(f.readAll()) : QString();
    }
    qint64 itens(const QString& banco) const {
        return valor(banco, QStringLiteral("select count(*) from ZORV_ITENS")).toLongLong();
    }
};

TEST_F(ImportacaoFimTest, ACompletedRunEndsInStateZeroWithEverythingStored) {
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    ASSERT_TRUE(importa(escreve(QStringLiteral("a.txt"), QByteArray(kCabecalho) + "FIMZORV|\r\n"), estado));
    EXPECT_EQ(estado.SituacaoFinal(), TSituacaoImportacao::Concluida);
    EXPECT_EQ(estado.MotivoFim, TMotivoFim::Nenhum);
    EXPECT_TRUE(estado.Concluido);
    EXPECT_EQ(itens(banco), 2);
    // The declarant's summary is recomputed from the items stored.
    EXPECT_EQ(valor(banco, QStringLiteral("select sum(VL_RENDIME_JAN) from ZORV_ITENS")).toString(),
              QStringLiteral("3000.0000"));
    EXPECT_FALSE(linhas(banco, QStringLiteral("select * from RESUMOS")).isEmpty());
    // The file keeps synchronous writes.
    EXPECT_EQ(valor(banco, QStringLiteral("select MON$FORCED_WRITES from MON$DATABASE")).toInt(), 1);
}

// An INF line whose beneficiary the declaration does not hold is logged and
// not written; the run goes on to its end.
TEST_F(ImportacaoFimTest, AnInfLineOfAnAbsentBeneficiaryIsLoggedAndNotWritten) {
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    const QString arquivo = escreve(QStringLiteral("inf.txt"), QByteArray(kCabecalho) +
                                                                   "INF|01234567890|INFORMACAO DO JOAO|\r\n"
                                                                   "INF|11144477735|BENEFICIARIO AUSENTE|\r\n"
                                                                   "FIMZORV|\r\n");
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    ASSERT_TRUE(importa(arquivo, estado));
    EXPECT_TRUE(m_fins.isEmpty());
    EXPECT_EQ(estado.SituacaoFinal(), TSituacaoImportacao::Concluida);
    EXPECT_TRUE(estado.Concluido);
    EXPECT_EQ(estado.QtdErros, 1);
    const QString texto = log();
    EXPECT_TRUE(texto.contains(QStringLiteral("Beneficiário não consta na base"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("11144477735"))) << texto.toStdString();
    const auto infos =
        linhas(banco, QStringLiteral("select NR_PF_PJ, INFO_COMPL from INFOCOMPS order by NR_PF_PJ"));
    ASSERT_EQ(infos.size(), 1);
    EXPECT_EQ(infos[0].value(0).toString(), QStringLiteral("012345678"));
    EXPECT_EQ(itens(banco), 2);
}

// Cancelled after the first periodic commit: everything read up to the line
// of the cancel is kept (the unit that line opened included), and the end
// state is 1.
TEST_F(ImportacaoFimTest, ACancelledRunKeepsTheCommittedUnitsOnlyAndEndsInStateOne) {
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    const QString arquivo = caminho(QStringLiteral("grande.txt"));
    test::GeraArquivoBeneficiarios(arquivo, kUnidadesPorSalvamento + 300);
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    int salvamentos = 0;
    ASSERT_TRUE(importa(arquivo, estado, [&](int n) {
        salvamentos = n;
        estado.Interrompe();
    }));
    EXPECT_TRUE(m_fins.isEmpty());
    EXPECT_EQ(estado.QtdErros, 0) << log().toStdString();
    EXPECT_EQ(salvamentos, 1);
    EXPECT_EQ(estado.SituacaoFinal(), TSituacaoImportacao::Cancelada);
    EXPECT_EQ(estado.MotivoFim, TMotivoFim::Cancelado);
    EXPECT_FALSE(estado.Concluido);
    // The header and the revenue code's group are the first two units; each
    // beneficiary after them is one.
    EXPECT_EQ(itens(banco), kUnidadesPorSalvamento - 1);
    EXPECT_EQ(valor(banco, QStringLiteral("select max(E_NR_PF_PJ) from ZORV_ITENS")).toString(),
              QString::number(100000000 + kUnidadesPorSalvamento - 2));
}

// The 5,000th error, met by the import's own INF check, stops the run at the
// next line: end state 2; the units before it are kept, the refused INF's not.
TEST_F(ImportacaoFimTest, ARunStoppedAtFiveThousandErrorsEndsInStateTwo) {
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    const QString arquivo = escreve(QStringLiteral("inf.txt"), QByteArray(kCabecalho) +
                                                                   "INF|11144477735|BENEFICIARIO AUSENTE|\r\n"
                                                                   "INF|22255588846|OUTRO AUSENTE|\r\n"
                                                                   "FIMZORV|\r\n");
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    // As after an analysis that logged 4,999 errors on lines it refused.
    ASSERT_TRUE(importa(arquivo, estado, {}, {}, [&] { estado.QtdErros = 4999; }));
    EXPECT_TRUE(m_fins.isEmpty());
    EXPECT_EQ(estado.SituacaoFinal(), TSituacaoImportacao::LimiteErros);
    EXPECT_EQ(estado.MotivoFim, TMotivoFim::LimiteErros);
    EXPECT_EQ(estado.QtdErros, 5001);
    EXPECT_FALSE(estado.Concluido);
    const QString texto = log();
    EXPECT_EQ(texto.count(QStringLiteral("Beneficiário não consta na base")), 1) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("A importação foi interrompida, pois atingiu 5.000 erros")))
        << texto.toStdString();
    EXPECT_EQ(itens(banco), 2);
    EXPECT_TRUE(linhas(banco, QStringLiteral("select * from INFOCOMPS")).isEmpty());
}

// The window's cancel request, polled at every line, stops the import at the
// line where it was first answered: what was read up to that line is kept
// (the first beneficiary's line, not its income) and the end state is
// "cancelled"; the window saw the line number and the gauge over the file's
// bytes.
TEST_F(ImportacaoFimTest, TheWindowsCancelStopsTheImportAtTheLineItWasAsked) {
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    const QByteArray texto = QByteArray(kCabecalho) + "FIMZORV|\r\n";
    const QString arquivo = escreve(QStringLiteral("a.txt"), texto);
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    test::ProgressoGravado progresso;
    progresso.cancelarApos = 4;
    ASSERT_TRUE(importa(arquivo, estado, {}, &progresso));
    EXPECT_EQ(progresso.consultas, 5);
    EXPECT_EQ(estado.LinhaAtual(), 5);
    EXPECT_EQ(estado.SituacaoFinal(), TSituacaoImportacao::Cancelada);
    EXPECT_EQ(estado.MotivoFim, TMotivoFim::Cancelado);
    EXPECT_FALSE(estado.Concluido);
    EXPECT_EQ(itens(banco), 1);
    EXPECT_EQ(valor(banco, QStringLiteral("select sum(VL_RENDIME_JAN) from ZORV_ITENS")).toString(),
              QStringLiteral("0.0000"));
    ASSERT_FALSE(progresso.situacoes.isEmpty());
    EXPECT_EQ(progresso.situacoes.first(), QStringLiteral("1"));
    ASSERT_FALSE(progresso.posicoes.isEmpty());
    EXPECT_EQ(progresso.posicoes.first(), 0);
    EXPECT_EQ(progresso.ultimoMaximo, texto.size());
}

} // namespace
} // namespace zorv
