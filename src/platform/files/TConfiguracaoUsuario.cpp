#include "platform/files/TConfiguracaoUsuario.h"

#include <QSettings>

#include "platform/files/Folders.h"

namespace zorv {

namespace {
const QString kDirCsDefault = QStringLiteral("DirCsDefault");
}

TConfiguracaoUsuario::TConfiguracaoUsuario(const QString& caminho)
    : m_caminho(caminho.isEmpty() ? folders::resolve(folders::programFolder(), NomeArquivo()) : caminho) {}

QString TConfiguracaoUsuario::DirCsDefault() const {
    const QSettings s(m_caminho, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return {};
    return s.value(kDirCsDefault).toString();
}

bool TConfiguracaoUsuario::SetDirCsDefault(const QString& pasta) {
    QSettings s(m_caminho, QSettings::IniFormat);
    s.setValue(kDirCsDefault, pasta);
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace zorv
