/*
 * Describes the three beneficiaries frames as data and does the section arithmetic that depends on
 * them. PorNome picks a record by frame name, and the instance methods then add offsets to its
 * GrupoSecoes, so a wrong base shifts all their results. The two static helpers work from a
 * section number or bar text alone and need no record.
 */
#include "editor/TBeneficiariosInstancia.h"

namespace zorv {

bool TBeneficiariosInstancia::SecaoDoGrupo(int secao) const {
    // Only the courts accept the bare group number: 400 passes there, while 200 fails for the
    // declarant, whose range is 201 to 206.
    if (Tipo == Justica && secao == GrupoSecoes)
        return true;
    return secao > GrupoSecoes && secao <= GrupoSecoes + 6;
}

int TBeneficiariosInstancia::SecaoDaPagina(int pagina, bool dataLaudoVisivel, int ultimaSecao) const {
    const int g = GrupoSecoes;
    switch (pagina) {
    case 0:
        // The declarant goes by the visible report date and ignores ultimaSecao; the other frames
        // do the reverse.
        if (Tipo == Declarante)
            return dataLaudoVisivel ? g + 6 : g + 1;
        return ultimaSecao == g + 6 ? g + 6 : g + 1;
    case 1:
        return g + 2;
    case 2:
        return g + 3;
    case 3:
        return Tipo == Declarante ? g + 4 : 0;
    default:
        return 0;
    }
}

int TBeneficiariosInstancia::SecaoAposMolestia(int secaoAtual, bool marcado) const {
    if (!SecaoDoGrupo(secaoAtual))
        return SecaoRendimentos();
    if (secaoAtual == SecaoMolestia() && !marcado)
        return SecaoRendimentos();
    return secaoAtual;
}

int TBeneficiariosInstancia::SecaoVoltaRendimentos(int secaoAtual) {
    // b: the smallest multiple of 100 not below the section.
    const int b = ((secaoAtual + 99) / 100) * 100;
    // Section 203 gives b = 300 and a difference of -97, so the answer is 201. Section 205 gives
    // -95 and an exact 300 gives 0; both fall to the default.
    switch (secaoAtual - b) {
    case -99:
    case -98:
    case -97:
    case -96:
    case -94:
        return b - 99;
    default:
        return 0;
    }
}

QString TBeneficiariosInstancia::DescricaoVoltaRendimentos(const QString& barra) {
    const QString tributaveis = QStringLiteral("Rendimentos tributáveis");
    const qsizetype traco = barra.indexOf(u'-');
    // A bar holding only the frame's own text gets the section appended.
    if (traco < 0)
        return barra.trimmed() + QStringLiteral(" - ") + tributaveis;
    // Keeps everything through the first hyphen and the character after it, normally the space.
    return barra.left(traco + 2) + tributaveis;
}

TBeneficiariosInstancia TBeneficiariosInstancia::PorNome(const QString& nome) {
    TBeneficiariosInstancia i;
    i.Nome = nome;
    if (nome == QStringLiteral("FrBeneficiariosAnexo")) {
        i.Tipo = Fundos;
        i.TipoInicializa = 1;
        i.TituloAnexo = QStringLiteral("  Identificação do fundo ou clube de investimentos");
        i.AlturaAnexo = 60;
        i.AnexoCodigos = QStringLiteral("1");
        i.IndicadorAnexo = QStringLiteral("1");
        i.Descricao = QStringLiteral("Fundo ou clube de investimentos");
        i.GrupoSecoes = GrupoDaSecao(Secao::Fundo);
        i.ArgumentoPesquisa = TEscopoPesquisa::Fundos;
    } else if (nome == QStringLiteral("FrBeneficiariosAdv")) {
        i.Tipo = Justica;
        i.TipoInicializa = 1;
        i.TituloAnexo = QStringLiteral("  Identificação do processo");
        i.AlturaAnexo = 110;
        i.CodigoSomenteLeitura = true;
        i.AnexoCodigos = QStringLiteral("2");
        i.IndicadorAnexo = QStringLiteral("1");
        i.Descricao = QStringLiteral("Justiça do trabalho/federal/estadual/Distrito Federal");
        i.GrupoSecoes = GrupoDaSecao(Secao::Justica);
        i.ArgumentoPesquisa = TEscopoPesquisa::Processos;
    } else {
        // Tipo, GrupoSecoes and the search scope keep their declarant defaults here.
        i.AnexoCodigos = QStringLiteral("0");
        i.IndicadorAnexo = QStringLiteral("0");
        i.Descricao = QStringLiteral("Beneficiário do declarante");
    }
    return i;
}

TEscopoPesquisa ArgumentoPesquisa(bool advogadoVisivel, bool blocoAnexoVisivel) {
    // Tested first, so the lawyer panel decides even when the annex block is visible too.
    if (advogadoVisivel)
        return TEscopoPesquisa::Processos;
    return blocoAnexoVisivel ? TEscopoPesquisa::Fundos : TEscopoPesquisa::Declarante;
}

} // namespace zorv
