#include "shell/ui/TfmSobre.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/TAnimacaoSobre.h"
#include "shell/TCreditosSobre.h"

namespace zorv {

namespace {

QPointer<TfmSobre> g_aberta;

const QColor kIdentificacao(87, 135, 159);
const QColor kNome(0, 45, 82);
const QColor kPainel(223, 232, 237);

// The credit lines of the form; the first is replaced at creation.
const char16_t* const kCreditos[] = {
    u"<F1>Zorv",
    u"",
    u"<F2>Desenvolvimento",
    u"Equipe do programa",
    u"",
    u"<F3>Testes",
    u"Equipe de homologação",
    u"",
    u"<F5>Apoio",
    u"Atendimento ao contribuinte",
    u"",
    u"<F2>Agradecimentos",
    u"A todos que enviaram sugestões",
};

// The animation's paint box: shows the current picture; a click toggles the credits.
class CaixaPintura : public QWidget {
public:
    CaixaPintura(TfmSobre* dono, const TAnimacaoSobre* animacao, QWidget* parent)
        : QWidget(parent), m_dono(dono), m_animacao(animacao) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_animacao->Tela()); }
    void mousePressEvent(QMouseEvent*) override { m_dono->PaintBox1Click(); }

private:
    TfmSobre* m_dono;
    const TAnimacaoSobre* m_animacao;
};

QLabel* rotulo(const QString& nome, const QString& texto, QWidget* pai, const QColor& cor, bool negrito,
               int pixels) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(negrito);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    return l;
}

} // namespace

QImage TfmSobre::ImagemA() {
    QImage a(164, 130, QImage::Format_RGB32);
    a.fill(QColor(0, 155, 58));
    QPainter p(&a);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(254, 223, 0));
    p.drawPolygon(QPolygon({QPoint(82, 10), QPoint(154, 65), QPoint(82, 120), QPoint(10, 65)}));
    p.setBrush(QColor(0, 39, 118));
    p.drawEllipse(QPoint(82, 65), 32, 32);
    p.setBrush(Qt::white);
    p.drawRect(52, 60, 60, 6);
    return a;
}

QImage TfmSobre::ImagemB() {
    QImage b(164, 130, QImage::Format_RGB32);
    b.fill(QColor(120, 140, 170));
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    // A "Z" of solid navy: the particles' start places.
    p.drawRect(30, 25, 104, 14);
    p.drawRect(30, 91, 104, 14);
    p.drawPolygon(QPolygon({QPoint(118, 39), QPoint(134, 39), QPoint(46, 91), QPoint(30, 91)}));
    return b;
}

