#include "shell/ui/TFoCalcula.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QDrag>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "widgets/TArrastoMonetario.h"
#include "shell/TRegrasCalcula.h"
#include "widgets/CoresWindows.h"
#include "widgets/TCLEDLabel.h"

namespace zorv {

namespace {

QPointer<TFoCalcula> g_aberta;

const QColor kJanela(242, 242, 242);
const QColor kBorda(185, 208, 222);
const QColor kPainel(223, 232, 237);
const QColor kTexto(82, 82, 82);

QString rgb(const QColor& c) {
    return c.name(QColor::HexRgb);
}

QWidget* formPrincipal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("zorv::TZorv2013"))
            return w;
    return nullptr;
}

// The widget under a click that takes drops: the one clicked or a parent.
QWidget* alvoDoSoltar(QWidget* w) {
    while (w && !w->acceptDrops())
        w = w->parentWidget();
    return w;
}

} // namespace

// The drag that "&Transportar" starts: it follows no button held down, so it
// ends at the next click, on the control clicked, as a drop there.
class TFoCalcula::Transporte : public QObject {
public:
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
        if (m_terminado)
            return false;
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
            termina();
            return true;
        }
        if (evento->type() != QEvent::MouseButtonPress)
            return false;
        auto* w = qobject_cast<QWidget*>(objeto);
        if (!w)
            return false;
        const auto* clique = static_cast<QMouseEvent*>(evento);
        if (clique->button() == Qt::LeftButton && w->window() != m_janela)
            solta(w, clique->position().toPoint());
        termina();
        return true;
    }

