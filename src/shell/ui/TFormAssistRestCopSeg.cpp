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
#include "widgets/TWKZOpenDialogBox.h"

namespace zorv {

namespace {

using namespace paginascopia;

constexpr int kAjudaRestCopSeg = 11091;

// Pages, framed areas, texts and gauges in the colours of the backup windows.
QString estiloPaginaRest() {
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

} // namespace

TFormAssistRestCopSeg::TFormAssistRestCopSeg(QWidget* parent, ICompactador* compactador,
                                             TRestauracaoCopia::Passos* passos)
    : TFormAssistNovo(parent), m_compactador(compactador ? *compactador : CompactadorPadrao()),
      m_restauracao(m_compactador, passos) {
    preparaJanela(this, QStringLiteral("FormAssistRestCopSeg"),
                  QStringLiteral("Restauração de cópia de segurança"));

    QVBoxLayout* l = nullptr;
    QFrame* p1 = pagina(1, l, estiloPaginaRest());
    opcoes(l, p1, QStringLiteral("Restauração de Cópia de Segurança do Banco de Dados"),
           QStringLiteral("Restauração de Cópia de Segurança de uma Declaração"), RBCopBanco, RBCopDec);
    l->addSpacing(12);
    l->addWidget(rotulo(QStringLiteral("A restauração substitui os dados anteriores."), p1));
    l->addWidget(rotulo(
        QStringLiteral("Não utilize cópia de segurança gravada pelos programas anos anteriores."), p1));
    l->addStretch(1);
    AdicionaPagina(p1);
    connect(RBCopBanco, &QRadioButton::clicked, this, [this] { Escolheu(true); });
    connect(RBCopDec, &QRadioButton::clicked, this, [this] { Escolheu(false); });

    const PaginaArquivo p2 = paginaDeArquivo(2, estiloPaginaRest());
    EdArquivo = p2.arquivo;
    p2.localizar->setAutoDefault(false);
    AdicionaPagina(p2.pagina);
    connect(EdArquivo, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (PaginaAtual == 2)
            HabilitaAvancar(!t.isEmpty());
    });
    connect(EdArquivo, &QLineEdit::editingFinished, this,
            [this] { Label3->setText(QStringLiteral("Nome do arquivo: ") + EdArquivo->text()); });
    connect(p2.localizar, &QPushButton::clicked, this, &TFormAssistRestCopSeg::Localizar);

    const PaginaMedidor p3 =
        paginaDeMedidor(3, estiloPaginaRest(), {}, QStringLiteral("Label2"), QStringLiteral("GaugeTotal"));
    Label2 = p3.rotulo;
    GaugeTotal = p3.medidor;
    AdicionaPagina(p3.pagina);
    AdicionaPagina(paginaDeRotulo(4, estiloPaginaRest(), QStringLiteral("Label7"), Label7));

    QFrame* p5 = pagina(5, l, estiloPaginaRest());
    Label4 = rotulo(QStringLiteral("Houve um erro na restauração da cópia de segurança."), p5,
                    QStringLiteral("Label4"));
    Label3 = rotulo(QString(), p5, QStringLiteral("Label3"));
    l->addWidget(Label4);
    l->addWidget(Label3);
    l->addStretch(1);
    AdicionaPagina(p5);

    AdicionaPagina(paginaDeRotulo(6, estiloPaginaRest(), QStringLiteral("Label9"), Label9));
    const PaginaMedidor p7 =
        paginaDeMedidor(7, estiloPaginaRest(), QStringLiteral("Atualizando arquivos de dados..."), {},
                        QStringLiteral("Gauge2"));
    Gauge2 = p7.medidor;
    AdicionaPagina(p7.pagina);

    using namespace AssistCopia;
    AdicionaEstado(std::make_unique<TEstadoRCS1>(&Motor(), 1, m_situacao));
    AdicionaEstado(std::make_unique<TEstadoRCS2>(&Motor(), 2, m_situacao));
    AdicionaEstado(std::make_unique<TEstadoRCS3>(&Motor(), 3, m_situacao));
    AdicionaEstado(std::make_unique<TEstadoRCS4>(&Motor(), 4, m_situacao));
    AdicionaEstado(std::make_unique<TEstadoRCS5>(&Motor(), 5, m_situacao));
    AdicionaEstado(std::make_unique<TEstadoRCS6>(&Motor(), 6, m_situacao));
    AdicionaEstado(std::make_unique<TEstadoRCS7>(&Motor(), 7, m_situacao));
    SetContextoAjuda(kAjudaRestCopSeg);

    // Cancel while expanding stops the expansion before the wizard ends.
    religaCancelar(this, &TFormAssistRestCopSeg::Cancelar);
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
