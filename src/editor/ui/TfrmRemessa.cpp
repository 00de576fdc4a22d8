#include "editor/ui/TfrmRemessa.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QScopedValueRollback>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "editor/IArvoreSecoes.h"
#include "editor/exterior/RelacoesFonteBeneficiario.h"
#include "editor/exterior/TModeloValoresRemessa.h"
#include "editor/ui/TfrmPesquisarRemessa.h"
#include "editor/ui/TfrmRelFonteBeneficiario.h"
#include "model/CodecNi.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "model/TZorv.h"
#include "platform/hooks/UiHooks.h"
#include "widgets/TitulosGrade.h"
#include "widgets/PaletaEditor.h"
#include "widgets/RegraLinhasGravadas.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TFocoDoMenu.h"
#include "widgets/TDmGeral.h"
#include "widgets/TSaidaFoco.h"
#include "widgets/TZorvDateEdit.h"
#include "ui_TfrmRemessa.h"

namespace zorv {

namespace {

using M = TModeloValoresRemessa;

bool ehEnter(const QKeyEvent* tecla) {
    return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
}

// The code before the "-" of a lookup text ("0422-Royalties" -> "0422").
QString codigoDe(const QString& texto) {
    return texto.section(QLatin1Char('-'), 0, 0).trimmed();
}

} // namespace

// The in-cell editors of the payments grid: the date, three lookups
// ("code-description") and the two amounts. Enter in an editor moves on.
class DelegadoValoresRemessa : public QStyledItemDelegate {
public:
    DelegadoValoresRemessa(TRegrasRemessa& regras, QTableView* grade,
                           std::function<bool(QKeyEvent*, bool)> aoMover,
                           std::function<bool(QWidget*)> aoEscape)
        : QStyledItemDelegate(grade), m_regras(regras), m_grade(grade), m_aoMover(std::move(aoMover)),
          m_aoEscape(std::move(aoEscape)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const int coluna = index.column();
        QWidget* editor = nullptr;
        if (coluna == M::ColCdRetencao || coluna == M::ColTipoRendimento || coluna == M::ColFormaTributacao) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setObjectName(coluna == M::ColCdRetencao       ? QStringLiteral("wwDBLookupCombo1")
                                 : coluna == M::ColTipoRendimento ? QStringLiteral("wwDBLookupCombo2")
                                                                  : QStringLiteral("wwDBLookupCombo3"));
            for (const auto& item : m_regras.Lista(coluna))
                combo->addItem(item.Codigo + QLatin1Char('-') + item.Descricao, item.Codigo);
            // A move in the list shows the item from its code, selected: the
            // edit would show the description's end, and a code typed replaces.
            connect(combo, &QComboBox::currentIndexChanged, combo, [combo](int i) {
                QLineEdit* edit = combo->lineEdit();
                if (i >= 0 && edit && edit->text() == combo->itemText(i)) {
                    const int n = int(edit->text().size());
                    edit->setSelection(n, -n);
                }
            });
            editor = combo;
        } else if (coluna == M::ColData) {
            // The date picker, its calendar within the dates a payment may have.
            auto* data = new TZorvDateEdit(parent);
            data->setObjectName(QStringLiteral("wwDBDateTimePicker1"));
            // Typed as the picker takes keys (below), without a mask.
            data->Editor()->setInputMask(QString());
            data->Editor()->setMaxLength(10);
            data->Editor()->installEventFilter(const_cast<DelegadoValoresRemessa*>(this));
            const QDate inicio(m_regras.AnoCalendario(), 1, 1);
            data->SetFaixa(inicio, m_regras.DataMaxima());
            data->SetDataInicialCalendario(inicio);
            editor = data;
        } else {
            auto* edit = new QLineEdit(parent);
            edit->setObjectName(coluna == M::ColRendimentoPago ? QStringLiteral("edttvre_vl_rendimento_pago")
                                                               : QStringLiteral("edttvre_vl_irrf"));
            edit->setMaxLength(14);
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            editor = edit;
        }
        m_aberto = editor;
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (m_aberto == editor)
            m_aberto = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        QString valor = index.data(Qt::EditRole).toString();
        // The cell refused opens again on the text typed, selected: the next keys replace it.
        const bool recusada = index == m_celulaRecusada;
        if (recusada) {
            valor = m_textoRecusado;
            m_celulaRecusada = QPersistentModelIndex();
        }
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const int i = recusada ? -1 : combo->findData(valor);
            combo->setCurrentIndex(i);
            if (i < 0)
                combo->setEditText(valor);
            // Selected: a code typed replaces the one shown, not joins it.
            // Selected from the end back, so the code at its start is in view.
            const int n = int(combo->lineEdit()->text().size());
            combo->lineEdit()->setSelection(n, -n);
        } else if (auto* data = qobject_cast<TZorvDateEdit*>(editor)) {
            data->Editor()->setText(valor);
            if (recusada)
                data->Editor()->selectAll();
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            // The IRRF loses its thousands separators on entering.
            edit->setText(recusada ? valor : QString(valor).remove(QLatin1Char('.')));
            if (recusada)
                edit->selectAll();
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        {
            // Its refusal is a modal message: the events it runs must not
            // close the editor this goes on using.
            const QScopedValueRollback<bool> aplicando(m_aplicando, true);
            m_aceita = m_regras.AplicaCelula(index, TextoDoEditor(editor));
        }
        if (m_aceita) {
            if (index == m_celulaRecusada)
                m_celulaRecusada = QPersistentModelIndex();
            return;
        }
        // Refused (and said): back on the cell, open on the text typed, until
        // it is corrected or given up.
        m_celulaRecusada = index;
        auto* combo = qobject_cast<QComboBox*>(editor);
        auto* data = qobject_cast<TZorvDateEdit*>(editor);
        m_textoRecusado = combo  ? combo->currentText()
                          : data ? data->Editor()->text()
                                 : TextoDoEditor(editor);
        QTableView* grade = m_grade;
        const QPersistentModelIndex celula(index);
        QTimer::singleShot(0, grade, [grade, celula] {
            if (!celula.isValid())
                return;
            grade->setCurrentIndex(celula);
            if (!grade->indexWidget(celula))
                grade->edit(celula);
            QWidget* aberto = grade->indexWidget(celula);
            while (aberto && aberto->focusProxy())
                aberto = aberto->focusProxy();
            if (!aberto) {
                grade->setFocus(Qt::OtherFocusReason);
                return;
            }
            aberto->setFocus(Qt::OtherFocusReason);
            // Selected: the next keys replace the text refused.
            auto* combo = qobject_cast<QComboBox*>(aberto);
            if (auto* e = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(aberto))
                e->selectAll();
        });
    }

