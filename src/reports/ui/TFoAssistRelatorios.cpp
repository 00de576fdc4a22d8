#include "reports/ui/TFoAssistRelatorios.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "model/TArquivoIni.h"
#include "model/TErro.h"
#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"
#include "reports/TRegrasAssistRelatorios.h"
#include "reports/ui/AssistRelatorios.h"
#include "reports/IQuadrosAssistRelatorios.h"
#include "shell/TEscolhaDeclaracao.h"
#include "shell/TListaDeclaracoes.h"
#include "widgets/CoresWindows.h"
#include "widgets/SituacaoDeclaracao.h"
#include "widgets/TZorvCustomEdit.h"
#include "widgets/PaginasAssistente.h"

namespace zorv {

namespace {

TFoAssistRelatorios* g_instancia = nullptr;

using paginas::pagina;
using paginas::rotulo;

TZorvCustomEdit* filtro(const QString& nome, int tamanho, bool digitos, const QString& dica, QWidget* pai) {
    auto* e = new TZorvCustomEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(tamanho);
    e->setToolTip(dica);
    if (digitos)
        e->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
    return e;
}

// Bold black text on the current row; the status picture (1 written for
// delivery, 2 transmitted) in the last column.
class DelegadoGrade final : public QStyledItemDelegate {
public:
    explicit DelegadoGrade(QTableView* grade) : QStyledItemDelegate(grade), m_grade(grade) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        o.palette.setColor(QPalette::Text, CorWindows(0x525252));
        if (m_grade->currentIndex().row() == indice.row()) {
            o.font.setBold(true);
            o.palette.setColor(QPalette::Text, Qt::black);
            o.palette.setColor(QPalette::HighlightedText, Qt::black);
        }
        QStyledItemDelegate::paint(p, o, indice);
        const int situacao = indice.data(TListaDeclaracoes::PapelSituacao).toInt();
        if (indice.column() == indice.model()->columnCount() - 1)
            DesenhaSituacaoDeclaracao(p, o.rect, situacao);
    }

private:
    QTableView* m_grade;
};

// The grid's own search by first letters would fight the type-ahead.
class GradeDeclaracoes final : public QTableView {
public:
    using QTableView::QTableView;
    void keyboardSearch(const QString&) override {}
};

} // namespace

TFoAssistRelatorios::TFoAssistRelatorios(QWidget* dono, TRegrasAssistRelatorios& logica, TZorv& zorv,
                                         TColecaoZorv& colecao, const QString& titulo)
    : TFormAssistNovo(dono), m_logica(logica), m_zorv(zorv), m_colecao(colecao) {
    g_instancia = this;
    setObjectName(QStringLiteral("FoAssistRelatorios"));
    setWindowTitle(TRegrasAssistRelatorios::Legenda(titulo));
    resize(582, 300);
    m_lista = std::make_unique<TListaDeclaracoes>(std::vector<TListaDeclaracoes::Coluna>{
        {TListaDeclaracoes::Campo::CpfCnpj, QStringLiteral("CPF/CNPJ"), 17},
        {TListaDeclaracoes::Campo::Nome, QStringLiteral("Nome/Nome Empresarial"), 59},
        {TListaDeclaracoes::Campo::Ano, QStringLiteral("Ano"), 5},
        {TListaDeclaracoes::Campo::Situacao, QStringLiteral(" "), 3}});

    AdicionaPagina(CriaPagina1());
    AdicionaPagina(CriaPagina2());
    AdicionaPagina(CriaPagina3());
    AdicionaPagina(CriaPagina4());
    AdicionaPagina(CriaPagina5());
    AdicionaPagina(CriaPagina6());
    using namespace AssistRelatorios;
    AdicionaEstado(std::make_unique<TEstadoRelatorios5>(&Motor(), 1));
    AdicionaEstado(std::make_unique<TEstadoRelatorios7>(&Motor(), 2));
    AdicionaEstado(std::make_unique<TEstadoRelatorios8>(&Motor(), 3));
    AdicionaEstado(std::make_unique<TEstadoRelatorios10>(&Motor(), 4));
    AdicionaEstado(std::make_unique<TEstadoRelatorios11>(&Motor(), 5));
    AdicionaEstado(std::make_unique<TEstadoRelatorios12>(&Motor(), 6));
    AdicionaEstado(std::make_unique<TEstadoRelatorios13>(&Motor(), 7));
    if (const int contexto = m_logica.ContextoAjuda()) {
        setProperty("HelpContext", contexto);
        SetContextoAjuda(contexto);
    }

    m_timerBusca = new QTimer(this);
    m_timerBusca->setInterval(10);
    connect(m_timerBusca, &QTimer::timeout, this, &TFoAssistRelatorios::TickBusca);

    Motor().IndiceAtual = m_logica.EstadoInicial();
    if (m_logica.Exibe())
        ExecutaEstado();
}

