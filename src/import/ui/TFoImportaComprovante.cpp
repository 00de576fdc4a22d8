/*
 * Previews a chosen text file in a grid and then loads it into the declaration through an importer
 * that lives only for the length of one call. Each change of the file name rebuilds the preview
 * and decides whether the import button is enabled. During a run, the progress callback pumps
 * events, so clicks and close requests can arrive while the import is still on the stack. The
 * importer pointer marks that state: while it is set, a second import is refused, and cancelling
 * or closing only raises the importer's cancel flag.
 */
#include "import/ui/TFoImportaComprovante.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

#include "import/TArqComprovante.h"
#include "import/TRegistroComprovante.h"
#include "reports/TRelatorioErrosImportCompr.h"
#include "import/ui/PaginasImportacao.h"
#include "import/ui/TZorvGridImpCompr.h"
#include "model/TArquivoTexto.h"
#include "model/Util.h"
#include "platform/hooks/UiHooks.h"
#include "widgets/TWKZOpenDialogBox.h"
#include "widgets/JanelaAberta.h"
#include "ui_TFoImportaComprovante.h"

namespace zorv {

TFoImportaComprovante::TFoImportaComprovante(QWidget* parent, TZorv& zorv)
    : QDialog(parent), m_ui(std::make_unique<Ui::TFoImportaComprovante>()), m_zorv(zorv),
      m_dialogo(std::make_unique<TWKZOpenDialogBox>(this)) {
    m_ui->setupUi(this);
    EdArquivo = m_ui->EdArquivo;
    SpeedButton1 = m_ui->SpeedButton1;
    grdImpCompr = m_ui->grdImpCompr;
    Gauge1 = m_ui->Gauge1;
    LbImportadas = m_ui->LbImportadas;
    LbRejeitadas = m_ui->LbRejeitadas;
    BtImportar = m_ui->BtImportar;
    BtCancelar = m_ui->BtCancelar;
    connect(EdArquivo, &QLineEdit::textChanged, this, &TFoImportaComprovante::EdArquivoChange);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFoImportaComprovante::SpeedButton1Click);
    connect(BtImportar, &QPushButton::clicked, this, [this] { Importa(); });
    connect(BtCancelar, &QPushButton::clicked, this, &TFoImportaComprovante::CancelarClick);
}

TFoImportaComprovante::~TFoImportaComprovante() = default;

void TFoImportaComprovante::EdArquivoChange(const QString& texto) {
    TCelulasGrade& celulas = grdImpCompr->Celulas();
    // Clearing comes first, so the early return below leaves an empty grid instead of the previous
    // file's rows.
    celulas.Limpa();
    const QString nome = texto.trimmed();
    BtImportar->setEnabled(!nome.isEmpty() && !nome.contains(u'*'));
    TArquivoTexto arquivo;
    // Only an existing file is read: typing a name asks no retry question.
    if (!BtImportar->isEnabled() || !QFileInfo(nome).isFile() || !arquivo.AbreLeitura(nome)) {
        grdImpCompr->Atualiza();
        return;
    }
    TRegistroComprovante registro;
    bool erro = false;
    // Rows run from 1 to MaxLinhas - 1, so a longer file is shown only in part; with a limit of 5,
    // four lines would appear.
    for (int linha = 1; linha < TCelulasGrade::MaxLinhas && !arquivo.Fim(erro); ++linha) {
        QString texto;
        arquivo.LeLinha(texto);
        registro.SetLinha(texto);
        QStringList campos;
        for (int i = 1; i <= 13; ++i)
            campos << registro.CampoFormatado(i);
        celulas.AdicionaLinhaCompr(linha, campos);
    }
    grdImpCompr->Atualiza();
}

void TFoImportaComprovante::SpeedButton1Click() {
    m_dialogo->Filter = QStringLiteral("Arquivo texto (*.txt)|*.txt|Todos arquivos (*.*)|*.*");
    if (m_dialogo->InitialDir.isEmpty())
        m_dialogo->InitialDir = DiretorioPrograma();
    if (m_dialogo->Execute())
        EdArquivo->setText(m_dialogo->FileName);
}

bool TFoImportaComprovante::Importa() {
    // Events pumped during a run can lead back here; the second call leaves the running import
    // untouched.
    if (m_importador)
        return false;
    TArqComprovante importador(m_zorv, EdArquivo->text().trimmed());
    m_importador = &importador;
    // Declared after the importer, so it is destroyed first and clears the pointer before the
    // object it points to goes. It does not enable BtImportar again: that waits for a change of
    // the file name.
    const auto fim = qScopeGuard([this] {
        m_importador = nullptr;
        EdArquivo->setEnabled(true);
        SpeedButton1->setEnabled(true);
        BtCancelar->setText(QStringLiteral("&Fechar"));
    });
    BtImportar->setEnabled(false);
    EdArquivo->setEnabled(false);
    SpeedButton1->setEnabled(false);
    const bool aberto = importador.Importa([this](qint64 linha, qint64 maximo) {
        Gauge1->setMaximum(int(qMax<qint64>(maximo, 1)));
        Gauge1->setValue(int(qMin(linha, qint64(Gauge1->maximum()))));
        uiHooks().pumpEvents();
    });
    m_importadas = importador.Importadas;
    m_rejeitadas = importador.Rejeitadas;
    LbImportadas->setText(QString::number(m_importadas));
    LbRejeitadas->setText(QString::number(m_rejeitadas));
    if (aberto && m_rejeitadas > 0)
        ExibeErrosImportCompr(importador.GetNomeLog(), m_rejeitadas);
    return aberto;
}

void TFoImportaComprovante::CancelarClick() {
    // The window must outlive a run, so this only asks it to stop; a further click once it has
    // ended closes the dialog.
    if (m_importador)
        m_importador->Cancelado = true;
    else
        QDialog::reject();
}

void TFoImportaComprovante::reject() {
    // Esc and the caption's close button: the run stops first, the window stays.
    CancelarClick();
}

void TFoImportaComprovante::closeEvent(QCloseEvent* evento) {
    if (m_importador) {
        m_importador->Cancelado = true;
        // Accepting the event here would close the dialog while Importa is still using its
        // widgets.
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void ExibeImportaComprovante(TZorv& zorv) {
    if (JanelaAberta<TFoImportaComprovante>())
        return;
    TFoImportaComprovante form(paginas_importacao::JanelaPrincipal(), zorv);
    form.exec();
}

} // namespace zorv
