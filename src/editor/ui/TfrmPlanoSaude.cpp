#include "editor/ui/TfrmPlanoSaude.h"

#include <QApplication>
#include <QPointer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include "editor/IArvoreSecoes.h"
#include "editor/ui/TfrmPesquisarPlanoSaude.h"
#include "model/CodecNi.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "model/TMonetario.h"
#include "model/Util.h"
#include "model/saude/TRegistroAns.h"
#include "model/saude/TwkzRelacaoDependencia.h"
#include "platform/hooks/UiHooks.h"
#include "widgets/TitulosGrade.h"
#include "widgets/PaletaEditor.h"
#include "widgets/RegraLinhasGravadas.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TDmGeral.h"
#include "widgets/TSaidaFoco.h"
#include "widgets/TZorvEdit.h"
#include "widgets/TZorvLookupCombo.h"
#include "ui_TfrmPlanoSaude.h"

namespace zorv {

namespace {

using T = TfrmPlanoSaude;
using RespostaPlano = TRegrasPlanoSaude::Resposta;
using DirecaoPlano = TRegrasPlanoSaude::Direcao;

bool dentroDe(const QWidget* painel, const QWidget* w) {
    return w && (w == painel || painel->isAncestorOf(w));
}

QString textoEditor(QWidget* editor) {
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentText();
    if (auto* e = qobject_cast<QLineEdit*>(editor))
        return e->text();
    return QString();
}

// The text a cell's editor opens with: the CPF's digits, the amount without
// thousands separators, a relation's code only.
QString textoInicial(const QModelIndex& index) {
    if (index.column() == T::ColRelacao)
        return index.siblingAtColumn(0).data(T::PapelCdRelacao).toString();
    QString t = index.data(Qt::EditRole).toString();
    if (index.column() == T::ColCpf)
        return ExtraiDigitos(t);
    if (index.column() == T::ColValor)
        t.remove(QLatin1Char('.'));
    return t;
}

void poeTextoEditor(QWidget* editor, const QString& texto) {
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setEditText(texto);
    else if (auto* e = qobject_cast<QLineEdit*>(editor))
        e->setText(texto);
}

void selecionaEditor(QWidget* editor) {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
    } else if (auto* e = qobject_cast<QLineEdit*>(editor)) {
        e->selectAll();
    }
}

// The grid's in-cell editors. A text is written only once the rules accept
// it; Enter and Tab move to the next column, and leaving the grid from an
// editor is the grid's exit.
class DelegadoDependente : public QStyledItemDelegate {
public:
    DelegadoDependente(TfrmPlanoSaude& form, QObject* parent) : QStyledItemDelegate(parent), m_form(form) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        if (index.column() == T::ColRelacao)
            return CriaComboRelacao(parent);
        auto* e = new QLineEdit(parent);
        static const char* const nomes[] = {"edtCPFDependente", "edtNomeDependente", "edtDtNascimento",
                                            "cmbRelacaoDependencia", "edtValorDependente"};
        e->setObjectName(QString::fromLatin1(nomes[index.column()]));
        switch (index.column()) {
        case T::ColCpf:
            e->setMaxLength(11);
            break;
        case T::ColNome:
            e->setMaxLength(60);
            break;
        case T::ColNascimento:
            // DD/MM/YY with an optional century.
            e->setInputMask(QStringLiteral("99/99/9900;_"));
            break;
        case T::ColValor:
            e->setMaxLength(11);
            e->setAlignment(Qt::AlignRight);
            break;
        }
        return e;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString t = textoInicial(index);
        if (auto* combo = qobject_cast<TZorvLookupCombo*>(editor)) {
            combo->Posiciona(t);
            combo->setEditText(t);
            return;
        }
        auto* e = static_cast<QLineEdit*>(editor);
        e->setText(t);
        if (index.column() == T::ColNascimento)
            e->setCursorPosition(ExtraiDigitos(t).isEmpty() ? 0 : int(e->displayText().size()));
    }

    // The grid's own commits (a click on another cell): the same check.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (m_form.Fechando())
            return;
        m_form.ConfirmaEditor(editor, index.row(), index.column());
    }

