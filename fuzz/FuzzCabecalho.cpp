// libFuzzer target: any bytes as a written declaration file, through the
// reader of its identity. A file read as complete says "OK" and gives a
// receipt of twelve valid digits or none.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "model/TNumeroRecibo.h"
#include "model/Util.h"

namespace {

std::unique_ptr<QTemporaryDir> g_pasta;

void confere(bool condicao) {
    if (!condicao)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    // In memory when it can: the input file is rewritten on every run, and a
    // disk made each rewrite (and each of the product's fsyncs) wait for it.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        g_pasta = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/zorv-fuzz-cabecalho-XXXXXX"));
    if (!g_pasta || !g_pasta->isValid())
        g_pasta = std::make_unique<QTemporaryDir>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace zorv;
    const QString arquivo = g_pasta->filePath(QStringLiteral("DECL.DEC"));
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char*>(dados), qint64(tamanho)) != qint64(tamanho))
            std::abort();
    }
    TCabecalhoDeclaracao cabecalho;
    QString resultado;
    const bool lido = LeCabecalhoDeclaracao(cabecalho, arquivo, resultado);
    confere(lido == (resultado == QStringLiteral("OK")));
    confere(!resultado.isEmpty());
    if (lido) {
        confere(cabecalho.TipoPessoa == 1 || cabecalho.TipoPessoa == 2);
        confere(cabecalho.TipoDeclaracao == u"O" || cabecalho.TipoDeclaracao == u"R");
        confere(cabecalho.Recibo.isEmpty() ||
                TNumeroRecibo::ValidaRecibo(cabecalho.Recibo) == zorv::Msg::SemErro);
    }
    return 0;
}
