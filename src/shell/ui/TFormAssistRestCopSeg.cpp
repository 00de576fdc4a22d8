#include "shell/ui/TFormAssistRestCopSeg.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/ui/PaginasAssistCopia.h"
#include "platform/files/Folders.h"
#include "persistence/TColecao.h"
#include "platform/hooks/UiHooks.h"
#include "shell/ui/CoresWindows.h"
#include "shell/ui/TWKZOpenDialogBox.h"

namespace zorv {

namespace {

using namespace paginascopia;

constexpr int kContextoAjuda = 11091;

// Pages, framed areas, texts and gauges in the colours of the backup windows.
QString estiloPagina() {
    return QStringLiteral("QFrame[pagina=\"true\"] { background: %1; }"
                          "QLabel { color: %2; font-family: Arial; font-size: 9pt; background: transparent; }"
                          "QRadioButton { color: %2; font-family: Arial; font-size: 9pt; background: %3;"
                          " border: 1px solid %4; padding: 6px; }"
                          "QFrame#Moldura { background: %3; border: 1px solid %4; }"
                          "QLineEdit { font-family: Arial; font-size: 9pt; }"
                          "QProgressBar { border: 1px solid %4; background: white; text-align: center;"
                          " color: %2; font-family: Arial; font-size: 9pt; }"
                          "QProgressBar::chunk { background: %5; }")
        .arg(cor(0xF2F2F2), cor(0x525252), cor(0xEDE8DF), cor(0xDED0B9), cor(0xE2DCD1));
}

QProgressBar* medidor(const QString& nome, QWidget* pai) {
    auto* g = new QProgressBar(pai);
    g->setObjectName(nome);
    g->setRange(0, 100);
    g->setValue(0);
    return g;
}

} // namespace

TFormAssistRestCopSeg::TFormAssistRestCopSeg(QWidget* parent, ICompactador* compactador,
                                             TRestauracaoCopia::Passos* passos)
    : TFormAssistNovo(parent), m_compactador(compactador ? *compactador : CompactadorPadrao()),
      m_restauracao(m_compactador, passos) {
    setObjectName(QStringLiteral("FormAssistRestCopSeg"));
    setWindowTitle(QStringLiteral("Restauração de cópia de segurança"));
    resize(620, 400);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, CorWindows(0xF2F2F2));
    setPalette(fundo);

    QVBoxLayout* l = nullptr;
    QFrame* p1 = pagina(1, l, estiloPagina());
    RBCopBanco = new QRadioButton(QStringLiteral("Restauração de Cópia de Segurança do Banco de Dados"), p1);
    RBCopBanco->setObjectName(QStringLiteral("RBCopBanco"));
    RBCopBanco->setChecked(true);
    RBCopDec = new QRadioButton(QStringLiteral("Restauração de Cópia de Segurança de uma Declaração"), p1);
    RBCopDec->setObjectName(QStringLiteral("RBCopDec"));
    l->addWidget(RBCopBanco);
    l->addWidget(RBCopDec);
    l->addSpacing(12);
    l->addWidget(rotulo(QStringLiteral("A restauração substitui os dados anteriores."), p1));
    l->addWidget(rotulo(
        QStringLiteral("Não utilize cópia de segurança gravada pelos programas anos anteriores."), p1));
    l->addStretch(1);
    AdicionaPagina(p1);
    connect(RBCopBanco, &QRadioButton::clicked, this, [this] { Escolheu(true); });
    connect(RBCopDec, &QRadioButton::clicked, this, [this] { Escolheu(false); });