    /// Takes the open editor's text into the payment and closes it; false
    /// when the text was refused (and said): the editor stays open on it.
    bool Confirma() {
        // Asked again while the cell's check is saying its refusal (the
        // window's focus coming back under the message): the view ignores a
        // second commit, and the check under way decides.
        if (m_aplicando)
            return false;
        m_aceita = true;
        if (QWidget* editor = m_aberto) {
            Q_EMIT commitData(editor);
            if (m_aceita)
                Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        return m_aceita;
    }
    /// Closes the open editor without taking its text; a text refused is given up.
    void Descarta() {
        m_celulaRecusada = QPersistentModelIndex();
        if (QWidget* editor = m_aberto)
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    /// The open editor, or null.
    QWidget* Aberto() const { return m_aberto; }
    /// A cell's text was refused and is still the user's to correct or give up.
    bool Recusada() const { return m_celulaRecusada.isValid(); }
    /// The text the open editor holds, as it would be taken into the payment.
    static QString TextoDoEditor(QWidget* editor) {
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            return codigoDe(combo->currentText());
        if (auto* data = qobject_cast<TZorvDateEdit*>(editor))
            return data->Editor()->text();
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            return edit->text();
        return QString();
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // The date picker's own edit has the focus and the keys: what the
        // grid's editor handling does with them is done for the picker.
        TZorvDateEdit* data = nullptr;
        if (auto* w = qobject_cast<QWidget*>(objeto); w && w->parentWidget())
            data = qobject_cast<TZorvDateEdit*>(w->parentWidget());
        QObject* editor = data ? static_cast<QObject*>(data) : objeto;
        // Its calendar opening takes the focus: the picker stays open. One the
        // grid is closing is no longer its editor: its edit's focus is no exit.
        if (data && evento->type() == QEvent::FocusOut &&
            (static_cast<QFocusEvent*>(evento)->reason() == Qt::PopupFocusReason ||
             m_grade->indexWidget(m_grade->indexAt(data->geometry().center())) != data))
            return false;
        // A message box or another window taking the focus: the editor stays
        // as it is, its text neither taken nor dropped (Escape's question).
        if (evento->type() == QEvent::FocusOut) {
            // The cell's check is saying its refusal: it keeps the user here.
            if (m_aplicando)
                return true;
            const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
            QWidget* destino = QApplication::focusWidget();
            auto* w = qobject_cast<QWidget*>(editor);
            if (motivo == Qt::ActiveWindowFocusReason || !destino || (w && destino->window() != w->window()))
                return true;
            // The grid itself took the focus (a click on it): its rule takes
            // the cell, or keeps the user in it.
            if (destino == m_grade)
                return true;
            // Elsewhere: a text refused keeps the editor open on it, and the
            // focus comes back to it (queued by the refusal).
            if (w && !w->isAncestorOf(destino) && !Confirma()) {
                TSaidaFoco::AvisaRecusa();
                return true;
            }
            if (!m_aberto)
                return true;
        }
        if (evento->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(editor, evento);
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // The moves between cells and rows are the grid's rule; a lookup keeps
        // its own Up and Down.
        if (m_aoMover && m_aoMover(tecla, qobject_cast<QComboBox*>(editor) != nullptr))
            return true;
        if (tecla->key() == Qt::Key_Escape && m_aoEscape && m_aoEscape(qobject_cast<QWidget*>(editor)))
            return true;
        if (data && (tecla->key() == Qt::Key_F4 ||
                     (tecla->key() == Qt::Key_Down && (tecla->modifiers() & Qt::AltModifier)))) {
            data->AbreCalendario();
            return true;
        }
        // A lookup gets its keys itself and hands them to its line edit.
        auto* combo = qobject_cast<QComboBox*>(objeto);
        auto* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(objeto);
        const QString texto = tecla->text();
        if (!edit || texto.isEmpty() || !texto.at(0).isPrint() || (tecla->modifiers() & Qt::ControlModifier))
            return QStyledItemDelegate::eventFilter(editor, evento);
        const QChar c = texto.at(0);
        if (combo) {
            if (!c.isDigit())
                return true; // the lookups take digits only
            // After a code and its description (a move in the list, End) a
            // digit starts a new code: joined to the description it was lost.
            if (!edit->hasSelectedText() && edit->text().left(edit->cursorPosition()).contains(u'-'))
                edit->selectAll();
            return false;
        }
        if (data) {
            if (!edit->text().isEmpty()) {
                // Typed over, as the date picker does: digits replace, "/" steps over.
                const int de = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
                int proxima = de;
                if (c.isDigit() || c == u'/')
                    edit->setText(M::SobrescreveData(edit->text(), de, c, &proxima));
                edit->setCursorPosition(proxima);
                return true;
            }
            int selecao = 0;
            const QDate data = M::DataPorDigito(c, m_regras.AnoCalendario(), &selecao);
            if (data.isValid()) {
                edit->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
                edit->setSelection(selecao, selecao == 1 ? 1 : 2);
            }
            return true;
        }
        // Amounts: digits and one comma.
        if (!(c.isDigit() || c == u','))
            return true;
        if (edit->cursorPosition() == edit->text().size() && !edit->hasSelectedText()) {
            edit->setText(M::DigitaValor(edit->text(), c));
            edit->setCursorPosition(int(edit->text().size()));
            return true;
        }
        return c == u',' && edit->text().contains(u',');
    }

private:
    TRegrasRemessa& m_regras;
    QTableView* m_grade;
    std::function<bool(QKeyEvent*, bool)> m_aoMover;
    std::function<bool(QWidget*)> m_aoEscape;
    mutable QPointer<QWidget> m_aberto;
    mutable bool m_aceita = true;
    mutable bool m_aplicando = false; // inside the cell's check (and its message)
    // The cell whose text was refused, and that text.
    mutable QPersistentModelIndex m_celulaRecusada;
    mutable QString m_textoRecusado;
};

TfrmRemessa::TfrmRemessa(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::TfrmRemessa>()) {
    m_ui->setupUi(this);
    m_relacao = new TfrmRelFonteBeneficiario(this);
    m_ui->cbbInTipoBeneficiario->addItem(QString(), QString());
    m_ui->cbbInTipoBeneficiario->addItem(QStringLiteral("Pessoa Física"), QStringLiteral("1"));
    m_ui->cbbInTipoBeneficiario->addItem(QStringLiteral("Pessoa Jurídica"), QStringLiteral("2"));
    m_ui->cbbCdPais->addItem(QString(), QString());
    m_ui->lblTextoRelacao->setVisible(false);
    // The code and its button stay on the left while the legal text is hidden.
    m_ui->layoutRelacao->addStretch(1);
    m_ui->layoutRelacao->setStretchFactor(m_ui->lblTextoRelacao, 100);
    m_ui->lblTextoRelacao->installEventFilter(this);
    // The relation's button is in the Tab order after the code; Enter walks
    // the fields and passes over it (F4 opens the list from the code too).
    m_ui->btnRelFonteBeneficiario->setFocusPolicy(Qt::TabFocus);

    m_regras.LeTela = [this] { return Campos(); };
    m_regras.MostraTela = [this](const TCamposRemessa& c) { Mostra(c); };

    // A payment going (given up, deleted, an empty new one dropped on the
    // way out) takes the cursor with it: the one that would take its place is
    // not one the user went to, so none stays current and no cell opens.
    // Connected before the grid's own handling, which would make it current.
    connect(&m_regras.Valores(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int primeira, int ultima) {
                const int atual = m_ui->grdValores->currentIndex().row();
                if (atual >= primeira && atual <= ultima)
                    SemPagamentoAtual();
            });
    QTableView* grade = m_ui->grdValores;
    grade->setModel(&m_regras.Valores());
    m_delegado = new DelegadoValoresRemessa(
        m_regras, grade,
        [this](QKeyEvent* tecla, bool lista) { return m_regra->TeclaDoEditor(tecla, lista); },
        [this](QWidget* editor) { return EscapeNoEditor(editor); });
    grade->setEditTriggers(QAbstractItemView::AllEditTriggers);
    InstalaRegra();
    grade->setItemDelegate(m_delegado);
    grade->setAlternatingRowColors(true);
    grade->installEventFilter(this);
    // Dates and amounts keep their width; the three code columns share the
    // rest (AjustaColunas), never narrower than their titles.
    grade->horizontalHeader()->setStretchLastSection(false);
    grade->viewport()->installEventFilter(this);
    // The totals row: each total under its column, at any width and scroll.
    m_ui->pnlRodape->Liga(grade);
    m_ui->pnlRodape->Coloca(m_ui->lblTotal, M::ColTipoRendimento);
    m_ui->pnlRodape->Coloca(m_ui->lblTotalRendimento, M::ColRendimentoPago);
    m_ui->pnlRodape->Coloca(m_ui->lblTotalIrrf, M::ColIRRF);
    connect(&m_regras.Valores(), &TModeloValoresRemessa::totaisMudaram, this, &TfrmRemessa::AtualizaTela);
    // Another row of the grid: the payment being typed is stored first.
    connect(
        grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& atual, const QModelIndex& anterior) {
            M& v = m_regras.Valores();
            if (m_carregando || v.GetEstado() == M::Estado::Navega || atual.row() == v.LinhaEditada())
                return;
            if (const auto r = m_regras.SalvaValor()) {
                const TRegrasRemessa::Recusa recusa{r->Campo, r->Coluna >= 0 ? r->Coluna : anterior.column()};
                Foca(recusa);
            }
            AtualizaTela();
        });
    // The cursor leaving a payment's column along its row.
    connect(grade->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                if (m_carregando || !anterior.isValid() || atual.row() != anterior.row() ||
                    atual.column() == anterior.column())
                    return;
                if (const auto r = m_regras.SaiColuna(anterior.row(), anterior.column())) {
                    TSaidaFoco::AvisaRecusa();
                    Foca(*r);
                }
            });
    connect(&TFocoDoMenu::Instancia(), &TFocoDoMenu::Mudou, this, &TfrmRemessa::FocoMudou);

    MontaBotoes();
    InstalaSaidas();
    InstalaTeclas();

    // Any typing puts the row into edit.
    for (QLineEdit* e : {m_ui->edtNIF, m_ui->edtNI, m_ui->edtNome, m_ui->edtLogradouro, m_ui->edtNumero,
                         m_ui->edtComplemento, m_ui->edtBairro, m_ui->edtCxdPostal, m_ui->edtCidade,
                         m_ui->edtEstado, m_ui->edtTelefone})
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            if (m_carregando)
                return;
            m_regras.Marca();
            if (e == m_ui->edtNIF)
                AtualizaMotivos();
            else if (e == m_ui->edtNome)
                AtualizaTela();
        });
    connect(m_ui->cbbInTipoBeneficiario, &QComboBox::currentIndexChanged, this, [this] {
        if (m_carregando)
            return;
        m_regras.Marca();
        if (Campos().InTipoBeneficiario != u"2")
            m_ui->cbbRelFonteBeneficiario->clear();
        AtualizaTipo();
    });
    connect(m_ui->cbbCdPais, &QComboBox::currentIndexChanged, this, [this] {
        if (m_carregando)
            return;
        m_regras.Marca();
        AtualizaMotivos();
    });
    for (QCheckBox* caixa : {m_ui->CheckBox1, m_ui->CheckBox2})
        connect(caixa, &QCheckBox::clicked, this, [this, caixa] {
            m_regras.Marca();
            if (!m_regras.MotivoUnico(m_ui->CheckBox1->isChecked(), m_ui->CheckBox2->isChecked()))
                caixa->setChecked(false);
            AtualizaMotivos();
        });
    connect(m_ui->btnRelFonteBeneficiario, &QToolButton::clicked, this, &TfrmRemessa::EscolheRelacao);
    connect(m_ui->cbbRelFonteBeneficiario, &QLineEdit::textChanged, this, [this] {
        if (!m_carregando)
            m_regras.Marca();
        AtualizaRelacao();
    });

    // Look.
    paleta::PintaFundo(this, paleta::Fundo);
    paleta::PintaFundo(m_ui->pnlRolagem, paleta::Fundo);
    paleta::PintaFundo(m_ui->Panel3, paleta::Painel);
    paleta::PintaFundo(m_ui->pnlNavega, paleta::Painel);
    paleta::PintaFundo(m_ui->pnlNavegaValores, paleta::Painel);
    paleta::AplicaEstilo(this);
    m_ui->lblTitulo->setFont(paleta::FonteBarra());
    QPalette titulo = m_ui->lblTitulo->palette();
    titulo.setColor(QPalette::WindowText, paleta::Barra);
    m_ui->lblTitulo->setPalette(titulo);
    for (QLabel* secao : {m_ui->lblSecaoBeneficiario, m_ui->lblSecaoValores}) {
        QPalette p = secao->palette();
        p.setColor(QPalette::WindowText, paleta::Secao);
        secao->setPalette(p);
    }
    QPalette cores = grade->palette();
    cores.setColor(QPalette::Base, paleta::GradeLinhaA);
    cores.setColor(QPalette::AlternateBase, paleta::GradeLinhaB);
    grade->setPalette(cores);
    paleta::PintaFundo(m_ui->pnlRodape, paleta::GradeRodape);
    for (QLabel* l : {m_ui->lblTotal, m_ui->lblTotalRendimento, m_ui->lblTotalIrrf}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, paleta::Claro);
        l->setPalette(p);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
}

