#include "editor/ui/TFrBeneficiarios.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "editor/TFichasDeclaracao.h"
#include "editor/ui/PaletaEditor.h"
#include "editor/ui/TBotaoFerramenta.h"
#include "editor/ui/TSaidaFoco.h"
#include "editor/ui/TZorvDateEdit.h"
#include "editor/ui/TZorvLookupCombo.h"
#include "model/TErro.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "model/ui/TFoPendencias.h"
#include "persistence/TColecaoZorvItem.h"
#include "shell/TArvoreDeclaracao.h"
#include "shell/ui/TErroEdit.h"
#include "shell/ui/TDmGeral.h"
#include "shell/ui/TZorvCustomGrid.h"
#include "shell/ui/TZorvEdit.h"
#include "shell/ui/TZorvEditNi.h"
#include "shell/ui/TZorvGridCompensacao.h"
#include "shell/ui/TZorvGridIsentos.h"
#include "shell/ui/TZorvGridRendimentosDeducoes.h"
#include "shell/ui/TZorvGridSubJudiceDeducoes.h"

namespace zorv {

namespace {

using Direcao = TBeneficiariosEditor::Direcao;
using Foco = TBeneficiariosEditor::Foco;

constexpr int kPaginaTributaveis = 0;
constexpr int kPaginaCompensacao = 1;
constexpr int kPaginaSubJudice = 2;
constexpr int kPaginaIsentos = 3;
constexpr int kTamanhoOutros = 60;

// The "Outros (especificar)" edit: "|" never enters, and a paste keeps what
// fits without touching the clipboard.
class TEditEspecificarOutros : public TZorvEdit {
public:
    using TZorvEdit::TZorvEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->text() == QStringLiteral("|"))
            return;
        if (e->matches(QKeySequence::Paste)) {
            QString texto = QApplication::clipboard()->text();
            texto.remove(u'|');
            texto.remove(u'\n');
            texto.remove(u'\r');
            const int cabe = kTamanhoOutros - int(text().size()) + int(selectedText().size());
            ColaTexto(texto.left(qMax(0, cabe)));
            return;
        }
        TZorvEdit::keyPressEvent(e);
    }
};

// The exempt grid as the frame draws it: titles on navy, the other cells on
// the frame's row colour with the text at their top-left corner and a line
// around each. Tab in the last row from the first column hands the focus to
// the annual block.
class TGradeIsentosFrame : public TZorvGridIsentos {
public:
    using TZorvGridIsentos::edit;
    using TZorvGridIsentos::TZorvGridIsentos;
    /// True when it took the focus.
    std::function<bool()> AoTabNoFim;

    void DesenhaCelula(QPainter* p, int coluna, int linha, bool focada, const QRect& r) override {
        if (focada) {
            // The cursor keeps the grid's own look, or it could not be seen.
            TZorvGridIsentos::DesenhaCelula(p, coluna, linha, focada, r);
            return;
        }
        const bool titulo = linha < FixedRows();
        p->save();
        p->fillRect(r, titulo ? QColor(0, 0, 0x80) : QColor(220, 229, 236));
        p->setPen(titulo ? QColor(Qt::white) : paleta::Texto);
        QString texto = GetTextoCelula(coluna, linha);
        texto.replace(u'\r', u'\n');
        p->drawText(r.adjusted(2, 1, -1, -1), Qt::AlignLeft | Qt::AlignTop, texto);
        p->setPen(paleta::Contorno);
        p->drawRect(r.adjusted(0, 0, -1, -1));
        p->restore();
    }

protected:
    bool NoFim() const { return AoTabNoFim && Row() == GetAreaNavegavel().bottom() && Col() == 1; }
    bool focusNextPrevChild(bool next) override {
        if (next && NoFim() && AoTabNoFim())
            return true;
        return TZorvGridIsentos::focusNextPrevChild(next);
    }
    bool edit(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento) override {
        const bool aberto = TZorvGridIsentos::edit(indice, gatilho, evento);
        // The cell editor hands Tab to the grid itself; this look comes first.
        if (QLineEdit* e = EditorAberto())
            e->installEventFilter(this);
        return aberto;
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress && objeto == EditorAberto()) {
            const auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier) && NoFim()) {
                ConfirmaValor();
                if (AoTabNoFim())
                    return true;
            }
        }
        return TZorvGridIsentos::eventFilter(objeto, evento);
    }
};

QWidget* titulo(const QString& texto, const QString& nome, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, paleta::Secao);
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QWidget* painel(const QString& nome, QWidget* pai) {
    auto* w = new QWidget(pai);
    w->setObjectName(nome);
    return w;
}

} // namespace

TFrBeneficiarios::TFrBeneficiarios(const QString& nome, QWidget* parent)
    : QWidget(parent), m_editor(TBeneficiariosInstancia::PorNome(nome)) {
    setObjectName(nome);
    MontaTela();
}

TFrBeneficiarios::~TFrBeneficiarios() {
    // The children outlive this body: while they are destroyed, none of their
    // signals, focus moves or exit rules may reach the half-destroyed frame.
    disconnect(qApp, nullptr, this, nullptr);
    for (QObject* filho : findChildren<QObject*>()) {
        filho->disconnect(this);
        if (auto* saida = dynamic_cast<TSaidaFoco*>(filho))
            saida->SetAtivo(false);
    }
    Finaliza();
}

