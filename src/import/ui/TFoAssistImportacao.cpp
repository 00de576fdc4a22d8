/*
 * Runs a wizard that takes a declaration file, decompresses it if needed, reads its header, lets
 * the user settle the declarant, previews some records, imports and shows a summary. The
 * constructor describes each page by callbacks for its entry, its buttons and its next step. The
 * pages work on one declaration, m_zorv, and on m_arquivo, the file being read; m_existe tells
 * them whether the collection already holds that declaration. PreparaArquivo must clear m_zorv
 * before EntraDeclarante fills it from the header. ExecutaAssistenteImportacaoAntigo shows the
 * form modally and collects its results after it closes.
 */
#include "import/ui/TFoAssistImportacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "import/TRegrasAssistImportacaoAntigo.h"
#include "import/ui/PaginasImportacao.h"
#include "import/ui/TZorvGridImpDecl.h"
#include "model/TArquivoIni.h"
#include "model/TArquivoTexto.h"
#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TNatureza.h"
#include "model/TNaturezas.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "platform/hooks/UiHooks.h"
#include "widgets/TEstadoNovo.h"
#include "widgets/UtilForm.h"
#include "widgets/TWKZOpenDialogBox.h"
#include "submission/TArquivoZorv.h"
#include "model/CodecNi.h"
#include "widgets/JanelaAberta.h"
#include "ui_TFoAssistImportacao.h"