TFoAssistRelatorios::~TFoAssistRelatorios() {
    if (g_instancia == this)
        g_instancia = nullptr;
}

bool TFoAssistRelatorios::Existe() {
    return g_instancia != nullptr;
}

QWidget* TFoAssistRelatorios::CriaPagina1() {
    QFrame* p = pagina(QStringLiteral("Panel5"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(24, 20, 24, 12);
    l->addWidget(rotulo(QStringLiteral("Escolha abaixo a forma como quer que o relatório seja apresentado e "
                                       "clique em 'Concluir'."),
                        p));
    RBVisualizar = new QRadioButton(QStringLiteral("Visualizar a impressão na tela"), p);
    RBVisualizar->setObjectName(QStringLiteral("RBVisualizar"));
    RBVisualizar->setChecked(true);
    RBImprimir = new QRadioButton(QStringLiteral("Imprimir"), p);
    RBImprimir->setObjectName(QStringLiteral("RBImprimir"));
    l->addWidget(RBVisualizar);
    l->addWidget(RBImprimir);
    l->addStretch(1);
    return p;
}

QWidget* TFoAssistRelatorios::CriaPagina2() {
    QFrame* p = pagina(QStringLiteral("Panel7"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(10, 8, 10, 4);
    l->setSpacing(4);
    QLabel* titulo = rotulo(QStringLiteral("Selecione a declaração que deseja imprimir:"), p);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    QPalette pt = titulo->palette();
    pt.setColor(QPalette::WindowText, CorWindows(0x9F8757));
    titulo->setPalette(pt);
    l->addWidget(titulo);

    edtCPFCNPJ = filtro(QStringLiteral("edtCPFCNPJ"), 14, true,
                        QStringLiteral("Informe CPF/CNPJ completo ou parcial para filtrar Declarações"), p);
    edtNome = filtro(
        QStringLiteral("edtNome"), 150, false,
        QStringLiteral("Informe Nome/Nome Empresarial completo ou parcial para filtrar Declarações"), p);
    edtAnoCalendario = filtro(QStringLiteral("edtAnoCalendario"), 4, true,
                              QStringLiteral("Informe Ano Calendário para filtrar Declarações"), p);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(1);
    g->addWidget(rotulo(QStringLiteral("CPF/CNPJ"), p), 0, 0);
    g->addWidget(rotulo(QStringLiteral("Nome/Nome Empresarial"), p), 0, 1);
    QLabel* ano = rotulo(QStringLiteral("Ano-calendário"), p);
    ano->setWordWrap(false);
    g->addWidget(ano, 0, 2);
    g->addWidget(edtCPFCNPJ, 1, 0);
    g->addWidget(edtNome, 1, 1);
    g->addWidget(edtAnoCalendario, 1, 2);
    g->setColumnStretch(0, 2);
    g->setColumnStretch(1, 5);
    g->setColumnStretch(2, 1);
    l->addLayout(g);
    for (TZorvCustomEdit* e : {edtCPFCNPJ, edtNome, edtAnoCalendario})
        connect(e, &QLineEdit::textChanged, this, &TFoAssistRelatorios::Filtra);

    DBGrDeclaracao = new GradeDeclaracoes(p);
    DBGrDeclaracao->setObjectName(QStringLiteral("DBGrDeclaracao"));
    DBGrDeclaracao->setModel(m_lista.get());
    DBGrDeclaracao->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrDeclaracao->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrDeclaracao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrDeclaracao->verticalHeader()->hide();
    DBGrDeclaracao->setItemDelegate(new DelegadoGrade(DBGrDeclaracao));
    QPalette pg = DBGrDeclaracao->palette();
    pg.setColor(QPalette::Base, CorWindows(0xEDE8DF));
    pg.setColor(QPalette::Highlight, CorWindows(0xC08F63));
    pg.setColor(QPalette::HighlightedText, Qt::black);
    DBGrDeclaracao->setPalette(pg);
    // The numbers and years whole; the names take what is left of the page.
    QHeaderView* cabecalho = DBGrDeclaracao->horizontalHeader();
    cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
    cabecalho->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(DBGrDeclaracao, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { BotaoAvancarOnClick(); });
    // A double click on an empty grid hits no row.
    DBGrDeclaracao->viewport()->installEventFilter(this);
    l->addWidget(DBGrDeclaracao, 1);
    return p;
}

QWidget* TFoAssistRelatorios::CriaPagina3() {
    QFrame* p = pagina(QStringLiteral("Panel8"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(6, 6, 6, 6);
    auto& quadros = QuadrosAssistRelatorios();
    if (quadros.CriaPesquisaDeclaracoes)
        m_declaracoes = quadros.CriaPesquisaDeclaracoes(p);
    if (m_declaracoes) {
        QWidget* q = m_declaracoes->Quadro();
        q->setObjectName(QStringLiteral("FrPesquisaDeclaracoes1"));
        l->addWidget(q, 1);
        // Only declarations with their receipt can have it printed.
        m_declaracoes->SetSomenteComRecibo(m_logica.Tipo() == 2);
        m_declaracoes->SetAoMudarSelecao([this] { SelecaoArquivosMudou(); });
    } else {
        l->addWidget(rotulo(QStringLiteral("A pesquisa de declarações gravadas não está disponível."), p));
        l->addStretch(1);
    }
    return p;
}

QWidget* TFoAssistRelatorios::CriaPagina4() {
    QFrame* p = pagina(QStringLiteral("Panel10"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(6, 6, 6, 6);
    auto& quadros = QuadrosAssistRelatorios();
    if (quadros.CriaPesquisaBeneficiario)
        m_pesquisa = quadros.CriaPesquisaBeneficiario(p);
    if (m_pesquisa) {
        QWidget* q = m_pesquisa->Quadro();
        q->setObjectName(QStringLiteral("FrPesquisarZorv"));
        l->addWidget(q, 1);
        m_pesquisa->SetAoEscolher([this] { BotaoAvancarOnClick(); });
    } else {
        l->addWidget(rotulo(QStringLiteral("A pesquisa de beneficiários não está disponível."), p));
        l->addStretch(1);
    }
    return p;
}

QWidget* TFoAssistRelatorios::CriaPagina5() {
    QFrame* p = pagina(QStringLiteral("Panel11"));
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(24, 20, 24, 12);
    auto* figura = new QLabel(p);
    figura->setObjectName(QStringLiteral("Image1"));
    figura->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    figura->setAlignment(Qt::AlignTop);
    LbErroComprovRecibo = rotulo(QString(), p);
    LbErroComprovRecibo->setObjectName(QStringLiteral("LbErroComprovRecibo"));
    l->addWidget(figura);
    l->addWidget(LbErroComprovRecibo, 1);
    return p;
}

QWidget* TFoAssistRelatorios::CriaPagina6() {
    QFrame* p = pagina(QStringLiteral("Panel13"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(24, 16, 24, 8);
    l->setSpacing(10);
    l->addWidget(rotulo(
        QStringLiteral(
            "O assistente irá pesquisar no local informado por declarações já gravadas e transmitidas."),
        p));
    l->addWidget(rotulo(QStringLiteral("Informe o local onde está a declaração:"), p));
    auto* linha = new QHBoxLayout;
    EdArquivo = new QLineEdit(p);
    EdArquivo->setObjectName(QStringLiteral("EdArquivo"));
    EdArquivo->setText(folders::savedDeclarationsFolder());
    SpeedButton1 = new QPushButton(QStringLiteral("..."), p);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFixedWidth(28);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFoAssistRelatorios::EscolhePasta);
    linha->addWidget(EdArquivo, 1);
    linha->addWidget(SpeedButton1);
    l->addLayout(linha);
    l->addWidget(
        rotulo(QStringLiteral("Se  o  recibo  a ser impresso for relativo a declaração gravada em disco "
                              "removível, certifique-se  que  o  mesmo  esteja  inserido  na unidade, "
                              "antes de avançar."),
               p));
    l->addStretch(1);
    return p;
}

void TFoAssistRelatorios::MostraPagina(int id) {
    TFormAssistNovo::MostraPagina(id);
    HabilitaCancelar(true);
    HabilitaVoltar(id == 3);
    HabilitaAvancar(id == 2 || id == 3 || id == 4 || id == 6);
    HabilitaConcluir(id == 1);
}

bool TFoAssistRelatorios::ExecutaPagina(int id) {
    switch (id) {
    case 2:
        EntraGrade();
        break;
    case 3:
        EntraArquivos();
        break;
    case 4:
        EntraBeneficiario();
        break;
    default:
        break;
    }
    return true;
}

bool TFoAssistRelatorios::PodeAvancar(int indice) {
    switch (indice) {
    case 2:
        return SaiGrade();
    case 3:
        return !m_arquivos.isEmpty();
    case 4:
        return SaiBeneficiario();
    case 6:
        return SaiLocal();
    default:
        return true;
    }
}

bool TFoAssistRelatorios::AbreCatalogo() {
    if (m_catalogo == 0)
        m_catalogo = m_lista->Abre() ? 1 : -1;
    return m_catalogo > 0;
}

void TFoAssistRelatorios::SetVisualizar(bool visualizar) {
    (visualizar ? RBVisualizar : RBImprimir)->setChecked(true);
}

bool TFoAssistRelatorios::Visualizar() const {
    return RBVisualizar->isChecked();
}

void TFoAssistRelatorios::BotaoAvancarOnClick() {
    Motor().AvancarHabilitado = true;
    BtnAvancarClick();
}

void TFoAssistRelatorios::Finaliza() {
    if (m_pesquisa)
        m_pesquisa->Finaliza();
    if (m_declaracoes)
        m_declaracoes->LimpaSelecao();
}

void TFoAssistRelatorios::SetRelogio(TBuscaDigitada::Relogio relogio) {
    m_busca = TBuscaDigitada(std::move(relogio));
}

// ---- Page 2: the declaration grid -----------------------------------------------------------------

void TFoAssistRelatorios::EntraGrade() {
    m_catalogo = m_lista->Abre() ? 1 : -1;
    if (m_lista->Quantidade() == 0) {
        HabilitaAvancar(false);
        HabilitaConcluir(false);
        return;
    }
    HabilitaAvancar(true);
    DBGrDeclaracao->selectRow(0);
    DBGrDeclaracao->setFocus();
}

bool TFoAssistRelatorios::SaiGrade() {
    if (m_lista->Quantidade() == 0) {
        // Never ends with OK and no declaration to print.
        TErro(92, QString(), TErro::Informacao, TErro::BotaoOk, 0).Exibe();
        HabilitaAvancar(false);
        HabilitaConcluir(false);
        return false;
    }
    const QModelIndex atual = DBGrDeclaracao->currentIndex();
    const int linha = atual.isValid() ? atual.row() : 0;
    BusyGuard ocupado;
    return TEscolhaDeclaracao::Carrega(m_lista->Linha(linha), m_zorv, m_colecao);
}

void TFoAssistRelatorios::Filtra() {
    if (PaginaAtual != 2)
        return;
    const QWidget* foco = QApplication::focusWidget();
    const FocoFiltro qual = foco == edtCPFCNPJ         ? FocoFiltro::Ni
                            : foco == edtNome          ? FocoFiltro::Nome
                            : foco == edtAnoCalendario ? FocoFiltro::Ano
                                                       : FocoFiltro::Nenhum;
    HabilitaAvancar(true);
    const auto resultado =
        m_lista->Filtra(TFiltroLista{edtCPFCNPJ->text(), edtNome->text(), edtAnoCalendario->text()}, qual);
    if (resultado == TListaDeclaracoes::Resultado::Restaurada)
        HabilitaAvancar(false);
    if (resultado != TListaDeclaracoes::Resultado::Mantida && m_lista->Quantidade() > 0)
        DBGrDeclaracao->setCurrentIndex(m_lista->index(0, 0));
}

void TFoAssistRelatorios::TickBusca() {
    const std::optional<QString> texto = m_busca.Verifica();
    if (!texto)
        return;
    m_timerBusca->stop();
    const int linha = m_lista->LocalizaPrefixo(*texto);
    if (linha >= 0)
        DBGrDeclaracao->selectRow(linha);
}

// ---- Pages 6 and 3: the saved declaration files ---------------------------------------------------

bool TFoAssistRelatorios::SaiLocal() {
    if (EdArquivo->text().trimmed().isEmpty()) {
        const int resposta = uiHooks().showMessage(TErro::FormataMensagem(304, QString()),
                                                   QStringLiteral("Procurar Declaração"),
                                                   UiHooks::IconQuestion | UiHooks::ButtonsYesNo);
        if (resposta != UiHooks::ResultYes)
            return false;
        EdArquivo->setText(folders::savedDeclarationsFolder());
    }
    if (!QDir(EdArquivo->text().trimmed()).exists()) {
        TErro(281, QString(), TErro::Informacao, TErro::BotaoOk, 0).Exibe();
        return false;
    }
    return true;
}

void TFoAssistRelatorios::EscolhePasta() {
    QString pasta;
    const auto& seleciona = QuadrosAssistRelatorios().SelecionaPasta;
    if (seleciona) {
        if (!seleciona(EdArquivo->text(), pasta))
            return;
    } else {
        pasta = uiHooks().chooseFolder(QStringLiteral("Selecione uma Pasta"), EdArquivo->text());
    }
    if (!pasta.isEmpty())
        EdArquivo->setText(pasta);
}

void TFoAssistRelatorios::EntraArquivos() {
    HabilitaVoltar(false);
    if (m_declaracoes) {
        BusyGuard ocupado;
        m_declaracoes->SetModoPesquisa(1);
        m_declaracoes->SetPasta(EdArquivo->text().trimmed());
        m_declaracoes->Inicia(&m_arquivos);
    }
    if (m_arquivos.isEmpty()) {
        HabilitaAvancar(false);
        HabilitaConcluir(false);
    }
    HabilitaVoltar(true);
}

void TFoAssistRelatorios::SelecaoArquivosMudou() {
    if (PaginaAtual != 3)
        return;
    HabilitaAvancar(!m_arquivos.isEmpty());
    if (m_arquivos.isEmpty())
        HabilitaConcluir(false);
}

// ---- Page 4: one beneficiary ----------------------------------------------------------------------

void TFoAssistRelatorios::EntraBeneficiario() {
    if (m_pesquisa)
        m_pesquisa->Inicializa(m_zorv);
}

bool TFoAssistRelatorios::SaiBeneficiario() {
    if (!m_pesquisa)
        return false;
    const QString ni = m_pesquisa->GetCpfCnpj().trimmed();
    if (!ni.isEmpty()) {
        m_ni = ni;
        return true;
    }
    if (!m_pesquisa->ListaVazia())
        TErro(93, QString(), TErro::Informacao, TErro::BotaoOk, 0).Exibe();
    return false;
}

// ---- Keys -----------------------------------------------------------------------------------------

bool TFoAssistRelatorios::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonDblClick && objeto == DBGrDeclaracao->viewport() &&
        m_lista->Quantidade() == 0) {
        BotaoAvancarOnClick();
        return true;
    }
    // Every key typed on the grid page feeds the type-ahead; counted once, as
    // its focus widget receives it.
    if (evento->type() == QEvent::KeyPress && PaginaAtual == 2 && objeto == QApplication::focusWidget()) {
        auto* w = qobject_cast<QWidget*>(objeto);
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (w && w->window() == this && !tecla->text().isEmpty() && tecla->text().at(0).isPrint()) {
            m_busca.Tecla(tecla->text().at(0));
            m_timerBusca->start();
        }
    }
    return TFormAssistNovo::eventFilter(objeto, evento);
}

// ---- The print request ----------------------------------------------------------------------------

quint8 ExecutaAssistenteImpressao(int tipo, bool declaracaoAberta, QStringList& lista, TZorv& zorv,
                                  TColecaoZorv& colecao, const QString& titulo, QString& ni, QWidget* dono) {
    if (TFoAssistRelatorios::Existe())
        return 0;
    TRegrasAssistRelatorios logica(tipo, declaracaoAberta);
    TArquivoIni ini(TRegrasAssistRelatorios::CaminhoIni());
    TFoAssistRelatorios form(dono, logica, zorv, colecao, titulo);
    if (!form.AbreCatalogo())
        return 0;
    logica.BuscaInformacaoIni(ini);
    form.SetVisualizar(logica.Opcao.Visualizar);

    bool cancelado = false;
    if (logica.Exibe())
        cancelado = form.exec() != QDialog::Accepted;
    logica.Opcao.Visualizar = form.Visualizar();
    const quint8 resultado = logica.Resultado(cancelado, int(form.Arquivos().size()));
    if (resultado == 12)
        lista.append(form.Arquivos());
    if (tipo == 4 && resultado != 0)
        ni = form.NiEscolhido();

    form.Finaliza();
    logica.GravaDadosIni(ini);
    // A file that cannot be written is logged by Salva; the answer stands.
    static_cast<void>(ini.Salva());
    return resultado;
}

} // namespace zorv