void TFrBeneficiarios::MontaTela() {
    const TBeneficiariosInstancia& inst = m_editor.Instancia();
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(4);

    m_pnlDesc = new QLabel(this);
    m_pnlDesc->setObjectName(QStringLiteral("pnlDesc"));
    m_pnlDesc->setFont(paleta::FonteBarra());
    {
        QPalette p = m_pnlDesc->palette();
        p.setColor(QPalette::WindowText, paleta::Barra);
        m_pnlDesc->setPalette(p);
    }
    raiz->addWidget(m_pnlDesc);

    // The annex block is filled by the funds and courts frames; here only
    // what the declaration frame focuses by name.
    m_panel5 =
        titulo(inst.TituloAnexo.isEmpty() ? QStringLiteral("  Identificação processo") : inst.TituloAnexo,
               QStringLiteral("Panel5"), this);
    m_panel5->hide();
    raiz->addWidget(m_panel5);
    m_grpFCProcesso = painel(QStringLiteral("grpFCProcesso"), this);
    {
        auto* l = new QHBoxLayout(m_grpFCProcesso);
        auto* cnpjFundo = new TZorvEdit(m_grpFCProcesso);
        cnpjFundo->setObjectName(QStringLiteral("DeCnpjFundo"));
        auto* processo = new TZorvEdit(m_grpFCProcesso);
        processo->setObjectName(QStringLiteral("DeNrProcesso"));
        l->addWidget(cnpjFundo);
        l->addWidget(processo);
    }
    m_grpFCProcesso->hide();
    raiz->addWidget(m_grpFCProcesso);

    raiz->addWidget(
        titulo(QStringLiteral("  Identificação do beneficiário"), QStringLiteral("Panel3"), this));
    m_grpBeneficiario = painel(QStringLiteral("grpBeneficiario"), this);
    auto* grp = new QVBoxLayout(m_grpBeneficiario);
    grp->setContentsMargins(4, 2, 4, 2);
    auto* chave = m_pnlChave = painel(QStringLiteral("PnChaveZorvItem"), m_grpBeneficiario);
    auto* g = new QGridLayout(chave);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Código de receita"), chave), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Descrição"), chave), 0, 1);
    m_codRet = new TZorvLookupCombo(chave);
    m_codRet->setObjectName(QStringLiteral("DblcCodRet"));
    m_codRet->setToolTip(QStringLiteral("Código de receita.  Para descrição completa consulte a ajuda."));
    m_codRet->SetColunas({QStringLiteral("  Código"), QStringLiteral("Descrição")}, {8, 100});
    m_codRet->SetMaxLength(4);
    m_codRet->SetLinhasVisiveis(12);
    m_codRet->SetFiltroTeclas([](QChar c) { return c.isDigit(); });
    if (inst.CodigoSomenteLeitura)
        m_codRet->SetSomenteLeitura(true);
    g->addWidget(m_codRet, 1, 0);
    m_cdDescricao = new QLineEdit(chave);
    m_cdDescricao->setObjectName(QStringLiteral("edtCdDescricao"));
    m_cdDescricao->setReadOnly(true);
    m_cdDescricao->setEnabled(false);
    g->addWidget(m_cdDescricao, 1, 1);

    auto* panel2 = painel(QStringLiteral("Panel2"), chave);
    auto* p2 = new QGridLayout(panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    p2->addWidget(new QLabel(QStringLiteral("CPF/CNPJ"), panel2), 0, 0);
    p2->addWidget(new QLabel(QStringLiteral("Nome/Nome empresarial"), panel2), 0, 1);
    auto* pnlNi = painel(QStringLiteral("pnlNiBenef"), panel2);
    auto* lNi = new QHBoxLayout(pnlNi);
    lNi->setContentsMargins(0, 0, 0, 0);
    m_cpfCnpj = new TZorvEditNi(pnlNi);
    m_cpfCnpj->setObjectName(QStringLiteral("DeCpfCnpjBenef"));
    m_cpfCnpj->SetAutoAvanco(true);
    lNi->addWidget(m_cpfCnpj);
    p2->addWidget(pnlNi, 1, 0);
    m_nome = new TZorvEdit(panel2);
    m_nome->setObjectName(QStringLiteral("DeNomeBenef"));
    m_nome->setMaxLength(150);
    p2->addWidget(m_nome, 1, 1);
    p2->setColumnStretch(1, 1);
    g->addWidget(panel2, 2, 0, 1, 2);
    g->setColumnStretch(1, 1);

    auto* linhaBotoes = new QHBoxLayout;
    m_contador = new QLabel(chave);
    m_contador->setObjectName(QStringLiteral("lblContador"));
    m_contador->setMinimumWidth(70);
    linhaBotoes->addWidget(m_contador);
    auto* panel10 = painel(QStringLiteral("Panel10"), chave);
    auto* l10 = new QHBoxLayout(panel10);
    l10->setContentsMargins(0, 0, 0, 0);
    // Pictures, with the hints saying what each does.
    auto figura = [](TBotaoFerramenta* b, const char* icone) {
        b->setIcon(TDmGeral::IconeItem(QString::fromLatin1(icone)));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    };
    auto botao = [&](TBotaoFerramenta*& b, const char* nome, const char* dica, const char* icone,
                     void (TFrBeneficiarios::*acao)()) {
        b = new TBotaoFerramenta(QString::fromLatin1(nome), QString::fromUtf8(dica), panel10);
        figura(b, icone);
        l10->addWidget(b);
        connect(b, &TBotaoFerramenta::acionado, this, acao);
    };
    botao(m_bbPrior, "BbPrior", "Beneficiário anterior", "prior", &TFrBeneficiarios::BbPriorClick);
    botao(m_bbNext, "BbNext", "Próximo beneficiário", "next", &TFrBeneficiarios::BbNextClick);
    m_btnPesqBen =
        new TBotaoFerramenta(QStringLiteral("btnPesqBen"), QStringLiteral("Pesquisa beneficiário"), panel10);
    figura(m_btnPesqBen, "search");
    l10->addWidget(m_btnPesqBen);
    connect(m_btnPesqBen, &TBotaoFerramenta::acionado, this, [this] {
        if (OnPesquisarBeneficiario)
            OnPesquisarBeneficiario(m_editor.Instancia().ArgumentoPesquisa);
    });
    botao(m_bbFirst, "BbFirst", "Primeiro beneficiário", "first", &TFrBeneficiarios::BbFirstClick);
    botao(m_bbDelete, "BbDelete", "Exclui o beneficiário", "remove", &TFrBeneficiarios::BbDeleteClick);
    botao(m_bbDesfazer, "BbDesfazer", "Desfaz as últimas alterações do beneficiário", "undo",
          &TFrBeneficiarios::BbDesfazerClick);
    botao(m_bbLast, "BbLast", "Último beneficiário", "last", &TFrBeneficiarios::BbLastClick);
    botao(m_bbAdd, "BbAdd", "Inclui beneficiário", "add", &TFrBeneficiarios::BbAddClick);
    linhaBotoes->addWidget(panel10);
    linhaBotoes->addStretch();
    g->addLayout(linhaBotoes, 3, 0, 1, 2);
    grp->addWidget(chave);

    m_pnlMolestia = painel(QStringLiteral("pnlMolestia"), m_grpBeneficiario);
    auto* lm = new QHBoxLayout(m_pnlMolestia);
    lm->setContentsMargins(0, 0, 0, 0);
    m_pnlChkMolestia = painel(QStringLiteral("pnlChkMolestia"), m_pnlMolestia);
    auto* lc = new QHBoxLayout(m_pnlChkMolestia);
    lc->setContentsMargins(0, 0, 0, 0);
    m_chkMolestia =
        new QCheckBox(QStringLiteral("Beneficiário é portador de moléstia grave atestada por laudo médico"),
                      m_pnlChkMolestia);
    m_chkMolestia->setObjectName(QStringLiteral("chkMolestia"));
    lc->addWidget(m_chkMolestia);
    lm->addWidget(m_pnlChkMolestia);
    m_pnlDtMolestia = painel(QStringLiteral("pnlDtMolestia"), m_pnlMolestia);
    auto* ld = new QHBoxLayout(m_pnlDtMolestia);
    ld->setContentsMargins(2, 0, 0, 0);
    ld->addWidget(new QLabel(QStringLiteral("Data atribuída pelo laudo"), m_pnlDtMolestia));
    m_dataMolestia = new TZorvDateEdit(m_pnlDtMolestia);
    m_dataMolestia->setObjectName(QStringLiteral("edtDataMolestia"));
    m_dataMolestia->setFocusPolicy(Qt::ClickFocus);
    ld->addWidget(m_dataMolestia);
    ld->addStretch();
    lm->addWidget(m_pnlDtMolestia);
    lm->addStretch();
    m_pnlMolestia->hide();
    grp->addWidget(m_pnlMolestia);
    raiz->addWidget(m_grpBeneficiario);

    m_paginas = new QStackedWidget(this);
    m_paginas->setObjectName(QStringLiteral("PCZorvItem"));
    auto pagina = [&](const char* nome, QWidget* grade) {
        auto* w = painel(QString::fromLatin1(nome), m_paginas);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(grade);
        m_paginas->addWidget(w);
    };
    m_gridTrib = new TZorvGridRendimentosDeducoes;
    m_gridTrib->setObjectName(QStringLiteral("DgrRendimentosDeducoes"));
    m_gridComp = new TZorvGridCompensacao;
    m_gridComp->setObjectName(QStringLiteral("DgcCompensacao"));
    m_gridSub = new TZorvGridSubJudiceDeducoes;
    m_gridSub->setObjectName(QStringLiteral("DgsSubJudiceDeducoes"));
    auto* gradeIsentos = new TGradeIsentosFrame;
    gradeIsentos->AoTabNoFim = [this] { return TabIsentos(); };
    m_gridIsentos = gradeIsentos;
    m_gridIsentos->setObjectName(QStringLiteral("DgsRendimentosIsentos"));
    pagina("TSRendimentosTrib", m_gridTrib);
    pagina("TSCompensacao", m_gridComp);
    pagina("TSSubJudice", m_gridSub);
    pagina("TsRendimentosIsentos", m_gridIsentos);
    m_paginas->setFixedHeight(TBeneficiariosLayout::AlturaPaginasNormal);
    raiz->addWidget(m_paginas);

    m_panel6 = painel(QStringLiteral("Panel6"), this);
    auto* l6 = new QVBoxLayout(m_panel6);
    l6->setContentsMargins(0, 0, 0, 0);
    l6->addWidget(titulo(QStringLiteral("  Rendimentos isentos anuais"), QStringLiteral("Panel7"), m_panel6));
    auto* grpAnuais = painel(QStringLiteral("grpRendimentosAnuais"), m_panel6);
    auto* la = new QVBoxLayout(grpAnuais);
    la->setContentsMargins(4, 2, 4, 2);
    auto linhaAnual = [&](QWidget*& pnl, const char* nome, const char* rotulo) {
        pnl = painel(QString::fromLatin1(nome), grpAnuais);
        auto* l = new QHBoxLayout(pnl);
        l->setContentsMargins(0, 0, 0, 0);
        auto* r = new QLabel(QString::fromUtf8(rotulo), pnl);
        r->setWordWrap(true);
        l->addWidget(r, 1);
        la->addWidget(pnl);
        return l;
    };
    auto valor = [&](const char* nome, QWidget* pai) {
        auto* e = new TZorvEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetTipoDeDado(TTipoDeDado::Numerico);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(130);
        return e;
    };
    linhaAnual(m_pnlLucros, "pnlLucros", "Lucros e dividendos pagos a partir de 1996")
        ->addWidget(m_lucros = valor("edtAnualLucrosDiv96", m_pnlLucros));
    linhaAnual(
        m_pnlTitular, "pnlTitular",
        "Valores pagos a titular ou sócio de microempresa ou empresa de pequeno porte, exceto pró-labore e "
        "aluguéis")
        ->addWidget(m_titular = valor("edtAnualTitularSocio", m_pnlTitular));
    QHBoxLayout* lo = linhaAnual(m_pnlOutros, "pnlOutros", "Outros (especificar)");
    m_especificarOutros = new TEditEspecificarOutros(m_pnlOutros);
    m_especificarOutros->setObjectName(QStringLiteral("edtAnualEspecificarOutros"));
    m_especificarOutros->setToolTip(QStringLiteral("Especificação dos demais rendimentos isentos."));
    m_especificarOutros->setMaxLength(kTamanhoOutros);
    lo->addWidget(m_especificarOutros, 2);
    lo->addWidget(m_outros = valor("edtAnualOutros", m_pnlOutros));
    m_outros->setToolTip(QStringLiteral("Total dos demais rendimentos isentos."));
    l6->addWidget(grpAnuais);
    m_panel6->hide();
    raiz->addWidget(m_panel6);
    raiz->addStretch();

    paleta::PintaFundo(this, paleta::Fundo);
    paleta::PintaFundo(m_grpBeneficiario, paleta::Painel);
    paleta::PintaFundo(panel10, paleta::Painel);
    paleta::PintaFundo(grpAnuais, paleta::Painel);
    paleta::AplicaEstilo(this);
    // Wide enough for a masked CNPJ in the edit's own font.
    const QFontMetrics fm = m_cpfCnpj->fontMetrics();
    m_cpfCnpj->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("00.000.000/0000-00")) +
                               fm.averageCharWidth() * 2 + 12);

    // Behaviour of the controls.
    connect(m_codRet, &TZorvLookupCombo::textoEditado, this, [this](const QString&) { AtualizaTitulo(); });
    connect(m_codRet, &TZorvLookupCombo::escolhido, this, [this](int) {
        // Only a pick from the list: the combo also reports its text when the focus leaves it.
        if (!m_listaAberta)
            return;
        m_listaAberta = false;
        AtualizaTitulo();
        if (m_editor.AtualizaCodigo(TextoCodigo()) == 0 && !m_editor.Instancia().CodigoSomenteLeitura) {
            RefazTela();
            MostraPagina(kPaginaTributaveis);
            Foca(PrimeiraGrade(false));
        }
    });
    connect(m_codRet, &TZorvLookupCombo::antesDeAbrir, this, [this](bool* cancela) {
        if (m_codRet->SomenteLeitura() || TextoCpf().isEmpty()) {
            *cancela = true;
            if (TextoCpf().isEmpty())
                m_cpfCnpj->setFocus();
            return;
        }
        // No code before a name: through the number to the name.
        if (TextoNome().trimmed().isEmpty() && PrimeiroFocavel({m_nome})) {
            *cancela = true;
            Foca(m_cpfCnpj);
            Foca(m_nome);
            return;
        }
        m_listaAberta = true;
    });
    m_codRet->installEventFilter(this);
    m_nome->installEventFilter(this);
    m_chkMolestia->installEventFilter(this);
    m_dataMolestia->Editor()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &TFrBeneficiarios::FocoMudou);
    TSaidaFoco::Instala(m_codRet, [this](QWidget* destino) { return SaiCodigo(destino); });
    TSaidaFoco::Instala(m_cpfCnpj, [this](QWidget* destino) { return SaiCpf(destino); });
    TSaidaFoco::Instala(m_nome, [this](QWidget* destino) { return SaiNome(destino); });
    TSaidaFoco::Instala(m_especificarOutros, [this](QWidget*) { return SaiOutros(false); });
    TSaidaFoco::Instala(m_outros, [this](QWidget*) { return SaiOutros(true); });
    m_especificarOutros->AposModificar = [this](TZorvCustomEdit*) {
        if (auto* item = m_editor.Item())
            item->GetIsentos().SetModificado(true);
    };
    connect(m_especificarOutros, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (texto.contains(u'|')) {
            QString limpo = texto;
            limpo.remove(u'|');
            m_especificarOutros->setText(limpo);
        }
    });
    connect(m_chkMolestia, &QCheckBox::clicked, this, [this](bool marcado) { MarcaMolestia(marcado); });
    connect(m_dataMolestia, &TZorvDateEdit::alterada, this, [this] {
        if (m_editor.Item()) {
            m_editor.SetDataLaudo(m_dataMolestia->Texto());
        }
    });
    m_gridTrib->OnPressEnter = [this] {
        if (!m_cpfCnpj->isEnabled())
            return;
        const auto r = m_editor.SalvaZorvItem();
        if (!r.Ok()) {
            FocaRecusa(m_editor.MostraRecusa(r, TextoCpf(), TextoNome()));
            return;
        }
        BbAddClick();
        Foca(m_cpfCnpj);
    };
    connect(m_cpfCnpj, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (texto.isEmpty())
            AtualizaBotoes();
    });
}

