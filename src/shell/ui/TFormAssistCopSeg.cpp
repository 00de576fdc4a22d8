/*
 * Runs the backup wizard: choose the whole data or one declaration, name the archive, compress,
 * then show success or failure. The base class's engine moves between the states; for each page,
 * MostraPagina sets the buttons, ExecutaPagina does the work and PodeAvancar can hold the user
 * back. m_copia keeps the chosen scope and does the writing, so its scope must be set before its
 * files are prepared. m_resultado carries the outcome of page 4 to page 6.
 */
#include "shell/ui/TFormAssistCopSeg.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "model/TErro.h"
#include "platform/hooks/UiHooks.h"
#include "shell/TListaDeclaracoes.h"
#include "shell/ui/PaginasAssistCopia.h"
#include "ui_TFormAssistCopSeg.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TWKZSaveDialogBox.h"

namespace zorv {

namespace {

using namespace paginascopia;

constexpr int kAjudaCopSeg = 11090;

// Pages and options on the window's grey, texts in Arial 9, the list and the
// gauge in the colours of the program's grids.
QString estiloPagina() {
    // HexRgb leaves out the alpha channel, giving the plain #rrggbb form the style sheet expects.
    const auto cor = [](const QColor& c) { return c.name(QColor::HexRgb); };
    return QStringLiteral(
               "QFrame[pagina=\"true\"] { background: %1; }"
               "QLabel, QRadioButton { color: %2; font-family: Arial; font-size: 9pt; background: %1; }"
               "QLabel#Introducao { color: %3; }"
               "QLineEdit { font-family: Arial; font-size: 9pt; }"
               "QProgressBar { border: 1px solid %5; background: %8; text-align: center; color: %2;"
               " font-family: Arial; font-size: 9pt; }"
               "QProgressBar::chunk { background: %6; }"
               "QTableView { background: %4; gridline-color: %5; border: 1px solid %5; color: %2;"
               " font-family: Arial; font-size: 9pt; selection-background-color: %7; }"
               "QHeaderView::section { background: %7; color: %8; border: 1px solid %5;"
               " font-family: Arial; font-size: 9pt; }")
        .arg(cor(paleta::Fundo), cor(paleta::Texto), cor(paleta::Secao), cor(paleta::Painel),
             cor(paleta::Contorno), cor(paleta::GradeLinhaA), cor(paleta::GradeTitulo), cor(paleta::Claro));
}

} // namespace

TFormAssistCopSeg::TFormAssistCopSeg(QWidget* parent, ICompactador* compactador)
    : TFormAssistNovo(parent), m_ui(std::make_unique<Ui::TFormAssistCopSeg>()),
      m_copia(compactador ? *compactador : CompactadorPadrao()) {
    preparaJanela(this, QStringLiteral("FormAssistCopSeg"), QStringLiteral("Gravação de cópia de segurança"));
    // The resize modes set further down address these columns by position, so a change of order
    // here must be made there too.
    m_lista = std::make_unique<TListaDeclaracoes>(std::vector<TListaDeclaracoes::Coluna>{
        {TListaDeclaracoes::Campo::CpfCnpj, QStringLiteral("CPF/CNPJ"), 18},
        {TListaDeclaracoes::Campo::Nome, QStringLiteral("Nome/Nome Empresarial"), 62},
        {TListaDeclaracoes::Campo::Ano, QStringLiteral("Ano"), 6}});

    // The form holds pages 1 and 7; the shared pages come between them, in order.
    const QString estilo = estiloPagina();
    // A temporary parent for the form's pages. It is destroyed when the constructor ends, along
    // with any page still parented to it, so both must have moved into the wizard by then.
    const auto molde = std::make_unique<QStackedWidget>();
    m_ui->setupUi(molde.get());
    for (QWidget* p : {m_ui->Panel1, m_ui->Panel7})
        p->setStyleSheet(estilo);
    AdicionaPagina(m_ui->Panel1);
    const PaginaArquivo p2 = paginaDeArquivo(2, estilo);
    EdArquivo = p2.arquivo;
    AdicionaPagina(p2.pagina);
    AdicionaPagina(paginaDeRotulo(3, estilo, QStringLiteral("Label5"), Label5));
    const PaginaMedidor p4 = paginaDeMedidor(4, estilo, QStringLiteral("Progresso da compressão"), {},
                                             QStringLiteral("GaugeTotal"));
    GaugeTotal = p4.medidor;
    AdicionaPagina(p4.pagina);
    // The last argument is filled with the page's label, which ExecutaPagina writes to later.
    AdicionaPagina(paginaDeRotulo(5, estilo, QStringLiteral("Label7"), Label7));
    AdicionaPagina(paginaDeRotulo(6, estilo, QStringLiteral("Label1"), Label1));
    AdicionaPagina(m_ui->Panel7);

    connect(EdArquivo, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Text also changes from code, so the handler acts only while page 2 is current. It
        // updates the button and the engine's flag together; a path of spaces counts as empty.
        if (PaginaAtual == 2) {
            HabilitaAvancar(!t.trimmed().isEmpty());
            Motor().AvancarHabilitado = !t.trimmed().isEmpty();
        }
    });
    connect(p2.localizar, &QPushButton::clicked, this, [this] {
        TWKZSaveDialogBox dialogo(this);
        dialogo.FileName = m_copia.PropostaLocalizar();
        // A cancelled dialog leaves the typed path as it was.
        if (dialogo.Execute())
            EdArquivo->setText(m_copia.ComExtensao(dialogo.FileName));
    });

