#include "import/ui/TFoAssistImportacao2010.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

#include "import/TArquivoA.h"
#include "import/ui/PaginasImportacao.h"
#include "import/ui/TPainelConflito.h"
#include "model/TArquivoIni.h"
#include "model/TArquivoTexto.h"
#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "platform/hooks/IProgresso.h"
#include "platform/hooks/UiHooks.h"
#include "widgets/TEstadoNovo.h"
#include "widgets/PaletaEditor.h"
#include "widgets/UtilForm.h"
#include "widgets/TWKZOpenDialogBox.h"
#include "widgets/JanelaAberta.h"
#include "ui_TFoAssistImportacao2010.h"

namespace zorv {

namespace {

constexpr int kAjudaImportacao2010 = 11030;
const QString kSecao = paginas_importacao::Secao();

using Regras2010 = TRegrasAssistImportacao;

} // namespace

/// The run's gauge, line label and cancel request on the wizard's controls.
class TProgressoAssistente final : public IProgresso {
public:
    TProgressoAssistente(TAssistenteNovo& motor, QLabel* rotulo) : m_motor(motor), m_rotulo(rotulo) {}
    void Progresso(qint64 posicao, qint64 maximo) override {
        if (!m_gauge)
            return;
        m_gauge->setMaximum(100);
        m_gauge->setValue(maximo > 0 ? int(qMin<qint64>(posicao * 100 / maximo, 100)) : 0);
    }
    void Situacao(const QString& texto) override { m_rotulo->setText(texto); }
    bool CancelamentoPedido() const override { return m_motor.Cancelado; }
    QProgressBar* m_gauge = nullptr;

private:
    TAssistenteNovo& m_motor;
    QLabel* m_rotulo;
};

TFoAssistImportacao2010::TFoAssistImportacao2010(QWidget* parent, TColecaoZorv& colecao)
    : TFormAssistNovo(parent), m_ui(std::make_unique<Ui::TFoAssistImportacao2010>()), m_colecao(colecao) {
    // Made here, not among the members: the application's event filter sees the
    // dialog's events and reads the edits, which must be initialised by then.
    m_dialogo = std::make_unique<TWKZOpenDialogBox>(this);
    setObjectName(QStringLiteral("FoAssistImportacao2010"));
    setWindowTitle(QStringLiteral("Importação de arquivos"));
    // Wide enough for the four tabs of the conflict panel side by side.
    resize(800, 520);
    m_dialogo->InitialDir =
        TArquivoIni::Programa().LeTexto(kSecao, QStringLiteral("Diretorio"), DiretorioPrograma());

    // The pages are laid out in the form; the wizard's stack takes each one over.
    QStackedWidget paginas;
    LigaPaginas(paginas);
    using P = TPaginaAssistente::Passo;
    DefinePaginas({
        {.Id = PgArquivo,
         .Cria = [this] { return m_ui->Panel1; },
         .Proximo =
             [this](int acao) {
                 PreparaArquivo();
                 return P{PgDeclarante, acao == TEstadoNovo::AcaoConcluir};
             },
         .Mostra =
             [this] {
                 m_execucao.FechaArquivoAnalise();
                 HabilitaBotoes(true, false,
                                Regras2010::AvaliaNome(EdArquivo->text()).Aceito &&
                                    (m_versao != 0 || m_primeiraLinhaVazia),
                                false);
             },
         .PodeSair = [this] { return paginas_importacao::ArquivoLegivel(EdArquivo->text()); }},
        {.Id = PgDeclarante,
         .Cria = [this] { return m_ui->Panel4; },
         .Proximo =
             [this](int) {
                 if (m_execucao.Resultado().Cancelado)
                     return P{PgResumo};
                 if (NaturezaDivergente()) {
                     MostraErroEstabelecimento();
                     return P{PgDeclarante};
                 }
                 return P{PgAnalise, true};
             },
         .Entra = [this] { EntraDeclarante(); },
         .Mostra =
             [this] {
                 m_execucao.ReiniciaLog();
                 HabilitaBotoes(true, true, true, false);
             }},
        {.Id = PgAnalise,
         .Cria = [this] { return m_ui->PnAnalise; },
         .Proximo = [](int) { return P{PgResumo}; },
         .Entra = [this] { AnalisaEImporta(); },
         .Mostra = [this] { HabilitaBotoes(true, false, false, false); }},
        {.Id = PgResumo,
         .Cria = [this] { return m_ui->Panel7; },
         .Proximo = [](int) { return P{0}; },
         .Mostra = [this] { HabilitaBotoes(false, false, false, true); }},
    });
    m_progresso = std::make_unique<TProgressoAssistente>(Motor(), Label27);
    SetContextoAjuda(kAjudaImportacao2010);

    // Avançar and Cancelar while the conflict panel waits: the framework is
    // busy with the click that started the run, so they reach the panel here.
    for (const char* nome : {"btnNext", "SpeedBtnNext"})
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(nome)))
            connect(b, &QPushButton::clicked, this, [this] { BotaoAvancarPainel(); });
    connect(m_painel, &TPainelConflito::AvancarPermitido, this, [this](bool p) {
        if (m_painel->Aguardando())
            HabilitaAvancar(p);
    });
    connect(m_painel, &TPainelConflito::Espera, this, [this](bool aguardando) {
        m_pilhaAnalise->setCurrentWidget(aguardando ? static_cast<QWidget*>(m_painel) : Panel6);
        if (!aguardando)
            HabilitaAvancar(false);
    });
    ExecutaEstado();
}

