/*
 * Runs the print wizard, from the request to the code of the report to run.
 * `ExecutaAssistenteImpressao` builds the rules and the form, applies the saved settings, shows
 * the dialog when the rules ask for it and turns the outcome into a `Rel`. Inside the form each
 * page may have an entry step, reached through `ExecutaPagina`, and an exit check, reached through
 * `PodeAvancar`. The exit checks also collect the results: the declaration is loaded into `m_zorv`
 * and `m_colecao`, and the beneficiary goes into `m_ni`. The saved files reach `m_arquivos`
 * through the search frame, which is optional like the beneficiary one.
 */
#include "reports/ui/TFoAssistRelatorios.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include "model/TArquivoIni.h"
#include "model/TErro.h"
#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"
#include "reports/TRegrasAssistRelatorios.h"
#include "reports/ui/AssistRelatorios.h"
#include "reports/IQuadrosAssistRelatorios.h"
#include "shell/TEscolhaDeclaracao.h"
#include "shell/TListaDeclaracoes.h"
#include "widgets/JanelaAberta.h"
#include "widgets/PaletaEditor.h"
#include "widgets/SituacaoDeclaracao.h"
#include "widgets/TZorvCustomEdit.h"
#include "ui_TFoAssistRelatorios.h"

namespace zorv {

namespace {

// Bold black text on the current row; the status picture (1 written for
// delivery, 2 transmitted) in the last column.
class DelegadoGrade final : public QStyledItemDelegate {
public:
    // The grid is also the Qt parent, so it deletes the delegate and `m_grade` cannot outlive it.
    explicit DelegadoGrade(QTableView* grade) : QStyledItemDelegate(grade), m_grade(grade) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        o.palette.setColor(QPalette::Text, paleta::Texto);
        // Compares rows and not whole indexes, so every cell of the current row turns bold, not
        // just the cell that has the focus.
        if (m_grade->currentIndex().row() == indice.row()) {
            o.font.setBold(true);
            o.palette.setColor(QPalette::Text, paleta::TextoLinhaAtual);
            o.palette.setColor(QPalette::HighlightedText, paleta::TextoLinhaAtual);
        }
        // The base call fills its own copy of the option from the model again. The font and
        // colours set above hold as long as the model supplies no font or foreground role.
        QStyledItemDelegate::paint(p, o, indice);
        // Drawn after the base call, so the picture lies on top of the cell's background and
        // highlight.
        const int situacao = indice.data(TListaDeclaracoes::PapelSituacao).toInt();
        if (indice.column() == indice.model()->columnCount() - 1)
            DesenhaSituacaoDeclaracao(p, o.rect, situacao);
    }

private:
    QTableView* m_grade;
};

} // namespace

