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

const QString kArquivo = QStringLiteral("Conferidos.json");

QString registro(const QString&) {
    return QDir(folders::programFolder()).filePath(kArquivo);
}

QString chave(const QString& caminho) {
    return QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
}

QJsonObject le(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

bool grava(const QString& arquivo, QJsonObject selos) {
    // Files gone (a staged copy, a replaced name) take their seals with them.
    for (auto it = selos.begin(); it != selos.end();)
        it = QFileInfo::exists(it.key()) ? std::next(it) : selos.erase(it);
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(selos).toJson(QJsonDocument::Indented));
    return f.commit();
}

QString hexa(quint64 valor) {
    return QString::number(valor, 16).rightJustified(16, u'0');
}

} // namespace

QString TSelosBanco::NomeArquivo() {
    return kArquivo;
}

std::optional<TIdentidadeBanco> TSelosBanco::Identidade(const QString& caminho, qint64 tamanho,
                                                        quint64 resumo) {
    const QJsonObject selo = le(registro(caminho)).value(chave(caminho)).toObject();
    if (selo.isEmpty() || selo.value(u"tamanho").toInteger(-1) != tamanho ||
        selo.value(u"resumo").toString() != hexa(resumo))
        return std::nullopt;
    return TIdentidadeBanco::DeJson(selo.value(u"identidade").toObject());
}

bool TSelosBanco::Sela(const QString& caminho, qint64 tamanho, quint64 resumo, const TIdentidadeBanco& id) {
    // Only the data folder's own files: a staged or working copy goes soon.
    if (QDir::cleanPath(QFileInfo(caminho).absolutePath()) !=
        QDir::cleanPath(QFileInfo(folders::dataFolder()).absoluteFilePath()))
        return false;
    const QString arquivo = registro(caminho);
    QJsonObject selos = le(arquivo);
    selos.insert(chave(caminho), QJsonObject{{QStringLiteral("tamanho"), tamanho},
                                             {QStringLiteral("resumo"), hexa(resumo)},
                                             {QStringLiteral("identidade"), id.ParaJson()}});
    return grava(arquivo, selos);
}

bool TSelosBanco::SelaComoEsta(const QString& caminho, const TIdentidadeBanco& id) {
    const TExameArquivoBanco exame = TExameArquivoBanco::Examina(caminho);
    if (exame.Resultado() != TExameArquivoBanco::Situacao::Normal) {
        Esquece(caminho);
        return false;
    }
    return Sela(caminho, exame.Tamanho(), exame.Resumo(), id);
}

void TSelosBanco::Esquece(const QString& caminho) {
    const QString arquivo = registro(caminho);
    QJsonObject selos = le(arquivo);
    if (selos.contains(chave(caminho))) {
        selos.remove(chave(caminho));
        grava(arquivo, selos);
    }
}

} // namespace zorv
