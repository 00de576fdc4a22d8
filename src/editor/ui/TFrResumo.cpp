/*
 * Shows the totals of the declaration set by SetZorv and fills two grids, one with codes and one
 * with a row for each paying source. Inicializa hands the edits the addresses of fields in the
 * total summary, and Finaliza takes them back, so SetZorv has to come before Inicializa.
 * Independently of that, showEvent calls FrameEnter, which chooses the visible groups and reads
 * the grids again. The source grid keeps the unformatted number of each total in Qt::UserRole, and
 * the event filter turns a mouse drag on an amount into a text made from that number.
 */
#include "editor/ui/TFrResumo.h"

#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTabBar>
#include <QToolButton>

#include "editor/TRegrasResumo.h"
#include "model/TResumo.h"
#include "model/TZorv.h"
#include "platform/text/Formats.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TArrastoMonetario.h"
#include "widgets/TZorvDateEdit.h"
#include "widgets/TZorvEdit.h"
#include "ui_TFrResumo.h"

namespace zorv {

namespace {

// Column t + 2 of the source grid shows Totais[t], after the source type and the CPF/CNPJ. Column
// 2 is therefore Totais[0], a count and not an amount. The draggable amounts lie strictly between
// this column and kColunaNome, in columns 3 to 11.
constexpr int kColunaBenef = 2;
// Columns 6 to 11 hold Totais[4] to Totais[9]. A total added or moved in LeDiscriminado shifts
// these limits and kColunaNome too.
constexpr int kPrimeiraJudicial = 6;
constexpr int kUltimaJudicial = 11;
constexpr int kColunaNome = 12;
// Manhattan distance in pixels: 12 across and 8 down makes 20 and starts a drag, while 10 and 9
// makes 19 and does not.
constexpr int kArrasto = 20;

QString valor(qint64 v) {
    return formats::formatScaled(v, 4, 2, true);
}

} // namespace

TFrResumo::TFrResumo(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::TFrResumo>()) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("FrResumo"));
    m_ui->PgResumo->tabBar()->hide();
    m_ui->PgResumo->setDocumentMode(true);
    // This must follow setupUi, because findChildren sees only widgets that already exist.
    // ClickFocus keeps the read-only edits out of the Tab order but still lets a click focus them.
    for (TZorvEdit* e : findChildren<TZorvEdit*>()) {
        e->SetTipoDeDado(TTipoDeDado::Numerico);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
    }
    // Both models are children of this widget, so they outlive the destructor body and Finaliza
    // can still empty them there.
    m_codigos = new QStandardItemModel(this);
    m_codigos->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição")});
    m_ui->DbgCodDec->setModel(m_codigos);
    m_discriminado = new QStandardItemModel(this);
    m_ui->DbgDiscriminado->setModel(m_discriminado);
    for (QTableView* t : {m_ui->DbgCodDec, m_ui->DbgDiscriminado}) {
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->verticalHeader()->hide();
        t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    }
    m_ui->DbgCodDec->horizontalHeader()->setStretchLastSection(true);
    const QFontMetrics fm = fontMetrics();
    m_ui->DbgCodDec->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("Código")) + 24);
    m_ui->DbgDiscriminado->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Leaves room for titles of up to five text lines.
    m_ui->DbgDiscriminado->horizontalHeader()->setMinimumHeight(fm.height() * 5 + 8);
    // An item view receives its mouse events on the viewport, so a filter on the view itself would
    // miss the presses and moves.
    m_ui->DbgDiscriminado->viewport()->installEventFilter(this);
    // A new recording changes the volume count: its date follows.
    connect(m_ui->DeQtdVolumes, &QLineEdit::textChanged, this, [this] { DtpDataGeraChange(); });
    paleta::PintaFundo(this, paleta::Fundo);
    paleta::AplicaEstilo(this);
}

TFrResumo::~TFrResumo() {
    // The body runs before m_ui is released and before Qt deletes the child widgets, so the edits
    // can still be unbound here.
    Finaliza();
}

