/*
 * Runs the wizard that checks one declaration, writes it to a delivery file and can transmit it at
 * once. A page table built in the constructor drives it: a page's entry work (verify, compute
 * names, write, transmit) leaves its outcome in members, and its routing function reads them to
 * choose the next page. `R` decides on validity, destinations and texts; the form holds the
 * widgets and the state. Cancel raises flags for the running work to see.
 * `ExecutaAssistenteGeracao` runs the form modally and copies the results out before the form is
 * destroyed.
 */
#include "submission/ui/TFoAssistGeracao.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>

#include "model/CodecNi.h"
#include "model/TArquivoIni.h"
#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TZorv.h"
#include "widgets/TFrZorvVerifica.h"
#include "platform/files/Folders.h"
#include "platform/hooks/IProgresso.h"
#include "platform/hooks/UiHooks.h"
#include "reports/TGeradorRelPendencias.h"
#include "widgets/TWKZSaveDialogBox.h"
#include "submission/TArquivoZorv.h"
#include "submission/TRegrasAssistGeracao.h"
#include "submission/ui/TFrResultTrans.h"
#include "widgets/JanelaAberta.h"
#include "ui_TFoAssistGeracao.h"
#include "widgets/PaginasAssistente.h"

namespace zorv {

namespace {

using R = TRegrasAssistGeracao;
constexpr int kContextoAjuda = 11060;

void erro(const QString& texto) {
    uiHooks().showMessage(texto, QStringLiteral("Erro"), UiHooks::IconError);
}

} // namespace

/// The write's gauge and the stop asked by Cancel.
class TProgressoGeracao final : public IProgresso {
public:
    // Holds the stop flag and the wizard's engine by reference, so a cancel that comes during the
    // write shows up at the next call of `CancelamentoPedido`.
    TProgressoGeracao(QProgressBar* gauge, const bool& parar, const TAssistenteNovo& motor)
        : m_gauge(gauge), m_parar(parar), m_motor(motor) {}
    void Progresso(qint64 posicao, qint64 maximo) override {
        m_gauge->setMaximum(100);
        // Scales to percent: 300 of 1200 gives 25. A position beyond the maximum stays at 100, and
        // a maximum of zero shows 0 instead of dividing by it.
        m_gauge->setValue(maximo > 0 ? int(qMin<qint64>(posicao * 100 / maximo, 100)) : 0);
        // The write runs inside one call on the interface's thread; without this, a click on
        // Cancel would wait until the write had returned.
        uiHooks().pumpEvents();
    }
    void Situacao(const QString&) override {}
    bool CancelamentoPedido() const override { return m_parar || m_motor.Cancelado; }

private:
    QProgressBar* m_gauge;
    const bool& m_parar;
    const TAssistenteNovo& m_motor;
};

TFoAssistGeracao::TFoAssistGeracao(QWidget* parent, TZorv& zorv, TColecaoZorv& colecao)
    : TFormAssistNovo(parent), m_ui(std::make_unique<Ui::TFoAssistGeracao>()), m_zorv(zorv),
      m_colecao(colecao), m_arquivo(std::make_unique<TArquivoZorv>()) {
    setObjectName(QStringLiteral("FoAssistGeracao"));
    setWindowTitle(QStringLiteral("Gravação da declaração"));
    resize(720, 500);
    // A default only: `SetArquivoBanco` can still replace it, because the member is not used
    // before `Grava`.
    m_arquivoBanco = R::ArquivoBanco(zorv);
    // The form's pages move into the wizard's stack; the mould goes with the constructor.
    QWidget molde;
    m_ui->setupUi(&molde);
    m_ui->FrZorvVerifica->SetImprime(ImprimeRelPendencias);
    PreparaPaginas();
    using P = TPaginaAssistente::Passo;
    // The final pages close the wizard.
    const auto fim = [](int) { return P{0}; };
    // Shared by the verification, folder and certificate pages: back and advance are open, finish
    // is not.
    const auto voltaEAvanca = [this] { HabilitaBotoes(true, true, true, false); };
    DefinePaginas({
        {.Id = R::PgUF,
         .Cria = [this] { return m_ui->Panel1; },
         .Proximo =
             [this](int) { return P{R::UFValida(m_ui->DBLCUF->currentText()) ? R::PgVerificacao : R::PgUF}; },
         .Mostra =
             [this] {
                 // Advance opens only for a valid code. Should the page be left with two
                 // characters that are no valid code, `Proximo` routes back to this same page.
                 HabilitaBotoes(true, false, R::UFValida(m_ui->DBLCUF->currentText()), false);
                 m_ui->DBLCUF->setFocus();
             },
         .PodeSair = [this] { return m_ui->DBLCUF->currentText().trimmed().size() == 2; }},
        {.Id = R::PgVerificacao,
         .Cria = [this] { return m_ui->Panel2; },
         .Proximo = [this](int) { return P{DestinoVerificacao()}; },
         .Entra = [this] { Verifica(); },
         .Mostra = voltaEAvanca},
        {.Id = R::PgLocal,
         .Cria = [this] { return m_ui->Panel3; },
         .Proximo =
             [](int) {
                 return P{R::PgGravacao, true};
             },
         .Entra = [this] { CalculaNomes(); },
         .Mostra = voltaEAvanca,
         .PodeSair = [this] { return LocalValido(); }},
        {.Id = R::PgGravacao,
         .Cria = [this] { return m_ui->Panel4; },
         .Proximo = [this](int) { return P{DestinoGravacao()}; },
         .Entra = [this] { Grava(); },
         .Mostra =
             [this] {
                 HabilitaBotoes(true, false, false, false);
                 m_ui->Gauge1->setValue(0);
             }},
        {.Id = R::PgResumo,
         .Cria = [this] { return m_ui->Panel5; },
         .Proximo = fim,
         .Mostra = [this] { HabilitaBotoes(false, false, false, true); }},
        {.Id = R::PgErro,
         .Cria = [this] { return m_ui->Panel6; },
         .Proximo = fim,
         .Mostra = [this] { HabilitaBotoes(false, false, false, true); }},
        {.Id = R::PgTransmissao,
         .Cria = [this] { return m_ui->Panel7; },
         .Proximo = [this](int) { return P{DestinoTransmissao()}; },
         .Entra = [this] { Transmite(); },
         .Mostra = [this] { HabilitaBotoes(false, false, false, false); }},
        {.Id = R::PgPergunta,
         .Cria = [this] { return m_ui->Panel8; },
         .Proximo =
             [this](int) {
                 // Yes with the certificate ticked passes through the certificate page first; yes
                 // alone goes straight to transmission. No hides the receipt box before the
                 // summary, since nothing was sent.
                 if (TransmitirAgora())
                     return P{ComCertificado() ? R::PgCertificado : R::PgTransmissao};
                 NaoTransmite();
                 return P{R::PgResumo};
             },
         .Mostra =
             [this] { HabilitaBotoes(true, false, m_ui->RBSim->isChecked(), m_ui->RBNao->isChecked()); }},
        {.Id = R::PgCertificado,
         .Cria = [this] { return m_ui->Panel10; },
         .Proximo = [this](int) { return P{TransmitirAgora() ? R::PgTransmissao : R::PgResumo}; },
         .Mostra = voltaEAvanca},
    });
    // Needs `setupUi` done, for the gauge. The writer gets a plain pointer while the form keeps
    // the ownership.
    m_progresso = std::make_unique<TProgressoGeracao>(m_ui->Gauge1, m_parar, Motor());
    m_arquivo->SetProgresso(m_progresso.get());
    SetContextoAjuda(kContextoAjuda);

    // Cancel asks first: the framework's handler runs only when the user agrees.
    if (auto* cancelar = findChild<QPushButton*>(QStringLiteral("SpeedBtnCancel"))) {
        // With the base's connection left in place, one click would run both handlers and cancel
        // whatever the user answered.
        disconnect(cancelar, &QPushButton::clicked, this, &TFormAssistNovo::CancelBtnClick);
        connect(cancelar, &QPushButton::clicked, this, &TFoAssistGeracao::BotaoCancelarOnClick);
    }
    // Filled before the first state runs, because the first page reads the box's text to set its
    // advance button.
    CarregaUFs();
    ExecutaEstado();
}

TFoAssistGeracao::~TFoAssistGeracao() {
    // Members are destroyed in reverse order, so the progress object goes before the writer;
    // clearing the pointer first keeps the writer from holding a dead one.
    m_arquivo->SetProgresso(nullptr);
}

void TFoAssistGeracao::PreparaPaginas() {
    for (QWidget* p : {m_ui->Panel1, m_ui->Panel2, m_ui->Panel3, m_ui->Panel4, m_ui->Panel5, m_ui->Panel6,
                       m_ui->Panel7, m_ui->Panel8, m_ui->Panel10})
        paginas::estiliza(p);
    m_ui->DBLCUF->lineEdit()->setMaxLength(2);
    // Typed letters stay as typed: the list does not complete them.
    m_ui->DBLCUF->setCompleter(nullptr);
    // Picking from the list and typing both lead to the same recheck of the advance button.
    connect(m_ui->DBLCUF, &QComboBox::activated, this, [this] { DBLCUFCloseUp(); });
    connect(m_ui->DBLCUF, &QComboBox::editTextChanged, this, [this] { DBLCUFCloseUp(); });

    // The wizard's compact verification: neither stop nor locate.
    TVerificacaoPendencias& verificacao = m_ui->FrZorvVerifica->Verificacao();
    verificacao.SetMostraPosicionar(false);
    verificacao.SetMostraParar(false);
    verificacao.SetSemPosicionar(true);

    connect(m_ui->EdArquivo, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The box is also filled by code, as in `CalculaNomes`; this check keeps a change made
        // while another page is current from touching that page's buttons.
        if (PaginaAtual != R::PgLocal)
            return;
        // Only an empty text closes advance here. The full check of the path waits for
        // `LocalValido`, when the page is left, so that no message interrupts the typing.
        HabilitaAvancar(!t.trimmed().isEmpty());
        HabilitaConcluir(false);
    });
    connect(m_ui->btnLocalizar, &QPushButton::clicked, this, [this] { btnLocalizarClick(); });

