/*
 * Reads and writes single text settings in an INI file, opening it anew for each call, so the
 * object holds nothing but the path.
 */
#include "platform/files/TConfiguracaoUsuario.h"

#include <QSettings>

#include "platform/files/Folders.h"

namespace zorv {

namespace {
const QString kDirCsDefault = QStringLiteral("DirCsDefault");
const QString kPastaPdf = QStringLiteral("PastaPdf");

QString le(const QString& caminho, const QString& chave) {
    const QSettings s(caminho, QSettings::IniFormat);
    // A file that cannot be read or parsed answers like a missing key: empty.
    if (s.status() != QSettings::NoError)
        return {};
    return s.value(chave).toString();
}

bool grava(const QString& caminho, const QString& chave, const QString& valor) {
    QSettings s(caminho, QSettings::IniFormat);
    s.setValue(chave, valor);
    // QSettings puts writing off; without this the status would be read before the write was
    // tried.
    s.sync();
    return s.status() == QSettings::NoError;
}
} // namespace

// Resolved once, here: an existing file spelt in another letter case is used instead of a second
// one.
TConfiguracaoUsuario::TConfiguracaoUsuario(const QString& caminho)
    : m_caminho(caminho.isEmpty() ? folders::resolve(folders::programFolder(), NomeArquivo()) : caminho) {}

QString TConfiguracaoUsuario::DirCsDefault() const {
    return le(m_caminho, kDirCsDefault);
}

bool TConfiguracaoUsuario::SetDirCsDefault(const QString& pasta) {
    return grava(m_caminho, kDirCsDefault, pasta);
}

QString TConfiguracaoUsuario::PastaPdf() const {
    return le(m_caminho, kPastaPdf);
}

bool TConfiguracaoUsuario::SetPastaPdf(const QString& pasta) {
    return grava(m_caminho, kPastaPdf, pasta);
}

} // namespace zorv