// ---- Set-up ------------------------------------------------------------------

void TFrBeneficiarios::SetZorv(TZorv* zorv) {
    m_editor.SetZorv(zorv);
}

void TFrBeneficiarios::Inicializa(int tipo, const PosicionaCampoFn& aoPosicionar) {
    Q_UNUSED(tipo);
    m_aoPosicionar = aoPosicionar;
    m_editor.ReiniciaAvisos();
    TZorv* z = m_editor.Zorv();
    if (!z)
        return;
    const int ano = z->GetAnoCalendario().toInt();
    m_dataMolestia->SetFaixa(QDate(1900, 1, 1), QDate(ano, 12, 31));
    m_dataMolestia->SetDataInicialCalendario(QDate(ano, 1, 1));
    if (m_editor.Instancia().Tipo == TBeneficiariosInstancia::Declarante) {
        m_panel5->hide();
        m_grpFCProcesso->hide();
        m_bbAdd->setEnabled(true);
        m_bbDesfazer->setEnabled(true);
        m_anexo = z;
        m_editor.SetAnexoItens(z);
        m_editor.IniciaItens();
        m_editor.LembraCodigoAnterior();
        CarregaCodigos();
        AssociaZorvItem();
        RefazTela();
        AtualizaBotoes();
        m_bbLast->setEnabled(false);
        m_bbNext->setEnabled(false);
    } else {
        // The annex block and its navigation come with the funds and courts frames.
        m_pnlMolestia->hide();
        m_bbAdd->setEnabled(false);
        m_bbDesfazer->setEnabled(false);
    }
    MostraPagina(kPaginaTributaveis);
}

