#include "editor/ui/TFrInformacoesZorv.h"

#include <exception>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "editor/ui/PaletaEditor.h"
#include "editor/ui/TFrDeclaracao.h"
#include "editor/ui/TSaidaFoco.h"
#include "editor/ui/TZorvDateEdit.h"
#include "editor/ui/TZorvLookupCombo.h"
#include "model/Util.h"
#include "model/TErro.h"
#include "model/TNatureza.h"
#include "model/TZorv.h"
#include "persistence/TColecaoZorv.h"
#include "platform/hooks/UiHooks.h"
#include "shell/ui/TErroEdit.h"
#include "shell/ui/TZorvEdit.h"

namespace zorv {

namespace {

const QString kDataVazia = QString::fromLatin1(TZorvDateEdit::DataVazia);

// Columns of the responsible-person list: the masked CPF, the name and the
// 9-digit base the list is keyed on (not shown).
constexpr int kColunaCpf = 0;
constexpr int kColunaChave = 2;

bool dataVazia(const QString& texto) {
    return texto.trimmed().isEmpty() || texto == kDataVazia || texto == QStringLiteral("30.12.1899");
}

void pintaSomenteLeitura(QWidget* w, bool cinza) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base,
               cinza ? paleta::SomenteLeitura : QApplication::palette(w).color(QPalette::Base));
    w->setPalette(p);
}

} // namespace

TFrInformacoesZorv::TFrInformacoesZorv(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrInformacoesZorv"));
    MontaTela();
    setVisible(false);
}

TFrInformacoesZorv::~TFrInformacoesZorv() {
    // The children outlive this body: while they are destroyed, none of their
    // signals or exit rules may reach the half-destroyed page.
    for (QObject* filho : findChildren<QObject*>()) {
        filho->disconnect(this);
        if (auto* saida = dynamic_cast<TSaidaFoco*>(filho))
            saida->SetAtivo(false);
    }
}