TFoAssistRelatorios::TFoAssistRelatorios(QWidget* dono, TRegrasAssistRelatorios& logica, TZorv& zorv,
                                         TColecaoZorv& colecao, const QString& titulo)
    : TFormAssistNovo(dono), m_ui(std::make_unique<Ui::TFoAssistRelatorios>()), m_logica(logica),
      m_zorv(zorv), m_colecao(colecao) {
    setObjectName(QStringLiteral("FoAssistRelatorios"));
    setWindowTitle(TRegrasAssistRelatorios::Legenda(titulo));
    resize(582, 300);
    // Must exist before `LigaPaginas`, which gives it to the grid as its model. The column order
    // matters too: `LigaPaginas` stretches column 1, the name, and `DelegadoGrade` draws the
    // status picture in the last one.
    m_lista = std::make_unique<TListaDeclaracoes>(std::vector<TListaDeclaracoes::Coluna>{
        {TListaDeclaracoes::Campo::CpfCnpj, QStringLiteral("CPF/CNPJ"), 17},
        {TListaDeclaracoes::Campo::Nome, QStringLiteral("Nome/Nome Empresarial"), 59},
        {TListaDeclaracoes::Campo::Ano, QStringLiteral("Ano"), 5},
        {TListaDeclaracoes::Campo::Situacao, QStringLiteral(" "), 3}});

    // The pages are laid out in the form; the wizard's stack takes each one over.
    QStackedWidget paginas;
    LigaPaginas(paginas);
    for (QWidget* p : {m_ui->Panel5, m_ui->Panel7, m_ui->Panel8, m_ui->Panel10, m_ui->Panel11, m_ui->Panel13})
        AdicionaPagina(p);
    using namespace AssistRelatorios;
    // The second argument is the number that `MostraPagina`, `ExecutaPagina` and `PodeAvancar`
    // switch on, so renumbering a state means changing those three as well.
    AdicionaEstado(std::make_unique<TEstadoRelatorios5>(&Motor(), 1));
    AdicionaEstado(std::make_unique<TEstadoRelatorios7>(&Motor(), 2));
    AdicionaEstado(std::make_unique<TEstadoRelatorios8>(&Motor(), 3));
    AdicionaEstado(std::make_unique<TEstadoRelatorios10>(&Motor(), 4));
    AdicionaEstado(std::make_unique<TEstadoRelatorios11>(&Motor(), 5));
    AdicionaEstado(std::make_unique<TEstadoRelatorios12>(&Motor(), 6));
    AdicionaEstado(std::make_unique<TEstadoRelatorios13>(&Motor(), 7));
    // A context of 0 means no help: neither the property nor the base class's context is set.
    if (const int contexto = m_logica.ContextoAjuda()) {
        setProperty("HelpContext", contexto);
        SetContextoAjuda(contexto);
    }

    // Polls the type-ahead. It is not started here: a printable key on the grid page starts it and
    // `TickBusca` stops it.
    m_timerBusca = new QTimer(this);
    m_timerBusca->setObjectName(QStringLiteral("TimerBusca"));
    m_timerBusca->setInterval(10);
    connect(m_timerBusca, &QTimer::timeout, this, &TFoAssistRelatorios::TickBusca);

    // The index has to be set before `ExecutaEstado`, which runs the current state. When the
    // wizard is not shown no state is entered, and the form merely holds the catalogue and the
    // presentation choice.
    Motor().IndiceAtual = m_logica.EstadoInicial();
    if (m_logica.Exibe())
        ExecutaEstado();
}

// Defined here because the header only forward-declares types held by `unique_ptr`, which must be
// complete where they are destroyed.
TFoAssistRelatorios::~TFoAssistRelatorios() = default;