void TFrBeneficiarios::Finaliza() {
    if (!m_cpfCnpj)
        return;
    m_cpfCnpj->SetNi(nullptr);
    m_nome->AssociaDado(nullptr);
    m_lucros->AssociaDado(nullptr);
    m_titular->AssociaDado(nullptr);
    m_outros->AssociaDado(nullptr);
    m_especificarOutros->AssociaDado(nullptr);
    m_gridTrib->SetZorvItem(nullptr);
    m_gridComp->SetZorvItem(nullptr);
    m_gridSub->SetZorvItem(nullptr);
    m_gridIsentos->SetZorvItem(nullptr);
    m_editor.LiberaItem();
    m_aoPosicionar = nullptr;
}

void TFrBeneficiarios::CarregaCodigos() {
    QString pfPj;
    if (TZorvItem* item = m_editor.Item()) {
        const quint8 tipo = item->GetBeneficiario().GetNi().isEmpty() ? 0 : item->GetBeneficiario().GetTipo();
        pfPj = tipo == 1 ? QStringLiteral("F") : tipo == 2 ? QStringLiteral("J") : QString();
    }
    const QString texto = TextoCodigo();
    m_codRet->blockSignals(true);
    m_codRet->SetLinhas(m_editor.Codigos(pfPj));
    m_codRet->setEditText(texto);
    m_codRet->blockSignals(false);
}

void TFrBeneficiarios::AssociaZorvItem() {
    TZorvItem* item = m_editor.Item();
    m_cpfCnpj->SetNi(item ? &item->GetBeneficiario() : nullptr);
    m_nome->AssociaDado(item ? &item->GetBeneficiario().Nome : nullptr);
    AssociaValores();
}

void TFrBeneficiarios::AssociaValores() {
    TZorvItem* item = m_editor.Itens() ? m_editor.Item() : nullptr;
    m_gridTrib->SetZorvItem(item);
    m_gridComp->SetZorvItem(item);
    m_gridSub->SetZorvItem(item);
    m_gridIsentos->SetZorvItem(item);
}

// ---- Drawing ---------------------------------------------------------------------

void TFrBeneficiarios::RefazTela() {
    TZorvItem* item = m_editor.Item();
    if (!item || m_refazendo)
        return;
    m_refazendo = true;
    const bool podeEditar = !m_editor.Instancia().CodigoSomenteLeitura;
    if (podeEditar) {
        CarregaCodigos();
        m_codRet->setEditText(item->GetCodigoRetencao().GetCodigo());
    }
    AssociaValores();

    TBeneficiariosLayout::Entrada e;
    e.TextoCodigo = TextoCodigo();
    e.TipoBeneficiario = item->GetBeneficiario().GetNi().isEmpty() ? 0 : item->GetBeneficiario().GetTipo();
    e.MolestiaMarcada = item->GetInMolestia().GetTexto() == QStringLiteral("S");
    e.SecaoAtual = TFichasDeclaracao::SecaoAtual();
    e.PaginaIsentosAtiva = m_paginas->currentIndex() == kPaginaIsentos;
    const TBeneficiariosLayout l =
        TBeneficiariosLayout::Calcula(item->GetCodigoRetencao(), *m_editor.Zorv(), e);
    AplicaLayout(l);
    if (OnMudouCdRetencao)
        OnMudouCdRetencao(l.EventoCompensacao, l.EventoIsentos);

    const QString data = item->GetDataLaudo().GetTexto();
    if (data.isEmpty() || data == QStringLiteral("30/12/1899") || data == QStringLiteral("30.12.1899"))
        m_dataMolestia->Limpa();
    else
        m_dataMolestia->SetTexto(data);
    m_chkMolestia->setChecked(e.MolestiaMarcada);
    m_gridTrib->SetMolestia(e.MolestiaMarcada && l.PainelMolestia != TBeneficiariosLayout::Molestia::Oculto);

    if (podeEditar) {
        m_codRet->setEditText(item->GetCodigoRetencao().GetCodigo());
        const int linha = m_codRet->Linha();
        m_cdDescricao->setText(TextoCodigo().isEmpty() || linha < 0 ? QString() : m_codRet->Valor(1));
    }
    AtualizaTitulo();
    AtualizaContador();
    m_pnlDesc->setText(m_editor.Instancia().Descricao);
    m_refazendo = false;
}

