/*
 * Stands in for the transmitter so that no file is sent: a test sets the answers by path
 * beforehand, and each send records its arguments and replies from them.
 */
#pragma once

#include <QHash>
#include <QStringList>

#include "platform/transmissao/ITransmissor.h"

namespace zorv::test {

/// Answers each file with the code set for its name (0 otherwise) and
/// records the calls.
class TransmissorFalso final : public transmissao::ITransmissor {
public:
    Instalacao Localiza() override {
        ++localizacoes;
        return instalacao;
    }
    transmissao::Resposta EnviarDeclaracaoEx(const QString& caminho, bool certificado) override {
        enviados.append(caminho);
        certificados.append(certificado);
        // Runs after the call is recorded and before the answer is looked up, so the hook can
        // still set this file's code or message.
        if (aoEnviar)
            aoEnviar(caminho);
        return {codigos.value(caminho, 0), mensagens.value(caminho, QStringLiteral("ok ") + caminho)};
    }

    Instalacao instalacao = Instalacao::Instalado;
    QHash<QString, int> codigos;
    QHash<QString, QString> mensagens;
    // Grows in step with `certificados`: the same index in both is the same call.
    QStringList enviados;
    QList<bool> certificados;
    int localizacoes = 0;
    std::function<void(const QString&)> aoEnviar;
};

} // namespace zorv::test