protected:
    // Rows alternate by record number (odd ones, the first included, in the
    // first row colour); the selected cell keeps its row's colour with black
    // bold text.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(opcao, index);
        const QColor fundo = index.row() % 2 == 0 ? paleta::GradeLinhaA : paleta::GradeLinhaB;
        const bool selecionada = opcao->state & QStyle::State_Selected;
        // Painted as any cell: the style's highlight would tint the row colour.
        opcao->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        opcao->backgroundBrush = fundo;
        opcao->palette.setColor(QPalette::Text, selecionada ? paleta::TextoForte : paleta::Texto);
        opcao->font.setBold(selecionada);
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* editor = qobject_cast<QWidget*>(objeto);
        if (!editor || m_form.Fechando())
            return QStyledItemDelegate::eventFilter(objeto, evento);
        auto* grade = qobject_cast<QTableView*>(
            editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr);
        const QModelIndex index = grade ? grade->indexAt(editor->geometry().center()) : QModelIndex();
        if (evento->type() == QEvent::KeyPress && index.isValid()) {
            auto* k = static_cast<QKeyEvent*>(evento);
            // The moves between cells and rows are the grid's rule; the
            // relation's list keeps its own Up and Down.
            if (m_form.MoveNoEditor(k, qobject_cast<QComboBox*>(editor) != nullptr))
                return true;
            if (k->key() == Qt::Key_Escape && m_form.EscapeNoEditor(editor, index.row(), index.column()))
                return true;
            if (FiltraTecla(qobject_cast<QLineEdit*>(editor), k))
                return true;
        }
        if (evento->type() == QEvent::FocusOut) {
            const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
            QWidget* destino = QApplication::focusWidget();
            // A message box, a menu or the combo's own list: the editor stays as it is.
            if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason || !destino ||
                destino->window() != editor->window())
                return true;
            // The grid itself took the focus (a click on it): its rule takes
            // the cell, or keeps the user in it.
            if (destino == grade)
                return true;
            if (dentroDe(editor, destino))
                return QStyledItemDelegate::eventFilter(objeto, evento);
            if (index.isValid() && m_form.SaiEditor(editor, index.row(), index.column(), destino))
                return true;
            // The view commits a masked text only when complete: a date half
            // typed is the user's too, and gets the cell's check like any other.
            if (auto* e = qobject_cast<QLineEdit*>(editor);
                e && !e->inputMask().isEmpty() && !e->hasAcceptableInput())
                Q_EMIT commitData(editor);
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    // CPF and birth date take digits only; the value digits and one ",", at
    // most 8 integer digits (a ninth becomes the first decimal). Control
    // keys (backspace) always pass. True when the key is dropped.
    static bool FiltraTecla(QLineEdit* e, QKeyEvent* k) {
        const QString t = k->text();
        if (!e || t.size() != 1 || !t[0].isPrint())
            return false;
        const QString nome = e->objectName();
        if (nome == u"edtCPFDependente" || nome == u"edtDtNascimento")
            return !t[0].isDigit();
        if (nome != u"edtValorDependente")
            return false;
        if (!t[0].isDigit() && t[0] != QLatin1Char(','))
            return true;
        const bool virgula = e->text().contains(QLatin1Char(','));
        if (t[0] == QLatin1Char(',') && virgula)
            return true;
        if (!virgula && e->text().size() == 8 && !e->hasSelectedText()) {
            e->setText(e->text() + QLatin1Char(','));
            e->end(false);
            if (t[0] == QLatin1Char(','))
                return true;
        }
        return false;
    }

    // The relation lookup: code and description, the code typed (only the
    // digits a relation code can hold) and looked up on leaving; the list
    // opens only when asked for, so the typed keys reach the edit.
    QWidget* CriaComboRelacao(QWidget* parent) const {
        auto* combo = new TZorvLookupCombo(parent);
        combo->setObjectName(QStringLiteral("cmbRelacaoDependencia"));
        // The code column fits its title, not just the two digits.
        combo->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição")}, {6, 22});
        QList<QStringList> linhas;
        for (const TwkzRelacaoDependencia& r : m_form.Regras().Relacoes())
            linhas.push_back({r.Cd, r.Descricao});
        combo->SetLinhas(linhas);
        combo->SetMaxLength(2);
        combo->SetFiltroTeclas([](QChar c) { return QStringLiteral("013468").contains(c); });
        QObject::connect(combo, &TZorvLookupCombo::textoEditado, combo,
                         [combo](const QString& texto) { combo->Posiciona(texto); });
        return combo;
    }

    TfrmPlanoSaude& m_form;
};

} // namespace

TfrmPlanoSaude::TfrmPlanoSaude(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TfrmPlanoSaude>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmPlanoSaude"));
    m_ui->lblTitulo->setFont(paleta::FonteBarra());
    m_ui->lblTitulo->setStyleSheet(QStringLiteral("color: %1;").arg(paleta::Barra.name()));
    for (QLabel* l : {m_ui->lblSecaoOperadora, m_ui->lblSecaoTitular, m_ui->lblSecaoDependente})
        l->setStyleSheet(QStringLiteral("color: %1; background: %2; font-weight: bold;")
                             .arg(paleta::Secao.name(), paleta::Painel.name()));
    paleta::PintaFundo(this, paleta::Fundo);
    m_ui->edtTotalPago->setStyleSheet(QStringLiteral("background: %1;").arg(paleta::SomenteLeitura.name()));
    m_ui->edtTitularValor->SetTipoDeDado(TTipoDeDado::Numerico);

    // A row going (given up, deleted, an empty new one dropped) takes the
    // cursor with it: the row that would take its place is not one the user
    // went to, so no row stays current and no cell opens. Connected before
    // the grid's own handling, which would make that row current.
    connect(&m_regras.Dependentes(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int primeira, int ultima) {
                const int atual = m_ui->grdDependente->currentIndex().row();
                if (atual >= primeira && atual <= ultima)
                    SemLinhaAtual();
            });
    QTableView* g = m_ui->grdDependente;
    g->setModel(&m_regras.Dependentes());
    g->setItemDelegate(new DelegadoDependente(*this, g));
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::AllEditTriggers);
    g->setWordWrap(true);
    // The columns follow the width (AjustaColunas), the last one too.
    g->horizontalHeader()->setStretchLastSection(false);
    g->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; color: %2; font-weight: bold; }")
            .arg(paleta::GradeTitulo.name(), paleta::Claro.name()));
    g->setAlternatingRowColors(true);
    g->setStyleSheet(
        QStringLiteral("QTableView { background: %1; alternate-background-color: %2; color: %3; }")
            .arg(paleta::GradeLinhaA.name(), paleta::GradeLinhaB.name(), paleta::Texto.name()));
    // The widths the resize rule starts from: a masked CPF and the bold
    // titles seen whole, the name the rest; the rule widens them all alike.
    QFont negrito = g->font();
    negrito.setBold(true);
    const QFontMetrics texto = g->fontMetrics();
    const QFontMetrics negritoFm(negrito);
    constexpr int folga = 24;
    const int larguras[] = {qMax(texto.horizontalAdvance(QStringLiteral("999.999.999-99")),
                                 negritoFm.horizontalAdvance(QStringLiteral("CPF"))) +
                                folga,
                            24 * texto.averageCharWidth(),
                            negritoFm.horizontalAdvance(QStringLiteral("Data de nascimento")) + folga,
                            qMax(27 * texto.averageCharWidth(),
                                 negritoFm.horizontalAdvance(QStringLiteral("Relação de dependência"))) +
                                folga,
                            negritoFm.horizontalAdvance(QStringLiteral("Valor pago no ano")) + folga};
    for (int c = 0; c < ColunasDependente; ++c)
        g->setColumnWidth(c, larguras[c]);
    // The total under the amount column, at any width and scroll.
    m_ui->pnlRodapeDependente->Liga(g);
    m_ui->pnlRodapeDependente->Coloca(m_ui->lblTotal, ColCpf, ColRelacao);
    m_ui->pnlRodapeDependente->Coloca(m_ui->edtTotalPago, ColValor);
    // The rule hears the grid after the page (its filter goes first).
    InstalaRegra();
    g->installEventFilter(this);
    g->viewport()->installEventFilter(this);
    connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                if (m_mudandoLinha || m_fechando)
                    return;
                AtualizaContadores();
                const int editada = m_regras.LinhaEditada();
                if (m_recusaPendente || editada < 0 || !anterior.isValid() || anterior.row() != editada ||
                    atual.row() == anterior.row())
                    return;
                // Leaving an edited row stores it; a refusal brings the user back.
                // The rows are read again in their own order: the row clicked
                // is found again by its key.
                const int colDestino = atual.column();
                const qint32 idDestino = atual.isValid() ? m_regras.Dependentes().Linha(atual.row()).Id : 0;
                const RespostaPlano r = m_regras.GravaDependente();
                if (!r.Ok()) {
                    Aplica(r, false);
                    return;
                }
                const int destino = m_regras.LinhaDoDependente(idDestino);
                if (destino >= 0)
                    AbreCelula(destino, qMax(colDestino, 0));
                AtualizaContadores();
            });
    connect(&m_regras.Dependentes(), &QAbstractItemModel::dataChanged, this, [this] { AtualizaTotal(); });
    connect(&m_regras.Dependentes(), &QAbstractItemModel::modelReset, this, [this] { AtualizaContadores(); });
    connect(&m_regras.Dependentes(), &QAbstractItemModel::rowsInserted, this,
            [this] { AtualizaContadores(); });
    connect(&m_regras.Dependentes(), &QAbstractItemModel::rowsRemoved, this,
            [this] { AtualizaContadores(); });

    m_regras.AoMudarOperadora = [this] { MostraOperadora(); };
    m_regras.AoMudarTitular = [this] { MostraTitular(); };
    connect(m_ui->edtCNPJOperadora, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_regras.SetCnpjOperadora(t); });
    connect(m_ui->edtRegistroANS, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_regras.SetRegistroAns(t); });
    connect(m_ui->edtNomeOperadora, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_regras.SetNomeOperadora(t); });
    connect(m_ui->edtCPFTitular, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_regras.SetCpfTitular(t); });
    connect(m_ui->edtNomeTitular, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_regras.SetNomeTitular(t); });
    m_ui->edtTitularValor->AposModificar = [this](TZorvCustomEdit*) { AtualizaTotal(); };

    for (QLineEdit* e :
         {static_cast<QLineEdit*>(m_ui->edtCNPJOperadora), m_ui->edtRegistroANS, m_ui->edtNomeOperadora,
          m_ui->edtCPFTitular, m_ui->edtNomeTitular, static_cast<QLineEdit*>(m_ui->edtTitularValor)})
        e->installEventFilter(this);
    MontaBotoes();
    InstalaSaidas();
    AtualizaContadores();
}

