/*
 * Runs the wizard that sends files already written: choose a folder, tick the files found there,
 * transmit them. The certificate tick on the first page goes into the rule that picks the next
 * page, and the certificate page itself leads on to the search. The search frame's ticked rows
 * open the advance button and become the items of the result frame. While the search page is
 * current, a changed folder runs the search again. `ExibeTransmissao` calls `Finaliza` after the
 * dialog closes and before the form is destroyed, because it still reads both frames.
 */
#include "submission/ui/TFoAssistTransmissao.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTableView>

#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"
#include "widgets/TEstadoNovo.h"
#include "shell/TPontosEntrada.h"
#include "submission/TPesquisaDeclaracoes.h"
#include "submission/TRegrasAssistTransmissao.h"
#include "submission/ui/TFrPesquisaDeclaracoes.h"
#include "submission/ui/TFrResultTrans.h"
#include "ui_TFoAssistTransmissao.h"
#include "widgets/PaginasAssistente.h"
#include "widgets/TWKZFolderDialogBox.h"

namespace zorv {

namespace {

using RegrasTransmissao = TRegrasAssistTransmissao;
constexpr int kAjudaTransmissao = 16000;

} // namespace

TFoAssistTransmissao::TFoAssistTransmissao(QWidget* parent)
    : TFormAssistNovo(parent), m_ui(std::make_unique<Ui::TFoAssistTransmissao>()) {
    setObjectName(QStringLiteral("FoAssistTransmissao"));
    setWindowTitle(QStringLiteral("Transmissão de declaração"));
    resize(720, 480);
    // The form's pages move into the wizard's stack; the mould goes with the constructor.
    QWidget molde;
    m_ui->setupUi(&molde);
    PreparaPaginas();
    using P = TPaginaAssistente::Passo;
    // The page functions below capture this by value: they run after the constructor has returned,
    // when a reference to it would be dead.
    const auto selecionadas = [this] {
        return m_ui->FrPesquisaDeclaracoes->Pesquisa().QuantidadeSelecionada();
    };
    DefinePaginas({
        {.Id = RegrasTransmissao::PgInicio,
         .Cria = [this] { return m_ui->Panel1; },
         .Proximo =
             [this](int) {
                 // Stored as the page is left, because the transmission page reads the member and
                 // not the box.
                 SetCertificado(m_ui->CkbCertificado->isChecked());
                 return P{RegrasTransmissao::ProximaDoInicio(Certificado())};
             },
         .Mostra =
             [this] {
                 setWindowTitle(QStringLiteral("Transmissão de declaração"));
                 HabilitaBotoes(true, false, true, false);
             },
         .PodeSair =
             [this] {
                 // The rule may change the text it is given, so the box is refreshed even when the
                 // folder is refused and the page stays.
                 QString pasta = m_ui->EdArquivo->text();
                 const bool ok = RegrasTransmissao::ValidaPasta(pasta);
                 m_ui->EdArquivo->setText(pasta);
                 return ok;
             }},
        {.Id = RegrasTransmissao::PgPesquisa,
         .Cria = [this] { return m_ui->Panel2; },
         .Proximo =
             [](int acao) {
                 // Finish gives page 0, which closes the wizard; any other action goes on to the
                 // transmission.
                 return P{acao == TEstadoNovo::AcaoConcluir ? 0 : int(RegrasTransmissao::PgTransmissao)};
             },
         .Entra = [this] { Pesquisa(); },
         .Mostra = [=, this] { HabilitaBotoes(true, true, selecionadas() > 0, false); }},
        {.Id = RegrasTransmissao::PgTransmissao,
         .Cria = [this] { return m_ui->Panel3; },
         .Proximo = [](int) { return P{0}; },
         .Entra =
             [this] {
                 // The selection is read at this moment, and the transmission of those files runs
                 // within the same entry step.
                 m_ui->FrResultTrans->Itens() = m_ui->FrPesquisaDeclaracoes->ArquivosSelecionados();
                 m_ui->FrResultTrans->Transmite(m_certificado);
             },
         .Mostra = [=, this] { HabilitaBotoes(false, selecionadas() == 0, false, true); }},
        {.Id = RegrasTransmissao::PgCertificado,
         .Cria = [this] { return m_ui->Panel4; },
         .Proximo = [](int) { return P{RegrasTransmissao::PgPesquisa}; },
         .Mostra = [this] { HabilitaBotoes(true, true, true, false); }},
    });
    SetContextoAjuda(kAjudaTransmissao);
    // Set before the first state runs, so the first page already has a folder to validate.
    m_ui->EdArquivo->setText(RegrasTransmissao::PastaPadrao());
    ExecutaEstado();
}

TFoAssistTransmissao::~TFoAssistTransmissao() {
    // The dialog's base closes it after m_ui has gone; the box's focus-out must not reach the page then.
    disconnect(m_ui->EdArquivo, nullptr, this, nullptr);
}

void TFoAssistTransmissao::PreparaPaginas() {
    for (QWidget* p : {m_ui->Panel1, m_ui->Panel2, m_ui->Panel3, m_ui->Panel4})
        paginas::estiliza(p);
    paginas::mostraSitio(m_ui->LbSite);
    // `textEdited` fires for the user's typing and not for `setText`, so code that changes the box
    // has to set the flag itself, as `AtualizaPasta` does.
    connect(m_ui->EdArquivo, &QLineEdit::textEdited, this, [this] { m_pastaMudou = true; });
    // Fires on Enter and when the box loses the focus. On other pages nothing is searched, since
    // entering the search page does that anyway.
    connect(m_ui->EdArquivo, &QLineEdit::editingFinished, this, [this] {
        if (PaginaAtual == RegrasTransmissao::PgPesquisa)
            AtualizaPasta();
    });
    connect(m_ui->SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    m_ui->FrPesquisaDeclaracoes->SetAoMudarSelecao([this] { FrPesquisaDeclaracoesChangeSelection(); });
}

TFrResultTrans& TFoAssistTransmissao::FrResultTrans() const {
    return *m_ui->FrResultTrans;
}

TFrPesquisaDeclaracoes& TFoAssistTransmissao::FrPesquisaDeclaracoes() const {
    return *m_ui->FrPesquisaDeclaracoes;
}

void TFoAssistTransmissao::Pesquisa() {
    // Back stays closed while the search runs and reopens in the last step.
    HabilitaVoltar(false);
    // Folder, mode and receipt filter must be set before `Inicia`, which searches at once with
    // what the frame then holds.
    m_ui->FrPesquisaDeclaracoes->SetPasta(m_ui->EdArquivo->text().trimmed());
    m_ui->FrPesquisaDeclaracoes->SetModoPesquisa(TPesquisaDeclaracoes::NaoTransmitidas);
    m_ui->FrPesquisaDeclaracoes->SetSomenteComRecibo(false);
    m_ui->FrPesquisaDeclaracoes->MostraRecibo(false);
    // The frame keeps this pointer and rewrites the list at each change of selection.
    m_ui->FrPesquisaDeclaracoes->Inicia(&m_itensPesquisa);
    m_pastaMudou = false;
    const bool algum = m_ui->FrPesquisaDeclaracoes->Pesquisa().QuantidadeSelecionada() > 0;
    HabilitaAvancar(algum);
    HabilitaConcluir(false);
    if (m_ui->FrPesquisaDeclaracoes->DbgGeradas)
        m_ui->FrPesquisaDeclaracoes->DbgGeradas->setFocus();
    HabilitaVoltar(true);
}

void TFoAssistTransmissao::FrPesquisaDeclaracoesChangeSelection() {
    // A selection can also change while another page is current, as when `Finaliza` clears it;
    // that page's buttons are then left alone.
    if (PaginaAtual == RegrasTransmissao::PgPesquisa)
        HabilitaAvancar(m_ui->FrPesquisaDeclaracoes->Pesquisa().QuantidadeSelecionada() > 0);
}

void TFoAssistTransmissao::SpeedButton1Click() {
    QString pasta;
    // If the dialog is dismissed the flag becomes false, and `AtualizaPasta` then searches only
    // when it has to put the default folder in the box.
    m_pastaMudou = TWKZFolderDialogBox::SelecionaPasta(m_ui->EdArquivo->text().trimmed(), pasta);
    if (m_pastaMudou)
        m_ui->EdArquivo->setText(pasta);
    AtualizaPasta();
}

void TFoAssistTransmissao::AtualizaPasta() {
    QString pasta = m_ui->EdArquivo->text();
    if (RegrasTransmissao::TrocaPorPadrao(pasta)) {
        m_ui->EdArquivo->setText(pasta);
        m_pastaMudou = true;
    }
    // The flag says the box was touched, the comparison that it differs from the folder last
    // searched. Typing a letter and deleting it again therefore costs no new search and keeps the
    // ticks.
    if (m_pastaMudou &&
        RegrasTransmissao::PastaMudou(m_ui->EdArquivo->text(), m_ui->FrPesquisaDeclaracoes->Pesquisa().Pasta))
        Pesquisa();
    m_pastaMudou = false;
}

QStringList TFoAssistTransmissao::ArquivosComRecibo() const {
    QStringList arquivos;
    for (const QString& item : m_ui->FrResultTrans->Regras().Itens) {
        // Uses the `.REC` beside the file as proof of a receipt; a file without one is left out of
        // the result.
        const QFileInfo dec(TRegrasResultTrans::Arquivo(item));
        if (!folders::findCaseInsensitive(dec.absolutePath(), dec.completeBaseName() + QStringLiteral(".REC"))
                 .isEmpty())
            arquivos.append(dec.absoluteFilePath());
    }
    return arquivos;
}

void TFoAssistTransmissao::Finaliza() {
    if (m_ui->FrResultTrans->Transmitido() &&
        uiHooks().showMessage(QStringLiteral("Deseja imprimir o(s) recibo(s) de entrega?"),
                              QStringLiteral("Confirmação"),
                              UiHooks::ButtonsYesNo | UiHooks::IconQuestion) == UiHooks::ResultYes) {
        const QStringList arquivos = ArquivosComRecibo();
        // The entry may be unset, and calling an empty one would fail. With no receipt found,
        // nothing is printed even after a yes.
        if (PontosEntrada().ImprimeRecibo && !arquivos.isEmpty())
            PontosEntrada().ImprimeRecibo(arquivos, false, QString());
    }
    // Comes last, since `ArquivosComRecibo` reads the items of the result frame, and runs whatever
    // the answer was.
    m_ui->FrPesquisaDeclaracoes->LimpaSelecao();
    m_ui->FrResultTrans->Finaliza();
}

void ExibeTransmissao() {
    QWidget* dono = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"Zorv2013") {
            dono = w;
            break;
        }
    TFoAssistTransmissao form(dono);
    // How the dialog closed is not looked at: `Finaliza` asks the result frame whether something
    // was transmitted.
    form.exec();
    form.Finaliza();
}

} // namespace zorv
