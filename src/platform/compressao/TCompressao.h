#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <utility>

namespace zorv::compressao {

/// Receives the percentage done, 0 to 100. It may pump events, call
/// `CancelarCompressao` on the same object, or throw (the work is then undone
/// and the exception goes on to the caller).
using Progresso = std::function<void(int percentual)>;

/// Results of `Comprimir` and `DescomprimirZorv`; `Descomprimir` answers
/// `Cancelado` as well when stopped, which its callers read as a failure.
enum Resultado : int { Falhou = 0, Concluido = 1, Cancelado = 2 };

/// Backup archives (ZIP, deflate, one member per file under its bare name) and
/// the expansion of archives and recorded declarations. One object per run of
/// a window; every failure leaves its cause in `Causa()`.
class TCompressao {
public:
    /// Members an archive may hold, and the default size cap of one member.
    static constexpr int MaximoMembros = 10000;
    static constexpr qint64 TamanhoMaximoPadrao = qint64(4) << 30;

    /// Adds an existing, readable file to the next archive; false (with the
    /// cause) otherwise, or when another file of the same bare name was added.
    bool AdicionaArquivo(const QString& caminho);
    /// Writes the added files, in the order added, to `destino` + ".tmp", reads
    /// that back (each member's size and CRC-32) and only then renames it onto
    /// `destino` in one step; on failure or cancel neither a ".tmp" is left nor
    /// an earlier `destino` touched. Empties the list.
    Resultado Comprimir(const QString& destino, const Progresso& progresso = {});
    /// Asks the running `Comprimir` or expansion to stop; no effect otherwise.
    void CancelarCompressao();
    /// Expands a backup archive into `pasta`, which must be empty or missing.
    /// Only bare database names are accepted (see `NomeMembroAceito`), with no
    /// two differing only in case, no links or folders, at most
    /// `MaximoMembros`, each within the size cap and all within the free
    /// space; anything else refuses the whole archive before writing. A
    /// refused, failed or cancelled expansion leaves `pasta` empty.
    Resultado Descomprimir(const QString& arquivo, const QString& pasta, const Progresso& progresso = {});
    /// Expands a recorded declaration (an archive of one regular member) into
    /// `pasta` + "/declar.txt", replacing it in one step.
    Resultado DescomprimirZorv(const QString& arquivo, const QString& pasta, const Progresso& progresso = {});

    /// The cause of the last failure, for the windows; empty after success.
    QString Causa() const { return m_causa; }
    /// Files added and not yet written.
    QStringList Arquivos() const { return m_arquivos; }
    /// Lowers (or raises) the size cap of one expanded member.
    void SetaTamanhoMaximo(qint64 bytes) { m_tamanhoMaximo = bytes; }

    /// Milliseconds from any fixed origin.
    using Relogio = std::function<qint64()>;
    /// A report repeats the last one when a block ends this long after it,
    /// so a slow stretch still lets the caller pump events.
    static constexpr qint64 IntervaloRepeticaoMs = 25;
    /// The clock of those repeats; empty is a steady clock (tests give their own).
    void SetaRelogio(Relogio relogio) { m_relogio = std::move(relogio); }

    /// The free bytes of the volume holding a folder; empty restores the
    /// system's answer (tests stand in a small disk).
    using EspacoLivre = std::function<qint64(const QString& pasta)>;
    static void SetaEspacoLivre(EspacoLivre consulta);

    /// The member names a backup archive may hold (case ignored).
    static bool NomeMembroAceito(const QString& nome);

private:
    Resultado falha(const QString& causa);

    QStringList m_arquivos;
    QString m_causa;
    qint64 m_tamanhoMaximo = TamanhoMaximoPadrao;
    Relogio m_relogio;
    bool m_cancelar = false;
    bool m_rodando = false;
};

/// The transmission's progress gauge, registered once; empty until then.
void SetaGaugeTransmissao(Progresso gauge);
const Progresso& GaugeTransmissao();

} // namespace zorv::compressao
