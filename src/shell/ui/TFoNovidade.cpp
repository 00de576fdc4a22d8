#include "shell/ui/TFoNovidade.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include "model/TArquivoIni.h"
#include "widgets/CoresWindows.h"

namespace zorv {

namespace {

QPointer<TFoNovidade> g_novidade;

struct DadosTopico {
    const char* rotulo;
    const char* imagem;
    const char* forma;
    const char16_t* texto;
};
constexpr DadosTopico kTopicos[TRegrasNovidade::QuantidadeTopicos] = {
    {"lblRra", "imgRra", "shpRra", u"Rendimentos recebidos acumuladamente"},
    {"lbl3", "img2", "shp3", u"Copa das Confederações 2013 e Copa do Mundo 2014"},
    {"lbl4", "img3", "shp4", u"Voluntários da Copa"},
    {"lbl5", "img4", "shp5", u"Bolsa de estudo de médico-residente"},
};

// A small bullet drawn for each topic.
QPixmap marcador() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(CorWindows(0xB16E33));
    pintor.setPen(Qt::NoPen);
    pintor.drawEllipse(3, 3, 10, 10);
    return p;
}

} // namespace

TFoNovidade::TFoNovidade(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FoNovidade"));
    setWindowTitle(QStringLiteral("Novidades"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(452, 242);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(13);
    setFont(fonte);

    auto* pnl1 = new QFrame(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setGeometry(0, 0, 452, 242);
    pnl1->setAutoFillBackground(true);
    QPalette p = pnl1->palette();
    p.setColor(QPalette::Window, CorWindows(0xF2F2F2));
    p.setColor(QPalette::WindowText, CorWindows(0x525252));
    pnl1->setPalette(p);

    // The design's topic size, a little smaller where that font would cut the
    // longest topic in the window's fixed width.
    constexpr int kLarguraTopico = 406;
    QFont fonteTopico(QStringLiteral("Arial"));
    fonteTopico.setPixelSize(17);
    const auto cabe = [&fonteTopico] {
        const QFontMetrics fm(fonteTopico);
        for (const DadosTopico& t : kTopicos)
            if (fm.horizontalAdvance(QString::fromUtf16(t.texto)) > kLarguraTopico)
                return false;
        return true;
    };
    while (!cabe() && fonteTopico.pixelSize() > 12)
        fonteTopico.setPixelSize(fonteTopico.pixelSize() - 1);
    const QPixmap bala = marcador();
    for (int i = 0; i < TRegrasNovidade::QuantidadeTopicos; ++i) {
        const int topo = TRegrasNovidade::Topo(i) - 30;
        auto* forma = new QFrame(pnl1);
        forma->setObjectName(QString::fromLatin1(kTopicos[i].forma));
        forma->setGeometry(8, topo, 436, 28);
        if (i == 0) {
            forma->setAutoFillBackground(true);
            QPalette pf = forma->palette();
            pf.setColor(QPalette::Window, CorWindows(0xE2DCD1));
            forma->setPalette(pf);
        }
        auto* imagem = new QLabel(pnl1);
        imagem->setObjectName(QString::fromLatin1(kTopicos[i].imagem));
        imagem->setPixmap(bala);
        imagem->setGeometry(12, topo + 6, 16, 16);
        imagem->installEventFilter(this);
        m_imagens[i] = imagem;
        auto* rotulo = new QLabel(QString::fromUtf16(kTopicos[i].texto), pnl1);
        rotulo->setObjectName(QString::fromLatin1(kTopicos[i].rotulo));
        rotulo->setFont(fonteTopico);
        rotulo->setCursor(Qt::PointingHandCursor);
        rotulo->setGeometry(34, topo, kLarguraTopico, 28);
        rotulo->installEventFilter(this);
        m_topicos[i] = rotulo;
    }

    auto* lbl2 = new QLabel(QStringLiteral("O conteúdo dos itens acima está disponível no menu Ajuda"), pnl1);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    lbl2->setGeometry(12, 170, 430, 20);

    m_chkNaoMostrar = new QCheckBox(QStringLiteral("Não exibir tela novamente"), pnl1);
    m_chkNaoMostrar->setObjectName(QStringLiteral("chkNaoMostrar"));
    m_chkNaoMostrar->setGeometry(12, 205, 300, 22);
    connect(m_chkNaoMostrar, &QCheckBox::toggled, this, &TFoNovidade::GravaNaoMostrar);

    m_mmo2 = new QLabel(pnl1);
    m_mmo2->setObjectName(QStringLiteral("mmo2"));
    QFont fonteMemo(QStringLiteral("Arial"));
    fonteMemo.setPointSize(9);
    fonteMemo.setBold(true);
    m_mmo2->setFont(fonteMemo);
    m_mmo2->setAutoFillBackground(true);
    m_mmo2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_mmo2->setWordWrap(true);
    m_mmo2->setPalette(p);
    m_mmo2->hide();
    m_mmo2->installEventFilter(this);

    m_btnFechar = new QPushButton(QStringLiteral("&Fechar"), pnl1);
    m_btnFechar->setObjectName(QStringLiteral("btnBbFechar"));
    m_btnFechar->hide();
    connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::accept);

    // Every key reaches the window first, whichever control has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void TFoNovidade::ClicaTopico(int topico) {
    if (m_novidades.Clica(topico) < 0) {
        m_mmo2->hide();
        return;
    }
    const QString texto = TRegrasNovidade::Texto(topico);
    m_mmo2->setText(texto);
    // As high as the text needs at the memo's width: it covers what lies below.
    m_mmo2->setGeometry(12, TRegrasNovidade::Topo(topico), 430, m_mmo2->heightForWidth(430));
    m_mmo2->show();
    m_mmo2->raise();
}

void TFoNovidade::GravaNaoMostrar() {
    TArquivoIni::GravaString(TArquivoIni::SecaoGeral, TArquivoIni::ChaveJahMostrou,
                             m_chkNaoMostrar->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TFoNovidade::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        accept();
        return true;
    }
    if (evento->type() == QEvent::MouseButtonPress) {
        if (objeto == m_mmo2) {
            m_novidades.Fecha();
            m_mmo2->hide();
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

void TFoNovidade::keyPressEvent(QKeyEvent* evento) {
    evento->accept();
    accept();
}

void ExibeNovidades() {
    if (g_novidade)
        return;
    QWidget* principal = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("zorv::TZorv2013"))
            principal = w;
    TFoNovidade janela(principal);
    g_novidade = &janela;
    auto* caixa = janela.findChild<QCheckBox*>(QStringLiteral("chkNaoMostrar"));
    {
        const QSignalBlocker bloqueio(caixa);
        caixa->setChecked(TArquivoIni::LeString(TArquivoIni::SecaoGeral, TArquivoIni::ChaveJahMostrou,
                                                QStringLiteral("0")) == QStringLiteral("1"));
    }
    janela.exec();
}

} // namespace zorv