private:
    void solta(QWidget* clicado, const QPoint& posicao) {
        QWidget* alvo = alvoDoSoltar(clicado);
        if (!alvo || !m_dados)
            return;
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

TFoCalcula::TFoCalcula(QWidget* dono, TRegrasCalcula& calculadora) : QDialog(dono), m_calc(calculadora) {
    setObjectName(QStringLiteral("FoCalcula"));
    setWindowTitle(QStringLiteral("Calculadora"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(255, 348);
    Monta();
    m_calc.AoMudar = [this] { Atualiza(); };
    // Keys reach the window before its controls.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    g_aberta = this;
}

TFoCalcula::~TFoCalcula() {
    m_transporte.reset();
    m_calc.AoMudar = nullptr;
}

TFoCalcula* TFoCalcula::Aberta() {
    return g_aberta;
}

void TFoCalcula::Monta() {
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(12);
    setFont(fonte);
    setStyleSheet(QStringLiteral("QDialog#FoCalcula { background: %1; }"
                                 "QFrame#PaDisplay { background: %2; border: 1px solid %3; }"
                                 "QFrame#PaCasas { background: %2; border: 1px solid %3; }"
                                 "QRadioButton { color: %4; background: transparent; }"
                                 "QTextEdit#MeFita { color: %4; background: white; border: 1px solid %3; }"
                                 "QLabel { color: %4; background: transparent; }"
                                 "QPushButton { color: %4; }")
                      .arg(rgb(kJanela), rgb(kPainel), rgb(kBorda), rgb(kTexto)));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(8, 8, 8, 8);
    raiz->setSpacing(5);

    PaDisplay = new QFrame(this);
    PaDisplay->setObjectName(QStringLiteral("PaDisplay"));
    PaDisplay->setToolTip(QStringLiteral(
        "Clique e arraste com mouse o valor do visor para o campo onde se deseja transportar o valor."));
    PaDisplay->setFixedHeight(58);
    PaDisplay->setAcceptDrops(true);
    auto* display = new QVBoxLayout(PaDisplay);
    display->setContentsMargins(6, 2, 6, 4);
    display->setSpacing(0);
    auto* linhaIndicadores = new QHBoxLayout;
    linhaIndicadores->setSpacing(10);
    static const char* const nomes[5] = {"LbMemoria", "LbSoma", "LbSubtracao", "LbMultiplicacao",
                                         "LbDivisao"};
    static const char* const textos[5] = {"M", "+", "--", "x", "/"};
    QFont negrito = fonte;
    negrito.setBold(true);
    for (int i = 0; i < 5; ++i) {
        m_indicadores[i] = new QLabel(QString::fromLatin1(textos[i]), PaDisplay);
        m_indicadores[i]->setObjectName(QString::fromLatin1(nomes[i]));
        m_indicadores[i]->setFont(negrito);
        m_indicadores[i]->setFixedWidth(18);
        linhaIndicadores->addWidget(m_indicadores[i]);
    }
    linhaIndicadores->addStretch(1);
    display->addLayout(linhaIndicadores);
    LlDisplay = new TCLEDLabel(PaDisplay);
    LlDisplay->setObjectName(QStringLiteral("LlDisplay"));
    LlDisplay->setFixedSize(209, 30);
    LlDisplay->SetBackGroundColor(kPainel);
    LlDisplay->SetOffColor(kPainel);
    LlDisplay->SetOnColor(kTexto);
    LlDisplay->setAcceptDrops(true);
    display->addWidget(LlDisplay, 0, Qt::AlignRight);
    raiz->addWidget(PaDisplay);

    MeFita = new QTextEdit(this);
    MeFita->setObjectName(QStringLiteral("MeFita"));
    MeFita->setReadOnly(true);
    MeFita->setFocusPolicy(Qt::NoFocus);
    MeFita->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MeFita->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MeFita->setFixedHeight(66);
    raiz->addWidget(MeFita);

    auto* paCasas = new QFrame(this);
    paCasas->setObjectName(QStringLiteral("PaCasas"));
    auto* casas = new QHBoxLayout(paCasas);
    casas->setContentsMargins(6, 1, 6, 1);
    static const char* const nomesCasas[3] = {"RbDuasCasas", "RbQuatroCasas", "RbLivre"};
    static const char* const textosCasas[3] = {"0,00", "0,0000", "&Livre"};
    auto* grupo = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_casas[i] = new QRadioButton(QString::fromLatin1(textosCasas[i]), paCasas);
        m_casas[i]->setObjectName(QString::fromLatin1(nomesCasas[i]));
        m_casas[i]->setFocusPolicy(Qt::NoFocus);
        grupo->addButton(m_casas[i], i);
        casas->addWidget(m_casas[i]);
    }
    m_casas[int(m_calc.GetCasas())]->setChecked(true);
    connect(grupo, &QButtonGroup::idClicked, this, [this](int id) {
        m_calc.SetCasas(id == 0   ? TRegrasCalcula::Casas::Duas
                        : id == 1 ? TRegrasCalcula::Casas::Quatro
                                  : TRegrasCalcula::Casas::Livre);
    });
    raiz->addWidget(paCasas);

    auto* teclas = new QGridLayout;
    teclas->setSpacing(4);
    auto botao = [this, teclas](const QString& texto, const char* nome, int linha, int coluna, int linhas,
                                int colunas, auto acao) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(b, &QPushButton::clicked, this, acao);
        teclas->addWidget(b, linha, coluna, linhas, colunas);
        return b;
    };
    // The operator is the first character of its caption, a memory command the second.
    auto operacao = [this](QPushButton* b) { m_calc.Operacao(b->text().at(0)); };
    auto memoria = [this](QPushButton* b) { m_calc.OperacaoMemoria(b->text().at(1)); };
    botao(QStringLiteral("MC"), "BtLimpaMemoria", 0, 0, 1, 1, [this] { m_calc.LimpaMemoria(); });
    botao(QStringLiteral("MR"), "BtRecuperaMemoria", 0, 1, 1, 1, [this] { m_calc.RecuperaMemoria(); });
    QPushButton* mMais = botao(QStringLiteral("M+"), "BtMemoriaMais", 0, 2, 1, 1, [] {});
    QPushButton* mMenos = botao(QStringLiteral("M--"), "BtMemoriaMenos", 0, 3, 1, 1, [] {});
    connect(mMais, &QPushButton::clicked, this, [memoria, mMais] { memoria(mMais); });
    connect(mMenos, &QPushButton::clicked, this, [memoria, mMenos] { memoria(mMenos); });
    botao(QStringLiteral("AC"), "BtLimpaTudo", 0, 4, 1, 1, [this] { m_calc.LimpaTudo(); });
    static const int posicoes[10][2] = {{4, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 0},
                                        {2, 1}, {2, 2}, {1, 0}, {1, 1}, {1, 2}};
    for (int d = 0; d < 10; ++d) {
        const QByteArray nome = "Bt" + QByteArray::number(d);
        QPushButton* b = botao(QString::number(d), nome.constData(), posicoes[d][0], posicoes[d][1], 1,
                               d == 0 ? 2 : 1, [] {});
        b->setProperty("Tag", d);
        connect(b, &QPushButton::clicked, this, [this, b] { m_calc.Numero(b->property("Tag").toInt()); });
    }
    botao(QStringLiteral(","), "BtVirgula", 4, 2, 1, 1, [this] { m_calc.Virgula(); });
    struct Op {
        const char* texto;
        const char* nome;
        int linha;
        int coluna;
    };
    static const Op ops[] = {{"/", "BtDivisao", 1, 3},
                             {"x", "BtMultiplicacao", 2, 3},
                             {"--", "BtSubtracao", 3, 3},
                             {"+", "BtSoma", 4, 3}};
    for (const Op& o : ops) {
        QPushButton* b = botao(QString::fromLatin1(o.texto), o.nome, o.linha, o.coluna, 1, 1, [] {});
        connect(b, &QPushButton::clicked, this, [operacao, b] { operacao(b); });
    }
    botao(QStringLiteral("CE"), "BtLimpa", 1, 4, 1, 1, [this] { m_calc.Limpa(); });
    botao(QStringLiteral("+/--"), "BtTrocaSinal", 2, 4, 1, 1, [this] { m_calc.TrocaSinal(); });
    botao(QStringLiteral("="), "BtResultado", 3, 4, 2, 1, [this] { m_calc.Resultado(); });
    BtTransportar =
        botao(QStringLiteral("&Transportar"), "BtTransportar", 5, 0, 1, 5, [this] { BtTransportarClick(); });
    BtTransportar->setToolTip(QStringLiteral(
        "Após acionar este botão, clique no campo para onde o valor do visor deve ser transportado."));
    raiz->addLayout(teclas, 1);
}

void TFoCalcula::Atualiza() {
    LlDisplay->SetText(m_calc.Visor());
    LlDisplay->SetOnColor(m_calc.CorVisor() == TRegrasCalcula::Cor::Vermelha ? QColor(Qt::red)
                                                                             : QColor(Qt::black));
    LlDisplay->SetErro(m_calc.Erro());
    if (!m_calc.Erro())
        LlDisplay->update();
    for (int i = 0; i < 5; ++i)
        m_indicadores[i]->setVisible(m_calc.IndicadorVisivel(TRegrasCalcula::Indicador(i)));
    const QStringList& fita = m_calc.Fita();
    if (m_linhasFita < fita.size()) {
        QTextCursor c(MeFita->document());
        c.movePosition(QTextCursor::End);
        QTextBlockFormat direita;
        direita.setAlignment(Qt::AlignRight);
        for (; m_linhasFita < fita.size(); ++m_linhasFita) {
            if (m_linhasFita == 0 && MeFita->document()->isEmpty())
                c.setBlockFormat(direita);
            else
                c.insertBlock(direita);
            c.insertText(fita.at(m_linhasFita));
        }
        MeFita->verticalScrollBar()->setValue(MeFita->verticalScrollBar()->maximum());
    }
}

void TFoCalcula::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (!m_primeiraExibicao)
        return;
    m_primeiraExibicao = false;
    m_calc.Mostra();
    // The digits in the window's text colour until the next display.
    LlDisplay->SetOnColor(kTexto);
    if (QWidget* dono = parentWidget()) {
        const QRect area = dono->frameGeometry();
        move(area.left() + (area.width() - frameGeometry().width()) / 2,
             area.top() + (area.height() - frameGeometry().height()) / 2);
    }
}

