#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

class QLocalServer;
class QLockFile;

namespace zorv {

/// One running copy of the program per data root. The first start holds a
/// lock file in the program folder and listens on a local socket named after
/// that folder; a later start finds the lock, asks the first to come to the
/// front ("raise") and ends. A lock left by a killed process is taken over.
///
/// Needs the application object (the socket works through its event loop).
class TInstanciaUnica : public QObject {
    Q_OBJECT
public:
    enum class Resultado { Primeira, Segunda };

    /// `pasta` is the data root; the program folder when empty.
    explicit TInstanciaUnica(const QString& pasta = QString(), QObject* parent = nullptr);
    ~TInstanciaUnica() override;

    /// ExisteInstanciaAnterior: takes the lock and listens (Primeira), or
    /// sends "raise" to the running copy (Segunda). A copy that cannot be
    /// reached in its first moments is left alone; the answer is still Segunda.
    /// A lock file that cannot be made at all answers Primeira.
    Resultado Inicia();

    /// What the first copy does when a later start asks it to come to the front.
    void SetAoLevantar(std::function<void()> evento) { m_aoLevantar = std::move(evento); }

    /// The name of the local socket and the lock file's path for a data root.
    static QString NomeServidor(const QString& pasta);
    static QString CaminhoTrava(const QString& pasta);

private:
    void atendeConexao();

    QString m_pasta;
    std::unique_ptr<QLockFile> m_trava;
    QLocalServer* m_servidor = nullptr;
    std::function<void()> m_aoLevantar;
};

} // namespace zorv
