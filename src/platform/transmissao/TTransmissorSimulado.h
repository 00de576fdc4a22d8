#pragma once

#include <functional>

#include <QDateTime>
#include <QString>

#include "platform/transmissao/ITransmissor.h"

namespace zorv::transmissao {

/// Stands in for the tax authority's transmission program, which does not
/// exist here: it is there out of the box, needing no settings; a
/// "vel-net.ini" in the program folder is read as the real installation's
/// (an old Versao, or a Path naming no folder, is reported as such). It
/// checks the written file as the authority would (name, identity, envelope
/// hash, control value, the receipt key) and, when all hold, writes the
/// delivery receipt beside it. Nothing is loaded and nothing goes over the
/// network; every message says so first.
class TTransmissorSimulado final : public ITransmissor {
public:
    /// First line of every message.
    static QString Aviso();
    /// The oldest [Vel-Net] Versao taken as usable.
    static constexpr int VersaoMinima = 200801;

    /// Refusal codes (any code other than those of ITransmissor.h is a refusal).
    enum Recusa : int {
        RecusaNome = 10,
        RecusaIdentidade = 11,
        RecusaHash = 12,
        RecusaControle = 13,
        RecusaChave = 14,
        RecusaRecibo = 15,
    };

    struct Dependencias {
        /// Reads the declarant's number (with check digits) of a written
        /// file; false with the reason when the identity is not "OK".
        std::function<bool(const QString& arquivo, QString& ni, QString& motivo)> LeIdentidade;
        /// Writes the receipt file beside the declaration file.
        std::function<bool(const QString& caminhoDec, const QString& ni, qint64 controleQxa,
                           const QDateTime& entrega, QString* erro)>
            EscreveRecibo;
        /// The receipt key setting is present.
        std::function<bool()> ChaveDefinida;
        /// The program's clock (the current time when empty).
        std::function<QDateTime()> Relogio;
    };

    TTransmissorSimulado(QString pastaPrograma, Dependencias dependencias);

    Instalacao Localiza() override;
    Resposta EnviarDeclaracaoEx(const QString& caminho, bool certificado) override;

    /// The [Vel-Net] Path of the last Localiza (the program folder without settings).
    QString Caminho() const { return m_caminho; }

    /// The file name follows "<NI>-ZORV-2013-<year>-<kind>-<situation>.DEC"
    /// (extension in any case).
    static bool NomeDeclaracao(const QString& nome);

private:
    Resposta recusa(int codigo, const QString& texto) const;

    QString m_pastaPrograma;
    Dependencias m_dep;
    QString m_caminho;
};

} // namespace zorv::transmissao
