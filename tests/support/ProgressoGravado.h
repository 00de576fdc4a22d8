#pragma once

#include <functional>

#include <QList>
#include <QString>

#include "platform/hooks/IProgresso.h"

namespace zorv::test {

/// Records what long work reports; asks to cancel once it was asked
/// `cancelarApos` times (the work polls at every step), or when `cancelar`
/// says so.
class ProgressoGravado final : public IProgresso {
public:
    void Progresso(qint64 posicao, qint64 maximo) override {
        ++relatos;
        posicoes.append(posicao);
        ultimoMaximo = maximo;
        if (aoProgredir)
            aoProgredir(posicao, maximo);
    }
    void Situacao(const QString& texto) override {
        ++relatos;
        situacoes.append(texto);
        if (aoSituar)
            aoSituar(texto);
    }
    bool CancelamentoPedido() const override {
        const bool pedido = (cancelarApos >= 0 && consultas >= cancelarApos) || (cancelar && cancelar());
        ++consultas;
        return pedido;
    }

    QList<qint64> posicoes;
    qint64 ultimoMaximo = -1;
    QList<QString> situacoes;
    int relatos = 0;
    mutable int consultas = 0;
    int cancelarApos = -1;
    std::function<bool()> cancelar;
    std::function<void(qint64, qint64)> aoProgredir;
    std::function<void(const QString&)> aoSituar;
};

} // namespace zorv::test