TfrmPlanoSaude::~TfrmPlanoSaude() {
    // An editor still open commits while the page closes: nothing is checked then.
    m_fechando = true;
    // The exit checks reach this page's members: they go before them.
    for (const QPointer<QObject>& saida : m_saidas)
        delete saida.data();
    m_ui->grdDependente->removeEventFilter(this);
    // The rows go with the rules, before the grid.
    m_ui->grdDependente->setModel(nullptr);
    m_ui->edtTitularValor->AssociaDado(nullptr);
    m_regras.AoMudarOperadora = nullptr;
    m_regras.AoMudarTitular = nullptr;
    m_regras.Dependentes().disconnect(this);
}

void TfrmPlanoSaude::MontaBotoes() {
    auto botao = [this](TBotaoFerramenta*& b, QWidget* pai, QLayout* layout, const char* nome,
                        const char* dica, const char* icone, void (TfrmPlanoSaude::*acao)()) {
        b = new TBotaoFerramenta(QString::fromLatin1(nome), QString::fromUtf8(dica), pai);
        b->SetDesfaz(qstrcmp(icone, "undo") == 0);
        b->setIcon(TDmGeral::IconeItem(QString::fromLatin1(icone)));
        b->setIconSize(QSize(16, 16));
        b->setFixedSize(20, 20);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        layout->addWidget(b);
        connect(b, &TBotaoFerramenta::acionado, this, acao);
    };
    QWidget* o = m_ui->pnlNavegaOperadora;
    QLayout* lo = m_ui->layoutNavegaOperadora;
    botao(m_opPesquisar, o, lo, "btnPesquisarOperadora", "Pesquisar operadora", "search",
          &T::PesquisaOperadora);
    botao(m_opPrimeira, o, lo, "btnPrimeiraOperadora", "Primeira operadora", "first", &T::PrimeiraOperadora);
    botao(m_opAnterior, o, lo, "btnOperadoraAnterior", "Operadora anterior", "prior", &T::OperadoraAnterior);
    botao(m_opProxima, o, lo, "btnProximaOperadora", "Próxima operadora", "next", &T::ProximaOperadora);
    botao(m_opUltima, o, lo, "btnUltimaOperadora", "Última operadora", "last", &T::UltimaOperadora);
    botao(m_opInclui, o, lo, "btnIncluiOperadora", "Inclui operadora", "add", &T::IncluiOperadora);
    botao(m_opExclui, o, lo, "btnExcluiOperadora", "Exclui operadora", "remove", &T::ExcluiOperadora);
    botao(m_opDesfaz, o, lo, "btnDesfazOperadora", "Desfaz as últimas alterações da operadora", "undo",
          &T::DesfazOperadora);
    m_ui->layoutNavegaOperadora->addStretch(1);
    QWidget* t = m_ui->pnlNavegaTitular;
    QLayout* lt = m_ui->layoutNavegaTitular;
    botao(m_tiPesquisar, t, lt, "btnPesquisarTitular", "Pesquisar titular", "search", &T::PesquisaTitular);
    botao(m_tiPrimeiro, t, lt, "btnPrimeiroTitular", "Primeiro titular", "first", &T::PrimeiroTitular);
    botao(m_tiAnterior, t, lt, "btnTitularAnterior", "Titular anterior", "prior", &T::TitularAnterior);
    botao(m_tiProximo, t, lt, "btnProximoTitular", "Próximo titular", "next", &T::ProximoTitular);
    botao(m_tiUltimo, t, lt, "btnUltimoTitular", "Último titular", "last", &T::UltimoTitular);
    botao(m_tiInclui, t, lt, "btnIncluiTitular", "Inclui titular", "add", &T::IncluiTitular);
    botao(m_tiExclui, t, lt, "btnExcluiTitular", "Exclui titular", "remove", &T::ExcluiTitular);
    botao(m_tiDesfaz, t, lt, "btnDesfazTitular", "Desfaz as últimas alterações do titular", "undo",
          &T::DesfazTitular);
    m_ui->layoutNavegaTitular->addStretch(1);
    QWidget* d = m_ui->pnlNavegaDependente;
    QLayout* ld = m_ui->layoutNavegaDependente;
    botao(m_deInclui, d, ld, "btnIncluiDependente", "Inclui dependente", "add", &T::IncluiDependente);
    botao(m_deExclui, d, ld, "btnExcluiDependente", "Exclui dependente", "remove", &T::ExcluiDependente);
    botao(m_deDesfaz, d, ld, "btnDesfazDependente", "Desfaz as últimas alterações do dependente", "undo",
          &T::DesfazDependente);
    m_ui->layoutNavegaDependente->addStretch(1);
}

