#include "submission/ui/TFoAssistGeracao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/CodecNi.h"
#include "model/TArquivoIni.h"
#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TZorv.h"
#include "model/UtilAmbiente.h"
#include "widgets/TFrZorvVerifica.h"
#include "persistence/TColecao.h"
#include "persistence/TColecaoZorv.h"
#include "platform/files/Folders.h"
#include "platform/hooks/IProgresso.h"
#include "platform/hooks/UiHooks.h"
#include "widgets/CoresWindows.h"
#include "widgets/TWKZSaveDialogBox.h"
#include "submission/TArquivoZorv.h"
#include "submission/TRegrasAssistGeracao.h"
#include "submission/ui/TFrResultTrans.h"
#include "widgets/PaginasAssistente.h"

namespace zorv {

namespace {

using R = TRegrasAssistGeracao;
constexpr int kContextoAjuda = 11060;

using paginas::pagina;
using paginas::rotulo;

void erro(const QString& texto) {
    uiHooks().showMessage(texto, QStringLiteral("Erro"), UiHooks::IconError);
}

QPointer<TFoAssistGeracao> g_aberto;

} // namespace

/// The write's gauge and the stop asked by Cancel.
class TProgressoGeracao final : public IProgresso {
public:
    TProgressoGeracao(QProgressBar* gauge, const bool& parar, const TAssistenteNovo& motor)
        : m_gauge(gauge), m_parar(parar), m_motor(motor) {}
    void Progresso(qint64 posicao, qint64 maximo) override {
        m_gauge->setMaximum(100);
        m_gauge->setValue(maximo > 0 ? int(qMin<qint64>(posicao * 100 / maximo, 100)) : 0);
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
    : TFormAssistNovo(parent), m_zorv(zorv), m_colecao(colecao), m_arquivo(std::make_unique<TArquivoZorv>()) {
    setObjectName(QStringLiteral("FoAssistGeracao"));
    setWindowTitle(QStringLiteral("Gravação da declaração"));
    resize(720, 500);
    m_arquivoBanco = QDir(folders::dataFolder()).filePath(TColecaoZorv::NomeArquivo(zorv));
    using P = TPaginaAssistente::Passo;
    // The final pages close the wizard.
    const auto fim = [](int) { return P{0}; };
    const auto voltaEAvanca = [this] { HabilitaBotoes(true, true, true, false); };
    DefinePaginas({
        {.Id = R::PgUF,
         .Cria = [this] { return CriaPagina1(); },
         .Proximo =
             [this](int) { return P{R::UFValida(DBLCUF->currentText()) ? R::PgVerificacao : R::PgUF}; },
         .Mostra =
             [this] {
                 HabilitaBotoes(true, false, R::UFValida(DBLCUF->currentText()), false);
                 DBLCUF->setFocus();
             },
         .PodeSair = [this] { return DBLCUF->currentText().trimmed().size() == 2; }},
        {.Id = R::PgVerificacao,
         .Cria = [this] { return CriaPagina2(); },
         .Proximo = [this](int) { return P{DestinoVerificacao()}; },
         .Entra = [this] { Verifica(); },
         .Mostra = voltaEAvanca},
        {.Id = R::PgLocal,
         .Cria = [this] { return CriaPagina3(); },
         .Proximo =
             [](int) {
                 return P{R::PgGravacao, true};
             },
         .Entra = [this] { CalculaNomes(); },
         .Mostra = voltaEAvanca,
         .PodeSair = [this] { return LocalValido(); }},
        {.Id = R::PgGravacao,
         .Cria = [this] { return CriaPagina4(); },
         .Proximo = [this](int) { return P{DestinoGravacao()}; },
         .Entra = [this] { Grava(); },
         .Mostra =
             [this] {
                 HabilitaBotoes(true, false, false, false);
                 Gauge1->setValue(0);
             }},
        {.Id = R::PgResumo,
         .Cria = [this] { return CriaPagina5(); },
         .Proximo = fim,
         .Mostra = [this] { HabilitaBotoes(false, false, false, true); }},
        {.Id = R::PgErro,
         .Cria = [this] { return CriaPagina6(); },
         .Proximo = fim,
         .Mostra = [this] { HabilitaBotoes(false, false, false, true); }},
        {.Id = R::PgTransmissao,
         .Cria = [this] { return CriaPagina7(); },
         .Proximo = [this](int) { return P{DestinoTransmissao()}; },
         .Entra = [this] { Transmite(); },
         .Mostra = [this] { HabilitaBotoes(false, false, false, false); }},
        {.Id = R::PgPergunta,
         .Cria = [this] { return CriaPagina8(); },
         .Proximo =
             [this](int) {
                 if (TransmitirAgora())
                     return P{ComCertificado() ? R::PgCertificado : R::PgTransmissao};
                 NaoTransmite();
                 return P{R::PgResumo};
             },
         .Mostra = [this] { HabilitaBotoes(true, false, RBSim->isChecked(), RBNao->isChecked()); }},
        {.Id = R::PgCertificado,
         .Cria = [this] { return CriaPagina10(); },
         .Proximo = [this](int) { return P{TransmitirAgora() ? R::PgTransmissao : R::PgResumo}; },
         .Mostra = voltaEAvanca},
    });
    m_progresso = std::make_unique<TProgressoGeracao>(Gauge1, m_parar, Motor());
    m_arquivo->SetProgresso(m_progresso.get());
    SetContextoAjuda(kContextoAjuda);

    // Cancel asks first: the framework's handler runs only when the user agrees.
    if (auto* cancelar = findChild<QPushButton*>(QStringLiteral("SpeedBtnCancel"))) {
        disconnect(cancelar, &QPushButton::clicked, this, &TFormAssistNovo::CancelBtnClick);
        connect(cancelar, &QPushButton::clicked, this, &TFoAssistGeracao::BotaoCancelarOnClick);
    }
    CarregaUFs();
    ExecutaEstado();
}

TFoAssistGeracao::~TFoAssistGeracao() {
    m_arquivo->SetProgresso(nullptr);
}

QWidget* TFoAssistGeracao::CriaPagina1() {
    QFrame* p = pagina(QStringLiteral("Panel1"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(24, 20, 24, 12);
    l->addWidget(rotulo(QStringLiteral("Será efetuada a gravação da declaração para entrega à QXA.\r\n"
                                       "Certifique-se que haja espaço suficiente para a gravação na unidade "
                                       "desejada."),
                        p, QStringLiteral("Label1")));
    l->addSpacing(16);
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo(QStringLiteral("Local de Transmissão:"), p, QStringLiteral("Label2")));
    DBLCUF = new QComboBox(p);
    DBLCUF->setObjectName(QStringLiteral("DBLCUF"));
    DBLCUF->setEditable(true);
    DBLCUF->setInsertPolicy(QComboBox::NoInsert);
    DBLCUF->lineEdit()->setMaxLength(2);
    // Typed letters stay as typed: the list does not complete them.
    DBLCUF->setCompleter(nullptr);
    DBLCUF->setFixedWidth(70);
    linha->addWidget(DBLCUF);
    linha->addStretch(1);
    l->addLayout(linha);
    l->addStretch(1);
    connect(DBLCUF, &QComboBox::activated, this, [this] { DBLCUFCloseUp(); });
    connect(DBLCUF, &QComboBox::editTextChanged, this, [this] { DBLCUFCloseUp(); });
    return p;
}

QWidget* TFoAssistGeracao::CriaPagina2() {
    QFrame* p = pagina(QStringLiteral("Panel2"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    m_verifica = new TFrZorvVerifica(p);
    m_verifica->setObjectName(QStringLiteral("FrZorvVerifica"));
    // The wizard's compact verification: neither stop nor locate.
    m_verifica->Verificacao().SetMostraPosicionar(false);
    m_verifica->Verificacao().SetMostraParar(false);
    m_verifica->Verificacao().SetSemPosicionar(true);
    l->addWidget(m_verifica, 1);
    return p;
}

QWidget* TFoAssistGeracao::CriaPagina3() {
    QFrame* p = pagina(QStringLiteral("Panel3"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(24, 20, 24, 12);
    l->addWidget(
        rotulo(QStringLiteral(
                   "A gravação poderá ser efetuada em disco rígido, unidade de rede ou unidade removível."),
               p, QStringLiteral("Label3")));
    l->addSpacing(12);
    l->addWidget(rotulo(QStringLiteral("Indique o local desejado para gravar a declaração:"), p,
                        QStringLiteral("Label4")));
    auto* linha = new QHBoxLayout;
    EdArquivo = new QLineEdit(p);
    EdArquivo->setObjectName(QStringLiteral("EdArquivo"));
    EdArquivo->setProperty("HelpContext", 11091);
    linha->addWidget(EdArquivo, 1);
    btnLocalizar = new QPushButton(QStringLiteral("Localizar..."), p);
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    linha->addWidget(btnLocalizar);
    l->addLayout(linha);
    l->addStretch(1);
    connect(EdArquivo, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (PaginaAtual != R::PgLocal)
            return;
        HabilitaAvancar(!t.trimmed().isEmpty());
        HabilitaConcluir(false);
    });
    connect(btnLocalizar, &QPushButton::clicked, this, [this] { btnLocalizarClick(); });
    return p;
}

QWidget* TFoAssistGeracao::CriaPagina4() {
    QFrame* p = pagina(QStringLiteral("Panel4"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(24, 20, 24, 12);
    l->addWidget(rotulo(QStringLiteral("Gravando a Declaração ..."), p, QStringLiteral("Label5")));
    Gauge1 = new QProgressBar(p);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    l->addWidget(Gauge1);
    l->addStretch(1);
    return p;
}

QWidget* TFoAssistGeracao::CriaPagina5() {
    QFrame* p = pagina(QStringLiteral("Panel5"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(24, 20, 24, 12);
    LbResumo = rotulo(QString(), p, QStringLiteral("LbResumo"));
    l->addWidget(LbResumo);
    l->addSpacing(12);
    CkbImprimirRecibo = new QCheckBox(QStringLiteral("Imprimir Recibo"), p);
    CkbImprimirRecibo->setObjectName(QStringLiteral("CkbImprimirRecibo"));
    CkbImprimirRecibo->hide();
    l->addWidget(CkbImprimirRecibo);
    l->addStretch(1);
    return p;
}

QWidget* TFoAssistGeracao::CriaPagina6() {
    QFrame* p = pagina(QStringLiteral("Panel6"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(24, 10, 24, 12);
    LbPrimeiraParteErro = rotulo(R::TextoReciboExiste(), p, QStringLiteral("LbPrimeiraParteErro"));
    l->addWidget(LbPrimeiraParteErro);
    LErro = rotulo(QString(), p, QStringLiteral("LErro"));
    LErro->setMinimumHeight(180);
    LErro->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    l->addWidget(LErro);
    l->addStretch(1);
    return p;
}

QWidget* TFoAssistGeracao::CriaPagina7() {
    QFrame* p = pagina(QStringLiteral("Panel7"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(6, 6, 6, 6);
    m_transmissao = new TFrResultTrans(p);
    l->addWidget(m_transmissao, 1);
    return p;
}

QWidget* TFoAssistGeracao::CriaPagina8() {
    QFrame* p = pagina(QStringLiteral("Panel8"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(24, 20, 24, 12);
    l->addWidget(
        rotulo(QStringLiteral("Deseja transmitir a declaração agora?"), p, QStringLiteral("Label8")));
    RBSim = new QRadioButton(QStringLiteral("&Sim"), p);
    RBSim->setObjectName(QStringLiteral("RBSim"));
    RBNao = new QRadioButton(QStringLiteral("&Não"), p);
    RBNao->setObjectName(QStringLiteral("RBNao"));
    RBNao->setChecked(true);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(RBSim);
    opcoes->addWidget(RBNao);
    opcoes->addStretch(1);
    l->addLayout(opcoes);
    CkbCertificado = new QCheckBox(QStringLiteral("Transmitir Utilizando Certificação Digital."), p);
    CkbCertificado->setObjectName(QStringLiteral("CkbCertificado"));
    CkbCertificado->setEnabled(false);
    l->addWidget(CkbCertificado);
    l->addSpacing(12);
    auto* site = new QLabel(
        QStringLiteral("<a href=\"sitio\">%1</a>").arg(EnderecoSitioInternet().toHtmlEscaped()), p);
    site->setObjectName(QStringLiteral("LbSite"));
    site->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(site, &QLabel::linkActivated, this, [] { AbreSitioInternet(true); });
    l->addWidget(site);
    l->addStretch(1);
    connect(RBSim, &QRadioButton::clicked, this, [this] { RBSimClick(); });
    connect(RBNao, &QRadioButton::clicked, this, [this] { RBNaoClick(); });
    return p;
}

QWidget* TFoAssistGeracao::CriaPagina10() {
    return paginas::paginaImportante(
        QStringLiteral("Panel10"),
        QStringLiteral("Para transmitir a declaração com certificação digital, o certificado "
                       "deve estar instalado e acessível no computador no momento da "
                       "transmissão. O programa de transmissão pedirá que o certificado seja "
                       "escolhido."));
}

void TFoAssistGeracao::CarregaUFs() {
    DBLCUF->addItems(TArquivoZorv::SiglasUf());
    DBLCUF->setCurrentIndex(-1);
    DBLCUF->setEditText(QString());
}

bool TFoAssistGeracao::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (DBLCUF && (objeto == DBLCUF || objeto == DBLCUF->lineEdit())) {
            const QString texto = tecla->text();
            const bool controle = tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Return ||
                                  tecla->key() == Qt::Key_Enter || tecla->key() == Qt::Key_Escape ||
                                  texto.isEmpty();
            if (!controle && !(texto.size() == 1 && R::LetraUFAceita(texto.at(0))))
                return true;
        }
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
        HabilitaAvancar(R::UFValida(DBLCUF->currentText()));
}

QString TFoAssistGeracao::Pasta() const {
    QString p = EdArquivo->text().trimmed();
    if (!p.endsWith(u'/'))
        p += u'/';
    return p;
}

bool TFoAssistGeracao::LocalValido() {
    const QString mensagem = R::VerificaCaminho(EdArquivo->text());
    if (!mensagem.isEmpty()) {
        if (mensagem == R::TextoSemNome())
            HabilitaAvancar(false);
        erro(mensagem);
        EdArquivo->setFocus();
        return false;
    }
    EdArquivo->setText(Pasta());
    return true;
}

void TFoAssistGeracao::Verifica() {
    m_verificando = true;
    HabilitaAvancar(true);
    m_verifica->Verificacao().SetDeclaracoes(
        {m_zorv.GetAnoCalendario() + m_zorv.GetContribuinte().GetNiBase()});
    int contador = 0;
    try {
        m_verifica->ExecutaVerificacao(contador);
    } catch (...) {
        m_verificando = false;
        throw;
    }
    m_verificando = false;
    m_quantidade = contador;
    HabilitaAvancar(true);
    HabilitaVoltar(true);
}

int TFoAssistGeracao::DestinoVerificacao() {
    QString texto;
    const int destino = R::DestinoVerificacao(m_verifica->Verificacao().QuantidadeErros(),
                                              m_verifica->SemPendencias(), texto);
    if (destino == R::PgErro)
        MostraErro(texto, false);
    return destino;
}

void TFoAssistGeracao::CalculaNomes() {
    const TContribuinte& declarante = m_zorv.GetContribuinte();
    m_ni = declarante.GetNi();
    m_anoArquivo = m_zorv.GetAnoCalendario();
    m_pastaPadrao = TArquivoZorv::PastaPadrao(folders::programFolder(), m_ni, m_zorv.GetAnoCalendarioAtual());
    m_nomeArquivo = TArquivoZorv::NomeArquivo(m_ni, m_anoArquivo, m_zorv.GetTipo() == u"R",
                                              m_zorv.GetSituacaoEspecial() != 0, declarante.GetTipo() == 1);
    EdArquivo->setText(m_pastaPadrao + u'/');
}

void TFoAssistGeracao::Grava() {
    m_parar = false;
    m_gravando = true;
    QString nome = Pasta() + m_nomeArquivo;
    m_resultado =
        m_arquivo->GravaArquivo(nome, m_quantidade, folders::programFolder(),
                                {m_zorv.GetAnoCalendario() + m_zorv.GetContribuinte().GetNiBase()}, m_zorv,
                                m_arquivoBanco, DBLCUF->currentText().trimmed().toUpper(), false);
    m_gravando = false;
}

int TFoAssistGeracao::DestinoGravacao() {
    if (!m_arquivo->ErroGravacao()) {
        m_arquivoGerado = Pasta() + m_nomeArquivo;
        if (m_arquivo->ExisteRecibo(folders::programFolder()))
            m_resultado = TArquivoZorv::ReciboExiste;
    }
    const R::Destino d =
        R::DestinoGravacao(m_arquivo->ErroGravacao(), m_arquivo->TextoErro(), m_resultado, Pasta());
    if (d.pagina == R::PgErro) {
        MostraErro(d.texto, d.primeiraParte);
        return d.pagina;
    }
    // The file is written: the lists show it so whether or not it is transmitted now.
    m_colecao.AtualizaStatus(m_zorv, 1);
    LbResumo->setText(R::Resumo(m_zorv.GetAnoCalendario(), codecni::Mascara(m_ni),
                                m_zorv.GetContribuinte().Nome.GetTexto(), Pasta()));
    return d.pagina;
}

void TFoAssistGeracao::MostraErro(const QString& texto, bool primeiraParte) {
    LbPrimeiraParteErro->setVisible(primeiraParte);
    if (primeiraParte) {
        LbPrimeiraParteErro->setText(texto);
        LErro->clear();
        LErro->hide();
    } else {
        LErro->setText(texto);
        LErro->show();
    }
}

void TFoAssistGeracao::Transmite() {
    m_transmissao->Itens() = {m_arquivoGerado};
    m_transmissao->Transmite(ComCertificado(), m_arquivo->UltimoArquivo());
    HabilitaAvancar(true);
}

int TFoAssistGeracao::DestinoTransmissao() {
    const QFileInfo dec(m_arquivoGerado);
    const bool recibo =
        !folders::findCaseInsensitive(dec.absolutePath(), dec.completeBaseName() + QStringLiteral(".REC"))
             .isEmpty();
    CkbImprimirRecibo->setVisible(recibo);
    CkbImprimirRecibo->setChecked(recibo);
    return R::PgResumo;
}

bool TFoAssistGeracao::TransmitirAgora() const {
    return RBSim->isChecked();
}

bool TFoAssistGeracao::ComCertificado() const {
    return RBSim->isChecked() && CkbCertificado->isChecked();
}

void TFoAssistGeracao::NaoTransmite() {
    CkbImprimirRecibo->hide();
    CkbImprimirRecibo->setChecked(false);
}

bool TFoAssistGeracao::ImprimirRecibo() const {
    return !CkbImprimirRecibo->isHidden() && CkbImprimirRecibo->isChecked();
}

void TFoAssistGeracao::RBSimClick() {
    CkbCertificado->setEnabled(true);
    HabilitaAvancar(true);
    HabilitaConcluir(false);
}

void TFoAssistGeracao::RBNaoClick() {
    CkbCertificado->setEnabled(false);
    CkbCertificado->setChecked(false);
    HabilitaAvancar(false);
    HabilitaConcluir(true);
}

void TFoAssistGeracao::btnLocalizarClick() {
    if (!m_pastaPadrao.isEmpty())
        QDir().mkpath(m_pastaPadrao);
    const bool valido = R::VerificaCaminho(EdArquivo->text()).isEmpty();
    TWKZSaveDialogBox dialogo(this);
    dialogo.setWindowTitle(QStringLiteral("Salvar arquivo"));
    dialogo.FileName = m_nomeArquivo;
    dialogo.InitialDir = valido ? Pasta() : m_pastaPadrao;
    if (dialogo.Execute())
        EdArquivo->setText(QFileInfo(dialogo.FileName).absolutePath() + u'/');
}

void TFoAssistGeracao::BotaoCancelarOnClick() {
    if (PaginaAtual != R::PgUF && PaginaAtual != R::PgPergunta) {
        const QString pergunta = PaginaAtual == R::PgGravacao
                                     ? TErro::FormataMensagem(305, QString())
                                     : QStringLiteral("Tem certeza de que deseja cancelar a gravação?");
        if (uiHooks().showMessage(pergunta, QStringLiteral("Cancelar"),
                                  UiHooks::ButtonsYesNo | UiHooks::IconQuestion) != 6)
            return;
    }
    m_verifica->Verificacao().SetInterrompida(true);
    m_parar = true;
    if (!m_verificando)
        CancelBtnClick();
}

bool ExecutaAssistenteGeracao(QString& nomeArquivo, TZorv& zorv, TColecaoZorv& colecao) {
    if (g_aberto)
        return false;
    QWidget* dono = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"Zorv2013") {
            dono = w;
            break;
        }
    bool imprimir = false;
    int resultado = 101;
    {
        TFoAssistGeracao form(dono, zorv, colecao);
        g_aberto = &form;
        if (form.exec() == QDialog::Accepted)
            imprimir = form.ImprimirRecibo();
        TArquivoIni ini = TArquivoIni::Programa();
        ini.GravaTexto(QStringLiteral("Geracao"), QStringLiteral("Disco"),
                       ini.LeTexto(QStringLiteral("Geracao"), QStringLiteral("Disco"), QStringLiteral("c")));
        (void)ini.Salva();
        nomeArquivo = form.ArquivoGerado();
        resultado = form.Resultado();
    }
    g_aberto = nullptr;
    return resultado == TArquivoZorv::Gravado && imprimir;
}

} // namespace zorv
