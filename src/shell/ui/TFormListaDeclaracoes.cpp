#include "shell/ui/TFormListaDeclaracoes.h"

#include <tuple>

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/TEscolhaDeclaracao.h"
#include "widgets/CoresWindows.h"
#include "widgets/SituacaoDeclaracao.h"
#include "widgets/TZorvButton.h"
#include "widgets/TZorvCustomEdit.h"
#include "shell/ui/TfrmAguarde.h"

namespace zorv {

namespace {

// Bold black text on the current row and the status pictures (1 written for
// delivery, 2 transmitted).
class DelegadoLista : public QStyledItemDelegate {
public:
    DelegadoLista(QTableView* grade, bool negrito)
        : QStyledItemDelegate(grade), m_grade(grade), m_negrito(negrito) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        if (m_negrito && m_grade->currentIndex().row() == indice.row()) {
            o.font.setBold(true);
            o.palette.setColor(QPalette::Text, Qt::black);
            o.palette.setColor(QPalette::HighlightedText, Qt::black);
        }
        QStyledItemDelegate::paint(p, o, indice);
        const int situacao = indice.data(TListaDeclaracoes::PapelSituacao).toInt();
        if (indice.column() == ColunaSituacao(indice))
            DesenhaSituacaoDeclaracao(p, o.rect, situacao);
    }

private:
    static int ColunaSituacao(const QModelIndex& indice) {
        const auto* m = indice.model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral(" "))
                return c;
        return -1;
    }
    QTableView* m_grade;
    bool m_negrito;
};

// The list's own search by the first letters would fight the type-ahead.
class GradeLista : public QTableView {
public:
    using QTableView::QTableView;
    void keyboardSearch(const QString&) override {}
};

TZorvButton* botao(const QString& nome, const QString& texto, QWidget* pai) {
    auto* b = new TZorvButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

QWidget* emPainel(const QString& nome, QWidget* filho, QWidget* pai) {
    if (nome.isEmpty())
        return filho;
    auto* painel = new QFrame(pai);
    painel->setObjectName(nome);
    auto* l = new QHBoxLayout(painel);
    l->setContentsMargins(0, 0, 0, 0);
    filho->setParent(painel);
    l->addWidget(filho);
    return painel;
}

} // namespace