void TfrmPlanoSaude::InstalaSaidas() {
    // A field's own check (a refusal keeps the user in it), then the panel's
    // store when the focus leaves the panel (a refusal goes to the field the
    // rules name).
    using Checa = std::function<RespostaPlano()>;
    auto saida = [this](QWidget* painel, Checa campo, RespostaPlano (TRegrasPlanoSaude::*grava)()) {
        return [this, painel, campo, grava](QWidget* destino) {
            if (m_movendoFoco || !m_regras.Iniciada())
                return true;
            if (campo) {
                const RespostaPlano r = campo();
                Aplica(r, false);
                if (!r.Ok())
                    return false;
            }
            if (!dentroDe(painel, destino))
                Aplica((m_regras.*grava)());
            return true;
        };
    };
    auto* op = m_ui->pnlOperadora;
    auto grOp = &TRegrasPlanoSaude::GravaOperadora;
    m_saidas.emplace_back(TSaidaFoco::Instala(m_ui->edtCNPJOperadora,
                                              saida(
                                                  op, [this] { return m_regras.SaiCnpjOperadora(); }, grOp)));
    m_saidas.emplace_back(TSaidaFoco::Instala(m_ui->edtRegistroANS,
                                              saida(
                                                  op, [this] { return m_regras.SaiRegistroAns(); }, grOp)));
    m_saidas.emplace_back(TSaidaFoco::Instala(m_ui->edtNomeOperadora, saida(op, nullptr, grOp)));
    auto* ti = m_ui->pnlTitular;
    auto grTi = &TRegrasPlanoSaude::GravaTitular;
    m_saidas.emplace_back(
        TSaidaFoco::Instala(m_ui->edtCPFTitular, saida(
                                                     ti, [this] { return m_regras.SaiCpfTitular(); }, grTi)));
    m_saidas.emplace_back(TSaidaFoco::Instala(m_ui->edtNomeTitular, saida(ti, nullptr, grTi)));
    m_saidas.emplace_back(
        TSaidaFoco::Instala(m_ui->edtTitularValor, saida(
                                                       ti,
                                                       [this]() -> RespostaPlano {
                                                           // The amount typed is the
                                                           // value's before the checks.
                                                           if (!m_ui->edtTitularValor->ConfirmaValor())
                                                               return {108, Campo::ValorTitular};
                                                           m_regras.SaiValorTitular();
                                                           return {};
                                                       },
                                                       grTi)));
    m_saidas.emplace_back(TSaidaFoco::Instala(m_ui->grdDependente, [this](QWidget* destino) {
        if (m_movendoFoco || dentroDe(m_ui->grdDependente, destino))
            return true;
        SaiDependentes();
        return true;
    }));
}

// ---- Set-up and what is shown -----------------------------------------------------

void TfrmPlanoSaude::Inicializa(TZorv* zorv) {
    m_ui->edtTitularValor->AssociaDado(nullptr);
    m_regras.Inicializa(zorv);
    m_ui->edtTitularValor->AssociaDado(&m_regras.ValorTitular());
    MostraOperadora();
    MostraTitular();
}

void TfrmPlanoSaude::PoeTexto(QLineEdit* edit, const QString& texto) {
    if (edit->text() != texto)
        edit->setText(texto);
}

void TfrmPlanoSaude::MostraNi(QLineEdit* edit, const QString& texto) {
    const bool cnpj = edit == m_ui->edtCNPJOperadora;
    const int tamanho = cnpj ? 14 : 11;
    const QString d = ExtraiDigitos(texto);
    const bool valido = d.size() == tamanho && (cnpj ? TCnpj::ValidaCnpj(d, false, true)
                                                     : TCpf::ValidaCpf(d, false)) == Msg::SemErro;
    if (edit->hasFocus() || !valido) {
        edit->setMaxLength(tamanho);
        PoeTexto(edit, d);
        return;
    }
    // The mask's dots, slash and dash need room the typed digits do not get.
    edit->setMaxLength(tamanho + 4);
    PoeTexto(edit, codecni::Mascara(d));
}

void TfrmPlanoSaude::MostraOperadora() {
    MostraNi(m_ui->edtCNPJOperadora, m_regras.CnpjOperadora());
    const QString ans = m_regras.RegistroAns();
    PoeTexto(m_ui->edtRegistroANS, m_ui->edtRegistroANS->hasFocus() ? ans : TRegistroAns::Formata(ans));
    PoeTexto(m_ui->edtNomeOperadora, m_regras.NomeOperadora());
    AtualizaContadores();
}

void TfrmPlanoSaude::MostraTitular() {
    MostraNi(m_ui->edtCPFTitular, m_regras.CpfTitular());
    PoeTexto(m_ui->edtNomeTitular, m_regras.NomeTitular());
    AtualizaContadores();
}

void TfrmPlanoSaude::AtualizaContadores() {
    m_ui->lblContadorOperadora->setText(m_regras.ContadorOperadora());
    m_ui->lblContadorTitular->setText(m_regras.ContadorTitular());
    m_ui->lblContadorDependente->setText(
        m_regras.ContadorDependente(m_ui->grdDependente->currentIndex().row()));
    const TRegrasPlanoSaude::Botoes b = m_regras.EstadoBotoes();
    m_opPesquisar->setEnabled(b.PesquisaOperadora);
    m_opPrimeira->setEnabled(b.AnterioresOperadora);
    m_opAnterior->setEnabled(b.AnterioresOperadora);
    m_opProxima->setEnabled(b.ProximasOperadora);
    m_opUltima->setEnabled(b.ProximasOperadora);
    m_opExclui->setEnabled(b.ExcluiOperadora);
    m_tiPesquisar->setEnabled(b.PesquisaTitular);
    m_tiPrimeiro->setEnabled(b.AnterioresTitular);
    m_tiAnterior->setEnabled(b.AnterioresTitular);
    m_tiProximo->setEnabled(b.ProximosTitular);
    m_tiUltimo->setEnabled(b.ProximosTitular);
    m_tiExclui->setEnabled(b.ExcluiTitular);
    m_tiInclui->setEnabled(b.IncluiTitular);
    m_tiDesfaz->setEnabled(b.DesfazTitular);
    m_deExclui->setEnabled(b.ExcluiDependente);
    m_deInclui->setEnabled(b.IncluiDependente);
    m_deDesfaz->setEnabled(b.DesfazDependente);
    AtualizaTotal();
}

