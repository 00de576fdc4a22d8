#include "import/ui/TFoImportaComprovante.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "import/TArqComprovante.h"
#include "import/TRegistroComprovante.h"
#include "reports/TRelatorioErrosImportCompr.h"
#include "import/ui/PaginasImportacao.h"
#include "import/ui/TZorvGridImpCompr.h"
#include "model/TArquivoTexto.h"
#include "model/Util.h"
#include "platform/hooks/UiHooks.h"
#include "widgets/TWKZOpenDialogBox.h"

namespace zorv {

namespace {

QPointer<TFoImportaComprovante> g_importaComprovante;

} // namespace

TFoImportaComprovante::TFoImportaComprovante(QWidget* parent, TZorv& zorv)
    : QDialog(parent), m_zorv(zorv), m_dialogo(std::make_unique<TWKZOpenDialogBox>(this)) {
    setObjectName(QStringLiteral("FoImportaComprovante"));
    setWindowTitle(QStringLiteral("Importar dados do comprovante de rendimentos"));
    resize(760, 460);
    auto* l = new QVBoxLayout(this);
    l->addWidget(paginas_importacao::Rotulo(
        QStringLiteral("Selecione ou digite o caminho e nome do arquivo com os dados do comprovante de "
                       "rendimentos"),
        this));
    auto* linha = new QHBoxLayout;
    EdArquivo = new QLineEdit(this);
    EdArquivo->setObjectName(QStringLiteral("EdArquivo"));
    SpeedButton1 = new QPushButton(QStringLiteral("..."), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoDefault(false);
    linha->addWidget(EdArquivo, 1);
    linha->addWidget(SpeedButton1);
    l->addLayout(linha);
    grdImpCompr = new TZorvGridImpCompr(this);
    l->addWidget(grdImpCompr, 1);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setValue(0);
    l->addWidget(Gauge1);
    auto* f = new QFormLayout;
    LbImportadas = new QLabel(QStringLiteral("0"), this);
    LbImportadas->setObjectName(QStringLiteral("LbImportadas"));
    LbRejeitadas = new QLabel(QStringLiteral("0"), this);
    LbRejeitadas->setObjectName(QStringLiteral("LbRejeitadas"));
    f->addRow(new QLabel(QStringLiteral("Linhas importadas:"), this), LbImportadas);
    f->addRow(new QLabel(QStringLiteral("Linhas rejeitadas:"), this), LbRejeitadas);
    l->addLayout(f);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BtImportar = new QPushButton(QStringLiteral("&Importar"), this);
    BtImportar->setObjectName(QStringLiteral("BtImportar"));
    BtImportar->setEnabled(false);
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    for (QPushButton* b : {BtImportar, BtCancelar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    l->addLayout(botoes);
    connect(EdArquivo, &QLineEdit::textChanged, this, &TFoImportaComprovante::EdArquivoChange);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFoImportaComprovante::SpeedButton1Click);
    connect(BtImportar, &QPushButton::clicked, this, [this] { Importa(); });
    connect(BtCancelar, &QPushButton::clicked, this, &TFoImportaComprovante::CancelarClick);
}

TFoImportaComprovante::~TFoImportaComprovante() = default;

void TFoImportaComprovante::EdArquivoChange(const QString& texto) {
    TCelulasGrade& celulas = grdImpCompr->Celulas();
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
    if (m_importador)
        return false;
    TArqComprovante importador(m_zorv, EdArquivo->text().trimmed());
    m_importador = &importador;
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
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void ExibeImportaComprovante(TZorv& zorv) {
    if (g_importaComprovante)
        return;
    TFoImportaComprovante form(paginas_importacao::JanelaPrincipal(), zorv);
    g_importaComprovante = &form;
    form.exec();
}

} // namespace zorv
