#include "submission/ui/TFrResultTrans.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "model/UtilAmbiente.h"
#include "platform/hooks/UiHooks.h"
#include "widgets/CoresWindows.h"

namespace zorv {

namespace {

// The status pictures: clock (sending), check (sent), warning, error.
QIcon figura(const QString& status) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::white, 2));
    if (status == QLatin1StringView(TRegrasResultTrans::ComAviso)) {
        QPainterPath triangulo;
        triangulo.moveTo(8, 1);
        triangulo.lineTo(15, 15);
        triangulo.lineTo(1, 15);
        triangulo.closeSubpath();
        g.fillPath(triangulo, QColor(0xE8, 0xB0, 0x00));
        g.setPen(QPen(Qt::black, 2));
        g.drawLine(8, 6, 8, 10);
        g.drawPoint(8, 13);
        return QIcon(p);
    }
    QColor cor(0x40, 0x70, 0xC0);
    if (status == QLatin1StringView(TRegrasResultTrans::Enviado))
        cor = QColor(0x20, 0x90, 0x40);
    else if (status == QLatin1StringView(TRegrasResultTrans::NaoEnviado))
        cor = QColor(0xC0, 0x20, 0x20);
    g.setBrush(cor);
    g.setPen(Qt::NoPen);
    g.drawEllipse(1, 1, 14, 14);
    g.setPen(QPen(Qt::white, 2));
    if (status == QLatin1StringView(TRegrasResultTrans::Enviado)) {
        g.drawLine(4, 8, 7, 11);
        g.drawLine(7, 11, 12, 5);
    } else if (status == QLatin1StringView(TRegrasResultTrans::NaoEnviado)) {
        g.drawLine(5, 5, 11, 11);
        g.drawLine(11, 5, 5, 11);
    } else {
        g.drawLine(8, 8, 8, 4);
        g.drawLine(8, 8, 11, 8);
    }
    return QIcon(p);
}

void pinta(QWidget* w, quint32 bbggrr) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, CorWindows(bbggrr));
    w->setPalette(p);
}

} // namespace

TFrResultTrans::TFrResultTrans(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("FrResultTrans"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);

    PnTrans = new QFrame(this);
    PnTrans->setObjectName(QStringLiteral("PnTrans"));
    pinta(PnTrans, 0xF2F2F2);
    auto* lt = new QVBoxLayout(PnTrans);
    auto* titulo = new QLabel(QStringLiteral(" Resultado da transmissão"), PnTrans);
    titulo->setObjectName(QStringLiteral("LbTitulo"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    lt->addWidget(titulo);
    LbxResultado = new QListWidget(PnTrans);
    LbxResultado->setObjectName(QStringLiteral("LbxResultado"));
    LbxResultado->setIconSize(QSize(16, 16));
    lt->addWidget(LbxResultado, 2);
    MeErro = new QPlainTextEdit(PnTrans);
    MeErro->setObjectName(QStringLiteral("MeErro"));
    MeErro->setReadOnly(true);
    lt->addWidget(MeErro, 1);
    raiz->addWidget(PnTrans);

    PnDownLoad = new QFrame(this);
    PnDownLoad->setObjectName(QStringLiteral("PnDownLoad"));
    pinta(PnDownLoad, 0xF2F2F2);
    auto* ld = new QVBoxLayout(PnDownLoad);
    LbVelonet = new QLabel(PnDownLoad);
    LbVelonet->setObjectName(QStringLiteral("LbVelonet"));
    LbVelonet->setWordWrap(true);
    ld->addWidget(LbVelonet);
    LbSite = new QLabel(
        QStringLiteral("<a href=\"sitio\">%1</a>").arg(EnderecoSitioInternet().toHtmlEscaped()), PnDownLoad);
    LbSite->setObjectName(QStringLiteral("LbSite"));
    LbSite->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(LbSite, &QLabel::linkActivated, this, [] { AbreSitioInternet(true); });
    ld->addWidget(LbSite);
    ld->addStretch(1);
    raiz->addWidget(PnDownLoad);
    PnDownLoad->hide();

    connect(LbxResultado, &QListWidget::currentRowChanged, this, [this] { LbxResultadoClick(); });
}

TFrResultTrans::~TFrResultTrans() = default;

void TFrResultTrans::LbxResultadoClick() {
    const int linha = LbxResultado->currentRow();
    MeErro->setPlainText(linha >= 0 && linha < m_regras.Mensagens.size() ? m_regras.Mensagens[linha]
                                                                         : QString());
}

void TFrResultTrans::atualizaItem(int indice) {
    if (indice < 0 || indice >= m_regras.Itens.size())
        return;
    while (LbxResultado->count() <= indice)
        LbxResultado->addItem(QString());
    const QString& item = m_regras.Itens[indice];
    QListWidgetItem* linha = LbxResultado->item(indice);
    linha->setText(TRegrasResultTrans::Arquivo(item));
    const QString status = TRegrasResultTrans::Status(item);
    linha->setIcon(status.isEmpty() ? QIcon() : figura(status));
    linha->setData(Qt::UserRole, status);
    if (indice < m_regras.Mensagens.size() && LbxResultado->currentRow() == indice)
        LbxResultadoClick();
}

void TFrResultTrans::mostraPainel() {
    PnTrans->setVisible(!m_regras.MostraDownload);
    PnDownLoad->setVisible(m_regras.MostraDownload);
    LbVelonet->setText(m_regras.TextoVelonet);
    LbSite->setVisible(m_regras.SiteVisivel);
    LbSite->setEnabled(m_regras.SiteVisivel);
}

void TFrResultTrans::Transmite(bool certificado, const QString& ultimoGerado) {
    uiHooks().setBusy(true);
    MeErro->clear();
    LbxResultado->clear();
    for (int i = 0; i < m_regras.Itens.size(); ++i)
        atualizaItem(i);
    LbxResultado->setEnabled(false);
    struct Fim {
        TFrResultTrans* f;
        ~Fim() {
            f->LbxResultado->setEnabled(true);
            uiHooks().setBusy(false);
        }
    } fim{this};
    std::unique_ptr<transmissao::ITransmissor> transmissor =
        FabricaTransmissorAtual() ? FabricaTransmissorAtual()() : nullptr;
    if (!transmissor) {
        m_regras.MostraDownload = true;
        m_regras.TextoVelonet = TRegrasResultTrans::TextoNaoInstalado();
        mostraPainel();
        return;
    }
    m_regras.Transmite(*transmissor, certificado, ultimoGerado, [this](int indice) {
        if (indice < 0) {
            uiHooks().pumpEvents();
            return;
        }
        if (!PnTrans->isVisible() && !m_regras.MostraDownload)
            mostraPainel();
        atualizaItem(indice);
        if (indice < m_regras.Mensagens.size())
            MeErro->setPlainText(m_regras.Mensagens[indice]);
        LbxResultado->repaint();
    });
    mostraPainel();
    for (int i = 0; i < m_regras.Itens.size(); ++i)
        atualizaItem(i);
    if (LbxResultado->count() > 0 && !m_regras.MostraDownload) {
        LbxResultado->setCurrentRow(0);
        LbxResultadoClick();
    }
}

void TFrResultTrans::Finaliza() {
    MeErro->clear();
    m_regras.Finaliza();
}

} // namespace zorv
