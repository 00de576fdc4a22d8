#include "shell/ui/TFrPesquisarZorv.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "widgets/TComboHistorico.h"
#include "widgets/TZorvLookupCombo.h"
#include "model/TErro.h"
#include "model/TNi.h"
#include "model/TNiContribuinte.h"
#include "widgets/TFiltroEdicao.h"
#include "shell/TModeloPesquisa.h"

namespace zorv {

namespace {

const QColor kTexto(82, 82, 82);
const QColor kPainel(223, 232, 237);
const QColor kBorda(185, 208, 222);
const QColor kJanela(242, 242, 242);
const QColor kTituloPesquisa(99, 143, 192);
const QColor kLinhaImpar(209, 220, 226);
const QColor kLinhaPar(220, 229, 236);

// A number typed or pasted holds this many digits at most (a CNPJ).
constexpr int kDigitosNi = 14;

QString rgb(const QColor& c) {
    return c.name(QColor::HexRgb);
}

QString digitos(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

// A whole number still unmasked: 11 or 14 digits. A masked CPF also has 14
// characters, and masking it again as a CNPJ would scramble it.
bool numeroParaMascarar(const QString& texto) {
    return (texto.size() == 11 || texto.size() == 14) && digitos(texto) == texto;
}

// Alternate rows by record number; the current row's text black and bold.
class DelegadoLinhas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(opcao, index);
        const bool atual = opcao->state & QStyle::State_Selected;
        opcao->backgroundBrush = (index.row() % 2 == 0) ? kLinhaImpar : kLinhaPar;
        opcao->state &= ~QStyle::State_Selected;
        opcao->palette.setColor(QPalette::Text, atual ? QColor(Qt::black) : kTexto);
        opcao->font.setBold(atual);
    }
};

QLabel* rotuloPesquisa(const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    return l;
}

QPushButton* botao(const QString& texto, const QString& nome, const QString& dica, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setAutoDefault(false);
    b->setMinimumWidth(92);
    return b;
}

} // namespace

TFrPesquisarZorv::TFrPesquisarZorv(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("FrPesquisarZorv"));
    m_modelo = new TModeloPesquisa(this);
    m_ordem = new TOrdemPesquisa(this);
    m_ordem->setSourceModel(m_modelo);
    Monta();
}

TFrPesquisarZorv::~TFrPesquisarZorv() = default;