    // The star lets the field be empty, so a filter can be cleared again. Each validator belongs
    // to its edit and is deleted with it.
    const QRegularExpression digitos(QStringLiteral("[0-9]*"));
    for (QLineEdit* e : {m_ui->edtCPFCNPJ, m_ui->edtAnoCalendario})
        e->setValidator(new QRegularExpressionValidator(digitos, e));
    QTableView* grade = m_ui->DBGrDeclaracao;
    grade->setModel(m_lista.get());
    grade->setItemDelegate(delegadoLinhaAtual(grade, true));
    // Number and year as wide as their titles and values; the name takes the rest.
    QHeaderView* titulos = grade->horizontalHeader();
    titulos->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    titulos->setSectionResizeMode(1, QHeaderView::Stretch);
    titulos->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // A double click on a declaration acts as the Next button.
    connect(grade, &QTableView::doubleClicked, this, [this] { BtnAvancarClick(); });
    // Each edit tells Filtra which field changed; the filter itself takes the text of all three.
    connect(m_ui->edtCPFCNPJ, &QLineEdit::textChanged, this, [this] { Filtra(FocoFiltro::Ni); });
    connect(m_ui->edtNome, &QLineEdit::textChanged, this, [this] { Filtra(FocoFiltro::Nome); });
    connect(m_ui->edtAnoCalendario, &QLineEdit::textChanged, this, [this] { Filtra(FocoFiltro::Ano); });

    // The number given to each state is that of its page, and all are built with the same
    // m_situacao.
    AdicionaEstado(std::make_unique<AssistCopia::TEstadoCS1>(&Motor(), 1, m_situacao));
    AdicionaEstado(std::make_unique<AssistCopia::TEstadoCS2>(&Motor(), 2, m_situacao));
    AdicionaEstado(std::make_unique<AssistCopia::TEstadoCS3>(&Motor(), 3, m_situacao));
    AdicionaEstado(std::make_unique<AssistCopia::TEstadoCS4>(&Motor(), 4, m_situacao));
    AdicionaEstado(std::make_unique<AssistCopia::TEstadoCS5>(&Motor(), 5, m_situacao));
    AdicionaEstado(std::make_unique<AssistCopia::TEstadoCS6>(&Motor(), 6, m_situacao));
    AdicionaEstado(std::make_unique<AssistCopia::TEstadoCS7>(&Motor(), 7, m_situacao));
    HabilitaCancelar(true);
    SetContextoAjuda(kAjudaCopSeg);

    // Cancel while compressing stops the compression and closes the wizard.
    religaCancelar(this, &TFormAssistCopSeg::Cancelar);
    // Connected after setupUi, so the form's initial check mark does not pass through here; until
    // the first toggle, BancoTodo keeps the value m_situacao started with.
    connect(m_ui->RBCopBanco, &QRadioButton::toggled, this,
            [this](bool marcado) { m_situacao.BancoTodo = marcado; });
    // Starts the first state, so the pages, states and connections must all be in place.
    ExecutaEstado();
}

TFormAssistCopSeg::~TFormAssistCopSeg() = default;

void TFormAssistCopSeg::Cancelar() {
    // The compression stops at its next step; the wizard closes as cancelled.
    if (m_comprimindo)
        m_copia.Cancela();
    CancelBtnClick();
}

// Sets the buttons after the base class has switched the page. On page 4, for example, only Cancel
// stays enabled; pages 5 and 6 offer only Conclude.
void TFormAssistCopSeg::MostraPagina(int id) {
    TFormAssistNovo::MostraPagina(id);
    const bool fim = id == 5 || id == 6;
    HabilitaCancelar(!fim);
    HabilitaVoltar(id == 2 || id == 3 || id == 7);
    HabilitaConcluir(fim);
    switch (id) {
    case 1:
        HabilitaAvancar(true);
        break;
    case 2:
        // Coming back to page 2 with a path already typed leaves Next usable.
        HabilitaAvancar(!EdArquivo->text().trimmed().isEmpty());
        break;
    case 7:
        HabilitaAvancar(m_lista->Quantidade() > 0);
        break;
    default:
        HabilitaAvancar(false);
        break;
    }
}

