// Whatever the analysis lets through, the writer writes: every file the
// benchmark's generator makes (small sizes, each declarant nature, with and
// without faulty lines) either stops in the analysis or, what it accepted
// imported into a new declaration, is written for delivery without a refusal.

#include <gtest/gtest.h>

#include <QFile>

#include "GeradorDeclaracao.h"
#include "ImportacaoHarness.h"
#include "model/saude/TRegistroAns.h"
#include "submission/TfoGravacao.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "persistence/TServicoBancos.h"

namespace zorv {
namespace {

// A valid ANS register: the generator's own is refused with a warning, and
// the operator is then stored without it for the user to complete, which
// the writer rightly refuses until done.
QByteArray registroAnsValido() {
    for (int n = 100000; n < 1000000; ++n)
        if (TRegistroAns::Valida(QString::number(n)) == Msg::SemErro)
            return QByteArray::number(n);
    return {};
}

// The generated file with the declarant's nature replaced.
void trocaNatureza(const QString& arquivo, int natureza) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    const QByteArray de = "DECPJ|11222333000181|EMPRESA TESTE LTDA|0|";
    const qsizetype p = bytes.indexOf(de);
    ASSERT_GE(p, 0);
    const QByteArray para = "DECPJ|11222333000181|EMPRESA TESTE LTDA|" + QByteArray::number(natureza) + "|";
    bytes.replace(p, de.size(), para);
    const QByteArray ans = QByteArray("|") + registroAnsValido() + QByteArray("|\r\n");
    bytes.replace(QByteArray("|123456|\r\n"), ans);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class GeradorGravacao : public test::ImportacaoFixture {};

TEST_F(GeradorGravacao, WhatTheAnalysisAcceptsTheWriterWrites) {
    struct Caso {
        int beneficiarios;
        bool faltosas;
        int natureza;
    };
    const Caso casos[] = {{120, false, 0}, {120, false, 1}, {120, false, 2}, {120, false, 3},
                          {120, false, 4}, {120, false, 8}, {300, true, 0},  {300, true, 3}};
    const QString banco = arquivoDeclaracao(QStringLiteral("11222333000181"));
    int gravadas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 beneficiários, natureza %2%3")
                         .arg(c.beneficiarios)
                         .arg(c.natureza)
                         .arg(c.faltosas ? QStringLiteral(", com falhas") : QString())
                         .toStdString());
        const QString arquivo = caminho(QStringLiteral("gerado.txt"));
        GeradorDeclaracao::Gera(arquivo, c.beneficiarios, c.faltosas);
        trocaNatureza(arquivo, c.natureza);
        if (HasFatalFailure())
            return;
        TServicoImportacao::EmUso().Libera();
        TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
        ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
        // Lines with errors are left out; what the analysis let through is imported.
        if (importaNova(arquivo, estado)) {
            TServicoBancos::EmUso().FechaBancos();
            TfoGravacao gravacao;
            gravacao.SetAnoCalendario(2012);
            gravacao.SetTipo(QStringLiteral("O"));
            gravacao.SetArquivoBanco(banco);
            gravacao.SetUf(QStringLiteral("DF"));
            QString saida = caminho(QStringLiteral("gerado.dec"));
            test::hooks().answers = {UiHooks::ResultYes};
            EXPECT_EQ(gravacao.GravaDeclaracao(saida, false), 0);
            EXPECT_FALSE(gravacao.ErroGravacao()) << gravacao.TextoErro().toStdString();
            gravadas += !gravacao.ErroGravacao();
        }
        // The next case starts from no declaration.
        TServicoBancos::EmUso().FechaBancos();
        test::executaSql(TServicoBancos::CaminhoCatalogo(),
                         {QStringLiteral("delete from ZORVS where NR_PF_PJ = '112223330001'")});
        QFile::remove(banco);
    }
    // The property says something only when some files get through.
    EXPECT_GT(gravadas, 0);
}

} // namespace
} // namespace zorv