namespace zorv {

namespace {

constexpr int kContextoAjuda = 11030;
using R = TRegrasAssistImportacaoAntigo;
using F = TFoAssistImportacao;

// The summary lists the warnings before the funds and processes.
constexpr F::Contador kOrdemResumo[] = {
    F::Adicionados,         F::Substituidos, F::Consolidados, F::Rejeitados,
    F::RegistrosRejeitados, F::Avisos,       F::Fundos,       F::Processos};

} // namespace

TFoAssistImportacao::TFoAssistImportacao(QWidget* parent, TColecaoZorv& colecao, QString& nomeLog)
    : TFormAssist(parent), m_ui(std::make_unique<Ui::TFoAssistImportacao>()), m_colecao(colecao),
      m_nomeLog(nomeLog), m_erros(std::make_unique<TErros>(false)), m_zorv(std::make_unique<TZorv>()),
      m_dialogo(std::make_unique<TWKZOpenDialogBox>(this)) {
    setObjectName(QStringLiteral("FoAssistImportacao"));
    setWindowTitle(QStringLiteral("Assistente de análise/importação de arquivos"));
    resize(720, 480);
    // The setters whose names end in RegistrandoErro report here instead of throwing;
    // EntraDeclarante reads the count to learn whether the year was refused.
    m_zorv->SetErros(m_erros.get());
    m_dialogo->InitialDir = TArquivoIni::Programa().LeTexto(paginas_importacao::Secao(),
                                                            QStringLiteral("Diretorio"), DiretorioPrograma());
    // The pages are laid out in the form; the wizard's stack takes each one over.
    QStackedWidget paginas;
    // This stack lives only as long as the constructor and would delete its children with it, so
    // the pages must have been given another parent by then.
    LigaPaginas(paginas);
    using P = TPaginaAssistente::Passo;
    // Tells the finish action from the others; the pages up to the declarant's hand it on as the
    // second value of their step.
    const auto concluir = [](int acao) { return acao == TEstadoNovo::AcaoConcluir; };
    // The pages after the file's move the focus to the first button on.
    const auto botoes = [this](bool voltar, bool avancar, bool ok, bool cancelar, bool fechar = false) {
        return [=, this] {
            Botoes(voltar, avancar, ok, cancelar, fechar);
            // The order is the preference: with everything on, the focus goes to the forward
            // button; on the summary page only BtnOK is on and gets it; during the import only
            // CancelBtn is left.
            for (QPushButton* b : {BtnAvancar, BtnOK, BtnRetornar, CancelBtn})
                if (b->isEnabled()) {
                    b->setFocus();
                    break;
                }
        };
    };
    DefinePaginas({
        {.Id = EsIntroducao,
         .Cria = [this] { return m_ui->Panel1; },
         .Proximo =
             [=](int acao) {
                 return P{EsArquivo, concluir(acao)};
             },
         .Mostra = [this] { Botoes(false, true, false, true); }},
        {.Id = EsArquivo,
         .Cria = [this] { return m_ui->Panel2; },
         .Proximo =
             [=, this](int acao) {
                 // PreparaArquivo classifies the file, so it has to run before Gravado is asked. A
                 // recorded file goes through decompression first; a plain text goes straight to
                 // the declarant page.
                 PreparaArquivo();
                 return P{Gravado() ? EsDescompressao : EsDeclarante, Gravado() || concluir(acao)};
             },
         .Mostra =
             [this] {
                 // The name is judged again each time the page is shown, so coming back to it with
                 // a valid name leaves the way forward open.
                 const bool aceito = R::AvaliaNome(EdArquivo->text()).Aceito;
                 Botoes(true, aceito, aceito, true);
                 BitBtn1->setFocus();
             },
         .PodeSair = [this] { return paginas_importacao::ArquivoLegivel(EdArquivo->text()); }},
        {.Id = EsDescompressao,
         .Cria = [this] { return m_ui->Panel3; },
         .Proximo =
             [=, this](int acao) {
                 // The error page has no entry callback of its own, so its text must be set here,
                 // before the step to it is returned.
                 if (ResultadoDescompressao() == compressao::Concluido)
                     return P{EsDeclarante, concluir(acao)};
                 SetErro(R::TextoDescompressao(ResultadoDescompressao()));
                 return P{EsErro, concluir(acao)};
             },
         .Entra = [this] { Descomprime(); },
         .Mostra = botoes(true, true, true, true)},
        {.Id = EsDeclarante,
         .Cria = [this] { return m_ui->Panel4; },
         .Proximo =
             [=, this](int acao) {
                 // A refusal by SaiDeclarante names this same page as the next one, which keeps
                 // the user on it. The field checks of DeclaranteValido are separate and decide
                 // whether the page may be left.
                 return P{SaiDeclarante() ? EsAmostra : EsDeclarante, concluir(acao)};
             },
         .Entra = [this] { EntraDeclarante(); },
         .Mostra = botoes(true, true, true, true),
         .PodeSair = [this] { return DeclaranteValido(); }},
        {.Id = EsAmostra,
         .Cria = [this] { return m_ui->Panel5; },
         .Proximo =
             [](int) {
                 return P{EsImportacao, true};
             },
         .Entra = [this] { EntraAmostra(); },
         .Mostra = botoes(true, true, true, true)},
        {.Id = EsImportacao,
         .Cria = [this] { return m_ui->Panel6; },
         .Proximo =
             [this](int) {
                 // Zero is success. Another value is a message number, turned into its text for
                 // the error page.
                 if (ResultadoImportacao() == 0)
                     return P{EsResumo};
                 SetErro(TErro::TextoMensagem(quint16(ResultadoImportacao())));
                 return P{EsErro};
             },
         .Entra = [this] { Importa(); },
         .Mostra = botoes(false, false, false, true)},
        {.Id = EsResumo,
         .Cria = [this] { return m_ui->Panel7; },
         .Proximo = [](int) { return P{0}; },
         .Entra = [this] { MostraResumo(); },
         .Mostra = botoes(false, false, true, false, true)},
        {.Id = EsErro,
         .Cria = [this] { return m_ui->Panel12; },
         .Proximo = [](int) { return P{0}; },
         .Mostra = botoes(false, false, true, true, true)},
    });
    SetContextoAjuda(kContextoAjuda);
    for (QPushButton* b : {CancelBtn, BtnOK, BtnRetornar, BtnAvancar})
        b->setProperty("HelpContext", kContextoAjuda);
    // Comes last because the callbacks it may run use the controls and the page table set up
    // above.
    ExecutaEstado();
}

TFoAssistImportacao::~TFoAssistImportacao() = default;

// ---- pages -------------------------------------------------------------------------------------

void TFoAssistImportacao::LigaPaginas(QStackedWidget& paginas) {
    m_ui->setupUi(&paginas);
    EdArquivo = m_ui->EdArquivo;
    BitBtn1 = m_ui->BitBtn1;
    Gauge3 = m_ui->Gauge3;
    m_declarante = {.Pagina = m_ui->Panel4,
                    .LAlteracaoDados = m_ui->LAlteracaoDados,
                    .LbNome = m_ui->LbNome,
                    .DENome = m_ui->DENome,
                    .CbAno = m_ui->CbAnoRet,
                    .PnNatureza = m_ui->PnNatureza,
                    .CbTipoDeclar = m_ui->CbTipoDeclar};
    RBAdSim = m_ui->RBAdSim;
    RbAdNao = m_ui->RbAdNao;
    RBNatSim = m_ui->RBNatSim;
    RBNatNao = m_ui->RBNatNao;
    grdImpDecl = m_ui->grdImpDecl;
    Gauge10 = m_ui->Gauge10;
    Label20 = m_ui->Label20;
    // Importa indexes this table by Contador, so the labels must follow that enumeration. The
    // first slot has no label: its counter must stay out of kOrdemResumo, whose labels are written
    // without a null test.
    m_rotulos = {nullptr,
                 m_ui->LbAdicionados,
                 m_ui->LbSubstituidos,
                 m_ui->LbConsolidados,
                 m_ui->LbRejeitados,
                 m_ui->LbRegRejeitados,
                 m_ui->LbFundos,
                 m_ui->LbProcessos,
                 m_ui->LbAvisos};
    lblMnsErro = m_ui->lblMnsErro;
    CheckMostrRel = m_ui->CheckMostrRel;
    LErro = m_ui->LErro;
    // Both stay hidden until MostraResumo finds errors to show, and MostrarRelatorio takes a
    // hidden box as a no.
    lblMnsErro->hide();
    CheckMostrRel->hide();

    connect(EdArquivo, &QLineEdit::textChanged, this, &TFoAssistImportacao::EdArquivoChange);
    connect(BitBtn1, &QPushButton::clicked, this, &TFoAssistImportacao::BitBtn1Click);
    // activated is emitted for a choice by the user, not for setCurrentIndex, so filling the
    // combos does not run these handlers. The clicked signals of the radio buttons likewise ignore
    // setChecked, so showing a stored answer does not write it back.
    connect(m_declarante.CbAno, &QComboBox::activated, this, &TFoAssistImportacao::CbAnoRetChange);
    connect(m_declarante.CbTipoDeclar, &QComboBox::activated, this, &TFoAssistImportacao::CbTipoDeclarChange);
    connect(RBAdSim, &QRadioButton::clicked, this, [this] { m_zorv->SetDepositarioJudicial(1); });
    connect(RbAdNao, &QRadioButton::clicked, this, [this] { m_zorv->SetDepositarioJudicial(0); });
    connect(RBNatSim, &QRadioButton::clicked, this, [this] { m_zorv->SetAdministradoraFundos(1); });
    connect(RBNatNao, &QRadioButton::clicked, this, [this] { m_zorv->SetAdministradoraFundos(0); });
}

void TFoAssistImportacao::Botoes(bool voltar, bool avancar, bool concluir, bool cancelar, bool fechar) {
    BtnRetornar->setEnabled(voltar);
    BtnAvancar->setEnabled(avancar);
    BtnOK->setEnabled(concluir);
    CancelBtn->setEnabled(cancelar);
    BtnOK->setText(fechar ? QStringLiteral("&Fechar") : QStringLiteral("C&oncluir"));
}

bool TFoAssistImportacao::DeclaranteValido() {
    // Returns false whatever the message, so that a failed check can show its text and leave in
    // one statement.
    const auto informa = [](Msg codigo, const QString& args) {
        TErro::ExibeMensagem(TErro::FormataMensagem(codigo, args), TErro::Informacao, TErro::BotaoOk, 0);
        return false;
    };
    const Msg erro =
        R::ValidaDeclarante(m_declarante.DENome->text(), m_declarante.CbAno->currentText(),
                            m_declarante.CbTipoDeclar->currentIndex() >= 0,
                            m_declarante.PnNatureza->isEnabled(), m_declarante.CbTipoDeclar->currentText());
    if (erro != Msg::SemErro)
        return informa(erro, erro == Msg::NomeInvalido ? m_declarante.DENome->text() : QString());
    // ValidaNome works on a copy, which leaves the text in the field, and in the message, as the
    // user typed it.
    QString nome = m_declarante.DENome->text();
    if (const Msg r = TNomeContribuinte::ValidaNome(nome, m_zorv->GetContribuinte().GetTipo(), false);
        r != Msg::SemErro)
        return informa(r, m_declarante.DENome->text());
    // Concerns nature 7 only, and only while the fund question is open: with both buttons enabled
    // and neither checked, the page cannot be left.
    if (RBNatSim->isEnabled() && RBNatNao->isEnabled() && !RBNatSim->isChecked() && !RBNatNao->isChecked() &&
        m_zorv->GetCodigoNatureza() == 7) {
        TErro::ExibeMensagem(TErro::FormataMensagem(Msg::ArquivoForaDoLeiaute, {}), TErro::Erro,
                             TErro::BotaoOk, 0);
        return false;
    }
    return true;
}

// Descomprime lets events through while it works, so this click can arrive in the middle of a
// decompression. That one is told to stop before the form handles the cancel.
void TFoAssistImportacao::BotaoCancelarOnClick() {
    m_compressao.CancelarCompressao();
    CancelBtnClick();
}

// ---- file page ---------------------------------------------------------------------------------

void TFoAssistImportacao::EdArquivoChange(const QString& texto) {
    // Runs for every change of the text, typed or set by BitBtn1Click, so the buttons follow the
    // name at once.
    const TRegrasAssistImportacao::TAvaliacaoNome a = R::AvaliaNome(texto);
    if (a.Mensagem != Msg::SemErro)
        TErro::ExibeMensagem(TErro::FormataMensagem(a.Mensagem, texto), TErro::Erro, TErro::BotaoOk, 0);
    BtnAvancar->setEnabled(a.Aceito);
    BtnOK->setEnabled(a.Aceito);
}

void TFoAssistImportacao::BitBtn1Click() {
    m_dialogo->Filter = QStringLiteral(
        "Arquivo texto (*.txt)|*.txt|Zorv original (*.dec;*.d10;*.d00;*.d90;*.rfo)|*.dec;*.d10;"
        "*.d00;*.d90;*.rfo |Zorv retificadora (*.d21;*.d11;*.d01;*.d91;*.rfr;*.dec)|*.d21;*.d11;"
        "*.d01;*.d91;*.rfr;*.dec|Todos arquivos (*.*)|*.*");
    if (m_dialogo->InitialDir.isEmpty())
        m_dialogo->InitialDir = DiretorioPrograma();
    m_dialogo->FilterIndex =
        TArquivoIni::Programa().LeInteiro(paginas_importacao::Secao(), QStringLiteral("Mascara"), 0);
    // A cancelled dialog leaves the file name, the chosen folder and the stored filter as they
    // were.
    if (!m_dialogo->Execute())
        return;
    // Setting the text runs EdArquivoChange before the next line, so the test of BtnAvancar at the
    // end already reflects the new name.
    EdArquivo->setText(m_dialogo->FileName);
    // Only remembered here; it is written to the settings once the form has closed. It stays empty
    // when the name was typed by hand.
    m_diretorioEscolhido = QFileInfo(m_dialogo->FileName).absolutePath();
    TArquivoIni ini = TArquivoIni::Programa();
    ini.GravaInteiro(paginas_importacao::Secao(), QStringLiteral("Mascara"), m_dialogo->FilterIndex);
    (void)ini.Salva();
    if (BtnAvancar->isEnabled())
        BtnAvancar->setFocus();
}

// Leaving the file page starts over with an empty declaration, so nothing of a file chosen earlier
// survives a return to this page. Type 0 stands for not yet known; the header or, failing that,
// Importa sets it.
void TFoAssistImportacao::PreparaArquivo() {
    m_zorv->Limpa();
    m_zorv->GetContribuinte().SetTipo(0);
    m_arquivo = EdArquivo->text().trimmed();
    TArquivoIni ini = TArquivoIni::Programa();
    ini.GravaTexto(paginas_importacao::Secao(), QStringLiteral("ArqImporta"), m_arquivo);
    (void)ini.Salva();
    const R::TTipoArquivo tipo = R::TipoArquivo(m_arquivo);
    m_tipo.Gravado = tipo.Gravado;
    m_tipo.Marcador = tipo.Marcador;
}

void TFoAssistImportacao::Descomprime() {
    // Only the cancel button stays on, because the events pumped below would otherwise let the
    // user change pages during the work.
    Botoes(false, false, false, true);
    Gauge3->setValue(0);
    const QString pasta = RemoveBarraFinal(DiretorioDados());
    m_descompressao = m_compressao.DescomprimirZorv(m_arquivo, pasta, [this](int percentual) {
        Gauge3->setValue(percentual);
        uiHooks().pumpEvents();
    });
    // From here on the pages read the extracted text instead of the recorded file. Leaving the
    // file page again puts the chosen name back.
    m_arquivo = pasta + QStringLiteral("/declar.txt");
}

void TFoAssistImportacao::SetErro(const QString& texto) {
    LErro->setText(texto);
}

// ---- declarant page ----------------------------------------------------------------------------

void TFoAssistImportacao::EntraDeclarante() {
    // While this is set, the handlers of the year and nature combos return at once. Each way out
    // of the method below therefore goes through fim; a plain return would leave both combos
    // without effect.
    m_preenchendo = true;
    // The flag still tells what the previous visit found, so it is used before being reset: after
    // a divergent nature, the page before this one becomes the file page.
    if (m_estabelecimento)
        Motor().Estado(EsDeclarante)->SetAnterior(EsArquivo);
    m_estabelecimento = false;
    m_declarante.DENome->setFocus();
    grdImpDecl->Celulas().Limpa();
    grdImpDecl->Atualiza();
    const auto fim = [this] { m_preenchendo = false; };

    TArquivoTexto arquivo;
    if (!AbreArquivoTexto(arquivo, m_arquivo))
        return fim();
    QString linha;
    bool erro = false;
    arquivo.LeLinha(linha);
    // A first line starting with ZORV, in any case, is skipped. The search then goes on to the
    // wanted line or the end of the file; if none is found, the last line read is what LeCabecalho
    // judges.
    if (linha.left(4).toUpper() == u"ZORV")
        arquivo.LeLinha(linha);
    while (!R::LinhaProcurada(linha) && !arquivo.Fim(erro))
        arquivo.LeLinha(linha);
    if (erro)
        return fim();
    const R::TCabecalho cab = R::LeCabecalho(linha);
    arquivo.Fecha();
    // Without a valid header there is nothing to fill in: the way forward is closed and m_zorv is
    // left as PreparaArquivo made it.
    if (!cab.Valido) {
        BtnAvancar->setEnabled(false);
        BtnOK->setEnabled(false);
        RBNatSim->setEnabled(false);
        RBNatNao->setEnabled(false);
        TErro::ExibeMensagem(TErro::FormataMensagem(Msg::ArquivoForaDoLeiaute, m_arquivo), TErro::Erro,
                             TErro::BotaoOk, 0);
        return fim();
    }
    m_zorv->SetAnoCalendarioArquivo(cab.Ano);
    // Only a warning: the page is still filled from a file whose year is out of the range.
    if (R::AnoForaDoIntervalo(cab.Ano))
        TErro::ExibeMensagem(TErro::FormataMensagem(Msg::ArquivoForaDoLeiaute, cab.Ano), TErro::Aviso,
                             TErro::BotaoOk, 0);
    m_declarante.CbAno->clear();
    m_declarante.CbAno->addItems(R::AnosCalendario(TZorv::AnoCalendarioPrograma()));
    // No year chosen for the user: leaving the page asks for one.
    m_declarante.CbAno->setCurrentIndex(-1);
    // The header's year and depositary answer are kept because later choices may overwrite them in
    // m_zorv, and AjustaPerguntas needs them to bring the file's answer back.
    m_cabecalho = true;
    m_anoCabecalho = cab.Ano;
    m_depositarioCabecalho = cab.Depositario;
    // Emptied first, so that the count below speaks of the year alone. A refused year is replaced
    // by 2008, and the list is emptied again so its error does not linger.
    m_erros->Limpa();
    m_zorv->SetAnoCalendarioRegistrandoErro(cab.Ano);
    if (m_erros->Quantidade() > 0) {
        m_erros->Limpa();
        m_zorv->SetAnoCalendarioRegistrandoErro(QStringLiteral("2008"));
    }

    TContribuinte& declarante = m_zorv->GetContribuinte();
    declarante.SetTipo(cab.Tipo);
    declarante.AtribuiNiRegistrandoErro(cab.Ni);
    // Looked up only now, with the year, the type and the number already in m_zorv, because an
    // existing declaration is one of the same declarant in the same year.
    m_existe = TRegrasAssistImportacao::LocalizaDeclaracao(m_colecao, *m_zorv);
    PreencheComboNatureza(m_declarante.CbTipoDeclar, *m_zorv);
    QString nome = cab.Nome;
    // The name in the file is used for a new declaration only; an existing one keeps its own. A
    // refused name is just reported and not stored, and the user can type another on the page.
    if (!m_existe) {
        if (const Msg r = TNomeContribuinte::ValidaNome(nome, cab.Tipo, false); r != Msg::SemErro)
            TErro::ExibeMensagem(TErro::FormataMensagem(r, cab.Nome), TErro::Aviso, TErro::BotaoOk, 0);
        else
            declarante.Nome.SetTextoRegistrandoErro(nome);
    }
    const bool semNatureza = m_declarante.CbTipoDeclar->count() == 0;
    // Type 1 is a natural person, for whom the nature and fund questions do not apply; they are
    // also off when no nature is on offer.
    m_declarante.PnNatureza->setEnabled(!(cab.Tipo == 1 || semNatureza));
    RBNatSim->setEnabled(!(cab.Tipo == 1 || semNatureza));
    RBNatNao->setEnabled(!(cab.Tipo == 1 || semNatureza));
    m_naturezaCabecalho = 0;
    if (cab.Natureza.isDigit()) {
        // With type 2 the digit is the code itself, so '4' gives 4; with another type the code is
        // 9. A character that is no digit leaves 0.
        m_naturezaCabecalho = cab.Tipo == 2 ? quint8(cab.Natureza.digitValue()) : 9;
        if (!m_existe)
            m_zorv->SetCodigoNaturezaRegistrandoErro(m_naturezaCabecalho);
    }
    // Still empty means the first number was refused. The complete one is then tried with the
    // setter that throws, so that the reason can be shown.
    if (declarante.GetNi().isEmpty()) {
        try {
            declarante.AtribuiNi(cab.NiCompleto);
        } catch (const TErro& e) {
            TErro::ExibeMensagem(e.GetMensagem(), TErro::Erro, TErro::BotaoOk, 0);
        }
    }
    if (!m_existe) {
        m_estabelecimento = TRegrasAssistImportacao::NaturezaDivergenteEstabelecimento(m_colecao, *m_zorv);
        // Years are compared as text, which orders four-digit years correctly: a depositary mark
        // counts in a file of 2004 and is dropped in one of 2003.
        const bool depositario = cab.Depositario && cab.Ano > QStringLiteral("2003");
        m_zorv->SetDepositarioJudicial(depositario ? 1 : 0);
        RBAdSim->setEnabled(depositario);
        RbAdNao->setEnabled(depositario);
    }
    RBAdSim->setChecked(m_zorv->GetDepositarioJudicial() == 1);
    RbAdNao->setChecked(m_zorv->GetDepositarioJudicial() != 1);

    m_declarante.DENome->setText(declarante.Nome.GetTexto());
    // The declaration keeps the file's year until the user picks one in the
    // list, which starts with none chosen; the combo shows its nature.
    PreencheComboNatureza(m_declarante.CbTipoDeclar, *m_zorv);
    // A declaration is special when the header says it is not normal, or when its year is later
    // than the program's. CbAnoRetChange can set it back to normal.
    const quint8 especial =
        !cab.Normal || m_zorv->GetAnoCalendario() > TZorv::AnoCalendarioPrograma() ? 1 : 0;
    m_zorv->SetSituacaoEspecialArquivo(especial);

    AtualizaTitulo(false);
    // An existing declaration keeps its nature and its answers. The exception is one of nature 4
    // that is not marked as fund administrator: its fund question is opened again.
    if (m_existe) {
        m_declarante.PnNatureza->setEnabled(false);
        for (QRadioButton* r : {RBAdSim, RbAdNao, RBNatSim, RBNatNao})
            r->setEnabled(false);
        const bool fundo = m_zorv->GetCodigoNatureza() == 4 && m_zorv->GetAdministradoraFundos() == 0;
        RBNatSim->setEnabled(fundo);
        RBNatNao->setEnabled(fundo);
    }
    PreencheAmostra();
    fim();
}

void TFoAssistImportacao::AtualizaTitulo(bool aposEscolherAno) {
    // Picking another year can turn an existing declaration into a new one or the reverse, so the
    // name field and the heading are redone together.
    m_declarante.DENome->setEnabled(!m_existe);
    if (!m_existe) {
        m_declarante.LAlteracaoDados->setText(
            QStringLiteral("Altere, se for o caso, o Nome/nome empresarial e indique o "
                           "ano-calendário para a importação."));
        return;
    }
    const QString declarante = aposEscolherAno ? QStringLiteral("Declarante") : QStringLiteral("declarante");
    const QString desconsideradas =
        m_cabecalho ? QStringLiteral(" As informações constantes no registro tipo 1 (dados do declarante) "
                                     "serão desconsideradas.")
                    : QString();
    m_declarante.LAlteracaoDados->setText(
        QStringLiteral("Já existe uma Zorv para este %1 neste ano.%2 Altere, se for o "
                       "caso, o ano-calendário para a importação.")
            .arg(declarante, desconsideradas));
}

void TFoAssistImportacao::PreencheAmostra() {
    TArquivoTexto arquivo;
    if (!AbreArquivoTexto(arquivo, m_arquivo))
        return;
    TCelulasGrade& celulas = grdImpDecl->Celulas();
    QString linha;
    bool erro = false;
    bool primeira = true;
    int linhaGrade = 1;
    // Fills at most 19 rows, starting at row 1. Lines that are not value records are passed over
    // without using up a row.
    while (linhaGrade <= 19 && !arquivo.Fim(erro)) {
        // A file that gives no first line just leaves the grid empty; a failure further on is
        // reported and closes the way forward.
        if (!arquivo.LeLinha(linha)) {
            if (primeira)
                break;
            arquivo.Fecha();
            BtnAvancar->setEnabled(false);
            BtnOK->setEnabled(false);
            TErro::ExibeMensagem(QStringLiteral("Não foi possível ler o arquivo ") + m_arquivo, TErro::Erro,
                                 TErro::BotaoOk, 0);
            return;
        }
        // The first line fixes the layout year by which CelulasRegistro splits the value records,
        // so it has to be examined before any of them.
        if (primeira && !R::RegistroValor(linha))
            m_anoFormato = R::AnoFormato(linha);
        primeira = false;
        if (!R::RegistroValor(linha))
            continue;
        const QStringList c = R::CelulasRegistro(linha, m_anoFormato);
        for (int coluna = 0; coluna < c.size(); ++coluna)
            celulas.SetCelula(coluna, linhaGrade, c[coluna]);
        ++linhaGrade;
    }
    arquivo.Fecha();
    grdImpDecl->Atualiza();
}

void TFoAssistImportacao::AjustaPerguntas() {
    const QString ano = m_zorv->GetAnoCalendario();
    // Positions count from 1, and no choice gives 0, which none of the exclusions match. Item 3
    // opens both questions from 2004 on and neither in 2003, while item 5 in 2003 opens the fund
    // question alone.
    const int item = m_declarante.CbTipoDeclar->currentIndex() + 1;
    bool adLigado = ano >= QStringLiteral("2004") && item != 1 && item != 2 && item != 5;
    bool natLigado = ano >= QStringLiteral("2004") ? (item != 1 && item != 2 && item != 5)
                                                   : (item != 1 && item != 2 && item != 3);
    if (m_existe) {
        adLigado = natLigado = false;
        m_declarante.DENome->setEnabled(false);
        m_declarante.PnNatureza->setEnabled(false);
    }
    if (!adLigado)
        m_zorv->SetDepositarioJudicial(0);
    // Returning to the header's nature, in its year or a later one, restores the answer the file
    // gave, provided the question is open.
    if (!m_existe && ano >= m_anoCabecalho && m_zorv->GetCodigoNatureza() == m_naturezaCabecalho)
        m_zorv->SetDepositarioJudicial(m_depositarioCabecalho && adLigado ? 1 : 0);
    RBAdSim->setEnabled(adLigado);
    RbAdNao->setEnabled(adLigado);
    RBAdSim->setChecked(m_zorv->GetDepositarioJudicial() == 1);
    RbAdNao->setChecked(m_zorv->GetDepositarioJudicial() != 1);
    RBNatSim->setEnabled(natLigado);
    RBNatNao->setEnabled(natLigado);
    RBNatSim->setChecked(m_zorv->GetAdministradoraFundos() == 1);
    // With the question closed neither answer is forced: the no button is checked only when the
    // user could have chosen it.
    RBNatNao->setChecked(natLigado && m_zorv->GetAdministradoraFundos() != 1);
}

void TFoAssistImportacao::CbAnoRetChange(int indice) {
    if (m_preenchendo)
        return;
    const QString ano = m_declarante.CbAno->itemText(indice);
    // The key belongs to the declaration found for the previous year, so it is dropped before the
    // search for the new one.
    m_zorv->SetZorvDk({});
    // Asked when the user goes back from the file's year to the program's: a file of 2014 taken
    // into 2013, if 2013 is the program's year. Agreeing makes the declaration a normal one.
    if (ano < m_zorv->GetAnoCalendarioArquivo() && ano == TZorv::AnoCalendarioPrograma()) {
        if (!uiHooks().confirm(QStringLiteral("Declaração será importada para Ano-Calendário ") + ano +
                                   QStringLiteral(" em situação normal. Deseja continuar?"),
                               QStringLiteral("Confirmação"))) {
            m_declarante.CbAno->setCurrentIndex(0);
            return;
        }
        m_zorv->SetSituacaoEspecialArquivo(0);
    }
    // A year that is refused ends here, so the search result and the questions stay those of the
    // previous year.
    try {
        m_zorv->SetAnoCalendario(ano);
    } catch (const TErro& e) {
        TErro::ExibeMensagem(e.GetMensagem(), TErro::Erro, TErro::BotaoOk, 0);
        return;
    }
    // The search comes first, because the questions and the heading both depend on m_existe. The
    // natures are listed again for the new year before AjustaPerguntas reads the selected
    // position.
    m_existe = TRegrasAssistImportacao::LocalizaDeclaracao(m_colecao, *m_zorv);
    PreencheComboNatureza(m_declarante.CbTipoDeclar, *m_zorv);
    AjustaPerguntas();
    AtualizaTitulo(true);
}

void TFoAssistImportacao::CbTipoDeclarChange(int indice) {
    if (m_preenchendo || indice < 0)
        return;
    // The combo gives only a text, so the nature is found by its description among those
    // available; without a match nothing changes.
    const TNatureza* escolhida = nullptr;
    for (const TNatureza* n : m_zorv->GetNaturezas().GetDisponiveis())
        if (n->GetDescricao() == m_declarante.CbTipoDeclar->itemText(indice))
            escolhida = n;
    if (!escolhida)
        return;
    if (escolhida->GetCodigo() == 7 && m_zorv->GetCodigoNatureza() != 7)
        TErro::ExibeMensagem(TErro::FormataMensagem(Msg::MudancaNaturezaJuridica, {}), TErro::Informacao,
                             TErro::BotaoOk, 12000);
    m_zorv->SetNatureza(escolhida);
    // Read after the nature is set, so the buttons show the state that goes with the new choice.
    // Unless the declaration is marked as fund administrator, the depositary question is closed as
    // well.
    const bool fundo = m_zorv->GetAdministradoraFundos() == 1;
    RBNatSim->setEnabled(fundo);
    RBNatNao->setEnabled(fundo);
    RBNatSim->setChecked(fundo);
    RBNatNao->setChecked(!fundo);
    if (!fundo) {
        RBAdSim->setEnabled(false);
        RbAdNao->setEnabled(false);
    }
}

bool TFoAssistImportacao::SaiDeclarante() {
    const quint8 item = quint8(m_declarante.CbTipoDeclar->currentIndex() + 1);
    // When the collection holds a declaration of divergent nature for the establishment, only the
    // first two items of the list are accepted. No selection gives item 0 and is refused too.
    if (m_estabelecimento && item != 1 && item != 2) {
        TErro::ExibeMensagem(TErro::FormataMensagem(Msg::MaisDeUmaDeclaracaoMesmoCnpj,
                                                    codecni::Raiz(m_zorv->GetContribuinte().GetNi())),
                             TErro::Erro, TErro::BotaoOk, 0);
        return false;
    }
    return true;
}

// ---- preview, import and summary ---------------------------------------------------------------

void TFoAssistImportacao::EntraAmostra() {
    // The name may have been edited since the header was read, so the page's own values are stored
    // before the preview. A refusal is shown and the page still opens.
    try {
        m_zorv->GetContribuinte().Nome.SetTexto(m_declarante.DENome->text());
        m_zorv->SetAnoCalendario(m_declarante.CbAno->currentText());
    } catch (const TErro& e) {
        TErro::ExibeMensagem(e.GetMensagem(), TErro::Erro, TErro::BotaoOk, 0);
    }
}

void TFoAssistImportacao::Importa() {
    TContribuinte& declarante = m_zorv->GetContribuinte();
    // Happens when no header set the type. The nature then decides: Pessoa Física gives 1, any
    // other nature, or none, gives 2.
    if (declarante.GetTipo() == 0)
        declarante.SetTipo(
            m_zorv->GetNatureza() && m_zorv->GetNatureza()->GetDescricao() == u"Pessoa Física" ? 1 : 2);
    m_zorv->AtualizaDeducaoEspecializada();
    BtnAvancar->setEnabled(false);
    // With a maximum of 0 the bar shows a busy state without a percentage; setting 100 after the
    // import ends it.
    Gauge10->setMaximum(0);
    m_zorv->SetEstagioImportacao(1);
    m_contadores.fill(0);
    TArquivoZorv arquivo;
    m_resultadoImportacao = arquivo.ImportaDeclaracaoGravada();
    Gauge10->setMaximum(100);
    for (Contador c : kOrdemResumo)
        m_rotulos[c]->setText(QString::number(m_contadores[c]));
}

void TFoAssistImportacao::MostraResumo() {
    // A missing error file means no errors: nothing to offer, nothing to ask.
    const QString nome = DiretorioDados() + QStringLiteral("/ErroImp/") + m_nomeLog + QStringLiteral(".txt");
    if (!QFileInfo(nome).isFile())
        return;
    TArquivoTexto arquivo;
    bool erro = false;
    if (!AbreArquivoTexto(arquivo, nome))
        return;
    // An error file that is at its end right after opening is empty, and then the offer of the
    // report stays hidden.
    if (!arquivo.Fim(erro)) {
        CheckMostrRel->show();
        lblMnsErro->show();
    }
    arquivo.Fecha();
}

bool TFoAssistImportacao::MostrarRelatorio() const {
    // Called after the form has closed, when isVisible would be false for every control; isHidden
    // still tells whether the box was offered.
    return !CheckMostrRel->isHidden() && CheckMostrRel->isChecked();
}

// ---- entry -------------------------------------------------------------------------------------

bool ExecutaAssistenteImportacaoAntigo(QString& nomeLog, TColecaoZorv& colecao, bool& mostrarRelatorio,
                                       int& quantidade) {
    // Set before the early return, so the caller has a defined answer even when a wizard is
    // already open and no second one is started.
    mostrarRelatorio = false;
    if (JanelaAberta<TFoAssistImportacao>())
        return false;
    TFoAssistImportacao form(paginas_importacao::JanelaPrincipal(), colecao, nomeLog);
    form.exec();
    // Done after a cancelled run as well: the folder is then the one last picked in the dialog, or
    // the stored one if none was.
    paginas_importacao::GravaDiretorio(form.DiretorioEscolhido());
    quantidade =
        form.Contagem(TFoAssistImportacao::RegistrosRejeitados) + form.Contagem(TFoAssistImportacao::Avisos);
    mostrarRelatorio = form.MostrarRelatorio();
    // True only when at least one declaration was counted; the rejected records and warnings go
    // out through quantidade in either case.
    return form.Contagem(TFoAssistImportacao::Declaracoes) > 0;
}

} // namespace zorv