void TFrInformacoesZorv::MontaTela() {
    paleta::PintaFundo(this, paleta::Fundo);
    auto* raiz = new QVBoxLayout(this);
    auto edit = [](QWidget* pai, const char* nome, TTipoDeDado tipo, int maximo, bool avanco = true) {
        auto* e = new TZorvEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetTipoDeDado(tipo);
        e->setMaxLength(maximo);
        e->SetAutoAvanco(avanco);
        return e;
    };

    auto* ident = new QWidget(this);
    ident->setObjectName(QStringLiteral("PnIdentificacao"));
    auto* gi = new QGridLayout(ident);
    m_lbCpfCnpj = new QLabel(QStringLiteral("CNPJ"), ident);
    DeCpfCnpj = edit(ident, "DeCpfCnpj", TTipoDeDado::ApenasNumeros, 18, false);
    DeCpfCnpj->setReadOnly(true);
    DeCpfCnpj->setFocusPolicy(Qt::ClickFocus);
    DeCpfCnpj->setMinimumWidth(
        DeCpfCnpj->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-00")) + 16);
    m_lbNome = new QLabel(QStringLiteral("Nome empresarial"), ident);
    DeNome = edit(ident, "DeNome", TTipoDeDado::AlfaNumerico, 150);
    m_lbNatureza = new QLabel(QStringLiteral("Natureza do declarante"), ident);
    edtNatureza = new QLineEdit(ident);
    edtNatureza->setObjectName(QStringLiteral("edtNatureza"));
    edtNatureza->setReadOnly(true);
    edtNatureza->setFocusPolicy(Qt::NoFocus);
    gi->addWidget(m_lbCpfCnpj, 0, 0);
    gi->addWidget(DeCpfCnpj, 1, 0);
    gi->addWidget(m_lbNome, 0, 1);
    gi->addWidget(DeNome, 1, 1);
    gi->addWidget(m_lbNatureza, 2, 0, 1, 2);
    gi->addWidget(edtNatureza, 3, 0, 1, 2);
    gi->setColumnStretch(1, 1);

    m_indicadores = new QWidget(ident);
    m_indicadores->setObjectName(QStringLiteral("PnIndicadores"));
    auto* li = new QVBoxLayout(m_indicadores);
    li->setContentsMargins(0, 0, 0, 0);
    li->setSpacing(2);
    using I = TFichaInformacoes::Indicador;
    for (I i : {I::ServicoNotarial, I::PlanoSaude, I::FC, I::Depositario, I::Remessa, I::SocioOstensivo,
                I::Copa, I::Especial}) {
        auto* pnl = new QFrame(m_indicadores);
        pnl->setObjectName(TFichaInformacoes::NomeLinha(i));
        paleta::PintaFundo(pnl, paleta::Painel);
        auto* lp = new QGridLayout(pnl);
        lp->setContentsMargins(4, 2, 4, 2);
        auto* legenda = new QLabel(TFichaInformacoes::LegendaLinha(i), pnl);
        legenda->setWordWrap(true);
        auto* valor = new QLabel(pnl);
        valor->setObjectName(pnl->objectName().replace(0, 3, QStringLiteral("lbl")));
        lp->addWidget(legenda, 0, 0);
        lp->addWidget(valor, 0, 1, Qt::AlignRight | Qt::AlignTop);
        lp->setColumnStretch(0, 1);
        if (i == I::Especial) {
            m_pnlEvento = new QWidget(pnl);
            m_pnlEvento->setObjectName(QStringLiteral("PnEvento"));
            auto* le = new QHBoxLayout(m_pnlEvento);
            le->setContentsMargins(0, 0, 0, 0);
            auto* lbTipo = new QLabel(QStringLiteral("Tipo do evento"), m_pnlEvento);
            lbTipo->setObjectName(QStringLiteral("LbTipoEvento"));
            CbTipoEvento = new QComboBox(m_pnlEvento);
            CbTipoEvento->setObjectName(QStringLiteral("CbTipoEvento"));
            CbTipoEvento->addItems({QStringLiteral(" "), QStringLiteral("Encerramento de Espólio"),
                                    QStringLiteral("Saída definitiva do país")});
            auto* lbData = new QLabel(QStringLiteral("Data do evento"), m_pnlEvento);
            EdDataEvento = new TZorvDateEdit(m_pnlEvento);
            EdDataEvento->setObjectName(QStringLiteral("EdDataEvento"));
            EdDataEvento->setMaximumWidth(
                EdDataEvento->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);
            le->addWidget(lbTipo);
            le->addWidget(CbTipoEvento);
            le->addWidget(lbData);
            le->addWidget(EdDataEvento);
            le->addStretch();
            lp->addWidget(m_pnlEvento, 1, 0, 1, 2);
        }
        li->addWidget(pnl);
    }
    gi->addWidget(m_indicadores, 4, 0, 1, 2);
    raiz->addWidget(ident);

    auto* linha = new QHBoxLayout;
    GbRespCnpj = new QGroupBox(QStringLiteral("Responsável perante o CNPJ"), this);
    GbRespCnpj->setObjectName(QStringLiteral("GbRespCnpj"));
    auto* lr = new QVBoxLayout(GbRespCnpj);
    lr->addWidget(new QLabel(QStringLiteral("CPF"), GbRespCnpj));
    DeRespNoCnpj = edit(GbRespCnpj, "DeRespNoCnpj", TTipoDeDado::ApenasNumeros, 14); // shown masked
    lr->addWidget(DeRespNoCnpj);
    linha->addWidget(GbRespCnpj);
    GbRetificadora = new QGroupBox(QStringLiteral("Retificadora"), this);
    GbRetificadora->setObjectName(QStringLiteral("GbRetificadora"));
    auto* lt = new QGridLayout(GbRetificadora);
    RbSimRetificadora = new QRadioButton(QStringLiteral("Sim"), GbRetificadora);
    RbSimRetificadora->setObjectName(QStringLiteral("RbSimRetificadora"));
    RbNaoRetificadora = new QRadioButton(QStringLiteral("Não"), GbRetificadora);
    RbNaoRetificadora->setObjectName(QStringLiteral("RbNaoRetificadora"));
    RbNaoRetificadora->setChecked(true);
    DeNrRecibo = edit(GbRetificadora, "DeNrRecibo", TTipoDeDado::ApenasNumeros, 12);
    lt->addWidget(RbSimRetificadora, 0, 0);
    lt->addWidget(RbNaoRetificadora, 0, 1);
    lt->addWidget(new QLabel(QStringLiteral("Número do recibo de entrega"), GbRetificadora), 0, 2);
    lt->addWidget(DeNrRecibo, 1, 2);
    linha->addWidget(GbRetificadora, 1);
    raiz->addLayout(linha);

    GbResponsavel = new QGroupBox(QStringLiteral("Responsável pelo preenchimento da declaração"), this);
    GbResponsavel->setObjectName(QStringLiteral("GbResponsavel"));
    auto* lg = new QGridLayout(GbResponsavel);
    DblcResponsavel = new TZorvLookupCombo(GbResponsavel);
    DblcResponsavel->setObjectName(QStringLiteral("DblcResponsavel"));
    DblcResponsavel->SetColunas({QStringLiteral("CPF"), QStringLiteral("Nome")}, {14, 44});
    DblcResponsavel->SetColunaTexto(kColunaCpf);
    DblcResponsavel->SetColunaChave(kColunaChave);
    // The edit shows the masked CPF: 11 digits and their separators.
    DblcResponsavel->SetMaxLength(14);
    DblcResponsavel->SetFiltroTeclas([](QChar c) { return c.isDigit(); });
    DeNomeResp = edit(GbResponsavel, "DeNomeResp", TTipoDeDado::AlfaNumerico, 60);
    // Room for the shown forms "(61)" and "99999-9999"; the values check the digits.
    DeDDD = edit(GbResponsavel, "DeDDD", TTipoDeDado::ApenasNumeros, 4);
    DeTelefone = edit(GbResponsavel, "DeTelefone", TTipoDeDado::ApenasNumeros, 10);
    DeRamal = edit(GbResponsavel, "DeRamal", TTipoDeDado::ApenasNumeros, 6);
    DeFax = edit(GbResponsavel, "DeFax", TTipoDeDado::ApenasNumeros, 10);
    DeEmail = edit(GbResponsavel, "DeEmail", TTipoDeDado::AlfaNumerico, 50, false);
    const std::pair<const char*, QWidget*> campos[] = {
        {"CPF", DblcResponsavel},       {"Nome", DeNomeResp}, {"DDD", DeDDD},
        {"Telefone", DeTelefone},       {"Ramal", DeRamal},   {"Fax", DeFax},
        {"Correio eletrônico", DeEmail}};
    int coluna = 0;
    for (const auto& [rotulo, w] : campos) {
        lg->addWidget(new QLabel(QString::fromUtf8(rotulo), GbResponsavel), coluna < 2 ? 0 : 2,
                      coluna < 2 ? coluna : coluna - 2);
        lg->addWidget(w, coluna < 2 ? 1 : 3, coluna < 2 ? coluna : coluna - 2);
        ++coluna;
    }
    lg->setColumnStretch(1, 1);
    // An address is read whole, not only its end.
    lg->setColumnStretch(4, 1);
    raiz->addWidget(GbResponsavel);
    raiz->addStretch();

    for (TZorvEdit* e : {DeNomeResp, DeDDD, DeTelefone, DeRamal, DeFax, DeEmail})
        e->setProperty("tag", 5);

    paleta::AplicaEstilo(this);
    DeEmail->setMinimumWidth(
        DeEmail->fontMetrics().horizontalAdvance(QStringLiteral("responsavel.contabil@escritorio.com.br")));
    InstalaSaidas();

    connect(RbSimRetificadora, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            RbRetificadoraClick();
    });
    connect(RbNaoRetificadora, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            RbRetificadoraClick();
    });
    connect(DeNome, &QLineEdit::textEdited, this, &TFrInformacoesZorv::DeNomeChange);
    connect(DblcResponsavel, &TZorvLookupCombo::textoEditado, this,
            &TFrInformacoesZorv::DblcResponsavelChange);
    connect(DblcResponsavel, &TZorvLookupCombo::escolhido, this, &TFrInformacoesZorv::DblcResponsavelCloseUp);
    connect(CbTipoEvento, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        if (m_zorv && i >= 0)
            m_zorv->TipoEvento = qint16(i);
    });
    connect(EdDataEvento->Editor(), &QLineEdit::textEdited, this, [this] { EdDataEventoKeyUp(); });
    connect(EdDataEvento, &TZorvDateEdit::alterada, this, &TFrInformacoesZorv::EdDataEventoChange);
    connect(EdDataEvento, &TZorvDateEdit::calendarioFechado, this, &TFrInformacoesZorv::EdDataEventoChange);
    connect(DeEmail, &QLineEdit::returnPressed, this, [this] { DeNome->setFocus(); });
}