TFoAssistImportacao2010::~TFoAssistImportacao2010() {
    m_painel->Encerra();
}

void TFoAssistImportacao2010::LigaPaginas(QStackedWidget& paginas) {
    m_ui->setupUi(&paginas);
    EdArquivo = m_ui->EdArquivo;
    SpeedButton1 = m_ui->SpeedButton1;
    bgAnaliseInicial = m_ui->bgAnaliseInicial;
    lbAnaliseInicial = m_ui->lbAnaliseInicial;
    m_declarante = {.Pagina = m_ui->Panel4,
                    .LAlteracaoDados = m_ui->LAlteracaoDados,
                    .LbNome = m_ui->LbNome,
                    .DENome = m_ui->DENome,
                    .CbAno = m_ui->CbAnoCalendario,
                    .PnNatureza = m_ui->PnNatureza,
                    .CbTipoDeclar = m_ui->CbTipoDeclar};
    // In the order of the indicators.
    m_paineis = {m_ui->pnlNotoriais,      m_ui->pnlPSE, m_ui->pnlFC, m_ui->pnlDepositario, m_ui->pnlRemessa,
                 m_ui->pnlSocioOstensivo, m_ui->pnlCopa};
    m_caixas = {m_ui->CBNotarial, m_ui->CBPlanoSaude,     m_ui->CBFundo, m_ui->CBDepositario,
                m_ui->CBRemessa,  m_ui->CBSocioOstensivo, m_ui->CBCopa};
    CBEspecial = m_ui->CBEspecial;
    PnTipoEvento = m_ui->PnTipoEvento;
    CbTipoEvento = m_ui->CbTipoEvento;
    pnlDataEvento = m_ui->pnlDataEvento;
    EdDataEvento = m_ui->EdDataEvento;
    m_pilhaAnalise = m_ui->PilhaAnalise;
    Panel6 = m_ui->Panel6;
    Panel11 = m_ui->Panel11;
    Gauge1 = m_ui->Gauge1;
    Gauge4 = m_ui->Gauge4;
    Label27 = m_ui->Label27;
    m_painel = m_ui->Panel13;
    lblMnsErro = m_ui->lblMnsErro;
    CheckMostrRel = m_ui->CheckMostrRel;

    QPalette erro = lbAnaliseInicial->palette();
    erro.setColor(QPalette::WindowText, paleta::TextoErro);
    lbAnaliseInicial->setPalette(erro);
    bgAnaliseInicial->hide();
    // The summary's lines are the rules' own, in their order.
    for (const Regras2010::TLinhaResumo& linha : Regras2010::Resumo(m_execucao.Resultado())) {
        auto* valor = new QLabel(QStringLiteral("0"), m_ui->Panel7);
        valor->setObjectName(QString::fromLatin1(NomeRotulo(linha.Qual)));
        m_ui->FormResumo->addRow(new QLabel(linha.Legenda, m_ui->Panel7), valor);
        m_contagens.append(valor);
    }
    MostraErros(false);

    EdArquivo->installEventFilter(this);
    connect(EdArquivo, &QLineEdit::textChanged, this, &TFoAssistImportacao2010::EdArquivoChange);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFoAssistImportacao2010::btLocalizarClick);
    for (QCheckBox* caixa : m_caixas)
        connect(caixa, &QCheckBox::clicked, this, [this] { CheckOpcoes(); });
    connect(m_declarante.CbAno, &QComboBox::activated, this, &TFoAssistImportacao2010::CbAnoCalendarioChange);
}