TfmSobre::TfmSobre(const QString& versao, quint32 semente, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmSobre"));
    setWindowTitle(QStringLiteral("Sobre a Zorv 2013"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(570, 348);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, QColor(242, 242, 242));
    setPalette(fundo);
    setAutoFillBackground(true);

    auto* panBig = new QFrame(this);
    panBig->setObjectName(QStringLiteral("PanBig"));
    panBig->setGeometry(8, 8, 262, 290);
    panBig->setAutoFillBackground(true);
    QPalette painel = panBig->palette();
    painel.setColor(QPalette::Window, kPainel);
    panBig->setPalette(painel);
    auto* id = new QVBoxLayout(panBig);
    id->addWidget(rotulo(QStringLiteral("LabNomePrograma"), QStringLiteral("Programa Zorv 2013"), panBig,
                         kNome, true, 16));
    id->addWidget(rotulo(QStringLiteral("LabNomeEx"), QStringLiteral("Zorv 2013"), panBig, kNome, true, 24));
    id->addWidget(rotulo(QStringLiteral("LabVersao"), versao, panBig, kNome, true, 13));
    auto* regra = new QFrame(panBig);
    regra->setObjectName(QStringLiteral("Regra1"));
    regra->setFixedHeight(2);
    regra->setAutoFillBackground(true);
    QPalette pr = regra->palette();
    pr.setColor(QPalette::Window, QColor(185, 208, 222));
    regra->setPalette(pr);
    id->addWidget(regra);
    id->addWidget(rotulo(QStringLiteral("LabIdentificacao1"),
                         QStringLiteral("Imposto sobre a renda retido na fonte"), panBig, kIdentificacao,
                         true, 12));
    id->addWidget(rotulo(QStringLiteral("LabIdentificacao2"), QStringLiteral("Ano-calendário 2012"), panBig,
                         kIdentificacao, false, 12));
    id->addWidget(rotulo(QStringLiteral("LabOrgao"), QStringLiteral("Secretaria da Orvalesa do Brasil"),
                         panBig, kIdentificacao, true, 12));
    id->addStretch();

    m_listBox = new QListWidget(this);
    m_listBox->setObjectName(QStringLiteral("ListBox"));
    m_listBox->hide();
    for (const char16_t* linha : kCreditos)
        m_listBox->addItem(QString::fromUtf16(linha));
    m_listBox->item(0)->setText(QStringLiteral("<F1>Programa Zorv 2013"));

    const int pixels[5] = {24, 16, 15, 12, 13};
    for (int i = 0; i < 5; ++i) {
        m_labFonte[i] =
            rotulo(QStringLiteral("LabFonte%1").arg(i + 1), QString(), this, kNome, true, pixels[i]);
        m_labFonte[i]->hide();
    }

    auto* panAnimacao = new QFrame(this);
    panAnimacao->setObjectName(QStringLiteral("PanAnimacao"));
    panAnimacao->setGeometry(280, 8, 281, 281);
    m_animacao = std::make_unique<TAnimacaoSobre>(ImagemA(), ImagemB(), QSize(281, 281), semente);
    m_paintBox = new CaixaPintura(this, m_animacao.get(), panAnimacao);
    m_paintBox->setObjectName(QStringLiteral("PaintBox1"));
    m_paintBox->setGeometry(0, 0, 281, 281);
    auto* panOvo = new QFrame(this);
    panOvo->setObjectName(QStringLiteral("PanOvo"));
    panOvo->hide();

    for (const char* nome : {"ImgBrasil", "ImgKZV"}) {
        auto* imagem = new QLabel(this);
        imagem->setObjectName(QString::fromLatin1(nome));
        imagem->setPixmap(QPixmap::fromImage(qstrcmp(nome, "ImgBrasil") == 0 ? ImagemA() : ImagemB()));
        imagem->hide();
    }

    m_panFundoNomes = new QFrame(panAnimacao);
    m_panFundoNomes->setObjectName(QStringLiteral("PanFundoNomes"));
    m_panFundoNomes->setGeometry(0, 0, 281, 281);
    m_panFundoNomes->setAutoFillBackground(true);
    QPalette pn = m_panFundoNomes->palette();
    pn.setColor(QPalette::Window, kPainel);
    m_panFundoNomes->setPalette(pn);
    m_panFundoNomes->hide();
    m_panFundoNomes->installEventFilter(this);
    m_panNomes = new QFrame(m_panFundoNomes);
    m_panNomes->setObjectName(QStringLiteral("PanNomes"));
    m_panNomes->setGeometry(0, 1, 281, 281);
    CriaCreditos();

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setGeometry(470, 308, 90, 30);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(30);
    connect(m_timer1, &QTimer::timeout, this, &TfmSobre::Timer1Timer);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(35);
    connect(m_timer2, &QTimer::timeout, this, &TfmSobre::Timer2Timer);
    m_timer1->start();

    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TfmSobre::~TfmSobre() = default;

void TfmSobre::CriaCreditos() {
    // An empty first label as high as the panel, then one per line.
    auto* layout = new QVBoxLayout(m_panNomes);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* vazio = new QLabel(m_panNomes);
    vazio->setFixedHeight(m_panNomes->height());
    layout->addWidget(vazio);
    int altura = m_panNomes->height();
    for (int i = 0; i < m_listBox->count(); ++i) {
        const TCreditosSobre linha = TCreditosSobre::Linha(m_listBox->item(i)->text());
        auto* l = new QLabel(linha.texto, m_panNomes);
        l->setObjectName(QStringLiteral("LabCredito%1").arg(i));
        l->setProperty("Fonte", linha.fonte);
        l->setFont(m_labFonte[linha.fonte - 1]->font());
        l->setPalette(m_labFonte[linha.fonte - 1]->palette());
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        const int h = l->sizeHint().height();
        l->setFixedHeight(h);
        layout->addWidget(l);
        altura += h;
    }
    m_panNomes->resize(m_panNomes->width(), altura);
}

void TfmSobre::PaintBox1Click() {
    if (m_panFundoNomes->isVisible()) {
        m_panFundoNomes->hide();
        m_timer2->stop();
        m_panNomes->move(m_panNomes->x(), 1);
    } else {
        m_panFundoNomes->show();
        m_panFundoNomes->raise();
        m_timer2->start();
    }
}

void TfmSobre::Timer1Timer() {
    m_animacao->Passo();
    m_paintBox->update();
}

void TfmSobre::Timer2Timer() {
    m_panNomes->move(m_panNomes->x(), m_panNomes->y() - 1);
    if (m_panNomes->y() < -(m_panNomes->height() + 15))
        m_panNomes->move(m_panNomes->x(), 1);
}

bool TfmSobre::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(evento));
        return evento->isAccepted();
    }
    if (evento->type() == QEvent::MouseButtonPress && objeto == m_panFundoNomes) {
        PaintBox1Click();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfmSobre::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        evento->accept();
        accept();
        return;
    default:
        evento->ignore();
    }
}

void TfmSobre::done(int resultado) {
    m_timer1->stop();
    m_timer2->stop();
    QDialog::done(resultado);
}

void ExibeSobre(const QString& versao) {
    if (g_aberta)
        return;
    QWidget* principal = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("zorv::TZorv2013"))
            principal = w;
    TfmSobre janela(versao, QRandomGenerator::global()->generate(), principal);
    g_aberta = &janela;
    janela.exec();
}

} // namespace zorv
