#include "editor/ui/TfrmPlanoSaude.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include "editor/ui/TfrmPesquisarPlanoSaude.h"
#include "model/CodecNi.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TMonetario.h"
#include "model/TNomeContribuinte.h"
#include "model/TZorv.h"
#include "model/saude/TRegistroAns.h"
#include "model/saude/TwkzDependentePlanoSaude.h"
#include "model/saude/TwkzPlanoSaude.h"
#include "model/saude/TwkzRelacaoDependencia.h"
#include "model/saude/TwkzTitularPlanoSaude.h"
#include "persistence/saude/TwkzDependentePlanoSaudeDAO.h"
#include "persistence/saude/TwkzPlanoSaudeDAO.h"
#include "persistence/saude/TwkzRelacaoDependenciaDAO.h"
#include "persistence/saude/TwkzTitularPlanoSaudeDAO.h"
#include "platform/hooks/UiHooks.h"
#include "shell/TArvoreDeclaracao.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TDmGeral.h"
#include "widgets/TSaidaFoco.h"
#include "widgets/TZorvLookupCombo.h"
#include "ui_TfrmPlanoSaude.h"

namespace zorv {

namespace {

using T = TfrmPlanoSaude;

QString msg(int codigo, const QString& args = QString()) {
    return TErro::FormataMensagem(codigo, args);
}

void mostra(const QString& mensagem, const QString& titulo = QStringLiteral("Erro"),
            int icone = UiHooks::IconError) {
    uiHooks().showMessage(mensagem, titulo, icone);
}

bool confirma(const QString& mensagem, const QString& titulo = QStringLiteral("Confirmação")) {
    return uiHooks().showMessage(mensagem, titulo, UiHooks::IconQuestion | UiHooks::ButtonsYesNo) ==
           UiHooks::ResultYes;
}

QString soDigitos(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

QString formataValor(qint64 centavos) {
    return TMonetario::FormataValor(centavos, 2, true);
}

qint64 leValor(const QString& texto) {
    qint64 v = 0;
    QString t = texto;
    t.remove(QLatin1Char('.'));
    if (t.trimmed().isEmpty() || !TMonetario::ConverteTexto(t, v))
        return 0;
    return v;
}

// A stored number with its check digits: the CNPJ base has 12 digits, a
// CPF 9 (a full 11-digit CPF is kept as is).
QString comDigitos(const QString& armazenado) {
    return FiltroPesquisaPlanoSaude::NiComDigitos(armazenado);
}

// The grid's in-cell editors; the page checks each text before it reaches
// the row, and a refused text keeps the editor open.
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
            e->installEventFilter(const_cast<DelegadoDependente*>(this));
            break;
        case T::ColNome:
            e->setMaxLength(60);
            break;
        case T::ColNascimento:
            // DD/MM/YY with an optional century.
            e->setInputMask(QStringLiteral("99/99/9900;_"));
            e->installEventFilter(const_cast<DelegadoDependente*>(this));
            break;
        case T::ColValor:
            e->setMaxLength(11);
            e->setAlignment(Qt::AlignRight);
            e->installEventFilter(const_cast<DelegadoDependente*>(this));
            break;
        }
        return e;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<TZorvLookupCombo*>(editor)) {
            // A row with a relation shows only its code.
            const QString cd = index.siblingAtColumn(0).data(T::PapelCdRelacao).toString();
            combo->Posiciona(cd);
            combo->setEditText(cd);
            return;
        }
        auto* e = static_cast<QLineEdit*>(editor);
        QString t = index.data(Qt::EditRole).toString();
        if (index.column() == T::ColCpf)
            t = soDigitos(t);
        else if (index.column() == T::ColValor)
            t = t.remove(QLatin1Char('.'));
        e->setText(t);
        if (index.column() == T::ColNascimento)
            e->setCursorPosition(soDigitos(t).isEmpty() ? 0 : int(e->displayText().size()));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        QString texto;
        if (auto* combo = qobject_cast<TZorvLookupCombo*>(editor))
            texto = combo->currentText();
        else
            texto = static_cast<QLineEdit*>(editor)->text();
        // An untouched date mask reads as "//".
        if (index.column() == T::ColNascimento && soDigitos(texto).isEmpty())
            texto.clear();
        if (!m_form.ValidaCelula(index.row(), index.column(), texto))
            return;
        model->setData(index, texto, Qt::EditRole);
    }

protected:
    // Rows alternate by record number (odd ones, the first included, in
    // D1DCE2); the selected cell keeps its row's colour with black bold text.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(opcao, index);
        const QColor fundo = index.row() % 2 == 0 ? QColor(0xD1, 0xDC, 0xE2) : QColor(0xDC, 0xE5, 0xEC);
        const bool selecionada = opcao->state & QStyle::State_Selected;
        const QColor texto = selecionada ? QColor(Qt::black) : QColor(0x52, 0x52, 0x52);
        // Painted as any cell: the style's highlight would tint the row colour.
        opcao->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        opcao->backgroundBrush = fundo;
        opcao->palette.setColor(QPalette::Text, texto);
        opcao->font.setBold(selecionada);
    }

    // CPF and birth date take digits only; the value digits and one ",", at
    // most 8 integer digits (a ninth becomes the first decimal). Control
    // keys (backspace, Enter) always pass.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* e = qobject_cast<QLineEdit*>(objeto);
        if (e && evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            const QString t = k->text();
            if (t.size() != 1 || !t[0].isPrint())
                return QStyledItemDelegate::eventFilter(objeto, evento);
            const QString nome = e->objectName();
            if (nome == u"edtCPFDependente" || nome == u"edtDtNascimento")
                return !t[0].isDigit() || QStyledItemDelegate::eventFilter(objeto, evento);
            if (nome != u"edtValorDependente")
                return QStyledItemDelegate::eventFilter(objeto, evento);
            if (t[0].isDigit() || t[0] == QLatin1Char(',')) {
                const bool virgula = e->text().contains(QLatin1Char(','));
                if (t[0] == QLatin1Char(',') && virgula)
                    return true;
                if (!virgula && e->text().size() == 8 && !e->hasSelectedText()) {
                    e->setText(e->text() + QLatin1Char(','));
                    e->end(false);
                    if (t[0] == QLatin1Char(','))
                        return true;
                }
            } else {
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    // The relation lookup: code and description, the code typed (only the
    // digits a relation code can hold), dropping down by itself.
    QWidget* CriaComboRelacao(QWidget* parent) const {
        auto* combo = new TZorvLookupCombo(parent);
        combo->setObjectName(QStringLiteral("cmbRelacaoDependencia"));
        // The code column fits its title, not just the two digits.
        combo->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição")}, {6, 22});
        QList<QStringList> linhas;
        for (const TwkzRelacaoDependencia& r : m_form.Relacoes())
            linhas.push_back({r.Cd, r.Descricao});
        combo->SetLinhas(linhas);
        combo->SetMaxLength(2);
        combo->SetFiltroTeclas([](QChar c) { return QStringLiteral("013468").contains(c); });
        QPointer<TZorvLookupCombo> abre(combo);
        QTimer::singleShot(0, combo, [abre] {
            if (abre && abre->isVisible())
                abre->showPopup();
        });
        return combo;
    }

    TfrmPlanoSaude& m_form;
};

} // namespace