void TFrPesquisarZorv::Monta() {
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(12);
    setFont(fonte);
    setAutoFillBackground(true);
    setStyleSheet(
        QStringLiteral("QFrame#FrPesquisarZorv { background: %1; }"
                       "QFrame#PaCriterios { background: %2; border: 1px solid %3; }"
                       "QLabel { color: %4; background: transparent; }"
                       "QTableView#DbgZorvItem { background: %5; gridline-color: %5; color: %4; }"
                       "QTableView#DbgZorvItem QHeaderView::section { background: %6; color: white;"
                       " border: 1px solid %5; padding: 2px; }"
                       "QPushButton { color: #B16E33; } QPushButton:disabled { color: #C6C6C6; }")
            .arg(rgb(kJanela), rgb(kPainel), rgb(kBorda), rgb(kTexto), rgb(kLinhaPar), rgb(kTituloPesquisa)));

    auto* criterios = new QFrame(this);
    criterios->setObjectName(QStringLiteral("PaCriterios"));
    auto* grade = new QGridLayout(criterios);
    grade->setContentsMargins(8, 6, 8, 6);
    grade->setHorizontalSpacing(6);
    grade->setVerticalSpacing(4);

    DbcbCPFCNPJ = new TComboHistorico(criterios);
    DbcbCPFCNPJ->setObjectName(QStringLiteral("DbcbCPFCNPJ"));
    DbcbCPFCNPJ->setMinimumWidth(150);
    DbcbCPFCNPJ->lineEdit()->setMaxLength(18); // the masked CNPJ
    DbcbCPFCNPJ->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    DbcbCPFCNPJ->lineEdit()->setAcceptDrops(false);
    CbCriteriosCPFCNPJ = new QComboBox(criterios);
    CbCriteriosCPFCNPJ->setObjectName(QStringLiteral("CbCriteriosCPFCNPJ"));
    CbCriteriosCPFCNPJ->addItems(TPesquisaBeneficiario::RegrasNumero());
    DbcbNome = new TComboHistorico(criterios);
    DbcbNome->setObjectName(QStringLiteral("DbcbNome"));
    DbcbNome->lineEdit()->setMaxLength(150); // the column's width
    CbCriteriosNome = new QComboBox(criterios);
    CbCriteriosNome->setObjectName(QStringLiteral("CbCriteriosNome"));

    PaCodigo = new QWidget(criterios);
    PaCodigo->setObjectName(QStringLiteral("PaCodigo"));
    auto* codigo = new QHBoxLayout(PaCodigo);
    codigo->setContentsMargins(0, 0, 0, 0);
    auto* rotuloCodigo = rotuloPesquisa(QStringLiteral("Código"), PaCodigo);
    DblcCodRet = new TZorvLookupCombo(PaCodigo);
    DblcCodRet->setObjectName(QStringLiteral("DblcCodRet"));
    DblcCodRet->setToolTip(QStringLiteral("Código de Receita.  Para descrição completa consulte a Ajuda"));
    DblcCodRet->SetColunas({QStringLiteral(" Cód."), QStringLiteral("Descrição")}, {5, 60});
    DblcCodRet->SetLinhasVisiveis(12);
    DblcCodRet->SetMaxLength(4);
    // Codes are digits; nothing else reaches the statement's parameter.
    DblcCodRet->SetFiltroTeclas([](QChar c) { return c >= u'0' && c <= u'9'; });
    DblcCodRet->setFixedWidth(80);
    codigo->addWidget(rotuloCodigo);
    codigo->addWidget(DblcCodRet);
    codigo->addStretch(1);

    // The name rules are long: they take a line of their own under the name.
    grade->addWidget(rotuloPesquisa(QStringLiteral("CPF/CNPJ"), criterios), 0, 0);
    grade->addWidget(DbcbCPFCNPJ, 0, 1);
    grade->addWidget(CbCriteriosCPFCNPJ, 0, 2);
    grade->addWidget(PaCodigo, 0, 3);
    grade->addWidget(rotuloPesquisa(QStringLiteral("Nome/Nome empresarial"), criterios), 1, 0);
    grade->addWidget(DbcbNome, 1, 1, 1, 3);
    grade->addWidget(CbCriteriosNome, 2, 1, 1, 3);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);

    auto* botoes = new QVBoxLayout;
    botoes->setSpacing(4);
    Executar = botao(QStringLiteral("&Executar"), QStringLiteral("Executar"),
                     QStringLiteral("Executa a pesquisa de acordo com os argumentos informados  (CTRL+J)"),
                     criterios);
    TbLimpar = botao(QStringLiteral("&Limpar"), QStringLiteral("TbLimpar"),
                     QStringLiteral("Limpa os argumentos de pesquisa   (CTRL+H)"), criterios);
    TbLocalizar = botao(QStringLiteral("&Posicionar"), QStringLiteral("TbLocalizar"),
                        QStringLiteral("Posiciona no beneficiário/código selecionado   (CTRL+K)"), criterios);
    for (QPushButton* b : {Executar, TbLimpar, TbLocalizar})
        botoes->addWidget(b);
    botoes->addStretch(1);
    grade->addLayout(botoes, 0, 4, 3, 1);

    DbgZorvItem = new QTableView(this);
    DbgZorvItem->setObjectName(QStringLiteral("DbgZorvItem"));
    DbgZorvItem->setModel(m_ordem);
    DbgZorvItem->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgZorvItem->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgZorvItem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgZorvItem->setItemDelegate(new DelegadoLinhas(DbgZorvItem));
    DbgZorvItem->verticalHeader()->hide();
    DbgZorvItem->verticalHeader()->setDefaultSectionSize(QFontMetrics(fonte).height() + 6);
    DbgZorvItem->horizontalHeader()->setSectionsClickable(true);
    DbgZorvItem->horizontalHeader()->setHighlightSections(false);
    DbgZorvItem->setSortingEnabled(false);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(6);
    raiz->addWidget(criterios);
    raiz->addWidget(DbgZorvItem, 1);

    connect(Executar, &QPushButton::clicked, this, &TFrPesquisarZorv::ExecutarClick);
    connect(TbLimpar, &QPushButton::clicked, this, &TFrPesquisarZorv::TbLimparClick);
    connect(TbLocalizar, &QPushButton::clicked, this, &TFrPesquisarZorv::TbLocalizarClick);
    connect(DbgZorvItem->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { m_ordem->Ordena(coluna); });
    connect(DbgZorvItem, &QTableView::doubleClicked, this, [this](const QModelIndex&) {
        TbLocalizarClick();
        if (OnGridDblClick)
            OnGridDblClick();
    });

    for (QObject* o : std::initializer_list<QObject*>{
             DbcbCPFCNPJ->lineEdit(), DbcbCPFCNPJ, CbCriteriosCPFCNPJ, DbcbNome->lineEdit(), DbcbNome,
             CbCriteriosNome, DblcCodRet->lineEdit(), DblcCodRet, DbgZorvItem})
        o->installEventFilter(this);
    TbLocalizar->setEnabled(false);
    AjustaColunas();
}