TfrmRemessa::~TfrmRemessa() {
    // The fields lose their focus while the children go: no exit check may
    // reach this page or its rules by then.
    disconnect(&TFocoDoMenu::Instancia(), &TFocoDoMenu::Mudou, this, &TfrmRemessa::FocoMudou);
    m_carregando = true;
    for (const QPointer<QObject>& saida : m_saidas)
        delete saida.data();
    m_ui->grdValores->removeEventFilter(this);
    m_ui->grdValores->viewport()->removeEventFilter(this);
    if (m_pesquisa)
        delete m_pesquisa.data();
    m_ui->grdValores->setModel(nullptr);
    m_regras.LeTela = nullptr;
    m_regras.MostraTela = nullptr;
}

void TfrmRemessa::MontaBotoes() {
    auto botao = [this](TBotaoFerramenta*& b, QWidget* pai, QLayout* layout, const char* nome,
                        const char* dica, const char* icone, void (TfrmRemessa::*acao)()) {
        b = new TBotaoFerramenta(QString::fromLatin1(nome), QString::fromUtf8(dica), pai);
        b->SetDesfaz(qstrcmp(icone, "undo") == 0);
        b->setIcon(TDmGeral::IconeItem(QString::fromLatin1(icone)));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        layout->addWidget(b);
        connect(b, &TBotaoFerramenta::acionado, this, acao);
    };
    QWidget* n = m_ui->pnlNavega;
    QLayout* l = m_ui->layoutNavega;
    botao(m_bbFirst, n, l, "btnBbFirst", "Primeira remessa", "first", &TfrmRemessa::Primeira);
    botao(m_btnPesquisar, n, l, "btnPesquisar", "Pesquisar", "search", &TfrmRemessa::Pesquisa);
    botao(m_bbPrior, n, l, "btnBbPrior", "Remessa anterior", "prior", &TfrmRemessa::Anterior);
    botao(m_bbNext, n, l, "btnBbNext", "Próxima remessa", "next", &TfrmRemessa::Proxima);
    botao(m_bbLast, n, l, "btnBbLast", "Última remessa", "last", &TfrmRemessa::Ultima);
    botao(m_bbAdd, n, l, "btnBbAdd", "Inclui remessa", "add", &TfrmRemessa::Inclui);
    botao(m_bbDelete, n, l, "btnBbDelete", "Exclui a remessa", "remove", &TfrmRemessa::Exclui);
    botao(m_bbDesfazer, n, l, "btnBbDesfazer", "Desfaz as últimas alterações da remessa", "undo",
          &TfrmRemessa::Desfaz);
    m_ui->layoutNavega->addStretch(1);
    QWidget* v = m_ui->pnlNavegaValores;
    QLayout* lv = m_ui->layoutNavegaValores;
    botao(m_btnIncluiValor, v, lv, "SpeedButton9", "Inclui informações da remessa", "add",
          &TfrmRemessa::IncluiValor);
    botao(m_btnExcluiValor, v, lv, "SpeedButton10", "Excluir informações da remessa", "remove",
          &TfrmRemessa::ExcluiValor);
    botao(m_btnDesfazValor, v, lv, "SpeedButton11",
          "Desfaz as últimas alterações das informações das remessas", "undo", &TfrmRemessa::DesfazValor);
    m_ui->layoutNavegaValores->addStretch(1);
}

