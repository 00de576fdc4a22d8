/*
 * Lets the user pick a declaration from a list and repairs its database file, with progress lines
 * going to a log. ExibeReparaBanco opens the window and fills the list; Iniciar asks for
 * confirmation and calls Repara, which runs TReparoBanco to its end within the same call.
 * m_rodando marks that span and turns every attempt to leave into a request to stop.
 * PararSolicitado carries that request from Parar to the engine, which reads it through a
 * callback.
 */
#include "shell/ui/TFoRepararBanco.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "model/TErro.h"
#include "platform/hooks/UiHooks.h"
#include "shell/TListaDeclaracoes.h"
#include "shell/ui/PaginasAssistCopia.h"
#include "widgets/JanelaAberta.h"
#include "ui_TFoRepararBanco.h"
#include "widgets/PaletaEditor.h"

namespace zorv {

namespace {

const QString kTitulo = QStringLiteral("Verificação de consistência");

// Only the text colour differs between buttons, so it is the one value filled into the sheet.
void pintaBotao(QPushButton* b, const QColor& texto) {
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-family: Arial; font-size: 9pt;"
                                    " padding: 4px 14px; }")
                         .arg(texto.name()));
}

} // namespace

// m_passos is a reference: it binds to the caller's object, which must then outlive the dialog, or
// to m_passosPadrao, which is declared before it and so is already built.
TFoRepararBanco::TFoRepararBanco(QWidget* dono, IPassosReparo* passos)
    : QDialog(dono), m_ui(std::make_unique<Ui::TFoRepararBanco>()),
      m_passos(passos ? *passos : m_passosPadrao) {
    m_ui->setupUi(this);
    // These are aliases of widgets the form created. Prepara uses them, so they are assigned
    // before it is called.
    DBGrDeclaracao = m_ui->DBGrDeclaracao;
    Memo1 = m_ui->Memo1;
    OKBtn = m_ui->OKBtn;
    okbtninabilitado = m_ui->okbtninabilitado;
    BitBtn2 = m_ui->BitBtn2;
    SpeedButton1 = m_ui->SpeedButton1;
    Prepara();
}

void TFoRepararBanco::Prepara() {
    setStyleSheet(
        QStringLiteral("QDialog#FoRepararBanco { background: %1; }"
                       "QTableView, QPlainTextEdit { background: %2; border: 1px solid %3; color: %4;"
                       " font-family: Arial; font-size: 9pt; gridline-color: %3; }"
                       "QSplitter::handle { background: %5; }")
            .arg(paleta::Fundo.name(), paleta::Painel.name(), paleta::Contorno.name(), paleta::Texto.name(),
                 paleta::DivisorReparo.name()));
    m_ui->PnBotoes->setStyleSheet(
        QStringLiteral("QWidget#PnBotoes { background: %1; }").arg(paleta::Fundo.name()));
    for (QPushButton* b : {OKBtn, BitBtn2, SpeedButton1})
        pintaBotao(b, paleta::BotaoReparo);
    pintaBotao(okbtninabilitado, paleta::BotaoReparoInativo);
    // The window starts idle, so the inactive twin of the start button and the stop button are
    // hidden; Rodando swaps them later.
    okbtninabilitado->hide();
    SpeedButton1->hide();
    m_ui->divisor->setStretchFactor(0, 1);
    m_ui->divisor->setStretchFactor(1, 1);

    m_lista = std::make_unique<TListaDeclaracoes>(std::vector<TListaDeclaracoes::Coluna>{
        {TListaDeclaracoes::Campo::CpfCnpj, QStringLiteral("CPF/CNPJ"), 17},
        {TListaDeclaracoes::Campo::Ano, QStringLiteral("Ano-calendário"), 5},
        {TListaDeclaracoes::Campo::Nome, QStringLiteral("Nome/Nome empresarial"), 80}});
    // The model comes before the widths, because the header has no sections to size or measure
    // without it.
    DBGrDeclaracao->setModel(m_lista.get());
    DBGrDeclaracao->setItemDelegate(paginascopia::delegadoLinhaAtual(DBGrDeclaracao, false));
    const QFontMetrics medida(DBGrDeclaracao->font());
    // The design's widths in characters, never narrower than the column's title.
    for (int c = 0; c < m_lista->columnCount() - 1; ++c)
        DBGrDeclaracao->setColumnWidth(
            c, std::max(medida.horizontalAdvance(u'0') * m_lista->ColunaLista(c).largura,
                        DBGrDeclaracao->horizontalHeader()->sectionSizeHint(c)));

    connect(OKBtn, &QPushButton::clicked, this, &TFoRepararBanco::Iniciar);
    connect(BitBtn2, &QPushButton::clicked, this, &TFoRepararBanco::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFoRepararBanco::Parar);
    // A double click takes the same path as the start button, question included.
    connect(DBGrDeclaracao, &QTableView::doubleClicked, this, &TFoRepararBanco::Iniciar);
}

TFoRepararBanco::~TFoRepararBanco() = default;

bool TFoRepararBanco::AbreLista() {
    if (!m_lista->Abre())
        return false;
    // Selecting the first row gives Iniciar a current declaration even if the user never touches
    // the list.
    if (m_lista->Quantidade() > 0)
        DBGrDeclaracao->selectRow(0);
    return true;
}