TfrmPlanoSaude::TfrmPlanoSaude(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TfrmPlanoSaude>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmPlanoSaude"));
    QFont titulo = m_ui->lblTitulo->font();
    titulo.setPointSize(11);
    m_ui->lblTitulo->setFont(titulo);
    m_ui->lblTitulo->setStyleSheet(QStringLiteral("color: #002D52;"));
    for (QLabel* l : {m_ui->lblSecaoOperadora, m_ui->lblSecaoTitular, m_ui->lblSecaoDependente})
        l->setStyleSheet(QStringLiteral("color: #57879F; background: #DFE8ED; font-weight: bold;"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xF2));
    setPalette(p);
    m_ui->edtTotalPago->setStyleSheet(QStringLiteral("background: #E1E1E1;"));

    m_dependentes = new QStandardItemModel(0, ColunasDependente, this);
    m_dependentes->setHorizontalHeaderLabels(
        {QStringLiteral("CPF"), QStringLiteral("Nome"), QStringLiteral("Data de nascimento"),
         QStringLiteral("Relação de dependência"), QStringLiteral("Valor pago no ano")});
    QTableView* g = m_ui->grdDependente;
    g->setModel(m_dependentes);
    g->setItemDelegate(new DelegadoDependente(*this, g));
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::AllEditTriggers);
    g->setWordWrap(true);
    // The columns follow the width (AjustaColunas), the last one too.
    g->horizontalHeader()->setStretchLastSection(false);
    g->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #638FC0; color: white; font-weight: bold; }"));
    g->setAlternatingRowColors(true);
    g->setStyleSheet(QStringLiteral("QTableView { background: #D1DCE2; alternate-background-color: #DCE5EC; "
                                    "color: #525252; }"));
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
    g->installEventFilter(this);
    g->viewport()->installEventFilter(this);
    connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                if (!m_carregando && m_dependentes->rowCount() > 0)
                    AtualizaContadorDependente();
                if (m_carregando || m_depEditando < 0 || !anterior.isValid() || atual.row() == anterior.row())
                    return;
                if (anterior.row() != m_depEditando)
                    return;
                // Leaving an edited row stores it; a refusal brings the user back.
                if (!GravaDependente())
                    return;
                AtualizaContadorDependente();
            });
    connect(m_dependentes, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (m_carregando)
            return;
        if (m_depEditando != item->row())
            m_depEditando = item->row();
        AtualizaTotal();
    });

    for (QLineEdit* e : {m_ui->edtCNPJOperadora, m_ui->edtRegistroANS, m_ui->edtNomeOperadora,
                         m_ui->edtCPFTitular, m_ui->edtNomeTitular, m_ui->edtTitularValor})
        e->installEventFilter(this);
    MontaBotoes();
    InstalaSaidas();
    AtualizaBotoes();
}

TfrmPlanoSaude::~TfrmPlanoSaude() {
    // The exit checks reach this page's members: they go before them.
    for (const QPointer<QObject>& saida : m_saidas)
        delete saida.data();
    m_ui->grdDependente->removeEventFilter(this);
    // An editor still open commits while the page closes: nothing is checked then.
    m_fechando = true;
    m_dependentes->disconnect(this);
}