void TFrBeneficiarios::AplicaLayout(const TBeneficiariosLayout& l) {
    using M = TBeneficiariosLayout::Molestia;
    if (l.TamanhoNome > 0)
        m_nome->setMaxLength(l.TamanhoNome);
    m_pnlMolestia->setVisible(l.PainelMolestia != M::Oculto);
    m_pnlChkMolestia->setVisible(l.PainelMolestia == M::Caixa);
    m_pnlDtMolestia->setVisible(l.PainelMolestia == M::SoData);
    if (l.PainelMolestia == M::Oculto)
        m_chkMolestia->setChecked(false);

    for (TZorvGridMesesDeducoes* grade : {static_cast<TZorvGridMesesDeducoes*>(m_gridTrib),
                                          static_cast<TZorvGridMesesDeducoes*>(m_gridSub)}) {
        grade->SetMultiLinha(l.MultiLinha);
        grade->SetDeducao(l.Deducao);
        grade->SetDeducaoPO(l.DeducaoPO);
        grade->SetDeducaoPP(l.DeducaoPP);
        grade->SetDeducaoDP(l.DeducaoDP);
        grade->SetDeducaoPA(l.DeducaoPA);
    }

    for (int c = 0; c < 6; ++c)
        m_gridIsentos->SetColunaVisivel(c + 1, l.Isentos[size_t(c)]);
    m_paginas->setFixedHeight(l.AlturaPaginas);
    if (l.Colapsa) {
        MostraIsentosAnuais(true);
        if (QWidget* w = PrimeiroFocavel({m_lucros, m_titular, m_especificarOutros, m_cpfCnpj}))
            Foca(w);
    }
    m_gridIsentos->AtualizaDimensoes();

    m_gridTrib->SetDecimoTerceiro(l.DecimoTerceiro);
    m_gridComp->SetDecimoTerceiro(l.DecimoTerceiro);
    m_gridSub->SetDecimoTerceiro(l.DecimoTerceiro);
    m_gridIsentos->SetDecimoTerceiro(l.DecimoTerceiro);
    if (!l.DecimoTerceiro && m_editor.Item())
        m_editor.Item()->LimpaDecimoTerceiro();
}

void TFrBeneficiarios::AtualizaTitulo() {
    const QString texto = TextoCodigo();
    if (!m_editor.Item() || texto.isEmpty())
        return;
    m_editor.Item()->GetBeneficiario().Codigo = texto;
    m_gridTrib->SetTitulo(8, TituloImpostoRetido(texto, m_gridTrib->ColCount()));
}

void TFrBeneficiarios::MostraIsentosAnuais(bool mostrar) {
    TZorvItem* item = m_editor.Item();
    if (!mostrar || !item) {
        m_panel6->hide();
        return;
    }
    const TCodigoRetencao& c = item->GetCodigoRetencao();
    const bool lucros = c.GetIsentoLucrosTitularSocio();
    const bool outros = c.GetIsentoOutros();
    m_panel6->setVisible(lucros || outros);
    m_pnlLucros->setVisible(lucros);
    m_pnlTitular->setVisible(lucros);
    m_pnlOutros->setVisible(outros);
    TRendimentosIsentos& is = item->GetIsentos();
    m_lucros->AssociaDado(&is.AnualLucrosDividendos);
    m_titular->AssociaDado(&is.AnualTitularSocio);
    m_outros->AssociaDado(&is.AnualOutros);
    m_especificarOutros->AssociaDado(&is.EspecificarOutros);
}

void TFrBeneficiarios::MostraPagina(int indice) {
    m_paginas->setCurrentIndex(indice);
    TZorvItem* item = m_editor.Item();
    MostraIsentosAnuais(indice == kPaginaIsentos && item && item->GetCodigoRetencao().PossuiIsentos);
}

void TFrBeneficiarios::AtualizaContador() {
    m_contador->setText(m_editor.AtualizaContador(TextoCpf()));
}

void TFrBeneficiarios::AtualizaBotoes() {
    const auto b = m_editor.AtualizaBotoes(TextoCpf());
    m_bbFirst->setEnabled(b.Primeiro);
    m_bbPrior->setEnabled(b.Anterior);
    m_bbNext->setEnabled(b.Proximo);
    m_bbLast->setEnabled(b.Ultimo);
    m_bbDelete->setEnabled(b.Exclui);
    if (b.Exclui && m_editor.Instancia().Tipo == TBeneficiariosInstancia::Declarante)
        m_bbAdd->setEnabled(true);
    m_btnPesqBen->setEnabled(b.Pesquisa);
}

// ---- Focus --------------------------------------------------------------------------

QWidget* TFrBeneficiarios::PrimeiroFocavel(std::initializer_list<QWidget*> controles) const {
    for (QWidget* w : controles)
        if (w && w->isVisibleTo(const_cast<TFrBeneficiarios*>(this)) && w->isEnabled() &&
            w->focusPolicy() != Qt::NoFocus)
            return w;
    return nullptr;
}

void TFrBeneficiarios::Foca(QWidget* controle) {
    if (!controle)
        return;
    // The pending-issues window stays on top: it gives way to the field.
    if (TFoPendencias* pendencias = TFoPendencias::Instancia();
        pendencias && pendencias->isVisible() && pendencias->windowState() == Qt::WindowNoState)
        pendencias->showMinimized();
    const bool antes = m_focando;
    m_focando = true;
    controle->setFocus(Qt::OtherFocusReason);
    m_focando = antes;
}

QWidget* TFrBeneficiarios::PrimeiraGrade(bool comIsentos) const {
    return PrimeiroFocavel(
        {m_gridTrib, m_gridComp, m_gridSub, comIsentos ? static_cast<QWidget*>(m_gridIsentos) : nullptr});
}

void TFrBeneficiarios::FocaRecusa(const TBeneficiariosEditor::Recusa& r) {
    switch (r.Alvo) {
    case Foco::Codigo:
        Foca(m_codRet);
        break;
    case Foco::Nome:
        Foca(m_nome);
        break;
    case Foco::CpfCnpj:
        Foca(m_cpfCnpj);
        m_cpfCnpj->selectAll();
        break;
    case Foco::NomeOuCpf:
        if (m_nome->text().trimmed().isEmpty()) {
            Foca(m_nome);
        } else {
            Foca(m_cpfCnpj);
            m_cpfCnpj->selectAll();
        }
        break;
    case Foco::Nenhum:
        break;
    }
}

QString TFrBeneficiarios::TextoCpf() const {
    return m_cpfCnpj->text();
}

QString TFrBeneficiarios::TextoNome() const {
    return m_nome->text();
}

QString TFrBeneficiarios::TextoCodigo() const {
    return m_codRet->currentText().trimmed();
}

// ---- Exit rules -------------------------------------------------------------------------

bool TFrBeneficiarios::SaiCodigo(QWidget* destino) {
    if (TSaidaFoco::Devolvendo() || !m_editor.Item() || TextoNome().trimmed().isEmpty())
        return true;
    if (destino && (destino == m_bbDelete || destino == m_bbDesfazer ||
                    destino->parentWidget() == m_bbAdd->parentWidget()))
        return true;
    if (TextoCodigo().isEmpty())
        return !(destino == m_cpfCnpj || destino == m_nome || destino == m_gridTrib ||
                 destino == m_gridComp || destino == m_gridSub);
    const quint16 d = m_editor.AtualizaCodigo(TextoCodigo());
    if (d != 0) {
        TErro::ExibeMensagem(TErro::FormataMensagem(d, d == 69 ? QString() : TextoCodigo()), TErro::Erro,
                             TErro::BotaoOk, 0);
        return false;
    }
    RefazTela();
    AtualizaTitulo();
    if (m_editor.AlteracaoRecusada())
        return true;
    const quint16 v = m_editor.Item()->Valida();
    if (v == 0) {
        m_editor.AvisaCodigo(TextoCodigo());
        // Within the item the values come next; a chosen illness field or grid stays.
        const bool paraValores = destino == m_chkMolestia ||
                                 (destino && m_dataMolestia->isAncestorOf(destino)) ||
                                 (destino && m_paginas->isAncestorOf(destino));
        // Only when the user left the code; the frame's own moves go where they go.
        if (!m_focando && destino && isAncestorOf(destino) && !paraValores)
            QMetaObject::invokeMethod(this, &TFrBeneficiarios::FocaAposCodigo, Qt::QueuedConnection);
        return true;
    }
    if (v == 80) {
        TErro::ExibeMensagem(TErro::FormataMensagem(80, TextoNome()), TErro::Erro, TErro::BotaoOk, 0);
        QMetaObject::invokeMethod(
            m_nome, [this] { Foca(m_nome); }, Qt::QueuedConnection);
        return true;
    }
    TErro::ExibeMensagem(TErro::FormataMensagem(v, TextoCodigo()), TErro::Erro, TErro::BotaoOk, 0);
    return false;
}