// ---- pages -------------------------------------------------------------------------------------

void TFoAssistImportacao2010::Encerra(bool ok) {
    if (!ok) {
        // Cancel or Esc before the summary: the run, if any, stops at its next
        // line, a waiting conflict keeps the stored item, and the entry answers
        // that nothing was imported. On the summary the import is done.
        if (m_fase != 0 || m_executando || PaginaAtual != PgResumo)
            m_execucao.Interrompe();
        if (m_painel->Aguardando()) {
            m_pilhaAnalise->setCurrentWidget(Panel11);
            m_painel->Encerra();
        }
        if (!m_executando)
            m_execucao.DefineVersao(0);
    }
    TFormAssistNovo::Encerra(ok);
}

bool TFoAssistImportacao2010::eventFilter(QObject* objeto, QEvent* evento) {
    // Enter in the empty file edit searches for the file; with a name it is Avançar.
    if (objeto == EdArquivo && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && EdArquivo->text().isEmpty()) {
            btLocalizarClick();
            return true;
        }
    }
    return TFormAssistNovo::eventFilter(objeto, evento);
}

void TFoAssistImportacao2010::BotaoAvancarPainel() {
    if (m_painel->Aguardando())
        m_painel->Confirma();
}

// ---- file page ---------------------------------------------------------------------------------

void TFoAssistImportacao2010::EdArquivoChange(const QString& texto) {
    bgAnaliseInicial->hide();
    m_versao = 0;
    m_primeiraLinhaVazia = false;
    const Regras2010::TAvaliacaoNome a = Regras2010::AvaliaNome(texto);
    if (a.Mensagem != Msg::SemErro)
        TErro::ExibeMensagem(TErro::FormataMensagem(a.Mensagem, texto), TErro::Erro, TErro::BotaoOk, 0);
    if (!a.Aceito) {
        HabilitaAvancar(false);
        return;
    }
    m_arquivo = texto;
    TArquivoIni ini = TArquivoIni::Programa();
    ini.GravaInteiro(kSecao, QStringLiteral("Mascara"), m_dialogo->FilterIndex);
    (void)ini.Salva();
    HabilitaAvancar(true);
    ReconheceLeiaute();
}

void TFoAssistImportacao2010::btLocalizarClick() {
    bgAnaliseInicial->hide();
    HabilitaAvancar(false);
    m_dialogo->FileName.clear();
    EdArquivo->clear();
    m_dialogo->Filter = QStringLiteral("Zorv original (*.dec)");
    if (m_dialogo->InitialDir.isEmpty())
        m_dialogo->InitialDir = DiretorioPrograma();
    m_dialogo->FilterIndex = TArquivoIni::Programa().LeInteiro(kSecao, QStringLiteral("Mascara"), 0);
    if (!m_dialogo->Execute())
        return;
    EdArquivo->setText(m_dialogo->FileName);
    m_arquivo = m_dialogo->FileName;
    m_diretorioEscolhido = QFileInfo(m_dialogo->FileName).absolutePath();
    TArquivoIni ini = TArquivoIni::Programa();
    ini.GravaInteiro(kSecao, QStringLiteral("Mascara"), m_dialogo->FilterIndex);
    (void)ini.Salva();
    ReconheceLeiaute();
}

