/*
 * Runs a seven-page wizard that expands a backup archive and puts its contents in place of the
 * current data. The constructor moves the designed panels into the base wizard and registers one
 * state for each page. Control then comes back through three overrides: MostraPagina sets the
 * buttons, ExecutaPagina does the page's work and reports success, and PodeAvancar checks the
 * chosen file. The choice between whole data and one declaration is kept in m_situacao and
 * repeated in m_restauracao, which does the expansion and the replacement. Expansion pumps events,
 * so a cancel can arrive in the middle of it.
 */
#include "shell/ui/TFormAssistRestCopSeg.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "shell/ui/PaginasAssistCopia.h"
#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"
#include "ui_TFormAssistRestCopSeg.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TWKZOpenDialogBox.h"

namespace zorv {

namespace {

constexpr int kAjudaRestCopSeg = 11091;

// Pages, texts, options and gauges in the colours of the backup windows.
QString estiloPaginaRest() {
    // Colours go in by position, from %1 for Fundo to %6 for BarraMedidor, and %2 and %4 are used
    // several times, so inserting a colour means renumbering those after it.
    return QStringLiteral("QFrame[pagina=\"true\"] { background: %1; }"
                          "QLabel { color: %2; font-family: Arial; font-size: 9pt; }"
                          "QRadioButton { color: %2; font-family: Arial; font-size: 9pt; background: %3;"
                          " border: 1px solid %4; padding: 6px; }"
                          "QLineEdit { font-family: Arial; font-size: 9pt; }"
                          "QProgressBar { border: 1px solid %4; background: %5; text-align: center;"
                          " color: %2; font-family: Arial; font-size: 9pt; }"
                          "QProgressBar::chunk { background: %6; }")
        .arg(paleta::Fundo.name(), paleta::Texto.name(), paleta::Painel.name(), paleta::Contorno.name(),
             paleta::FundoMedidor.name(), paleta::BarraMedidor.name());
}

} // namespace

// An injected compactador is held by reference and must outlive the form. m_compactador is
// declared before m_restauracao because the latter is built from it.
TFormAssistRestCopSeg::TFormAssistRestCopSeg(QWidget* parent, ICompactador* compactador,
                                             TRestauracaoCopia::Passos* passos)
    : TFormAssistNovo(parent), m_ui(std::make_unique<Ui::TFormAssistRestCopSeg>()),
      m_compactador(compactador ? *compactador : CompactadorPadrao()), m_restauracao(m_compactador, passos) {
    setObjectName(QStringLiteral("FormAssistRestCopSeg"));
    setWindowTitle(QStringLiteral("Restauração de cópia de segurança"));
    resize(620, 400);
    paleta::PintaFundo(this, paleta::Fundo);
    // The form's pages move into the wizard's stack; the mould goes with the constructor.
    QWidget molde;
    // From here on only widgets inside the seven panels may be reached through m_ui; anything left
    // directly in molde is destroyed when the constructor ends.
    m_ui->setupUi(&molde);
    for (QFrame* p :
         {m_ui->Panel1, m_ui->Panel2, m_ui->Panel3, m_ui->Panel4, m_ui->Panel5, m_ui->Panel6, m_ui->Panel7}) {
        p->setStyleSheet(estiloPaginaRest());
        AdicionaPagina(p);
    }
    // clicked answers the user only, not setChecked, so code that checks a radio button must call
    // Escolheu itself.
    connect(m_ui->RBCopBanco, &QRadioButton::clicked, this, [this] { Escolheu(true); });
    connect(m_ui->RBCopDec, &QRadioButton::clicked, this, [this] { Escolheu(false); });
    // textChanged also fires when code sets or clears the edit; the page test keeps those changes
    // from touching Next while another page is current.
    connect(m_ui->EdArquivo, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (PaginaAtual == 2)
            HabilitaAvancar(!t.isEmpty());
    });
    connect(m_ui->EdArquivo, &QLineEdit::editingFinished, this,
            [this] { m_ui->Label3->setText(QStringLiteral("Nome do arquivo: ") + m_ui->EdArquivo->text()); });
    connect(m_ui->btnLocalizar, &QPushButton::clicked, this, &TFormAssistRestCopSeg::Localizar);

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
    paginascopia::religaCancelar(this, &TFormAssistRestCopSeg::Cancelar);
    // Comes last because the state it runs needs pages, states and cancel wiring in place. Virtual
    // calls made from here reach this class's overrides, not those of a derived class.
    ExecutaEstado();
}

TFormAssistRestCopSeg::~TFormAssistRestCopSeg() {
    // Destroyed while shown, the dialog hides in its base's destructor: the
    // edit's focus-out must not reach the labels m_ui no longer names.
    disconnect(m_ui->EdArquivo, nullptr, this, nullptr);
}

// During an expansion this runs inside Expande, from the events its progress callback pumps. The
// compressor is therefore told to stop first, and Expande returns only after this method has.
void TFormAssistRestCopSeg::Cancelar() {
    if (m_expandindo) {
        Interromper = true;
        m_compactador.Cancela();
    }
    CancelBtnClick();
}

// The same choice is stored twice with opposite sense: BancoTodo true goes with
// SetUmaDeclaracao(false). Change both together, or the file filter and the restoration would
// disagree.
void TFormAssistRestCopSeg::Escolheu(bool bancoTodo) {
    m_situacao.BancoTodo = bancoTodo;
    m_restauracao.SetUmaDeclaracao(!bancoTodo);
    HabilitaAvancar(true);
}