    QFrame* p2 = pagina(2, l, estiloPagina());
    l->addWidget(
        rotulo(QStringLiteral("Selecione ou digite o nome completo do arquivo de cópia de segurança"), p2));
    auto* linha = new QHBoxLayout;
    EdArquivo = new QLineEdit(p2);
    EdArquivo->setObjectName(QStringLiteral("EdArquivo"));
    auto* btnLocalizar = new QPushButton(QStringLiteral("..."), p2);
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    btnLocalizar->setAutoDefault(false);
    linha->addWidget(EdArquivo, 1);
    linha->addWidget(btnLocalizar);
    l->addLayout(linha);
    l->addStretch(1);
    AdicionaPagina(p2);
    connect(EdArquivo, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (PaginaAtual == 2)
            HabilitaAvancar(!t.isEmpty());
    });
    connect(EdArquivo, &QLineEdit::editingFinished, this,
            [this] { Label3->setText(QStringLiteral("Nome do arquivo: ") + EdArquivo->text()); });
    connect(btnLocalizar, &QPushButton::clicked, this, &TFormAssistRestCopSeg::Localizar);

    QFrame* p3 = pagina(3, l, estiloPagina());
    Label2 = rotulo(QString(), p3, QStringLiteral("Label2"));
    GaugeTotal = medidor(QStringLiteral("GaugeTotal"), p3);
    l->addWidget(Label2);
    l->addWidget(GaugeTotal);
    l->addStretch(1);
    AdicionaPagina(p3);

    QFrame* p4 = pagina(4, l, estiloPagina());
    Label7 = rotulo(QString(), p4, QStringLiteral("Label7"));
    l->addWidget(Label7);
    l->addStretch(1);
    AdicionaPagina(p4);

    QFrame* p5 = pagina(5, l, estiloPagina());
    Label4 = rotulo(QStringLiteral("Houve um erro na restauração da cópia de segurança."), p5,
                    QStringLiteral("Label4"));
    Label3 = rotulo(QString(), p5, QStringLiteral("Label3"));
    l->addWidget(Label4);
    l->addWidget(Label3);
    l->addStretch(1);
    AdicionaPagina(p5);

    QFrame* p6 = pagina(6, l, estiloPagina());
    Label9 = rotulo(QString(), p6, QStringLiteral("Label9"));
    l->addWidget(Label9);
    l->addStretch(1);
    AdicionaPagina(p6);

    QFrame* p7 = pagina(7, l, estiloPagina());
    l->addWidget(rotulo(QStringLiteral("Atualizando arquivos de dados..."), p7));
    Gauge2 = medidor(QStringLiteral("Gauge2"), p7);
    l->addWidget(Gauge2);
    l->addStretch(1);
    AdicionaPagina(p7);

    using namespace AssistCopia;
    AdicionaEstado(std::make_unique<TEstadoRCS1>(&Motor(), 1, m_situacao));
    AdicionaEstado(std::make_unique<TEstadoRCS2>(&Motor(), 2, m_situacao));
    AdicionaEstado(std::make_unique<TEstadoRCS3>(&Motor(), 3, m_situacao));
    AdicionaEstado(std::make_unique<TEstadoRCS4>(&Motor(), 4, m_situacao));
    AdicionaEstado(std::make_unique<TEstadoRCS5>(&Motor(), 5, m_situacao));
    AdicionaEstado(std::make_unique<TEstadoRCS6>(&Motor(), 6, m_situacao));
    AdicionaEstado(std::make_unique<TEstadoRCS7>(&Motor(), 7, m_situacao));
    SetContextoAjuda(kContextoAjuda);

    // Cancel while expanding stops the expansion before the wizard ends.
    if (auto* cancelar = findChild<QPushButton*>(QStringLiteral("SpeedBtnCancel"))) {
        cancelar->disconnect(this);
        connect(cancelar, &QPushButton::clicked, this, &TFormAssistRestCopSeg::Cancelar);
    }
    ExecutaEstado();
}

TFormAssistRestCopSeg::~TFormAssistRestCopSeg() = default;

void TFormAssistRestCopSeg::Cancelar() {
    if (m_expandindo) {
        Interromper = true;
        m_compactador.Cancela();
    }
    CancelBtnClick();
}

void TFormAssistRestCopSeg::Escolheu(bool bancoTodo) {
    m_situacao.BancoTodo = bancoTodo;
    m_restauracao.SetUmaDeclaracao(!bancoTodo);
    HabilitaAvancar(true);
}

void TFormAssistRestCopSeg::Localizar() {
    TWKZOpenDialogBox dialogo(this);
    const QFileInfo atual(QDir::fromNativeSeparators(EdArquivo->text().trimmed()));
    if (!EdArquivo->text().trimmed().isEmpty() && QFileInfo(atual.path()).isDir())
        dialogo.InitialDir = atual.path();
    else if (!m_restauracao.PastaPadrao.isEmpty() && QFileInfo(m_restauracao.PastaPadrao).isDir())
        dialogo.InitialDir = m_restauracao.PastaPadrao;
    else
        dialogo.InitialDir = QCoreApplication::applicationDirPath();
    dialogo.Filter = m_situacao.BancoTodo ? QStringLiteral("Cópias de segurança da base de dados (*.cmp)")
                                          : QStringLiteral("Cópias de segurança de declaração (*.dbk)");
    dialogo.FilterIndex = 1;
    dialogo.FileName = atual.fileName();
    if (dialogo.Execute())
        EdArquivo->setText(QDir::toNativeSeparators(dialogo.FileName));
    if (!EdArquivo->text().isEmpty()) {
        const QFileInfo escolhido(QDir::fromNativeSeparators(EdArquivo->text()));
        m_restauracao.PastaPadrao = folders::withoutTrailingSeparator(escolhido.path());
        m_restauracao.ArquivoPadrao = escolhido.fileName();
    }
}

