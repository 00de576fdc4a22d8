#include "shell/ui/TFoAssistAlteracao.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "model/TContribuinte.h"
#include "model/TZorv.h"
#include "platform/hooks/UiHooks.h"
#include "shell/AssistAlteracao.h"
#include "shell/TListaDeclaracoes.h"
#include "widgets/CoresWindows.h"
#include "widgets/TZorvCustomEdit.h"

namespace zorv {

namespace {

constexpr int kContextoAjuda = 50080;

QLabel* rotulo(const QString& texto, QWidget* pai, bool negrito = false) {
    auto* l = new QLabel(texto, pai);
    l->setWordWrap(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, CorWindows(0x525252));
    l->setPalette(p);
    if (negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

TZorvCustomEdit* edit(const QString& nome, QWidget* pai, int caracteres, bool somenteLeitura) {
    auto* e = new TZorvCustomEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(somenteLeitura);
    if (caracteres > 0) {
        e->setMaxLength(caracteres);
        e->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(caracteres + 1, u'0')) + 12);
        e->setAlignment(Qt::AlignCenter);
    }
    if (somenteLeitura)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QFrame* pagina(const QString& nome) {
    auto* p = new QFrame;
    p->setObjectName(nome);
    return p;
}

// The five parts of a CNPJ with the mask's separators between them.
QHBoxLayout* linhaCnpj(TZorvCustomEdit* const (&partes)[5], QWidget* pai) {
    auto* linha = new QHBoxLayout;
    linha->setSpacing(3);
    const char* separadores[] = {".", ".", "/", "-"};
    for (int i = 0; i < 5; ++i) {
        linha->addWidget(partes[i]);
        if (i < 4)
            linha->addWidget(rotulo(QString::fromLatin1(separadores[i]), pai));
    }
    linha->addStretch(1);
    return linha;
}

// The selected row in bold black.
class DelegadoLinha final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(o, indice);
        if (o->state & QStyle::State_Selected)
            o->font.setBold(true);
    }
};

} // namespace

TFoAssistAlteracao::TFoAssistAlteracao(QWidget* parent, TColecaoZorv& colecao, TZorv& zorv)
    : TFormAssistNovo(parent), m_alteracao(colecao, zorv) {
    setObjectName(QStringLiteral("FoAssistAlteracao"));
    setWindowTitle(QStringLiteral("Alteração de indicação de matriz do CNPJ"));
    resize(620, 380);
    m_lista = std::make_unique<TListaDeclaracoes>(
        std::vector<TListaDeclaracoes::Coluna>{
            {TListaDeclaracoes::Campo::CpfCnpj, QStringLiteral("CNPJ"), 20},
            {TListaDeclaracoes::Campo::Nome, QStringLiteral("Nome empresarial"), 56},
            {TListaDeclaracoes::Campo::Ano, QStringLiteral("Ano-calendário"), 8}},
        TListaDeclaracoes::Restricao{QStringLiteral("2"), QStringLiteral("2004"), false});

    AdicionaPagina(CriaPagina1());
    AdicionaPagina(CriaPagina2());
    AdicionaPagina(CriaPagina3());
    AdicionaPagina(CriaPagina4());
    AdicionaEstado(std::make_unique<AssistAlteracao::TEstadoTrans1>(&Motor(), 1));
    AdicionaEstado(std::make_unique<AssistAlteracao::TEstadoTrans2>(&Motor(), 2));
    AdicionaEstado(std::make_unique<AssistAlteracao::TEstadoTrans3>(&Motor(), 3));
    AdicionaEstado(std::make_unique<AssistAlteracao::TEstadoTrans4>(&Motor(), 4));
    HabilitaCancelar(true);
    SetContextoAjuda(kContextoAjuda);
    ExecutaEstado();
}

TFoAssistAlteracao::~TFoAssistAlteracao() = default;