void TFrInformacoesZorv::InstalaSaidas() {
    // Entering a field: the event date remembers the stored date; the
    // responsible person's data come after the CPF.
    for (QObject* o :
         std::initializer_list<QObject*>{DblcResponsavel, DblcResponsavel->lineEdit(), DeNomeResp, DeDDD,
                                         DeTelefone, DeRamal, DeFax, DeEmail, EdDataEvento->Editor()})
        o->installEventFilter(this);

    TSaidaFoco::Instala(DeNome, [this](QWidget*) { return DeNome->ConfirmaValor() && DeNomeExit(); });
    TSaidaFoco::Instala(DblcResponsavel, [this](QWidget* destino) {
        if (!DblcResponsavelExit())
            return false;
        SaidaDoGrupo(destino);
        return true;
    });
    TSaidaFoco::Instala(DeNomeResp, [this](QWidget* destino) {
        if (!DeNomeResp->ConfirmaValor() || !DeNomeRespExit(destino))
            return false;
        SaidaDoGrupo(destino);
        return true;
    });
    for (TZorvEdit* e : {DeDDD, DeTelefone, DeRamal, DeFax, DeEmail})
        TSaidaFoco::Instala(e, [this, e](QWidget* destino) {
            if (!e->ConfirmaValor())
                return false;
            SaidaDoGrupo(destino);
            return true;
        });
    TSaidaFoco::Instala(EdDataEvento, [this](QWidget*) { return EdDataEventoExit(); });
}

