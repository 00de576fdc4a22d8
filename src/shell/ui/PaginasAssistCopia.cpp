#include "shell/ui/PaginasAssistCopia.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "widgets/CoresWindows.h"

namespace zorv::paginascopia {

namespace {

class DelegadoLinhaAtual : public QStyledItemDelegate {
public:
    DelegadoLinhaAtual(QTableView* grade, bool realce)
        : QStyledItemDelegate(grade), m_grade(grade), m_realce(realce) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        if (m_grade->currentIndex().row() == indice.row()) {
            o.font.setBold(true);
            if (!m_realce)
                o.state &= ~QStyle::State_Selected;
            o.palette.setColor(QPalette::Text, Qt::black);
            if (m_realce)
                o.palette.setColor(QPalette::HighlightedText, Qt::black);
        }
        QStyledItemDelegate::paint(p, o, indice);
    }

private:
    QTableView* m_grade;
    bool m_realce;
};

} // namespace

QString cor(quint32 bbggrr) {
    return CorWindows(bbggrr).name();
}

QLabel* rotulo(const QString& texto, QWidget* pai, const QString& nome) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setWordWrap(true);
    return l;
}

QStyledItemDelegate* delegadoLinhaAtual(QTableView* grade, bool realce) {
    return new DelegadoLinhaAtual(grade, realce);
}

QFrame* pagina(int n, QVBoxLayout*& layout, const QString& estilo) {
    auto* p = new QFrame;
    p->setObjectName(QStringLiteral("Panel%1").arg(n));
    p->setProperty("pagina", true);
    p->setStyleSheet(estilo);
    layout = new QVBoxLayout(p);
    layout->setContentsMargins(24, 20, 24, 12);
    layout->setSpacing(10);
    return p;
}

void preparaJanela(QWidget* janela, const QString& nome, const QString& titulo) {
    janela->setObjectName(nome);
    janela->setWindowTitle(titulo);
    janela->resize(620, 400);
    QPalette fundo = janela->palette();
    fundo.setColor(QPalette::Window, CorWindows(0xF2F2F2));
    janela->setPalette(fundo);
}

QProgressBar* medidor(const QString& nome, QWidget* pai) {
    auto* g = new QProgressBar(pai);
    g->setObjectName(nome);
    g->setRange(0, 100);
    g->setValue(0);
    return g;
}

QFrame* paginaDeRotulo(int n, const QString& estilo, const QString& nome, QLabel*& r) {
    QVBoxLayout* l = nullptr;
    QFrame* p = pagina(n, l, estilo);
    r = rotulo(QString(), p, nome);
    l->addWidget(r);
    l->addStretch(1);
    return p;
}

PaginaMedidor paginaDeMedidor(int n, const QString& estilo, const QString& texto, const QString& nomeRotulo,
                              const QString& nomeMedidor) {
    QVBoxLayout* l = nullptr;
    PaginaMedidor m{};
    m.pagina = pagina(n, l, estilo);
    m.rotulo = rotulo(texto, m.pagina, nomeRotulo);
    m.medidor = medidor(nomeMedidor, m.pagina);
    l->addWidget(m.rotulo);
    l->addWidget(m.medidor);
    l->addStretch(1);
    return m;
}

PaginaArquivo paginaDeArquivo(int n, const QString& estilo) {
    QVBoxLayout* l = nullptr;
    PaginaArquivo a{};
    a.pagina = pagina(n, l, estilo);
    l->addWidget(rotulo(
        QStringLiteral("Selecione ou digite o nome completo do arquivo de cópia de segurança"), a.pagina));
    auto* linha = new QHBoxLayout;
    a.arquivo = new QLineEdit(a.pagina);
    a.arquivo->setObjectName(QStringLiteral("EdArquivo"));
    a.localizar = new QPushButton(QStringLiteral("..."), a.pagina);
    a.localizar->setObjectName(QStringLiteral("btnLocalizar"));
    linha->addWidget(a.arquivo, 1);
    linha->addWidget(a.localizar);
    l->addLayout(linha);
    l->addStretch(1);
    return a;
}

void opcoes(QVBoxLayout* layout, QWidget* pai, const QString& textoBanco, const QString& textoDeclaracao,
            QRadioButton*& banco, QRadioButton*& declaracao) {
    banco = new QRadioButton(textoBanco, pai);
    banco->setObjectName(QStringLiteral("RBCopBanco"));
    banco->setChecked(true);
    declaracao = new QRadioButton(textoDeclaracao, pai);
    declaracao->setObjectName(QStringLiteral("RBCopDec"));
    layout->addWidget(banco);
    layout->addWidget(declaracao);
}

} // namespace zorv::paginascopia