QWidget* TFoAssistAlteracao::CriaPagina1() {
    QFrame* p = pagina(QStringLiteral("Panel1"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(24, 20, 24, 12);
    l->setSpacing(14);
    l->addWidget(rotulo(windowTitle(), p, true));
    l->addWidget(rotulo(QStringLiteral("A legislação permite a alteração da indicação do estabelecimento "
                                       "matriz da pessoa jurídica. Para mais informações, consulte o sítio "
                                       "da administração tributária na Internet."),
                        p));
    l->addWidget(rotulo(QStringLiteral("Antes de transmitir a declaração, certifique-se de que a alteração "
                                       "foi efetuada no Cadastro Nacional da Pessoa Jurídica (CNPJ)."),
                        p));
    l->addStretch(1);
    return p;
}

QWidget* TFoAssistAlteracao::CriaPagina2() {
    QFrame* p = pagina(QStringLiteral("Panel2"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(12, 12, 12, 8);
    l->addWidget(rotulo(QStringLiteral("Selecione a declaração"), p, true));
    DBGrDeclaracao = new QTableView(p);
    DBGrDeclaracao->setObjectName(QStringLiteral("DBGrDeclaracao"));
    DBGrDeclaracao->setToolTip(QStringLiteral("Selecione a declaração que deseja abrir"));
    DBGrDeclaracao->setModel(m_lista.get());
    DBGrDeclaracao->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrDeclaracao->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrDeclaracao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrDeclaracao->verticalHeader()->hide();
    DBGrDeclaracao->setItemDelegate(new DelegadoLinha(DBGrDeclaracao));
    QPalette pg = DBGrDeclaracao->palette();
    pg.setColor(QPalette::Highlight, CorWindows(0xC08F63));
    pg.setColor(QPalette::HighlightedText, Qt::black);
    DBGrDeclaracao->setPalette(pg);
    DBGrDeclaracao->horizontalHeader()->setStretchLastSection(true);
    const int largura = DBGrDeclaracao->fontMetrics().averageCharWidth();
    const int colunas[] = {20, 40, 8};
    for (int c = 0; c < 3; ++c)
        DBGrDeclaracao->setColumnWidth(c, colunas[c] * largura);
    l->addWidget(DBGrDeclaracao, 1);
    return p;
}

QWidget* TFoAssistAlteracao::CriaPagina3() {
    QFrame* p = pagina(QStringLiteral("Panel3"));
    const int tamanhos[] = {2, 3, 3, 4, 2};
    for (int i = 0; i < 5; ++i)
        DeCpfCnpj[i] = edit(QStringLiteral("DeCpfCnpj%1").arg(i + 1), p, tamanhos[i], i < 3);
    DeAnoRet = edit(QStringLiteral("DeAnoRet"), p, 0, true);
    DeNome = edit(QStringLiteral("DeNome"), p, 0, true);
    DeCpfCnpjOriginal = edit(QStringLiteral("DeCpfCnpjOriginal"), p, 0, true);

    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(24, 16, 24, 8);
    l->setSpacing(6);
    l->addWidget(
        rotulo(QStringLiteral("Informe o número de ordem e dígito verificador do CNPJ da matriz"), p, true));
    l->addLayout(linhaCnpj(DeCpfCnpj, p));
    l->addSpacing(12);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->addWidget(rotulo(QStringLiteral("CNPJ da matriz a ser alterado"), p), 0, 0);
    g->addWidget(DeCpfCnpjOriginal, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Ano-calendário"), p), 1, 0);
    g->addWidget(DeAnoRet, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Nome empresarial"), p), 2, 0);
    g->addWidget(DeNome, 2, 1);
    l->addLayout(g);
    l->addStretch(1);

    for (int i : {3, 4}) {
        connect(DeCpfCnpj[i], &QLineEdit::textChanged, this, [this, i](const QString& texto) {
            if (m_carregando)
                return;
            HabilitaAvancar(false);
            if (i == 3 && texto.size() == 4)
                DeCpfCnpj[4]->setFocus(Qt::OtherFocusReason);
            else if (i == 4 && texto.size() == 2)
                DeCpfCnpj[3]->setFocus(Qt::OtherFocusReason);
        });
    }
    return p;
}

QWidget* TFoAssistAlteracao::CriaPagina4() {
    QFrame* p = pagina(QStringLiteral("Panel4"));
    edtNome = edit(QStringLiteral("edtNome"), p, 0, true);
    edtAno = edit(QStringLiteral("edtAno"), p, 0, true);
    const int tamanhos[] = {2, 3, 3, 4, 2};
    for (int i = 0; i < 5; ++i)
        edtCnpj[i] = edit(QStringLiteral("edtCnpj%1").arg(i + 1), p, tamanhos[i], true);

    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(24, 16, 24, 8);
    l->setSpacing(6);
    l->addWidget(rotulo(QStringLiteral("Resultado da alteração"), p, true));
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->addWidget(rotulo(QStringLiteral("Nome empresarial"), p), 0, 0);
    g->addWidget(edtNome, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Ano-calendário"), p), 1, 0);
    g->addWidget(edtAno, 1, 1);
    g->addWidget(rotulo(QStringLiteral("CNPJ"), p), 2, 0);
    g->addLayout(linhaCnpj(edtCnpj, p), 2, 1);
    l->addLayout(g);

    auto* moldura = new QFrame(p);
    moldura->setObjectName(QStringLiteral("ShapeMensagem"));
    moldura->setFrameShape(QFrame::Box);
    moldura->setFrameShadow(QFrame::Plain);
    QPalette pm = moldura->palette();
    pm.setColor(QPalette::WindowText, CorWindows(0x814109));
    moldura->setPalette(pm);
    auto* lm = new QHBoxLayout(moldura);
    lblMensagem = rotulo(QString(), moldura, true);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    lm->addWidget(lblMensagem);
    l->addSpacing(10);
    l->addWidget(moldura);
    l->addStretch(1);
    return p;
}

void TFoAssistAlteracao::MostraPagina(int id) {
    TFormAssistNovo::MostraPagina(id);
    HabilitaCancelar(id != 4);
    HabilitaVoltar(id != 1);
    HabilitaAvancar(id != 3);
    HabilitaConcluir(id == 4);
}

bool TFoAssistAlteracao::ExecutaPagina(int id) {
    switch (id) {
    case 2:
        EntraLista();
        break;
    case 3:
        EntraNovoNumero();
        break;
    case 4:
        EntraResultado();
        break;
    default:
        break;
    }
    return true;
}

void TFoAssistAlteracao::EntraLista() {
    m_alteracao.PreparaLista();
    m_lista->Abre();
    if (m_lista->Quantidade() == 0) {
        HabilitaVoltar(false);
        HabilitaAvancar(false);
        HabilitaConcluir(false);
        return;
    }
    DBGrDeclaracao->selectRow(0);
    DBGrDeclaracao->setFocus();
}

void TFoAssistAlteracao::EntraNovoNumero() {
    const QModelIndex atual = DBGrDeclaracao->currentIndex();
    const int linha = atual.isValid() ? atual.row() : 0;
    if (linha >= 0 && linha < m_lista->Quantidade()) {
        const TLinhaDeclaracao& l = m_lista->Linha(linha);
        BusyGuard ocupado;
        m_alteracao.CarregaDeclaracao(l.NrPfPj, l.AnRetenca);
    }
    TZorv& zorv = m_alteracao.Declaracao();
    m_carregando = true;
    DeAnoRet->setText(zorv.GetAnoCalendario());
    DeNome->setText(zorv.GetContribuinte().Nome.GetTexto());
    const QStringList partes = TAlteracaoCnpj::Partes(m_alteracao.NiOriginal);
    for (int i = 0; i < 5; ++i)
        DeCpfCnpj[i]->setText(partes.value(i));
    DeCpfCnpjOriginal->setText(TAlteracaoCnpj::Mascara(m_alteracao.NiOriginal));
    m_carregando = false;
    HabilitaCancelar(true);
    HabilitaVoltar(true);
    HabilitaAvancar(false);
    HabilitaConcluir(false);
    DeCpfCnpj[3]->setFocus(Qt::OtherFocusReason);
    DeCpfCnpj[3]->selectAll();
}

void TFoAssistAlteracao::EntraResultado() {
    TZorv& zorv = m_alteracao.Declaracao();
    edtNome->setText(zorv.GetContribuinte().Nome.GetTexto());
    edtAno->setText(zorv.GetAnoCalendario());
    const QStringList partes = TAlteracaoCnpj::Partes(zorv.GetContribuinte().GetNi());
    for (int i = 0; i < 5; ++i)
        edtCnpj[i]->setText(partes.value(i));
    HabilitaCancelar(false);
    HabilitaVoltar(false);
    HabilitaAvancar(false);
    BusyGuard ocupado;
    lblMensagem->setText(m_alteracao.Altera());
}

QStringList TFoAssistAlteracao::PartesDigitadas() const {
    QStringList partes;
    for (const TZorvCustomEdit* e : DeCpfCnpj)
        partes << e->text();
    return partes;
}

void TFoAssistAlteracao::SaiDigitos() {
    switch (m_alteracao.SaiDigitos(PartesDigitadas())) {
    case TAlteracaoCnpj::Validacao::Aceito:
        HabilitaAvancar(true);
        // Leaves no control focused, once the focus change under way is over.
        QTimer::singleShot(0, this, [this] {
            if (QWidget* foco = focusWidget())
                foco->clearFocus();
        });
        break;
    case TAlteracaoCnpj::Validacao::Recusado:
        QTimer::singleShot(0, this, [this] { DeCpfCnpj[3]->setFocus(Qt::OtherFocusReason); });
        break;
    case TAlteracaoCnpj::Validacao::NaoValidado:
        break;
    }
}

bool TFoAssistAlteracao::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut && (objeto == DeCpfCnpj[3] || objeto == DeCpfCnpj[4])) {
        // Another window taking the focus (a message box) is not leaving the edit.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && PaginaAtual == 3) {
            if (objeto == DeCpfCnpj[3])
                m_alteracao.SaiOrdem(PartesDigitadas());
            else
                SaiDigitos();
        }
    }
    return TFormAssistNovo::eventFilter(objeto, evento);
}

void ExibeAlteracaoCnpj(QWidget* principal, TColecaoZorv& colecao, TZorv& zorv) {
    TFoAssistAlteracao assistente(principal, colecao, zorv);
    assistente.exec();
}

} // namespace zorv