void TFoAssistImportacao2010::ReconheceLeiaute() {
    const QString linha = TArquivoA::PrimeiraLinha(m_arquivo);
    if (linha.isEmpty()) {
        m_primeiraLinhaVazia = true;
        bgAnaliseInicial->hide();
        return;
    }
    m_primeiraLinhaVazia = false;
    m_versao = Regras2010::VersaoLeiaute(linha);
    m_execucao.DefineVersao(m_versao);
    if (m_versao != 0) {
        bgAnaliseInicial->hide();
        HabilitaAvancar(true);
    } else {
        lbAnaliseInicial->setText(Regras2010::AvisoLeiauteInvalido());
        bgAnaliseInicial->show();
        HabilitaAvancar(false);
    }
}

void TFoAssistImportacao2010::PreparaArquivo() {
    m_arquivo = EdArquivo->text().trimmed();
    if (m_zorv) {
        m_zorv->Limpa();
        m_zorv->GetContribuinte().SetTipo(0);
    }
}

// ---- declarant page ----------------------------------------------------------------------------

void TFoAssistImportacao2010::EntraDeclarante() {
    m_executando = true;
    m_preenchendo = true;
    m_zorv = std::make_unique<TZorv>();
    m_fase = 1;
    m_execucao.DefineVersao(m_versao);
    m_progresso->m_gauge = Gauge1;
    if (m_execucao.PreAnalisa(m_arquivo, m_progresso.get(), *m_painel).Parado) {
        MostraResumo();
        m_execucao.EncerraAnalise();
        m_fase = 0;
        MostraErros(true);
        m_execucao.Interrompe();
        m_executando = false;
        m_preenchendo = false;
        Motor().Repetir = true;
        return;
    }
    TDeclaranteImportacao& d = m_execucao.Declarante();
    d.DeclaracaoExistente = LocalizaDeclaracao(d.AnoCalendario, d.SituacaoEspecial);
    if (m_recusada) {
        // The declaration's file was refused (said once): no import into it.
        m_execucao.EncerraAnalise();
        m_fase = 0;
        m_execucao.Interrompe();
        m_executando = false;
        m_preenchendo = false;
        Motor().Repetir = true;
        return;
    }
    m_estabelecimento =
        !d.DeclaracaoExistente && Regras2010::NaturezaDivergenteEstabelecimento(m_colecao, *m_zorv);
    PreencheDadosDeclarante();
    if (d.DeclaracaoExistente && m_zorv->GetTipo() == u"O" && d.Retificadora)
        TErro::ExibeMensagem(TErro::FormataMensagem(d.TipoDeclarante == 1
                                                        ? Msg::RetificadoraIntegralPessoaFisica
                                                        : Msg::RetificadoraIntegralPessoaJuridica,
                                                    {}),
                             TErro::Aviso, TErro::BotaoOk, 0);
    HabilitaAvancar(true);
    m_executando = false;
}

bool TFoAssistImportacao2010::LocalizaDeclaracao(const QString& ano, bool especial) {
    if (m_zorv->GetErros())
        m_zorv->GetErros()->Limpa();
    const TDeclaranteImportacao& d = m_execucao.Declarante();
    m_zorv->GetContribuinte().SetTipo(d.TipoDeclarante);
    m_zorv->GetContribuinte().AtribuiNi(d.NiDeclarante);
    m_zorv->SetAnoCalendarioRegistrandoErro(ano);
    try {
        m_zorv->SetSituacaoEspecial(especial ? 1 : 0);
    } catch (const TErro&) {
        // A normal declaration of the program's own year: the flag stays off.
    }
    m_zorv->SetZorvDk({});
    m_recusada = false;
    return Regras2010::RelocalizaDeclaracao(m_colecao, *m_zorv, &m_recusada);
}