void TfrmPlanoSaude::AtualizaTotal() {
    m_ui->edtTotalPago->setText(m_regras.Total());
    // A longer total widens its column.
    AjustaColunas();
}

// ---- Focus -------------------------------------------------------------------------

QWidget* TfrmPlanoSaude::Controle(Campo campo) const {
    switch (campo) {
    case Campo::CnpjOperadora:
        return m_ui->edtCNPJOperadora;
    case Campo::RegistroAns:
        return m_ui->edtRegistroANS;
    case Campo::NomeOperadora:
        return m_ui->edtNomeOperadora;
    case Campo::CpfTitular:
        return m_ui->edtCPFTitular;
    case Campo::NomeTitular:
        return m_ui->edtNomeTitular;
    case Campo::ValorTitular:
        return m_ui->edtTitularValor;
    case Campo::Dependente:
        return m_ui->grdDependente;
    case Campo::Nenhum:
        break;
    }
    return nullptr;
}

bool TfrmPlanoSaude::Aplica(const RespostaPlano& r, bool avisa) {
    AtualizaContadores();
    if (r.Foco == Campo::Dependente)
        FocaCelula(r.Linha, r.Coluna);
    else if (r.Foco != Campo::Nenhum)
        Foca(Controle(r.Foco));
    if (r.Ok())
        return true;
    if (r.Foco != Campo::Nenhum && isVisible())
        m_recusaPendente = true;
    if (avisa)
        TSaidaFoco::AvisaRecusa();
    return false;
}

void TfrmPlanoSaude::Foca(QWidget* foco) {
    if (!foco)
        return;
    QPointer<QWidget> alvo(foco);
    ++m_focosPendentes;
    QTimer::singleShot(0, this, [this, alvo] {
        --m_focosPendentes;
        m_recusaPendente = false;
        if (!alvo || !alvo->isVisible() || !alvo->isEnabled())
            return;
        m_movendoFoco = true;
        alvo->setFocus(Qt::OtherFocusReason);
        m_movendoFoco = false;
    });
}

void TfrmPlanoSaude::AbreCelula(int linha, int coluna) {
    QTableView* g = m_ui->grdDependente;
    const QModelIndex i = m_regras.Dependentes().index(linha, coluna);
    if (!i.isValid())
        return;
    m_movendoFoco = true;
    m_mudandoLinha = true;
    if (g->currentIndex() != i)
        g->setCurrentIndex(i);
    m_mudandoLinha = false;
    if (g->isVisible()) {
        if (!g->hasFocus() && !dentroDe(g, QApplication::focusWidget()))
            g->setFocus(Qt::OtherFocusReason);
        if (!g->indexWidget(i))
            g->edit(i);
        if (QWidget* editor = g->indexWidget(i))
            editor->setFocus(Qt::OtherFocusReason);
    }
    m_movendoFoco = false;
    AtualizaContadores();
}

void TfrmPlanoSaude::FocaCelula(int linha, int coluna) {
    ++m_focosPendentes;
    QTimer::singleShot(0, this, [this, linha, coluna] {
        --m_focosPendentes;
        m_recusaPendente = false;
        AbreCelula(linha, coluna);
        QWidget* editor = m_ui->grdDependente->indexWidget(m_ui->grdDependente->currentIndex());
        if (editor && m_recusada.Linha == linha && m_recusada.Coluna == coluna) {
            // The refused text comes back, selected: the next keys replace it.
            if (textoEditor(editor) != m_recusada.Texto)
                poeTextoEditor(editor, m_recusada.Texto);
            selecionaEditor(editor);
        }
        m_recusada = {};
    });
}