void TfrmRemessa::InstalaSaidas() {
    using C = CampoRemessa;
    const std::pair<QWidget*, C> campos[] = {{m_ui->cbbInTipoBeneficiario, C::Tipo},
                                             {m_ui->cbbCdPais, C::Pais},
                                             {m_ui->edtNIF, C::Nif},
                                             {m_ui->edtNI, C::Ni},
                                             {m_ui->edtNome, C::Nome},
                                             {m_ui->edtLogradouro, C::Logradouro},
                                             {m_ui->edtNumero, C::Numero},
                                             {m_ui->edtComplemento, C::Complemento},
                                             {m_ui->edtBairro, C::Bairro},
                                             {m_ui->edtCxdPostal, C::CxPostal},
                                             {m_ui->edtCidade, C::Cidade},
                                             {m_ui->edtTelefone, C::Telefone},
                                             {m_ui->edtEstado, C::Estado}};
    for (const auto& [controle, campo] : campos) {
        const C c = campo;
        m_saidas.emplace_back(TSaidaFoco::Instala(controle, [this, c](QWidget* destino) {
            // Leaving the page is a way out of its own (SalvaAlteracoes);
            // entering the grid runs the panel's checks itself.
            if (m_carregando || !FocoDentro(destino) || NaGrade(destino))
                return true;
            const auto r = m_regras.SaiCampo(c);
            if (!r)
                return true;
            if (r->Campo == c)
                return false;
            // The row stored on the way was refused: its field, said once.
            Foca(*r);
            TSaidaFoco::AvisaRecusa();
            return true;
        }));
    }
}

void TfrmRemessa::InstalaTeclas() {
    const QList<QWidget*> controles{m_ui->cbbInTipoBeneficiario,
                                    m_ui->cbbCdPais,
                                    m_ui->edtNIF,
                                    m_ui->CheckBox1,
                                    m_ui->CheckBox2,
                                    m_ui->cbbRelFonteBeneficiario,
                                    m_ui->btnRelFonteBeneficiario,
                                    m_ui->edtNI,
                                    m_ui->edtNome,
                                    m_ui->edtLogradouro,
                                    m_ui->edtNumero,
                                    m_ui->edtComplemento,
                                    m_ui->edtBairro,
                                    m_ui->edtCxdPostal,
                                    m_ui->edtCidade,
                                    m_ui->edtEstado,
                                    m_ui->edtTelefone};
    for (QWidget* w : controles)
        w->installEventFilter(this);
}

// ---- the screen ------------------------------------------------------------

TCamposRemessa TfrmRemessa::Campos() const {
    TCamposRemessa c;
    c.InTipoBeneficiario = m_ui->cbbInTipoBeneficiario->currentData().toString();
    c.CdPais = m_ui->cbbCdPais->currentData().toString();
    c.Nif = m_ui->edtNIF->text().trimmed();
    c.BenefDispensaNif = m_ui->CheckBox1->isChecked();
    c.PaisDispensaNif = m_ui->CheckBox2->isChecked();
    c.CdRelFonteBeneficiario = m_ui->cbbRelFonteBeneficiario->text().trimmed();
    c.Ni = TRegrasRemessa::FiltraTexto(FiltroCampoRemessa::Digitos, m_ui->edtNI->text());
    c.Nome = m_ui->edtNome->text().trimmed();
    c.Logradouro = m_ui->edtLogradouro->text().trimmed();
    c.Numero = m_ui->edtNumero->text().trimmed();
    c.Complemento = m_ui->edtComplemento->text().trimmed();
    c.Bairro = m_ui->edtBairro->text().trimmed();
    c.CxPostal = m_ui->edtCxdPostal->text().trimmed();
    c.Cidade = m_ui->edtCidade->text().trimmed();
    c.Telefone = m_ui->edtTelefone->text().trimmed();
    c.Estado = m_ui->edtEstado->text().trimmed();
    return c;
}