// Switches the whole window between idle and running. OKBtn is disabled as well as hidden, since
// Iniciar tests isEnabled.
void TFoRepararBanco::Rodando(bool valor) {
    m_rodando = valor;
    OKBtn->setEnabled(!valor);
    OKBtn->setVisible(!valor);
    okbtninabilitado->setVisible(valor);
    BitBtn2->setVisible(!valor);
    SpeedButton1->setVisible(valor);
}

void TFoRepararBanco::Iniciar() {
    // Enter and a double click also arrive here, so the button's own state is not enough to keep a
    // second run out.
    if (!OKBtn->isEnabled() || m_rodando)
        return;
    // Clears a stop left from an earlier run, which would otherwise end this one at its first
    // check.
    PararSolicitado = false;
    // Set before the question is shown, so that closing or starting again is already guarded while
    // the message box is open. Rodando(false) below undoes it for both answers.
    Rodando(true);
    const QString pergunta = QStringLiteral(
        "Esta opção deve ser utilizada nos casos em que o programa não consegue abrir a base de dados por "
        "algum problema ocorrido anteriormente (queda de luz, término anormal da aplicação, etc.), ou se, "
        "devido à continuidade de uso (inclusões, exclusões, etc.) a base de dados assumir um volume de "
        "dados maior que o necessário. No primeiro caso, a rotina tentará recuperar a declaração "
        "selecionada na base. Ocorrendo insucesso na operação, será necessário restaurar a última cópia "
        "de segurança ou reimportar os dados. No segundo caso, o programa realizará uma verificação de "
        "consistência e otimização da base através de rotinas internas de desfragmentação e reindexação "
        "dos dados.\n\n"
        "Atenção: Esta opção poderá demorar para ser concluída em função do tamanho do banco de dados, "
        "não podendo ser interrompida sob pena de perda permanente de dados. Certifique-se que tenha uma "
        "cópia de segurança atualizada em local seguro.\n\n"
        "Confirma verificação de consistência do banco?\n\n");
    if (uiHooks().showMessage(pergunta, kTitulo, UiHooks::IconQuestion | UiHooks::ButtonsYesNo) ==
        UiHooks::ResultYes)
        Repara();
    Rodando(false);
}

void TFoRepararBanco::Repara() {
    const QModelIndex atual = DBGrDeclaracao->currentIndex();
    if (!atual.isValid() || atual.row() >= m_lista->Quantidade())
        return;
    // A copy of the row, so the repair does not depend on the list staying as it is.
    const TLinhaDeclaracao linha = m_lista->Linha(atual.row());
    const QString arquivo = linha.Arquivo;
    Memo1->clear();
    // The first callback appends engine messages to the log; the second lets the engine see a stop
    // that Parar requests while Executa is still running.
    TReparoBanco reparo(
        m_passos, [this](const QString& linha) { Memo1->appendPlainText(linha); },
        [this] { return PararSolicitado; });
    bool feito = false;
    {
        // The inner block ends the busy state before any of the message boxes below opens.
        BusyGuard ocupado;
        feito =
            reparo.Executa(arquivo, TEsperadoBanco::Declaracao(linha.InPfPj, linha.NrPfPj, linha.AnRetenca));
    }
    // A stop is what the user asked for; anything else must be told.
    if (!feito && !PararSolicitado)
        TErro::ExibeMensagem(reparo.Causa(), TErro::Erro, TErro::BotaoOk, 0);
    // Rows the damage cost are never lost without a word.
    if (feito && !reparo.Perdas().isEmpty())
        TErro::ExibeMensagem(reparo.TextoPerdas(), TErro::Aviso, TErro::BotaoOk, 0);
}

// A confirmed stop only raises the flag. The repair ends when the engine next reads it, and the
// window stays open.
void TFoRepararBanco::Parar() {
    if (!m_rodando)
        return;
    const QString pergunta = QStringLiteral("O cancelamento da verificação de consistência\n"
                                            "poderá ocasionar a perda permanente de dados.\n"
                                            "Confirma o cancelamento da verificação?");
    if (uiHooks().showMessage(pergunta, kTitulo, UiHooks::IconQuestion | UiHooks::ButtonsYesNo) ==
        UiHooks::ResultYes)
        PararSolicitado = true;
}

void TFoRepararBanco::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter means start, whatever default button QDialog would have pressed.
        Iniciar();
        evento->accept();
        return;
    case Qt::Key_Escape:
        reject();
        evento->accept();
        return;
    default:
        QDialog::keyPressEvent(evento);
    }
}

void TFoRepararBanco::closeEvent(QCloseEvent* evento) {
    // The close is refused even when the user confirms the stop; the window must be closed again
    // once Repara has returned, because its local objects are still in use.
    if (m_rodando) {
        Parar();
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void TFoRepararBanco::reject() {
    // While a repair runs, leaving means asking to stop it.
    if (m_rodando) {
        Parar();
        return;
    }
    QDialog::reject();
}

bool ExibeReparaBanco(TColecaoZorv& catalogo, IPassosReparo* passos) {
    if (JanelaAberta<TFoRepararBanco>())
        return false;
    TFoRepararBanco janela(QApplication::activeWindow(), passos);
    // If the list cannot be read, the function leaves before touching the catalogue's open
    // declaration.
    if (!janela.AbreLista())
        return false;
    TReparoBanco::SoltaDeclaracaoAberta(catalogo);
    janela.exec();
    return false;
}

} // namespace zorv
