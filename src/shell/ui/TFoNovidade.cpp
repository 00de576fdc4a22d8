/*
 * Shows a fixed set of news topics in a modal dialog, the text of the clicked one floating over
 * the others, and saves the "do not show" box whenever it changes. ExibeNovidades builds the
 * dialog, loads the saved box state and runs it. The constructor puts an event filter on every
 * child widget, so key and mouse presses are handled in eventFilter before the child sees them.
 * m_novidades decides whether a click opens or closes a topic, and the visibility of mmo2 has to
 * follow it.
 */
#include "shell/ui/TFoNovidade.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>

#include "model/TArquivoIni.h"
#include "widgets/JanelaAberta.h"
#include "ui_TFoNovidade.h"
#include "widgets/PaletaEditor.h"

// Info messages of this category are off by default, because the threshold is QtWarningMsg; a
// logging rule has to enable them before the line in ExibeNovidades appears.
Q_LOGGING_CATEGORY(lcNovidades, "zorv.novidades", QtWarningMsg)

namespace zorv {

namespace {

// A small bullet drawn for each topic.
QPixmap marcador() {
    // A new QPixmap has undefined content, so it is cleared to transparent before the circle is
    // drawn.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(paleta::Acao);
    pintor.setPen(Qt::NoPen);
    pintor.drawEllipse(3, 3, 10, 10);
    return p;
}

} // namespace

TFoNovidade::TFoNovidade(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::TFoNovidade>()) {
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    paleta::AplicaPixels(this);
    // The position in both arrays is the topic number given to ClicaTopico, so the order must
    // match the texts and tops in TRegrasNovidade.
    m_topicos = {m_ui->lblRra, m_ui->lbl3, m_ui->lbl4, m_ui->lbl5};
    m_imagens = {m_ui->imgRra, m_ui->img2, m_ui->img3, m_ui->img4};

    QPalette p = m_ui->pnl1->palette();
    p.setColor(QPalette::Window, paleta::Fundo);
    p.setColor(QPalette::WindowText, paleta::Texto);
    m_ui->pnl1->setPalette(p);
    m_ui->mmo2->setPalette(p);
    QPalette destaque = m_ui->shpRra->palette();
    destaque.setColor(QPalette::Window, paleta::GradeLinhaA);
    m_ui->shpRra->setPalette(destaque);

    // The design's topic size, a little smaller where that font would cut the
    // longest topic in the window's fixed width.
    QFont fonteTopico = m_topicos[0]->font();
    fonteTopico.setPixelSize(17);
    const auto cabe = [&] {
        const QFontMetrics fm(fonteTopico);
        for (const QLabel* t : m_topicos)
            if (fm.horizontalAdvance(t->text()) > t->width())
                return false;
        return true;
    };
    // Tries 17, 16, 15 and so on until every topic fits; at 12 it stops even if one is still too
    // wide.
    while (!cabe() && fonteTopico.pixelSize() > 12)
        fonteTopico.setPixelSize(fonteTopico.pixelSize() - 1);
    const QPixmap bala = marcador();
    for (int i = 0; i < TRegrasNovidade::QuantidadeTopicos; ++i) {
        m_topicos[i]->setFont(fonteTopico);
        m_imagens[i]->setPixmap(bala);
    }
    connect(m_ui->chkNaoMostrar, &QCheckBox::toggled, this, &TFoNovidade::GravaNaoMostrar);

    // Every key reaches the window first, whichever control has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TFoNovidade::~TFoNovidade() = default;

// A negative answer from Clica means no topic is open after the click, so the memo is hidden.
void TFoNovidade::ClicaTopico(int topico) {
    if (m_novidades.Clica(topico) < 0) {
        m_ui->mmo2->hide();
        return;
    }
    const QString texto = TRegrasNovidade::Texto(topico);
    m_ui->mmo2->setText(texto);
    // As high as the text needs at the memo's width: it covers what lies below.
    m_ui->mmo2->setGeometry(12, TRegrasNovidade::Topo(topico), 430, m_ui->mmo2->heightForWidth(430));
    m_ui->mmo2->show();
    m_ui->mmo2->raise();
}

void TFoNovidade::GravaNaoMostrar() {
    TArquivoIni::GravaString(TArquivoIni::SecaoGeral, TArquivoIni::ChaveJahMostrou,
                             m_ui->chkNaoMostrar->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Handled presses return true and go no further, so Space on the focused box closes the window
// instead of toggling it.
bool TFoNovidade::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        accept();
        return true;
    }
    if (evento->type() == QEvent::MouseButtonPress) {
        if (objeto == m_ui->mmo2) {
            m_novidades.Fecha();
            m_ui->mmo2->hide();
            return true;
        }
        if (objeto == m_imagens[0]) {
            GravaNaoMostrar();
            return true;
        }
        for (int i = 0; i < TRegrasNovidade::QuantidadeTopicos; ++i) {
            if (objeto == m_topicos[i]) {
                ClicaTopico(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// The filter sits on the children only; this catches keys sent to the dialog itself, and makes
// Escape accept as well.
void TFoNovidade::keyPressEvent(QKeyEvent* evento) {
    evento->accept();
    accept();
}

void ExibeNovidades() {
    if (JanelaAberta<TFoNovidade>())
        return;
    QWidget* principal = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("zorv::TZorv2013"))
            principal = w;
    TFoNovidade janela(principal);
    auto* caixa = janela.findChild<QCheckBox*>(QStringLiteral("chkNaoMostrar"));
    {
        // Without the blocker, loading a saved "1" would emit toggled and write the setting
        // straight back.
        const QSignalBlocker bloqueio(caixa);
        caixa->setChecked(TArquivoIni::LeString(TArquivoIni::SecaoGeral, TArquivoIni::ChaveJahMostrou,
                                                QStringLiteral("0")) == QStringLiteral("1"));
    }
    // Scripted runs wait for this line before acting on the box.
    qCInfo(lcNovidades) << "what's new shown";
    janela.exec();
}

} // namespace zorv
