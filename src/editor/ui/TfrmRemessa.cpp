#include "editor/ui/TfrmRemessa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "editor/exterior/RelacoesFonteBeneficiario.h"
#include "editor/exterior/TModeloValoresRemessa.h"
#include "editor/exterior/TfrmValoresRemessa.h"
#include "editor/exterior/TwkzRemessaControlador.h"
#include "editor/ui/TfrmPesquisarRemessa.h"
#include "editor/ui/TfrmRelFonteBeneficiario.h"
#include "model/CodecNi.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "model/TwkzErro.h"
#include "model/exterior/TwkzRemessa.h"
#include "persistence/exterior/TConsultasRemessa.h"
#include "persistence/exterior/TwkzRemessaDAO.h"
#include "platform/hooks/UiHooks.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TDmGeral.h"
#include "widgets/TSaidaFoco.h"
#include "ui_TfrmRemessa.h"

namespace zorv {

namespace {

using M = TModeloValoresRemessa;

void mostraRemessa(const QString& mensagem, const QString& titulo, int icone = UiHooks::IconError) {
    if (TErros::PendenciasAbertas())
        return;
    uiHooks().showMessage(mensagem, titulo, icone);
}

bool pergunta(const QString& mensagem, const QString& titulo) {
    return uiHooks().showMessage(mensagem, titulo, UiHooks::IconQuestion | UiHooks::ButtonsYesNo) ==
           UiHooks::ResultYes;
}

QString soDigitosRemessa(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

// The code before the "-" of a lookup text ("0422-Royalties" -> "0422").
QString codigoDe(const QString& texto) {
    return texto.section(QLatin1Char('-'), 0, 0).trimmed();
}

// The in-cell editors of the payments grid: the date, three lookups
// ("code-description") and the two amounts.
class DelegadoValores : public QStyledItemDelegate {
public:
    DelegadoValores(TfrmRemessa& form, TwkzRemessaControlador*& controlador, QObject* parent)
        : QStyledItemDelegate(parent), m_form(form), m_controlador(controlador) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const int coluna = index.column();
        if (coluna == M::ColCdRetencao || coluna == M::ColTipoRendimento || coluna == M::ColFormaTributacao) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setObjectName(coluna == M::ColCdRetencao       ? QStringLiteral("wwDBLookupCombo1")
                                 : coluna == M::ColTipoRendimento ? QStringLiteral("wwDBLookupCombo2")
                                                                  : QStringLiteral("wwDBLookupCombo3"));
            for (const auto& [codigo, descricao] : Lista(coluna))
                combo->addItem(codigo + QLatin1Char('-') + descricao, codigo);
            combo->lineEdit()->installEventFilter(const_cast<DelegadoValores*>(this));
            return combo;
        }
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(coluna == M::ColData             ? QStringLiteral("wwDBDateTimePicker1")
                            : coluna == M::ColRendimentoPago ? QStringLiteral("edttvre_vl_rendimento_pago")
                                                             : QStringLiteral("edttvre_vl_irrf"));
        edit->setMaxLength(coluna == M::ColData ? 10 : 14);
        if (coluna != M::ColData)
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->installEventFilter(const_cast<DelegadoValores*>(this));
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString valor = index.data(Qt::EditRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const int i = combo->findData(valor);
            combo->setCurrentIndex(i);
            if (i < 0)
                combo->setEditText(valor);
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            // The IRRF loses its thousands separators on entering.
            edit->setText(QString(valor).remove(QLatin1Char('.')));
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const int coluna = index.column();
        QString texto;
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            texto = codigoDe(combo->currentText());
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            texto = edit->text().trimmed();
        const QString atual = index.data(Qt::EditRole).toString();
        if (texto == atual)
            return;
        if (coluna == M::ColData) {
            if (texto.isEmpty())
                return;
            const QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
            const int ano = m_form.GetZorv() ? m_form.GetZorv()->GetAnoCalendario().toInt() : data.year();
            if (!data.isValid() || data.year() != ano || data > m_form.DataMaxima())
                return Recusa(index, QStringLiteral("Data da remessa deve ser do ano-calendário."),
                              QStringLiteral("Ano"));
            model->setData(index, data.toString(QStringLiteral("dd/MM/yyyy")));
            return;
        }
        if (coluna == M::ColRendimentoPago || coluna == M::ColIRRF) {
            if (texto.isEmpty())
                texto = QStringLiteral("0");
            const int virgula = int(texto.indexOf(QLatin1Char(',')));
            if (virgula >= 0 && texto.size() - virgula - 1 > 2)
                texto = texto.left(virgula + 3);
            else if (virgula < 0 && texto.size() > 11)
                texto = texto.left(11);
            model->setData(index, texto);
            return;
        }
        if (texto.isEmpty()) {
            model->setData(index, QString());
            return;
        }
        bool achou = false;
        for (const auto& item : Lista(coluna))
            achou = achou || item.first == texto ||
                    (coluna != M::ColCdRetencao && item.first.toInt() == texto.toInt() &&
                     soDigitosRemessa(texto) == texto);
        if (!achou) {
            const char* msg = coluna == M::ColCdRetencao       ? "Código de receita inválido"
                              : coluna == M::ColTipoRendimento ? "Tipo de rendimento inválido"
                                                               : "Forma de tributação inválida";
            return Recusa(index, QString::fromUtf8(msg), QStringLiteral("Erro"));
        }
        if (coluna == M::ColTipoRendimento)
            texto = QStringLiteral("%1").arg(texto.toInt(), 3, 10, QLatin1Char('0'));
        else if (coluna == M::ColFormaTributacao)
            texto = QString::number(texto.toInt());
        model->setData(index, texto);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(objeto, evento);
        auto* tecla = static_cast<QKeyEvent*>(evento);
        auto* edit = qobject_cast<QLineEdit*>(objeto);
        const QString texto = tecla->text();
        if (!edit || texto.isEmpty() || !texto.at(0).isPrint())
            return QStyledItemDelegate::eventFilter(objeto, evento);
        const QChar c = texto.at(0);
        const QString nome = edit->objectName();
        if (qobject_cast<QComboBox*>(edit->parent()))
            return !c.isDigit(); // the lookups take digits only
        if (nome == u"wwDBDateTimePicker1") {
            if (!edit->text().isEmpty())
                return !(c.isDigit() || c == u'/');
            int selecao = 0;
            const int ano = m_form.GetZorv() ? m_form.GetZorv()->GetAnoCalendario().toInt() : 2012;
            const QDate data = M::DataPorDigito(c, ano, &selecao);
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
    std::vector<std::pair<QString, QString>> Lista(int coluna) const {
        std::vector<std::pair<QString, QString>> r;
        if (!m_controlador)
            return r;
        const TfrmValoresRemessa& f = m_controlador->FormValores();
        if (coluna == M::ColCdRetencao) {
            for (const auto& c : f.CodigosVisiveis())
                r.emplace_back(c.CdRetencao, c.Descricao);
        } else if (coluna == M::ColTipoRendimento) {
            const bool copa = m_form.GetZorv() && m_form.GetZorv()->GetCopa();
            for (const auto& t : f.Tipos())
                if (copa || (t.Codigo != 240 && t.Codigo != 250))
                    r.emplace_back(QStringLiteral("%1").arg(t.Codigo, 3, 10, QLatin1Char('0')), t.Descricao);
        } else {
            for (const auto& fo : f.Formas())
                r.emplace_back(QStringLiteral("%1").arg(fo.Codigo, 2, 10, QLatin1Char('0')), fo.Descricao);
        }
        return r;
    }

    void Recusa(const QModelIndex& index, const QString& mensagem, const QString& titulo) const {
        mostraRemessa(mensagem, titulo);
        auto* view = qobject_cast<QTableView*>(parent());
        QTimer::singleShot(0, view, [view, index] {
            view->setCurrentIndex(index);
            view->setFocus();
        });
    }

    TfrmRemessa& m_form;
    TwkzRemessaControlador*& m_controlador;
};

} // namespace

TfrmRemessa::TfrmRemessa(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::TfrmRemessa>()) {
    m_ui->setupUi(this);
    m_dao = std::make_unique<TwkzRemessaDAO>();
    m_relacao = new TfrmRelFonteBeneficiario(this);
    m_ui->cbbInTipoBeneficiario->addItem(QString(), QString());
    m_ui->cbbInTipoBeneficiario->addItem(QStringLiteral("Pessoa Física"), QStringLiteral("1"));
    m_ui->cbbInTipoBeneficiario->addItem(QStringLiteral("Pessoa Jurídica"), QStringLiteral("2"));
    m_ui->cbbCdPais->addItem(QString(), QString());
    m_ui->lblTextoRelacao->setVisible(false);
    // The code and its button stay on the left while the legal text is hidden.
    m_ui->layoutRelacao->addStretch(1);
    m_ui->layoutRelacao->setStretchFactor(m_ui->lblTextoRelacao, 100);

    m_valores = new TModeloValoresRemessa(this);
    m_ui->grdValores->setModel(m_valores);
    m_ui->grdValores->setItemDelegate(new DelegadoValores(*this, m_controladorBruto, m_ui->grdValores));
    m_ui->grdValores->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_ui->grdValores->setAlternatingRowColors(true);
    m_ui->grdValores->installEventFilter(this);
    // Dates and amounts keep their width; the three code columns share the rest, so nothing is cut.
    QHeaderView* titulos = m_ui->grdValores->horizontalHeader();
    titulos->setStretchLastSection(false);
    const int larguras[M::NColunas] = {90, 0, 0, 0, 120, 110};
    for (int i = 0; i < M::NColunas; ++i) {
        titulos->setSectionResizeMode(i, larguras[i] ? QHeaderView::Interactive : QHeaderView::Stretch);
        if (larguras[i])
            m_ui->grdValores->setColumnWidth(i, larguras[i]);
    }
    connect(m_valores, &TModeloValoresRemessa::totaisMudaram, this, &TfrmRemessa::AtualizaTotais);
    connect(m_ui->grdValores->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                if (m_carregando || m_valores->GetEstado() == M::Estado::Navega ||
                    atual.row() == m_valores->LinhaEditada())
                    return;
                if (!GravaValor())
                    QTimer::singleShot(0, this,
                                       [this, anterior] { m_ui->grdValores->setCurrentIndex(anterior); });
            });

    MontaBotoes();
    InstalaSaidas();

    // Any typing puts the row into edit.
    for (QLineEdit* e :
         {m_ui->edtNI, m_ui->edtNome, m_ui->edtLogradouro, m_ui->edtNumero, m_ui->edtComplemento,
          m_ui->edtBairro, m_ui->edtCxdPostal, m_ui->edtCidade, m_ui->edtEstado, m_ui->edtTelefone})
        connect(e, &QLineEdit::textEdited, this, [this] { Marca(); });
    // The name typed enables the buttons that need it.
    connect(m_ui->edtNome, &QLineEdit::textChanged, this, [this] {
        if (!m_carregando)
            AtualizaBotoes();
    });
    connect(m_ui->edtNIF, &QLineEdit::textEdited, this, [this] {
        Marca();
        AtualizaMotivos();
    });
    connect(m_ui->cbbInTipoBeneficiario, &QComboBox::currentIndexChanged, this, [this] {
        if (m_carregando)
            return;
        Marca();
        if (GetInTipoBeneficiario() != u"2")
            m_ui->cbbRelFonteBeneficiario->clear();
        AtualizaTipo();
    });
    connect(m_ui->cbbCdPais, &QComboBox::currentIndexChanged, this, [this] {
        if (m_carregando)
            return;
        Marca();
        AtualizaMotivos();
    });
    for (QCheckBox* caixa : {m_ui->CheckBox1, m_ui->CheckBox2})
        connect(caixa, &QCheckBox::clicked, this, [this, caixa] {
            Marca();
            if (m_ui->CheckBox1->isChecked() && m_ui->CheckBox2->isChecked()) {
                mostraRemessa(QStringLiteral("Selecione apenas um dos motivos do não preenchimento do NIF"),
                              QStringLiteral("Motivo do não preenchimento do NIF"));
                caixa->setChecked(false);
            }
            AtualizaMotivos();
        });
    connect(m_ui->btnRelFonteBeneficiario, &QToolButton::clicked, this, &TfrmRemessa::EscolheRelacao);
    connect(m_ui->cbbRelFonteBeneficiario, &QLineEdit::textChanged, this, [this] { AtualizaRelacao(); });

    // Look.
    paleta::PintaFundo(this, paleta::Fundo);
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
    QPalette grade = m_ui->grdValores->palette();
    grade.setColor(QPalette::Base, paleta::GradeLinhaA);
    grade.setColor(QPalette::AlternateBase, paleta::GradeLinhaB);
    m_ui->grdValores->setPalette(grade);
    paleta::PintaFundo(m_ui->pnlRodape, paleta::GradeRodape);
    for (QLabel* l : {m_ui->lblTotal, m_ui->lblTotalRendimento, m_ui->lblTotalIrrf}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
}

TfrmRemessa::~TfrmRemessa() {
    // The fields lose their focus while the children go: no exit check may
    // reach this page or its controller by then.
    for (const QPointer<QObject>& saida : m_saidas)
        delete saida.data();
    m_ui->grdValores->removeEventFilter(this);
    if (m_pesquisa)
        delete m_pesquisa.data();
    m_controladorBruto = nullptr;
}

void TfrmRemessa::MontaBotoes() {
    auto botao = [this](TBotaoFerramenta*& b, QWidget* pai, QLayout* layout, const char* nome,
                        const char* dica, const char* icone, void (TfrmRemessa::*acao)()) {
        b = new TBotaoFerramenta(QString::fromLatin1(nome), QString::fromUtf8(dica), pai);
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
    struct Campo {
        QWidget* controle;
        quint8 codigo;
    };
    const Campo campos[] = {{m_ui->cbbInTipoBeneficiario, 0},
                            {m_ui->cbbCdPais, 1},
                            {m_ui->edtNIF, 3},
                            {m_ui->edtNI, 8},
                            {m_ui->edtNome, 9},
                            {m_ui->edtLogradouro, 14},
                            {m_ui->edtNumero, 12},
                            {m_ui->edtComplemento, 10},
                            {m_ui->edtBairro, 16},
                            {m_ui->edtCxdPostal, 11},
                            {m_ui->edtCidade, 13},
                            {m_ui->edtTelefone, 15},
                            {m_ui->edtEstado, 17}};
    for (const Campo& c : campos) {
        const quint8 codigo = c.codigo;
        m_saidas.emplace_back(TSaidaFoco::Instala(
            c.controle, [this, codigo](QWidget* destino) { return ChecaCampo(codigo, destino); }));
    }
    m_saidas.emplace_back(TSaidaFoco::Instala(m_ui->grdValores, [this](QWidget* destino) {
        if (destino && (destino == m_ui->grdValores || m_ui->grdValores->isAncestorOf(destino)))
            return true;
        if (!SaiGrade())
            return false;
        m_naGrade = false;
        return true;
    }));
}

// ---- IFormRemessa ----------------------------------------------------------

void TfrmRemessa::SetZorv(TZorv* zorv) {
    m_zorv = zorv;
    if (!zorv || m_controlador)
        return;
    // The controller fills the countries and the lists, then starts the page.
    m_controlador = std::make_unique<TwkzRemessaControlador>(*this);
    m_controladorBruto = m_controlador.get();
    // The grid shows each code with its description from the controller's lists.
    m_valores->SetDescreve([this](int coluna, const QString& codigo) {
        const TfrmValoresRemessa& f = m_controlador->FormValores();
        if (coluna == M::ColCdRetencao) {
            for (const auto& c : f.Codigos())
                if (c.CdRetencao == codigo)
                    return c.Descricao;
        } else if (coluna == M::ColTipoRendimento) {
            for (const auto& t : f.Tipos())
                if (t.Codigo == codigo.toInt())
                    return t.Descricao;
        } else if (coluna == M::ColFormaTributacao) {
            for (const auto& fo : f.Formas())
                if (fo.Codigo == codigo.toInt())
                    return fo.Descricao;
        }
        return QString();
    });
    Iniciar();
}

void TfrmRemessa::FocaTipoBeneficiario() {
    if (m_ui->cbbInTipoBeneficiario->isEnabled())
        m_ui->cbbInTipoBeneficiario->setFocus();
}

void TfrmRemessa::FocaNi() {
    if (!GetInTipoBeneficiario().isEmpty() && m_ui->edtNI->isEnabled())
        m_ui->edtNI->setFocus();
    else
        FocaTipoBeneficiario();
}

void TfrmRemessa::atualizaFormExterno() {
    CarregaValores();
}

IControladorRemessa& TfrmRemessa::Controlador() {
    static struct Nenhum : IControladorRemessa {
        void Posiciona(const QString&, const QString&, const QString&) override {}
        void PosicionaFicha(int) override {}
    } nenhum;
    if (m_controlador)
        return *m_controlador;
    return nenhum;
}

// ---- IwkzRemessaVisao ------------------------------------------------------

void TfrmRemessa::AdicionaPais(const TwkzPais& pais) {
    m_paises.push_back(pais);
    m_ui->cbbCdPais->addItem(pais.Nome, QString::number(pais.Codigo));
}

void TfrmRemessa::Iniciar() {
    m_linhas = m_dao->ListaRemessas();
    if (m_linhas.empty()) {
        NovaLinha();
        return;
    }
    MostraLinha(int(m_linhas.size()) - 1);
    Inclui();
}

QString TfrmRemessa::GetBairro() {
    return m_ui->edtBairro->text().trimmed();
}
QString TfrmRemessa::GetCdPais() {
    return m_ui->cbbCdPais->currentData().toString();
}
QString TfrmRemessa::GetCidade() {
    return m_ui->edtCidade->text().trimmed();
}
QString TfrmRemessa::GetComplemento() {
    return m_ui->edtComplemento->text().trimmed();
}
QString TfrmRemessa::GetCxPostal() {
    return m_ui->edtCxdPostal->text().trimmed();
}
QString TfrmRemessa::GetCdRelFonteBeneficiario() {
    return m_ui->cbbRelFonteBeneficiario->text().trimmed();
}
QString TfrmRemessa::GetInTipoBeneficiario() {
    return m_ui->cbbInTipoBeneficiario->currentData().toString();
}
QString TfrmRemessa::GetLogradouro() {
    return m_ui->edtLogradouro->text().trimmed();
}
QString TfrmRemessa::GetNif() {
    return m_ui->edtNIF->text().trimmed();
}
QString TfrmRemessa::GetNumero() {
    return m_ui->edtNumero->text().trimmed();
}
QString TfrmRemessa::GetNi() {
    return soDigitosRemessa(m_ui->edtNI->text());
}
QString TfrmRemessa::GetNome() {
    return m_ui->edtNome->text().trimmed();
}
QString TfrmRemessa::GetTelefone() {
    return m_ui->edtTelefone->text().trimmed();
}
QString TfrmRemessa::GetEstado() {
    return m_ui->edtEstado->text().trimmed();
}

QString TfrmRemessa::GetInBenefDispensaNif() {
    return m_ui->CheckBox1->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

QString TfrmRemessa::GetInPaisDispensaNif() {
    return m_ui->CheckBox2->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

qint32 TfrmRemessa::GetId() {
    if (m_estado == Estado::Insere || m_atual < 0 || m_atual >= int(m_linhas.size()))
        return 0;
    return m_linhas[size_t(m_atual)]->Id;
}

void TfrmRemessa::SetId(qint32 id) {
    if (m_estado != Estado::Insere && m_atual >= 0 && m_atual < int(m_linhas.size()))
        m_linhas[size_t(m_atual)]->SetId(id);
}

void TfrmRemessa::MostraErro(const TwkzErro& erro) {
    const bool aviso = erro.Indicador != 0;
    mostraRemessa(erro.Mensagem, aviso ? QStringLiteral("Aviso") : QStringLiteral("Erro"),
                  aviso ? UiHooks::IconWarning : UiHooks::IconError);
    if (erro.Campo == 0 || erro.Campo == 1)
        if (QWidget* w = ControleDoCampo(erro.Campo))
            QTimer::singleShot(0, w, [w] { w->setFocus(); });
}

QWidget* TfrmRemessa::ControleDoCampo(int campo) const {
    switch (campo) {
    case 0:
        return m_ui->cbbInTipoBeneficiario;
    case 1:
        return m_ui->cbbCdPais;
    case 3:
        return m_ui->edtNIF;
    case 4:
        return m_ui->CheckBox1;
    case 5:
        return m_ui->CheckBox2;
    case 6:
        return m_ui->btnRelFonteBeneficiario;
    case 8:
        return m_ui->edtNI;
    case 9:
        return m_ui->edtNome;
    case 10:
        return m_ui->edtComplemento;
    case 11:
        return m_ui->edtCxdPostal;
    case 12:
        return m_ui->edtNumero;
    case 13:
        return m_ui->edtCidade;
    case 14:
        return m_ui->edtLogradouro;
    case 15:
        return m_ui->edtTelefone;
    case 16:
        return m_ui->edtBairro;
    case 17:
        return m_ui->edtEstado;
    case 18:
        return m_ui->grdValores;
    }
    return nullptr;
}

void TfrmRemessa::Posicionar(const QString& id, const QString&, const QString& campo) {
    m_carregando = true;
    const int indice = Indice(id.toInt());
    m_carregando = false;
    if (indice >= 0) {
        m_estado = Estado::Navega; // the changes of the row shown are abandoned
        MostraLinha(indice);
    }
    const int codigo = campo == u"0" ? 14 : campo.toInt();
    if (QWidget* w = ControleDoCampo(codigo))
        if (w->isEnabled())
            w->setFocus();
    update();
}

// ---- rows ------------------------------------------------------------------

int TfrmRemessa::Indice(qint32 id) const {
    for (int i = 0; i < int(m_linhas.size()); ++i)
        if (m_linhas[size_t(i)]->Id == id)
            return i;
    return -1;
}

void TfrmRemessa::Marca() {
    if (m_carregando)
        return;
    if (m_estado == Estado::Navega)
        m_estado = Estado::Edita;
}

void TfrmRemessa::LimpaCampos() {
    for (QLineEdit* e : {m_ui->edtNIF, m_ui->edtNI, m_ui->edtNome, m_ui->edtLogradouro, m_ui->edtNumero,
                         m_ui->edtComplemento, m_ui->edtBairro, m_ui->edtCxdPostal, m_ui->edtCidade,
                         m_ui->edtEstado, m_ui->edtTelefone, m_ui->cbbRelFonteBeneficiario})
        e->clear();
    m_ui->cbbInTipoBeneficiario->setCurrentIndex(0);
    m_ui->cbbCdPais->setCurrentIndex(0);
    m_ui->CheckBox1->setChecked(false);
    m_ui->CheckBox2->setChecked(false);
}

void TfrmRemessa::MostraLinha(int indice) {
    if (indice < 0 || indice >= int(m_linhas.size()))
        return;
    const TwkzRemessa& r = *m_linhas[size_t(indice)];
    m_carregando = true;
    m_atual = indice;
    m_estado = Estado::Navega;
    const QString tipo = r.InTipoBeneficiario == u"F"   ? QStringLiteral("1")
                         : r.InTipoBeneficiario == u"J" ? QStringLiteral("2")
                                                        : r.InTipoBeneficiario;
    m_ui->cbbInTipoBeneficiario->setCurrentIndex(std::max(0, m_ui->cbbInTipoBeneficiario->findData(tipo)));
    m_ui->cbbCdPais->setCurrentIndex(std::max(0, m_ui->cbbCdPais->findData(r.CdPais)));
    m_ui->edtNIF->setText(r.Nif);
    m_ui->CheckBox1->setChecked(r.InBenefDispensaNif == u"S");
    m_ui->CheckBox2->setChecked(r.InPaisDispensaNif == u"S");
    m_ui->cbbRelFonteBeneficiario->setText(r.CdRelFonteBeneficiario);
    m_ui->edtNI->setText(r.GetNi());
    m_ui->edtNome->setText(r.Nome.GetTexto());
    m_ui->edtLogradouro->setText(r.Logradouro);
    m_ui->edtNumero->setText(r.Numero);
    m_ui->edtComplemento->setText(r.Complemento);
    m_ui->edtBairro->setText(r.Bairro);
    m_ui->edtCxdPostal->setText(r.CxPostal);
    m_ui->edtCidade->setText(r.Cidade);
    m_ui->edtEstado->setText(r.Estado);
    m_ui->edtTelefone->setText(r.Telefone);
    m_nifLembrado = r.Nif;
    AtualizaTipo();
    CarregaValores();
    m_carregando = false;
    AtualizaTela();
}

void TfrmRemessa::NovaLinha() {
    m_carregando = true;
    m_estado = Estado::Insere;
    LimpaCampos();
    m_nifLembrado.clear();
    AtualizaTipo();
    m_valores->Carrega(0, false);
    m_carregando = false;
    AtualizaTela();
    if (m_onLimpaValores)
        m_onLimpaValores();
}

bool TfrmRemessa::LinhaIncompleta() const {
    return m_ui->cbbInTipoBeneficiario->currentIndex() <= 0 || m_ui->cbbCdPais->currentIndex() <= 0 ||
           m_ui->edtNome->text().trimmed().isEmpty();
}

// ---- screen ----------------------------------------------------------------

void TfrmRemessa::AtualizaTela() {
    AtualizaContador();
    AtualizaBotoes();
    AtualizaMotivos();
    AtualizaRelacao();
    AtualizaTotais();
}

void TfrmRemessa::AtualizaContador() {
    const int n = int(m_linhas.size());
    QString texto;
    if (m_estado == Estado::Insere || m_atual < 0)
        texto = QStringLiteral("%1/%1").arg(n + 1);
    else
        texto = QStringLiteral("%1/%2").arg(m_atual + 1).arg(n);
    m_ui->lblContador->setText(texto);
}

void TfrmRemessa::AtualizaBotoes() {
    const int n = int(m_linhas.size());
    const bool nova = m_estado == Estado::Insere;
    bool inicio = false, fim = false;
    if (n == 1 && nova)
        inicio = true;
    else if (n >= 2) {
        if (nova || m_atual == n - 1)
            inicio = true;
        else if (m_atual == 0)
            fim = true;
        else
            inicio = fim = true;
    }
    m_bbFirst->setEnabled(inicio);
    m_bbPrior->setEnabled(inicio);
    m_bbNext->setEnabled(fim);
    m_bbLast->setEnabled(fim);
    m_btnPesquisar->setEnabled(n > 0);
    const bool comNome = !m_ui->edtNome->text().trimmed().isEmpty();
    m_bbDelete->setEnabled(comNome);
    m_btnIncluiValor->setEnabled(comNome);
    m_btnDesfazValor->setEnabled(comNome);
    m_btnExcluiValor->setEnabled(m_valores->rowCount() > 0);
}

void TfrmRemessa::AtualizaTipo() {
    const QString tipo = GetInTipoBeneficiario();
    const bool declaranteCnpj = m_zorv && m_zorv->GetContribuinte().GetTipo() == 2;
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
        m_ui->edtNome->setMaxLength(150);
    }
    const bool relacao = tipo == u"2" && declaranteCnpj;
    m_ui->cbbRelFonteBeneficiario->setEnabled(relacao);
    m_ui->btnRelFonteBeneficiario->setEnabled(relacao);
    QPalette p = m_ui->cbbRelFonteBeneficiario->palette();
    p.setColor(QPalette::Base, relacao ? palette().color(QPalette::Base) : paleta::SomenteLeitura);
    m_ui->cbbRelFonteBeneficiario->setPalette(p);
    m_valores->SetPessoaJuridica(tipo == u"2");
    if (m_controlador)
        m_controlador->FormValores().FiltraCdRetencao(tipo == u"1"   ? QStringLiteral("F")
                                                      : tipo == u"2" ? QStringLiteral("J")
                                                                     : QString());
    AtualizaRelacao();
}

void TfrmRemessa::AtualizaRelacao() {
    const QString texto = GetInTipoBeneficiario() == u"2"
                              ? TextoRelacaoFonteBeneficiario(GetCdRelFonteBeneficiario())
                              : QString();
    m_ui->lblTextoRelacao->setText(texto);
    m_ui->lblTextoRelacao->setVisible(!texto.isEmpty());
}

void TfrmRemessa::AtualizaMotivos() {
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
}

void TfrmRemessa::CarregaValores() {
    m_valores->Carrega(GetId(), GetInTipoBeneficiario() == u"2");
}

void TfrmRemessa::AtualizaTotais() {
    TTotaisRemessa t;
    const qint32 id = GetId();
    if (id > 0 && TColecao::BancoDeclaracao()) {
        TConsultasRemessa consultas;
        t = consultas.TotaisValores(id);
    }
    m_ui->lblTotalRendimento->setText(M::FormataValor(t.RendimentoPago));
    m_ui->lblTotalIrrf->setText(M::FormataValor(t.Irrf));
    if (m_btnExcluiValor)
        m_btnExcluiValor->setEnabled(m_valores->rowCount() > 0);
}

QDate TfrmRemessa::DataMaxima() const {
    const int ano = m_zorv ? m_zorv->GetAnoCalendario().toInt() : QDate::currentDate().year();
    if (m_zorv && m_zorv->GetSituacaoEspecial() != 0) {
        const QString evento = m_zorv->GetDataEvento().trimmed();
        const QDate data = QDate::fromString(evento, QStringLiteral("dd/MM/yyyy"));
        if (data.isValid() && evento != u"30/12/1899")
            return data;
    }
    return QDate(ano, 12, 31);
}

// ---- checks and storing ----------------------------------------------------

bool TfrmRemessa::Recusa(const QString& mensagem, QWidget* foco) {
    mostraRemessa(mensagem, QStringLiteral("Erro"));
    if (foco)
        QTimer::singleShot(0, foco, [foco] { foco->setFocus(); });
    TSaidaFoco::AvisaRecusa();
    return false;
}

bool TfrmRemessa::ValidaNif() {
    const bool motivo = m_ui->CheckBox1->isChecked() || m_ui->CheckBox2->isChecked();
    const bool nif = !GetNif().isEmpty();
    if (motivo && nif)
        return Recusa(QStringLiteral("Informe somente o NIF ou o motivo do não preenchimento."),
                      m_ui->edtNIF);
    if (!motivo && !nif)
        return Recusa(QStringLiteral("Informe o NIF ou selecione o motivo do não preenchimento."),
                      m_ui->edtNIF);
    return true;
}

bool TfrmRemessa::VerificaDuplicidade() {
    if (m_estado == Estado::Navega || GetNif().isEmpty() || GetInTipoBeneficiario().isEmpty() ||
        GetCdPais().isEmpty())
        return true;
    TConsultasRemessa consultas;
    const qint32 id = consultas.IdPorNifPaisTipo(GetNif(), GetCdPais(), GetInTipoBeneficiario());
    if (id == 0 || id == GetId())
        return true;
    if (m_estado == Estado::Insere) {
        // The new row is not stored: say so before the stored one is shown.
        mostraRemessa(QStringLiteral("Já existe remessa para esse tipo de pessoa, país e NIF"),
                      QStringLiteral("Informação"), UiHooks::IconInformation);
        const int indice = Indice(id);
        if (indice >= 0)
            MostraLinha(indice);
        return false;
    }
    m_ui->edtNIF->setText(m_nifLembrado);
    return Recusa(QStringLiteral("Já existe remessa para esse tipo de pessoa, país e NIF"), m_ui->edtNIF);
}

bool TfrmRemessa::GravaLinha() {
    if (m_estado == Estado::Navega || !m_controlador)
        return true;
    if (!VerificaDuplicidade())
        return false;
    if (!ValidaNif())
        return false;
    m_onValidaCampo(0);
    if (!ValidacaoRemessaOk()) {
        TSaidaFoco::AvisaRecusa();
        return false;
    }
    if (GetCdPais().isEmpty())
        return Recusa(QStringLiteral("Informe o país de residência"), m_ui->cbbCdPais);
    const QString tipo = GetInTipoBeneficiario();
    const bool declaranteCnpj = m_zorv && m_zorv->GetContribuinte().GetTipo() == 2;
    if (tipo == u"2") {
        if (TCnpj::ValidaCnpj(GetNi(), false, true) != 0)
            return Recusa(QStringLiteral("CNPJ inválido"), m_ui->edtNI);
        if (GetCdRelFonteBeneficiario().isEmpty() && declaranteCnpj)
            return Recusa(QStringLiteral("Informe a relação fonte pagadora/beneficiário"),
                          m_ui->btnRelFonteBeneficiario);
    } else if (tipo == u"1" && !GetNi().isEmpty() && TCpf::ValidaCpf(GetNi(), false) != 0) {
        return Recusa(QStringLiteral("CPF inválido"), m_ui->edtNI);
    }
    if (GetNome().isEmpty())
        return Recusa(tipo == u"2" ? QStringLiteral("Informe o nome empresarial")
                                   : QStringLiteral("Informe o nome"),
                      m_ui->edtNome);
    m_onValidaCampo(9);
    if (!ValidacaoRemessaOk()) {
        QTimer::singleShot(0, m_ui->edtNome, [this] { m_ui->edtNome->setFocus(); });
        TSaidaFoco::AvisaRecusa();
        return false;
    }
    auto linha = std::make_unique<TwkzRemessa>();
    m_controlador->ObtemDaVisao(*linha);
    if (m_estado == Estado::Insere) {
        linha->SetId(m_dao->Inclui(*linha));
        m_linhas.push_back(std::move(linha));
        m_atual = int(m_linhas.size()) - 1;
    } else {
        m_dao->Atualiza(*linha);
        m_linhas[size_t(m_atual)] = std::move(linha);
    }
    m_estado = Estado::Navega;
    m_nifLembrado = GetNif();
    m_valores->Carrega(GetId(), tipo == u"2");
    AtualizaTela();
    return true;
}

bool TfrmRemessa::FocoDentro(QWidget* destino) const {
    return destino && (destino == this || isAncestorOf(destino));
}

bool TfrmRemessa::ChecaCampo(quint8 campo, QWidget* destino) {
    if (m_carregando || !m_onValidaCampo)
        return true;
    if (!FocoDentro(destino)) {
        // Leaving the page: a stored row being edited is stored; a refusal
        // keeps the command that took the focus from running.
        return m_estado != Estado::Edita || GravaLinha();
    }
    if (destino == m_ui->grdValores || m_ui->grdValores->isAncestorOf(destino))
        return true; // entering the grid runs the panel's checks itself
    switch (campo) {
    case 0:
    case 1:
        if (!VerificaDuplicidade())
            return true;
        m_onValidaCampo(campo);
        if (campo == 0)
            AtualizaTipo();
        return ValidacaoRemessaOk();
    case 3:
        if (GetNif().isEmpty())
            return true;
        m_onValidaCampo(campo);
        VerificaDuplicidade();
        return true;
    case 8:
        if (GetNi().isEmpty())
            return true;
        m_onValidaCampo(campo);
        if (!ValidacaoRemessaOk())
            return false;
        {
            // A number already stored brings its name.
            TConsultasRemessa consultas;
            const QString nome = consultas.NomePorNi(
                codecni::Base(GetNi(), GetInTipoBeneficiario() == u"1" || GetNi().size() == 11 ? 1 : 2));
            if (!nome.isEmpty() && nome != GetNome()) {
                m_ui->edtNome->setText(nome);
                Marca();
            }
        }
        return true;
    case 9:
        if (GetNome().isEmpty() || m_incluindo)
            return true;
        m_onValidaCampo(campo);
        return true;
    default:
        m_onValidaCampo(campo);
        return true;
    }
}

// ---- toolbar ---------------------------------------------------------------

void TfrmRemessa::Primeira() {
    FocaTipoBeneficiario();
    if (m_estado == Estado::Insere && LinhaIncompleta())
        m_estado = Estado::Navega;
    else if (!GravaLinha())
        return;
    if (!m_linhas.empty())
        MostraLinha(0);
}

void TfrmRemessa::Anterior() {
    FocaTipoBeneficiario();
    if (m_estado == Estado::Insere && LinhaIncompleta()) {
        if (!m_linhas.empty())
            MostraLinha(int(m_linhas.size()) - 1);
        return;
    }
    const bool eraNova = m_estado == Estado::Insere;
    if (!GravaLinha())
        return;
    const int destino = eraNova ? int(m_linhas.size()) - 2 : m_atual - 1;
    if (destino >= 0)
        MostraLinha(destino);
}

void TfrmRemessa::Proxima() {
    FocaTipoBeneficiario();
    if (!GravaLinha())
        return;
    if (m_atual + 1 < int(m_linhas.size()))
        MostraLinha(m_atual + 1);
}

void TfrmRemessa::Ultima() {
    FocaTipoBeneficiario();
    if (!GravaLinha())
        return;
    if (!m_linhas.empty())
        MostraLinha(int(m_linhas.size()) - 1);
}

void TfrmRemessa::Inclui() {
    FocaTipoBeneficiario();
    if (!GravaLinha())
        return;
    if (m_estado == Estado::Insere && !m_linhas.empty())
        return; // already on a new row
    m_incluindo = true;
    if (m_linhas.empty() || !LinhaIncompleta())
        NovaLinha();
    m_incluindo = false;
    m_ui->CheckBox1->setChecked(false);
    m_ui->CheckBox2->setChecked(false);
    AtualizaMotivos();
}

void TfrmRemessa::Exclui() {
    if (m_linhas.empty() && m_estado == Estado::Insere)
        return;
    if (!pergunta(QStringLiteral("Confirma a exclusão do beneficiário residente ou domiciliado no exterior?"),
                  QStringLiteral("Excluir beneficiário")))
        return;
    if (m_estado != Estado::Insere && m_atual >= 0) {
        // The beneficiary and its payments go in one transaction.
        m_dao->Exclui(*m_linhas[size_t(m_atual)]);
        m_linhas.erase(m_linhas.begin() + m_atual);
    }
    if (m_linhas.empty())
        NovaLinha();
    else
        MostraLinha(int(m_linhas.size()) - 1);
    FocaTipoBeneficiario();
}

void TfrmRemessa::Desfaz() {
    FocaTipoBeneficiario();
    if (m_estado == Estado::Insere) {
        m_carregando = true;
        LimpaCampos();
        AtualizaTipo();
        m_carregando = false;
        AtualizaTela();
        return;
    }
    if (m_atual >= 0)
        MostraLinha(m_atual);
}

void TfrmRemessa::Pesquisa() {
    if (m_estado != Estado::Navega && !GetInTipoBeneficiario().isEmpty() && !GetCdPais().isEmpty() &&
        !GravaLinha())
        return;
    FocaTipoBeneficiario();
    if (m_pesquisa)
        m_pesquisa->close();
    m_pesquisa = new TfrmPesquisarRemessa(
        m_paises, [this](const QString& id) { Posicionar(id, QStringLiteral("8"), QStringLiteral("-1")); },
        this);
    m_pesquisa->show();
}

void TfrmRemessa::EscolheRelacao() {
    m_relacao->Seleciona(GetCdRelFonteBeneficiario());
    if (m_relacao->exec() != QDialog::Accepted)
        return;
    m_ui->cbbRelFonteBeneficiario->setText(m_relacao->CodigoSelecionado());
    Marca();
    AtualizaRelacao();
}

// ---- payments grid ---------------------------------------------------------

bool TfrmRemessa::EntraGrade() {
    if (m_zorv) {
        const struct {
            bool falha;
            const char* mensagem;
            QWidget* foco;
        } checagens[] = {
            {GetCdPais().isEmpty(), "Informe o país de residência", m_ui->cbbCdPais},
            {GetInTipoBeneficiario() == u"2" && m_zorv->GetContribuinte().GetTipo() == 2 &&
                 GetCdRelFonteBeneficiario().isEmpty(),
             "Informe a relação fonte pagadora/beneficiário", m_ui->btnRelFonteBeneficiario},
            {GetNome().isEmpty(),
             GetInTipoBeneficiario() == u"2" ? "Informe o nome empresarial" : "Informe o nome",
             m_ui->edtNome},
            {GetInTipoBeneficiario().isEmpty(), "Tipo de beneficiário inválido.",
             m_ui->cbbInTipoBeneficiario},
        };
        for (const auto& c : checagens)
            if (c.falha)
                return Recusa(QString::fromUtf8(c.mensagem), c.foco);
    }
    if (m_estado != Estado::Navega && !GravaLinha())
        return false;
    if (m_valores->IdRemessa() != GetId())
        CarregaValores();
    return GetId() > 0;
}

bool TfrmRemessa::GravaValor() {
    if (m_valores->GetEstado() == M::Estado::Navega)
        return true;
    if (m_valores->GetEstado() == M::Estado::Insere && m_valores->Linha(m_valores->LinhaEditada()).Vazia()) {
        m_valores->Cancela();
        return true;
    }
    const int linha = m_valores->LinhaEditada();
    if (const auto recusa = m_valores->Grava()) {
        mostraRemessa(recusa->Mensagem, recusa->Titulo);
        const QModelIndex i = m_valores->index(linha, recusa->Coluna);
        QTimer::singleShot(0, m_ui->grdValores, [this, i] {
            m_ui->grdValores->setCurrentIndex(i);
            m_ui->grdValores->setFocus();
        });
        TSaidaFoco::AvisaRecusa();
        return false;
    }
    AtualizaBotoes();
    return true;
}

bool TfrmRemessa::SaiGrade() {
    if (m_valores->GetEstado() == M::Estado::Navega)
        return true;
    if (m_valores->GetEstado() == M::Estado::Insere && m_valores->Linha(m_valores->LinhaEditada()).Vazia()) {
        m_valores->Cancela();
        return true;
    }
    const int linha = m_valores->LinhaEditada();
    if (const auto recusa = m_valores->Grava()) {
        mostraRemessa(recusa->Mensagem, recusa->Titulo);
        const QModelIndex i = m_valores->index(linha, recusa->Coluna);
        QTimer::singleShot(0, m_ui->grdValores, [this, i] { m_ui->grdValores->setCurrentIndex(i); });
        return false; // the field exit tells the main form itself
    }
    AtualizaBotoes();
    return true;
}

void TfrmRemessa::SelecionaColuna(int coluna) {
    const int linha = std::max(0, m_ui->grdValores->currentIndex().row());
    m_ui->grdValores->setCurrentIndex(m_valores->index(linha, coluna));
}

void TfrmRemessa::IncluiValor() {
    if (!EntraGrade())
        return;
    if (!GravaValor())
        return;
    const int linha = m_valores->Insere();
    m_ui->grdValores->setFocus();
    m_ui->grdValores->setCurrentIndex(m_valores->index(linha, M::ColData));
    AtualizaBotoes();
}

void TfrmRemessa::ExcluiValor() {
    const int linha = m_ui->grdValores->currentIndex().row();
    if (linha < 0 || linha >= m_valores->rowCount() || m_valores->Linha(linha).Id <= 0)
        return;
    if (!pergunta(QStringLiteral("Confirma a exclusão das informações da remessa?"),
                  QStringLiteral("Excluir informaçoes da remessa")))
        return;
    m_valores->Exclui(linha);
    AtualizaBotoes();
}

void TfrmRemessa::DesfazValor() {
    m_valores->Cancela();
    AtualizaTotais();
}

bool TfrmRemessa::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_ui->grdValores) {
        if (evento->type() == QEvent::FocusIn && !m_carregando && !m_naGrade) {
            const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
            if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
                m_naGrade = EntraGrade();
        } else if (evento->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape &&
                   m_valores->GetEstado() != M::Estado::Navega) {
            if (pergunta(QStringLiteral("Deseja cancelar as alterações?"), QStringLiteral("Cancelar")))
                m_valores->Cancela();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

std::unique_ptr<IFormRemessa> CriaFormRemessa(QWidget* parent) {
    return std::make_unique<TfrmRemessa>(parent);
}

} // namespace zorv