void TfrmRemessa::Mostra(const TCamposRemessa& c) {
    const bool antes = m_carregando;
    m_carregando = true;
    auto* tipo = m_ui->cbbInTipoBeneficiario;
    tipo->setCurrentIndex(std::max(0, tipo->findData(c.InTipoBeneficiario)));
    m_ui->cbbCdPais->setCurrentIndex(std::max(0, m_ui->cbbCdPais->findData(c.CdPais)));
    AtualizaTipo();
    m_ui->edtNIF->setText(c.Nif);
    m_ui->CheckBox1->setChecked(c.BenefDispensaNif);
    m_ui->CheckBox2->setChecked(c.PaisDispensaNif);
    m_ui->cbbRelFonteBeneficiario->setText(c.CdRelFonteBeneficiario);
    m_ui->edtNI->setText(c.Ni);
    MostraNi();
    m_ui->edtNome->setText(c.Nome);
    m_ui->edtLogradouro->setText(c.Logradouro);
    m_ui->edtNumero->setText(c.Numero);
    m_ui->edtComplemento->setText(c.Complemento);
    m_ui->edtBairro->setText(c.Bairro);
    m_ui->edtCxdPostal->setText(c.CxPostal);
    m_ui->edtCidade->setText(c.Cidade);
    m_ui->edtEstado->setText(c.Estado);
    m_ui->edtTelefone->setText(c.Telefone);
    m_carregando = antes;
    AtualizaTela();
}

void TfrmRemessa::AtualizaTela() {
    m_ui->lblContador->setText(m_regras.Contador());
    const auto b = m_regras.EstadoBotoes();
    m_bbFirst->setEnabled(b.Primeira);
    m_bbPrior->setEnabled(b.Anterior);
    m_bbNext->setEnabled(b.Proxima);
    m_bbLast->setEnabled(b.Ultima);
    m_btnPesquisar->setEnabled(b.Pesquisa);
    m_bbDelete->setEnabled(b.Exclui);
    m_btnIncluiValor->setEnabled(b.IncluiValor);
    m_btnDesfazValor->setEnabled(b.DesfazValor);
    m_btnExcluiValor->setEnabled(b.ExcluiValor);
    AtualizaMotivos();
    AtualizaRelacao();
    AtualizaTotais();
}

void TfrmRemessa::MostraNi() {
    // Typed as digits; shown with its mask once left whole and valid.
    const bool antes = m_carregando;
    m_carregando = true;
    QLineEdit* e = m_ui->edtNI;
    const QString d = TRegrasRemessa::FiltraTexto(FiltroCampoRemessa::Digitos, e->text());
    const QString tipo = m_ui->cbbInTipoBeneficiario->currentData().toString();
    const bool cpf = d.size() == 11 && tipo != u"2" && TCpf::ValidaCpf(d, false) == Msg::SemErro;
    const bool cnpj = d.size() == 14 && tipo != u"1" && TCnpj::ValidaCnpj(d, false, true) == Msg::SemErro;
    const int tamanho = tipo == u"1" ? 11 : 14;
    if (e->hasFocus() || !(cpf || cnpj)) {
        if (e->text() != d) {
            e->setMaxLength(tamanho);
            e->setText(d);
        }
        e->setMaxLength(tamanho);
    } else {
        // The mask's dots, slash and dash need room the digits do not get.
        e->setMaxLength(tamanho + 4);
        e->setText(codecni::Mascara(d));
    }
    m_carregando = antes;
}

void TfrmRemessa::AtualizaTipo() {
    const QString tipo = m_ui->cbbInTipoBeneficiario->currentData().toString();
    if (tipo == u"1") {
        m_ui->lblNi->setText(QStringLiteral("CPF"));
        m_ui->lblNome->setText(QStringLiteral("Nome"));
        m_ui->edtNI->setMaxLength(11);
        m_ui->edtNome->setMaxLength(60);
    } else if (tipo == u"2") {
        m_ui->lblNi->setText(QStringLiteral("CNPJ"));
        m_ui->lblNome->setText(QStringLiteral("Nome empresarial"));
        m_ui->edtNI->setMaxLength(14);
        m_ui->edtNome->setMaxLength(150);
    } else {
        m_ui->lblNi->setText(QStringLiteral("CPF/CNPJ"));
        m_ui->lblNome->setText(QStringLiteral("Nome/Nome empresarial"));
        m_ui->edtNI->setMaxLength(14);
        m_ui->edtNome->setMaxLength(150);
    }
    MostraNi();
    const bool relacao = m_regras.RelacaoHabilitada(tipo);
    m_ui->cbbRelFonteBeneficiario->setEnabled(relacao);
    m_ui->btnRelFonteBeneficiario->setEnabled(relacao);
    QPalette p = m_ui->cbbRelFonteBeneficiario->palette();
    p.setColor(QPalette::Base, relacao ? palette().color(QPalette::Base) : paleta::SomenteLeitura);
    m_ui->cbbRelFonteBeneficiario->setPalette(p);
    AtualizaRelacao();
}

void TfrmRemessa::AtualizaRelacao() {
    const QString texto = m_ui->cbbInTipoBeneficiario->currentData().toString() == u"2"
                              ? TextoRelacaoFonteBeneficiario(m_ui->cbbRelFonteBeneficiario->text().trimmed())
                              : QString();
    m_ui->lblTextoRelacao->setText(texto);
    m_ui->lblTextoRelacao->setVisible(!texto.isEmpty());
    AjustaTextoRelacao();
}

// The legal text asks for the lines it wraps to as its minimum height, not
// through height-for-width (which makes the page's scroll area reserve every
// control's preferred height): the page then scrolls only when it must. A
// new text turns height-for-width on again, so this runs after each.
void TfrmRemessa::AjustaTextoRelacao() {
    QLabel* l = m_ui->lblTextoRelacao;
    QSizePolicy politica = l->sizePolicy();
    if (politica.hasHeightForWidth()) {
        politica.setHeightForWidth(false);
        l->setSizePolicy(politica);
    }
    const int altura = l->isVisibleTo(this) && l->width() > 0 ? l->heightForWidth(l->width()) : 0;
    if (altura != l->minimumHeight())
        l->setMinimumHeight(altura);
}

void TfrmRemessa::AtualizaMotivos() {
    const bool antes = m_carregando;
    m_carregando = true;
    const bool comNif = !m_ui->edtNIF->text().trimmed().isEmpty();
    if (comNif) {
        m_ui->CheckBox1->setChecked(false);
        m_ui->CheckBox2->setChecked(false);
    }
    m_ui->CheckBox1->setEnabled(!comNif);
    m_ui->CheckBox2->setEnabled(!comNif);
    const bool motivo = m_ui->CheckBox1->isChecked() || m_ui->CheckBox2->isChecked();
    if (motivo)
        m_ui->edtNIF->clear();
    m_ui->edtNIF->setEnabled(!motivo);
    m_carregando = antes;
}

void TfrmRemessa::AtualizaTotais() {
    const TTotaisRemessa t = m_regras.Totais();
    m_ui->lblTotalRendimento->setText(M::FormataValor(t.RendimentoPago));
    m_ui->lblTotalIrrf->setText(M::FormataValor(t.Irrf));
    // A longer total widens its column.
    AjustaColunas();
}

// ---- focus -----------------------------------------------------------------

