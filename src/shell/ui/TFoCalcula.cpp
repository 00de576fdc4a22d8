/*
 * Puts a calculator window over a separate set of rules that does the arithmetic. Buttons and keys
 * are turned into calls on the rules, and the rules call back through AoMudar, which makes
 * Atualiza redraw the display, the marks and the tape. An event filter on the window and its
 * controls takes the keys first and handles mouse drags and drops on the display. An amount can
 * also leave through Transporte, which waits for a click elsewhere and plays it as a drop. The
 * rules may outlive the window, so the callback has to be cleared when it goes.
 */
#include "shell/ui/TFoCalcula.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDrag>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTimer>

#include "shell/TRegrasCalcula.h"
#include "ui_TFoCalcula.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TArrastoMonetario.h"
#include "widgets/TCLEDLabel.h"
#include "widgets/JanelaAberta.h"

namespace zorv {

namespace {

// Style sheets take colours as text; alpha is written as 0 to 255, so opaque white becomes
// rgba(255, 255, 255, 255).
QString css(const QColor& c) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// The minus keys show the minus sign; the rules take the hyphen.
QChar sinalDaTecla(QChar c) {
    return c == QChar(0x2212) ? QChar(u'-') : c;
}

// Finds the main window by class name through the meta-object, so its type need not be known here.
// Returns null when there is none, and the calculator then opens without a parent.
QWidget* formPrincipal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("zorv::TZorv2013"))
            return w;
    return nullptr;
}

// The widget under a click that takes drops: the one clicked or a parent.
QWidget* alvoDoSoltar(QWidget* w) {
    // A child that takes no drops passes them to its nearest ancestor that does; null means that
    // nothing up to the window takes them.
    while (w && !w->acceptDrops())
        w = w->parentWidget();
    return w;
}

} // namespace

// The drag that "&Transportar" starts: it follows no button held down, so it
// ends at the next click, on the control clicked, as a drop there.
class TFoCalcula::Transporte : public QObject {
public:
    // Takes ownership of the data. The filter sits on the application, because the awaited click
    // lands in other windows. The override cursor is a stack, so this push must be matched by the
    // one pop in the destructor.
    Transporte(TFoCalcula* janela, QMimeData* dados) : m_janela(janela), m_dados(dados) {
        qApp->installEventFilter(this);
        QGuiApplication::setOverrideCursor(Qt::DragCopyCursor);
    }
    ~Transporte() override {
        qApp->removeEventFilter(this);
        QGuiApplication::restoreOverrideCursor();
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // The object stays alive for a moment after it has finished, until the timer fires;
        // meanwhile events must pass untouched.
        if (m_terminado)
            return false;
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
            termina();
            return true;
        }
        if (evento->type() != QEvent::MouseButtonPress)
            return false;
        // A press can reach the filter first for the native window object, which is no widget. It
        // is let through, so that it arrives again for the widget under the pointer.
        auto* w = qobject_cast<QWidget*>(objeto);
        if (!w)
            return false;
        const auto* clique = static_cast<QMouseEvent*>(evento);
        // A click inside the calculator, or with another button, just ends the transport.
        if (clique->button() == Qt::LeftButton && w->window() != m_janela)
            solta(w, clique->position().toPoint());
        termina();
        // The click is consumed, so the control gets the drop but not an ordinary press as well.
        return true;
    }