void TFoCalcula::closeEvent(QCloseEvent* evento) {
    m_transporte.reset();
    if (g_aberta == this)
        g_aberta = nullptr;
    m_calc.AoMudar = nullptr;
    evento->accept();
}

// ---- Keys ---------------------------------------------------------------------------------------

bool TFoCalcula::TeclaPressionada(QKeyEvent* tecla) {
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

    const bool noVisor =
        objeto == PaDisplay || objeto == LlDisplay ||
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
        if (qMax(qAbs(d.x()), qAbs(d.y())) >= DistanciaArrasto) {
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
        if (objeto != PaDisplay && objeto != LlDisplay)
            break;
        auto* d = static_cast<QDragMoveEvent*>(evento);
        auto* origem = qobject_cast<QWidget*>(d->source());
        if (AceitaArrasto(d->mimeData()) && !(origem && origem->window() == this))
            d->acceptProposedAction();
        else
            d->ignore();
        return true;
    }
    case QEvent::Drop: {
        if (objeto != PaDisplay && objeto != LlDisplay)
            break;
        auto* d = static_cast<QDropEvent*>(evento);
        auto* origem = qobject_cast<QWidget*>(d->source());
        if (!(origem && origem->window() == this) && SoltaArrasto(d->mimeData())) {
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
    if (!TArrastoMonetario::LeMonetario(dados, cru) || !TRegrasCalcula::ValorDoTexto(cru, valor))
        return false;
    m_calc.RecebeValor(valor);
    return true;
}

void TFoCalcula::ExecutaArrasto(QMimeData* dados) {
    auto* arrasto = new QDrag(LlDisplay);
    arrasto->setMimeData(dados);
    arrasto->exec(Qt::CopyAction);
}

void TFoCalcula::BtTransportarClick() {
    m_transporte.reset();
    QMimeData* dados = DadosArrasto();
    if (!dados)
        return;
    m_transporte = std::make_unique<Transporte>(this, dados);
}

void TFoCalcula::FimTransporte() {
    m_transporte.reset();
}

void ExibeCalculadora() {
    if (g_aberta)
        return;
    auto* janela = new TFoCalcula(formPrincipal(), TRegrasCalcula::Instancia());
    janela->show();
}

} // namespace zorv
