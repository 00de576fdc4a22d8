#include "persistence/TSubstituicaoDados.h"

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "persistence/TExameArquivoBanco.h"
#include "platform/files/ArquivosDuraveis.h"

namespace zorv {

namespace {

const QString kSaida = QStringLiteral("SAIDA.MARCA");
const QString kConcluida = QStringLiteral("CONCLUIDA.MARCA");
const QString kEntrada = QStringLiteral("CATALOGO.MARCA");

bool renomeia(const QString& de, const QString& para) {
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

bool marca(const QString& pasta, const QString& nome, QString& causa) {
    const QString caminho = QDir(pasta).filePath(nome);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || !f.flush()) {
        causa = QStringLiteral("Não foi possível gravar %1: %2")
                    .arg(QDir::toNativeSeparators(caminho), f.errorString());
        return false;
    }
    f.close();
    int erro = duraveis::sincroniza(caminho, false);
    if (erro == 0)
        erro = duraveis::sincroniza(pasta, true);
    if (erro != 0) {
        causa = QStringLiteral("Não foi possível gravar %1: %2")
                    .arg(QDir::toNativeSeparators(caminho), duraveis::causaDoErro(erro));
        return false;
    }
    return true;
}

QFileInfoList arquivos(const QString& pasta) {
    return QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

bool TSubstituicaoDados::CatalogoNovoInteiro(const QString& pasta) {
    static const QRegularExpression kCatalogo(
        QRegularExpression::anchoredPattern(QStringLiteral("ZORV\\.FDB")),
        QRegularExpression::CaseInsensitiveOption);
    for (const QFileInfo& f : arquivos(pasta))
        if (kCatalogo.match(f.fileName()).hasMatch())
            return TExameArquivoBanco::Examina(f.absoluteFilePath()).Resultado() ==
                   TExameArquivoBanco::Situacao::Normal;
    return false;
}

QString TSubstituicaoDados::PrefixoAnterior() {
    return QStringLiteral("ANTERIOR-");
}

bool TSubstituicaoDados::NomeBanco(const QString& nome) {
    // Anchored at the very end ("$" would let a final line break through) and
    // ASCII digits only, as the archive's member names.
    static const QRegularExpression kNome(QRegularExpression::anchoredPattern(QStringLiteral(
                                              "ZORV(\\.FDB|2013[0-9]{15}\\.FDB|2013[0-9]{18}\\.FDB)")),
                                          QRegularExpression::CaseInsensitiveOption);
    return kNome.match(nome).hasMatch();
}

bool TSubstituicaoDados::MarcaSaida(const QString& anterior, QString& causa) {
    return marca(anterior, kSaida, causa);
}

bool TSubstituicaoDados::MarcaConcluida(const QString& anterior, QString& causa) {
    return marca(anterior, kConcluida, causa);
}

bool TSubstituicaoDados::MarcaEntradaCatalogo(const QString& anterior, QString& causa) {
    return marca(anterior, kEntrada, causa);
}

void TSubstituicaoDados::DesmarcaEntradaCatalogo(const QString& anterior) {
    if (QFile::remove(QDir(anterior).filePath(kEntrada)))
        duraveis::sincroniza(anterior, true);
}

QStringList TSubstituicaoDados::Recupera(const QString& pasta, const QStringList& copias) {
    QStringList feito;
    const QDir dados(pasta);
    bool mudou = false;
    for (const QFileInfo& anterior :
         dados.entryInfoList({PrefixoAnterior() + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString a = anterior.absoluteFilePath();
        const QDir da(a);
        if (da.exists(kConcluida)) {
            // The new data is complete: the old files are no longer needed.
            for (const QFileInfo& f : arquivos(a))
                QFile::remove(f.absoluteFilePath());
            QDir().rmdir(a);
            feito << QStringLiteral("substituição concluída: %1 removida").arg(anterior.fileName());
            continue;
        }
        // Every old file had left and the new catalogue, which goes in last,
        // is in place and sound: the replacement was cut after its last
        // rename, only its mark missing. It is finished, not undone.
        if (da.exists(kSaida) && da.exists(kEntrada) && CatalogoNovoInteiro(pasta)) {
            for (const QFileInfo& f : arquivos(a))
                QFile::remove(f.absoluteFilePath());
            QDir().rmdir(a);
            duraveis::sincroniza(pasta, true);
            feito << QStringLiteral("substituição concluída depois da última troca: %1 removida")
                         .arg(anterior.fileName());
            continue;
        }
        // Cut short: the old files come back. Once every old file had left,
        // the databases of the data folder are new ones, half moved in.
        // The mark goes only after them, so a recovery cut in turn never
        // removes an old file already brought back.
        if (da.exists(kSaida)) {
            for (const QFileInfo& f : arquivos(pasta))
                if (NomeBanco(f.fileName()))
                    QFile::remove(f.absoluteFilePath());
            duraveis::sincroniza(pasta, true);
            QFile::remove(da.filePath(kEntrada));
            QFile::remove(da.filePath(kSaida));
            duraveis::sincroniza(a, true);
        }
        bool todos = true;
        for (const QFileInfo& f : arquivos(a)) {
            if (!NomeBanco(f.fileName()))
                continue;
            if (!renomeia(f.absoluteFilePath(), dados.filePath(f.fileName())))
                todos = false;
        }
        mudou = true;
        if (todos) {
            QDir().rmdir(a);
            feito << QStringLiteral("substituição interrompida: arquivos de %1 de volta")
                         .arg(anterior.fileName());
        } else {
            feito << QStringLiteral("substituição interrompida: %1 não pôde ser desfeita")
                         .arg(anterior.fileName());
        }
    }
    // A repair cut between putting the original aside and the new file in.
    for (const QFileInfo& f : arquivos(pasta)) {
        if (!f.fileName().endsWith(QStringLiteral(".old"), Qt::CaseInsensitive))
            continue;
        const QString nome = f.fileName().chopped(4);
        if (!NomeBanco(nome))
            continue;
        if (QFileInfo::exists(dados.filePath(nome))) {
            QFile::remove(f.absoluteFilePath());
            feito << QStringLiteral("%1 removido").arg(f.fileName());
        } else if (renomeia(f.absoluteFilePath(), dados.filePath(nome))) {
            mudou = true;
            feito << QStringLiteral("%1 de volta").arg(nome);
        }
    }
    if (mudou)
        duraveis::sincroniza(pasta, true);
    // What a restore or repair staged: no run uses it before this start.
    const QString temp = dados.filePath(QStringLiteral("TEMP"));
    static const QRegularExpression kPreparado(QStringLiteral("^ZORV.*\\.(FDB|GBK|FBK)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (const QFileInfo& f : arquivos(temp)) {
        if (kPreparado.match(f.fileName()).hasMatch()) {
            QFile::remove(f.absoluteFilePath());
            feito << QStringLiteral("TEMP/%1 removido").arg(f.fileName());
        }
    }
    // The archive library's temporary files of a backup killed while writing.
    static const QRegularExpression kTemporario(
        QStringLiteral("^.+\\.(cmp|dbk)(\\.tmp)+(\\.[A-Za-z0-9]{6})?$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& copia : copias) {
        if (copia.isEmpty())
            continue;
        for (const QFileInfo& f : arquivos(copia))
            if (kTemporario.match(f.fileName()).hasMatch() && !f.isSymLink()) {
                QFile::remove(f.absoluteFilePath());
                feito << QStringLiteral("%1 removido").arg(f.fileName());
            }
    }
    return feito;
}

} // namespace zorv
