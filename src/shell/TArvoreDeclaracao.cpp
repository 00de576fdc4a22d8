/*
 * Keeps the tree of a declaration's sections as plain nodes, without widgets. NosProjetados is the
 * fixed table of nodes; Monta walks it and creates those that the visibility flags let through.
 * Each flag setter stores its flag and calls Monta, which destroys the old nodes, drops the
 * selection and then calls m_aoMontar. Node pointers therefore last only until the next setter
 * call, while section codes stay usable. SelecionaNo finds a node by its code, opens its ancestors
 * and updates the description text.
 */
#include "shell/TArvoreDeclaracao.h"

#include "model/TZorv.h"

namespace zorv {

namespace {

const QString kSeparador = QStringLiteral(" - ");
// These texts serve the descriptions; kFundo, kJusticaCompleto and kRra are also labels in the
// table, so changing one of those three changes both places.
const QString kBeneficiarioDeclarante = QStringLiteral("Beneficiário do declarante");
const QString kFundo = QStringLiteral("Fundo ou clube de investimentos");
const QString kJusticaCompleto = QStringLiteral("Justiça do trabalho/federal/estadual/Distrito Federal");
const QString kRra = QStringLiteral("Rendimentos recebidos acumuladamente");
const QString kJustica = QStringLiteral("Justiça");

// The description of a node by its position within its section.
QString textoPosicao(int posicao) {
    // Separate from the labels of the table, which word positions 2 and 6 a little differently; a
    // change here does not reach the tree.
    switch (posicao) {
    case 1:
        return QStringLiteral("Rendimentos tributáveis");
    case 2:
        return QStringLiteral("Compensação de imposto por decisão judicial");
    case 3:
        return QStringLiteral("Tributação com exigibilidade suspensa");
    case 4:
        return QStringLiteral("Rendimentos isentos");
    case 6:
        return QStringLiteral("Pensão, aposentadoria ou reforma por moléstia grave");
    default:
        return {};
    }
}

// The position of a code within its section: 201 -> 1, 150 -> 50, 705 -> 5.
int posicao(int codigo) {
    // An exact hundred gives 100, not 0 (300 -> 100), and MontaDescricao relies on that to know a
    // section header.
    while (codigo > 100)
        codigo -= 100;
    return codigo;
}

// The flag of the declarant's, the funds' or the courts' section of a code.
bool porSecao(int codigo, bool declarante, bool fundos, bool processos) {
    if (codigo < 300)
        return declarante;
    if (codigo < 400)
        return fundos;
    // Codes from 500 up answer false, as none of the three flags speaks for them.
    return codigo < 500 && processos;
}

void expande(TNoArvore& no) {
    no.Expandido = true;
    for (auto& f : no.Filhos)
        expande(*f);
}

const TNoArvore* busca(const std::vector<std::unique_ptr<TNoArvore>>& nos, qint16 codigo) {
    // Depth first, a parent before its children, so the first match in tree order wins when two
    // nodes share a code.
    for (const auto& n : nos) {
        if (n->Codigo == codigo)
            return n.get();
        if (const TNoArvore* achado = busca(n->Filhos, codigo))
            return achado;
    }
    return nullptr;
}

} // namespace

// The order of the rows is the order of the tree, and it also decides parentage: Monta hangs a
// node on the header met last, so a header must come before its children.
const QList<TArvoreDeclaracao::TNoProjetado>& TArvoreDeclaracao::NosProjetados() {
    static const QString tributaveis = QStringLiteral("Rendimentos tributáveis");
    static const QString compensacao = QStringLiteral("Compensação do imposto por decisão judicial");
    static const QString exigibilidade = QStringLiteral("Tributação com exigibilidade suspensa");
    static const QString molestia =
        QStringLiteral("Pensão, aposentadoria ou reforma por moléstia grave ou acidente em serviço");
    static const QString beneficiario = QStringLiteral("Beneficiário");
    using S = Secao;
    // The third value is the image, and for a header it also gives the level: Monta makes a header
    // with 0 a root and puts one with -1 under the current header. The two Derc rows share one
    // code, so a search by it finds the first.
    static const QList<TNoProjetado> nos = {
        {S::Declarante, QStringLiteral("Declarante"), 0},
        {S::Informacoes, QStringLiteral("Informações"), 0},
        {S::BeneficiarioDeclarante, beneficiario, -1},
        {S::TributaveisDeclarante, tributaveis, 0},
        {S::CompensacaoDeclarante, compensacao, 0},
        {S::SubJudiceDeclarante, exigibilidade, 0},
        {S::IsentosDeclarante, QStringLiteral("Rendimentos isentos"), 0},
        {S::MolestiaDeclarante, molestia, 0},
        {S::RraDeclarante, kRra, -1},
        {S::PlanoSaude, QStringLiteral("Plano privado de assistência à saúde - Coletivo empresarial"), 0},
        {S::TitularPlanoSaude, QStringLiteral("Titular/Dependente"), 0},
        {S::Fundo, kFundo, 0},
        {S::BeneficiarioFundo, beneficiario, -1},
        {S::TributaveisFundo, tributaveis, 0},
        {S::CompensacaoFundo, compensacao, 0},
        {S::SubJudiceFundo, exigibilidade, 0},
        {S::MolestiaFundo, molestia, 0},
        {S::Justica, kJusticaCompleto, 0},
        {S::BeneficiarioJustica, beneficiario, -1},
        {S::TributaveisJustica, tributaveis, 0},
        {S::CompensacaoJustica, compensacao, 0},
        {S::SubJudiceJustica, exigibilidade, 0},
        {S::MolestiaJustica, molestia, 0},
        {S::RraJustica, kRra, -1},
        {S::Derc, QStringLiteral("DERC"), 0},
        {S::Derc, beneficiario, -1},
        {S::Comprovante, QStringLiteral("Comprovante de rendimentos"), 0},
        {S::ComprovanteTributaveis, tributaveis, -1},
        {S::ComprovanteIsentos, QStringLiteral("Rendimentos isentos"), 0},
        {S::ComprovanteExclusivos, QStringLiteral("Rendimentos sujeitos à tributação exclusiva"), 0},
        {S::ComprovanteComplementares, QStringLiteral("Informações complementares"), 0},
        {S::ComprovanteNatureza, QStringLiteral("Rendimento e imposto retido"), 0},
        {S::ComprovanteRetencoesPJ, QStringLiteral("Informações complementares - Retenções IR de PJ para PJ"),
         0},
        {S::ComprovanteRetencoesOrgaos,
         QStringLiteral("Inf. complementares - Retenções órgãos públicos e estatais"), 0},
        {S::Remessa, QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"), 0},
        {S::BeneficiarioRemessa, beneficiario, 0},
    };
    return nos;
}

TArvoreDeclaracao::TArvoreDeclaracao() {
    // The tree must exist before a node can be selected, and a later Monta would drop the
    // selection again.
    Monta(0);
    QString descricao;
    SelecionaNo(CodigoSecao(Secao::Informacoes), descricao);
}

TArvoreDeclaracao::~TArvoreDeclaracao() = default;

// Each of these calls rebuilds the tree, 23 times in all with those of EscondeComprovante, and
// m_aoMontar, when set, runs each time. Nothing is selected afterwards, so a caller that needs a
// selection makes it after this.
void TArvoreDeclaracao::AplicaProjetoFormPrincipal() {
    SetmostraFC(true);
    SetmostraPlanoSaude(false);
    SetmostraProcesso(true);
    SetmostraDERC(false);
    SetmostraRemessa(true);
    SetmostraComprovante(true);
    SetmostraExpandido(true);
    SetmostraCompensacaoExigibilidade(true);
    SetmostraCompensacaoExigibilidadeFC(true);
    SetmostraCompensacaoExigibilidadeProc(true);
    SetmostraRendimentosIsentos(false);
    SetmostraRendimentosIsentosFC(false);
    SetmostraRendimentosIsentosProc(false);
    SetmostraMolestia(false);
    SetmostraMolestiaAnexo(false);
    SetmostraMolestiaProc(false);
    EscondeComprovante();
}

// ---- Building ------------------------------------------------------------------

bool TArvoreDeclaracao::secaoVisivel(int codigo) const {
    // Codes below 300 have no switch of their own here; Monta still filters their positions 2, 3,
    // 4 and 6.
    if (codigo < 300)
        return true;
    switch (codigo / 100) {
    case 3:
        return m_mostraFC;
    case 4:
        return m_mostraProcesso;
    case 5:
        return m_mostraDERC;
    case 6:
        return m_mostraRemessa;
    case 7:
        return m_mostraComprovante;
    case 8:
        return m_mostraPlanoSaude;
    default:
        return false;
    }
}

bool TArvoreDeclaracao::comprovanteVisivel(int codigo) const {
    // The offset from the first of the seven codes is the index into m_comprovante, so the fixed
    // indexes in the setters must follow the order of the codes. Other codes answer false.
    const int i = codigo - CodigoSecao(Secao::ComprovanteTributaveis);
    return i >= 0 && i < 7 && m_comprovante[i];
}

TNoArvore* TArvoreDeclaracao::adiciona(TNoArvore* pai, const TNoProjetado& no) {
    auto novo = std::make_unique<TNoArvore>();
    novo->Codigo = CodigoSecao(no.Codigo);
    novo->Texto = no.Texto;
    novo->Imagem = no.Imagem;
    novo->Pai = pai;
    // Taken before the move. The vectors hold unique_ptr, so when they grow the nodes stay where
    // they are, and h, p and Pai remain valid.
    TNoArvore* p = novo.get();
    (pai ? pai->Filhos : m_raizes).push_back(std::move(novo));
    return p;
}

// Rebuilds everything from the flags and opens the header whose code is Expandir. Callers set
// their flag first, as it is read here.
void TArvoreDeclaracao::Monta(qint16 Expandir) {
    // The selection points into the nodes destroyed on the next line.
    m_selecionado = nullptr;
    m_raizes.clear();
    // The current section header and the one before it.
    TNoArvore* h = nullptr;
    TNoArvore* p = nullptr;
    for (const TNoProjetado& n : NosProjetados()) {
        const int c = CodigoSecao(n.Codigo);
        if (!secaoVisivel(c))
            continue;
        // Codes ending in 00 or 05 are headers. ComprovanteNatureza is an ordinary node whose code
        // ends in 05, so it is kept out by name and reaches the m_comprovante test below.
        if ((c % 100 == 0 || c % 100 == 5) && n.Codigo != Secao::ComprovanteNatureza) {
            TNoArvore* novo = adiciona(n.Imagem == 0 ? nullptr : h, n);
            // After a beneficiary header, p is the section header above it. That is where a node
            // of position 50 goes: 450 becomes a sibling of the beneficiary header, not its child.
            p = h;
            h = novo;
        } else {
            const int s = posicao(c);
            if (GrupoDaSecao(n.Codigo) == GrupoDaSecao(Secao::Remessa)) {
                TNoArvore* novo = adiciona(h, n);
                // Becoming h lets the Expandir test below match this node, whose code
                // SetmostraRemessa passes.
                if (n.Codigo == Secao::BeneficiarioRemessa)
                    h = novo;
            } else if (GrupoDaSecao(n.Codigo) == GrupoDaSecao(Secao::Comprovante)) {
                if (comprovanteVisivel(c))
                    adiciona(h, n);
            } else if (c < 200 || s == 1 || s == 50) {
                // The accumulated-income node sits beside the beneficiary header.
                adiciona(s == 50 ? p : h, n);
            } else if (s == 2 || s == 3) {
                if (porSecao(c, m_mostraCompensacaoExigibilidade, m_mostraCompensacaoExigibilidadeFC,
                             m_mostraCompensacaoExigibilidadeProc))
                    adiciona(h, n);
            } else if (s == 4) {
                if (porSecao(c, m_mostraRendimentosIsentos, m_mostraRendimentosIsentosFC,
                             m_mostraRendimentosIsentosProc))
                    adiciona(h, n);
            } else if (s == 6) {
                // For the funds the flag is m_mostraMolestiaAnexo, in spite of its different name.
                if (porSecao(c, m_mostraMolestia, m_mostraMolestiaAnexo, m_mostraMolestiaProc))
                    adiciona(h, n);
            }
        }
        // Tested after every node added, so children that come after their header are opened too.
        // Once another header takes the place of h, the earlier one is no longer matched.
        if (h && h->Codigo == Expandir)
            expande(*h);
    }
    if (m_mostraExpandido) {
        for (auto& r : m_raizes)
            expande(*r);
    }
    // Last, so that the callback finds the finished tree; the selection is still empty then.
    if (m_aoMontar)
        m_aoMontar();
}

const TNoArvore* TArvoreDeclaracao::Busca(qint16 Codigo) const {
    return busca(m_raizes, Codigo);
}

// ---- Selection and description --------------------------------------------------

void TArvoreDeclaracao::seleciona(TNoArvore* no) {
    // Null is accepted and clears the selection.
    m_selecionado = no;
    // A selected node is always shown: its ancestors open.
    for (TNoArvore* pai = no ? no->Pai : nullptr; pai; pai = pai->Pai)
        pai->Expandido = true;
}

// With an unknown code the selection stays as it was, no callback runs, and Descricao receives the
// text of an earlier selection.
void TArvoreDeclaracao::SelecionaNo(qint16 Codigo, QString& Descricao) {
    if (const TNoArvore* no = Busca(Codigo)) {
        seleciona(const_cast<TNoArvore*>(no));
        // Before the callback, so that it sees the new text. The node is not used after the
        // callback, which may therefore rebuild the tree.
        MontaDescricao(Codigo);
        if (m_aoSelecionar)
            m_aoSelecionar();
    }
    Descricao = m_descricao;
}

// Only selects: unlike SelecionaNo it neither updates the description nor calls m_aoSelecionar.
void TArvoreDeclaracao::MarcaSelecionado(const TNoArvore* no) {
    seleciona(const_cast<TNoArvore*>(no));
}

void TArvoreDeclaracao::MarcaExpandido(const TNoArvore* no, bool expandido) {
    // The state belongs to the node, so the next Monta loses it.
    if (no)
        const_cast<TNoArvore*>(no)->Expandido = expandido;
}

bool TArvoreDeclaracao::Clique() {
    if (!m_selecionado)
        return false;
    // The code is kept instead of the node, so it outlives a rebuild. Without a selection the code
    // of the previous click stays.
    m_codigoClicado = m_selecionado->Codigo;
    return true;
}

// Joins the section's name and the text of the position: 302 gives section 3 and position 2, so
// kFundo, the separator and the compensation text. Codes without a description, such as those from
// 500 up, leave m_descricao unchanged.
void TArvoreDeclaracao::MontaDescricao(qint16 Codigo) {
    const int secao = Codigo / 100;
    const int s = posicao(Codigo);
    QString base;
    const Secao nomeada = Secao(Codigo);
    if (secao == 2 || nomeada == Secao::RraDeclarante)
        base = kBeneficiarioDeclarante;
    else if (secao == 3)
        base = kFundo;
    else if (secao == 4)
        base = nomeada == Secao::RraJustica ? kJustica : kJusticaCompleto;
    else
        return;

    // Comes before the position rules because position 50 has no entry in textoPosicao and would
    // leave the old description in place.
    if (nomeada == Secao::RraDeclarante || nomeada == Secao::RraJustica) {
        m_descricao = base + kSeparador + kRra;
        return;
    }
    // Headers: the section alone.
    if ((secao == 2 && s == 5) || (secao != 2 && (s == 100 || s == 5))) {
        m_descricao = base;
        return;
    }
    // Positions with a text; the funds and courts have no exempt-income node.
    const QString texto = (secao != 2 && s == 4) ? QString() : textoPosicao(s);
    // Code 200 also ends here: its position is 100, which counts as a header only outside section
    // 2.
    if (texto.isEmpty())
        return;
    m_descricao = base + kSeparador + texto;
}

// ---- Flag setters ---------------------------------------------------------------

void TArvoreDeclaracao::SetmostraFC(bool valor) {
    // Stored before Monta reads it. There is no test for an equal value, so even a repeated call
    // rebuilds the tree and drops the selection.
    m_mostraFC = valor;
    Monta(CodigoSecao(Secao::Fundo));
}

void TArvoreDeclaracao::SetmostraPlanoSaude(bool valor) {
    m_mostraPlanoSaude = valor;
    Monta(CodigoSecao(Secao::PlanoSaude));
}

void TArvoreDeclaracao::SetmostraProcesso(bool valor) {
    m_mostraProcesso = valor;
    Monta(CodigoSecao(Secao::Justica));
}

void TArvoreDeclaracao::SetmostraDERC(bool valor) {
    m_mostraDERC = valor;
    Monta(CodigoSecao(Secao::Derc));
}

void TArvoreDeclaracao::SetmostraRemessa(bool valor) {
    m_mostraRemessa = valor;
    // Names the beneficiary node, not the Remessa header, so without m_mostraExpandido it is the
    // inner node that is opened.
    Monta(CodigoSecao(Secao::BeneficiarioRemessa));
}

void TArvoreDeclaracao::SetmostraComprovante(bool valor) {
    m_mostraComprovante = valor;
    Monta(0);
}

void TArvoreDeclaracao::SetmostraExpandido(bool valor) {
    m_mostraExpandido = valor;
    Monta(0);
}

void TArvoreDeclaracao::SetmostraCompensacaoExigibilidade(bool valor) {
    m_mostraCompensacaoExigibilidade = valor;
    Monta(0);
}

void TArvoreDeclaracao::SetmostraCompensacaoExigibilidadeFC(bool valor) {
    m_mostraCompensacaoExigibilidadeFC = valor;
    Monta(0);
}

void TArvoreDeclaracao::SetmostraCompensacaoExigibilidadeProc(bool valor) {
    m_mostraCompensacaoExigibilidadeProc = valor;
    Monta(0);
}

void TArvoreDeclaracao::SetmostraRendimentosIsentos(bool valor) {
    m_mostraRendimentosIsentos = valor;
    Monta(0);
}

void TArvoreDeclaracao::SetmostraRendimentosIsentosFC(bool valor) {
    m_mostraRendimentosIsentosFC = valor;
    Monta(0);
}

void TArvoreDeclaracao::SetmostraRendimentosIsentosProc(bool valor) {
    m_mostraRendimentosIsentosProc = valor;
    Monta(0);
}

void TArvoreDeclaracao::SetmostraMolestia(bool valor) {
    m_mostraMolestia = valor;
    Monta(0);
}

void TArvoreDeclaracao::SetmostraMolestiaAnexo(bool valor) {
    m_mostraMolestiaAnexo = valor;
    Monta(0);
}

void TArvoreDeclaracao::SetmostraMolestiaProc(bool valor) {
    m_mostraMolestiaProc = valor;
    Monta(0);
}

void TArvoreDeclaracao::SetmostraCompRendimentosTributaveis(bool valor) {
    // Index 0 is the offset of ComprovanteTributaveis in comprovanteVisivel; the six setters below
    // continue in the order of the codes. The node appears only while m_mostraComprovante is also
    // set.
    m_comprovante[0] = valor;
    Monta(0);
}

void TArvoreDeclaracao::SetmostraCompRendimentosIsentos(bool valor) {
    m_comprovante[1] = valor;
    Monta(0);
}

void TArvoreDeclaracao::SetmostraCompTributacaoExclusiva(bool valor) {
    m_comprovante[2] = valor;
    Monta(0);
}

void TArvoreDeclaracao::SetmostraCompInformacoesComplementares(bool valor) {
    m_comprovante[3] = valor;
    Monta(0);
}

void TArvoreDeclaracao::SetmostraCompNaturezaRendimento(bool valor) {
    m_comprovante[4] = valor;
    Monta(0);
}

void TArvoreDeclaracao::SetmostraCompInfCompRetencoes(bool valor) {
    m_comprovante[5] = valor;
    Monta(0);
}

void TArvoreDeclaracao::SetmostraCompInfCompRetencoesOrgaos(bool valor) {
    m_comprovante[6] = valor;
    Monta(0);
}

void TArvoreDeclaracao::EscondeComprovante() {
    // Clears the seven node flags but not m_mostraComprovante, which rules the whole section.
    SetmostraCompRendimentosTributaveis(false);
    SetmostraCompRendimentosIsentos(false);
    SetmostraCompTributacaoExclusiva(false);
    SetmostraCompInformacoesComplementares(false);
    SetmostraCompNaturezaRendimento(false);
    SetmostraCompInfCompRetencoes(false);
    SetmostraCompInfCompRetencoesOrgaos(false);
}

// ---- Main form handlers ---------------------------------------------------------

void TArvoreDeclaracao::AtualizaArvore(const TZorv& declaracao) {
    // The four sections follow the declaration, and compensation and suspended tax are hidden
    // until a MudouCdRetencao call shows them. The DERC, exempt-income, illness and receipt flags
    // keep their values. The selection is lost, as with any setter.
    SetmostraPlanoSaude(declaracao.GetPlanoSaude() != 0);
    SetmostraFC(declaracao.GetAdministradoraFundos() != 0);
    SetmostraProcesso(declaracao.GetDepositarioJudicial() != 0);
    SetmostraRemessa(declaracao.Remessa != 0);
    SetmostraCompensacaoExigibilidade(false);
    SetmostraCompensacaoExigibilidadeFC(false);
    SetmostraCompensacaoExigibilidadeProc(false);
}

void TArvoreDeclaracao::MudouCdRetencaoBDEC(bool Compensacao, bool Isentos) {
    // The setter is called only on a real change, since a rebuild would drop the user's selection
    // for nothing. If both values change, the tree is built twice, and the first m_aoMontar still
    // sees the old exempt-income flag.
    if (m_mostraCompensacaoExigibilidade != Compensacao)
        SetmostraCompensacaoExigibilidade(Compensacao);
    if (m_mostraRendimentosIsentos != Isentos)
        SetmostraRendimentosIsentos(Isentos);
}

void TArvoreDeclaracao::MudouCdRetencaoBFC(bool Compensacao, bool Isentos) {
    if (m_mostraCompensacaoExigibilidadeFC != Compensacao)
        SetmostraCompensacaoExigibilidadeFC(Compensacao);
    if (m_mostraRendimentosIsentosFC != Isentos)
        SetmostraRendimentosIsentosFC(Isentos);
}

void TArvoreDeclaracao::MudouCdRetencaoBPROC(bool Compensacao, bool Isentos) {
    if (m_mostraCompensacaoExigibilidadeProc != Compensacao)
        SetmostraCompensacaoExigibilidadeProc(Compensacao);
    if (m_mostraRendimentosIsentosProc != Isentos)
        SetmostraRendimentosIsentosProc(Isentos);
}

void TArvoreDeclaracao::MudouOpcaoMolestia(bool Valor) {
    // Same guard as in MudouCdRetencaoBDEC: an unchanged value must not cost the selection.
    if (m_mostraMolestia != Valor)
        SetmostraMolestia(Valor);
}

void TArvoreDeclaracao::MudouOpcaoMolestiaAnexo(bool Valor) {
    if (m_mostraMolestiaAnexo != Valor)
        SetmostraMolestiaAnexo(Valor);
}

void TArvoreDeclaracao::MudouOpcaoMolestiaPROC(bool Valor) {
    if (m_mostraMolestiaProc != Valor)
        SetmostraMolestiaProc(Valor);
}

int TArvoreDeclaracao::LarguraArvore(int largura, int larguraTextos) {
    // Every label is read whole: the limit gives way to the longest one.
    const int maxima = qMax(int(LarguraMaxima), larguraTextos);
    if (largura > maxima)
        return maxima;
    // A tree dragged almost shut comes back at 50, so it cannot vanish; widths from 10 up to the
    // limit are kept as they are, so 9 gives 50 but 10 stays 10.
    if (largura < 10)
        return 50;
    return largura;
}

std::optional<int> TArvoreDeclaracao::LarguraEditor(int larguraPrincipal, int larguraArvore) {
    // An empty answer means that no minimum has to be imposed. With a main width of 800 and a tree
    // of 200 the 600 left are too few and the minimum is returned; a tree of 196 leaves 604 and
    // gives nullopt.
    if (larguraPrincipal - larguraArvore < 604)
        return LarguraEditorMinima;
    return std::nullopt;
}

} // namespace zorv
