/*
 * Searches the beneficiaries of remittances abroad in a window of its own and passes the chosen
 * one's id to the owner's callback. Executar gathers the criteria, keeps the result in m_linhas
 * and fills the grid from it row by row. Posicionar then uses the grid's row number as an index
 * into m_linhas, so the two must stay in the same order. The position button is enabled only while
 * there are rows, and the double click and the shortcut check it too.
 */
#include "editor/ui/TfrmPesquisarRemessa.h"

#include <algorithm>

#include <QComboBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>

#include "model/CodecNi.h"
#include "model/TErro.h"
#include "model/exterior/TwkzPais.h"
#include "widgets/PaletaEditor.h"
#include "ui_TfrmPesquisarRemessa.h"

namespace zorv {

TfrmPesquisarRemessa::TfrmPesquisarRemessa(const std::vector<TwkzPais>& paises, Posiciona posiciona,
                                           QWidget* parent)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::TfrmPesquisarRemessa>()),
      m_posiciona(std::move(posiciona)) {
    m_ui->setupUi(this);
    // The window deletes itself once closed, so it must be created with new, and its owner should
    // not keep a plain pointer to it after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // The search reads the data of each entry, not its caption: 0 is the blank choice, 1 and 2 the
    // kinds of person.
    m_ui->cbbInTipoBeneficiario->addItem(QStringLiteral(" "), 0);
    m_ui->cbbInTipoBeneficiario->addItem(QStringLiteral("Pessoa Física"), 1);
    m_ui->cbbInTipoBeneficiario->addItem(QStringLiteral("Pessoa Jurídica"), 2);
    // The blank first entry carries an empty code, which stands for no country chosen; Limpar goes
    // back to it by index 0.
    m_ui->cbbCdPais->addItem(QString(), QString());
    for (const TwkzPais& p : paises)
        m_ui->cbbCdPais->addItem(p.Nome, QString::number(p.Codigo));
    QTableWidget* grade = m_ui->grd1;
    grade->setColumnCount(5);
    grade->setHorizontalHeaderLabels({QStringLiteral("Beneficiário"), QStringLiteral("País"),
                                      QStringLiteral("Nº Ident. Fiscal"), QStringLiteral("CPF/CNPJ"),
                                      QStringLiteral("Nome/Nome empresarial")});
    grade->setColumnWidth(0, 120);
    grade->setColumnWidth(1, 170);
    grade->setColumnWidth(2, 130);
    grade->setColumnWidth(3, 130);
    paleta::PintaFundo(this, paleta::Fundo);
    paleta::AplicaEstilo(this);
    QPalette p = grade->palette();
    p.setColor(QPalette::Base, paleta::Painel);
    p.setColor(QPalette::AlternateBase, paleta::GradeLinhaB);
    grade->setPalette(p);
    grade->setAlternatingRowColors(true);
    m_ui->btnTbLocalizar->setEnabled(false);

    connect(m_ui->btnTbExecutar, &QPushButton::clicked, this, &TfrmPesquisarRemessa::Executar);
    connect(m_ui->btnTbLimpar, &QPushButton::clicked, this, &TfrmPesquisarRemessa::Limpar);
    connect(m_ui->btnTbLocalizar, &QPushButton::clicked, this, &TfrmPesquisarRemessa::Posicionar);
    // A double click does not pass through the button, so its enabled state has to be tested here.
    connect(grade, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (m_ui->btnTbLocalizar->isEnabled())
            Posicionar();
    });
    // The hints announce these keys.
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+J")), this), &QShortcut::activated, this,
            &TfrmPesquisarRemessa::Executar);
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+H")), this), &QShortcut::activated, this,
            &TfrmPesquisarRemessa::Limpar);
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), this), &QShortcut::activated, this, [this] {
        if (m_ui->btnTbLocalizar->isEnabled())
            Posicionar();
    });
}

TfrmPesquisarRemessa::~TfrmPesquisarRemessa() = default;

