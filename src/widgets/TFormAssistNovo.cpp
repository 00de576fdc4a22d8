#include "widgets/TFormAssistNovo.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "widgets/TEstadoNovo.h"
#include "widgets/PaletaEditor.h"

namespace zorv {

namespace {

constexpr int kLarguraBotao = 90;
constexpr int kAlturaBotao = 25;
constexpr int kAlturaInferior = 41;
constexpr int kLarguraEsquerda = 137;
constexpr int kLarguraDireita = 340;

QFont fonteBotao() {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    f.setBold(true);
    return f;
}

void pinta(QWidget* w, const QColor& cor) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

// The state of a page table's row: the row says where each button leads and
// what entering does.
class TEstadoTabela final : public TEstadoNovo {
public:
    TEstadoTabela(TAssistenteNovo* a, int id, const TFormAssistNovo& form)
        : TEstadoNovo(a, id), m_form(form) {}
    bool Transicao(int acao) override {
        const TPaginaAssistente::Passo passo = m_form.Linha(Id)->Proximo(acao);
        Proximo = passo.Proximo;
        return passo.Repete;
    }
    void Executa() override {
        if (const TPaginaAssistente* linha = m_form.Linha(Id); linha->Entra)
            linha->Entra();
    }

private:
    const TFormAssistNovo& m_form;
};

} // namespace

TFormAssistNovo::TFormAssistNovo(QWidget* parent) : QDialog(parent), m_motor(*this) {
    setObjectName(QStringLiteral("FormAssistNovo"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    setFont(f);
    resize(524, 240);
    pinta(this, paleta::Fundo);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    m_pilha = new QStackedWidget(this);
    m_pilha->setObjectName(QStringLiteral("PnPaginas"));
    raiz->addWidget(m_pilha, 1);

    auto* inferior = new QFrame(this);
    inferior->setObjectName(QStringLiteral("PnInferior"));
    inferior->setFixedHeight(kAlturaInferior);
    pinta(inferior, paleta::Fundo);
    raiz->addWidget(inferior);
    auto* colunas = new QVBoxLayout(inferior);
    colunas->setContentsMargins(0, 0, 0, 0);
    colunas->setSpacing(0);
    auto* linha = new QFrame(inferior);
    linha->setObjectName(QStringLiteral("LinhaRodape"));
    linha->setFixedHeight(1);
    pinta(linha, paleta::Contorno);
    colunas->addWidget(linha);
    auto* faixa = new QHBoxLayout;
    faixa->setContentsMargins(0, 0, 0, 0);
    faixa->setSpacing(0);
    colunas->addLayout(faixa, 1);

    auto* esquerda = new QFrame(inferior);
    esquerda->setObjectName(QStringLiteral("PnEsquerda"));
    esquerda->setFixedWidth(kLarguraEsquerda);
    pinta(esquerda, paleta::Fundo);
    auto* le = new QHBoxLayout(esquerda);
    le->setContentsMargins(10, 9, 0, 0);
    le->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    le->addWidget(CriaBotao(esquerda, QStringLiteral("btnCancel"), QStringLiteral("fundoBtnCancel"),
                            QStringLiteral("SpeedBtnCancel"), QStringLiteral("Cancelar"), m_cancelar));

    auto* direita = new QFrame(inferior);
    direita->setObjectName(QStringLiteral("PnDireita"));
    direita->setFixedWidth(kLarguraDireita);
    pinta(direita, paleta::Fundo);
    auto* ld = new QHBoxLayout(direita);
    ld->setContentsMargins(40, 9, 0, 0);
    ld->setSpacing(10);
    ld->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ld->addWidget(CriaBotao(direita, QStringLiteral("btnPrior"), QStringLiteral("fundoPrior"),
                            QStringLiteral("SpeedBtnPrior"), QStringLiteral("Voltar"), m_voltar));
    ld->addWidget(CriaBotao(direita, QStringLiteral("btnNext"), QStringLiteral("fundoBtnNext"),
                            QStringLiteral("SpeedBtnNext"), QStringLiteral("Avançar"), m_avancar));
    ld->addWidget(CriaBotao(direita, QStringLiteral("btnFinish"), QStringLiteral("fundoBtnFinish"),
                            QStringLiteral("SpeedBtnFinish"), QStringLiteral("Concluir"), m_concluir));
    faixa->addWidget(esquerda);
    faixa->addStretch(1);
    faixa->addWidget(direita);

    connect(m_cancelar.speed, &QPushButton::clicked, this, &TFormAssistNovo::CancelBtnClick);
    connect(m_voltar.speed, &QPushButton::clicked, this, &TFormAssistNovo::BtnRetornarClick);
    connect(m_avancar.speed, &QPushButton::clicked, this, &TFormAssistNovo::BtnAvancarClick);
    connect(m_concluir.speed, &QPushButton::clicked, this, &TFormAssistNovo::BtnOKClick);
    HabilitaCancelar(true);
    HabilitaVoltar(true);
    HabilitaAvancar(true);
    HabilitaConcluir(true);

    // The form sees Enter and Esc before its controls do.
    qApp->installEventFilter(this);
}

TFormAssistNovo::~TFormAssistNovo() {
    qApp->removeEventFilter(this);
}

QWidget* TFormAssistNovo::CriaBotao(QWidget* parte, const QString& nome, const QString& fundo,
                                    const QString& speed, const QString& legenda, Botao& botao) {
    auto* lugar = new QWidget(parte);
    lugar->setFixedSize(kLarguraBotao, kAlturaBotao);
    botao.lugar = new QStackedLayout(lugar);
    auto painel = [&](const QString& sufixo, const QColor& corTexto, QPushButton** saida) {
        auto* p = new QFrame(lugar);
        p->setObjectName(nome + sufixo);
        p->setFixedSize(kLarguraBotao, kAlturaBotao);
        auto* imagem = new QLabel(p);
        imagem->setObjectName(fundo + sufixo);
        imagem->setGeometry(0, 0, kLarguraBotao, kAlturaBotao);
        pinta(imagem, paleta::FundoImagemAssistente);
        auto* b = new QPushButton(legenda, p);
        b->setObjectName(speed + sufixo);
        b->setGeometry(0, 0, kLarguraBotao, kAlturaBotao);
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(fonteBotao());
        QPalette pb = b->palette();
        for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pb.setColor(grupo, QPalette::ButtonText, corTexto);
        b->setPalette(pb);
        if (saida)
            *saida = b;
        else
            b->setEnabled(false);
        botao.lugar->addWidget(p);
        return p;
    };
    botao.ativo = painel(QString(), paleta::Acao, &botao.speed);
    botao.inativo = painel(QStringLiteral("Inativo"), paleta::Inativo, nullptr);
    botao.inativo->setEnabled(false);
    return lugar;
}

void TFormAssistNovo::Habilita(Botao& botao, bool valor) {
    botao.ativo->setEnabled(valor);
    botao.inativo->setEnabled(false);
    botao.lugar->setCurrentWidget(valor ? botao.ativo : botao.inativo);
}

void TFormAssistNovo::HabilitaCancelar(bool valor) {
    Habilita(m_cancelar, valor);
}
void TFormAssistNovo::HabilitaVoltar(bool valor) {
    Habilita(m_voltar, valor);
}
void TFormAssistNovo::HabilitaAvancar(bool valor) {
    Habilita(m_avancar, valor);
    m_motor.AvancarHabilitado = valor;
}
void TFormAssistNovo::HabilitaConcluir(bool valor) {
    Habilita(m_concluir, valor);
}
void TFormAssistNovo::HabilitaBotoes(bool cancelar, bool voltar, bool avancar, bool concluir) {
    HabilitaCancelar(cancelar);
    HabilitaVoltar(voltar);
    HabilitaAvancar(avancar);
    HabilitaConcluir(concluir);
}

int TFormAssistNovo::AdicionaPagina(QWidget* pagina) {
    m_pilha->addWidget(pagina);
    m_paginas.push_back(pagina);
    return int(m_paginas.size());
}

QWidget* TFormAssistNovo::Pagina(int numero) const {
    if (numero < 1 || numero > int(m_paginas.size()))
        return nullptr;
    return m_paginas[std::size_t(numero - 1)];
}

void TFormAssistNovo::SetContextoAjuda(int contexto) {
    for (Botao* b : {&m_cancelar, &m_voltar, &m_avancar, &m_concluir}) {
        b->ativo->setProperty("HelpContext", contexto);
        b->inativo->setProperty("HelpContext", contexto);
    }
}

void TFormAssistNovo::ExecutaEstado() {
    m_motor.ExecutaEstado();
}

bool TFormAssistNovo::PodeAvancar(int indice) {
    const TPaginaAssistente* linha = Linha(indice);
    return !linha || !linha->PodeSair || linha->PodeSair();
}

bool TFormAssistNovo::ExecutaPagina(int id) {
    const TPaginaAssistente* linha = Linha(id);
    return !linha || !linha->Executa || linha->Executa();
}

void TFormAssistNovo::DefinePaginas(std::vector<TPaginaAssistente> tabela) {
    m_tabela = std::move(tabela);
    for (std::size_t i = 0; i < m_tabela.size(); ++i) {
        Q_ASSERT(m_tabela[i].Id == int(i + 1) && m_tabela[i].Cria && m_tabela[i].Proximo);
        AdicionaPagina(m_tabela[i].Cria());
        AdicionaEstado(std::make_unique<TEstadoTabela>(&m_motor, m_tabela[i].Id, *this));
    }
}

const TPaginaAssistente* TFormAssistNovo::Linha(int id) const {
    if (id < 1 || id > int(m_tabela.size()))
        return nullptr;
    return &m_tabela[std::size_t(id - 1)];
}

void TFormAssistNovo::AdicionaEstado(std::unique_ptr<TEstadoNovo> estado) {
    m_motor.AdicionaEstado(std::move(estado));
}

void TFormAssistNovo::MostraPagina(int id) {
    QWidget* pagina = Pagina(id);
    if (!pagina)
        return;
    m_pilha->setCurrentWidget(pagina);
    PaginaAtual = id;
    if (const TPaginaAssistente* linha = Linha(id); linha && linha->Mostra)
        linha->Mostra();
}

void TFormAssistNovo::Cancela() {
    m_motor.Cancela();
}

void TFormAssistNovo::SetFalhou(bool valor) {
    m_motor.SetFalhou(valor);
}

void TFormAssistNovo::Encerra(bool ok) {
    done(ok ? QDialog::Accepted : QDialog::Rejected);
}

void TFormAssistNovo::CancelBtnClick() {
    m_motor.Cancelar();
}
void TFormAssistNovo::BtnRetornarClick() {
    m_motor.Voltar();
}
void TFormAssistNovo::BtnAvancarClick() {
    m_motor.Avancar();
}
void TFormAssistNovo::BtnOKClick() {
    m_motor.Concluir();
}

void TFormAssistNovo::reject() {
    // The button's own handler: a concrete wizard may have put its own there.
    if (m_cancelar.ativo->isEnabled()) {
        m_cancelar.speed->click();
        return;
    }
    // Cancel off on a page whose work is done (a final page) still closes;
    // while a page's work runs (a replacement that must not stop halfway)
    // nothing happens.
    if (!m_motor.Ocupado && !m_motor.Cancelando)
        m_motor.Cancelar();
}

bool TFormAssistNovo::FormKeyDown(int tecla) {
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BtnAvancarClick();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return false;
    }
}

bool TFormAssistNovo::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() &&
        static_cast<QWidget*>(objeto)->window() == this) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->modifiers() & ~(Qt::KeypadModifier))
            return QDialog::eventFilter(objeto, evento);
        if (FormKeyDown(tecla->key())) {
            tecla->accept();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace zorv