    m_ui->LbPrimeiraParteErro->setText(R::TextoReciboExiste());

    paginas::mostraSitio(m_ui->LbSite);
    connect(m_ui->RBSim, &QRadioButton::clicked, this, [this] { RBSimClick(); });
    connect(m_ui->RBNao, &QRadioButton::clicked, this, [this] { RBNaoClick(); });
}

TFrZorvVerifica& TFoAssistGeracao::FrZorvVerifica() const {
    return *m_ui->FrZorvVerifica;
}

TFrResultTrans& TFoAssistGeracao::FrResultTrans() const {
    return *m_ui->FrResultTrans;
}

void TFoAssistGeracao::CarregaUFs() {
    m_ui->DBLCUF->addItems(TArquivoZorv::SiglasUf());
    // Filling an empty combo box selects its first item. Clearing the index and the text makes the
    // user choose a state instead of accepting the first by accident.
    m_ui->DBLCUF->setCurrentIndex(-1);
    m_ui->DBLCUF->setEditText(QString());
}

bool TFoAssistGeracao::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (objeto == m_ui->DBLCUF || objeto == m_ui->DBLCUF->lineEdit()) {
            const QString texto = tecla->text();
            // Backspace, Enter, Escape and keys without text, such as the arrows, pass. Another
            // key must carry a single character that `LetraUFAceita` accepts; returning true
            // swallows it before the box sees it.
            const bool controle = tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Return ||
                                  tecla->key() == Qt::Key_Enter || tecla->key() == Qt::Key_Escape ||
                                  texto.isEmpty();
            if (!controle && !(texto.size() == 1 && R::LetraUFAceita(texto.at(0))))
                return true;
        }
        // The window test leaves Escape alone in widgets of other windows, such as the combo box's
        // open list, where the key closes just the list.
        if (tecla->key() == Qt::Key_Escape && objeto->isWidgetType() &&
            static_cast<QWidget*>(objeto)->window() == this) {
            reject();
            return true;
        }
    }
    return TFormAssistNovo::eventFilter(objeto, evento);
}

