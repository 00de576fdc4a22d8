#pragma once

#include <memory>

#include <QWidget>

#include "submission/TRegrasResultTrans.h"

namespace zorv {

namespace Ui {
class TFrResultTrans;
}

/// The transmission frame: each file to send with its status picture and
/// the message the transmission program gave for it, or, when there is
/// nothing to send or no usable program, the text saying so and the link to
/// the authority's site.
class TFrResultTrans : public QWidget {
    Q_OBJECT
public:
    explicit TFrResultTrans(QWidget* pai = nullptr);
    ~TFrResultTrans() override;

    /// The files to send (full names); the caller fills them.
    QStringList& Itens() { return m_regras.Itens; }
    /// Sends every listed file through the transmitter of the run.
    void Transmite(bool certificado, const QString& ultimoGerado = {});
    void Finaliza();
    bool Transmitido() const { return m_regras.Transmitido; }
    const TRegrasResultTrans& Regras() const { return m_regras; }

private:
    void LbxResultadoClick();
    void atualizaItem(int indice);
    void mostraPainel();

    std::unique_ptr<Ui::TFrResultTrans> m_ui;
    TRegrasResultTrans m_regras;
};

} // namespace zorv