void TfrmPlanoSaude::MontaBotoes() {
    auto botao = [this](TBotaoFerramenta*& b, QWidget* pai, QLayout* layout, const char* nome,
                        const char* dica, const char* icone, void (TfrmPlanoSaude::*acao)()) {
        b = new TBotaoFerramenta(QString::fromLatin1(nome), QString::fromUtf8(dica), pai);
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

namespace {
bool dentro(QWidget* painel, QWidget* w) {
    return w && (w == painel || painel->isAncestorOf(w));
}
} // namespace

void TfrmPlanoSaude::InstalaSaidas() {
    // A field's own check, then the panel's store when the focus leaves the panel.
    auto operadora = [this](bool (TfrmPlanoSaude::*campo)()) {
        return [this, campo](QWidget* destino) {
            if (m_movendoFoco || !m_operadora)
                return true;
            if (campo && !(this->*campo)())
                return false;
            if (!dentro(m_ui->pnlOperadora, destino))
                GravaOperadora();
            return true;
        };
    };
    m_saidas.emplace_back(TSaidaFoco::Instala(m_ui->edtCNPJOperadora, operadora(&T::SaiCnpjOperadora)));
    m_saidas.emplace_back(TSaidaFoco::Instala(m_ui->edtRegistroANS, operadora(&T::SaiRegistroAns)));
    m_saidas.emplace_back(TSaidaFoco::Instala(m_ui->edtNomeOperadora, operadora(nullptr)));
    auto titular = [this](bool (TfrmPlanoSaude::*campo)()) {
        return [this, campo](QWidget* destino) {
            if (m_movendoFoco || !m_titular)
                return true;
            if (campo && !(this->*campo)())
                return false;
            if (!dentro(m_ui->pnlTitular, destino))
                GravaTitular();
            return true;
        };
    };
    m_saidas.emplace_back(TSaidaFoco::Instala(m_ui->edtCPFTitular, titular(&T::SaiCpfTitular)));
    m_saidas.emplace_back(TSaidaFoco::Instala(m_ui->edtNomeTitular, titular(nullptr)));
    m_saidas.emplace_back(TSaidaFoco::Instala(m_ui->edtTitularValor, [this, titular](QWidget* destino) {
        SaiValorTitular();
        return titular(nullptr)(destino);
    }));
    m_saidas.emplace_back(TSaidaFoco::Instala(m_ui->grdDependente, [this](QWidget* destino) {
        if (m_movendoFoco || dentro(m_ui->grdDependente, destino))
            return true;
        return SaiDependentes();
    }));
}

// ---- Set-up ------------------------------------------------------------------

void TfrmPlanoSaude::Inicializa(TZorv* zorv) {
    m_zorv = zorv;
    m_operadora = std::make_unique<TwkzPlanoSaude>(zorv);
    m_daoOperadora = std::make_unique<TwkzPlanoSaudeDAO>();
    m_titular = std::make_unique<TwkzTitularPlanoSaude>(m_operadora.get());
    m_daoTitular = std::make_unique<TwkzTitularPlanoSaudeDAO>();
    m_dependente = std::make_unique<TwkzDependentePlanoSaude>(m_titular.get());
    m_daoDependente = std::make_unique<TwkzDependentePlanoSaudeDAO>();
    CarregaOperadoras();
    TwkzRelacaoDependenciaDAO relacoes;
    m_relacoes.clear();
    for (const auto& r : relacoes.ListaRelacoes())
        m_relacoes.push_back(*r);
    m_ui->edtTotalPago->setText(QStringLiteral("0,00"));
    m_carregando = false;
    AtualizaContadorOperadora();
    AtualizaContadorTitular();
    AtualizaContadorDependente();
}

void TfrmPlanoSaude::CarregaOperadoras() {
    m_operadoras.clear();
    for (const auto& o : m_daoOperadora->ListaOperadoras()) {
        TLinhaOperadoraPlano l;
        l.Id = o->GetId();
        l.Cnpj = o->GetContribuinte().GetNiBase();
        l.RegistroAns = TRegistroAns::Formata(o->Registro.GetTexto());
        l.Nome = o->GetContribuinte().Nome.GetTexto();
        m_operadoras.push_back(l);
    }
    m_opAtual = int(m_operadoras.size()) - 1;
}

qint32 TfrmPlanoSaude::IdOperadora() const {
    return m_operadora ? m_operadora->GetId() : 0;
}

qint32 TfrmPlanoSaude::IdTitular() const {
    return m_titular ? m_titular->GetId() : 0;
}

int TfrmPlanoSaude::LinhaDependente() const {
    return m_ui->grdDependente->currentIndex().row();
}

int TfrmPlanoSaude::IndiceOperadora(qint32 id) const {
    for (int i = 0; i < int(m_operadoras.size()); ++i)
        if (m_operadoras[i].Id == id)
            return i;
    return -1;
}

int TfrmPlanoSaude::IndiceTitular(qint32 id) const {
    for (int i = 0; i < int(m_titulares.size()); ++i)
        if (m_titulares[i].Id == id)
            return i;
    return -1;
}

// ---- Focus -------------------------------------------------------------------

void TfrmPlanoSaude::Foca(QWidget* foco) {
    if (!foco)
        return;
    QPointer<QWidget> alvo(foco);
    ++m_focosPendentes;
    QTimer::singleShot(0, this, [this, alvo] {
        --m_focosPendentes;
        if (!alvo || !alvo->isVisible() || !alvo->isEnabled())
            return;
        m_movendoFoco = true;
        alvo->setFocus(Qt::OtherFocusReason);
        m_movendoFoco = false;
    });
}

void TfrmPlanoSaude::Recusa(const QString& mensagem, QWidget* foco) {
    mostra(mensagem);
    Foca(foco);
    TSaidaFoco::AvisaRecusa();
}

void TfrmPlanoSaude::EntraDependentes(bool clique) {
    if (TArvoreDeclaracao* arvore = TArvoreDeclaracao::GetInstancia()) {
        QString descricao;
        arvore->SelecionaNo(801, descricao);
    }
    // A cell the page itself focuses (a refusal, a new row) or the user
    // clicked keeps its column.
    if (m_movendoFoco || clique || m_dependentes->rowCount() == 0)
        return;
    QTableView* g = m_ui->grdDependente;
    const int linha = qMax(g->currentIndex().row(), 0);
    if (g->currentIndex().column() != ColCpf)
        g->setCurrentIndex(m_dependentes->index(linha, ColCpf));
}

void TfrmPlanoSaude::AjustaColunas() {
    QTableView* g = m_ui->grdDependente;
    if (g->width() < 550)
        return;
    // The grid's width less its row indicator and scroll bar, which the
    // 30-pixel allowance below stood for: the columns end up filling what the
    // rows show, without a scroll bar.
    const int largura = g->viewport()->width() + 30;
    int larguras[ColunasDependente];
    int soma = 0;
    for (int c = 0; c < ColunasDependente; ++c) {
        larguras[c] = g->columnWidth(c);
        soma += larguras[c];
    }
    // Every column grows by the same step while they fall short, then
    // shrinks by it while they reach into the allowance.
    while (soma < largura) {
        for (int& l : larguras)
            ++l;
        soma += ColunasDependente;
    }
    while (soma >= largura - 30) {
        bool encolheu = false;
        for (int& l : larguras) {
            if (l > 1) {
                --l;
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

void TfrmPlanoSaude::MostraNi(QLineEdit* edit, const QString& texto) {
    const bool cnpj = edit == m_ui->edtCNPJOperadora;
    const int tamanho = cnpj ? 14 : 11;
    const QString d = soDigitos(texto);
    const bool valido =
        d.size() == tamanho && (cnpj ? TCnpj::ValidaCnpj(d, false, true) : TCpf::ValidaCpf(d, false)) == 0;
    if (edit->hasFocus() || !valido) {
        edit->setMaxLength(tamanho);
        edit->setText(d);
        return;
    }
    // The mask's dots, slash and dash need room the typed digits do not get.
    edit->setMaxLength(tamanho + 4);
    edit->setText(codecni::Mascara(d));
}

bool TfrmPlanoSaude::FocoInicial() {
    if (IdOperadora() == 0) {
        Foca(m_ui->edtCNPJOperadora);
        return true;
    }
    if (IdTitular() == 0) {
        Foca(m_ui->edtCPFTitular);
        return true;
    }
    return false;
}

void TfrmPlanoSaude::AvancaComEnter(QLineEdit* edit, bool voltar) {
    if (edit->text().isEmpty())
        return;
    focusNextPrevChild(!voltar);
}

bool TfrmPlanoSaude::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_ui->grdDependente->viewport() && evento->type() == QEvent::Resize)
        AjustaColunas();
    if (objeto == m_ui->grdDependente && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Escape) {
            if (m_depEditando >= 0 &&
                uiHooks().showMessage(QStringLiteral("Deseja cancelar as alterações?"),
                                      QStringLiteral("Cancelar"),
                                      UiHooks::IconQuestion | UiHooks::ButtonsYesNo) == UiHooks::ResultYes)
                DesfazDependente();
            return true;
        }
    }
    // The CNPJ and the CPF are typed as digits and shown masked once left.
    if ((evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) &&
        (objeto == m_ui->edtCNPJOperadora || objeto == m_ui->edtCPFTitular)) {
        auto* e = static_cast<QLineEdit*>(objeto);
        MostraNi(e, e->text());
    }
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == m_ui->edtRegistroANS) {
            m_ui->edtRegistroANS->setText(TRegistroAns::RemoveHifen(m_ui->edtRegistroANS->text()));
            m_ui->edtRegistroANS->setMaxLength(6);
        } else if (objeto == m_ui->edtCPFTitular || objeto == m_ui->edtNomeTitular ||
                   objeto == m_ui->edtTitularValor) {
            if (!m_movendoFoco && m_focosPendentes == 0 && IdOperadora() == 0)
                FocoInicial();
        } else if (objeto == m_ui->grdDependente) {
            const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
            // The focus coming back from a cell editor is no entry.
            const bool entrada = m_movendoFoco || razao == Qt::TabFocusReason ||
                                 razao == Qt::BacktabFocusReason || razao == Qt::MouseFocusReason ||
                                 razao == Qt::ShortcutFocusReason;
            if (!m_movendoFoco && m_focosPendentes == 0 && (IdOperadora() == 0 || IdTitular() == 0))
                FocoInicial();
            else if (entrada)
                EntraDependentes(razao == Qt::MouseFocusReason);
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

// ---- Counters and buttons ------------------------------------------------------

namespace {
struct Estado {
    bool pesquisar, exclui, anteriores, proximos;
};

// The navigation buttons of a level with m rows, row n current.
Estado estadoNavegacao(int m, int n, bool armazenado, bool titular) {
    if (m == 0)
        return {false, false, false, false};
    if (m == 1)
        return armazenado ? Estado{true, true, false, false} : Estado{true, !titular, true, false};
    if (!armazenado || n == m)
        return {true, true, true, false};
    if (n == 1)
        return {true, true, false, true};
    return {true, true, true, true};
}

QString contador(int m, int n, bool armazenado) {
    if (!armazenado)
        return QStringLiteral("%1/%1").arg(m + 1);
    if (m == 0)
        return QStringLiteral("1/1");
    return QStringLiteral("%1/%2").arg(n).arg(m);
}
} // namespace

void TfrmPlanoSaude::AtualizaContadorOperadora() {
    m_ui->lblContadorOperadora->setText(
        contador(int(m_operadoras.size()), m_opAtual + 1, IdOperadora() != 0));
    AtualizaBotoes();
}

void TfrmPlanoSaude::AtualizaContadorTitular() {
    m_ui->lblContadorTitular->setText(contador(int(m_titulares.size()), m_titAtual + 1, IdTitular() != 0));
    AtualizaBotoes();
    AtualizaTotal();
}

void TfrmPlanoSaude::AtualizaContadorDependente() {
    const int m = m_dependentes->rowCount();
    const bool novo = m_depNovo && m_depEditando >= 0;
    const int n = LinhaDependente() + 1;
    m_ui->lblContadorDependente->setText(m == 0 ? QStringLiteral("1/1")
                                         : novo ? QStringLiteral("%1/%1").arg(m)
                                                : QStringLiteral("%1/%2").arg(qMax(n, 1)).arg(m));
    AtualizaBotoes();
    AtualizaTotal();
}

void TfrmPlanoSaude::AtualizaBotoes() {
    const bool opArmazenada = IdOperadora() != 0;
    const Estado o = estadoNavegacao(int(m_operadoras.size()), m_opAtual + 1, opArmazenada, false);
    m_opPesquisar->setEnabled(o.pesquisar);
    m_opPrimeira->setEnabled(o.anteriores);
    m_opAnterior->setEnabled(o.anteriores);
    m_opProxima->setEnabled(o.proximos);
    m_opUltima->setEnabled(o.proximos);
    m_opExclui->setEnabled(opArmazenada);
    const bool tiArmazenado = IdTitular() != 0;
    const Estado t = estadoNavegacao(int(m_titulares.size()), m_titAtual + 1, tiArmazenado, true);
    m_tiPesquisar->setEnabled(t.pesquisar);
    m_tiPrimeiro->setEnabled(t.anteriores);
    m_tiAnterior->setEnabled(t.anteriores);
    m_tiProximo->setEnabled(t.proximos);
    m_tiUltimo->setEnabled(t.proximos);
    m_tiExclui->setEnabled(tiArmazenado);
    m_tiInclui->setEnabled(opArmazenada);
    m_tiDesfaz->setEnabled(opArmazenada);
    m_deExclui->setEnabled(m_dependentes->rowCount() > 0);
    m_deInclui->setEnabled(tiArmazenado);
    m_deDesfaz->setEnabled(tiArmazenado);
}

qint64 TfrmPlanoSaude::ValorCelula(int linha) const {
    return leValor(TextoCelula(linha, ColValor));
}

void TfrmPlanoSaude::AtualizaTotal() {
    qint64 total = leValor(m_ui->edtTitularValor->text());
    for (int r = 0; r < m_dependentes->rowCount(); ++r)
        total += ValorCelula(r);
    m_ui->edtTotalPago->setText(formataValor(total));
}

// ---- Snapshots -------------------------------------------------------------------

void TfrmPlanoSaude::GuardaOperadora() {
    const QStringList f{m_ui->edtCNPJOperadora->text(), m_ui->edtNomeOperadora->text(),
                        m_ui->edtRegistroANS->text()};
    m_fotoOperadora = (f[0].isEmpty() || f[1].isEmpty() || f[2].isEmpty()) ? QStringList() : f;
}

void TfrmPlanoSaude::RestauraOperadora() {
    if (m_fotoOperadora.isEmpty()) {
        LimpaOperadora();
        return;
    }
    MostraNi(m_ui->edtCNPJOperadora, m_fotoOperadora[0]);
    m_ui->edtNomeOperadora->setText(m_fotoOperadora[1]);
    m_ui->edtRegistroANS->setText(m_fotoOperadora[2]);
}

void TfrmPlanoSaude::GuardaTitular() {
    const QStringList f{m_ui->edtCPFTitular->text(), m_ui->edtNomeTitular->text(),
                        m_ui->edtTitularValor->text()};
    m_fotoTitular = (f[0].isEmpty() || f[1].isEmpty() || f[2].isEmpty()) ? QStringList() : f;
}

void TfrmPlanoSaude::RestauraTitular() {
    if (m_fotoTitular.isEmpty()) {
        LimpaTitular();
        return;
    }
    MostraNi(m_ui->edtCPFTitular, m_fotoTitular[0]);
    m_ui->edtNomeTitular->setText(m_fotoTitular[1]);
    m_ui->edtTitularValor->setText(m_fotoTitular[2]);
}

// ---- Operators -------------------------------------------------------------------

void TfrmPlanoSaude::LimpaOperadora() {
    m_operadora->Limpa();
    m_operadora->SetId(0);
    m_ui->edtCNPJOperadora->clear();
    m_ui->edtRegistroANS->clear();
    m_ui->edtNomeOperadora->clear();
}

void TfrmPlanoSaude::CarregaOperadora(int indice) {
    if (indice < 0 || indice >= int(m_operadoras.size()))
        return;
    m_opAtual = indice;
    const TLinhaOperadoraPlano& l = m_operadoras[indice];
    m_operadora->Limpa();
    m_operadora->SetId(l.Id);
    m_operadora->GetContribuinte().AtribuiNi(comDigitos(l.Cnpj));
    m_operadora->Registro.AtribuiTexto(l.RegistroAns);
    QString nome;
    m_daoOperadora->BuscaNome(m_operadora->GetContribuinte().GetNi(), 2, nome);
    // No name registered for the number: the row's own name is shown.
    if (nome.isEmpty())
        nome = l.Nome;
    m_operadora->GetContribuinte().Nome.SetTexto(nome);
    MostraNi(m_ui->edtCNPJOperadora, m_operadora->GetContribuinte().GetNi());
    m_ui->edtRegistroANS->setText(l.RegistroAns);
    m_ui->edtNomeOperadora->setText(nome);
    GuardaOperadora();
    CarregaTitulares();
}

void TfrmPlanoSaude::CarregaTitulares() {
    BusyGuard ocupado;
    LimpaTitular();
    LimpaDependentes();
    m_titulares.clear();
    QList<TwkzTitularPlanoSaudeDAO::LinhaTitular> linhas;
    if (IdOperadora() != 0)
        m_daoTitular->PreencheTitulares(IdOperadora(), linhas);
    for (const auto& l : linhas)
        m_titulares.push_back({l.Id, l.CPF, l.Nome, l.Valor, l.Operadora_Id});
    m_titAtual = int(m_titulares.size()) - 1;
    AtualizaContadorTitular();
    AtualizaContadorDependente();
}

bool TfrmPlanoSaude::SaiCnpjOperadora() {
    const QString cnpj = soDigitos(m_ui->edtCNPJOperadora->text());
    if (cnpj.isEmpty())
        return true;
    if (TCnpj::ValidaCnpj(cnpj, false, true) != 0) {
        mostra(msg(36));
        return false;
    }
    m_operadora->GetContribuinte().AtribuiNi(cnpj);
    if (m_zorv && m_zorv->GetAdministradoraFundos() != 0 && m_daoOperadora->EhFundoOuClube(cnpj)) {
        mostra(msg(266, codecni::Mascara(cnpj)));
        if (m_ui->edtNomeOperadora->text().isEmpty() && m_ui->edtRegistroANS->text().isEmpty()) {
            m_operadora->GetContribuinte().Limpa();
            m_ui->edtCNPJOperadora->clear();
        }
        return false;
    }
    const qint32 existente = m_daoOperadora->JaExiste(*m_operadora);
    if (existente != 0 && existente != IdOperadora()) {
        const int i = IndiceOperadora(existente);
        if (i >= 0) {
            CarregaOperadora(i);
            AtualizaContadorOperadora();
            Foca(m_ui->edtRegistroANS);
            return true;
        }
    }
    if (m_ui->edtNomeOperadora->text().isEmpty()) {
        QString nome;
        m_daoOperadora->BuscaNome(cnpj, 2, nome);
        if (!nome.isEmpty())
            m_ui->edtNomeOperadora->setText(nome);
    }
    return true;
}

bool TfrmPlanoSaude::SaiRegistroAns() {
    const QString texto = TRegistroAns::RemoveHifen(m_ui->edtRegistroANS->text());
    m_ui->edtRegistroANS->setMaxLength(7);
    if (texto.isEmpty())
        return true;
    const quint16 codigo = TRegistroAns::Valida(texto);
    if (codigo != 0) {
        mostra(msg(codigo));
        return false;
    }
    m_ui->edtRegistroANS->setText(TRegistroAns::Formata(texto));
    return true;
}

bool TfrmPlanoSaude::GravaOperadora() {
    const QString cnpj = soDigitos(m_ui->edtCNPJOperadora->text());
    const QString ans = TRegistroAns::RemoveHifen(m_ui->edtRegistroANS->text());
    const QString nome = m_ui->edtNomeOperadora->text().trimmed();
    if (cnpj.isEmpty() && ans.isEmpty() && nome.isEmpty())
        return true;
    if (cnpj.isEmpty()) {
        Recusa(msg(39), m_ui->edtCNPJOperadora);
        return false;
    }
    if (ans.isEmpty()) {
        Recusa(msg(250), m_ui->edtRegistroANS);
        return false;
    }
    if (nome.isEmpty()) {
        Recusa(msg(249), m_ui->edtNomeOperadora);
        return false;
    }
    try {
        m_operadora->GetContribuinte().AtribuiNi(cnpj);
        m_operadora->GetContribuinte().Nome.SetTexto(nome);
    } catch (const TErro& e) {
        Recusa(e.GetMensagem(), m_ui->edtNomeOperadora);
        return false;
    }
    m_operadora->Registro.AtribuiTexto(ans);
    TLinhaOperadoraPlano linha{IdOperadora(), m_operadora->GetContribuinte().GetNiBase(),
                               TRegistroAns::Formata(ans), nome};
    if (IdOperadora() != 0) {
        const qint32 existente = m_daoOperadora->JaExiste(*m_operadora);
        if (existente != 0 && existente != IdOperadora() && IndiceOperadora(existente) >= 0) {
            CarregaOperadora(IndiceOperadora(existente));
            AtualizaContadorOperadora();
            Foca(m_ui->edtRegistroANS);
            return true;
        }
        m_daoOperadora->Atualiza(*m_operadora);
        if (m_opAtual >= 0)
            m_operadoras[m_opAtual] = linha;
    } else {
        linha.Id = m_daoOperadora->Inclui(*m_operadora);
        m_operadora->SetId(linha.Id);
        m_operadoras.push_back(linha);
        m_opAtual = int(m_operadoras.size()) - 1;
    }
    GuardaOperadora();
    AtualizaContadorOperadora();
    return true;
}

void TfrmPlanoSaude::IncluiOperadora() {
    Foca(m_ui->edtCNPJOperadora);
    LimpaOperadora();
    LimpaTitular();
    m_titulares.clear();
    m_titAtual = -1;
    LimpaDependentes();
    m_opAtual = int(m_operadoras.size()) - 1;
    AtualizaContadorOperadora();
    AtualizaContadorTitular();
    GuardaOperadora();
}

void TfrmPlanoSaude::PrimeiraOperadora() {
    CarregaOperadora(0);
    AtualizaContadorOperadora();
    Foca(m_ui->edtCNPJOperadora);
}

void TfrmPlanoSaude::OperadoraAnterior() {
    CarregaOperadora(IdOperadora() == 0 ? int(m_operadoras.size()) - 1 : m_opAtual - 1);
    AtualizaContadorOperadora();
    Foca(m_ui->edtCNPJOperadora);
}

void TfrmPlanoSaude::ProximaOperadora() {
    CarregaOperadora(m_opAtual + 1);
    AtualizaContadorOperadora();
    Foca(m_ui->edtCNPJOperadora);
}

void TfrmPlanoSaude::UltimaOperadora() {
    CarregaOperadora(int(m_operadoras.size()) - 1);
    AtualizaContadorOperadora();
    Foca(m_ui->edtCNPJOperadora);
}

void TfrmPlanoSaude::ExcluiOperadora() {
    Foca(m_ui->edtCNPJOperadora);
    if (IdOperadora() == 0) {
        LimpaOperadora();
        m_opAtual = int(m_operadoras.size()) - 1;
        AtualizaContadorOperadora();
        return;
    }
    QString formatado = m_operadora->GetContribuinte().GetNiFormatado();
    if (!confirma(msg(251, QStringLiteral(" (CNPJ ") + formatado + QLatin1Char(')'))))
        return;
    m_daoOperadora->Exclui(*m_operadora);
    m_operadoras.erase(m_operadoras.begin() + m_opAtual);
    LimpaOperadora();
    m_opAtual = int(m_operadoras.size()) - 1;
    CarregaTitulares();
    AtualizaContadorOperadora();
    GuardaOperadora();
}

void TfrmPlanoSaude::DesfazOperadora() {
    Foca(m_ui->edtCNPJOperadora);
    if (m_operadoras.empty() || IdOperadora() == 0) {
        LimpaOperadora();
        m_opAtual = int(m_operadoras.size()) - 1;
        AtualizaContadorOperadora();
        return;
    }
    RestauraOperadora();
    CarregaOperadora(m_opAtual);
    AtualizaContadorOperadora();
}

void TfrmPlanoSaude::PesquisaOperadora() {
    Foca(m_ui->edtCNPJOperadora);
    TfrmPesquisarPlanoSaude pesquisa(
        m_operadoras,
        [this](const QString& id) { Posicionar(id, QStringLiteral("54"), QStringLiteral("cnpj")); }, this);
    pesquisa.exec();
}

// ---- Holders ---------------------------------------------------------------------

void TfrmPlanoSaude::LimpaTitular() {
    m_titular->Limpa();
    m_titular->SetId(0);
    m_ui->edtCPFTitular->clear();
    m_ui->edtNomeTitular->clear();
    m_ui->edtTitularValor->clear();
}

void TfrmPlanoSaude::CarregaTitular(int indice) {
    if (indice < 0 || indice >= int(m_titulares.size()))
        return;
    m_titAtual = indice;
    const TLinhaTitularPlano& l = m_titulares[indice];
    m_titular->Limpa();
    m_titular->SetId(l.Id);
    const QString cpf = l.Cpf.size() == 11 ? l.Cpf : comDigitos(l.Cpf);
    m_titular->GetContribuinte().AtribuiNi(cpf);
    QString nome;
    m_daoOperadora->BuscaNome(cpf, 1, nome);
    if (nome.isEmpty())
        nome = l.Nome;
    m_titular->GetContribuinte().Nome.SetTexto(nome);
    m_titular->GetValorPago().SetValor(l.Valor);
    MostraNi(m_ui->edtCPFTitular, cpf);
    m_ui->edtNomeTitular->setText(nome);
    m_ui->edtTitularValor->setText(formataValor(l.Valor));
    GuardaTitular();
    CarregaDependentes();
}

bool TfrmPlanoSaude::SaiCpfTitular() {
    const QString cpf = soDigitos(m_ui->edtCPFTitular->text());
    if (cpf.isEmpty())
        return true;
    if (TCpf::ValidaCpf(cpf, false) != 0) {
        mostra(msg(35));
        return false;
    }
    if (IdTitular() != 0 && m_daoDependente->JaExiste(codecni::BaseCpf(cpf), IdTitular()) != 0) {
        mostra(msg(264, TwkzDependentePlanoSaude::FormataCpf(cpf)));
        return false;
    }
    m_titular->GetContribuinte().AtribuiNi(cpf);
    const qint32 existente = m_daoTitular->JaExiste(*m_titular);
    if (existente != 0 && existente != IdTitular() && IndiceTitular(existente) >= 0) {
        CarregaTitular(IndiceTitular(existente));
        AtualizaContadorTitular();
        return true;
    }
    if (m_ui->edtNomeTitular->text().isEmpty()) {
        QString nome;
        m_daoOperadora->BuscaNome(cpf, 1, nome);
        if (!nome.isEmpty())
            m_ui->edtNomeTitular->setText(nome);
    }
    return true;
}

void TfrmPlanoSaude::SaiValorTitular() {
    const qint64 v = leValor(m_ui->edtTitularValor->text());
    m_ui->edtTitularValor->setText(formataValor(v < 100 ? 0 : v));
    AtualizaTotal();
}

bool TfrmPlanoSaude::GravaTitular() {
    const QString cpf = soDigitos(m_ui->edtCPFTitular->text());
    const QString nome = m_ui->edtNomeTitular->text().trimmed();
    const qint64 valor = leValor(m_ui->edtTitularValor->text());
    if (cpf.isEmpty() && nome.isEmpty() && valor <= 0)
        return true;
    if (IdOperadora() == 0)
        return true;
    if (cpf.isEmpty()) {
        Recusa(msg(38), m_ui->edtCPFTitular);
        return false;
    }
    if (nome.isEmpty()) {
        Recusa(msg(252), m_ui->edtNomeTitular);
        return false;
    }
    m_titular->SetOperadora(m_operadora.get());
    try {
        m_titular->GetContribuinte().AtribuiNi(cpf);
        m_titular->GetContribuinte().Nome.SetTexto(nome);
    } catch (const TErro& e) {
        Recusa(e.GetMensagem(), m_ui->edtNomeTitular);
        return false;
    }
    m_titular->GetValorPago().SetValor(valor);
    TLinhaTitularPlano linha{IdTitular(), m_titular->GetContribuinte().GetNiBase(), nome, valor,
                             IdOperadora()};
    if (IdTitular() != 0) {
        m_daoTitular->Atualiza(*m_titular);
        if (m_titAtual >= 0)
            m_titulares[m_titAtual] = linha;
    } else {
        linha.Id = m_daoTitular->Inclui(*m_titular);
        m_titular->SetId(linha.Id);
        m_titulares.push_back(linha);
        m_titAtual = int(m_titulares.size()) - 1;
    }
    GuardaTitular();
    AtualizaContadorTitular();
    AtualizaContadorDependente();
    return true;
}

void TfrmPlanoSaude::IncluiTitular() {
    Foca(m_ui->edtCPFTitular);
    LimpaTitular();
    m_titAtual = int(m_titulares.size()) - 1;
    LimpaDependentes();
    AtualizaContadorTitular();
    AtualizaContadorDependente();
    GuardaTitular();
}

void TfrmPlanoSaude::PrimeiroTitular() {
    CarregaTitular(0);
    AtualizaContadorTitular();
    Foca(m_ui->edtCPFTitular);
}

void TfrmPlanoSaude::TitularAnterior() {
    CarregaTitular(IdTitular() == 0 ? int(m_titulares.size()) - 1 : m_titAtual - 1);
    AtualizaContadorTitular();
    Foca(m_ui->edtCPFTitular);
}

void TfrmPlanoSaude::ProximoTitular() {
    CarregaTitular(m_titAtual + 1);
    AtualizaContadorTitular();
    Foca(m_ui->edtCPFTitular);
}

void TfrmPlanoSaude::UltimoTitular() {
    CarregaTitular(int(m_titulares.size()) - 1);
    AtualizaContadorTitular();
    Foca(m_ui->edtCPFTitular);
}

void TfrmPlanoSaude::ExcluiTitular() {
    Foca(m_ui->edtCPFTitular);
    if (IdTitular() == 0)
        return;
    if (!confirma(msg(254, m_titular->GetContribuinte().GetNiFormatado())))
        return;
    m_daoTitular->Exclui(*m_titular);
    m_titulares.erase(m_titulares.begin() + m_titAtual);
    LimpaTitular();
    LimpaDependentes();
    CarregaTitular(int(m_titulares.size()) - 1);
    AtualizaContadorTitular();
    AtualizaContadorDependente();
    GuardaTitular();
}

void TfrmPlanoSaude::DesfazTitular() {
    Foca(m_ui->edtCPFTitular);
    if (m_titulares.empty() || IdTitular() == 0) {
        LimpaTitular();
        m_titAtual = int(m_titulares.size()) - 1;
        AtualizaContadorTitular();
        return;
    }
    RestauraTitular();
    CarregaTitular(m_titAtual);
    AtualizaContadorTitular();
}

void TfrmPlanoSaude::PesquisaTitular() {
    Foca(m_ui->edtCPFTitular);
    if (m_ui->edtCNPJOperadora->text().isEmpty() || m_ui->edtRegistroANS->text().isEmpty() ||
        m_ui->edtNomeOperadora->text().isEmpty() || m_titulares.empty())
        return;
    TfrmPesquisarPlanoSaudeTitular::Executa(
        m_titulares, IdOperadora(),
        [this](const QString& id) { Posicionar(id, QStringLiteral("55"), QStringLiteral("cpf")); }, this);
}

// ---- Dependants ------------------------------------------------------------------

QString TfrmPlanoSaude::TextoCelula(int linha, int coluna) const {
    return m_dependentes->index(linha, coluna).data(Qt::EditRole).toString();
}

bool TfrmPlanoSaude::DependenteVazio(int linha) const {
    for (int c = 0; c < ColunasDependente; ++c)
        if (!TextoCelula(linha, c).trimmed().isEmpty())
            return false;
    return true;
}

void TfrmPlanoSaude::LimpaDependentes() {
    m_carregando = true;
    m_dependentes->removeRows(0, m_dependentes->rowCount());
    m_carregando = false;
    m_depEditando = -1;
    m_depNovo = false;
}

void TfrmPlanoSaude::CarregaDependentes() {
    BusyGuard ocupado;
    LimpaDependentes();
    if (IdTitular() == 0) {
        AtualizaContadorDependente();
        return;
    }
    m_carregando = true;
    for (const auto& d : m_daoDependente->ListaDependentes(*m_titular)) {
        QList<QStandardItem*> linha;
        const QString cpf = d->Contribuinte.GetNi();
        linha << new QStandardItem(cpf.isEmpty() ? QString() : TwkzDependentePlanoSaude::FormataCpf(cpf));
        linha << new QStandardItem(d->Contribuinte.Nome.GetTexto());
        linha << new QStandardItem(d->DataNascimento.isEmpty()
                                       ? QString()
                                       : TwkzDependentePlanoSaude::FormataData(
                                             TwkzDependentePlanoSaude::InverteData(d->DataNascimento)));
        QString relacao;
        for (const TwkzRelacaoDependencia& r : m_relacoes)
            if (!d->CdRelacao.isEmpty() && r.Cd == d->CdRelacao)
                relacao = r.Cd + QStringLiteral(" - ") + r.Descricao;
        linha << new QStandardItem(relacao);
        auto* valor = new QStandardItem(formataValor(d->ValorPago.GetValor()));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        linha << valor;
        linha[0]->setData(d->GetId(), PapelId);
        linha[0]->setData(d->CdRelacao, PapelCdRelacao);
        m_dependentes->appendRow(linha);
    }
    m_carregando = false;
    AtualizaContadorDependente();
}

void TfrmPlanoSaude::FocaCelula(int linha, int coluna) {
    QTableView* g = m_ui->grdDependente;
    QTimer::singleShot(0, this, [this, g, linha, coluna] {
        const QModelIndex i = m_dependentes->index(linha, coluna);
        if (!i.isValid() || !g->isVisible())
            return;
        m_movendoFoco = true;
        m_carregando = true;
        g->setCurrentIndex(i);
        m_carregando = false;
        g->setFocus(Qt::OtherFocusReason);
        g->edit(i);
        m_movendoFoco = false;
    });
}

bool TfrmPlanoSaude::ValidaCelula(int linha, int coluna, QString& texto) {
    if (m_fechando)
        return false;
    texto = texto.trimmed();
    switch (coluna) {
    case ColCpf: {
        if (texto.isEmpty())
            return true;
        const QString cpf = soDigitos(texto);
        if (TCpf::ValidaCpf(cpf, false) != 0) {
            mostra(msg(35, texto));
            FocaCelula(linha, coluna);
            return false;
        }
        if (cpf == soDigitos(m_ui->edtCPFTitular->text())) {
            mostra(msg(257, TwkzDependentePlanoSaude::FormataCpf(cpf)));
            FocaCelula(linha, coluna);
            return false;
        }
        const qint32 outro = m_daoDependente->JaExiste(codecni::BaseCpf(cpf), IdTitular());
        if (outro != 0 && outro != m_dependentes->index(linha, 0).data(PapelId).toInt()) {
            mostra(msg(263, TwkzDependentePlanoSaude::FormataCpf(cpf)));
            FocaCelula(linha, coluna);
            return false;
        }
        texto = TwkzDependentePlanoSaude::FormataCpf(cpf);
        if (TextoCelula(linha, ColNome).isEmpty()) {
            QString nome;
            m_daoOperadora->BuscaNome(cpf, 1, nome);
            if (!nome.isEmpty())
                m_dependentes->setData(m_dependentes->index(linha, ColNome), nome);
        }
        return true;
    }
    case ColNome: {
        QString nome = texto;
        quint16 codigo = TNomeContribuinte::ValidaNome(nome, 1, true);
        if (codigo == 81)
            codigo = 82;
        if (codigo != 0) {
            mostra(msg(codigo, texto));
            FocaCelula(linha, coluna);
            return false;
        }
        return true;
    }
    case ColNascimento: {
        if (texto.isEmpty())
            return true;
        // One rule for two-digit years, checked and stored alike.
        QString d = soDigitos(texto);
        if (d.size() == 6) {
            const int ano = TwkzDependentePlanoSaude::ExpandeAno(d.mid(4, 2).toInt());
            d = d.left(4) + QString::number(ano);
        }
        const QString data =
            d.size() == 8 ? d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4) : texto;
        const QString ano = m_zorv ? m_zorv->GetAnoCalendario() : QStringLiteral("2012");
        const QString evento = m_zorv ? m_zorv->GetDataEvento() : QString();
        const bool comEvento = m_zorv && m_zorv->GetSituacaoEspecial() != 0;
        const quint16 codigo = TwkzDependentePlanoSaude::ValidaDataNascimento(data, ano, evento, comEvento);
        if (codigo != 0 && codigo != 270 && codigo != 276) {
            mostra(msg(codigo, data));
            FocaCelula(linha, coluna);
            return false;
        }
        if (codigo == 276)
            mostra(msg(276, data), QStringLiteral("Aviso"), UiHooks::IconWarning);
        texto = data;
        return true;
    }
    case ColRelacao: {
        auto* item = m_dependentes->item(linha, 0);
        if (texto.isEmpty()) {
            item->setData(QString(), PapelCdRelacao);
            return true;
        }
        const QString cd = texto.left(2);
        for (const TwkzRelacaoDependencia& r : m_relacoes)
            if (r.Cd.compare(cd, Qt::CaseInsensitive) == 0) {
                item->setData(r.Cd, PapelCdRelacao);
                texto = r.Cd + QStringLiteral(" - ") + r.Descricao;
                return true;
            }
        mostra(msg(262));
        FocaCelula(linha, coluna);
        return false;
    }
    case ColValor: {
        const int virgula = texto.indexOf(QLatin1Char(','));
        if (virgula >= 0)
            texto = texto.left(virgula + 3);
        texto = formataValor(leValor(texto));
        return true;
    }
    }
    return true;
}

bool TfrmPlanoSaude::GravaDependente() {
    const int linha = m_depEditando;
    if (linha < 0 || linha >= m_dependentes->rowCount() || m_carregando)
        return true;
    if (DependenteVazio(linha)) {
        DesfazDependente();
        return true;
    }
    const QString nome = TextoCelula(linha, ColNome).trimmed();
    if (nome.isEmpty()) {
        mostra(msg(49));
        FocaCelula(linha, ColNome);
        TSaidaFoco::AvisaRecusa();
        return false;
    }
    const qint64 valor = ValorCelula(linha);
    if (valor <= 0) {
        mostra(msg(261, nome));
        FocaCelula(linha, ColValor);
        TSaidaFoco::AvisaRecusa();
        return false;
    }
    m_dependente->Limpa();
    m_dependente->SetTitular(m_titular.get());
    const qint32 id = m_dependentes->index(linha, 0).data(PapelId).toInt();
    m_dependente->SetId(id);
    m_dependente->Contribuinte.Nome.SetTexto(nome);
    m_dependente->ValorPago.SetValor(valor);
    const QString cpf = soDigitos(TextoCelula(linha, ColCpf));
    if (!cpf.isEmpty())
        m_dependente->Contribuinte.AtribuiNi(cpf);
    const QString data = TextoCelula(linha, ColNascimento);
    if (!data.isEmpty())
        m_dependente->SetDataNascimento(TwkzDependentePlanoSaude::DataAAAAMMDD(data));
    m_dependente->SetCdRelacao(m_dependentes->index(linha, 0).data(PapelCdRelacao).toString());
    if (id == 0)
        m_dependente->SetId(m_daoDependente->Inclui(*m_dependente));
    else
        m_daoDependente->Atualiza(*m_dependente);
    m_dependente->Limpa();
    m_depEditando = -1;
    m_depNovo = false;
    // The stored rows replace the typed one.
    const int atual = LinhaDependente();
    CarregaDependentes();
    if (atual >= 0 && atual < m_dependentes->rowCount()) {
        m_carregando = true;
        m_ui->grdDependente->setCurrentIndex(m_dependentes->index(atual, 0));
        m_carregando = false;
    }
    AtualizaContadorDependente();
    return true;
}

bool TfrmPlanoSaude::SaiDependentes() {
    if (m_depEditando < 0)
        return true;
    if (QWidget* editor = m_ui->grdDependente->indexWidget(m_ui->grdDependente->currentIndex()))
        Q_UNUSED(editor);
    return GravaDependente();
}

void TfrmPlanoSaude::IncluiDependente() {
    if (IdTitular() == 0)
        return;
    if (!SaiDependentes())
        return;
    QList<QStandardItem*> linha;
    for (int c = 0; c < ColunasDependente; ++c)
        linha << new QStandardItem();
    linha[ColValor]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    linha[0]->setData(0, PapelId);
    m_carregando = true;
    m_dependentes->appendRow(linha);
    m_carregando = false;
    m_depEditando = m_dependentes->rowCount() - 1;
    m_depNovo = true;
    AtualizaContadorDependente();
    FocaCelula(m_depEditando, ColCpf);
}

void TfrmPlanoSaude::ExcluiDependente() {
    const int linha = LinhaDependente();
    if (linha < 0 || m_dependentes->rowCount() == 0)
        return;
    if (!confirma(msg(265, TextoCelula(linha, ColNome))))
        return;
    const qint32 id = m_dependentes->index(linha, 0).data(PapelId).toInt();
    if (id > 0) {
        m_dependente->Limpa();
        m_dependente->SetId(id);
        m_daoDependente->Exclui(*m_dependente);
    }
    m_carregando = true;
    m_dependentes->removeRow(linha);
    m_carregando = false;
    m_depEditando = -1;
    m_depNovo = false;
    AtualizaContadorDependente();
}

void TfrmPlanoSaude::DesfazDependente() {
    if (m_depEditando < 0)
        return;
    const int linha = m_depEditando;
    m_depEditando = -1;
    if (m_depNovo) {
        m_carregando = true;
        m_dependentes->removeRow(linha);
        m_carregando = false;
        m_depNovo = false;
        AtualizaContadorDependente();
    } else {
        CarregaDependentes();
    }
}

// ---- Shown by the declaration ----------------------------------------------------

void TfrmPlanoSaude::MostraAtual() {
    Foca(m_ui->edtCNPJOperadora);
    if (IdOperadora() > 0) {
        const qint32 titular = IdTitular();
        CarregaOperadora(m_opAtual);
        if (titular > 0 && IndiceTitular(titular) >= 0)
            CarregaTitular(IndiceTitular(titular));
        AtualizaContadorOperadora();
        AtualizaContadorTitular();
    }
}

void TfrmPlanoSaude::Posicionar(const QString& id, const QString& ficha, const QString& campo) {
    if (!m_operadora)
        return;
    auto operadora = [this](qint32 idOperadora) {
        const int i = IndiceOperadora(idOperadora);
        if (i < 0)
            return false;
        CarregaOperadora(i);
        AtualizaContadorOperadora();
        return true;
    };
    auto titular = [this](qint32 idTitular) {
        const int i = IndiceTitular(idTitular);
        if (i < 0)
            return false;
        CarregaTitular(i);
        AtualizaContadorTitular();
        return true;
    };
    const QString c = campo.toLower();
    if (ficha == QLatin1String("56")) {
        const auto t = m_daoDependente->BuscaTitular(id.toInt());
        if (!operadora(t.IdOperadora) || !titular(t.IdTitular))
            return;
        static const char* const campos[] = {"cpf", "nome", "dt_nascimento", "relacao_dependencia", "valor"};
        int coluna = 0;
        for (int k = 0; k < ColunasDependente; ++k)
            if (c == QLatin1String(campos[k]))
                coluna = k;
        for (int r = 0; r < m_dependentes->rowCount(); ++r)
            if (m_dependentes->index(r, 0).data(PapelId).toInt() == id.toInt()) {
                const QModelIndex i = m_dependentes->index(r, coluna);
                m_carregando = true;
                m_ui->grdDependente->setCurrentIndex(i);
                m_carregando = false;
                Foca(m_ui->grdDependente);
                AtualizaContadorDependente();
            }
    } else if (ficha == QLatin1String("55")) {
        if (!operadora(m_daoTitular->BuscaOperadora(id)) || !titular(id.toInt()))
            return;
        if (c == QLatin1String("cpf"))
            Foca(m_ui->edtCPFTitular);
        else if (c == QLatin1String("nome"))
            Foca(m_ui->edtNomeTitular);
        else if (c == QLatin1String("valor"))
            Foca(m_ui->edtTitularValor);
    } else if (ficha == QLatin1String("54")) {
        if (!operadora(id.toInt()))
            return;
        if (c == QLatin1String("cnpj"))
            Foca(m_ui->edtCNPJOperadora);
        else if (c == QLatin1String("ans"))
            Foca(m_ui->edtRegistroANS);
        else if (c == QLatin1String("nome"))
            Foca(m_ui->edtNomeOperadora);
    } else if (ficha == QLatin1String("53")) {
        if (c == QLatin1String("cnpj"))
            Foca(m_ui->edtCNPJOperadora);
    }
}

std::unique_ptr<IFormPlanoSaude> CriaFormPlanoSaude(QWidget* parent) {
    return std::make_unique<TfrmPlanoSaude>(parent);
}

} // namespace zorv
