/*
 * Decides whether a database file may enter a backup archive and words the refusal for the user.
 * Confere examines the file and has the opening's check compare it with what is expected;
 * PrimeiraRecusa repeats that over a list and stops at the first refusal, which Mensagem turns
 * into text. An empty optional means no refusal, which covers a file that could not be examined as
 * well as one that passed.
 */
#include "shell/TConferenciaCopia.h"

#include <QDir>
#include <QFileInfo>

#include "persistence/TExameArquivoBanco.h"
#include "persistence/TPortaArquivos.h"

namespace zorv {

std::optional<TConferenciaCopia::Recusa> TConferenciaCopia::Confere(const QString& arquivo,
                                                                    const TEsperadoBanco& esperado,
                                                                    TIdentidadeBanco* identidade) {
    const TExameArquivoBanco exame = TExameArquivoBanco::Examina(arquivo);
    // On this path identidade is left untouched, so callers test its tipo before they seal the
    // file.
    if (exame.Resultado() != TExameArquivoBanco::Situacao::Normal &&
        exame.Resultado() != TExameArquivoBanco::Situacao::Suspeito)
        return std::nullopt;
    const TVereditoArquivo v = TPortaArquivos::ConfereArquivo(arquivo, exame, esperado);
    if (v.aceito) {
        if (identidade)
            *identidade = v.identidade;
        return std::nullopt;
    }
    // A deviation and a failure take their advice from different places; a file that deviates in
    // the catalogue's place is advised on as NaoEBanco.
    const bool catalogo = esperado.papel == TEsperadoBanco::Papel::Catalogo;
    QString oQueFazer;
    if (!v.desvio.isEmpty())
        oQueFazer = catalogo ? OQueFazerFalha(TFalhaBanco::NaoEBanco, TOperacaoBanco::Catalogo)
                             : TPortaArquivos::OQueFazerDesvio(v);
    else
        oQueFazer = OQueFazerFalha(v.falha, catalogo ? TOperacaoBanco::Catalogo : TOperacaoBanco::Abertura);
    if (oQueFazer.isEmpty())
        oQueFazer = QStringLiteral("Use a opção \"Verificação de consistência do banco de dados\"; se o "
                                   "erro persistir, restaure a última cópia de segurança.");
    return Recusa{arquivo, v.falha, v.causa, v.desvio, oQueFazer};
}

std::optional<TConferenciaCopia::Recusa>
TConferenciaCopia::PrimeiraRecusa(const std::vector<Arquivo>& arquivos) {
    for (const auto& [arquivo, esperado] : arquivos)
        if (auto recusa = Confere(arquivo, esperado))
            return recusa;
    return std::nullopt;
}

QString TConferenciaCopia::Mensagem(const QString& copia, const Recusa& recusa, const QString& anterior) {
    const QFileInfo guardada(anterior);
    // The text starts with a space because the messages below place it straight after the previous
    // sentence; without an earlier archive it is empty and leaves no gap.
    const QString mantida =
        !anterior.isEmpty() && guardada.isFile()
            ? QStringLiteral(" A cópia de segurança anterior, %1, gravada em %2, foi mantida como estava.")
                  .arg(QDir::toNativeSeparators(guardada.absoluteFilePath()),
                       guardada.lastModified().toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm")))
            : QString();
    const QString arquivo = QDir::toNativeSeparators(recusa.arquivo);
    // A deviation has its own wording, without falha or motivo. The arg() with several arguments
    // fills all places in one pass, so a percent sign in a path is not taken for a place marker.
    if (!recusa.desvio.isEmpty())
        return QStringLiteral(
                   "%1 não foi gravada, para que o arquivo %2, que não pode ser usado onde está, não "
                   "tome o lugar de uma cópia boa: %3.%4 %5")
            .arg(copia, arquivo, recusa.desvio, mantida, recusa.oQueFazer);
    QString ocorrido = OcorridoFalha(recusa.falha);
    if (ocorrido.isEmpty())
        ocorrido = QStringLiteral("O arquivo do banco de dados não pôde ser lido por inteiro.");
    // The check itself could not be done: nothing is said of the file's state.
    switch (recusa.falha) {
    case TFalhaBanco::DiscoCheio:
    case TFalhaBanco::SemPermissao:
    case TFalhaBanco::ErroDisco:
    case TFalhaBanco::EmUso:
        return QStringLiteral("%1 não foi gravada: não foi possível conferir o arquivo %2 antes de incluí-lo "
                              "na cópia. %3%4 %5 Causa: %6")
            .arg(copia, arquivo, ocorrido, mantida, recusa.oQueFazer, recusa.motivo);
    default:
        break;
    }
    return QStringLiteral("%1 não foi gravada, para que uma cópia com o arquivo %2 danificado não tome o "
                          "lugar de uma cópia boa. %3%4 %5 Causa: %6")
        .arg(copia, arquivo, ocorrido, mantida, recusa.oQueFazer, recusa.motivo);
}

} // namespace zorv