void TFrPesquisarZorv::AjustaColunas() {
    for (int c = TModeloPesquisa::EFonteDk; c < TModeloPesquisa::QuantidadeColunas; ++c)
        DbgZorvItem->setColumnHidden(c, true);
    DbgZorvItem->setColumnHidden(TModeloPesquisa::TribTribu, !m_logica.CodigoVisivel());
    DbgZorvItem->setColumnHidden(TModeloPesquisa::NiFonte, !m_logica.NiFonteVisivel());
    DbgZorvItem->setColumnHidden(TModeloPesquisa::Origem, !m_logica.OrigemVisivel());
    m_modelo->SetTituloNiFonte(TPesquisaBeneficiario::TituloNiFonte(m_modo));
    // Widths in characters; the name takes what is left.
    const int caractere = QFontMetrics(DbgZorvItem->font()).horizontalAdvance(QLatin1Char('0'));
    DbgZorvItem->setColumnWidth(TModeloPesquisa::TribTribu, caractere * 6);
    DbgZorvItem->setColumnWidth(TModeloPesquisa::CpfCnpj, caractere * 17);
    DbgZorvItem->setColumnWidth(TModeloPesquisa::NiFonte, caractere * 21);
    // The longest origin whole.
    DbgZorvItem->setColumnWidth(
        TModeloPesquisa::Origem,
        QFontMetrics(DbgZorvItem->font()).horizontalAdvance(QStringLiteral("RRA PROC")) + caractere * 2);
    QHeaderView* titulos = DbgZorvItem->horizontalHeader();
    titulos->setStretchLastSection(false);
    titulos->setMinimumSectionSize(caractere * 5);
    titulos->setSectionResizeMode(TModeloPesquisa::NmNmEmpr, QHeaderView::Stretch);
    DbgZorvItem->setColumnWidth(TModeloPesquisa::NmNmEmpr, caractere * m_logica.LarguraNome() / 2);
}

// ---- Preparing and releasing -------------------------------------------------------------------------

void TFrPesquisarZorv::Inicializa(TZorv& zorv, const PosicionaCampoFn& aoPosicionar) {
    m_zorv = &zorv;
    CbCriteriosCPFCNPJ->setCurrentIndex(0);
    DbcbCPFCNPJ->SetSecao(QStringLiteral("PesquisasNI"));
    DbcbNome->SetSecao(QStringLiteral("PesquisasNome"));
    m_logica.Inicializa(zorv, m_modo, m_selBeneficiario,
                        m_selBeneficiario ? PosicionaCampoFn() : aoPosicionar);
    AjustaColunas();
    TbLocalizar->setEnabled(m_selBeneficiario);
    PaCodigo->setVisible(!m_selBeneficiario);
    if (!m_selBeneficiario)
        CarregaCodigos();
    FrameEnter();
}

void TFrPesquisarZorv::Inicializa(TZorv& zorv) {
    m_selBeneficiario = true;
    Inicializa(zorv, PosicionaCampoFn());
}

void TFrPesquisarZorv::CarregaCodigos() {
    std::vector<TCodigoPesquisa> codigos;
    QList<QStringList> linhas;
    if (m_zorv && TConsultaPesquisaBeneficiario::ListaCodigos(*m_zorv, m_modo, codigos))
        for (const TCodigoPesquisa& c : codigos)
            linhas.append({c.codigo, c.resumo});
    DblcCodRet->SetLinhas(linhas);
}