void TfrmPlanoSaude::FechaEditor() {
    QTableView* g = m_ui->grdDependente;
    if (QWidget* editor = g->indexWidget(g->currentIndex()))
        Q_EMIT g->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TfrmPlanoSaude::EntraDependentes(Qt::FocusReason razao) {
    if (m_arvore) {
        QString descricao;
        m_arvore->SelecionaNo(CodigoSecao(Secao::TitularPlanoSaude), descricao);
    }
    const bool clique = razao == Qt::MouseFocusReason;
    // Come in by the keyboard: the row being typed, else the new row, never
    // a stored one the user did not choose.
    if (!m_movendoFoco && TRegraLinhasGravadas::EntradaPeloTeclado(razao)) {
        if (m_regras.LinhaEditada() >= 0) {
            AbreCelula(m_regras.LinhaEditada(), razao == Qt::BacktabFocusReason ? ColValor : ColCpf);
        } else if (m_regras.IdTitular() != 0) {
            NovoDependente();
        } else {
            SemLinhaAtual();
        }
        return;
    }
    // A cell the page itself focuses (a refusal, a new row) or the user
    // clicked keeps its column.
    if (m_movendoFoco || clique || m_regras.Dependentes().rowCount() == 0)
        return;
    QTableView* g = m_ui->grdDependente;
    const int linha = qMax(g->currentIndex().row(), 0);
    if (g->currentIndex().column() != ColCpf) {
        m_mudandoLinha = true;
        g->setCurrentIndex(m_regras.Dependentes().index(linha, ColCpf));
        m_mudandoLinha = false;
    }
}

void TfrmPlanoSaude::AjustaColunas() {
    QTableView* g = m_ui->grdDependente;
    // No column below its title (nor the CPF below its mask, nor the amount
    // below the total under it): on a narrow screen the grid scrolls across
    // instead.
    int pisos[ColunasDependente];
    for (int c = 0; c < ColunasDependente; ++c)
        pisos[c] = LarguraDoTitulo(g->horizontalHeader(), c);
    pisos[0] = qMax(pisos[0], g->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999-99")) + 24);
    pisos[ColValor] = qMax(pisos[ColValor], m_ui->pnlRodapeDependente->LarguraPedida(ColValor));
    int larguras[ColunasDependente];
    int soma = 0;
    for (int c = 0; c < ColunasDependente; ++c) {
        larguras[c] = qMax(g->columnWidth(c), pisos[c]);
        soma += larguras[c];
    }
    // The grid's width less its row indicator and scroll bar, which the
    // 30-pixel allowance below stood for: the columns end up filling what the
    // rows show, without a scroll bar. Every column grows by the same step
    // while they fall short, then shrinks by it while they reach into the
    // allowance; a grid narrower than 550 pixels keeps its widths.
    const int largura = g->viewport()->width() + 30;
    while (g->width() >= 550 && soma < largura) {
        for (int& l : larguras)
            ++l;
        soma += ColunasDependente;
    }
    while (g->width() >= 550 && soma >= largura - 30) {
        bool encolheu = false;
        for (int c = 0; c < ColunasDependente; ++c) {
            if (larguras[c] > qMax(1, pisos[c])) {
                --larguras[c];
                --soma;
                encolheu = true;
            }
        }
        if (!encolheu)
            break;
    }
    for (int c = 0; c < ColunasDependente; ++c)
        g->setColumnWidth(c, larguras[c]);
}

void TfrmPlanoSaude::AvancaComEnter(QLineEdit* edit, bool voltar) {
    if (edit->text().isEmpty())
        return;
    focusNextPrevChild(!voltar);
}

// ---- The grid's editors -----------------------------------------------------------

bool TfrmPlanoSaude::EditorIntocado(QWidget* editor, int linha, int coluna) {
    const QModelIndex indice = m_regras.Dependentes().index(linha, coluna);
    if (QLineEdit* e = qobject_cast<QLineEdit*>(editor); e && !e->inputMask().isEmpty())
        return ExtraiDigitos(e->text()) == ExtraiDigitos(textoInicial(indice));
    return textoEditor(editor) == textoInicial(indice);
}

bool TfrmPlanoSaude::ConfirmaEditor(QWidget* editor, int linha, int coluna) {
    if (m_fechando)
        return true;
    // An editor left as it opened changes nothing (and warns of nothing again).
    if (EditorIntocado(editor, linha, coluna))
        return true;
    const RespostaPlano r = m_regras.AceitaCelula(linha, coluna, textoEditor(editor));
    if (r.Ok())
        return true;
    // The editor keeps the text typed, selected, so the next keys replace it.
    m_recusada = {linha, coluna, textoEditor(editor)};
    selecionaEditor(editor);
    Aplica(r, false);
    return false;
}

bool TfrmPlanoSaude::MoveNoEditor(QKeyEvent* tecla, bool lista) {
    return m_regra->TeclaDoEditor(tecla, lista);
}

// The grid's rule of moves; the dependant's own checks and storing here.
void TfrmPlanoSaude::InstalaRegra() {
    QTableView* g = m_ui->grdDependente;
    TRegraLinhasGravadas::Acoes a;
    a.Confirma = [this] {
        QTableView* grade = m_ui->grdDependente;
        const QModelIndex i = grade->currentIndex();
        QWidget* editor = i.isValid() ? grade->indexWidget(i) : nullptr;
        if (!editor)
            return true;
        if (!ConfirmaEditor(editor, i.row(), i.column()))
            return false;
        m_movendoFoco = true;
        Q_EMIT grade->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        m_movendoFoco = false;
        return true;
    };
    a.Abre = [this](int linha, int coluna) {
        QTableView* grade = m_ui->grdDependente;
        const QModelIndex i = m_regras.Dependentes().index(linha, coluna);
        if (!i.isValid())
            return;
        if (grade->currentIndex().row() == linha) {
            AbreCelula(linha, coluna);
            return;
        }
        // The row left is stored on the way (currentRowChanged), a refusal kept.
        grade->setCurrentIndex(i);
        const QModelIndex atual = grade->currentIndex();
        if (atual == i && !m_recusaPendente && m_focosPendentes == 0)
            AbreCelula(atual.row(), atual.column());
    };
    a.FimDaLinha = [this] { FimDoDependente(); };
    a.Sai = [this](bool avante) {
        // Leaving the grid stores the row.
        m_ui->grdDependente->setFocus(Qt::OtherFocusReason);
        focusNextPrevChild(avante);
    };
    a.NovaLinha = [this] {
        if (ConfirmaCampoFocado())
            NovoDependente();
    };
    a.SemLinha = [this] {
        if (m_regras.LinhaEditada() >= 0) {
            const RespostaPlano r = m_regras.ConfirmaDependente();
            if (!r.Ok()) {
                Aplica(r, false);
                return false;
            }
        }
        SemLinhaAtual();
        AtualizaContadores();
        return true;
    };
    a.LinhaNova = [this] { return m_regras.LinhaNova() ? m_regras.LinhaEditada() : -1; };
    a.Escape = [this] {
        if (m_regras.LinhaEditada() >= 0 && PerguntaCancelar())
            DesfazDependente();
        return true;
    };
    m_regra = std::make_unique<TRegraLinhasGravadas>(g, true, std::move(a));
}

// Enter or Tab past the amount: the row is stored and the grid stands on a
// new row at once, so the keys that follow start the next dependant and
// never land in a stored one.
void TfrmPlanoSaude::FimDoDependente() {
    // A new row left empty: past its end the grid is left, as from any field.
    const int nova = m_regras.LinhaNova() ? m_regras.LinhaEditada() : -1;
    if (nova >= 0 && m_regras.Dependentes().Linha(nova).Vazia()) {
        m_ui->grdDependente->setFocus(Qt::OtherFocusReason);
        focusNextPrevChild(true);
        return;
    }
    const RespostaPlano r = m_regras.GravaDependente();
    if (!r.Ok()) {
        Aplica(r, false);
        return;
    }
    NovoDependente();
}

void TfrmPlanoSaude::NovoDependente() {
    if (m_regras.IdTitular() == 0)
        return;
    const RespostaPlano nova = m_regras.IncluiDependente();
    if (!nova.Ok()) {
        Aplica(nova, false);
        return;
    }
    if (nova.Linha >= 0)
        AbreCelula(nova.Linha, ColCpf);
}

bool TfrmPlanoSaude::SaiEditor(QWidget* editor, int linha, int coluna, QWidget* destino) {
    if (m_movendoFoco || TSaidaFoco::Devolvendo() || dentroDe(m_ui->grdDependente, destino))
        return false;
    if (!ConfirmaEditor(editor, linha, coluna)) {
        TSaidaFoco::AvisaRecusa();
        return true;
    }
    Q_EMIT m_ui->grdDependente->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    SaiDependentes();
    return true;
}

bool TfrmPlanoSaude::SaiDependentes() {
    if (m_regras.LinhaEditada() < 0)
        return true;
    const RespostaPlano r = m_regras.ConfirmaDependente();
    if (!r.Ok())
        return Aplica(r);
    AtualizaContadores();
    return true;
}

// ---- Events ------------------------------------------------------------------------

bool TfrmPlanoSaude::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_ui->grdDependente->viewport() && evento->type() == QEvent::Resize)
        AjustaColunas();
    // The CNPJ and the CPF are typed as digits and shown masked once left.
    if ((evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) &&
        (objeto == m_ui->edtCNPJOperadora || objeto == m_ui->edtCPFTitular)) {
        auto* e = static_cast<QLineEdit*>(objeto);
        MostraNi(e, e->text());
    }
    if (evento->type() == QEvent::FocusOut && objeto == m_ui->edtRegistroANS) {
        m_ui->edtRegistroANS->setMaxLength(7);
        if (TRegistroAns::Valida(m_regras.RegistroAns()) == Msg::SemErro)
            PoeTexto(m_ui->edtRegistroANS, TRegistroAns::Formata(m_regras.RegistroAns()));
    }
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == m_ui->edtRegistroANS) {
            PoeTexto(m_ui->edtRegistroANS, TRegistroAns::RemoveHifen(m_ui->edtRegistroANS->text()));
            m_ui->edtRegistroANS->setMaxLength(6);
        } else if (objeto == m_ui->edtCPFTitular || objeto == m_ui->edtNomeTitular ||
                   objeto == m_ui->edtTitularValor) {
            if (!m_movendoFoco && m_focosPendentes == 0 && IdOperadora() == 0)
                Foca(Controle(m_regras.FocoInicial()));
        } else if (objeto == m_ui->grdDependente) {
            const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
            // The focus coming back from a cell editor is no entry.
            const bool entrada = m_movendoFoco || razao == Qt::TabFocusReason ||
                                 razao == Qt::BacktabFocusReason || razao == Qt::MouseFocusReason ||
                                 razao == Qt::ShortcutFocusReason;
            if (!m_movendoFoco && m_focosPendentes == 0 && m_regras.FocoInicial() != Campo::Nenhum)
                Foca(Controle(m_regras.FocoInicial()));
            else if (entrada)
                EntraDependentes(razao);
        }
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* e = qobject_cast<QLineEdit*>(objeto);
        auto* k = static_cast<QKeyEvent*>(evento);
        if (e && e != m_ui->edtTotalPago && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            AvancaComEnter(e, k->modifiers() & Qt::ShiftModifier);
            return true;
        }
        const QString t = k->text();
        const bool soNumeros =
            e == m_ui->edtCNPJOperadora || e == m_ui->edtRegistroANS || e == m_ui->edtCPFTitular;
        if (soNumeros && t.size() == 1 && t[0].isPrint() && !t[0].isDigit())
            return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---- Ways out ------------------------------------------------------------------------

