#include "shell/ui/TFormAssistCopSeg.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

#include "shell/ui/PaginasAssistCopia.h"
#include "model/TErro.h"
#include "platform/hooks/UiHooks.h"
#include "shell/TListaDeclaracoes.h"
#include "widgets/TWKZSaveDialogBox.h"

namespace zorv {

namespace {

using namespace paginascopia;

constexpr int kAjudaCopSeg = 11090;

// Pages and options on the window's grey, texts in Arial 9, the list and the
// gauge in the colours of the program's grids.
QString estiloPagina() {
    return QStringLiteral(
               "QFrame[pagina=\"true\"] { background: %1; }"
               "QLabel, QRadioButton { color: %2; font-family: Arial; font-size: 9pt; background: %1; }"
               "QLabel#Introducao { color: %3; }"
               "QLineEdit { font-family: Arial; font-size: 9pt; }"
               "QProgressBar { border: 1px solid %5; background: white; text-align: center; color: %2;"
               " font-family: Arial; font-size: 9pt; }"
               "QProgressBar::chunk { background: %6; }"
               "QTableView { background: %4; gridline-color: %5; border: 1px solid %5; color: %2;"
               " font-family: Arial; font-size: 9pt; selection-background-color: %7; }"
               "QHeaderView::section { background: %7; color: white; border: 1px solid %5;"
               " font-family: Arial; font-size: 9pt; }")
        .arg(cor(0xF2F2F2), cor(0x525252), cor(0x9F8757), cor(0xEDE8DF), cor(0xDED0B9), cor(0xE2DCD1),
             cor(0xC08F63));
}

QLineEdit* filtro(const QString& nome, int tamanho, const QString& dica, bool digitos, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(tamanho);
    e->setToolTip(dica);
    if (digitos)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

} // namespace

TFormAssistCopSeg::TFormAssistCopSeg(QWidget* parent, ICompactador* compactador)
    : TFormAssistNovo(parent), m_copia(compactador ? *compactador : CompactadorPadrao()) {
    preparaJanela(this, QStringLiteral("FormAssistCopSeg"), QStringLiteral("Gravação de cópia de segurança"));
    m_lista = std::make_unique<TListaDeclaracoes>(std::vector<TListaDeclaracoes::Coluna>{
        {TListaDeclaracoes::Campo::CpfCnpj, QStringLiteral("CPF/CNPJ"), 18},
        {TListaDeclaracoes::Campo::Nome, QStringLiteral("Nome/Nome Empresarial"), 62},
        {TListaDeclaracoes::Campo::Ano, QStringLiteral("Ano"), 6}});

    QVBoxLayout* l = nullptr;
    QFrame* p1 = pagina(1, l, estiloPagina());
    l->addWidget(rotulo(QStringLiteral("Escolha a opção desejada:"), p1, QStringLiteral("Introducao")));
    opcoes(l, p1, QStringLiteral("Cópia de Segurança do Banco de Dados"),
           QStringLiteral("Cópia de Segurança de uma Declaração"), RBCopBanco, RBCopDec);
    l->addStretch(1);
    AdicionaPagina(p1);

    const PaginaArquivo p2 = paginaDeArquivo(2, estiloPagina());
    EdArquivo = p2.arquivo;
    AdicionaPagina(p2.pagina);
    connect(EdArquivo, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (PaginaAtual == 2) {
            HabilitaAvancar(!t.trimmed().isEmpty());
            Motor().AvancarHabilitado = !t.trimmed().isEmpty();
        }
    });
    connect(p2.localizar, &QPushButton::clicked, this, [this] {
        TWKZSaveDialogBox dialogo(this);
        dialogo.FileName = m_copia.PropostaLocalizar();
        if (dialogo.Execute())
            EdArquivo->setText(m_copia.ComExtensao(dialogo.FileName));
    });

    AdicionaPagina(paginaDeRotulo(3, estiloPagina(), QStringLiteral("Label5"), Label5));
    const PaginaMedidor p4 = paginaDeMedidor(4, estiloPagina(), QStringLiteral("Progresso da compressão"), {},
                                             QStringLiteral("GaugeTotal"));
    GaugeTotal = p4.medidor;
    AdicionaPagina(p4.pagina);
    AdicionaPagina(paginaDeRotulo(5, estiloPagina(), QStringLiteral("Label7"), Label7));
    AdicionaPagina(paginaDeRotulo(6, estiloPagina(), QStringLiteral("Label1"), Label1));

