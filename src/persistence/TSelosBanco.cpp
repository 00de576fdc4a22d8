/*
 * Keeps a JSON record that ties a file's path to its size, digest and identity. Each operation
 * reads the record from disk again and each change writes it whole, so nothing is cached between
 * calls. Reading trusts an entry only when both size and digest agree with those the caller has
 * just measured.
 */
#include "persistence/TSelosBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include "persistence/TExameArquivoBanco.h"
#include "platform/files/Folders.h"

namespace zorv {

namespace {

const QString kArquivoSelos = QStringLiteral("Conferidos.json");

QString registroSelos(const QString&) {
    return QDir(folders::programFolder()).filePath(kArquivoSelos);
}

// Reading, sealing and forgetting must build the key in this one way, or a seal would not be found
// again.
QString chaveSelo(const QString& caminho) {
    return QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
}

QJsonObject leSelos(const QString& arquivo) {
    QFile f(arquivo);
    // A record that is absent or is not valid JSON reads as empty, so no file counts as sealed.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

bool gravaSelos(const QString& arquivo, QJsonObject selos) {
    // Files gone (a staged copy, a replaced name) take their seals with them.
    for (auto it = selos.begin(); it != selos.end();)
        it = QFileInfo::exists(it.key()) ? std::next(it) : selos.erase(it);
    // QSaveFile puts the new content in place only at commit, so an interrupted write leaves the
    // previous record whole.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(selos).toJson(QJsonDocument::Indented));
    return f.commit();
}

QString hexaSelo(quint64 valor) {
    // Kept as text because a JSON number may not hold 64 bits exactly. The fixed width makes the
    // comparison plain: 255 becomes 00000000000000ff.
    return QString::number(valor, 16).rightJustified(16, u'0');
}

} // namespace

QString TSelosBanco::NomeArquivo() {
    return kArquivoSelos;
}

std::optional<TIdentidadeBanco> TSelosBanco::Identidade(const QString& caminho, qint64 tamanho,
                                                        quint64 resumo) {
    const QJsonObject selo = leSelos(registroSelos(caminho)).value(chaveSelo(caminho)).toObject();
    // A missing size reads as -1, which no real file has, so an incomplete entry does not match.
    if (selo.isEmpty() || selo.value(u"tamanho").toInteger(-1) != tamanho ||
        selo.value(u"resumo").toString() != hexaSelo(resumo))
        return std::nullopt;
    return TIdentidadeBanco::DeJson(selo.value(u"identidade").toObject());
}

bool TSelosBanco::Sela(const QString& caminho, qint64 tamanho, quint64 resumo, const TIdentidadeBanco& id) {
    // Only the data folder's own files: a staged or working copy goes soon.
    if (QDir::cleanPath(QFileInfo(caminho).absolutePath()) !=
        QDir::cleanPath(QFileInfo(folders::dataFolder()).absoluteFilePath()))
        return false;
    const QString arquivo = registroSelos(caminho);
    QJsonObject selos = leSelos(arquivo);
    // Replaces an earlier seal of the same path.
    selos.insert(chaveSelo(caminho), QJsonObject{{QStringLiteral("tamanho"), tamanho},
                                                 {QStringLiteral("resumo"), hexaSelo(resumo)},
                                                 {QStringLiteral("identidade"), id.ParaJson()}});
    return gravaSelos(arquivo, selos);
}

bool TSelosBanco::SelaComoEsta(const QString& caminho, const TIdentidadeBanco& id) {
    const TExameArquivoBanco exame = TExameArquivoBanco::Examina(caminho);
    if (exame.Resultado() != TExameArquivoBanco::Situacao::Normal) {
        // The old seal must not outlive a look that found something wrong.
        Esquece(caminho);
        return false;
    }
    return Sela(caminho, exame.Tamanho(), exame.Resumo(), id);
}

void TSelosBanco::Esquece(const QString& caminho) {
    const QString arquivo = registroSelos(caminho);
    QJsonObject selos = leSelos(arquivo);
    if (selos.contains(chaveSelo(caminho))) {
        selos.remove(chaveSelo(caminho));
        gravaSelos(arquivo, selos);
    }
}

} // namespace zorv