// The texts go as typed, neither trimmed nor stripped of a mask; any such treatment is left to the
// rules.
TCriteriosPesquisaRemessa TfrmPesquisarRemessa::Criterios() const {
    TCriteriosPesquisaRemessa c;
    c.Tipo = m_ui->cbbInTipoBeneficiario->currentData().toInt();
    c.CdPais = m_ui->cbbCdPais->currentData().toString();
    c.Nif = m_ui->edtNIF->text();
    c.Ni = m_ui->edtNI->text();
    c.Nome = m_ui->edtNome->text();
    return c;
}

void TfrmPesquisarRemessa::Executar() {
    m_linhas = TRegrasRemessa::Pesquisa(Criterios());
    QTableWidget* grade = m_ui->grd1;
    // Going through zero rows discards the old items and the old current row before the new result
    // is laid out.
    grade->setRowCount(0);
    grade->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const TLinhaPesquisaRemessa& l = m_linhas[size_t(i)];
        // An empty number stays blank instead of being completed and masked.
        const QString ni = l.Ni.isEmpty() ? QString() : codecni::Mascara(codecni::ComDigitos(l.Ni));
        // Only the code "1" shows as an individual; any other value, "2" included, shows as a
        // company.
        const QStringList celulas{l.InTipoBeneficiario == u"1" ? QStringLiteral("Pessoa Física")
                                                               : QStringLiteral("Pessoa Jurídica"),
                                  l.NomePais, l.Nif, ni, l.Nome};
        for (int c = 0; c < celulas.size(); ++c)
            grade->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    const bool achou = !m_linhas.empty();
    m_ui->btnTbLocalizar->setEnabled(achou);
    if (achou) {
        // Posicionar reads the current row, so the first result is made current as well as
        // selected.
        grade->setCurrentCell(0, 0);
        grade->selectRow(0);
    } else {
        TErro::ExibeMensagem(TErro::FormataMensagem(Msg::NenhumRegistroEncontrado, QString()), TErro::Aviso,
                             TErro::BotaoOk, 0);
    }
}

// Resets the criteria only. The rows found and the position button stay as they are, so an earlier
// result can still be used.
void TfrmPesquisarRemessa::Limpar() {
    m_ui->cbbInTipoBeneficiario->setCurrentIndex(0);
    m_ui->cbbCdPais->setCurrentIndex(0);
    m_ui->edtNIF->clear();
    m_ui->edtNI->clear();
    m_ui->edtNome->clear();
}

void TfrmPesquisarRemessa::Posicionar() {
    const int linha = m_ui->grd1->currentRow();
    // currentRow is -1 when no cell is current, and an index outside m_linhas must not be read.
    if (linha < 0 || linha >= int(m_linhas.size()))
        return;
    const QString id = QString::number(m_linhas[size_t(linha)].Id);
    // A callback that returns false keeps the window open for another try; with no callback set
    // the window just closes.
    if (m_posiciona && !m_posiciona(id))
        return;
    close();
}

void TfrmPesquisarRemessa::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // Over the middle of the owner's window, not at the screen's corner.
    QWidget* dono = parentWidget() ? parentWidget()->window() : nullptr;
    // Centring happens once, so a window shown again stays where the user moved it. If the owner
    // is not visible yet the flag stays unset and the next show tries again.
    if (m_centrada || !dono || !dono->isVisible())
        return;
    m_centrada = true;
    // The frame's size is used, title bar included, because move() on a window places the corner
    // of its frame.
    QRect destino(QPoint(0, 0), frameGeometry().size());
    destino.moveCenter(dono->frameGeometry().center());
    if (const QScreen* tela = dono->screen()) {
        const QRect livre = tela->availableGeometry();
        // Right and bottom are limited first, left and top last. On a screen spanning 0 to 1919, a
        // window 800 wide centred at 1700 would span 1301 to 2100 and is moved back to start at
        // 1120. One 2000 wide would start at -80 after the first step, and the last puts it at 0,
        // so the title bar's start stays in view.
        destino.moveRight(std::min(destino.right(), livre.right()));
        destino.moveBottom(std::min(destino.bottom(), livre.bottom()));
        destino.moveLeft(std::max(destino.left(), livre.left()));
        destino.moveTop(std::max(destino.top(), livre.top()));
    }
    move(destino.topLeft());
}

} // namespace zorv
