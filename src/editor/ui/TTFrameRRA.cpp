/*
 * Writes the contents of one TQuadroRRA into two labels, six amount edits and a months edit. These
 * are plain texts with no link to the data, so a later change shows only after another call to
 * Preenche.
 */
#include "editor/ui/TTFrameRRA.h"

#include "model/TQuadroRRA.h"
#include "widgets/PaletaEditor.h"
#include "widgets/TZorvEdit.h"
#include "ui_TTFrameRRA.h"

namespace zorv {

TTFrameRRA::TTFrameRRA(QWidget* parent) : QFrame(parent), m_ui(std::make_unique<Ui::TTFrameRRA>()) {
    m_ui->setupUi(this);
    paleta::PintaFundo(this, paleta::Painel);
    QPalette p = palette();
    // Qt draws a plain QFrame line in the WindowText colour, so this sets the outline.
    p.setColor(QPalette::WindowText, paleta::Contorno);
    setPalette(p);
    paleta::AplicaEstilo(this);
}

TTFrameRRA::~TTFrameRRA() = default;

void TTFrameRRA::Preenche(const TQuadroRRA& q) {
    m_ui->lbNaturezaProcesso->setText(QStringLiteral("Número do processo: ") + q.Processo.GetTexto());
    m_ui->lbNatureza->setText(QStringLiteral("Natureza do rendimento: ") + q.Natureza.GetTexto());
    // This array and the next are paired by position, so an entry moved in one must move in the
    // other.
    const TMonetario* valores[] = {&q.TotalRendimento,   &q.Custas,        &q.PrevidenciaOficial,
                                   &q.PensaoAlimenticia, &q.ImpostoRetido, &q.IsentoMolestia};
    TZorvEdit* edits[] = {m_ui->ZorvEdit01, m_ui->ZorvEdit02, m_ui->ZorvEdit03,
                          m_ui->ZorvEdit04, m_ui->ZorvEdit05, m_ui->ZorvEdit06};
    for (int i = 0; i < 6; ++i) {
        const QString t = valores[i]->GetTextoFormatado();
        // An empty formatted amount is shown as zero instead of a blank box.
        edits[i]->setText(t.isEmpty() ? QStringLiteral("0,00") : t);
    }
    const qint64 meses = q.GetMeses().GetValor();
    m_ui->ZorvEditMeses->setText(TMonetario::FormataValor(meses, 1, true));
}

} // namespace zorv
