/*
 * Collects CPF/CNPJ and name criteria, lets TRegrasComprovante build and run the query, and lists
 * the rows found. m_linhas holds the result and Mostra copies it to the grid in the same order, so
 * a grid row number is also an index into the vector. Executa refills both and Limpa empties both.
 * Localiza passes the chosen entry to the callback given to the constructor, and works only while
 * TbLocalizar is enabled.
 */
#include "editor/ui/TFrmPesquisarComprovante.h"

#include <QHeaderView>
#include <QTableWidget>

#include "model/TErro.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TComboHistorico.h"
#include "widgets/TZorvButton.h"
#include "ui_TFrmPesquisarComprovante.h"

namespace zorv {

TFrmPesquisarComprovante::TFrmPesquisarComprovante(Posiciona posiciona, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      m_ui(std::make_unique<Ui::TFrmPesquisarComprovante>()), m_posiciona(std::move(posiciona)) {
    m_ui->setupUi(this);
    setModal(false);
    // Closing deletes the object, so it must be created with new, and a plain pointer kept by the
    // caller is no longer valid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    paleta::PintaFundo(this, paleta::Fundo);
    paleta::PintaFundo(m_ui->pnlArgumentos, paleta::Painel);
    paleta::AplicaEstilo(this);
    // The position in this list is the rule number that Executa puts in regraNome, from 0 to 3, so
    // the order is part of the search and not just of the display.
    m_ui->CbCriteriosNome->addItems(
        {QStringLiteral("Exatamente igual ao Nome/Nome empresarial"),
         QStringLiteral("Igual a parte inicial do Nome/Nome empresarial"),
         QStringLiteral("Primeira palavra igual  ao início do Nome/Nome empresarial"),
         QStringLiteral("Todas as palavras em qualquer parte do Nome/Nome empresarial")});
    m_ui->DbcbCPFCNPJ->SetSecao(QStringLiteral("PesquisasNI"));
    m_ui->DbcbNome->SetSecao(QStringLiteral("PesquisasNome"));

    QTableWidget* g = m_ui->DbgZorvItem;
    g->setColumnCount(2);
    g->setHorizontalHeaderLabels({QStringLiteral("CPF/CNPJ"), QStringLiteral("Nome/Nome empresarial")});
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setColumnWidth(0, 18 * fontMetrics().averageCharWidth() + 8);
    QPalette p = g->palette();
    p.setColor(QPalette::Base, paleta::GradeLinhaA);
    p.setColor(QPalette::AlternateBase, paleta::GradeLinhaB);
    g->setPalette(p);
    g->horizontalHeader()->setStyleSheet(paleta::EstiloTituloGrade());

    connect(m_ui->TbExecutar, &QAbstractButton::clicked, this, &TFrmPesquisarComprovante::Executa);
    connect(m_ui->TbLimpar, &QAbstractButton::clicked, this, &TFrmPesquisarComprovante::Limpa);
    connect(m_ui->TbLocalizar, &QAbstractButton::clicked, this, &TFrmPesquisarComprovante::Localiza);
    // A disabled button does not stop double clicks on the grid, so its state is tested here.
    connect(g, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_ui->TbLocalizar->isEnabled())
            Localiza();
    });
    // Runs after the name criteria are added, because it selects index 1, the match on the initial
    // part.
    Limpa();
    g->setFocus();
}

TFrmPesquisarComprovante::~TFrmPesquisarComprovante() = default;

void TFrmPesquisarComprovante::Limpa() {
    m_linhas.clear();
    m_ui->DbgZorvItem->setRowCount(0);
    m_ui->DbcbCPFCNPJ->setEditText(QString());
    m_ui->DbcbNome->setEditText(QString());
    m_ui->CbCriteriosCPFCNPJ->setCurrentIndex(0);
    m_ui->CbCriteriosNome->setCurrentIndex(1);
    m_ui->TbLocalizar->setEnabled(false);
}

void TFrmPesquisarComprovante::Executa() {
    TCriteriosPesquisaComprovante c;
    c.ni = m_ui->DbcbCPFCNPJ->currentText().trimmed();
    c.regraNi = m_ui->CbCriteriosCPFCNPJ->currentIndex();
    c.nome = m_ui->DbcbNome->currentText().trimmed();
    c.regraNome = m_ui->CbCriteriosNome->currentIndex();
    TConsultaComprovanteMontada consulta;
    try {
        consulta = TRegrasComprovante::MontaPesquisa(c);
    } catch (const TErro& e) {
        // When the criteria are refused, the earlier result stays listed and nothing is registered
        // in the two combos.
        e.Exibe();
        return;
    }
    m_ui->DbcbCPFCNPJ->Registra(c.ni);
    m_ui->DbcbNome->Registra(c.nome);
    const bool ok = TRegrasComprovante::ExecutaPesquisa(consulta, m_linhas);
    // A failed search leaves no partial rows and does not show the "nothing found" message below,
    // which is kept for a search that ran and matched nothing.
    if (!ok)
        m_linhas.clear();
    Mostra();
    m_ui->TbLocalizar->setEnabled(!m_linhas.empty());
    if (ok && m_linhas.empty())
        TErro::ExibeMensagem(TErro::FormataMensagem(Msg::NenhumRegistroEncontrado, QString()), TErro::Aviso,
                             TErro::BotaoOk, 0);
}

void TFrmPesquisarComprovante::Mostra() {
    QTableWidget* g = m_ui->DbgZorvItem;
    g->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        // The table owns its items, and setItem deletes the one it replaces.
        g->setItem(i, 0, new QTableWidgetItem(m_linhas[std::size_t(i)].cpfCnpj));
        g->setItem(i, 1, new QTableWidgetItem(m_linhas[std::size_t(i)].nome));
    }
    if (!m_linhas.empty())
        g->selectRow(0);
}

void TFrmPesquisarComprovante::Localiza() {
    const int linha = m_ui->DbgZorvItem->currentRow();
    // currentRow is -1 when no cell is current. The upper bound protects the vector access below.
    if (!m_ui->TbLocalizar->isEnabled() || linha < 0 || linha >= int(m_linhas.size()))
        return;
    if (m_posiciona)
        m_posiciona(m_linhas[std::size_t(linha)].nrPfPj, m_linhas[std::size_t(linha)].nome);
}

} // namespace zorv