QWidget* TfrmRemessa::ControleDoCampo(CampoRemessa campo) const {
    using C = CampoRemessa;
    switch (campo) {
    case C::Tipo:
        return m_ui->cbbInTipoBeneficiario;
    case C::Pais:
        return m_ui->cbbCdPais;
    case C::Nif:
        return m_ui->edtNIF;
    case C::BenefDispensaNif:
        return m_ui->CheckBox1;
    case C::PaisDispensaNif:
        return m_ui->CheckBox2;
    case C::Relacao:
        return m_ui->cbbRelFonteBeneficiario;
    case C::Ni:
        return m_ui->edtNI;
    case C::Nome:
        return m_ui->edtNome;
    case C::Complemento:
        return m_ui->edtComplemento;
    case C::CxPostal:
        return m_ui->edtCxdPostal;
    case C::Numero:
        return m_ui->edtNumero;
    case C::Cidade:
        return m_ui->edtCidade;
    case C::Logradouro:
        return m_ui->edtLogradouro;
    case C::Telefone:
        return m_ui->edtTelefone;
    case C::Bairro:
        return m_ui->edtBairro;
    case C::Estado:
        return m_ui->edtEstado;
    case C::Pagamentos:
        return m_ui->grdValores;
    }
    return nullptr;
}

void TfrmRemessa::FocaControle(QWidget* controle) {
    if (!controle || !controle->isEnabled())
        return;
    const bool antes = m_carregando;
    m_carregando = true;
    controle->setFocus(Qt::OtherFocusReason);
    m_carregando = antes;
}

void TfrmRemessa::Foca(const TRegrasRemessa::Recusa& recusa) {
    // Queued: a refusal met while the focus moves must not be undone by that move.
    QPointer<TfrmRemessa> eu(this);
    QTimer::singleShot(0, this, [eu, recusa] {
        if (!eu)
            return;
        TfrmRemessa& f = *eu;
        if (recusa.Campo != CampoRemessa::Pagamentos) {
            f.FocaControle(f.ControleDoCampo(recusa.Campo));
            return;
        }
        M& v = f.m_regras.Valores();
        QTableView* grade = f.m_ui->grdValores;
        const int linha = v.LinhaEditada() >= 0 ? v.LinhaEditada() : grade->currentIndex().row();
        const bool antes = f.m_carregando;
        f.m_carregando = true;
        grade->setFocus(Qt::OtherFocusReason);
        if (linha >= 0) {
            // The cell at fault in edit, its editor holding the focus: what the
            // user types next goes into it, also when the window gets its
            // activation back only now.
            const QModelIndex celula = v.index(linha, std::max(0, recusa.Coluna));
            grade->setCurrentIndex(celula);
            if (!grade->indexWidget(celula))
                grade->edit(celula);
            if (QWidget* editor = grade->indexWidget(celula))
                editor->setFocus(Qt::OtherFocusReason);
        }
        f.m_carregando = antes;
    });
}

void TfrmRemessa::Executa(TRegrasRemessa::Resultado resultado) {
    if (resultado)
        Foca(*resultado);
    AtualizaTela();
}

bool TfrmRemessa::FocoDentro(QWidget* destino) const {
    return destino && (destino == this || isAncestorOf(destino));
}

bool TfrmRemessa::NaGrade(QWidget* w) const {
    return w && (w == m_ui->grdValores || m_ui->grdValores->isAncestorOf(w));
}

void TfrmRemessa::FocoMudou(QWidget* antes, QWidget* agora) {
    if (m_carregando || !isVisible())
        return;
    const bool estava = NaGrade(antes), esta = NaGrade(agora);
    if (!estava && esta) {
        if (m_arvore) {
            QString descricao;
            m_arvore->SelecionaNo(CodigoSecao(Secao::BeneficiarioRemessa), descricao);
        }
        const bool teclado = m_entradaTeclado;
        m_entradaTeclado = false;
        if (const auto r = m_regras.EntraGrade()) {
            Foca(*r);
        } else {
            M& v = m_regras.Valores();
            // Come in by the keyboard: the new payment, never a stored one
            // the user did not choose.
            if (teclado && v.LinhaEditada() < 0)
                v.Insere();
            const int linha =
                v.LinhaEditada() >= 0 ? v.LinhaEditada() : m_ui->grdValores->currentIndex().row();
            if (linha >= 0 && linha != m_ui->grdValores->currentIndex().row()) {
                const bool a = m_carregando;
                m_carregando = true;
                m_ui->grdValores->setCurrentIndex(v.index(linha, M::ColData));
                m_carregando = a;
            }
        }
        AtualizaTela();
    } else if (estava && !esta && FocoDentro(agora)) {
        // Another field of the page: the payment being typed is stored
        // first (a cell refused keeps it as typed). Leaving the page is a
        // way out of its own.
        if (m_delegado && m_delegado->Recusada())
            return;
        if (const auto r = m_regras.SalvaValor())
            Foca(*r);
        AtualizaTela();
    }
}

bool TfrmRemessa::ConfirmaGrade() {
    // A cell refused keeps its text and the focus: what asked goes no further.
    if (!m_delegado || m_delegado->Confirma())
        return true;
    TSaidaFoco::AvisaRecusa();
    return false;
}

void TfrmRemessa::DescartaGrade() {
    if (m_delegado)
        m_delegado->Descarta();
}

// The grid's rule of moves, the payment's own checks and storing here.
void TfrmRemessa::InstalaRegra() {
    QTableView* grade = m_ui->grdValores;
    TRegraLinhasGravadas::Acoes a;
    a.Confirma = [this] { return m_delegado->Confirma(); };
    a.Abre = [this](int linha, int coluna) {
        // Another row: the payment left is stored on the way (currentRowChanged).
        QTableView* g = m_ui->grdValores;
        const QModelIndex i = m_regras.Valores().index(linha, coluna);
        g->setCurrentIndex(i);
        if (g->currentIndex() == i && !g->indexWidget(i))
            g->edit(i);
    };
    a.FimDaLinha = [this] { FimDoPagamento(); };
    a.Sai = [this](bool avante) {
        // The focus goes out from the grid itself, which stores the payment.
        FocaControle(m_ui->grdValores);
        focusNextPrevChild(avante);
    };
    a.NovaLinha = [this] { NovoPagamento(); };
    a.SemLinha = [this] {
        if (const auto r = m_regras.SalvaValor()) {
            TSaidaFoco::AvisaRecusa();
            Foca(*r);
            return false;
        }
        SemPagamentoAtual();
        AtualizaTela();
        return true;
    };
    a.LinhaNova = [this] {
        const M& v = m_regras.Valores();
        return v.GetEstado() == M::Estado::Insere ? v.LinhaEditada() : -1;
    };
    a.Escape = [this] {
        if (m_regras.Valores().GetEstado() != M::Estado::Navega && PerguntaCancelar())
            DesfazValor();
        AtualizaTela();
        return true;
    };
    m_regra = std::make_unique<TRegraLinhasGravadas>(grade, true, std::move(a));
}

// Past a payment's last cell: it is stored and the cursor stands on a new
// one, so the keys that follow start the next payment and never land in a
// stored one.
void TfrmRemessa::FimDoPagamento() {
    // A new payment left empty: past its end the grid is left, as from any field.
    const M& v = m_regras.Valores();
    if (v.GetEstado() == M::Estado::Insere && v.Linha(v.LinhaEditada()).Vazia()) {
        FocaControle(m_ui->grdValores);
        focusNextPrevChild(true);
        return;
    }
    if (const auto r = m_regras.SalvaValor()) {
        Foca(*r);
        return;
    }
    NovoPagamento();
}