// ---- Set-up ---------------------------------------------------------------------

void TFrInformacoesZorv::Inicializa(TFrDeclaracao* declaracao) {
    if (!m_zorv)
        return;
    RecarregaLista();
    const bool cpf = TFichaInformacoes::DeclaranteCpf(*m_zorv);
    m_lbCpfCnpj->setText(cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
    m_lbNome->setText(cpf ? QStringLiteral("Nome") : QStringLiteral("Nome empresarial"));
    DeNome->setMaxLength(cpf ? 60 : 150);
    m_lbNatureza->setVisible(!cpf);
    edtNatureza->setVisible(!cpf);
    const bool especial = m_zorv->GetSituacaoEspecial() != 0;
    m_pnlEvento->setVisible(especial);
    CbTipoEvento->setVisible(cpf);
    findChild<QLabel*>(QStringLiteral("LbTipoEvento"))->setVisible(cpf);
    MostraIndicadores();
    AjustaLayoutResponsavel();
    setVisible(true);
    m_declaracao = declaracao;
    AssociaDeclarante();
    AssociaResponsavel();
    const TNatureza* natureza = m_zorv->GetNaturezas().BuscaPorCodigo(m_zorv->GetCodigoNatureza());
    edtNatureza->setText(natureza ? natureza->GetDescricao() : QString());

    m_inicializado = false;
    bool ok = false;
    const int ano = m_zorv->GetAnoCalendario().toInt(&ok);
    if (ok) {
        EdDataEvento->SetFaixa(QDate(ano, 1, 1), QDate(ano, 12, 31));
        EdDataEvento->SetDataInicialCalendario(QDate(ano, 1, 1));
    } else {
        EdDataEvento->SetFaixa(QDate(), QDate());
    }
    EdDataEvento->Limpa();
    const QString data = m_zorv->GetDataEvento();
    if (!dataVazia(data)) {
        EdDataEvento->SetTexto(data);
        // A stored date outside the calendar year is no event date of this declaration.
        if (EdDataEvento->DentroDaFaixa())
            EscreveDataEvento(EdDataEvento->Texto());
        else
            EdDataEvento->Limpa();
    }
    CbTipoEvento->setCurrentIndex(qBound(0, int(m_zorv->TipoEvento), 2));
    DblcResponsavel->setEditText(m_zorv->GetResponsavel().GetNiFormatado());
    DblcResponsavel->Posiciona(DblcResponsavel->currentText());
    if (m_zorv->GetTipo() == QStringLiteral("R")) {
        RbSimRetificadora->setChecked(true);
        AtualizaRecibo(true);
    } else {
        RbNaoRetificadora->setChecked(true);
        RbRetificadoraClick();
    }
    m_inicializado = true;
    if (m_declaracao) {
        m_declaracao->MostraFundos(m_zorv->GetAdministradoraFundos() != 0);
        m_declaracao->MostraJusticaTrabalho(m_zorv->GetDepositarioJudicial() != 0);
    }
}

void TFrInformacoesZorv::MostraIndicadores() {
    using I = TFichaInformacoes::Indicador;
    const QList<I> linhas =
        TFichaInformacoes::Linhas(TFichaInformacoes::DeclaranteCpf(*m_zorv), m_zorv->GetCodigoNatureza());
    auto* layout = static_cast<QVBoxLayout*>(m_indicadores->layout());
    for (I i : {I::ServicoNotarial, I::PlanoSaude, I::FC, I::Depositario, I::Remessa, I::SocioOstensivo,
                I::Copa, I::Especial}) {
        auto* pnl = m_indicadores->findChild<QFrame*>(TFichaInformacoes::NomeLinha(i));
        pnl->setVisible(linhas.contains(i));
        QString nome = TFichaInformacoes::NomeLinha(i);
        pnl->findChild<QLabel*>(nome.replace(0, 3, QStringLiteral("lbl")))
            ->setText(TFichaInformacoes::TextoSimNao(TFichaInformacoes::Valor(*m_zorv, i)));
    }
    // Shown rows top to bottom in the order of the table.
    for (int k = 0; k < linhas.size(); ++k) {
        auto* pnl = m_indicadores->findChild<QFrame*>(TFichaInformacoes::NomeLinha(linhas.at(k)));
        layout->removeWidget(pnl);
        layout->insertWidget(k, pnl);
    }
}

void TFrInformacoesZorv::AjustaLayoutResponsavel() {
    const bool cpf = TFichaInformacoes::DeclaranteCpf(*m_zorv);
    GbRespCnpj->setVisible(!cpf);
    if (cpf) {
        setTabOrder(CbTipoEvento, EdDataEvento);
        setTabOrder(EdDataEvento, RbSimRetificadora);
        setTabOrder(RbSimRetificadora, DeNrRecibo);
    }
}

void TFrInformacoesZorv::AssociaDeclarante() {
    DeCpfCnpj->AssociaDado(&m_zorv->GetContribuinte());
    DeNome->AssociaDado(&m_zorv->GetContribuinte().Nome);
    DeRespNoCnpj->AssociaDado(&m_zorv->GetRespCnpj());
    DeNrRecibo->AssociaDado(&m_zorv->GetNrRecibo());
}

void TFrInformacoesZorv::AssociaResponsavel() {
    QList<QStringList> linhas;
    for (const auto& l : m_responsaveis.Linhas())
        linhas.append({l.Cpf(), l.nome, l.nrPf});
    DblcResponsavel->SetLinhas(linhas);
    DblcResponsavel->Lista()->setColumnHidden(kColunaChave, true);
    DblcResponsavel->SetBotaoVisivel(!m_responsaveis.Vazia());
    if (!m_zorv)
        return;
    TResponsavel& r = m_zorv->GetResponsavel();
    if (!m_zorv->GetContribuinte().GetNi().isEmpty())
        DblcResponsavel->setEditText(r.GetNiFormatado());
    r.Email.Opcional = true;
    LigaCamposResponsavel();
    TravaNome();
}

void TFrInformacoesZorv::LigaCamposResponsavel() {
    // Binding also shows the values: clearing them tells no observer.
    TResponsavel& r = m_zorv->GetResponsavel();
    DeNomeResp->AssociaDado(&r.Nome);
    DeDDD->AssociaDado(&r.Telefone.DDD);
    DeTelefone->AssociaDado(&r.Telefone.Numero);
    DeRamal->AssociaDado(&r.Telefone.Ramal);
    DeFax->AssociaDado(&r.Fax.Numero);
    DeEmail->AssociaDado(&r.Email);
}

void TFrInformacoesZorv::Finaliza() {
    for (TZorvEdit* e : {DeCpfCnpj, DeNome, DeNomeResp, DeDDD, DeTelefone, DeRamal, DeFax, DeEmail,
                         DeRespNoCnpj, DeNrRecibo})
        e->AssociaDado(nullptr);
    setVisible(false);
}

void TFrInformacoesZorv::FocaNome() {
    if (DeNome->isEnabled() && DeNome->isVisibleTo(window()))
        DeNome->setFocus();
}

void TFrInformacoesZorv::FrameEnter() {
    if (m_declaracao)
        m_declaracao->EscreveDescricao(101);
}

// ---- Storing ------------------------------------------------------------------------

bool TFrInformacoesZorv::SalvaAlteracoes() {
    QWidget* ativo = QApplication::focusWidget();
    if (auto* e = qobject_cast<TZorvCustomEdit*>(ativo); e && isAncestorOf(e) && !e->ConfirmaValor())
        return false;
    return TFichaInformacoes::Salva(m_zorv, m_colecao);
}

bool TFrInformacoesZorv::FrameExit() {
    // Without a catalogue there is nothing to store, hence nothing to refuse.
    if (!m_zorv || !m_colecao)
        return true;
    m_zorv->AtualizaIndicadoresAno();
    return SalvaAlteracoes();
}

void TFrInformacoesZorv::MostraErro(const std::exception& e) {
    if (auto* erro = dynamic_cast<const TErro*>(&e))
        erro->Exibe();
    else
        TErro::ExibeMensagem(QString::fromUtf8(e.what()), TErro::Erro, TErro::BotaoOk, 0);
}

// ---- Original or rectifying -------------------------------------------------------------

void TFrInformacoesZorv::AtualizaRecibo(bool retificadora) {
    DeNrRecibo->setEnabled(retificadora);
    pintaSomenteLeitura(DeNrRecibo, !retificadora);
}

void TFrInformacoesZorv::RbRetificadoraClick() {
    if (!m_zorv)
        return;
    if (RbSimRetificadora->isChecked()) {
        m_zorv->SetTipo(QStringLiteral("R"));
        if (m_inicializado)
            TFichaInformacoes::AvisaRetificadora(*m_zorv);
        AtualizaRecibo(true);
    } else {
        m_zorv->SetTipo(QStringLiteral("O"));
        m_zorv->GetNrRecibo().Opcional = true;
        try {
            m_zorv->GetNrRecibo().SetTexto(QString());
        } catch (const std::exception& e) {
            MostraErro(e);
        }
        DeNrRecibo->clear();
        AtualizaRecibo(false);
    }
    m_zorv->AtualizaIndicadoresAno();
}

// ---- Declarant name ------------------------------------------------------------------

void TFrInformacoesZorv::DeNomeChange(const QString& texto) {
    if (m_zorv && TFichaInformacoes::DeclaranteEhResponsavel(*m_zorv))
        DeNomeResp->setText(texto);
}

bool TFrInformacoesZorv::DeNomeExit() {
    if (!m_zorv)
        return true;
    TContribuinte& c = m_zorv->GetContribuinte();
    AtualizaTitulo(c.GetNiFormatado() + QStringLiteral(" - ") + c.Nome.GetTexto());
    if (c.Nome.GetTexto().trimmed().isEmpty()) {
        const quint16 codigo = TFichaInformacoes::DeclaranteCpf(*m_zorv) ? 49 : 50;
        TErroEdit::SetErro(codigo);
        EContribuinteInvalido(codigo).Exibe();
        return false;
    }
    TResponsavel& r = m_zorv->GetResponsavel();
    if (TFichaInformacoes::DeclaranteEhResponsavel(*m_zorv) && r.Nome.GetTexto() != c.Nome.GetTexto()) {
        r.Nome.SetTexto(c.Nome.GetTexto());
        DeNomeResp->setText(c.Nome.GetTexto());
    }
    return true;
}

// ---- Responsible person ------------------------------------------------------------------

void TFrInformacoesZorv::DblcResponsavelChange(const QString& texto) {
    for (QChar ch : texto) {
        if (!ch.isDigit() && ch != u'-' && ch != u'.' && ch != u'/') {
            DblcResponsavel->setEditText(QString());
            break;
        }
    }
    // Emptying the CPF clears the person at once.
    if (DblcResponsavel->currentText().trimmed().isEmpty() && m_zorv &&
        !m_zorv->GetResponsavel().GetNi().isEmpty())
        DblcResponsavelExit();
    TravaNome();
}

void TFrInformacoesZorv::DblcResponsavelCloseUp(int linha) {
    if (!m_zorv || linha < 0 || linha >= m_responsaveis.Linhas().size())
        return;
    TFichaInformacoes::Salva(m_zorv, m_colecao);
    const TFichaResponsaveis::Linha escolhida = m_responsaveis.Linhas().at(linha);
    DblcResponsavel->setEditText(escolhida.Cpf());
    TResponsavel& r = m_zorv->GetResponsavel();
    if (escolhida.Cpf() != r.GetNiFormatado()) {
        try {
            TFichaResponsaveis::Aplica(r, escolhida.Cpf(), &escolhida);
        } catch (const std::exception& e) {
            MostraErro(e);
        }
        RecarregaLista();
    }
    AssociaResponsavel();
    TravaNome();
}

bool TFrInformacoesZorv::DblcResponsavelExit() {
    if (!m_zorv)
        return true;
    TResponsavel& r = m_zorv->GetResponsavel();
    const QString texto = DblcResponsavel->currentText().trimmed();
    if (texto.isEmpty()) {
        TFichaResponsaveis::Limpa(r);
        LigaCamposResponsavel();
        DeNomeResp->setReadOnly(false);
        DeNomeResp->setFocusPolicy(Qt::StrongFocus);
        pintaSomenteLeitura(DeNomeResp, false);
        return true;
    }
    if (texto != r.GetNiFormatado()) {
        TFichaInformacoes::Salva(m_zorv, m_colecao);
        const int linha = m_responsaveis.Busca(texto);
        try {
            TFichaResponsaveis::Aplica(r, texto, linha >= 0 ? &m_responsaveis.Linhas().at(linha) : nullptr);
        } catch (const EContribuinteInvalido& e) {
            e.Exibe();
            DblcResponsavel->lineEdit()->selectAll();
            return false;
        } catch (const TErro& e) {
            e.Exibe(); // a recorded value the field refuses: the rest is in
        }
        LigaCamposResponsavel();
        DblcResponsavel->setEditText(r.GetNiFormatado());
        if (linha >= 0)
            TFichaInformacoes::Salva(m_zorv, m_colecao);
    }
    if (TFichaInformacoes::DeclaranteEhResponsavel(*m_zorv) && r.Nome.GetTexto().isEmpty())
        r.Nome.SetTexto(m_zorv->GetContribuinte().Nome.GetTexto());
    TravaNome();
    return true;
}

void TFrInformacoesZorv::TravaNome() {
    if (!m_zorv)
        return;
    const bool mesmo = TFichaInformacoes::DeclaranteEhResponsavel(*m_zorv);
    DeNomeResp->setReadOnly(mesmo);
    DeNomeResp->setFocusPolicy(mesmo ? Qt::NoFocus : Qt::StrongFocus);
    pintaSomenteLeitura(DeNomeResp, mesmo);
    TResponsavel& r = m_zorv->GetResponsavel();
    const QString nome = m_zorv->GetContribuinte().Nome.GetTexto();
    if (mesmo && r.Nome.GetTexto() != nome) {
        r.Nome.SetTexto(nome);
        DeNomeResp->setText(nome);
    }
}

bool TFrInformacoesZorv::DeNomeRespExit(QWidget* destino) {
    if (!m_zorv)
        return true;
    TResponsavel& r = m_zorv->GetResponsavel();
    if (TFichaInformacoes::DeclaranteEhResponsavel(*m_zorv) && !r.Nome.GetTexto().isEmpty() &&
        r.Nome.GetTexto() != m_zorv->GetContribuinte().Nome.GetTexto())
        m_zorv->GetContribuinte().Nome.SetTexto(r.Nome.GetTexto());
    if (DeNomeResp->text().trimmed().isEmpty() && !r.GetNi().isEmpty()) {
        TErro(193, QString(), TErro::Erro, TErro::BotaoOk, 0).Exibe();
        // Within the group the name is asked for again; elsewhere the user may go.
        if (destino && destino->property("tag").toInt() == 5)
            return false;
    }
    return true;
}

void TFrInformacoesZorv::SaidaDoGrupo(QWidget* destino) {
    if (destino && destino != DblcResponsavel && !GbResponsavel->isAncestorOf(destino))
        GbExit();
}

void TFrInformacoesZorv::GbExit() {
    if (!m_zorv || !m_colecao)
        return;
    TFichaInformacoes::Salva(m_zorv, m_colecao);
    RecarregaLista();
    AssociaResponsavel();
}

void TFrInformacoesZorv::RecarregaLista() {
    // The list lives in the catalogue the collection works on; without it there is none.
    if (m_colecao)
        m_responsaveis.Carrega();
    else
        m_responsaveis.Esvazia();
}

// ---- Event date ------------------------------------------------------------------------

void TFrInformacoesZorv::EscreveDataEvento(const QString& texto) {
    if (!m_zorv)
        return;
    try {
        m_zorv->SetDataEvento(dataVazia(texto) ? kDataVazia : texto);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void TFrInformacoesZorv::EdDataEventoEnter() {
    if (!m_zorv)
        return;
    m_dataLembrada = dataVazia(m_zorv->GetDataEvento()) ? kDataVazia : m_zorv->GetDataEvento();
    EdDataEventoChange();
}

void TFrInformacoesZorv::EdDataEventoChange() {
    // Half-typed dates reach the declaration only once they are dates of the year.
    if (EdDataEvento->Vazia() || (EdDataEvento->Data().isValid() && EdDataEvento->DentroDaFaixa()))
        EscreveDataEvento(EdDataEvento->Texto());
}

void TFrInformacoesZorv::EdDataEventoKeyUp() {
    if (!m_zorv)
        return;
    const QString texto = EdDataEvento->Editor()->text();
    const QString corrigido = TFichaInformacoes::CorrigeDataDigitada(texto, m_zorv->GetAnoCalendario());
    if (corrigido == texto)
        return;
    for (const QString& formato : {QStringLiteral("d/MM/yyyy"), QStringLiteral("dd/M/yyyy")}) {
        const QDate d = QDate::fromString(corrigido, formato);
        if (d.isValid()) {
            EdDataEvento->SetData(d);
            return;
        }
    }
}

bool TFrInformacoesZorv::EdDataEventoExit() {
    if (!m_zorv)
        return true;
    if (EdDataEvento->Vazia()) {
        EdDataEvento->Limpa();
        EscreveDataEvento(kDataVazia);
        return true;
    }
    // A half-typed date or one outside the calendar year is not taken.
    if (!EdDataEvento->Data().isValid() || !EdDataEvento->DentroDaFaixa()) {
        EdDataEvento->Editor()->selectAll();
        return false;
    }
    const QDate data = EdDataEvento->Data();
    if (TFichaInformacoes::ConfirmaEncerramento(data)) {
        EscreveDataEvento(EdDataEvento->Texto());
        AplicaEncerramento(data);
    } else {
        EdDataEvento->SetTexto(m_dataLembrada);
        EscreveDataEvento(m_dataLembrada);
    }
    EdDataEventoChange();
    return true;
}

void TFrInformacoesZorv::AplicaEncerramento(const QDate& data) {
    if (!m_colecao || !m_zorv)
        return;
    try {
        m_colecao->AtualizaEncerramento(*m_zorv, data);
    } catch (const std::exception& e) {
        MostraErro(e);
        return;
    }
    if (!m_declaracao)
        return;
    if (IFormRemessa* remessa = m_declaracao->Remessa())
        remessa->atualizaFormExterno();
    for (IFormRra* rra : {m_declaracao->RraDeclarante(), m_declaracao->RraJustica()})
        if (rra)
            rra->Recarrega();
}

// ---- Focus entries and keys -------------------------------------------------------------

bool TFrInformacoesZorv::eventFilter(QObject* objeto, QEvent* e) {
    const bool combo = objeto == DblcResponsavel || objeto == DblcResponsavel->lineEdit();
    if (e->type() == QEvent::KeyPress && combo) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            !DblcResponsavel->view()->isVisible()) {
            DeNomeResp->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Esc undoes the typing: the combo shows the responsible person's CPF again.
        if (k->key() == Qt::Key_Escape && !DblcResponsavel->view()->isVisible() && m_zorv) {
            DblcResponsavel->setEditText(m_zorv->GetResponsavel().GetNiFormatado());
            DblcResponsavel->lineEdit()->selectAll();
            return true;
        }
    }
    if (e->type() == QEvent::FocusIn) {
        auto* w = qobject_cast<QWidget*>(objeto);
        if (w && w->property("tag").toInt() == 5 && DblcResponsavel->currentText().trimmed().isEmpty())
            QTimer::singleShot(0, DblcResponsavel,
                               [this] { DblcResponsavel->setFocus(Qt::OtherFocusReason); });
        if (objeto == EdDataEvento->Editor() &&
            static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason && !TSaidaFoco::Devolvendo())
            EdDataEventoEnter();
    }
    return false;
}

} // namespace zorv