TFormListaDeclaracoes::TFormListaDeclaracoes(QWidget* dono, std::unique_ptr<TListaDeclaracoes> lista,
                                             const Nomes& nomes, const Opcoes& opcoes)
    : QDialog(dono), m_lista(std::move(lista)), m_opcoes(opcoes) {
    m_lista->setParent(nullptr);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(12);
    setFont(fonte);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CorWindows(0xF2F2F2));
    paleta.setColor(QPalette::WindowText, CorWindows(0x525252));
    setPalette(paleta);

    auto* principal = new QVBoxLayout(this);
    m_topo = new QVBoxLayout;
    principal->addLayout(m_topo);

    auto* filtros = new QGridLayout;
    auto rotulo = [this](const QString& nome, const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(nome);
        return l;
    };
    auto edicao = [this](const QString& nome, int maximo, TTipoDeDado tipo, const QString& dica) {
        auto* e = new TZorvCustomEdit(this);
        e->setObjectName(nome);
        e->setMaxLength(maximo);
        e->SetTipoDeDado(tipo);
        e->setToolTip(dica);
        connect(e, &QLineEdit::textChanged, this, &TFormListaDeclaracoes::FiltroAlterado);
        return e;
    };
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("CPF/CNPJ"));
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Nome/Nome empresarial"));
    Label4 = rotulo(QStringLiteral("Label4"), QStringLiteral("Ano-calendário"));
    edtCPFCNPJ = edicao(QStringLiteral("edtCPFCNPJ"), 14, TTipoDeDado::ApenasNumeros,
                        QStringLiteral("Informe CPF/CNPJ completo ou parcial para filtrar declarações"));
    edtNome =
        edicao(QStringLiteral("edtNome"), 150, TTipoDeDado::AlfaNumerico,
               QStringLiteral("Informe nome/nome empresarial completo ou parcial para filtrar declarações"));
    edtAnoCalendario =
        edicao(QStringLiteral("edtAnoCalendario"), 4, TTipoDeDado::ApenasNumeros,
               QStringLiteral("Informe ano-calendário completo ou parcial para filtrar declarações"));
    Label2->setBuddy(edtCPFCNPJ);
    Label3->setBuddy(edtNome);
    Label4->setBuddy(edtAnoCalendario);
    filtros->addWidget(Label2, 0, 0);
    filtros->addWidget(Label3, 0, 1);
    filtros->addWidget(Label4, 0, 2);
    filtros->addWidget(edtCPFCNPJ, 1, 0);
    filtros->addWidget(edtNome, 1, 1);
    filtros->addWidget(edtAnoCalendario, 1, 2);
    filtros->setColumnStretch(1, 1);
    const int largura = fontMetrics().averageCharWidth();
    edtCPFCNPJ->setMinimumWidth(largura * 16);
    edtAnoCalendario->setMaximumWidth(largura * 9);
    principal->addLayout(filtros);

    m_grade = new GradeLista(this);
    m_grade->setObjectName(nomes.grade);
    m_grade->setModel(m_lista.get());
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->setTabKeyNavigation(false);
    m_grade->setWordWrap(false);
    m_grade->verticalHeader()->setDefaultSectionSize(m_grade->fontMetrics().height() + 6);
    m_grade->setItemDelegate(new DelegadoLista(m_grade, opcoes.negritoNaLinhaAtual));
    m_grade->horizontalHeader()->setHighlightSections(false);
    QPalette pg = m_grade->palette();
    pg.setColor(QPalette::Base, CorWindows(0xEDE8DF));
    pg.setColor(QPalette::Text, CorWindows(0x525252));
    pg.setColor(QPalette::Highlight, CorWindows(0xC08F63));
    pg.setColor(QPalette::HighlightedText, Qt::black);
    m_grade->setPalette(pg);
    m_grade->setStyleSheet(QStringLiteral("QTableView { gridline-color: #B9D0DE; }"));
    m_grade->horizontalHeader()->setStretchLastSection(false);
    m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    if (opcoes.duploCliqueConfirma)
        connect(m_grade, &QAbstractItemView::doubleClicked, this, [this] {
            if (OkHabilitado())
                Confirma();
        });
    // The bold row follows the current one.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, m_grade->viewport(),
            qOverload<>(&QWidget::update));
    principal->addWidget(m_grade, 1);

    auto* barra = new QHBoxLayout;
    // The legend of the status pictures, beside the buttons.
    const int ladoFigura = m_grade->verticalHeader()->defaultSectionSize() - 4;
    for (const auto& [situacao, figura, nome, texto] :
         {std::tuple{2, "imgTransmitida", "lbl1", "Transmitida"},
          std::tuple{1, "imgGravada", "Label1", "Gravada"}}) {
        auto* f = new QLabel(this);
        f->setObjectName(QString::fromLatin1(figura));
        f->setPixmap(FiguraSituacaoDeclaracao(situacao, ladoFigura));
        barra->addWidget(f);
        barra->addWidget(rotulo(QString::fromLatin1(nome), QString::fromLatin1(texto)));
        barra->addSpacing(12);
    }
    barra->addStretch(1);
    m_ok = botao(nomes.ok, QStringLiteral("&OK"), this);
    m_okInativo = botao(nomes.okInativo, QStringLiteral("&OK"), this);
    m_okInativo->setEnabled(false);
    m_pilhaOk = new QStackedWidget(this);
    m_pilhaOk->addWidget(emPainel(nomes.painelOk, m_ok, m_pilhaOk));
    m_pilhaOk->addWidget(emPainel(nomes.painelOkInativo, m_okInativo, m_pilhaOk));
    m_pilhaOk->setFixedSize(m_ok->sizeHint());
    barra->addWidget(m_pilhaOk);
    m_cancelar = botao(nomes.cancelar, QStringLiteral("&Cancelar"), this);
    barra->addWidget(m_cancelar);
    principal->addLayout(barra);
    connect(m_ok, &QAbstractButton::clicked, this, [this] {
        if (OkHabilitado())
            Confirma();
    });
    connect(m_cancelar, &QAbstractButton::clicked, this, &QDialog::reject);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TFormListaDeclaracoes::TickBusca);
    if (!opcoes.okSegueFiltro)
        connect(m_lista.get(), &TListaDeclaracoes::MarcasAlteradas, this,
                [this] { SetOkHabilitado(m_lista->QuantidadeMarcada() > 0); });
}

TFormListaDeclaracoes::~TFormListaDeclaracoes() {
    m_grade->setModel(nullptr);
}

void TFormListaDeclaracoes::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    VigiaTeclas(this);
    // Widths in characters, as the columns give them; the name takes what is left.
    const int largura = m_grade->fontMetrics().averageCharWidth();
    for (int c = 0; c < m_lista->columnCount(); ++c) {
        const auto& coluna = m_lista->ColunaLista(c);
        if (coluna.campo == TListaDeclaracoes::Campo::Nome)
            m_grade->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
        else
            m_grade->setColumnWidth(c, qMin(coluna.largura, 20) * largura + 12);
    }
}

void TFormListaDeclaracoes::VigiaTeclas(QWidget* w) {
    w->removeEventFilter(this);
    w->installEventFilter(this);
    for (QWidget* filho : w->findChildren<QWidget*>())
        if (filho != m_grade->viewport()) {
            filho->removeEventFilter(this);
            filho->installEventFilter(this);
        }
}