    QFrame* p7 = pagina(7, l, estiloPagina());
    auto* filtros = new QHBoxLayout;
    edtCPFCNPJ =
        filtro(QStringLiteral("edtCPFCNPJ"), 14,
               QStringLiteral("Informe CPF/CNPJ completo ou parcial para filtrar Declarações"), true, p7);
    edtNome =
        filtro(QStringLiteral("edtNome"), 150,
               QStringLiteral("Informe Nome/Nome Empresarial completo ou parcial para filtrar Declarações"),
               false, p7);
    edtAnoCalendario = filtro(QStringLiteral("edtAnoCalendario"), 4,
                              QStringLiteral("Informe Ano Calendário para filtrar Declarações"), true, p7);
    filtros->addWidget(rotulo(QStringLiteral("CPF/CNPJ"), p7));
    filtros->addWidget(edtCPFCNPJ);
    filtros->addWidget(rotulo(QStringLiteral("Nome/Nome empresarial"), p7));
    filtros->addWidget(edtNome, 1);
    filtros->addWidget(rotulo(QStringLiteral("Ano"), p7));
    filtros->addWidget(edtAnoCalendario);
    l->addLayout(filtros);
    DBGrDeclaracao = new QTableView(p7);
    DBGrDeclaracao->setObjectName(QStringLiteral("DBGrDeclaracao"));
    DBGrDeclaracao->setModel(m_lista.get());
    DBGrDeclaracao->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrDeclaracao->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrDeclaracao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrDeclaracao->setItemDelegate(delegadoLinhaAtual(DBGrDeclaracao, true));
    DBGrDeclaracao->verticalHeader()->hide();
    // Number and year as wide as their titles and values; the name takes the rest.
    QHeaderView* titulos = DBGrDeclaracao->horizontalHeader();
    titulos->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    titulos->setSectionResizeMode(1, QHeaderView::Stretch);
    titulos->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    l->addWidget(DBGrDeclaracao, 1);
    AdicionaPagina(p7);
    connect(DBGrDeclaracao, &QTableView::doubleClicked, this, [this] { BtnAvancarClick(); });
    connect(edtCPFCNPJ, &QLineEdit::textChanged, this, [this] { Filtra(FocoFiltro::Ni); });
    connect(edtNome, &QLineEdit::textChanged, this, [this] { Filtra(FocoFiltro::Nome); });
    connect(edtAnoCalendario, &QLineEdit::textChanged, this, [this] { Filtra(FocoFiltro::Ano); });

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
    connect(RBCopBanco, &QRadioButton::toggled, this,
            [this](bool marcado) { m_situacao.BancoTodo = marcado; });
    ExecutaEstado();
}

TFormAssistCopSeg::~TFormAssistCopSeg() = default;

void TFormAssistCopSeg::Cancelar() {
    // The compression stops at its next step; the wizard closes as cancelled.
    if (m_comprimindo)
        m_copia.Cancela();
    CancelBtnClick();
}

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
    if (PaginaAtual != 7)
        return;
    const auto r =
        m_lista->Filtra(TFiltroLista{edtCPFCNPJ->text(), edtNome->text(), edtAnoCalendario->text()}, foco);
    HabilitaAvancar(r != TListaDeclaracoes::Resultado::Restaurada && m_lista->Quantidade() > 0);
    if (m_lista->Quantidade() > 0 && !DBGrDeclaracao->currentIndex().isValid())
        DBGrDeclaracao->selectRow(0);
}

bool TFormAssistCopSeg::ExecutaPagina(int id) {
    switch (id) {
    case 2: {
        if (m_situacao.BancoTodo) {
            m_copia.SetBancoTodo();
        } else {
            const QModelIndex atual = DBGrDeclaracao->currentIndex();
            const int linha = atual.isValid() ? atual.row() : 0;
            if (linha < m_lista->Quantidade()) {
                const TLinhaDeclaracao& d = m_lista->Linha(linha);
                m_copia.SetDeclaracao(d.NrPfPj, d.AnRetenca);
            }
        }
        BusyGuard ocupado;
        const bool ok = m_copia.PreparaArquivos();
        EdArquivo->setText(QDir::toNativeSeparators(m_copia.Proposta()));
        HabilitaAvancar(!EdArquivo->text().trimmed().isEmpty());
        EdArquivo->setFocus();
        return ok;
    }
    case 4: {
        GaugeTotal->setRange(0, 100);
        GaugeTotal->setValue(0);
        m_comprimindo = true;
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
        m_copia.GravaConfiguracoes();
        return true;
    case 6:
        if (m_resultado == 2) {
            Label1->setText(QStringLiteral("A geração da cópia de segurança foi cancelada."));
        } else {
            Label1->setText(QStringLiteral("Houve um erro na geração de sua cópia de segurança.\n\n") +
                            m_copia.Causa());
            TErro::ExibeMensagem(m_copia.Causa(), TErro::Erro, TErro::BotaoOk, 0);
        }
        return true;
    case 7:
        m_lista->Abre();
        if (m_lista->Quantidade() > 0)
            DBGrDeclaracao->selectRow(0);
        HabilitaAvancar(m_lista->Quantidade() > 0);
        edtCPFCNPJ->setFocus();
        return true;
    default:
        return true;
    }
}

bool TFormAssistCopSeg::PodeAvancar(int indice) {
    if (indice != 2 || Motor().Cancelado)
        return true;
    switch (m_copia.ValidaDestino(EdArquivo->text())) {
    case TCopiaSeguranca::Saida::Aceito:
        return true;
    case TCopiaSeguranca::Saida::Cancelado:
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