private:
    // Plays a whole drag for the target: enter, move, drop. It stops at the first event the target
    // does not accept, so a control that refuses the amount never sees the drop. The events only
    // point at the data, which stays owned by this object.
    void solta(QWidget* clicado, const QPoint& posicao) {
        QWidget* alvo = alvoDoSoltar(clicado);
        if (!alvo || !m_dados)
            return;
        // The position belongs to the clicked widget, but the target may be its ancestor: a click
        // at (5, 5) in a child placed at (30, 10) becomes (35, 15) in the parent.
        const QPoint ponto = clicado->mapTo(alvo->window(), posicao);
        const QPoint local = alvo->mapFrom(alvo->window(), ponto);
        QDragEnterEvent entra(local, Qt::CopyAction, m_dados.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(alvo, &entra);
        if (!entra.isAccepted())
            return;
        QDragMoveEvent move(local, Qt::CopyAction, m_dados.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(alvo, &move);
        if (!move.isAccepted())
            return;
        QDropEvent solta(local, Qt::CopyAction, m_dados.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(alvo, &solta);
    }
    void termina() {
        m_terminado = true;
        // Not from inside the filter that is running.
        QTimer::singleShot(0, m_janela, [janela = m_janela] { janela->FimTransporte(); });
    }

    TFoCalcula* m_janela;
    std::unique_ptr<QMimeData> m_dados;
    bool m_terminado = false;
};

// The window deletes itself on close, so it must be created with new. The rules are held by
// reference and must outlive it, unless the shared_ptr constructor is used.
TFoCalcula::TFoCalcula(QWidget* dono, TRegrasCalcula& calculadora)
    : QDialog(dono), m_ui(std::make_unique<Ui::TFoCalcula>()), m_calc(calculadora) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
    Prepara();
    // The callback captures this window, so closeEvent and the destructor both clear it; a change
    // in the rules would otherwise call into a destroyed window.
    m_calc.AoMudar = [this] { Atualiza(); };
    // Keys reach the window before its controls.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// The pointer is dereferenced before it is stored, so it must not be null. The parameter keeps the
// rules alive until m_posse takes over.
TFoCalcula::TFoCalcula(QWidget* dono, std::shared_ptr<TRegrasCalcula> calculadora)
    : TFoCalcula(dono, *calculadora) {
    m_posse = std::move(calculadora);
}

// The transport ends first, while the window it points to still exists. m_posse is released only
// after this body, so m_calc is still valid here even when the window holds the last reference.
TFoCalcula::~TFoCalcula() {
    m_transporte.reset();
    m_calc.AoMudar = nullptr;
}

void TFoCalcula::Prepara() {
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(12);
    setFont(fonte);
    setStyleSheet(QStringLiteral("QDialog#FoCalcula { background: %1; }"
                                 "QFrame#PaDisplay { background: %2; border: 1px solid %3; }"
                                 "QFrame#PaCasas { background: %2; border: 1px solid %3; }"
                                 "QRadioButton { color: %4; background: %6; }"
                                 "QTextEdit#MeFita { color: %4; background: %5; border: 1px solid %3; }"
                                 "QLabel { color: %4; background: %6; }"
                                 "QPushButton { color: %4; }")
                      .arg(css(paleta::Fundo), css(paleta::Painel), css(paleta::Contorno), css(paleta::Texto),
                           css(paleta::FitaCalculadora), css(paleta::FundoTransparente)));
    m_ui->LlDisplay->SetBackGroundColor(paleta::Painel);
    m_ui->LlDisplay->SetOffColor(paleta::Painel);
    m_ui->LlDisplay->SetOnColor(paleta::Texto);
    // Atualiza pairs position i with Indicador(i), so a different order here would light the wrong
    // marks.
    QLabel* const indicadores[] = {m_ui->LbMemoria, m_ui->LbSoma, m_ui->LbSubtracao, m_ui->LbMultiplicacao,
                                   m_ui->LbDivisao};
    std::copy(std::begin(indicadores), std::end(indicadores), m_indicadores);

    // The two arrays run in parallel: a button and its value share an index.
    QRadioButton* const casas[] = {m_ui->RbDuasCasas, m_ui->RbQuatroCasas, m_ui->RbLivre};
    const TRegrasCalcula::Casas valores[] = {TRegrasCalcula::Casas::Duas, TRegrasCalcula::Casas::Quatro,
                                             TRegrasCalcula::Casas::Livre};
    for (int i = 0; i < 3; ++i) {
        // Uses clicked rather than toggled, so the preselection below does not call SetCasas
        // again.
        connect(casas[i], &QRadioButton::clicked, this,
                [this, valor = valores[i]] { m_calc.SetCasas(valor); });
        if (m_calc.GetCasas() == valores[i])
            casas[i]->setChecked(true);
    }

    const auto liga = [this](QPushButton* b, auto acao) { connect(b, &QPushButton::clicked, this, acao); };
    liga(m_ui->BtLimpaMemoria, [this] { m_calc.LimpaMemoria(); });
    liga(m_ui->BtRecuperaMemoria, [this] { m_calc.RecuperaMemoria(); });
    // A memory command is the second character of its caption, an operator the first; a digit is its Tag.
    for (QPushButton* b : {m_ui->BtMemoriaMais, m_ui->BtMemoriaMenos})
        liga(b, [this, b] { m_calc.OperacaoMemoria(sinalDaTecla(b->text().at(1))); });
    liga(m_ui->BtLimpaTudo, [this] { m_calc.LimpaTudo(); });
    // A button without the Tag property would enter 0, because an invalid property converts to 0.
    for (QPushButton* b : {m_ui->Bt0, m_ui->Bt1, m_ui->Bt2, m_ui->Bt3, m_ui->Bt4, m_ui->Bt5, m_ui->Bt6,
                           m_ui->Bt7, m_ui->Bt8, m_ui->Bt9})
        liga(b, [this, b] { m_calc.Numero(b->property("Tag").toInt()); });
    liga(m_ui->BtVirgula, [this] { m_calc.Virgula(); });
    // These captions double as commands: changing one changes what is sent, and an empty one would
    // break at(0). A caption of U+2212 is sent as a hyphen.
    for (QPushButton* b : {m_ui->BtDivisao, m_ui->BtMultiplicacao, m_ui->BtSubtracao, m_ui->BtSoma})
        liga(b, [this, b] { m_calc.Operacao(sinalDaTecla(b->text().at(0))); });
    liga(m_ui->BtLimpa, [this] { m_calc.Limpa(); });
    liga(m_ui->BtTrocaSinal, [this] { m_calc.TrocaSinal(); });
    liga(m_ui->BtResultado, [this] { m_calc.Resultado(); });
    liga(m_ui->BtTransportar, [this] { BtTransportarClick(); });
}

void TFoCalcula::Atualiza() {
    m_ui->LlDisplay->SetText(m_calc.Visor());
    m_ui->LlDisplay->SetOnColor(m_calc.CorVisor() == TRegrasCalcula::Cor::Vermelha
                                    ? paleta::VisorNegativo
                                    : paleta::VisorCalculadora);
    m_ui->LlDisplay->SetErro(m_calc.Erro());
    if (!m_calc.Erro())
        m_ui->LlDisplay->update();
    for (int i = 0; i < 5; ++i)
        m_indicadores[i]->setVisible(m_calc.IndicadorVisivel(TRegrasCalcula::Indicador(i)));
    const QStringList& fita = m_calc.Fita();
    if (m_linhasFita < fita.size()) {
        QTextCursor c(m_ui->MeFita->document());
        c.movePosition(QTextCursor::End);
        QTextBlockFormat direita;
        direita.setAlignment(Qt::AlignRight);
        for (; m_linhasFita < fita.size(); ++m_linhasFita) {
            // An empty document already has one block. The first line uses it, since inserting
            // another would leave a blank line on top.
            if (m_linhasFita == 0 && m_ui->MeFita->document()->isEmpty())
                c.setBlockFormat(direita);
            else
                c.insertBlock(direita);
            c.insertText(fita.at(m_linhasFita));
        }
        // Keeps the newest line in view.
        m_ui->MeFita->verticalScrollBar()->setValue(m_ui->MeFita->verticalScrollBar()->maximum());
    }
}

void TFoCalcula::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Runs once per window, so showing it again keeps the place the user moved it to.
    if (!m_primeiraExibicao)
        return;
    m_primeiraExibicao = false;
    m_calc.Mostra();
    // The digits in the window's text colour until the next display.
    m_ui->LlDisplay->SetOnColor(paleta::Texto);
    if (QWidget* dono = parentWidget()) {
        // Centres over the parent by frame size: a parent at 100 and 1000 wide puts a 300-wide
        // window at 100 + 700 / 2 = 450.
        const QRect area = dono->frameGeometry();
        move(area.left() + (area.width() - frameGeometry().width()) / 2,
             area.top() + (area.height() - frameGeometry().height()) / 2);
    }
}

// Ends what still ties the window to the rest of the program. Deletion comes later, so the
// callback is cleared now to keep changes in the rules from reaching a closed window.
void TFoCalcula::closeEvent(QCloseEvent* evento) {
    m_transporte.reset();
    // Closed, it waits for its deletion: a new one may open meanwhile.
    EncerraJanela(*this);
    m_calc.AoMudar = nullptr;
    evento->accept();
}

// ---- Keys ---------------------------------------------------------------------------------------

bool TFoCalcula::TeclaPressionada(QKeyEvent* tecla) {
    // Returning false hands the key back to the dialog. Ctrl combinations other than C and V, and
    // all Alt combinations without Ctrl, go that way.
    if (tecla->modifiers() & Qt::ControlModifier) {
        if (tecla->key() == Qt::Key_C) {
            QApplication::clipboard()->setText(m_calc.Entrada());
            return true;
        }
        if (tecla->key() == Qt::Key_V) {
            m_calc.Cola(QApplication::clipboard()->text());
            return true;
        }
        return false;
    }
    if (tecla->modifiers() & Qt::AltModifier)
        return false;
    switch (tecla->key()) {
    case Qt::Key_Backspace:
        m_calc.Tecla(u'\b');
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_calc.Tecla(u'\r');
        return true;
    case Qt::Key_Escape:
        // Never closes the window: it clears.
        m_calc.Tecla(QChar(0x1B));
        return true;
    default:
        break;
    }
    // Keys without text, such as arrows, are left to the dialog. A key with one character is
    // consumed whatever the rules make of it, so Space does not press the focused button.
    const QString texto = tecla->text();
    if (texto.size() != 1)
        return false;
    m_calc.Tecla(texto.at(0));
    return true;
}

bool TFoCalcula::eventFilter(QObject* objeto, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w || w->window() != this)
        return QDialog::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::ShortcutOverride: {
        // Ctrl+C and Ctrl+V are the calculator's, whatever is focused.
        auto* k = static_cast<QKeyEvent*>(evento);
        if ((k->modifiers() & Qt::ControlModifier) && (k->key() == Qt::Key_C || k->key() == Qt::Key_V)) {
            // Accepting the override makes Qt deliver the combination as a key press, which
            // TeclaPressionada handles, instead of firing a shortcut.
            evento->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        if (TeclaPressionada(static_cast<QKeyEvent*>(evento)))
            return true;
        break;
    default:
        break;
    }

    // A drag may start on the frame, the digits or any of the marks; drops are handled further
    // down for the frame and the digits only.
    const bool noVisor =
        objeto == m_ui->PaDisplay || objeto == m_ui->LlDisplay ||
        std::find(std::begin(m_indicadores), std::end(m_indicadores), objeto) != std::end(m_indicadores);
    if (!noVisor)
        return QDialog::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(evento);
        if (m->button() == Qt::LeftButton) {
            m_arrastoArmado = true;
            m_inicioArrasto = m->globalPosition().toPoint();
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        if (!m_arrastoArmado)
            break;
        auto* m = static_cast<QMouseEvent*>(evento);
        const QPoint d = m->globalPosition().toPoint() - m_inicioArrasto;
        // The larger of the two offsets counts: a move of (12, 20) starts a drag, while (15, 15)
        // does not.
        if (qMax(qAbs(d.x()), qAbs(d.y())) >= DistanciaArrasto) {
            // Disarmed before the drag runs, because exec blocks and the release may end the drag
            // without reaching this filter.
            m_arrastoArmado = false;
            if (QMimeData* dados = DadosArrasto())
                ExecutaArrasto(dados);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_arrastoArmado) {
            m_arrastoArmado = false;
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        if (objeto != m_ui->PaDisplay && objeto != m_ui->LlDisplay)
            break;
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* d = static_cast<QDragMoveEvent*>(evento);
        // The source is null for a drag from another program, which is allowed; only drags from
        // this same window are refused.
        auto* origem = qobject_cast<QWidget*>(d->source());
        if (AceitaArrasto(d->mimeData()) && !(origem && origem->window() == this))
            d->acceptProposedAction();
        else
            d->ignore();
        return true;
    }
    case QEvent::Drop: {
        if (objeto != m_ui->PaDisplay && objeto != m_ui->LlDisplay)
            break;
        auto* d = static_cast<QDropEvent*>(evento);
        auto* origem = qobject_cast<QWidget*>(d->source());
        if (!(origem && origem->window() == this) && SoltaArrasto(d->mimeData())) {
            // Always a copy, so the source is not told to remove its amount.
            d->setDropAction(Qt::CopyAction);
            d->accept();
        } else {
            d->ignore();
        }
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---- Drags ----------------------------------------------------------------------------------------

QMimeData* TFoCalcula::DadosArrasto() const {
    // The number is parsed only to check it; the entry's own text is what travels. The caller
    // takes over the returned data and passes it to a QDrag or a Transporte.
    long double valor = 0;
    if (!TRegrasCalcula::ValorDoTexto(m_calc.Entrada(), valor) || valor < 0)
        return nullptr;
    return TArrastoMonetario::CriaMime(m_calc.Entrada());
}

bool TFoCalcula::AceitaArrasto(const QMimeData* dados) const {
    return TArrastoMonetario::TemMonetario(dados);
}

bool TFoCalcula::SoltaArrasto(const QMimeData* dados) {
    QString cru;
    long double valor = 0;
    // Both conversions must succeed before the rules are touched, so unusable data leaves the
    // calculation as it was.
    if (!TArrastoMonetario::LeMonetario(dados, cru) || !TRegrasCalcula::ValorDoTexto(cru, valor))
        return false;
    m_calc.RecebeValor(valor);
    return true;
}

void TFoCalcula::ExecutaArrasto(QMimeData* dados) {
    // The QDrag takes ownership of the data, and Qt disposes of the QDrag after the drop, so
    // neither is deleted here.
    auto* arrasto = new QDrag(m_ui->LlDisplay);
    arrasto->setMimeData(dados);
    arrasto->exec(Qt::CopyAction);
}

void TFoCalcula::BtTransportarClick() {
    // The old transport must go before the new one is built. Replaced by assignment alone, its
    // destructor would run last and pop the new one's cursor. A pending transport therefore ends
    // even when the entry has no amount to carry.
    m_transporte.reset();
    QMimeData* dados = DadosArrasto();
    if (!dados)
        return;
    m_transporte = std::make_unique<Transporte>(this, dados);
}

// Called from the timer, once the transport's filter has returned. It does nothing if closing the
// window has already ended the transport.
void TFoCalcula::FimTransporte() {
    m_transporte.reset();
}

void ExibeCalculadora(const std::shared_ptr<TRegrasCalcula>& calculadora) {
    if (JanelaAberta<TFoCalcula>())
        return;
    // No one keeps this pointer: the window deletes itself on close and shares ownership of the
    // rules until then.
    auto* janela = new TFoCalcula(formPrincipal(), calculadora);
    janela->show();
}

} // namespace zorv
