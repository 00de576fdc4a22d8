#pragma once

#include <QString>

namespace zorv::transmissao {

/// What the transmission program answers for one file.
struct Resposta {
    int codigo = 0;
    /// The text for the user; lines separated by line feeds.
    QString mensagem;
};

/// Result codes the program relies on: delivered, delivered with a warning,
/// and the three warnings that do not count as delivered. Any other code
/// means the file was not delivered.
inline constexpr int Entregue = 0;
inline constexpr int EntregueComAviso = 2;
inline constexpr int Aviso1004 = 1004;
inline constexpr int Aviso4896 = 4896;
inline constexpr int Aviso6200 = 6200;

/// The transmission program as the windows see it.
class ITransmissor {
public:
    /// Whether a usable transmission program was found.
    enum class Instalacao { Instalado, NaoInstalado, Desatualizado };

    virtual ~ITransmissor() = default;
    /// Looks for the program before a run of sends.
    virtual Instalacao Localiza() = 0;
    /// Hands one written declaration file (full path) to the program and
    /// answers when it is done with it.
    virtual Resposta EnviarDeclaracaoEx(const QString& caminho, bool certificado) = 0;
};

} // namespace zorv::transmissao