void TFoAssistGeracao::DBLCUFCloseUp() {
    if (PaginaAtual == R::PgUF)
        HabilitaAvancar(R::UFValida(m_ui->DBLCUF->currentText()));
}

QString TFoAssistGeracao::Pasta() const {
    // Callers append a file name directly, so the result must end in a slash: `/tmp/dec` gives
    // `/tmp/dec/`, and `/tmp/dec/` stays as it is. Empty text would give `/`, so the path has to
    // be checked before this is used.
    QString p = m_ui->EdArquivo->text().trimmed();
    if (!p.endsWith(u'/'))
        p += u'/';
    return p;
}

bool TFoAssistGeracao::LocalValido() {
    const QString mensagem = R::VerificaCaminho(m_ui->EdArquivo->text());
    if (!mensagem.isEmpty()) {
        // For this message advance also closes, until the text changes; after other messages it
        // stays open for another try.
        if (mensagem == R::TextoSemNome())
            HabilitaAvancar(false);
        erro(mensagem);
        m_ui->EdArquivo->setFocus();
        return false;
    }
    // The box keeps the form with the final slash, so the user sees the same folder that the later
    // pages get from `Pasta`.
    m_ui->EdArquivo->setText(Pasta());
    return true;
}

void TFoAssistGeracao::Verifica() {
    // `BotaoCancelarOnClick` reads this flag while the verification runs. It has to be cleared on
    // an exception too, or Cancel could no longer close the wizard.
    m_verificando = true;
    HabilitaAvancar(true);
    // The key joins year and base number as text: `2010` and `123` give `2010123`. `Grava` builds
    // the same key, so the declaration verified is the one written.
    m_ui->FrZorvVerifica->Verificacao().SetDeclaracoes(
        {m_zorv.GetAnoCalendario() + m_zorv.GetContribuinte().GetNiBase()});
    int contador = 0;
    try {
        m_ui->FrZorvVerifica->ExecutaVerificacao(contador);
    } catch (...) {
        m_verificando = false;
        throw;
    }
    m_verificando = false;
    // Kept for `Grava`, which passes the count on to the writer.
    m_quantidade = contador;
    HabilitaAvancar(true);
    HabilitaVoltar(true);
}