// The new payment's date open for typing, its editor holding the focus: the
// keys that follow go into it, and Escape there with nothing typed asks nothing.
void TfrmRemessa::NovoPagamento() {
    if (const auto r = m_regras.IncluiValor()) {
        Executa(r);
        return;
    }
    QTableView* grade = m_ui->grdValores;
    M& v = m_regras.Valores();
    const QModelIndex data = v.index(v.LinhaEditada(), M::ColData);
    const bool antes = m_carregando;
    m_carregando = true;
    grade->setCurrentIndex(data);
    if (!NaGrade(QApplication::focusWidget()))
        grade->setFocus(Qt::OtherFocusReason);
    if (data.isValid() && !grade->indexWidget(data))
        grade->edit(data);
    if (QWidget* editor = grade->indexWidget(data)) {
        auto* d = qobject_cast<TZorvDateEdit*>(editor);
        (d ? static_cast<QWidget*>(d->Editor()) : editor)->setFocus(Qt::OtherFocusReason);
    }
    m_carregando = antes;
    AtualizaTela();
}

// ---- keys ------------------------------------------------------------------

bool TfrmRemessa::TeclaDoPainel(QWidget* controle, QKeyEvent* tecla) {
    if (controle == m_ui->btnRelFonteBeneficiario) {
        // Enter and Space on the relation's button open its list.
        if (ehEnter(tecla) || tecla->key() == Qt::Key_Space) {
            EscolheRelacao();
            return true;
        }
        return false;
    }
    if (ehEnter(tecla)) {
        if (controle == m_ui->edtTelefone) {
            m_ui->grdValores->setFocus(Qt::TabFocusReason);
        } else {
            const bool avante = !(tecla->modifiers() & Qt::ShiftModifier);
            focusNextPrevChild(avante);
            if (QApplication::focusWidget() == m_ui->btnRelFonteBeneficiario)
                focusNextPrevChild(avante);
        }
        return true;
    }
    if (controle == m_ui->cbbCdPais && tecla->key() == Qt::Key_Down && !tecla->modifiers()) {
        m_ui->cbbCdPais->showPopup();
        return true;
    }
    // The relation opens its list of codes as a combo would.
    if (controle == m_ui->cbbRelFonteBeneficiario &&
        (tecla->key() == Qt::Key_F4 || tecla->key() == Qt::Key_Space ||
         (tecla->key() == Qt::Key_Down && (tecla->modifiers() & Qt::AltModifier)))) {
        EscolheRelacao();
        return true;
    }
    auto* edit = qobject_cast<QLineEdit*>(controle);
    if (!edit)
        return false;
    CampoRemessa campo = CampoRemessa::Tipo;
    for (CampoRemessa c : {CampoRemessa::Ni, CampoRemessa::CxPostal, CampoRemessa::Telefone,
                           CampoRemessa::Nif, CampoRemessa::Numero})
        if (ControleDoCampo(c) == edit)
            campo = c;
    const FiltroCampoRemessa filtro = TRegrasRemessa::Filtro(campo);
    if (filtro == FiltroCampoRemessa::Livre)
        return false;
    if (tecla->matches(QKeySequence::Paste)) {
        // Only what the field accepts of the pasted text goes in.
        edit->insert(TRegrasRemessa::FiltraTexto(filtro, QApplication::clipboard()->text()));
        return true;
    }
    const QString texto = tecla->text();
    if (texto.isEmpty() || !texto.at(0).isPrint() || (tecla->modifiers() & Qt::ControlModifier))
        return false;
    return !TRegrasRemessa::AceitaCaractere(filtro, texto.at(0));
}

void TfrmRemessa::AjustaColunas() {
    QTableView* g = m_ui->grdValores;
    const QHeaderView* titulos = g->horizontalHeader();
    const QFontMetrics fm = g->fontMetrics();
    constexpr int folga = 24;
    int larguras[M::NColunas];
    // No column narrower than its title nor than its total.
    for (int c = 0; c < M::NColunas; ++c)
        larguras[c] = qMax(LarguraDoTitulo(titulos, c), m_ui->pnlRodape->LarguraPedida(c));
    // A date shows whole, in its picker as typed too.
    larguras[M::ColData] =
        std::max({larguras[M::ColData], fm.horizontalAdvance(QStringLiteral("99/99/9999")) + folga,
                  TZorvDateEdit::LarguraMinima(g->font())});
    // An amount column shows the largest payment whole.
    for (int c : {M::ColRendimentoPago, M::ColIRRF})
        larguras[c] = qMax(larguras[c], fm.horizontalAdvance(QStringLiteral("99.999.999.999,99")) + folga);
    // What is left goes to the code columns alike; short of room the grid
    // scrolls across rather than cut a title.
    int soma = 0;
    for (int l : larguras)
        soma += l;
    const int codigos[] = {M::ColCdRetencao, M::ColTipoRendimento, M::ColFormaTributacao};
    const int sobra = qMax(0, g->viewport()->width() - soma);
    for (int i = 0; i < 3; ++i)
        larguras[codigos[i]] += sobra / 3 + (i < sobra % 3 ? 1 : 0);
    for (int c = 0; c < M::NColunas; ++c)
        g->setColumnWidth(c, larguras[c]);
}

bool TfrmRemessa::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_ui->lblTextoRelacao && evento->type() == QEvent::Resize)
        AjustaTextoRelacao();
    if (objeto == m_ui->grdValores->viewport() && evento->type() == QEvent::Resize)
        AjustaColunas();
    if (objeto == m_ui->grdValores && evento->type() == QEvent::FocusIn && !m_carregando)
        m_entradaTeclado =
            TRegraLinhasGravadas::EntradaPeloTeclado(static_cast<QFocusEvent*>(evento)->reason());
    if (objeto == m_ui->edtNI && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
        MostraNi();
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (auto* w = qobject_cast<QWidget*>(objeto); w && TeclaDoPainel(w, tecla))
        return true;
    return QWidget::eventFilter(objeto, evento);
}

// ---- IFormRemessa ----------------------------------------------------------

void TfrmRemessa::SetZorv(TZorv* zorv) {
    const bool primeira = !m_regras.Zorv() && zorv;
    m_regras.SetZorv(zorv);
    if (primeira) {
        // The countries before the first row is shown.
        for (const TwkzPais& pais : m_regras.Paises())
            m_ui->cbbCdPais->addItem(pais.Nome, QString::number(pais.Codigo));
        m_regras.Inicia();
    }
    AtualizaTela();
}

void TfrmRemessa::FocaTipoBeneficiario() {
    FocaControle(m_ui->cbbInTipoBeneficiario);
}