void TFoAssistImportacao2010::PreencheDadosDeclarante() {
    m_preenchendo = true;
    TDeclaranteImportacao& d = m_execucao.Declarante();
    const bool existe = d.DeclaracaoExistente;
    const Regras2010::TListaAnos anos = Regras2010::AnosCalendario(d.AnoCalendario, d.SituacaoEspecial);
    m_declarante.CbAno->clear();
    m_declarante.CbAno->addItems(anos.Itens);
    m_declarante.CbAno->setCurrentIndex(anos.Selecionado);
    m_declarante.CbAno->setVisible(true);
    m_declarante.CbAno->setEnabled(!existe);
    m_declarante.LAlteracaoDados->setText(Regras2010::Cabecalho(existe));
    if (existe) {
        d.IndicadorFundo = m_zorv->GetAdministradoraFundos() != 0;
        d.IndicadorProcesso = m_zorv->GetDepositarioJudicial() != 0;
        d.IndicadorExterior = m_zorv->Remessa != 0;
        d.IndicadorSocioOstensivo = m_zorv->GetSocioOstensivo() != 0;
        d.IndicadorNotarial = m_zorv->GetServicoNotarial() != 0;
        d.IndicadorPlanoSaude = m_zorv->GetPlanoSaude() != 0;
        d.IndicadorCopa = m_zorv->GetCopa() != 0;
    }
    // A stored declaration keeps its own declarant data: the page shows what stays, not the file's.
    if (existe) {
        m_declarante.DENome->setText(m_zorv->GetContribuinte().Nome.GetTexto());
    } else {
        m_declarante.DENome->setText(d.NomeDeclarante);
        m_zorv->SetCodigoNaturezaRegistrandoErro(quint8(d.NaturezaDeclarante));
    }
    PreencheComboNatureza(m_declarante.CbTipoDeclar, *m_zorv);
    m_declarante.DENome->setEnabled(false);
    m_declarante.CbTipoDeclar->setEnabled(false);
    PnTipoEvento->hide();
    pnlDataEvento->hide();
    const bool pf = d.TipoDeclarante == 1;
    m_declarante.LbNome->setText(pf ? QStringLiteral("Nome") : QStringLiteral("Nome Empresarial"));
    if (d.SituacaoEspecial && d.DataEvento.isValid()) {
        if (pf) {
            PnTipoEvento->show();
            CbTipoEvento->setCurrentIndex(
                d.TipoEvento >= 0 && d.TipoEvento < CbTipoEvento->count() ? d.TipoEvento : -1);
            CbTipoEvento->setEnabled(false);
        }
        pnlDataEvento->show();
        EdDataEvento->setDate(d.DataEvento);
        EdDataEvento->setEnabled(false);
    }
    CBEspecial->setChecked(d.SituacaoEspecial);
    if (pf && !d.IndicadorNotarial)
        d.IndicadorPlanoSaude = false;
    const auto valores = Regras2010::IndicadoresDe(d);
    const auto visiveis = Regras2010::PaineisVisiveis(m_zorv->GetNatureza());
    for (int i = 0; i < Regras2010::Indicadores; ++i) {
        m_caixas[i]->setChecked(valores[i]);
        m_caixas[i]->setEnabled(!existe);
        m_paineis[i]->setVisible(visiveis[i]);
    }
    m_caixas[Regras2010::PlanoSaude]->setEnabled(Regras2010::PlanoSaudeHabilitado(
        d.TipoDeclarante, m_caixas[Regras2010::Notarial]->isChecked(), !existe));
    m_preenchendo = false;
}

