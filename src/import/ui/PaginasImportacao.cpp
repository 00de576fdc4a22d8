#include "import/ui/PaginasImportacao.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "model/TArquivoIni.h"
#include "model/TArquivoTexto.h"
#include "model/Util.h"

namespace zorv::paginas_importacao {

QFrame* NovaPagina(const QString& nome) {
    auto* p = new QFrame;
    p->setObjectName(nome);
    return p;
}

QLabel* Rotulo(const QString& texto, QWidget* pai, const QString& nome) {
    auto* l = new QLabel(texto, pai);
    l->setWordWrap(true);
    if (!nome.isEmpty())
        l->setObjectName(nome);
    return l;
}

TPaginaDeclarante TPaginaDeclarante::Cria(const TLegendasDeclarante& legendas) {
    TPaginaDeclarante d;
    QFrame* p = d.Pagina = NovaPagina(QStringLiteral("Panel4"));
    d.m_corpo = new QVBoxLayout(p);
    d.LAlteracaoDados = Rotulo({}, p, QStringLiteral("LAlteracaoDados"));
    d.m_corpo->addWidget(d.LAlteracaoDados);
    auto* f = new QFormLayout;
    d.DENome = new QLineEdit(p);
    d.DENome->setObjectName(QStringLiteral("DENome"));
    d.LbNome = new QLabel(legendas.Nome, p);
    f->addRow(d.LbNome, d.DENome);
    d.CbAno = new QComboBox(p);
    d.CbAno->setObjectName(legendas.NomeAno);
    f->addRow(new QLabel(legendas.Ano, p), d.CbAno);
    d.PnNatureza = new QFrame(p);
    d.PnNatureza->setObjectName(QStringLiteral("PnNatureza"));
    auto* ln = new QHBoxLayout(d.PnNatureza);
    ln->setContentsMargins(0, 0, 0, 0);
    d.CbTipoDeclar = new QComboBox(d.PnNatureza);
    d.CbTipoDeclar->setObjectName(QStringLiteral("CbTipoDeclar"));
    // The longest nature does not widen the wizard: the list shows it whole when open.
    d.CbTipoDeclar->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    d.CbTipoDeclar->setMinimumContentsLength(30);
    ln->addWidget(d.CbTipoDeclar);
    f->addRow(new QLabel(legendas.Natureza, p), d.PnNatureza);
    d.m_corpo->addLayout(f);
    d.m_corpo->addStretch(1);
    return d;
}

void TPaginaDeclarante::Adiciona(QWidget* questao) const {
    m_corpo->insertWidget(m_corpo->count() - 1, questao);
}

bool ArquivoLegivel(const QString& nome) {
    const QString caminho = nome.trimmed();
    if (caminho.isEmpty())
        return false;
    TArquivoTexto arquivo;
    QString linha;
    return AbreArquivoTexto(arquivo, caminho) && arquivo.LeLinha(linha);
}

QWidget* JanelaPrincipal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"Zorv2013")
            return w;
    return nullptr;
}

QString Secao() {
    return QStringLiteral("Importacao");
}

void GravaDiretorio(const QString& escolhido) {
    TArquivoIni ini = TArquivoIni::Programa();
    const QString pasta = escolhido.isEmpty()
                              ? ini.LeTexto(Secao(), QStringLiteral("Diretorio"), DiretorioPrograma())
                              : escolhido;
    ini.GravaTexto(Secao(), QStringLiteral("Diretorio"), pasta);
    (void)ini.Salva();
}

} // namespace zorv::paginas_importacao