void TFoAssistRelatorios::LigaPaginas(QStackedWidget& paginas) {
    m_ui->setupUi(&paginas);
    for (QLabel* l : paginas.findChildren<QLabel*>()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, paleta::Texto);
        l->setPalette(p);
    }
    // After the loop above, which gives every label the plain text colour and would otherwise
    // overwrite this one.
    QPalette titulo = m_ui->LbSelecioneDeclaracao->palette();
    titulo.setColor(QPalette::WindowText, paleta::Secao);
    m_ui->LbSelecioneDeclaracao->setPalette(titulo);

    // Page 2: the filters and the grid.
    for (TZorvCustomEdit* e : {m_ui->edtCPFCNPJ, m_ui->edtAnoCalendario})
        e->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
    // Each keystroke in a filter runs the filter again; `Filtra` ignores changes made while
    // another page is showing.
    for (TZorvCustomEdit* e : {m_ui->edtCPFCNPJ, m_ui->edtNome, m_ui->edtAnoCalendario})
        connect(e, &QLineEdit::textChanged, this, &TFoAssistRelatorios::Filtra);
    m_ui->filtros->setColumnStretch(0, 2);
    m_ui->filtros->setColumnStretch(1, 5);
    m_ui->filtros->setColumnStretch(2, 1);
    QTableView* grade = m_ui->DBGrDeclaracao;
    grade->setModel(m_lista.get());
    grade->setItemDelegate(new DelegadoGrade(grade));
    QPalette pg = grade->palette();
    pg.setColor(QPalette::Base, paleta::Painel);
    pg.setColor(QPalette::Highlight, paleta::GradeTitulo);
    pg.setColor(QPalette::HighlightedText, paleta::TextoLinhaAtual);
    grade->setPalette(pg);
    // The numbers and years whole; the names take what is left of the page.
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the general call above, which sets the mode of all the columns and would undo
    // this one.
    grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(grade, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { BotaoAvancarOnClick(); });
    // A double click on an empty grid hits no row.
    grade->viewport()->installEventFilter(this);

    // Pages 3 and 4: the search frames, when the program installed them.
    auto& quadros = QuadrosAssistRelatorios();
    if (quadros.CriaPesquisaDeclaracoes)
        m_declaracoes = quadros.CriaPesquisaDeclaracoes(m_ui->Panel8);
    // Without this frame the placeholder label stays visible and `m_arquivos` stays empty, so
    // `PodeAvancar` refuses to leave page 3.
    if (m_declaracoes) {
        QWidget* q = m_declaracoes->Quadro();
        q->setObjectName(QStringLiteral("FrPesquisaDeclaracoes1"));
        m_ui->LbSemPesquisaDeclaracoes->hide();
        m_ui->layoutPanel8->insertWidget(0, q, 1);
        // Only declarations with their receipt can have it printed.
        m_declaracoes->SetSomenteComRecibo(m_logica.Tipo() == 2);
        // May be called while another page is showing; `SelecaoArquivosMudou` checks the page
        // itself.
        m_declaracoes->SetAoMudarSelecao([this] { SelecaoArquivosMudou(); });
    }
    // Optional as well: without it `SaiBeneficiario` answers false and page 4 cannot be passed.
    if (quadros.CriaPesquisaBeneficiario)
        m_pesquisa = quadros.CriaPesquisaBeneficiario(m_ui->Panel10);
    if (m_pesquisa) {
        QWidget* q = m_pesquisa->Quadro();
        q->setObjectName(QStringLiteral("FrPesquisarZorv"));
        m_ui->LbSemPesquisaBeneficiario->hide();
        m_ui->layoutPanel10->insertWidget(0, q, 1);
        m_pesquisa->SetAoEscolher([this] { BotaoAvancarOnClick(); });
    }

    m_ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    // The starting folder. `SaiLocal` offers the same one again when the field was left blank.
    m_ui->EdArquivo->setText(folders::savedDeclarationsFolder());
    connect(m_ui->SpeedButton1, &QPushButton::clicked, this, &TFoAssistRelatorios::EscolhePasta);
}

// Sets the buttons from the page number alone. Page 1 gets Finish, pages 2, 3, 4 and 6 get Next,
// and page 3 also gets Back. Any other page is left with Cancel only. The entry steps and the
// selection handlers then adjust Next and Finish to what the page holds.
void TFoAssistRelatorios::MostraPagina(int id) {
    TFormAssistNovo::MostraPagina(id);
    HabilitaCancelar(true);
    HabilitaVoltar(id == 3);
    HabilitaAvancar(id == 2 || id == 3 || id == 4 || id == 6);
    HabilitaConcluir(id == 1);
}

// Pages 1, 5, 6 and 7 need no preparation. The answer is true even when an entry step finds
// nothing to show; such a step switches Next off instead.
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

// More than a test: leaving page 2 loads the declaration, leaving page 4 stores the chosen number,
// and leaving page 6 may fill in the folder. A false answer means the page's condition is not met.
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

// A failure is remembered too: once `m_catalogo` is -1, later calls answer false without another
// read. When the constructor has already entered page 2, `EntraGrade` has set the value and
// nothing is read here.
bool TFoAssistRelatorios::AbreCatalogo() {
    if (m_catalogo == 0)
        m_catalogo = m_lista->Abre() ? 1 : -1;
    return m_catalogo > 0;
}