void TFoAssistImportacao2010::CbAnoCalendarioChange(int indice) {
    const QString ano = m_declarante.CbAno->itemText(indice);
    m_zorv->SetAnoCalendario(ano);
    TDeclaranteImportacao& d = m_execucao.Declarante();
    if (m_execucao.ZorvImportado())
        m_execucao.ZorvImportado()->SetAnoCalendario(m_zorv->GetAnoCalendario());
    if (ano == d.AnoCalendario)
        return;
    m_estabelecimento = Regras2010::NaturezaDivergenteEstabelecimento(m_colecao, *m_zorv);
    const bool segundo = indice == 1;
    const auto aplica = [&](bool existe) {
        d.DeclaracaoExistente = existe;
        d.SituacaoEspecial = segundo;
        d.AnoCalendario = ano;
        d.ChaveBanco = d.NiDeclarante + ano;
    };
    const bool existe = LocalizaDeclaracao(ano, segundo);
    // A refused file keeps the year chosen before.
    if (m_recusada)
        return;
    if (existe) {
        if (uiHooks().confirm(TErro::FormataMensagem(Msg::JaExisteZorvNoAno, {}),
                              QStringLiteral("Alterar ano-calendário")))
            aplica(true);
    } else {
        aplica(false);
    }
    PreencheDadosDeclarante();
}

void TFoAssistImportacao2010::CheckOpcoes() {
    if (m_preenchendo)
        return;
    std::array<bool, Regras2010::Indicadores> caixas{};
    TDeclaranteImportacao& d = m_execucao.Declarante();
    if (d.TipoDeclarante == 1 && !m_caixas[Regras2010::Notarial]->isChecked())
        m_caixas[Regras2010::PlanoSaude]->setChecked(false);
    m_caixas[Regras2010::PlanoSaude]->setEnabled(Regras2010::PlanoSaudeHabilitado(
        d.TipoDeclarante, m_caixas[Regras2010::Notarial]->isChecked(), true));
    for (int i = 0; i < Regras2010::Indicadores; ++i)
        caixas[i] = m_caixas[i]->isChecked();
    Regras2010::AtribuiIndicadores(d, caixas);
    if (m_execucao.ZorvImportado())
        m_execucao.ZorvImportado()->SetCopa(d.IndicadorCopa ? 1 : 0);
}

void TFoAssistImportacao2010::MostraErroEstabelecimento() {
    m_zorv->GetContribuinte().AtribuiNi(m_execucao.Declarante().NiDeclarante);
    TErro::ExibeMensagem(
        TErro::FormataMensagem(Msg::MaisDeUmaDeclaracaoMesmoCnpj, m_zorv->GetContribuinte().GetNiFormatado()),
        TErro::Erro, TErro::BotaoOk, 0);
}

// ---- analysis and import -----------------------------------------------------------------------

void TFoAssistImportacao2010::FechaAnalise() {
    m_execucao.EncerraAnalise();
    m_fase = 0;
}

void TFoAssistImportacao2010::AnalisaEImporta() {
    m_executando = true;
    if (!m_execucao.AnaliseAberta()) {
        m_executando = false;
        return;
    }
    const TResultadoImportacao& r = m_execucao.Analisa();
    if (r.Parado || r.Cancelado) {
        if (r.Cancelado && m_fase == 1)
            m_execucao.ZeraContadoresImportacao();
        FechaAnalise();
        MostraErros(true);
        MostraResumo();
        m_executando = false;
        return;
    }
    m_execucao.PreparaImportacao();
    m_fase = 2;
    bool aberto = false;
    if (r.Concluido) {
        m_progresso->m_gauge = Gauge4;
        aberto = m_execucao.AbreImportacao(m_arquivo, m_progresso.get());
        if (aberto) {
            bool segue = true;
            if (r.RraDuplicado())
                segue = uiHooks().confirm(
                    QStringLiteral(
                        "Já constam informações de Rendimentos Recebidos Acumuladamente - RRA na base "
                        "de dados. O programa gerador não verifica a duplicidade desses registros.\r\r"
                        "Deseja continuar?"),
                    QStringLiteral("Aviso de Importação de RRA"));
            uiHooks().pumpEvents();
            if (!segue) {
                // As the user's Cancelar, while the run is still in its import phase.
                CancelBtnClick();
                m_execucao.EncerraImportacao(true);
                m_fase = 0;
                m_executando = false;
                return;
            }
            m_execucao.Importa();
            MostraResumo();
            MostraErros(Regras2010::MostraErros(r));
        }
    }
    m_execucao.EncerraImportacao(aberto);
    m_fase = 0;
    m_executando = false;
}