bool TfrmPlanoSaude::ConfirmaCampoFocado() {
    // The cell being typed: an editor open in the grid, whether or not the
    // window is active (a question box may hold the focus now).
    QTableView* g = m_ui->grdDependente;
    const QModelIndex i = g->currentIndex();
    if (QWidget* editor = i.isValid() ? g->indexWidget(i) : nullptr;
        editor && !ConfirmaEditor(editor, i.row(), i.column()))
        return false;
    // The window's focused control, also while a box of the program is up.
    QWidget* foco = window()->focusWidget();
    if (!foco || !isAncestorOf(foco))
        return true;
    RespostaPlano r;
    if (foco == m_ui->edtCNPJOperadora)
        r = m_regras.SaiCnpjOperadora();
    else if (foco == m_ui->edtRegistroANS)
        r = m_regras.SaiRegistroAns();
    else if (foco == m_ui->edtCPFTitular)
        r = m_regras.SaiCpfTitular();
    else if (foco == m_ui->edtTitularValor) {
        if (!m_ui->edtTitularValor->ConfirmaValor())
            return false;
        m_regras.SaiValorTitular();
    }
    return Aplica(r, false);
}

bool TfrmPlanoSaude::SalvaAlteracoes() {
    if (!m_regras.Iniciada() || m_fechando)
        return true;
    // A refusal is being shown and its control gets the focus back.
    if (m_recusaPendente)
        return false;
    if (!ConfirmaCampoFocado())
        return false;
    QTableView* g = m_ui->grdDependente;
    const bool editando = dentroDe(g, QApplication::focusWidget());
    const RespostaPlano r = m_regras.SalvaAlteracoes();
    if (!r.Ok())
        return Aplica(r, false);
    AtualizaContadores();
    // The stored rows were read again: the grid keeps its place.
    if (editando && r.Foco == Campo::Dependente)
        AbreCelula(r.Linha, r.Coluna);
    return true;
}

// ---- Operator buttons ------------------------------------------------------------------

void TfrmPlanoSaude::PrimeiraOperadora() {
    if (ConfirmaCampoFocado())
        Aplica(m_regras.NavegaOperadora(DirecaoPlano::Primeiro));
}

void TfrmPlanoSaude::OperadoraAnterior() {
    if (ConfirmaCampoFocado())
        Aplica(m_regras.NavegaOperadora(DirecaoPlano::Anterior));
}

void TfrmPlanoSaude::ProximaOperadora() {
    if (ConfirmaCampoFocado())
        Aplica(m_regras.NavegaOperadora(DirecaoPlano::Proximo));
}

void TfrmPlanoSaude::UltimaOperadora() {
    if (ConfirmaCampoFocado())
        Aplica(m_regras.NavegaOperadora(DirecaoPlano::Ultimo));
}

void TfrmPlanoSaude::IncluiOperadora() {
    if (ConfirmaCampoFocado())
        Aplica(m_regras.IncluiOperadora());
}

void TfrmPlanoSaude::ExcluiOperadora() {
    Foca(m_ui->edtCNPJOperadora);
    m_regras.ExcluiOperadora();
    AtualizaContadores();
}