bool TFrBeneficiarios::SaiCpf(QWidget* destino) {
    if (TSaidaFoco::Devolvendo() || !m_editor.Item())
        return true;
    if (destino && destino->parentWidget() == m_bbAdd->parentWidget())
        return true;
    m_nome->setMaxLength(m_editor.Item()->GetBeneficiario().GetTipo() == 1 ? 60 : 150);
    if (m_editor.RecusaDeclaranteBeneficiario(TextoCpf())) {
        m_cpfCnpj->clear();
        AtualizaBotoes();
        return false;
    }
    if (!m_editor.ItemGravado() && !TextoCpf().isEmpty() && !TextoCodigo().isEmpty() &&
        m_editor.LocalizaNovo())
        RefazTela();
    else
        RefazTela();
    AtualizaBotoes();
    if (!TextoCpf().isEmpty() && !TextoNome().trimmed().isEmpty() && !TextoCodigo().isEmpty()) {
        const auto r = m_editor.ValidaIdentificacao(TextoNome(), Foco::CpfCnpj);
        if (!r.Ok()) {
            if (r.Alvo == Foco::Nome)
                QMetaObject::invokeMethod(
                    m_nome, [this] { Foca(m_nome); }, Qt::QueuedConnection);
            return r.Alvo == Foco::Nome;
        }
    }
    return OrdemIdentificacao(m_cpfCnpj, destino);
}

bool TFrBeneficiarios::SaiNome(QWidget* destino) {
    if (TSaidaFoco::Devolvendo() || !m_editor.Item())
        return true;
    if (destino && destino->parentWidget() == m_bbAdd->parentWidget())
        return true;
    if (!TextoCpf().isEmpty() && !TextoNome().trimmed().isEmpty() && !TextoCodigo().isEmpty() &&
        !m_editor.ValidaIdentificacao(TextoNome(), Foco::Nome).Ok())
        return false;
    return OrdemIdentificacao(m_nome, destino);
}

bool TFrBeneficiarios::OrdemIdentificacao(QWidget* saindo, QWidget* destino) {
    if (!(destino == m_cpfCnpj || destino == m_nome || destino == m_gridTrib || destino == m_gridComp ||
          destino == m_gridSub))
        return true;
    QWidget* alvo = nullptr;
    switch (TBeneficiariosEditor::PrimeiroVazio(TextoCpf(), TextoNome(), TextoCodigo())) {
    case Foco::CpfCnpj:
        alvo = m_cpfCnpj;
        break;
    case Foco::Nome:
        alvo = m_nome;
        break;
    case Foco::Codigo:
        alvo = m_codRet;
        break;
    default:
        return true;
    }
    if (alvo == destino)
        return true;
    if (alvo == saindo)
        return false;
    QMetaObject::invokeMethod(
        alvo, [this, alvo] { Foca(alvo); }, Qt::QueuedConnection);
    return true;
}

bool TFrBeneficiarios::SaiOutros(bool saindoDoValor) {
    TZorvItem* item = m_editor.Item();
    if (TSaidaFoco::Devolvendo() || !item)
        return true;
    const TRendimentosIsentos& is = item->GetIsentos();
    const QString descricao = m_especificarOutros->text();
    if (!is.AnualOutros.EhZero() && !DescricaoOutrosValida(descricao)) {
        TErro::ExibeMensagem(TErro::FormataMensagem(240, QString()), TErro::Erro, TErro::BotaoOk, 0);
        return false;
    }
    if (saindoDoValor && is.AnualOutros.EhZero() && !descricao.trimmed().isEmpty()) {
        TErro::ExibeMensagem(TErro::FormataMensagem(241, QString()), TErro::Erro, TErro::BotaoOk, 0);
        return false;
    }
    return true;
}

void TFrBeneficiarios::MarcaMolestia(bool marcado) {
    m_gridTrib->SetMolestia(marcado);
    if (OnMudouOpcaoMolestia)
        OnMudouOpcaoMolestia(marcado);
    if (!marcado)
        m_dataMolestia->Limpa();
    const auto r = m_editor.MarcaMolestia(marcado);
    if (!r.Ok())
        FocaRecusa(m_editor.MostraRecusa(r, TextoCpf(), TextoNome()));
    m_gridTrib->Atualiza();
    Descreve(m_editor.Instancia().SecaoAposMolestia(TFichasDeclaracao::SecaoAtual(), marcado));
}

// ---- Navigation -------------------------------------------------------------------------

void TFrBeneficiarios::Navega(Direcao direcao) {
    if (m_editor.NovoDigitado(TextoCpf(), TextoNome()) && !AplicaCodigoDigitado())
        return;
    TBeneficiariosEditor::Recusa r;
    if (!m_editor.Navega(direcao, TextoCpf(), TextoNome(), TextoCodigo(), &r)) {
        FocaRecusa(r);
        return;
    }
    m_editor.LembraCodigoAnterior();
    // The fields show the new item before the focus leaves one of them.
    m_gridTrib->ModoMolestia = false;
    RefazTela();
    Foca(m_cpfCnpj);
    AtualizaBotoes();
    VoltaSecaoRendimentos();
    MostraPagina(kPaginaTributaveis);
    DescricaoRendimentos();
}

void TFrBeneficiarios::BbFirstClick() {
    Navega(Direcao::Primeiro);
}

void TFrBeneficiarios::BbPriorClick() {
    Navega(Direcao::Anterior);
}

void TFrBeneficiarios::BbNextClick() {
    Navega(Direcao::Proximo);
}

void TFrBeneficiarios::BbLastClick() {
    Navega(Direcao::Ultimo);
}

bool TFrBeneficiarios::AplicaCodigoDigitado() {
    // The buttons take no focus: a code typed in the combo is applied here.
    if (m_editor.Item() && !TextoCodigo().isEmpty() &&
        TextoCodigo() != m_editor.Item()->GetCodigoRetencao().GetCodigo()) {
        const quint16 d = m_editor.AtualizaCodigo(TextoCodigo());
        if (d != 0) {
            TErro::ExibeMensagem(TErro::FormataMensagem(d, d == 69 ? QString() : TextoCodigo()), TErro::Erro,
                                 TErro::BotaoOk, 0);
            Foca(m_codRet);
            return false;
        }
    }
    return true;
}