void TFormAssistRestCopSeg::Localizar() {
    TWKZOpenDialogBox dialogo(this);
    const QFileInfo atual(QDir::fromNativeSeparators(m_ui->EdArquivo->text().trimmed()));
    dialogo.InitialDir = m_restauracao.PastaProcura(m_ui->EdArquivo->text());
    dialogo.Filter = m_situacao.BancoTodo ? QStringLiteral("Cópias de segurança da base de dados (*.cmp)")
                                          : QStringLiteral("Cópias de segurança de declaração (*.dbk)");
    dialogo.FilterIndex = 1;
    dialogo.FileName = atual.fileName();
    if (dialogo.Execute())
        m_ui->EdArquivo->setText(QDir::toNativeSeparators(dialogo.FileName));
    // Runs even when the dialog was cancelled, so a typed path is remembered too. On Windows,
    // C:\copias\base.cmp gives the folder C:/copias and the file base.cmp.
    if (!m_ui->EdArquivo->text().isEmpty()) {
        const QFileInfo escolhido(QDir::fromNativeSeparators(m_ui->EdArquivo->text()));
        m_restauracao.PastaPadrao = folders::withoutTrailingSeparator(escolhido.path());
        m_restauracao.ArquivoPadrao = escolhido.fileName();
    }
}

// All buttons are first put in a known state, with only Cancel enabled, and each page then turns
// on what it needs. Page 3 has no case of its own, so during the expansion Cancel is the only way
// out.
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
        m_ui->EdArquivo->setFocus();
        HabilitaVoltar(true);
        HabilitaAvancar(!m_ui->EdArquivo->text().isEmpty());
        break;
    case 4:
        HabilitaCancelar(false);
        HabilitaConcluir(true);
        m_ui->Label7->setText(QStringLiteral("Restauração de cópia de segurança efetuada com sucesso."));
        break;
    case 5:
        HabilitaCancelar(false);
        HabilitaConcluir(true);
        m_ui->Label4->setText(m_restauracao.TextoErro());
        break;
    case 6:
        // The counts are read when the page is shown, so the expansion must have run before this
        // page appears.
        m_ui->Label9->setText(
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
    // Checked on every page, before its work. setChecked emits no clicked signal, hence the direct
    // call to Escolheu.
    if (m_restauracao.SoBancoTodo()) {
        m_ui->RBCopDec->setEnabled(false);
        m_ui->RBCopBanco->setChecked(true);
        Escolheu(true);
        if (id == 1)
            HabilitaAvancar(true);
    }
    switch (id) {
    case 1:
        m_ui->EdArquivo->clear();
        return true;
    case 2: {
        // Page 1 enables Next without waiting for a click, so Escolheu may not have run yet. The
        // mode must be set before Proposta is asked for a file.
        m_restauracao.SetUmaDeclaracao(!m_situacao.BancoTodo);
        m_ui->EdArquivo->setText(m_restauracao.Proposta(m_ui->EdArquivo->text()));
        HabilitaAvancar(!m_ui->EdArquivo->text().isEmpty());
        m_ui->EdArquivo->setFocus();
        return true;
    }
    case 3: {
        m_ui->GaugeTotal->setRange(0, 100);
        m_ui->GaugeTotal->setValue(0);
        m_ui->Label2->setText(QStringLiteral("Descompactando cópia de segurança..."));
        Interromper = false;
        // Set only around Expande: it is how Cancelar knows that there is a compressor to stop.
        m_expandindo = true;
        const bool ok = m_restauracao.Expande([this](int p) {
            m_ui->GaugeTotal->setValue(p);
            uiHooks().pumpEvents();
        });
        m_expandindo = false;
        m_situacao.QuantidadeAtual = m_restauracao.QuantidadeAtual;
        if (ok)
            m_ui->GaugeTotal->setValue(100);
        // Mensagem replaces the whole text when there is one. Otherwise the label names the file
        // and, if Causa is filled, gives it on a second line.
        if (!ok)
            m_ui->Label3->setText(
                m_restauracao.Mensagem.isEmpty()
                    ? QStringLiteral("Nome do arquivo: ") + m_ui->EdArquivo->text() +
                          (m_restauracao.Causa.isEmpty() ? QString() : u'\n' + m_restauracao.Causa)
                    : m_restauracao.Mensagem);
        return ok;
    }
    case 7: {
        m_ui->Gauge2->setRange(0, 100);
        m_ui->Gauge2->setValue(0);
        // Substitui reports no progress, so the page is painted now and the gauge later jumps from
        // 0 to its maximum.
        uiHooks().pumpEvents();
        const bool ok = m_restauracao.Substitui();
        if (ok) {
            m_ui->Gauge2->setValue(m_ui->Gauge2->maximum());
        } else {
            m_ui->Label3->setText(m_restauracao.Mensagem.isEmpty() ? m_restauracao.Causa
                                                                   : m_restauracao.Mensagem);
        }
        return ok;
    }
    default:
        return true;
    }
}

bool TFormAssistRestCopSeg::PodeAvancar(int indice) {
    // Only page 2 has something to check, and a cancelled wizard must not be held back by a bad
    // path.
    if (indice != 2 || Motor().Cancelado)
        return true;
    if (m_ui->EdArquivo->text().isEmpty()) {
        HabilitaAvancar(false);
        return false;
    }
    if (m_restauracao.ValidaOrigem(m_ui->EdArquivo->text()))
        return true;
    // A path in a missing folder is dropped; after another refusal the text stays, so the user can
    // correct it.
    if (m_restauracao.PastaInexistente)
        m_ui->EdArquivo->clear();
    return false;
}

void ExibeRestauraCopia() {
    TFormAssistRestCopSeg assistente(QApplication::activeWindow());
    assistente.exec();
}

} // namespace zorv