void TfrmRemessa::FocaNi() {
    if (!Campos().InTipoBeneficiario.isEmpty() && m_ui->edtNI->isEnabled())
        FocaControle(m_ui->edtNI);
    else
        FocaTipoBeneficiario();
}

void TfrmRemessa::atualizaFormExterno() {
    if (m_regras.Valores().GetEstado() == M::Estado::Navega)
        m_regras.Valores().Carrega(m_regras.IdAtual(), Campos().InTipoBeneficiario == u"2");
    AtualizaTela();
}

bool TfrmRemessa::SalvaAlteracoes() {
    if (!ConfirmaGrade())
        return false;
    const auto r = m_regras.SalvaAlteracoes();
    Executa(r);
    return !r;
}

void TfrmRemessa::Posiciona(const QString& id, const QString&, const QString& campo) {
    Posicionar(id, campo);
}

bool TfrmRemessa::Posicionar(const QString& id, const QString& campo) {
    if (id == u"0")
        return true;
    if (!ConfirmaGrade())
        return false;
    const auto r = m_regras.Posiciona(id.toInt());
    Executa(r);
    if (r)
        return false;
    FocaControle(ControleDoCampo(TRegrasRemessa::CampoDoCodigo(campo)));
    update();
    return true;
}

// ---- toolbar ---------------------------------------------------------------

void TfrmRemessa::Primeira() {
    if (!ConfirmaGrade())
        return;
    const auto r = m_regras.Navega(TRegrasRemessa::Direcao::Primeira);
    if (!r)
        FocaTipoBeneficiario();
    Executa(r);
}

void TfrmRemessa::Anterior() {
    if (!ConfirmaGrade())
        return;
    const auto r = m_regras.Navega(TRegrasRemessa::Direcao::Anterior);
    if (!r)
        FocaTipoBeneficiario();
    Executa(r);
}

void TfrmRemessa::Proxima() {
    if (!ConfirmaGrade())
        return;
    const auto r = m_regras.Navega(TRegrasRemessa::Direcao::Proxima);
    if (!r)
        FocaTipoBeneficiario();
    Executa(r);
}

void TfrmRemessa::Ultima() {
    if (!ConfirmaGrade())
        return;
    const auto r = m_regras.Navega(TRegrasRemessa::Direcao::Ultima);
    if (!r)
        FocaTipoBeneficiario();
    Executa(r);
}

void TfrmRemessa::Inclui() {
    if (!ConfirmaGrade())
        return;
    const auto r = m_regras.Inclui();
    if (!r)
        FocaTipoBeneficiario();
    Executa(r);
}

void TfrmRemessa::Exclui() {
    DescartaGrade();
    if (m_regras.Exclui())
        FocaTipoBeneficiario();
    AtualizaTela();
}

void TfrmRemessa::Desfaz() {
    // The payment's changes go with the row's, without their checks.
    DescartaGrade();
    m_regras.Desfaz();
    FocaTipoBeneficiario();
    AtualizaTela();
}

void TfrmRemessa::Pesquisa() {
    if (!ConfirmaGrade())
        return;
    if (const auto r = m_regras.PreparaPesquisa()) {
        Executa(r);
        return;
    }
    FocaTipoBeneficiario();
    AtualizaTela();
    if (m_pesquisa)
        m_pesquisa->close();
    m_pesquisa = new TfrmPesquisarRemessa(
        m_regras.Paises(), [this](const QString& id) { return Posicionar(id, QStringLiteral("-1")); }, this);
    m_pesquisa->show();
}

void TfrmRemessa::EscolheRelacao() {
    m_relacao->Seleciona(m_ui->cbbRelFonteBeneficiario->text().trimmed());
    if (m_relacao->exec() != QDialog::Accepted)
        return;
    m_ui->cbbRelFonteBeneficiario->setText(m_relacao->CodigoSelecionado());
    m_regras.Marca();
    AtualizaRelacao();
}

// ---- payments --------------------------------------------------------------

void TfrmRemessa::IncluiValor() {
    if (!ConfirmaGrade())
        return;
    if (const auto r = m_regras.IncluiValor()) {
        Executa(r);
        return;
    }
    // The cursor on the new payment's date before the grid takes the focus,
    // so that the typing goes into it.
    QTableView* grade = m_ui->grdValores;
    M& v = m_regras.Valores();
    const bool antes = m_carregando;
    m_carregando = true;
    grade->setCurrentIndex(v.index(v.LinhaEditada(), M::ColData));
    grade->setFocus(Qt::OtherFocusReason);
    m_carregando = antes;
    AtualizaTela();
}

void TfrmRemessa::ExcluiValor() {
    if (!ConfirmaGrade())
        return;
    m_regras.ExcluiValor(m_ui->grdValores->currentIndex().row());
    AtualizaTela();
}

void TfrmRemessa::DesfazValor() {
    DescartaGrade();
    m_regras.DesfazValor();
    AtualizaTela();
}

void TfrmRemessa::SemPagamentoAtual() {
    DescartaGrade();
    const bool antes = m_carregando;
    m_carregando = true;
    m_ui->grdValores->selectionModel()->clear();
    m_carregando = antes;
}

bool TfrmRemessa::PerguntaCancelar() {
    return uiHooks().showMessage(QStringLiteral("Deseja cancelar as alterações?"), QStringLiteral("Cancelar"),
                                 UiHooks::IconQuestion | UiHooks::ButtonsYesNo) == UiHooks::ResultYes;
}

bool TfrmRemessa::EscapeNoEditor(QWidget* editor) {
    QTableView* g = m_ui->grdValores;
    const QModelIndex celula = editor ? g->indexAt(editor->geometry().center()) : QModelIndex();
    const bool intocado = !celula.isValid() || DelegadoValoresRemessa::TextoDoEditor(editor).trimmed() ==
                                                   celula.data(Qt::EditRole).toString();
    // An editor as it opened, on a payment not being typed or on a new one
    // with nothing in it, closes as Escape closes it: there is nothing to lose.
    const M& v = m_regras.Valores();
    const bool semNada = v.GetEstado() == M::Estado::Navega ||
                         (v.GetEstado() == M::Estado::Insere && v.Linha(v.LinhaEditada()).Vazia());
    if (intocado && semNada)
        return false;
    const QPointer<QWidget> e(editor);
    if (PerguntaCancelar()) {
        DesfazValor();
        const bool antes = m_carregando;
        m_carregando = true;
        g->setFocus(Qt::OtherFocusReason);
        m_carregando = antes;
    } else if (e) {
        // The text typed stays, and the keys that follow go on into it.
        QPointer<TfrmRemessa> eu(this);
        QTimer::singleShot(0, this, [eu, e] {
            if (!eu || !e)
                return;
            auto* d = qobject_cast<TZorvDateEdit*>(e.data());
            eu->FocaControle(d ? static_cast<QWidget*>(d->Editor()) : e.data());
        });
    }
    AtualizaTela();
    return true;
}

std::unique_ptr<IFormRemessa> CriaFormRemessa(QWidget* parent) {
    return std::make_unique<TfrmRemessa>(parent);
}

} // namespace zorv