void TFrResumo::Inicializa() {
    if (!m_zorv)
        return;
    // Without a declaration or a total summary the method returns early and the edits keep
    // whatever binding they had.
    TResumo* r = m_zorv->GetResumoTotal();
    if (!r)
        return;
    m_ui->DeTotBen->AssociaDado(&r->Beneficiarios);
    m_ui->DeTotRend->AssociaDado(&r->Rendimento);
    m_ui->DeTotDed->AssociaDado(&r->Deducao);
    m_ui->DeTotIrrf->AssociaDado(&r->ImpostoRetido);
    m_ui->DeTotAnoAtual->AssociaDado(&r->CompensacaoAnoAtual);
    m_ui->DeTotAnosAnteriores->AssociaDado(&r->CompensacaoAnosAnteriores);
    m_ui->DeTotRendSubJud->AssociaDado(&r->RendimentoJudicial);
    m_ui->DeTotDedSubJud->AssociaDado(&r->DeducaoJudicial);
    m_ui->DeTotIrrfSubJud->AssociaDado(&r->ImpostoRetidoJudicial);
    m_ui->DeTotDepSubJud->AssociaDado(&r->DepositoJudicial);
    // A text change in this edit also refreshes the recording date, through the connection made in
    // the constructor.
    m_ui->DeQtdVolumes->AssociaDado(&m_zorv->GetVolumes());
}

void TFrResumo::Finaliza() {
    if (!m_ui)
        return;
    for (TZorvEdit* e : findChildren<TZorvEdit*>())
        e->AssociaDado(nullptr);
    // removeRows keeps the header labels, which the constructor sets once for this model. The
    // other model can use clear(), which drops the labels too, because LeDiscriminado sets them on
    // each load.
    m_codigos->removeRows(0, m_codigos->rowCount());
    m_discriminado->clear();
}

void TFrResumo::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    FrameEnter();
}

void TFrResumo::DtpDataGeraChange() {
    const QDateTime data = m_zorv ? m_zorv->GetDataGera() : QDateTime();
    // 30/12/1899 is day zero of OLE automation dates, so that day and earlier ones count as not
    // recorded. A value of 31/12/1899 would already be shown.
    const bool gravada = data.isValid() && data.date() > QDate(1899, 12, 30);
    if (gravada)
        m_ui->DtpDataGera->SetData(data.date());
    else
        m_ui->DtpDataGera->Limpa();
    if (QToolButton* b = m_ui->DtpDataGera->BotaoCalendario())
        b->setVisible(gravada);
}

void TFrResumo::FrameEnter() {
    if (!m_zorv)
        return;
    // Going back to the general page first means the source page is not the current one when it is
    // hidden below.
    m_ui->PgResumo->setCurrentWidget(m_ui->TsGeral);
    DtpDataGeraChange();
    const bool discriminado =
        TRegrasResumo::MostraDiscriminado(m_fundos, m_zorv->GetDepositarioJudicial() == 1);
    m_ui->PgResumo->setTabVisible(m_ui->PgResumo->indexOf(m_ui->TsDiscriminado), discriminado);
    m_ui->PgResumo->setTabEnabled(m_ui->PgResumo->indexOf(m_ui->TsDiscriminado), discriminado);
    // A missing total summary counts as having no judicial values.
    const bool judiciais = m_zorv->GetResumoTotal() && m_zorv->GetResumoTotal()->TemValoresJudiciais();
    // The layout places the groups; without judicial values the codes move up.
    m_ui->GbCompensacao->setVisible(judiciais);
    m_ui->GbSubJud->setVisible(judiciais);
    LeCodigos();
    if (discriminado)
        LeDiscriminado(judiciais);
    else
        m_discriminado->clear();
}

void TFrResumo::LeCodigos() {
    m_codigos->removeRows(0, m_codigos->rowCount());
    QList<TRegrasResumo::Codigo> linhas;
    TRegrasResumo::Codigos(linhas);
    for (const auto& l : linhas)
        m_codigos->appendRow({new QStandardItem(l.CodRetencao), new QStandardItem(l.Resumo)});
}