bool TFormListaDeclaracoes::OkHabilitado() const {
    return m_pilhaOk->currentIndex() == 0;
}

void TFormListaDeclaracoes::SetOkHabilitado(bool habilitado) {
    m_pilhaOk->setCurrentIndex(habilitado ? 0 : 1);
}

void TFormListaDeclaracoes::SetRelogio(TBuscaDigitada::Relogio relogio) {
    m_busca = TBuscaDigitada(std::move(relogio));
}

int TFormListaDeclaracoes::LinhaAtual() const {
    return m_grade->currentIndex().isValid() ? m_grade->currentIndex().row() : -1;
}

void TFormListaDeclaracoes::SetLinhaAtual(int linha) {
    if (linha < 0 || linha >= m_lista->Quantidade())
        return;
    m_grade->setCurrentIndex(m_lista->index(linha, m_lista->columnCount() > 1 ? 1 : 0));
    m_grade->scrollTo(m_grade->currentIndex());
}

void TFormListaDeclaracoes::HabilitaLista(bool habilitada) {
    for (QWidget* w : {static_cast<QWidget*>(edtCPFCNPJ), static_cast<QWidget*>(edtNome),
                       static_cast<QWidget*>(edtAnoCalendario), static_cast<QWidget*>(m_grade)})
        w->setEnabled(habilitada);
    QPalette pg = m_grade->palette();
    pg.setColor(QPalette::Text,
                habilitada ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::Text));
    m_grade->setPalette(pg);
    m_grade->setSelectionMode(habilitada ? QAbstractItemView::SingleSelection
                                         : QAbstractItemView::NoSelection);
    if (habilitada && LinhaAtual() >= 0)
        m_grade->selectRow(LinhaAtual());
    else if (!habilitada)
        m_grade->clearSelection();
}

void TFormListaDeclaracoes::FiltroAlterado() {
    FocoFiltro foco = FocoFiltro::Nenhum;
    if (edtCPFCNPJ->hasFocus())
        foco = FocoFiltro::Ni;
    else if (edtNome->hasFocus())
        foco = FocoFiltro::Nome;
    else if (edtAnoCalendario->hasFocus())
        foco = FocoFiltro::Ano;
    if (m_opcoes.okSegueFiltro)
        SetOkHabilitado(true);
    const TFiltroLista filtro{edtCPFCNPJ->text(), edtNome->text(), edtAnoCalendario->text()};
    m_grade->setUpdatesEnabled(false);
    const auto resultado = m_lista->Filtra(filtro, foco);
    m_grade->setUpdatesEnabled(true);
    if (resultado == TListaDeclaracoes::Resultado::Mantida)
        return;
    SetLinhaAtual(0);
    if (resultado == TListaDeclaracoes::Resultado::Restaurada && m_opcoes.okSegueFiltro)
        SetOkHabilitado(false);
}

bool TFormListaDeclaracoes::CarregaLinhaAtual(TZorv& zorv, TColecaoZorv& colecao) {
    const int linha = LinhaAtual();
    if (linha < 0)
        return false;
    MostraAguarde(parentWidget());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool carregou = TEscolhaDeclaracao::Carrega(m_lista->Linha(linha), zorv, colecao);
    QApplication::restoreOverrideCursor();
    if (!carregou)
        FechaAguarde();
    return carregou;
}

void TFormListaDeclaracoes::TickBusca() {
    if (!m_busca.Pendente()) {
        Timer1->stop();
        return;
    }
    if (!m_grade->isEnabled())
        return;
    if (const auto texto = m_busca.Verifica()) {
        Timer1->stop();
        const int linha = m_lista->LocalizaPrefixo(*texto);
        if (linha >= 0)
            SetLinhaAtual(linha);
    }
}

bool TFormListaDeclaracoes::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress || !objeto->isWidgetType())
        return QDialog::eventFilter(objeto, evento);
    auto* w = static_cast<QWidget*>(objeto);
    // A key not taken goes up to the parents: act where it was delivered.
    QWidget* foco = QApplication::focusWidget();
    if (w->window() != this || (foco && foco != w && w->isAncestorOf(foco)))
        return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        if (OkHabilitado())
            Confirma();
        return true;
    }
    if (tecla->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    const bool alimenta = m_opcoes.busca == Busca::Tudo ||
                          (m_opcoes.busca == Busca::Grade && qobject_cast<TZorvCustomEdit*>(w) == nullptr);
    if (alimenta && !tecla->text().isEmpty()) {
        for (QChar c : tecla->text())
            m_busca.Tecla(c);
        if (m_busca.Pendente())
            Timer1->start();
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace zorv
