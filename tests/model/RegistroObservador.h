#pragma once

#include <utility>

#include <QList>
#include <QString>

#include "model/IObservador.h"
#include "model/IObservavel.h"

namespace zorv::test {

/// An observer that records what it is told, in order, with its own name.
class RegistroObservador final : public IObservador {
public:
    struct Evento {
        QString quem;
        QString oque; // "alterado" or "destruido"
        IObservavel* sender;
    };

    RegistroObservador(QList<Evento>* eventos, QString nome) : m_eventos(eventos), m_nome(std::move(nome)) {}

    void ObservavelAlterado(IObservavel* sender) override {
        m_eventos->append({m_nome, QStringLiteral("alterado"), sender});
        // An observer may read the value from inside the notification.
        ultimoTexto = sender->GetTexto();
    }
    void ObservavelDestruido(IObservavel* sender) override {
        m_eventos->append({m_nome, QStringLiteral("destruido"), sender});
    }

    int Contagem(const QString& oque) const {
        int n = 0;
        for (const Evento& e : *m_eventos)
            n += e.quem == m_nome && e.oque == oque;
        return n;
    }

    QString ultimoTexto;

private:
    QList<Evento>* m_eventos;
    QString m_nome;
};

} // namespace zorv::test
