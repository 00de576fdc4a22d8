#include "shell/TLocalizadorCampo.h"

namespace zorv {

namespace {

const QString kInformacoes = QStringLiteral("TsInformacoes");
const QString kBeneficiarios = QStringLiteral("TsBeneficiariosZorv");
const QString kFundos = QStringLiteral("TsFundos");
const QString kJustica = QStringLiteral("TsAdvogado");
const QString kComprovante = QStringLiteral("TsComprovante");

// A control and, for the value grids, the tab of the item pages that holds it.
struct Campo {
    const char* controle;
    const char* aba;
};

Campo campoDoItem(int deslocamento) {
    // Code, number, name, then the three value grids.
    static const Campo campos[] = {{"DblcCodRet", nullptr},
                                   {"DeCpfCnpjBenef", nullptr},
                                   {"DeNomeBenef", nullptr},
                                   {"DgrRendimentosDeducoes", "TSRendimentosTrib"},
                                   {"DgcCompensacao", "TSCompensacao"},
                                   {"DgsSubJudiceDeducoes", "TSSubJudice"}};
    return campos[deslocamento];
}

QString texto(const char* s) {
    return s ? QString::fromLatin1(s) : QString();
}

} // namespace

bool TLocalizadorCampo::PaginaAtiva(const QString& pagina) const {
    return m_editor.PaginaAtiva() == pagina;
}

bool TLocalizadorCampo::MostraPagina(const QString& pagina) {
    m_editor.MostraPagina(pagina);
    return PaginaAtiva(pagina);
}

bool TLocalizadorCampo::DeixaComprovante() {
    return !PaginaAtiva(kComprovante) || m_editor.ValidaESalvaComprovante();
}

void TLocalizadorCampo::Foca(const QString& pagina, const QString& frame, const QString& controle,
                             const QString& aba) {
    if (PaginaAtiva(pagina))
        m_editor.FocaDepois(frame, controle, aba);
}

void TLocalizadorCampo::PosicionaCampo(const QString& pertence, const QString& quemEh, int objeto) {
    switch (objeto) {
    case 0:
    case 3:
        m_editor.PosicionaComprovante(quemEh);
        if (PaginaAtiva(kComprovante) &&
            m_editor.PodeFocar(QStringLiteral("FrComprovante"), QStringLiteral("edtNomeBenef")))
            m_editor.CarregaComprovante();
        return;
    case 2:
        if (PaginaAtiva(kComprovante)) {
            m_editor.PosicionaZorvItem(IFrDeclaracao::Declarante, quemEh);
            return;
        }
        Declarante(quemEh, objeto);
        return;
    case 6:
    case 7:
    case 8:
        MostraPagina(QStringLiteral("tsRemessa"));
        m_editor.PosicionaRemessa(pertence, QString::number(objeto), quemEh);
        return;
    case 44:
        m_editor.PosicionaComprovante(quemEh);
        MostraPagina(kComprovante);
        return;
    case 53:
    case 54:
    case 55:
    case 56:
        MostraPagina(QStringLiteral("tsPlanoSaude"));
        m_editor.PosicionaPlanoSaude(pertence, QString::number(objeto), quemEh);
        return;
    case 57:
        MostraPagina(QStringLiteral("tsRraDeclarante"));
        m_editor.PosicionaRra(pertence, quemEh, 57);
        return;
    case 58:
        MostraPagina(QStringLiteral("tsRraJustica"));
        m_editor.PosicionaRra(pertence, quemEh, 58);
        return;
    default:
        break;
    }
    if ((objeto >= 9 && objeto <= 21) || objeto == 46)
        MostraPagina(kInformacoes);
    else if ((objeto >= 22 && objeto <= 27) || (objeto >= 50 && objeto <= 52))
        Declarante(quemEh, objeto);
    else if (objeto == 4 || (objeto >= 28 && objeto <= 35))
        FundoOuProcesso(pertence, quemEh, objeto);
    else if (objeto == 5 || (objeto >= 36 && objeto <= 43))
        Justica(pertence, quemEh, objeto);
    // 1, 45, 47 to 49 and above 58 name no field.
}

void TLocalizadorCampo::Declarante(const QString& quemEh, int objeto) {
    if (!DeixaComprovante())
        return;
    MostraPagina(kBeneficiarios);
    m_editor.PosicionaZorvItem(IFrDeclaracao::Declarante, quemEh);
    const QString frame = QStringLiteral("FrBeneficiariosZorv");
    if (objeto >= 22 && objeto <= 27) {
        const Campo c = campoDoItem(objeto - 22);
        Foca(kBeneficiarios, frame, texto(c.controle), texto(c.aba));
    } else if (objeto == 50) {
        Foca(kBeneficiarios, frame, QStringLiteral("DgsRendimentosIsentos"),
             QStringLiteral("TsRendimentosIsentos"));
    } else if (objeto == 51 || objeto == 52) {
        m_editor.FrameEnter(IFrDeclaracao::Declarante);
        Foca(kBeneficiarios, frame,
             objeto == 51 ? QStringLiteral("edtAnualOutros") : QStringLiteral("edtAnualEspecificarOutros"),
             QStringLiteral("TsRendimentosIsentos"));
    }
}

void TLocalizadorCampo::FundoOuProcesso(const QString& pertence, const QString& quemEh, int objeto) {
    const int tipo = m_editor.TipoDaFonte(pertence);
    if (tipo < 0)
        return; // neither annex tab holds a collection
    const bool justica = tipo == 1;
    const IFrDeclaracao::Quadro quadro = justica ? IFrDeclaracao::Justica : IFrDeclaracao::Fundos;
    const QString pagina = justica ? kJustica : kFundos;
    if (!(justica ? m_editor.JusticaVisivel() : m_editor.FundosVisivel()))
        return;
    if (!DeixaComprovante())
        return;
    MostraPagina(pagina);
    if (objeto == 4)
        return;
    if (objeto == 28 || objeto == 29) {
        m_editor.PosicionaAnexo(quadro, quemEh, tipo);
    } else {
        m_editor.PosicionaAnexo(quadro, pertence, tipo);
        if (quemEh != QStringLiteral("0"))
            m_editor.PosicionaZorvItem(quadro, quemEh);
    }
    const QString frame =
        justica ? QStringLiteral("FrBeneficiariosAdv") : QStringLiteral("FrBeneficiariosAnexo");
    if (objeto == 28)
        Foca(pagina, frame, QStringLiteral("DeCnpjFundo"));
    else if (objeto == 29)
        Foca(pagina, frame, QStringLiteral("DeNomeFundo"));
    else {
        const Campo c = campoDoItem(objeto - 30);
        Foca(pagina, frame, texto(c.controle), texto(c.aba));
    }
}

void TLocalizadorCampo::Justica(const QString& pertence, const QString& quemEh, int objeto) {
    const int tipo = m_editor.TipoDaFonte(pertence);
    if (tipo < 0 || !m_editor.JusticaVisivel())
        return;
    const IFrDeclaracao::Quadro quadro = IFrDeclaracao::Justica;
    if (objeto == 5 && PaginaAtiva(kComprovante)) {
        bool achou = false;
        try {
            achou =
                m_editor.PosicionaAnexo(quadro, pertence, tipo) && m_editor.PosicionaZorvItem(quadro, quemEh);
        } catch (...) {
            achou = false;
        }
        if (!achou)
            MostraPagina(kJustica);
        return;
    }
    if (!DeixaComprovante())
        return;
    MostraPagina(kJustica);
    if (objeto == 5)
        return;
    if (objeto == 36 || objeto == 37) {
        m_editor.PosicionaAnexo(quadro, pertence, 1);
    } else {
        m_editor.PosicionaAnexo(quadro, pertence, tipo);
        m_editor.PosicionaZorvItem(quadro, quemEh);
    }
    const QString frame = QStringLiteral("FrBeneficiariosAdv");
    if (objeto == 36)
        Foca(kJustica, frame, QStringLiteral("DeCpfCnpjAdvogado"));
    else if (objeto == 37)
        Foca(kJustica, frame, QStringLiteral("DeNomeAdvogado"));
    else {
        const Campo c = campoDoItem(objeto - 38);
        Foca(kJustica, frame, texto(c.controle), texto(c.aba));
    }
}

} // namespace zorv
