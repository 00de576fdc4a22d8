#pragma once

#include <memory>

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace zorv {

namespace Ui {
class TFormMessageZorv;
}

/// The program's modal message box: a text, a caption and flags in the
/// Windows message-box numbering (16 error, 32 question, 48 warning,
/// 64 information icon; 4 for the buttons "&Sim" and "&Não", else "&OK").
/// Answers 1 (OK), 6 (Sim) or 7 (Não).
class TFormMessageZorv : public QDialog {
    Q_OBJECT
public:
    enum Resultado { ResultadoOk = 1, ResultadoSim = 6, ResultadoNao = 7 };

    /// Shows the box and waits for the answer. Closing it through the
    /// caption answers as Esc does: "&Não" when offered, else OK.
    static int ExibeMensagem(const QString& texto, const QString& titulo, int flags);
    /// The box being shown, or nullptr.
    static TFormMessageZorv* Atual();

    ~TFormMessageZorv() override;

    /// The message's lines (CR, LF or CR LF separate them).
    static QStringList Linhas(const QString& texto);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

public Q_SLOTS:
    void reject() override;

private:
    TFormMessageZorv(const QString& texto, const QString& titulo, int flags);
    void montaComponentes();
    void aplicaFlags(int flags);
    void dimensiona(const QString& texto);

    std::unique_ptr<Ui::TFormMessageZorv> m_ui;
    bool m_simNao = false;
    QFrame* m_panel1 = nullptr;
    QFrame* m_shape1 = nullptr;
    QFrame* m_panel2 = nullptr;
    QFrame* m_panel3 = nullptr;
    QFrame* m_panel4 = nullptr;
    QFrame* m_panel5 = nullptr;
    QFrame* m_panel6 = nullptr;
    QPushButton* m_sim = nullptr;
    QPushButton* m_nao = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_imageInformacao = nullptr;
    QLabel* m_imageAviso = nullptr;
    QLabel* m_imageDuvida = nullptr;
    QLabel* m_imageErro = nullptr;
};

} // namespace zorv