void TFrBeneficiarios::BbAddClick() {
    if (!AplicaCodigoDigitado())
        return;
    const auto r = m_editor.Adiciona(TextoCpf(), TextoNome(), TextoCodigo());
    if (!r.Ok()) {
        FocaRecusa(r);
        return;
    }
    if (!m_editor.Instancia().CodigoSomenteLeitura) {
        m_codRet->setEditText(QString());
        m_cdDescricao->clear();
    }
    m_editor.LembraCodigoAnterior();
    Foca(m_cpfCnpj);
    DescricaoRendimentos();
    MostraPagina(kPaginaTributaveis);
    RefazTela();
    AtualizaBotoes();
    AtualizaDescricao();
}

void TFrBeneficiarios::BbDeleteClick() {
    const QString codigo = TextoCodigo();
    const bool excluido = m_editor.Exclui(TextoCpf(), codigo);
    if (excluido)
        EscondeSecoesComprovante();
    m_editor.LembraCodigoAnterior();
    if (!excluido)
        m_codRet->setEditText(codigo);
    RefazTela();
    Foca(m_cpfCnpj);
    MostraPagina(kPaginaTributaveis);
    AtualizaBotoes();
    if (excluido)
        DescricaoRendimentos();
}

void TFrBeneficiarios::BbDesfazerClick() {
    if (!m_editor.ItemGravado()) {
        m_cpfCnpj->clear();
        m_nome->clear();
        if (!m_editor.Instancia().CodigoSomenteLeitura) {
            m_codRet->setEditText(QString());
            m_cdDescricao->clear();
        }
    }
    m_editor.Desfaz();
    m_editor.LembraCodigoAnterior();
    RefazTela();
    Foca(m_cpfCnpj);
    AtualizaBotoes();
}

// ---- Calls of the declaration frame -------------------------------------------------------

void TFrBeneficiarios::FrameEnter() {
    TZorvItem* item = m_editor.Item();
    if (!item || !m_editor.Itens())
        return;
    if (!item->GetBeneficiario().Nome.GetTexto().isEmpty() && m_editor.Itens()->Existe(*item))
        m_editor.Itens()->Localiza(*item);
    CarregaCodigos();
    RefazTela();
}

void TFrBeneficiarios::MostraSecao(int codigo) {
    m_secaoAtual = codigo;
    const int grupo = m_editor.Instancia().GrupoSecoes;
    const int local = codigo - grupo;
    TZorvItem* item = m_editor.Item();
    if (codigo < grupo || codigo > grupo + 6 || !item)
        return;
    const bool subJudice = item->GetCodigoRetencao().SubJudice;
    switch (local) {
    case 1:
    case 6:
        MostraPagina(kPaginaTributaveis);
        if (!TextoCpf().isEmpty()) {
            Foca(m_gridTrib);
            m_gridTrib->ModoMolestia = local == 6;
            if (local == 6) {
                m_pnlChkMolestia->hide();
                m_pnlDtMolestia->show();
            } else if (m_chkMolestia->isChecked()) {
                m_pnlChkMolestia->show();
                m_pnlDtMolestia->hide();
            }
        } else {
            Foca(m_cpfCnpj);
        }
        break;
    case 2:
    case 3:
        if (subJudice) {
            const int pagina = local == 2 ? kPaginaCompensacao : kPaginaSubJudice;
            m_paginas->widget(pagina)->setEnabled(true);
            MostraPagina(pagina);
            Foca(local == 2 ? static_cast<QWidget*>(m_gridComp) : m_gridSub);
        }
        break;
    case 4:
        if (m_editor.Instancia().Tipo != TBeneficiariosInstancia::Declarante)
            break;
        MostraPagina(kPaginaIsentos);
        RefazTela();
        if (m_paginas->maximumHeight() > 0)
            Foca(m_gridIsentos);
        else if (QWidget* w = PrimeiroFocavel({m_lucros, m_titular, m_especificarOutros, m_cpfCnpj}))
            Foca(w);
        break;
    default:
        break;
    }
}

bool TFrBeneficiarios::SalvaAlteracoes() {
    QWidget* ativo = QApplication::focusWidget();
    if (ativo && isAncestorOf(ativo)) {
        // Only an error of this commit counts, not one left by an earlier one.
        TErroEdit::PegaErro();
        if (auto* edit = qobject_cast<TZorvCustomEdit*>(ativo)) {
            if (!edit->ConfirmaValor())
                return false;
        } else if (auto* grade = qobject_cast<TZorvCustomGrid*>(ativo)) {
            if (!grade->ConfirmaValor())
                return false;
        }
        if (TErroEdit::PegaErro() != 0)
            return false;
    }
    TBeneficiariosEditor::Recusa r;
    if (!m_editor.SalvaAlteracoes(TextoCodigo(), TextoCpf(), TextoNome(), &r)) {
        FocaRecusa(r);
        return false;
    }
    if (m_editor.AlteracaoRecusada())
        RefazTela();
    return true;
}

bool TFrBeneficiarios::PosicionaZorvItem(const QString& chave) {
    TZorvItem* item = m_editor.Item();
    if (!item || !m_editor.Itens() || !m_editor.Zorv())
        return false;
    TZorvItem temporario(m_editor.Zorv(), m_editor.AnexoItens());
    temporario.SetChave(chave);
    if (!m_editor.Itens()->Localiza(temporario))
        return false;
    temporario.CopiaPara(*item);
    item->SetModificado(false);
    item->GetBeneficiario().SetModificado(false);
    m_editor.LembraCodigoAnterior();
    RefazTela();
    AtualizaBotoes();
    return true;
}

bool TFrBeneficiarios::PosicionaAnexo(const QString&, int) {
    return false;
}

int TFrBeneficiarios::TipoDaFonte(const QString&) {
    return -1;
}

void TFrBeneficiarios::SetDescricao(const QString& texto) {
    m_pnlDesc->setText(texto);
}

void TFrBeneficiarios::SetSecaoAtual(int secao) {
    TFichasDeclaracao::SetSecaoAtual(secao);
}

// ---- Description bar and tree ----------------------------------------------------------

void TFrBeneficiarios::Descreve(int secao) {
    TArvoreDeclaracao* arvore = TArvoreDeclaracao::GetInstancia();
    if (!arvore || secao == 0)
        return;
    QString descricao;
    arvore->SelecionaNo(qint16(secao), descricao);
    m_pnlDesc->setText(descricao);
}

void TFrBeneficiarios::VoltaSecaoRendimentos() {
    const int secao = TBeneficiariosInstancia::SecaoVoltaRendimentos(TFichasDeclaracao::SecaoAtual());
    if (secao == 0)
        return;
    TFichasDeclaracao::SetSecaoAtual(secao);
    MostraSecao(secao);
    m_pnlDesc->setText(TBeneficiariosInstancia::DescricaoVoltaRendimentos(m_pnlDesc->text()));
}

void TFrBeneficiarios::DescricaoRendimentos() {
    Descreve(m_editor.Instancia().SecaoRendimentos());
    if (m_editor.Instancia().Tipo == TBeneficiariosInstancia::Justica)
        RefazTela();
}

void TFrBeneficiarios::AtualizaDescricao() {
    Descreve(m_editor.Instancia().SecaoDaPagina(m_paginas->currentIndex(), m_pnlDtMolestia->isVisible(),
                                                m_secaoAtual));
}