// Uses m_zorv without a check; FrameEnter has already returned if it is null.
void TFrResumo::LeDiscriminado(bool judiciais) {
    m_discriminado->clear();
    QStringList titulos;
    for (const QString& t : TRegrasResumo::Titulos(m_zorv->GetAnoCalendario()))
        titulos.append(TRegrasResumo::Linhas(t));
    m_discriminado->setHorizontalHeaderLabels(titulos);
    QList<TRegrasResumo::Fonte> linhas;
    TRegrasResumo::Fontes(m_fundos, m_justica, linhas);
    for (int i = 0; i < linhas.size(); ++i) {
        const auto& f = linhas[i];
        QList<QStandardItem*> linha;
        linha.append(new QStandardItem(TRegrasResumo::TipoFonte(i, m_fundos, f.InTipo)));
        auto* ni = new QStandardItem(TRegrasResumo::CpfCnpj(f.NrPfPj, f.InPfPj));
        ni->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        linha.append(ni);
        // The first total is a count and is formatted with 0 where the amounts pass 2.
        for (int t = 0; t < 10; ++t) {
            const qint64 v = f.Totais[size_t(t)];
            auto* c = new QStandardItem(t == 0 ? formats::formatScaled(v, 4, 0, true) : valor(v));
            c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The cell text is already formatted for display, so the number itself is stored
            // beside it for MimeDaCelula.
            c->setData(v, Qt::UserRole);
            linha.append(c);
        }
        linha.append(new QStandardItem(f.NmNmEmpr));
        m_discriminado->appendRow(linha);
    }
    // Set in both directions on each load, so columns hidden earlier come back when judicial
    // values exist.
    for (int c = kPrimeiraJudicial; c <= kUltimaJudicial; ++c)
        m_ui->DbgDiscriminado->setColumnHidden(c, !judiciais);
    m_ui->DbgDiscriminado->resizeColumnsToContents();
    m_ui->DbgDiscriminado->horizontalHeader()->setStretchLastSection(true);
}

// Columns 0 to 2 and 12 give null, as does a row outside the model. The caller owns the returned
// object until it passes it to a QDrag. The text is built from the stored number, with a different
// last argument to formatScaled than the cell uses.
QMimeData* TFrResumo::MimeDaCelula(int linha, int coluna) const {
    if (coluna <= kColunaBenef || coluna >= kColunaNome)
        return nullptr;
    const QModelIndex i = m_discriminado->index(linha, coluna);
    if (!i.isValid())
        return nullptr;
    return TArrastoMonetario::CriaMime(formats::formatScaled(i.data(Qt::UserRole).toLongLong(), 4, 2, false));
}

bool TFrResumo::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_ui->DbgDiscriminado->viewport()) {
        if (evento->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(evento);
            const QModelIndex i = m_ui->DbgDiscriminado->indexAt(m->position().toPoint());
            // Only a left press on an amount arms the drag; another press disarms it.
            m_arrastavel = m->button() == Qt::LeftButton && i.isValid() && i.column() > kColunaBenef &&
                           i.column() < kColunaNome;
            m_inicioArrasto = m->position().toPoint();
        } else if (evento->type() == QEvent::MouseMove && m_arrastavel) {
            auto* m = static_cast<QMouseEvent*>(evento);
            if ((m->buttons() & Qt::LeftButton) &&
                (m->position().toPoint() - m_inicioArrasto).manhattanLength() >= kArrasto) {
                // Disarmed before exec, which runs its own event loop until the drop, so further
                // moves cannot start a second drag.
                m_arrastavel = false;
                // The cell comes from the press point, not the current position: after 20 pixels
                // the pointer may be over a neighbouring cell.
                const QModelIndex i = m_ui->DbgDiscriminado->indexAt(m_inicioArrasto);
                if (QMimeData* dados = MimeDaCelula(i.row(), i.column())) {
                    auto* drag = new QDrag(m_ui->DbgDiscriminado);
                    // The drag takes ownership of the data, and Qt disposes of the drag object
                    // itself after exec.
                    drag->setMimeData(dados);
                    drag->exec(Qt::CopyAction);
                }
                return true;
            }
        } else if (evento->type() == QEvent::MouseButtonRelease) {
            m_arrastavel = false;
        }
    }
    // Presses, releases and short moves still reach the grid, so selection by mouse keeps working.
    return QWidget::eventFilter(objeto, evento);
}

} // namespace zorv