void TFormAssistRestCopSeg::MostraPagina(int id) {
    TFormAssistNovo::MostraPagina(id);
    HabilitaCancelar(true);
    HabilitaVoltar(false);
    HabilitaAvancar(false);
    HabilitaConcluir(false);
    switch (id) {
    case 1:
        HabilitaAvancar(true);
        setWindowTitle(QStringLiteral("Restauração de cópia de segurança"));
        break;
    case 2:
        EdArquivo->setFocus();
        HabilitaVoltar(true);
        HabilitaAvancar(!EdArquivo->text().isEmpty());
        break;
    case 4:
        HabilitaCancelar(false);
        HabilitaConcluir(true);
        Label7->setText(QStringLiteral("Restauração de cópia de segurança efetuada com sucesso."));
        break;
    case 5:
        HabilitaCancelar(false);
        HabilitaConcluir(true);
        Label4->setText(m_restauracao.TextoErro());
        break;
    case 6:
        Label9->setText(
            TRestauracaoCopia::TextoConfirmacao(m_restauracao.QuantidadeAtual, m_restauracao.QuantidadeNova));
        HabilitaAvancar(true);
        break;
    case 7:
        // Half a replacement must not be left behind: no way out until it ends.
        HabilitaCancelar(false);
        break;
    default:
        break;
    }
}

bool TFormAssistRestCopSeg::ExecutaPagina(int id) {
    // Without a readable catalogue only the whole data can come back.
    if (TColecao::FalhaCatalogo()) {
        RBCopDec->setEnabled(false);
        RBCopBanco->setChecked(true);
        Escolheu(true);
        if (id == 1)
            HabilitaAvancar(true);
    }
    switch (id) {
    case 1:
        EdArquivo->clear();
        return true;
    case 2: {
        m_restauracao.SetUmaDeclaracao(!m_situacao.BancoTodo);
        EdArquivo->setText(m_restauracao.Proposta(EdArquivo->text()));
        HabilitaAvancar(!EdArquivo->text().isEmpty());
        EdArquivo->setFocus();
        return true;
    }
    case 3: {
        GaugeTotal->setRange(0, 100);
        GaugeTotal->setValue(0);
        Label2->setText(QStringLiteral("Descompactando cópia de segurança..."));
        Interromper = false;
        m_expandindo = true;
        const bool ok = m_restauracao.Expande([this](int p) {
            GaugeTotal->setValue(p);
            uiHooks().pumpEvents();
        });
        m_expandindo = false;
        m_situacao.QuantidadeAtual = m_restauracao.QuantidadeAtual;
        if (ok)
            GaugeTotal->setValue(100);
        if (!ok)
            Label3->setText(
                m_restauracao.Mensagem.isEmpty()
                    ? QStringLiteral("Nome do arquivo: ") + EdArquivo->text() +
                          (m_restauracao.Causa.isEmpty() ? QString() : u'\n' + m_restauracao.Causa)
                    : m_restauracao.Mensagem);
        return ok;
    }
    case 7: {
        Gauge2->setRange(0, 100);
        Gauge2->setValue(0);
        uiHooks().pumpEvents();
        const bool ok = m_restauracao.Substitui();
        if (ok) {
            Gauge2->setValue(Gauge2->maximum());
        } else {
            Label3->setText(m_restauracao.Mensagem.isEmpty() ? m_restauracao.Causa : m_restauracao.Mensagem);
        }
        return ok;
    }
    default:
        return true;
    }
}

bool TFormAssistRestCopSeg::PodeAvancar(int indice) {
    if (indice != 2 || Motor().Cancelado)
        return true;
    if (EdArquivo->text().isEmpty()) {
        HabilitaAvancar(false);
        return false;
    }
    if (m_restauracao.ValidaOrigem(EdArquivo->text()))
        return true;
    if (m_restauracao.PastaInexistente)
        EdArquivo->clear();
    return false;
}

void ExibeRestauraCopia() {
    TFormAssistRestCopSeg assistente(QApplication::activeWindow());
    assistente.exec();
}

} // namespace zorv