void TfrmPlanoSaude::DesfazOperadora() {
    // The undo drops what the operator's fields hold: their checks do not run.
    if (dentroDe(m_ui->pnlOperadora, window()->focusWidget()) || ConfirmaCampoFocado())
        Aplica(m_regras.DesfazOperadora());
}

void TfrmPlanoSaude::PesquisaOperadora() {
    // What the search's choice would replace is checked before it opens.
    if (!ConfirmaCampoFocado())
        return;
    Foca(m_ui->edtCNPJOperadora);
    TfrmPesquisarPlanoSaude pesquisa(
        m_regras.Operadoras(),
        [this](const QString& id) { Posicionar(id, Obj::Operadora, QStringLiteral("cnpj")); }, this);
    pesquisa.exec();
}

// ---- Holder buttons ---------------------------------------------------------------------

void TfrmPlanoSaude::PrimeiroTitular() {
    if (ConfirmaCampoFocado())
        Aplica(m_regras.NavegaTitular(DirecaoPlano::Primeiro));
}

void TfrmPlanoSaude::TitularAnterior() {
    if (ConfirmaCampoFocado())
        Aplica(m_regras.NavegaTitular(DirecaoPlano::Anterior));
}

void TfrmPlanoSaude::ProximoTitular() {
    if (ConfirmaCampoFocado())
        Aplica(m_regras.NavegaTitular(DirecaoPlano::Proximo));
}

void TfrmPlanoSaude::UltimoTitular() {
    if (ConfirmaCampoFocado())
        Aplica(m_regras.NavegaTitular(DirecaoPlano::Ultimo));
}

void TfrmPlanoSaude::IncluiTitular() {
    if (ConfirmaCampoFocado())
        Aplica(m_regras.IncluiTitular());
}

void TfrmPlanoSaude::ExcluiTitular() {
    Foca(m_ui->edtCPFTitular);
    m_regras.ExcluiTitular();
    AtualizaContadores();
}

void TfrmPlanoSaude::DesfazTitular() {
    // The undo drops what the holder's fields hold: their checks do not run.
    if (dentroDe(m_ui->pnlTitular, window()->focusWidget()) || ConfirmaCampoFocado())
        Aplica(m_regras.DesfazTitular());
}

void TfrmPlanoSaude::PesquisaTitular() {
    if (!ConfirmaCampoFocado())
        return;
    Foca(m_ui->edtCPFTitular);
    if (!m_regras.PodePesquisarTitular())
        return;
    TfrmPesquisarPlanoSaudeTitular::Executa(
        m_regras.Titulares(), IdOperadora(),
        [this](const QString& id) { Posicionar(id, Obj::Titular, QStringLiteral("cpf")); }, this);
}

// ---- Dependant buttons ------------------------------------------------------------------

void TfrmPlanoSaude::IncluiDependente() {
    if (IdTitular() == 0 || !ConfirmaCampoFocado())
        return;
    Aplica(m_regras.IncluiDependente(), false);
}

void TfrmPlanoSaude::ExcluiDependente() {
    const int linha = m_ui->grdDependente->currentIndex().row();
    if (linha < 0)
        return;
    m_regras.ExcluiDependente(linha);
    AtualizaContadores();
}

void TfrmPlanoSaude::DesfazDependente() {
    FechaEditor();
    m_regras.DesfazDependente();
    AtualizaContadores();
}

void TfrmPlanoSaude::SemLinhaAtual() {
    QTableView* g = m_ui->grdDependente;
    FechaEditor();
    m_mudandoLinha = true;
    g->selectionModel()->clear();
    m_mudandoLinha = false;
}

bool TfrmPlanoSaude::PerguntaCancelar() {
    return uiHooks().showMessage(QStringLiteral("Deseja cancelar as alterações?"), QStringLiteral("Cancelar"),
                                 UiHooks::IconQuestion | UiHooks::ButtonsYesNo) == UiHooks::ResultYes;
}

bool TfrmPlanoSaude::EscapeNoEditor(QWidget* editor, int linha, int coluna) {
    // An editor as it opened, on a row not being typed or on a new row with
    // nothing in it, closes as Escape closes it: there is nothing to lose.
    const int editada = m_regras.LinhaEditada();
    const bool semNada =
        editada < 0 || (m_regras.LinhaNova() && editada < m_regras.Dependentes().rowCount() &&
                        m_regras.Dependentes().Linha(editada).Vazia());
    if (semNada && EditorIntocado(editor, linha, coluna))
        return false;
    const QPointer<QWidget> e(editor);
    if (PerguntaCancelar()) {
        // Closed without its text, then the row's changes go.
        if (e)
            Q_EMIT m_ui->grdDependente->itemDelegate()->closeEditor(e,
                                                                    QAbstractItemDelegate::RevertModelCache);
        if (m_regras.LinhaEditada() >= 0)
            DesfazDependente();
        m_movendoFoco = true;
        m_ui->grdDependente->setFocus(Qt::OtherFocusReason);
        m_movendoFoco = false;
    } else if (e) {
        // The text typed stays, and the keys that follow go on into it.
        Foca(e);
    }
    AtualizaContadores();
    return true;
}

// ---- Shown by the declaration -------------------------------------------------------------

void TfrmPlanoSaude::MostraAtual() {
    if (ConfirmaCampoFocado())
        Aplica(m_regras.MostraAtual());
}

void TfrmPlanoSaude::Posicionar(const QString& id, Obj ficha, const QString& campo) {
    if (!m_regras.Iniciada() || !ConfirmaCampoFocado())
        return;
    const RespostaPlano r = m_regras.Posicionar(id, ficha, campo);
    if (r.Ok() && r.Foco == Campo::Dependente) {
        // The row is shown current and its cell in edit, also when this
        // window gets the focus back only later (from the pending-issues list).
        m_mudandoLinha = true;
        m_ui->grdDependente->setCurrentIndex(m_regras.Dependentes().index(r.Linha, r.Coluna));
        m_mudandoLinha = false;
        AtualizaContadores();
        FocaCelula(r.Linha, r.Coluna);
        return;
    }
    Aplica(r);
}

std::unique_ptr<IFormPlanoSaude> CriaFormPlanoSaude(QWidget* parent) {
    return std::make_unique<TfrmPlanoSaude>(parent);
}

} // namespace zorv
