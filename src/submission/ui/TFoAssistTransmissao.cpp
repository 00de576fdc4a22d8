#include "submission/ui/TFoAssistTransmissao.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "model/UtilAmbiente.h"
#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"
#include "widgets/TEstadoNovo.h"
#include "shell/TPontosEntrada.h"
#include "widgets/CoresWindows.h"
#include "submission/TPesquisaDeclaracoes.h"
#include "submission/TRegrasAssistTransmissao.h"
#include "submission/ui/TFrPesquisaDeclaracoes.h"
#include "submission/ui/TFrResultTrans.h"
#include "widgets/TWKZFolderDialogBox.h"
#include "widgets/PaginasAssistente.h"

namespace zorv {

namespace {

using RegrasTransmissao = TRegrasAssistTransmissao;
constexpr int kAjudaTransmissao = 16000;

using paginas::pagina;
using paginas::rotulo;

QLabel* linkSitio(QWidget* pai) {
    auto* l = new QLabel(
        QStringLiteral("<a href=\"sitio\">%1</a>").arg(EnderecoSitioInternet().toHtmlEscaped()), pai);
    l->setObjectName(QStringLiteral("LbSite"));
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QObject::connect(l, &QLabel::linkActivated, l, [] { AbreSitioInternet(true); });
    return l;
}

} // namespace

TFoAssistTransmissao::TFoAssistTransmissao(QWidget* parent) : TFormAssistNovo(parent) {
    setObjectName(QStringLiteral("FoAssistTransmissao"));
    setWindowTitle(QStringLiteral("Transmissão de declaração"));
    resize(720, 480);
    using P = TPaginaAssistente::Passo;
    const auto selecionadas = [this] { return m_pesquisa->Pesquisa().QuantidadeSelecionada(); };
    DefinePaginas({
        {.Id = RegrasTransmissao::PgInicio,
         .Cria = [this] { return CriaPagina1(); },
         .Proximo =
             [this](int) {
                 SetCertificado(CkbCertificado->isChecked());
                 return P{RegrasTransmissao::ProximaDoInicio(Certificado())};
             },
         .Mostra =
             [this] {
                 setWindowTitle(QStringLiteral("Transmissão de declaração"));
                 HabilitaBotoes(true, false, true, false);
             },
         .PodeSair =
             [this] {
                 QString pasta = EdArquivo->text();
                 const bool ok = RegrasTransmissao::ValidaPasta(pasta);
                 EdArquivo->setText(pasta);
                 return ok;
             }},
        {.Id = RegrasTransmissao::PgPesquisa,
         .Cria = [this] { return CriaPagina2(); },
         .Proximo =
             [](int acao) {
                 return P{acao == TEstadoNovo::AcaoConcluir ? 0 : int(RegrasTransmissao::PgTransmissao)};
             },
         .Entra = [this] { Pesquisa(); },
         .Mostra = [=, this] { HabilitaBotoes(true, true, selecionadas() > 0, false); }},
        {.Id = RegrasTransmissao::PgTransmissao,
         .Cria = [this] { return CriaPagina3(); },
         .Proximo = [](int) { return P{0}; },
         .Entra =
             [this] {
                 m_resultado->Itens() = m_pesquisa->ArquivosSelecionados();
                 m_resultado->Transmite(m_certificado);
             },
         .Mostra = [=, this] { HabilitaBotoes(false, selecionadas() == 0, false, true); }},
        {.Id = RegrasTransmissao::PgCertificado,
         .Cria = [this] { return CriaPagina4(); },
         .Proximo = [](int) { return P{RegrasTransmissao::PgPesquisa}; },
         .Mostra = [this] { HabilitaBotoes(true, true, true, false); }},
    });
    SetContextoAjuda(kAjudaTransmissao);
    EdArquivo->setText(RegrasTransmissao::PastaPadrao());
    ExecutaEstado();
}

TFoAssistTransmissao::~TFoAssistTransmissao() = default;

QWidget* TFoAssistTransmissao::CriaPagina1() {
    QFrame* p = pagina(QStringLiteral("Panel1"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(24, 20, 24, 12);
    l->addWidget(
        rotulo(QStringLiteral("A transmissão da declaração é feita pelo programa Velonet, instalado à "
                              "parte deste programa. Caso ele não esteja instalado no seu computador, "
                              "faça a cópia do programa da página da Secretaria da Orvalesa do Brasil:"),
               p, QStringLiteral("Label1")));
    l->addWidget(linkSitio(p));
    l->addSpacing(16);
    CkbCertificado = new QCheckBox(QStringLiteral("Transmitir Utilizando Certificação Digital."), p);
    CkbCertificado->setObjectName(QStringLiteral("CkbCertificado"));
    l->addWidget(CkbCertificado);
    l->addStretch(1);
    return p;
}

QWidget* TFoAssistTransmissao::CriaPagina2() {
    QFrame* p = pagina(QStringLiteral("Panel2"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(6, 6, 6, 6);
    auto* painel = new QFrame(p);
    painel->setObjectName(QStringLiteral("Panel6"));
    auto* lp = new QHBoxLayout(painel);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(rotulo(QStringLiteral("Informe o local onde está a declaração:"), painel));
    EdArquivo = new QLineEdit(painel);
    EdArquivo->setObjectName(QStringLiteral("EdArquivo"));
    EdArquivo->setProperty("HelpContext", 11030);
    lp->addWidget(EdArquivo, 1);
    SpeedButton1 = new QPushButton(QStringLiteral("..."), painel);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFixedWidth(28);
    lp->addWidget(SpeedButton1);
    l->addWidget(painel);
    m_pesquisa = new TFrPesquisaDeclaracoes(p);
    m_pesquisa->setObjectName(QStringLiteral("FrPesquisaDeclaracoes"));
    l->addWidget(m_pesquisa, 1);
    connect(EdArquivo, &QLineEdit::textEdited, this, [this] { m_pastaMudou = true; });
    connect(EdArquivo, &QLineEdit::editingFinished, this, [this] {
        if (PaginaAtual == RegrasTransmissao::PgPesquisa)
            AtualizaPasta();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    m_pesquisa->SetAoMudarSelecao([this] { FrPesquisaDeclaracoesChangeSelection(); });
    return p;
}

QWidget* TFoAssistTransmissao::CriaPagina3() {
    QFrame* p = pagina(QStringLiteral("Panel3"));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(6, 6, 6, 6);
    m_resultado = new TFrResultTrans(p);
    l->addWidget(m_resultado, 1);
    return p;
}

QWidget* TFoAssistTransmissao::CriaPagina4() {
    return paginas::paginaImportante(
        QStringLiteral("Panel4"),
        QStringLiteral("Para transmitir a declaração com certificação digital, o certificado "
                       "deve estar instalado e acessível no computador no momento da "
                       "transmissão. O programa de transmissão pedirá que o certificado seja "
                       "escolhido para cada declaração enviada."));
}

void TFoAssistTransmissao::Pesquisa() {
    HabilitaVoltar(false);
    m_pesquisa->SetPasta(EdArquivo->text().trimmed());
    m_pesquisa->SetModoPesquisa(TPesquisaDeclaracoes::NaoTransmitidas);
    m_pesquisa->SetSomenteComRecibo(false);
    m_pesquisa->MostraRecibo(false);
    m_pesquisa->Inicia(&m_itensPesquisa);
    m_pastaMudou = false;
    const bool algum = m_pesquisa->Pesquisa().QuantidadeSelecionada() > 0;
    HabilitaAvancar(algum);
    HabilitaConcluir(false);
    if (m_pesquisa->DbgGeradas)
        m_pesquisa->DbgGeradas->setFocus();
    HabilitaVoltar(true);
}

void TFoAssistTransmissao::FrPesquisaDeclaracoesChangeSelection() {
    if (PaginaAtual == RegrasTransmissao::PgPesquisa)
        HabilitaAvancar(m_pesquisa->Pesquisa().QuantidadeSelecionada() > 0);
}

void TFoAssistTransmissao::SpeedButton1Click() {
    QString pasta;
    m_pastaMudou = TWKZFolderDialogBox::SelecionaPasta(EdArquivo->text().trimmed(), pasta);
    if (m_pastaMudou)
        EdArquivo->setText(pasta);
    AtualizaPasta();
}

void TFoAssistTransmissao::AtualizaPasta() {
    QString pasta = EdArquivo->text();
    if (RegrasTransmissao::TrocaPorPadrao(pasta)) {
        EdArquivo->setText(pasta);
        m_pastaMudou = true;
    }
    if (m_pastaMudou && RegrasTransmissao::PastaMudou(EdArquivo->text(), m_pesquisa->Pesquisa().Pasta))
        Pesquisa();
    m_pastaMudou = false;
}

QStringList TFoAssistTransmissao::ArquivosComRecibo() const {
    QStringList arquivos;
    for (const QString& item : m_resultado->Regras().Itens) {
        const QFileInfo dec(TRegrasResultTrans::Arquivo(item));
        if (!folders::findCaseInsensitive(dec.absolutePath(), dec.completeBaseName() + QStringLiteral(".REC"))
                 .isEmpty())
            arquivos.append(dec.absoluteFilePath());
    }
    return arquivos;
}

void TFoAssistTransmissao::Finaliza() {
    if (m_resultado->Transmitido() &&
        uiHooks().showMessage(QStringLiteral("Deseja imprimir o(s) recibo(s) de entrega?"),
                              QStringLiteral("Confirmação"),
                              UiHooks::ButtonsYesNo | UiHooks::IconQuestion) == 6) {
        const QStringList arquivos = ArquivosComRecibo();
        if (PontosEntrada().ImprimeRecibo && !arquivos.isEmpty())
            PontosEntrada().ImprimeRecibo(arquivos, false, QString());
    }
    m_pesquisa->LimpaSelecao();
    m_resultado->Finaliza();
}

void ExibeTransmissao() {
    QWidget* dono = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"Zorv2013") {
            dono = w;
            break;
        }
    TFoAssistTransmissao form(dono);
    form.exec();
    form.Finaliza();
}

} // namespace zorv
