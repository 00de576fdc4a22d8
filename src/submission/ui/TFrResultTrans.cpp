/*
 * Drives the list of files being transmitted and the message box beside it. The rules object holds
 * the files, their statuses and their messages, and the widgets are only redrawn from it; one
 * index serves for the item, its message and its list row. The caller fills the items first, then
 * Transmite rebuilds the rows and passes the rules object a callback that refreshes one row at a
 * time while the run goes on. At the end mostraPainel shows either the list or the download text,
 * as the rules object decided.
 */
#include "submission/ui/TFrResultTrans.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/hooks/UiHooks.h"
#include "ui_TFrResultTrans.h"
#include "widgets/PaginasAssistente.h"
#include "widgets/PaletaEditor.h"

namespace zorv {

namespace {

// The status pictures: clock (sending), check (sent), warning, error.
QIcon figura(const QString& status) {
    QPixmap p(16, 16);
    p.fill(paleta::FundoTransparente);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The warning is a triangle with marks of its own, so it is finished here and never reaches
    // the disc below.
    if (status == QLatin1StringView(TRegrasResultTrans::ComAviso)) {
        QPainterPath triangulo;
        triangulo.moveTo(8, 1);
        triangulo.lineTo(15, 15);
        triangulo.lineTo(1, 15);
        triangulo.closeSubpath();
        g.fillPath(triangulo, paleta::StatusAviso);
        g.setPen(QPen(paleta::StatusMarcaAviso, 2));
        g.drawLine(8, 6, 8, 10);
        g.drawPoint(8, 13);
        return QIcon(p);
    }
    // A status other than sent or not sent keeps this colour and gets the clock hands in the last
    // branch.
    QColor cor = paleta::StatusEnviando;
    if (status == QLatin1StringView(TRegrasResultTrans::Enviado))
        cor = paleta::StatusEnviado;
    else if (status == QLatin1StringView(TRegrasResultTrans::NaoEnviado))
        cor = paleta::StatusNaoEnviado;
    g.setBrush(cor);
    g.setPen(Qt::NoPen);
    g.drawEllipse(1, 1, 14, 14);
    g.setPen(QPen(paleta::StatusMarca, 2));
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

} // namespace

TFrResultTrans::TFrResultTrans(QWidget* pai) : QWidget(pai), m_ui(std::make_unique<Ui::TFrResultTrans>()) {
    m_ui->setupUi(this);
    paleta::PintaFundo(m_ui->PnTrans, paleta::Fundo);
    paleta::PintaFundo(m_ui->PnDownLoad, paleta::Fundo);
    paginas::mostraSitio(m_ui->LbSite);
    // The signal follows the current row, so moving by keyboard changes the message as a click
    // does.
    connect(m_ui->LbxResultado, &QListWidget::currentRowChanged, this, [this] { LbxResultadoClick(); });
}

TFrResultTrans::~TFrResultTrans() = default;

void TFrResultTrans::LbxResultadoClick() {
    const int linha = m_ui->LbxResultado->currentRow();
    // The row is -1 when nothing is current, and a file may have no message yet; both empty the
    // box.
    m_ui->MeErro->setPlainText(linha >= 0 && linha < m_regras.Mensagens.size() ? m_regras.Mensagens[linha]
                                                                               : QString());
}

void TFrResultTrans::atualizaItem(int indice) {
    if (indice < 0 || indice >= m_regras.Itens.size())
        return;
    // Missing rows are appended until the index exists: with 2 rows and index 4, three are added.
    while (m_ui->LbxResultado->count() <= indice)
        m_ui->LbxResultado->addItem(QString());
    const QString& item = m_regras.Itens[indice];
    QListWidgetItem* linha = m_ui->LbxResultado->item(indice);
    linha->setText(TRegrasResultTrans::Arquivo(item));
    const QString status = TRegrasResultTrans::Status(item);
    linha->setIcon(status.isEmpty() ? QIcon() : figura(status));
    linha->setData(Qt::UserRole, status);
    // Only the current row may refresh the box here, or another file's message would replace the
    // one being read.
    if (indice < m_regras.Mensagens.size() && m_ui->LbxResultado->currentRow() == indice)
        LbxResultadoClick();
}

void TFrResultTrans::mostraPainel() {
    m_ui->PnTrans->setVisible(!m_regras.MostraDownload);
    m_ui->PnDownLoad->setVisible(m_regras.MostraDownload);
    m_ui->LbVelonet->setText(m_regras.TextoVelonet);
    m_ui->LbSite->setVisible(m_regras.SiteVisivel);
    m_ui->LbSite->setEnabled(m_regras.SiteVisivel);
}

void TFrResultTrans::Transmite(bool certificado, const QString& ultimoGerado) {
    uiHooks().setBusy(true);
    m_ui->MeErro->clear();
    m_ui->LbxResultado->clear();
    for (int i = 0; i < m_regras.Itens.size(); ++i)
        atualizaItem(i);
    // The callback pumps events during the run, so the list is disabled to keep the user from
    // changing rows meanwhile. The guard below undoes this and the busy state on every way out,
    // the early return included.
    m_ui->LbxResultado->setEnabled(false);
    struct Fim {
        TFrResultTrans* f;
        ~Fim() {
            f->m_ui->LbxResultado->setEnabled(true);
            uiHooks().setBusy(false);
        }
    } fim{this};
    // An unset factory and a factory that gives null end the same way: nothing is sent and the
    // download panel explains why.
    std::unique_ptr<transmissao::ITransmissor> transmissor =
        FabricaTransmissorAtual() ? FabricaTransmissorAtual()() : nullptr;
    if (!transmissor) {
        m_regras.MostraDownload = true;
        m_regras.TextoVelonet = TRegrasResultTrans::TextoNaoInstalado();
        mostraPainel();
        return;
    }
    m_regras.Transmite(*transmissor, certificado, ultimoGerado, [this](int indice) {
        // A negative index names no row; it only lets the window handle its pending events.
        if (indice < 0) {
            uiHooks().pumpEvents();
            return;
        }
        // A previous run may have left the list panel hidden behind the download one.
        if (!m_ui->PnTrans->isVisible() && !m_regras.MostraDownload)
            mostraPainel();
        atualizaItem(indice);
        if (indice < m_regras.Mensagens.size())
            m_ui->MeErro->setPlainText(m_regras.Mensagens[indice]);
        // Painted at once, since the event loop may not get a turn before the next file.
        m_ui->LbxResultado->repaint();
    });
    mostraPainel();
    for (int i = 0; i < m_regras.Itens.size(); ++i)
        atualizaItem(i);
    if (m_ui->LbxResultado->count() > 0 && !m_regras.MostraDownload) {
        // Row 0 may already be current, and then no signal comes. The direct call makes sure that
        // the box leaves the last message the callback wrote and shows the first file's.
        m_ui->LbxResultado->setCurrentRow(0);
        LbxResultadoClick();
    }
}

void TFrResultTrans::Finaliza() {
    m_ui->MeErro->clear();
    m_regras.Finaliza();
}

} // namespace zorv