int TFoAssistGeracao::DestinoVerificacao() {
    QString texto;
    // The rule picks the page and fills `texto`. The text lives only in this call, so an error has
    // to be put on its page before returning.
    const int destino = R::DestinoVerificacao(m_ui->FrZorvVerifica->Verificacao().QuantidadeErros(),
                                              m_ui->FrZorvVerifica->SemPendencias(), texto);
    if (destino == R::PgErro)
        MostraErro(texto, false);
    return destino;
}

// Runs on entry to the folder page and overwrites the box, so a folder typed earlier does not
// survive a new entry. The file name computed here is the one `Grava` and `DestinoGravacao` append
// to the folder.
void TFoAssistGeracao::CalculaNomes() {
    const TContribuinte& declarante = m_zorv.GetContribuinte();
    m_ni = declarante.GetNi();
    m_anoArquivo = m_zorv.GetAnoCalendario();
    m_pastaPadrao = TArquivoZorv::PastaPadrao(folders::programFolder(), m_ni, m_zorv.GetAnoCalendarioAtual());
    m_nomeArquivo = TArquivoZorv::NomeArquivo(m_ni, m_anoArquivo, m_zorv.GetTipo() == u"R",
                                              m_zorv.GetSituacaoEspecial() != 0, declarante.GetTipo() == 1);
    m_ui->EdArquivo->setText(m_pastaPadrao + u'/');
}