void TFrPesquisarZorv::FrameEnter() {
    const QSignalBlocker bloqueio(CbCriteriosNome);
    CbCriteriosNome->clear();
    CbCriteriosNome->addItems(TPesquisaBeneficiario::RegrasNome());
    CbCriteriosNome->setCurrentIndex(1);
    m_logica.Limpa();
    m_modelo->SetLinhas({});
}

void TFrPesquisarZorv::Finaliza() {
    m_logica.Finaliza();
    m_zorv = nullptr;
    m_modelo->SetLinhas({});
    TbLocalizar->setEnabled(m_selBeneficiario);
}

// ---- Searching ------------------------------------------------------------------------------------

void TFrPesquisarZorv::ExecutarClick() {
    if (!m_logica.Inicializada())
        return;
    MascaraNumero();
    TCriteriosPesquisa c;
    c.regraNumero = CbCriteriosCPFCNPJ->currentIndex();
    c.numero = digitos(DbcbCPFCNPJ->currentText());
    c.nome = DbcbNome->currentText();
    c.regraNome = CbCriteriosNome->currentIndex();
    c.codigo = m_selBeneficiario ? QString() : DblcCodRet->currentText().trimmed();

    m_modelo->SetLinhas({});
    TbLocalizar->setEnabled(m_selBeneficiario);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    auto cursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    bool achou = false;
    try {
        achou = m_logica.Executa(c);
    } catch (const TErro& e) {
        cursor.dismiss();
        QGuiApplication::restoreOverrideCursor();
        e.Exibe();
        RestauraJanela();
        return;
    }
    // The history keeps what was searched, the number as digits.
    const bool foco = DbcbCPFCNPJ->lineEdit()->hasFocus();
    DbcbCPFCNPJ->Registra(c.numero);
    DbcbCPFCNPJ->setEditText(c.numero);
    if (!foco)
        MascaraNumero();
    DbcbNome->Registra(c.nome);
    DbcbNome->setEditText(c.nome);

    m_modelo->SetLinhas(m_logica.Linhas());
    if (achou) {
        // As a click on the code's title.
        m_ordem->Ordena(TModeloPesquisa::TribTribu);
        if (!m_selBeneficiario)
            DbgZorvItem->selectRow(0);
    }
    TbLocalizar->setEnabled(m_selBeneficiario || m_logica.PodePosicionar());
    cursor.dismiss();
    QGuiApplication::restoreOverrideCursor();
    RestauraJanela();
}

void TFrPesquisarZorv::TbLimparClick() {
    DblcCodRet->setEditText(QString());
    DbcbCPFCNPJ->setEditText(QString());
    DbcbNome->setEditText(QString());
    m_logica.Limpa();
    m_modelo->SetLinhas({});
    TbLocalizar->setEnabled(m_selBeneficiario);
}

int TFrPesquisarZorv::LinhaAtual() const {
    const QModelIndexList selecao = DbgZorvItem->selectionModel()->selectedRows();
    if (selecao.isEmpty())
        return -1;
    return m_ordem->mapToSource(selecao.first()).row();
}

void TFrPesquisarZorv::TbLocalizarClick() {
    if (!TbLocalizar->isEnabled() || m_selBeneficiario || m_modelo->Quantidade() == 0)
        return;
    const int linha = LinhaAtual();
    if (linha < 0)
        return;
    QWidget* ativo = window()->focusWidget();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    m_logica.Posiciona(m_modelo->Linha(linha));
    if (ativo && ativo->isEnabled() && ativo->isVisible() && ativo->focusPolicy() != Qt::NoFocus)
        ativo->setFocus(Qt::OtherFocusReason);
    RestauraJanela();
}

QString TFrPesquisarZorv::GetCpfCnpj() {
    const int linha = LinhaAtual();
    if (linha < 0)
        return {};
    return TPesquisaBeneficiario::CpfCnpj(m_modelo->Linha(linha));
}

bool TFrPesquisarZorv::ListaVazia() {
    return m_modelo->Quantidade() == 0;
}

void TFrPesquisarZorv::RestauraJanela() {
    QWidget* janela = window();
    if (janela && janela != this && janela->isMinimized())
        janela->showNormal();
}

