#pragma once

#include <QComboBox>

namespace zorv {

/// An editable combo that remembers the last entries of a search in a
/// section of Zorv2013.ini (newest first, no repeats).
class TComboHistorico : public QComboBox {
    Q_OBJECT
public:
    static constexpr int Maximo = 10;

    explicit TComboHistorico(QWidget* parent = nullptr);

    /// Loads the section's entries.
    void SetSecao(const QString& secao);
    const QString& Secao() const { return m_secao; }
    /// Puts a non-blank text first, keeps `Maximo`, writes the section.
    void Registra(const QString& texto);

private:
    QString m_secao;
};

} // namespace zorv