void TFoAssistGeracao::Grava() {
    // A Cancel during the verification sets this flag and leaves the wizard open; if it were still
    // set, the write would see a stop request from its start.
    m_parar = false;
    m_gravando = true;
    QString nome = Pasta() + m_nomeArquivo;
    // The state's code is sent in capitals, since the box keeps letters as typed: `sp` becomes
    // `SP`. The result is only stored here; `DestinoGravacao` interprets it.
    m_resultado =
        m_arquivo->GravaArquivo(nome, m_quantidade, folders::programFolder(),
                                {m_zorv.GetAnoCalendario() + m_zorv.GetContribuinte().GetNiBase()}, m_zorv,
                                m_arquivoBanco, m_ui->DBLCUF->currentText().trimmed().toUpper(), false);
    m_gravando = false;
}

int TFoAssistGeracao::DestinoGravacao() {
    if (!m_arquivo->ErroGravacao()) {
        // Set only when the writer reports no error, so a failed write does not put its path in
        // `ArquivoGerado`.
        m_arquivoGerado = Pasta() + m_nomeArquivo;
        // A receipt that already exists replaces the write's own result before the routing. As the
        // result is then no longer `Gravado`, `ExecutaAssistenteGeracao` returns false.
        if (m_arquivo->ExisteRecibo(folders::programFolder()))
            m_resultado = TArquivoZorv::ReciboExiste;
    }
    const R::Destino d =
        R::DestinoGravacao(m_arquivo->ErroGravacao(), m_arquivo->TextoErro(), m_resultado, Pasta());
    if (d.pagina == R::PgErro) {
        MostraErro(d.texto, d.primeiraParte);
        return d.pagina;
    }
    // Reached only past the error branch, so a declaration whose write ended on the error page is
    // not marked as written.
    R::MarcaGravada(m_colecao, m_zorv);
    m_ui->LbResumo->setText(R::Resumo(m_zorv.GetAnoCalendario(), codecni::Mascara(m_ni),
                                      m_zorv.GetContribuinte().Nome.GetTexto(), Pasta()));
    return d.pagina;
}

void TFoAssistGeracao::MostraErro(const QString& texto, bool primeiraParte) {
    // Exactly one of the two labels is shown. The other is hidden, so that a message from an
    // earlier error does not remain beside the new one.
    m_ui->LbPrimeiraParteErro->setVisible(primeiraParte);
    if (primeiraParte) {
        m_ui->LbPrimeiraParteErro->setText(texto);
        m_ui->LErro->clear();
        m_ui->LErro->hide();
    } else {
        m_ui->LErro->setText(texto);
        m_ui->LErro->show();
    }
}

void TFoAssistGeracao::Transmite() {
    // The list is replaced by the one file of this run. Advance opens only after the transmission
    // call has returned.
    m_ui->FrResultTrans->Itens() = {m_arquivoGerado};
    m_ui->FrResultTrans->Transmite(ComCertificado(), m_arquivo->UltimoArquivo());
    HabilitaAvancar(true);
}

int TFoAssistGeracao::DestinoTransmissao() {
    // The receipt is looked for on disk, beside the file and in any letter case. Only the last
    // suffix is replaced: `a.b.DEC` looks for `a.b.REC`. Without one the summary still follows,
    // with the print box hidden and unticked.
    const QFileInfo dec(m_arquivoGerado);
    const bool recibo =
        !folders::findCaseInsensitive(dec.absolutePath(), dec.completeBaseName() + QStringLiteral(".REC"))
             .isEmpty();
    m_ui->CkbImprimirRecibo->setVisible(recibo);
    m_ui->CkbImprimirRecibo->setChecked(recibo);
    return R::PgResumo;
}

bool TFoAssistGeracao::TransmitirAgora() const {
    return m_ui->RBSim->isChecked();
}

bool TFoAssistGeracao::ComCertificado() const {
    return m_ui->RBSim->isChecked() && m_ui->CkbCertificado->isChecked();
}

void TFoAssistGeracao::NaoTransmite() {
    m_ui->CkbImprimirRecibo->hide();
    m_ui->CkbImprimirRecibo->setChecked(false);
}

