#include "shell/ui/TFoRepararBanco.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "model/TErro.h"
#include "persistence/TColecao.h"
#include "platform/hooks/UiHooks.h"
#include "shell/TListaDeclaracoes.h"
#include "shell/ui/PaginasAssistCopia.h"

namespace zorv {

namespace {

constexpr int kContextoAjuda = 11095;
const QString kTitulo = QStringLiteral("Verificação de consistência");

using paginascopia::cor;

QPushButton* botao(const QString& texto, const QString& nome, quint32 corTexto, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-family: Arial; font-size: 9pt;"
                                    " padding: 4px 14px; }")
                         .arg(cor(corTexto)));
    return b;
}

QPointer<TFoRepararBanco> g_janela;

} // namespace

TFoRepararBanco::TFoRepararBanco(QWidget* dono, IPassosReparo* passos)
    : QDialog(dono), m_passos(passos ? *passos : m_passosPadrao) {
    setObjectName(QStringLiteral("FoRepararBanco"));
    setWindowTitle(QStringLiteral("Verificação de consistência do banco de dados"));
    resize(720, 480);
    setStyleSheet(
        QStringLiteral("QDialog#FoRepararBanco { background: %1; }"
                       "QTableView, QPlainTextEdit { background: %2; border: 1px solid %3; color: %4;"
                       " font-family: Arial; font-size: 9pt; gridline-color: %3; }"
                       "QSplitter::handle { background: %5; }")
            .arg(cor(0xF2F2F2), cor(0xEDE8DF), cor(0xDED0B9), cor(0x525252), cor(0xC7A05C)));

    m_lista = std::make_unique<TListaDeclaracoes>(std::vector<TListaDeclaracoes::Coluna>{
        {TListaDeclaracoes::Campo::CpfCnpj, QStringLiteral("CPF/CNPJ"), 17},
        {TListaDeclaracoes::Campo::Ano, QStringLiteral("Ano-calendário"), 5},
        {TListaDeclaracoes::Campo::Nome, QStringLiteral("Nome/Nome empresarial"), 80}});

    auto* divisor = new QSplitter(Qt::Vertical, this);
    DBGrDeclaracao = new QTableView(divisor);
    DBGrDeclaracao->setObjectName(QStringLiteral("DBGrDeclaracao"));
    DBGrDeclaracao->setToolTip(QStringLiteral("Selecione o banco de dados para verificação."));
    DBGrDeclaracao->setProperty("HelpContext", kContextoAjuda);
    DBGrDeclaracao->setModel(m_lista.get());
    DBGrDeclaracao->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrDeclaracao->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrDeclaracao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrDeclaracao->setItemDelegate(paginascopia::delegadoLinhaAtual(DBGrDeclaracao, false));
    DBGrDeclaracao->verticalHeader()->hide();
    DBGrDeclaracao->horizontalHeader()->setStretchLastSection(true);
    const QFontMetrics medida(DBGrDeclaracao->font());
    // The design's widths in characters, never narrower than the column's title.
    for (int c = 0; c < m_lista->columnCount() - 1; ++c)
        DBGrDeclaracao->setColumnWidth(
            c, std::max(medida.horizontalAdvance(u'0') * m_lista->ColunaLista(c).largura,
                        DBGrDeclaracao->horizontalHeader()->sectionSizeHint(c)));
    Memo1 = new QPlainTextEdit(divisor);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setProperty("HelpContext", kContextoAjuda);
    divisor->setStretchFactor(0, 1);
    divisor->setStretchFactor(1, 1);

    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("PnBotoes"));
    barra->setStyleSheet(QStringLiteral("QWidget#PnBotoes { background: %1; }").arg(cor(0xF2F2F2)));
    auto* botoes = new QHBoxLayout(barra);
    OKBtn = botao(QStringLiteral("&Iniciar"), QStringLiteral("OKBtn"), 0xB16E33, barra);
    okbtninabilitado = botao(QStringLiteral("&Iniciar"), QStringLiteral("okbtninabilitado"), 0xC6C6C6, barra);
    okbtninabilitado->setEnabled(false);
    okbtninabilitado->hide();
    BitBtn2 = botao(QStringLiteral("&Cancelar"), QStringLiteral("BitBtn2"), 0xB16E33, barra);
    SpeedButton1 = botao(QStringLiteral("&Parar"), QStringLiteral("SpeedButton1"), 0xB16E33, barra);
    SpeedButton1->hide();
    botoes->addStretch(1);
    for (QPushButton* b : {OKBtn, okbtninabilitado, BitBtn2, SpeedButton1})
        botoes->addWidget(b);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(divisor, 1);
    raiz->addWidget(barra);

    connect(OKBtn, &QPushButton::clicked, this, &TFoRepararBanco::Iniciar);
    connect(BitBtn2, &QPushButton::clicked, this, &TFoRepararBanco::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFoRepararBanco::Parar);
    connect(DBGrDeclaracao, &QTableView::doubleClicked, this, &TFoRepararBanco::Iniciar);
}