void TFoAssistRelatorios::SetVisualizar(bool visualizar) {
    (visualizar ? m_ui->RBVisualizar : m_ui->RBImprimir)->setChecked(true);
}

bool TFoAssistRelatorios::Visualizar() const {
    return m_ui->RBVisualizar->isChecked();
}

// The flag is raised first so that a Next switched off earlier does not hold the double click
// back. On an empty grid this lets `SaiGrade` show its message.
void TFoAssistRelatorios::BotaoAvancarOnClick() {
    Motor().AvancarHabilitado = true;
    BtnAvancarClick();
}

// Clears the saved-files selection, so callers must copy `Arquivos()` before this.
void TFoAssistRelatorios::Finaliza() {
    if (m_pesquisa)
        m_pesquisa->Finaliza();
    if (m_declaracoes)
        m_declaracoes->LimpaSelecao();
}

// Replaces the whole type-ahead object, so text typed so far is dropped along with the old clock.
void TFoAssistRelatorios::SetRelogio(TBuscaDigitada::Relogio relogio) {
    m_busca = TBuscaDigitada(std::move(relogio));
}

// ---- Page 2: the declaration grid -----------------------------------------------------------------

void TFoAssistRelatorios::EntraGrade() {
    // Opens the list on each entry, unlike `AbreCatalogo`, and records the outcome for it.
    m_catalogo = m_lista->Abre() ? 1 : -1;
    if (m_lista->Quantidade() == 0) {
        HabilitaAvancar(false);
        HabilitaConcluir(false);
        return;
    }
    HabilitaAvancar(true);
    // Gives the grid a current row from the start, so Next works without a click.
    m_ui->DBGrDeclaracao->selectRow(0);
    m_ui->DBGrDeclaracao->setFocus();
}

bool TFoAssistRelatorios::SaiGrade() {
    // The list can also be empty because the filters match nothing, not just because there are no
    // declarations.
    if (m_lista->Quantidade() == 0) {
        // Never ends with OK and no declaration to print.
        TErro(Msg::NenhumaDeclaracaoFoiSelecionada, QString(), TErro::Informacao, TErro::BotaoOk, 0).Exibe();
        HabilitaAvancar(false);
        HabilitaConcluir(false);
        return false;
    }
    const QModelIndex atual = m_ui->DBGrDeclaracao->currentIndex();
    // With no current row the first one is taken; it exists, since the empty list was handled
    // above.
    const int linha = atual.isValid() ? atual.row() : 0;
    // Lives until the function returns, so it covers the whole load in the return expression.
    BusyGuard ocupado;
    return TEscolhaDeclaracao::Carrega(m_lista->Linha(linha), m_zorv, m_colecao);
}

void TFoAssistRelatorios::Filtra() {
    if (PaginaAtual != 2)
        return;
    // The focused field tells the list which filter the user is typing in. A change made while
    // none of the three has the focus is passed as `Nenhum`.
    const QWidget* foco = QApplication::focusWidget();
    const FocoFiltro qual = foco == m_ui->edtCPFCNPJ         ? FocoFiltro::Ni
                            : foco == m_ui->edtNome          ? FocoFiltro::Nome
                            : foco == m_ui->edtAnoCalendario ? FocoFiltro::Ano
                                                             : FocoFiltro::Nenhum;
    // Switched on before filtering, so that a Next turned off by an earlier result does not stay
    // off.
    HabilitaAvancar(true);
    const auto resultado = m_lista->Filtra(
        TFiltroLista{m_ui->edtCPFCNPJ->text(), m_ui->edtNome->text(), m_ui->edtAnoCalendario->text()}, qual);
    if (resultado == TListaDeclaracoes::Resultado::Restaurada)
        HabilitaAvancar(false);
    // `Mantida` leaves the user's row alone. After any other result the current row moves to the
    // top, provided a row is left.
    if (resultado != TListaDeclaracoes::Resultado::Mantida && m_lista->Quantidade() > 0)
        m_ui->DBGrDeclaracao->setCurrentIndex(m_lista->index(0, 0));
}