bool TFoAssistGeracao::ImprimirRecibo() const {
    // Asked after the dialog has closed, when `isVisible` would be false for every child.
    // `isHidden` tells whether the box itself was hidden, by `DestinoTransmissao` or
    // `NaoTransmite`.
    return !m_ui->CkbImprimirRecibo->isHidden() && m_ui->CkbImprimirRecibo->isChecked();
}

void TFoAssistGeracao::RBSimClick() {
    m_ui->CkbCertificado->setEnabled(true);
    HabilitaAvancar(true);
    HabilitaConcluir(false);
}

void TFoAssistGeracao::RBNaoClick() {
    // With no, the question ends the wizard's choices, so finish takes the place of advance. The
    // tick is dropped as well, so going back to yes starts without the certificate.
    m_ui->CkbCertificado->setEnabled(false);
    m_ui->CkbCertificado->setChecked(false);
    HabilitaAvancar(false);
    HabilitaConcluir(true);
}

void TFoAssistGeracao::btnLocalizarClick() {
    // Created ahead so that the dialog can open there when the path in the box is not usable.
    if (!m_pastaPadrao.isEmpty())
        QDir().mkpath(m_pastaPadrao);
    const bool valido = R::VerificaCaminho(m_ui->EdArquivo->text()).isEmpty();
    TWKZSaveDialogBox dialogo(this);
    dialogo.setWindowTitle(QStringLiteral("Salvar arquivo"));
    dialogo.FileName = m_nomeArquivo;
    dialogo.InitialDir = valido ? Pasta() : m_pastaPadrao;
    // Only the folder of the chosen file is taken. A name typed in the dialog is ignored, because
    // the file's name is fixed by `CalculaNomes`.
    if (dialogo.Execute())
        m_ui->EdArquivo->setText(QFileInfo(dialogo.FileName).absolutePath() + u'/');
}

void TFoAssistGeracao::BotaoCancelarOnClick() {
    // Two pages cancel without asking: on the first nothing has been done yet, and on the question
    // page the file is already written.
    if (PaginaAtual != R::PgUF && PaginaAtual != R::PgPergunta) {
        const QString pergunta = PaginaAtual == R::PgGravacao
                                     ? TErro::FormataMensagem(Msg::ConfirmaCancelarGravacao, QString())
                                     : QStringLiteral("Tem certeza de que deseja cancelar a gravação?");
        if (uiHooks().showMessage(pergunta, QStringLiteral("Cancelar"),
                                  UiHooks::ButtonsYesNo | UiHooks::IconQuestion) != UiHooks::ResultYes)
            return;
    }
    // Both stop requests are raised, whichever work is running. During the verification the wizard
    // is not closed here, since that code is still running beneath this click; it is only asked to
    // stop.
    m_ui->FrZorvVerifica->Verificacao().SetInterrompida(true);
    m_parar = true;
    if (!m_verificando)
        CancelBtnClick();
}

bool ExecutaAssistenteGeracao(QString& nomeArquivo, TZorv& zorv, TColecaoZorv& colecao) {
    if (JanelaAberta<TFoAssistGeracao>())
        return false;
    QWidget* dono = nullptr;
    // The main window is found by its object name; if none matches, the wizard opens without an
    // owner.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"Zorv2013") {
            dono = w;
            break;
        }
    bool imprimir = false;
    int resultado = 101;
    {
        TFoAssistGeracao form(dono, zorv, colecao);
        // The receipt choice counts only when the dialog is accepted. The file's path and the
        // result are copied after a cancel too.
        if (form.exec() == QDialog::Accepted)
            imprimir = form.ImprimirRecibo();
        TArquivoIni ini = TArquivoIni::Programa();
        // Writes back the value just read, or `c` when there is none, so the key is present in the
        // settings after the first run.
        ini.GravaTexto(QStringLiteral("Geracao"), QStringLiteral("Disco"),
                       ini.LeTexto(QStringLiteral("Geracao"), QStringLiteral("Disco"), QStringLiteral("c")));
        (void)ini.Salva();
        nomeArquivo = form.ArquivoGerado();
        resultado = form.Resultado();
    }
    return resultado == TArquivoZorv::Gravado && imprimir;
}

} // namespace zorv
