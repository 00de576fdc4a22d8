#pragma once

#include "import/IEstadoLeitura.h"
#include "import/TFlags.h"

#include <QList>

namespace zorv::test {

/// A run state for the readers: the real flag set, plus a record of the
/// gauge and of the bytes counted.
class EstadoLeituraFake final : public IEstadoLeitura {
public:
    void IniciaGauge(qint64 tamanho) override { gauges.append(tamanho); }
    void ContaLinha(qint64 bytes) override {
        flags.ContaLinha();
        bytesContados += bytes;
    }
    qint64 LinhaAtual() const override { return flags.LinhaAtual(); }
    bool LinhaImportavel(qint64 linha) const override { return flags.Importavel(linha); }
    QString CamposALimpar() override { return flags.CamposALimpar(); }

    TFlags flags;
    QList<qint64> gauges;
    qint64 bytesContados = 0;
};

} // namespace zorv::test