void TFrBeneficiarios::EscondeSecoesComprovante() {
    TArvoreDeclaracao* arvore = TArvoreDeclaracao::GetInstancia();
    if (!arvore || !m_editor.Itens() || m_editor.Itens()->Quantidade() > 0)
        return;
    arvore->SetmostraCompRendimentosTributaveis(false);
    arvore->SetmostraCompRendimentosIsentos(false);
    arvore->SetmostraCompTributacaoExclusiva(false);
    arvore->SetmostraCompInformacoesComplementares(false);
    arvore->SetmostraCompNaturezaRendimento(false);
    arvore->SetmostraCompInfCompRetencoes(false);
    arvore->SetmostraCompInfCompRetencoesOrgaos(false);
}

// ---- Keys and focus ------------------------------------------------------------------------

void TFrBeneficiarios::FocoMudou(QWidget* antigo, QWidget* novo) {
    if (!m_editor.Item())
        return;
    // Leaving the key panel, the value pages, the annual block or the report
    // date stores the item; a focus taken by a dialog or a popup is no exit.
    if (antigo && novo && !m_gravandoNaSaida && !TSaidaFoco::Devolvendo() && novo->window() == window()) {
        for (QWidget* area : {m_pnlChave, static_cast<QWidget*>(m_paginas), m_panel6, m_pnlDtMolestia}) {
            if (area->isAncestorOf(antigo) && !area->isAncestorOf(novo)) {
                GravaNaSaida();
                break;
            }
        }
    }
    if (!novo)
        return;
    // Entering the beneficiary block (with the illness panel) or the value pages.
    for (QWidget* area : {m_grpBeneficiario, static_cast<QWidget*>(m_paginas)}) {
        if (area->isAncestorOf(novo) && !(antigo && area->isAncestorOf(antigo))) {
            AtualizaDescricao();
            return;
        }
    }
}

void TFrBeneficiarios::GravaNaSaida() {
    const bool antes = m_gravandoNaSaida;
    m_gravandoNaSaida = true;
    // A check that fails is said when the user moves on or leaves the page.
    if (m_editor.SalvaZorvItem().Ok()) {
        AtualizaContador();
        AtualizaBotoes();
    }
    m_gravandoNaSaida = antes;
}

bool TFrBeneficiarios::EntraCodigo() {
    if (TSaidaFoco::Devolvendo() || !m_editor.Item())
        return false;
    // Number and name come before the code.
    if ((TextoCpf().isEmpty() && PrimeiroFocavel({m_cpfCnpj})) ||
        (TextoNome().trimmed().isEmpty() && PrimeiroFocavel({m_nome}))) {
        QMetaObject::invokeMethod(
            m_cpfCnpj, [this] { Foca(m_cpfCnpj); }, Qt::QueuedConnection);
        return true;
    }
    AtualizaTitulo();
    if (m_codRet->SomenteLeitura())
        if (QWidget* grade = PrimeiraGrade(true))
            QMetaObject::invokeMethod(
                grade, [this, grade] { Foca(grade); }, Qt::QueuedConnection);
    return false;
}

void TFrBeneficiarios::EntraNome() {
    // The number comes before the name.
    if (TSaidaFoco::Devolvendo() || !m_editor.Item() || !TextoCpf().isEmpty() ||
        !PrimeiroFocavel({m_cpfCnpj}))
        return;
    QMetaObject::invokeMethod(
        m_cpfCnpj, [this] { Foca(m_cpfCnpj); }, Qt::QueuedConnection);
}

bool TFrBeneficiarios::TeclaNome() {
    const bool comNome = !TextoNome().trimmed().isEmpty();
    if (comNome && m_editor.Instancia().Tipo == TBeneficiariosInstancia::Justica) {
        if (QWidget* w =
                m_pnlMolestia->isVisible() ? PrimeiroFocavel({m_chkMolestia, m_dataMolestia}) : nullptr)
            Foca(w);
        else if (QWidget* grade = PrimeiraGrade(true))
            Foca(grade);
        return true;
    }
    if (comNome && PrimeiroFocavel({m_codRet}))
        Foca(m_codRet);
    return true;
}

bool TFrBeneficiarios::TeclaCodigo(int tecla) {
    if (tecla == Qt::Key_Escape) {
        m_codRet->setEditText(m_editor.CodigoAnterior());
        AtualizaTitulo();
        return true;
    }
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !m_editor.Instancia().CodigoSomenteLeitura) {
        if (m_pnlMolestia->isVisible()) {
            if (QWidget* w = PrimeiroFocavel({m_chkMolestia, m_dataMolestia}))
                Foca(w);
        } else if (QWidget* pagina = m_paginas->currentWidget()) {
            const auto grades = pagina->findChildren<TZorvCustomGrid*>();
            Foca(grades.isEmpty() ? pagina : static_cast<QWidget*>(grades.first()));
        }
        return true;
    }
    return false;
}

bool TFrBeneficiarios::TeclaEnterMolestia(bool caixa, bool shift) {
    if (shift) {
        focusNextPrevChild(false);
        return true;
    }
    if (!caixa) {
        Foca(PrimeiraGrade(true));
        return true;
    }
    if (QWidget* data = PrimeiroFocavel({m_dataMolestia}))
        Foca(data);
    else if (TFichasDeclaracao::SecaoAtual() == 204 && PrimeiroFocavel({m_gridIsentos}))
        Foca(m_gridIsentos);
    else
        focusNextPrevChild(true);
    return true;
}

void TFrBeneficiarios::FocaAposCodigo() {
    if (PrimeiroFocavel({m_chkMolestia}) && m_pnlChkMolestia->isVisible()) {
        MostraSecao(m_editor.Instancia().SecaoRendimentos());
    } else if (PrimeiroFocavel({m_dataMolestia}) && m_pnlDtMolestia->isVisible()) {
        Foca(m_dataMolestia);
    } else if (PrimeiroFocavel({m_gridTrib}) && m_paginas->currentIndex() == kPaginaTributaveis) {
        Foca(m_gridTrib);
    } else {
        MostraSecao(m_editor.Instancia().SecaoRendimentos());
        AtualizaDescricao();
    }
}

bool TFrBeneficiarios::TabIsentos() {
    if (!PrimeiroFocavel({m_lucros}))
        return false;
    Foca(m_lucros);
    return true;
}

bool TFrBeneficiarios::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_codRet && evento->type() == QEvent::FocusIn)
        EntraCodigo();
    if (objeto == m_nome && evento->type() == QEvent::FocusIn)
        EntraNome();
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    const auto* k = static_cast<QKeyEvent*>(evento);
    if (objeto == m_codRet && !m_codRet->view()->isVisible())
        return TeclaCodigo(k->key());
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (enter && objeto == m_nome)
        return TeclaNome();
    if (enter && (objeto == m_chkMolestia || objeto == m_dataMolestia->Editor()))
        return TeclaEnterMolestia(objeto == m_chkMolestia, k->modifiers().testFlag(Qt::ShiftModifier));
    return QWidget::eventFilter(objeto, evento);
}

std::unique_ptr<IFrBeneficiarios> CriaFrBeneficiarios(const QString& nome, QWidget* parent) {
    return std::make_unique<TFrBeneficiarios>(nome, parent);
}

} // namespace zorv
