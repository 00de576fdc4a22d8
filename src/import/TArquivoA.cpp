#include "import/TArquivoA.h"

#include "import/IEstadoLeitura.h"
#include "leiaute/TTipoRegistro.h"
#include "platform/files/ArquivoRegular.h"
#include "platform/text/Cp1252.h"

namespace zorv {

TArquivoA::TArquivoA(IEstadoLeitura* estado) : TArquivo(estado) {}

bool TArquivoA::ProximaLinha() {
    if (Fim())
        return false;
    qint64 tamanho = 0;
    QByteArrayView bytes;
    if (!LeLinhaVista(bytes, tamanho, m_bytes))
        return false;
    m_linha.SetBytesLidos(bytes, tamanho);
    m_linha.SetPrimeiraLinha(LinhasLidas() == 1);
    if (EstadoLeitura())
        EstadoLeitura()->ContaLinha(tamanho + 2);
    return true;
}

QString TArquivoA::PrimeiraLinha(const QString& nome) {
    // Nothing to recognise in a missing name, a folder, a pipe or a device
    // (the file page refuses those when the user goes on).
    if (regular::TipoDe(nome) != regular::Tipo::Regular)
        return {};
    TArquivoA arquivo;
    // A read failure is asked about like an open failure.
    arquivo.SetAvisaErroLeitura(false);
    for (;;) {
        if (!arquivo.AbreComRetentativa(nome))
            return {};
        QByteArray bytes;
        qint64 tamanho = 0;
        if (!arquivo.Fim())
            arquivo.LeLinha(bytes, tamanho);
        const bool erro = arquivo.ErroLeitura();
        arquivo.Fecha();
        if (!erro)
            return cp1252::decode(bytes);
        if (!PerguntaTentarNovamente(nome))
            return {};
    }
}

} // namespace zorv