// An empty optional means the type-ahead has no text to search for yet, so the timer keeps
// running. Once text arrives the timer stops until the next key. A prefix that is not found,
// answered by a negative row, leaves the current row where it was.
void TFoAssistRelatorios::TickBusca() {
    const std::optional<QString> texto = m_busca.Verifica();
    if (!texto)
        return;
    m_timerBusca->stop();
    const int linha = m_lista->LocalizaPrefixo(*texto);
    if (linha >= 0)
        m_ui->DBGrDeclaracao->selectRow(linha);
}

// ---- Pages 6 and 3: the saved declaration files ---------------------------------------------------

bool TFoAssistRelatorios::SaiLocal() {
    // A field holding just spaces counts as blank. Answering No stays on the page; Yes fills in
    // the default folder, which must still pass the existence check below.
    if (m_ui->EdArquivo->text().trimmed().isEmpty()) {
        const int resposta = uiHooks().showMessage(
            TErro::FormataMensagem(Msg::NenhumLocalInformado, QString()),
            QStringLiteral("Procurar Declaração"), UiHooks::IconQuestion | UiHooks::ButtonsYesNo);
        if (resposta != UiHooks::ResultYes)
            return false;
        m_ui->EdArquivo->setText(folders::savedDeclarationsFolder());
    }
    if (!QDir(m_ui->EdArquivo->text().trimmed()).exists()) {
        TErro(Msg::LocalInvalidoInexistente, QString(), TErro::Informacao, TErro::BotaoOk, 0).Exibe();
        return false;
    }
    return true;
}

void TFoAssistRelatorios::EscolhePasta() {
    QString pasta;
    const auto& seleciona = QuadrosAssistRelatorios().SelecionaPasta;
    if (seleciona) {
        // False from the installed dialog leaves the field unchanged, and so does an empty path
        // from either dialog.
        if (!seleciona(m_ui->EdArquivo->text(), pasta))
            return;
    } else {
        pasta = uiHooks().chooseFolder(QStringLiteral("Selecione uma Pasta"), m_ui->EdArquivo->text());
    }
    if (!pasta.isEmpty())
        m_ui->EdArquivo->setText(pasta);
}

