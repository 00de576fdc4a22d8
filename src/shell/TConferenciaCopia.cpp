#include "shell/TConferenciaCopia.h"

#include <QDir>
#include <QFileInfo>

#include "persistence/TExameArquivoBanco.h"
#include "shell/TAberturaDeclaracao.h"

namespace zorv {

std::optional<TConferenciaCopia::Recusa> TConferenciaCopia::PrimeiraRecusa(const QStringList& arquivos) {
    for (const QString& arquivo : arquivos) {
        const TExameArquivoBanco exame = TExameArquivoBanco::Examina(arquivo);
        if (exame.Resultado() != TExameArquivoBanco::Situacao::Suspeito)
            continue;
        // What the look finds suspect the engine may still read whole.
        const TParecerArquivo parecer = TAberturaDeclaracao::Confere(arquivo);
        if (parecer.integro)
            continue;
        return Recusa{arquivo, exame.Falha(parecer.falha),
                      QStringLiteral("%1; %2").arg(exame.Motivo(), parecer.causa)};
    }
    return std::nullopt;
}

QString TConferenciaCopia::Mensagem(const QString& copia, const Recusa& recusa, const QString& anterior) {
    const QFileInfo guardada(anterior);
    const QString mantida =
        !anterior.isEmpty() && guardada.isFile()
            ? QStringLiteral(" A cópia de segurança anterior, %1, gravada em %2, foi mantida como estava.")
                  .arg(QDir::toNativeSeparators(guardada.absoluteFilePath()),
                       guardada.lastModified().toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm")))
            : QString();
    QString oQueFazer = OQueFazerFalha(recusa.falha, TOperacaoBanco::Abertura);
    if (oQueFazer.isEmpty())
        oQueFazer = QStringLiteral("Use a opção \"Verificação de consistência do banco de dados\"; se o erro "
                                   "persistir, restaure a última cópia de segurança.");
    QString ocorrido = OcorridoFalha(recusa.falha);
    if (ocorrido.isEmpty())
        ocorrido = QStringLiteral("O arquivo do banco de dados não pôde ser lido por inteiro.");
    return QStringLiteral("%1 não foi gravada, para que uma cópia com o arquivo %2 danificado não tome o "
                          "lugar de uma cópia boa. %3%4 %5 Causa: %6")
        .arg(copia, QDir::toNativeSeparators(recusa.arquivo), ocorrido, mantida, oQueFazer, recusa.motivo);
}

} // namespace zorv