void TFormAssistCopSeg::Filtra(FocoFiltro foco) {
    // The filter edits belong to page 7; changes made while another page is shown must not alter
    // that page's Next button.
    if (PaginaAtual != 7)
        return;
    const auto r = m_lista->Filtra(
        TFiltroLista{m_ui->edtCPFCNPJ->text(), m_ui->edtNome->text(), m_ui->edtAnoCalendario->text()}, foco);
    // Restaurada keeps Next off even though the list has rows.
    HabilitaAvancar(r != TListaDeclaracoes::Resultado::Restaurada && m_lista->Quantidade() > 0);
    // A selection that survived the filter is kept; otherwise the first row is taken.
    if (m_lista->Quantidade() > 0 && !m_ui->DBGrDeclaracao->currentIndex().isValid())
        m_ui->DBGrDeclaracao->selectRow(0);
}

bool TFormAssistCopSeg::ExecutaPagina(int id) {
    switch (id) {
    case 2: {
        if (m_situacao.BancoTodo) {
            m_copia.SetBancoTodo();
        } else {
            const QModelIndex atual = m_ui->DBGrDeclaracao->currentIndex();
            // With no current row the first one is used; an empty list skips SetDeclaracao.
            const int linha = atual.isValid() ? atual.row() : 0;
            if (linha < m_lista->Quantidade()) {
                const TLinhaDeclaracao& d = m_lista->Linha(linha);
                m_copia.SetDeclaracao(d.NrPfPj, d.AnRetenca);
            }
        }
        BusyGuard ocupado;
        // Runs after the scope is set and before Proposta is read. The proposed path is shown even
        // when preparation fails; the return value reports the failure.
        const bool ok = m_copia.PreparaArquivos();
        EdArquivo->setText(QDir::toNativeSeparators(m_copia.Proposta()));
        // Set directly, because textChanged is not emitted when the proposal equals the text
        // already there.
        HabilitaAvancar(!EdArquivo->text().trimmed().isEmpty());
        EdArquivo->setFocus();
        return ok;
    }
    case 4: {
        GaugeTotal->setRange(0, 100);
        GaugeTotal->setValue(0);
        // True only while Grava runs, which is how Cancelar knows there is a compression to stop.
        m_comprimindo = true;
        // Grava works inside this call, so the window reacts only because the callback pumps
        // events: that repaints the gauge and delivers a click on Cancel. A result of 1 is
        // success, 2 a cancellation, and other values are errors.
        m_resultado = m_copia.Grava([this](int p) {
            GaugeTotal->setValue(p);
            uiHooks().pumpEvents();
        });
        m_comprimindo = false;
        GaugeTotal->setValue(100);
        return m_resultado == 1;
    }
    case 5:
        Label7->setText(m_copia.TextoSucesso());
        // The settings are saved only on the success page, so a failed or cancelled backup does
        // not change them.
        m_copia.GravaConfiguracoes();
        return true;
    case 6:
        // A cancellation is reported on the page alone; an error also opens a message box with its
        // cause.
        if (m_resultado == 2) {
            Label1->setText(QStringLiteral("A geração da cópia de segurança foi cancelada."));
        } else {
            Label1->setText(QStringLiteral("Houve um erro na geração de sua cópia de segurança.\n\n") +
                            m_copia.Causa());
            TErro::ExibeMensagem(m_copia.Causa(), TErro::Erro, TErro::BotaoOk, 0);
        }
        return true;
    case 7:
        // The list is read again each time this page is executed, and its first row selected.
        m_lista->Abre();
        if (m_lista->Quantidade() > 0)
            m_ui->DBGrDeclaracao->selectRow(0);
        HabilitaAvancar(m_lista->Quantidade() > 0);
        m_ui->edtCPFCNPJ->setFocus();
        return true;
    default:
        return true;
    }
}

bool TFormAssistCopSeg::PodeAvancar(int indice) {
    // Only page 2 has something to check. A cancelled wizard passes, so a bad path cannot block
    // leaving.
    if (indice != 2 || Motor().Cancelado)
        return true;
    switch (m_copia.ValidaDestino(EdArquivo->text())) {
    case TCopiaSeguranca::Saida::Aceito:
        return true;
    case TCopiaSeguranca::Saida::Cancelado:
        // Cancelling within the destination check cancels the whole wizard, while a refusal just
        // keeps the user on page 2.
        CancelBtnClick();
        return false;
    case TCopiaSeguranca::Saida::Recusado:
        break;
    }
    return false;
}

void ExibeCopiaSeguranca() {
    TFormAssistCopSeg assistente(QApplication::activeWindow());
    assistente.exec();
}

} // namespace zorv