// ---- Keys ---------------------------------------------------------------------------------------

void TFrPesquisarZorv::FechaListas() {
    for (QComboBox* c : std::initializer_list<QComboBox*>{DbcbCPFCNPJ, CbCriteriosCPFCNPJ, DbcbNome,
                                                          CbCriteriosNome, DblcCodRet})
        c->hidePopup();
}

void TFrPesquisarZorv::MascaraNumero() {
    if (DbcbCPFCNPJ->lineEdit()->hasFocus())
        return;
    QString texto = DbcbCPFCNPJ->currentText();
    if (numeroParaMascarar(texto)) {
        TNiContribuinte::FormataNi(texto);
        DbcbCPFCNPJ->setEditText(texto);
    }
}

bool TFrPesquisarZorv::AtalhoDaPesquisa(QKeyEvent* tecla) {
    if (!(tecla->modifiers() & Qt::ControlModifier))
        return false;
    switch (tecla->key()) {
    case Qt::Key_H:
        FechaListas();
        TbLimparClick();
        return true;
    case Qt::Key_J:
        FechaListas();
        ExecutarClick();
        return true;
    case Qt::Key_K:
        FechaListas();
        TbLocalizarClick();
        return true;
    default:
        return false;
    }
}

bool TFrPesquisarZorv::TeclaDoNumero(QKeyEvent* tecla) {
    if (tecla->modifiers() & Qt::ControlModifier) {
        if (tecla->key() == Qt::Key_C)
            return false;
        if (tecla->key() == Qt::Key_V) {
            // Only digits are pasted, and no more than the number holds.
            const QString colado = QApplication::clipboard()->text();
            QLineEdit* edit = DbcbCPFCNPJ->lineEdit();
            const int restantes =
                kDigitosNi - int(digitos(edit->text()).size()) + int(digitos(edit->selectedText()).size());
            return colado.isEmpty() || !TFiltroEdicao::AceitaColagem(TTipoDeDado::ApenasNumeros, colado) ||
                   colado.size() > restantes;
        }
        return true;
    }
    const QString texto = tecla->text();
    if (texto.isEmpty() || texto.at(0) < u' ')
        return false;
    const QChar c = texto.at(0);
    if (!(c >= u'0' && c <= u'9'))
        return true;
    QLineEdit* edit = DbcbCPFCNPJ->lineEdit();
    return digitos(edit->text()).size() - digitos(edit->selectedText()).size() >= kDigitosNi;
}

bool TFrPesquisarZorv::eventFilter(QObject* objeto, QEvent* evento) {
    // The combo takes the focus and the keys for its edit.
    QLineEdit* edit = DbcbCPFCNPJ->lineEdit();
    const bool numero = objeto == edit || objeto == DbcbCPFCNPJ;
    if (evento->type() == QEvent::FocusIn && numero) {
        QString texto = edit->text();
        TNi::RetiraMascara(texto);
        if (texto != edit->text())
            edit->setText(texto);
    } else if (evento->type() == QEvent::FocusOut && numero) {
        QString texto = edit->text();
        if (numeroParaMascarar(texto)) {
            TNiContribuinte::FormataNi(texto);
            edit->setText(texto);
        }
    }
    if (evento->type() != QEvent::KeyPress)
        return QFrame::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (AtalhoDaPesquisa(tecla))
        return true;
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (objeto == DbgZorvItem) {
        if (enter) {
            TbLocalizarClick();
            return true;
        }
        return false;
    }
    if (enter) {
        ExecutarClick();
        return true;
    }
    if (numero || objeto == CbCriteriosCPFCNPJ)
        return TeclaDoNumero(tecla);
    if (objeto == DblcCodRet || objeto == DblcCodRet->lineEdit()) {
        // The combo hands its keys to its edit past the edit's own filter.
        if (tecla->matches(QKeySequence::Paste))
            return !TFiltroEdicao::AceitaColagem(TTipoDeDado::ApenasNumeros,
                                                 QApplication::clipboard()->text());
        const QString texto = tecla->text();
        return !texto.isEmpty() && texto.at(0) >= u' ' && !(texto.at(0) >= u'0' && texto.at(0) <= u'9');
    }
    return QFrame::eventFilter(objeto, evento);
}

} // namespace zorv