TFoRepararBanco::~TFoRepararBanco() = default;

bool TFoRepararBanco::AbreLista() {
    if (!m_lista->Abre())
        return false;
    if (m_lista->Quantidade() > 0)
        DBGrDeclaracao->selectRow(0);
    return true;
}

void TFoRepararBanco::Rodando(bool valor) {
    m_rodando = valor;
    OKBtn->setEnabled(!valor);
    OKBtn->setVisible(!valor);
    okbtninabilitado->setVisible(valor);
    BitBtn2->setVisible(!valor);
    SpeedButton1->setVisible(valor);
}

void TFoRepararBanco::Iniciar() {
    if (!OKBtn->isEnabled() || m_rodando)
        return;
    PararSolicitado = false;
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
    if (uiHooks().showMessage(pergunta, kTitulo, 36) == 6)
        Repara();
    Rodando(false);
}

void TFoRepararBanco::Repara() {
    const QModelIndex atual = DBGrDeclaracao->currentIndex();
    if (!atual.isValid() || atual.row() >= m_lista->Quantidade())
        return;
    const QString arquivo = m_lista->Linha(atual.row()).Arquivo;
    Memo1->clear();
    TReparoBanco reparo(
        m_passos, [this](const QString& linha) { Memo1->appendPlainText(linha); },
        [this] { return PararSolicitado; });
    bool feito = false;
    {
        BusyGuard ocupado;
        feito = reparo.Executa(arquivo);
    }
    // A stop is what the user asked for; anything else must be told.
    if (!feito && !PararSolicitado)
        TErro::ExibeMensagem(reparo.Causa(), TErro::Erro, TErro::BotaoOk, 0);
    // Rows the damage cost are never lost without a word.
    if (feito && !reparo.Perdas().isEmpty())
        TErro::ExibeMensagem(reparo.TextoPerdas(), TErro::Aviso, TErro::BotaoOk, 0);
}

void TFoRepararBanco::Parar() {
    if (!m_rodando)
        return;
    const QString pergunta = QStringLiteral("O cancelamento da verificação de consistência\n"
                                            "poderá ocasionar a perda permanente de dados.\n"
                                            "Confirma o cancelamento da verificação?");
    if (uiHooks().showMessage(pergunta, kTitulo, 36) == 6)
        PararSolicitado = true;
}

void TFoRepararBanco::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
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

bool ExibeReparaBanco(TColecaoZorv&, IPassosReparo* passos) {
    if (g_janela)
        return false;
    TFoRepararBanco janela(QApplication::activeWindow(), passos);
    g_janela = &janela;
    if (!janela.AbreLista())
        return false;
    TColecao::FechaBancoDeclaracao();
    janela.exec();
    return false;
}

} // namespace zorv
