// libFuzzer target: any bytes as a receipt file and a declaration file (the
// part before the first "====\n" line is the receipt, the rest the
// declaration; without that line the same bytes are both), through the
// extract reader, the hash check and the receipt reader. The readers never
// crash and never raise for the receipt; what they hand on keeps its shape.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "model/TErro.h"
#include "platform/recibo/VA5.h"
#include "submission/TArquivoRecibo.h"
#include "submission/TExtratoDeclaracao.h"

namespace {

std::unique_ptr<QTemporaryDir> g_pasta;

void confere(bool condicao) {
    if (!condicao)
        std::abort();
}

void grava(const QString& nome, const QByteArray& bytes) {
    QFile f(nome);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    // In memory when it can: the input file is rewritten on every run, and a
    // disk made each rewrite (and each of the product's fsyncs) wait for it.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        g_pasta = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/zorv-fuzz-leitura-recibo-XXXXXX"));
    if (!g_pasta || !g_pasta->isValid())
        g_pasta = std::make_unique<QTemporaryDir>();
    zorv::recibo::SubstituiChave(QByteArray("chave do alvo de fuzz"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace zorv;
    const QByteArray entrada(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    const qsizetype corte = entrada.indexOf("====\n");
    const QByteArray recibo = corte < 0 ? entrada : entrada.left(corte);
    const QByteArray declaracao = corte < 0 ? entrada : entrada.mid(corte + 5);
    const QString dec = g_pasta->filePath(QStringLiteral("D.DEC"));
    const QString rec = g_pasta->filePath(QStringLiteral("D.REC"));
    grava(dec, declaracao);
    grava(rec, recibo);

    const QString calculado = TExtratoDeclaracao::CalculaHashDeclaracao(dec);
    const QString gravado = TExtratoDeclaracao::LeHashEnvelope(dec);
    confere(!calculado.isEmpty());
    confere(calculado == QStringLiteral("Erro no Calculo!") || calculado.size() == 24);
    (void)gravado;

    TExtratoDeclaracao extrato;
    try {
        extrato.LeDeclaracao(dec);
    } catch (const TErro&) {
        // A number that is not a CPF or CNPJ, an amount that is not a number.
    }
    for (int n = 1; n <= TExtratoDeclaracao::Linhas; ++n)
        confere(!extrato.TextoLinha(n).isEmpty());
    QStringList vistos;
    for (const QStringList& linha : extrato.fundos) {
        confere(!linha.isEmpty() && linha.size() <= TExtratoDeclaracao::FundosPorLinha);
        for (const QString& f : linha) {
            confere(!vistos.contains(f));
            vistos << f;
        }
    }

    const TDadosRecibo d = LeRecibo(rec, extrato);
    confere(d.status == 0 || d.status == 1 || d.status == 4);
    if (d.status == 0) {
        confere(d.dataEntrega.size() == 10);
        confere(d.pendencias.size() == 3);
        confere(!d.notificacao || !d.codigoReceita.isEmpty());
    }
    return 0;
}