void TFoAssistImportacao2010::MostraResumo() {
    const auto linhas = Regras2010::Resumo(m_execucao.Resultado());
    for (std::size_t i = 0; i < linhas.size(); ++i)
        m_contagens[int(i)]->setText(QString::number(linhas[i].Valor));
}

void TFoAssistImportacao2010::MostraErros(bool mostra) {
    lblMnsErro->setText(Regras2010::MensagemErros(m_execucao.Resultado()));
    lblMnsErro->setVisible(mostra);
    CheckMostrRel->setVisible(mostra);
    CheckMostrRel->setEnabled(mostra);
    CheckMostrRel->setChecked(mostra);
}

bool TFoAssistImportacao2010::MostrarRelatorio() const {
    return !CheckMostrRel->isHidden() && CheckMostrRel->isChecked();
}

// ---- entry -------------------------------------------------------------------------------------

bool ExecutaAssistenteImportacao(QString& nomeLog, TColecaoZorv& colecao, bool& mostrarRelatorio,
                                 int& quantidade, TFimImportacao& fim) {
    mostrarRelatorio = false;
    if (JanelaAberta<TFoAssistImportacao2010>())
        return false;
    const QString log = nomeLog;
    QWidget* dono = paginas_importacao::JanelaPrincipal();
    bool resultado = false;
    {
        TFoAssistImportacao2010 form(dono, colecao);
        form.exec();
        paginas_importacao::GravaDiretorio(form.DiretorioEscolhido());
        TExecucaoImportacao& execucao = form.Execucao();
        quantidade = Regras2010::Quantidade(execucao.Resultado());
        resultado = Regras2010::Resultado(execucao.Resultado());
        mostrarRelatorio = form.MostrarRelatorio();
        execucao.Encerra();
        fim = execucao.Fim();
    }
    nomeLog = log;
    return resultado;
}

const char* TFoAssistImportacao2010::NomeRotulo(TRegrasAssistImportacao::Contagem contagem) {
    using C = TRegrasAssistImportacao::Contagem;
    switch (contagem) {
    case C::Operadoras:
        return "lbOperadora";
    case C::TitularesDependentesAdicionados:
        return "lbtdAdicionados";
    case C::TitularesDependentesRejeitados:
        return "lbtdrejeitados";
    case C::BeneficiariosAdicionados:
        return "LbTotBenefAdic";
    case C::BeneficiariosSubstituidos:
        return "LbTotBenefSubs";
    case C::BeneficiariosConsolidados:
        return "LbTotBenefConsol";
    case C::BeneficiariosMantidos:
        return "LbTotBenefMant";
    case C::BeneficiariosRejeitados:
        return "LbDescartados";
    case C::RegistrosRejeitados:
        return "LbTotRej";
    case C::Fundos:
        return "LbAnexosAdic";
    case C::ProcessosTrabalho:
        return "LbAdvAdic";
    case C::ProcessosFederal:
        return "LbJustFederal";
    case C::ProcessosEstadual:
        return "LbJustEstadual";
    case C::RraDeclarante:
        return "lbRRADec";
    case C::RraProcesso:
        return "lbRRAProc";
    case C::Remessas:
        return "lbRem";
    case C::Erros:
        return "lbErros";
    case C::Avisos:
        return "LbAvisos";
    }
    return "";
}

} // namespace zorv