// Back is off while the folder is read and comes on again at the end, whether or not a file is
// selected.
void TFoAssistRelatorios::EntraArquivos() {
    HabilitaVoltar(false);
    if (m_declaracoes) {
        BusyGuard ocupado;
        // The mode and the folder are set before `Inicia`, so the search starts with both. It
        // receives the address of `m_arquivos`, which is why `SelecaoArquivosMudou` can read the
        // selection straight from that member.
        m_declaracoes->SetModoPesquisa(1);
        m_declaracoes->SetPasta(m_ui->EdArquivo->text().trimmed());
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
    // Next follows the selection both ways, while Finish is only ever switched off here.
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
    // `m_ni` changes only when a number was chosen, so a refused Next keeps the earlier value.
    const QString ni = m_pesquisa->GetCpfCnpj().trimmed();
    if (!ni.isEmpty()) {
        m_ni = ni;
        return true;
    }
    // The message appears only when there was something to choose from. With an empty result list
    // the page just stays.
    if (!m_pesquisa->ListaVazia())
        TErro(Msg::NenhumBeneficiarioFoiSelecionado, QString(), TErro::Informacao, TErro::BotaoOk, 0).Exibe();
    return false;
}

// ---- Keys -----------------------------------------------------------------------------------------

bool TFoAssistRelatorios::EnterDaPesquisa(QObject* objeto, const QKeyEvent* tecla) const {
    if (PaginaAtual != 4 || !m_pesquisa || (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter))
        return false;
    // In the criteria Enter searches, as in the search window; on the result
    // grid it stays the wizard's Next.
    auto* w = qobject_cast<QWidget*>(objeto);
    // Enter in a text field inside the frame answers true. On the result grid, which is an item
    // view, it answers false and goes on to the wizard.
    return w && m_pesquisa->Quadro()->isAncestorOf(w) && !qobject_cast<QAbstractItemView*>(w);
}

// The order of the tests matters: the search's Enter must be caught before the final call to the
// wizard base, which would treat it as Next.
bool TFoAssistRelatorios::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonDblClick && objeto == m_ui->DBGrDeclaracao->viewport() &&
        m_lista->Quantidade() == 0) {
        BotaoAvancarOnClick();
        return true;
    }
    // Calls `QDialog` directly to bypass the handling in `TFormAssistNovo`; the key then reaches
    // the search field as usual.
    if (evento->type() == QEvent::KeyPress && EnterDaPesquisa(objeto, static_cast<QKeyEvent*>(evento)))
        return QDialog::eventFilter(objeto, evento);
    // Every key typed on the grid page feeds the type-ahead; counted once, as
    // its focus widget receives it.
    if (evento->type() == QEvent::KeyPress && PaginaAtual == 2 && objeto == QApplication::focusWidget()) {
        auto* w = qobject_cast<QWidget*>(objeto);
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Keys without text, such as the arrows, and control characters are left out of the
        // search. The key is not consumed: it still goes through the base filter below.
        if (w && w->window() == this && !tecla->text().isEmpty() && tecla->text().at(0).isPrint()) {
            m_busca.Tecla(tecla->text().at(0));
            m_timerBusca->start();
        }
    }
    return TFormAssistNovo::eventFilter(objeto, evento);
}

// ---- The print request ----------------------------------------------------------------------------

Rel ExecutaAssistenteImpressao(int tipo, bool declaracaoAberta, QStringList& lista, TZorv& zorv,
                               TColecaoZorv& colecao, const QString& titulo, QString& ni, QWidget* dono) {
    // A request made while a wizard is open is answered with `Nenhum` and changes none of the
    // caller's data.
    if (JanelaAberta<TFoAssistRelatorios>())
        return Rel::Nenhum;
    // Declared before `form`, which keeps a reference to it, so that it is destroyed after the
    // form.
    TRegrasAssistRelatorios logica(tipo, declaracaoAberta);
    TArquivoIni ini(TRegrasAssistRelatorios::CaminhoIni());
    TFoAssistRelatorios form(dono, logica, zorv, colecao, titulo);
    // An unreadable catalogue ends the request before the settings are read, so nothing is written
    // back either.
    if (!form.AbreCatalogo())
        return Rel::Nenhum;
    logica.BuscaInformacaoIni(ini);
    form.SetVisualizar(logica.Opcao.Visualizar);

    bool cancelado = false;
    // When the wizard is not shown `cancelado` stays false: the request counts as accepted with
    // the presentation from the settings.
    if (logica.Exibe())
        cancelado = form.exec() != QDialog::Accepted;
    logica.Opcao.Visualizar = form.Visualizar();
    const Rel resultado = logica.Resultado(cancelado, int(form.Arquivos().size()));
    // Appends to `lista`, so names the caller already had there stay in front of the chosen ones.
    if (resultado == Rel::Recibo)
        lista.append(form.Arquivos());
    // For other kinds, and when there is no report to run, the caller's `ni` keeps its value.
    if (tipo == 4 && resultado != Rel::Nenhum)
        ni = form.NiEscolhido();

    // After the files were copied into `lista`, because this clears the selection.
    form.Finaliza();
    // Runs after a cancelled wizard as well.
    logica.GravaDadosIni(ini);
    // A file that cannot be written is logged by Salva; the answer stands.
    static_cast<void>(ini.Salva());
    return resultado;
}

} // namespace zorv
