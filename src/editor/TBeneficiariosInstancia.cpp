#include "editor/TBeneficiariosInstancia.h"

namespace zorv {

bool TBeneficiariosInstancia::SecaoDoGrupo(int secao) const {
    if (Tipo == Justica && secao == GrupoSecoes)
        return true;
    return secao > GrupoSecoes && secao <= GrupoSecoes + 6;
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
        i.GrupoSecoes = 300;
        i.ArgumentoPesquisa = 0;
    } else if (nome == QStringLiteral("FrBeneficiariosAdv")) {
        i.Tipo = Justica;
        i.TipoInicializa = 1;
        i.TituloAnexo = QStringLiteral("  Identificação do processo");
        i.AlturaAnexo = 110;
        i.CodigoSomenteLeitura = true;
        i.AnexoCodigos = QStringLiteral("2");
        i.IndicadorAnexo = QStringLiteral("1");
        i.Descricao = QStringLiteral("Justiça do trabalho/federal/estadual/Distrito Federal");
        i.GrupoSecoes = 400;
        i.ArgumentoPesquisa = 1;
    } else {
        i.AnexoCodigos = QStringLiteral("0");
        i.IndicadorAnexo = QStringLiteral("0");
        i.Descricao = QStringLiteral("Beneficiário do declarante");
    }
    return i;
}

int ArgumentoPesquisa(bool advogadoVisivel, bool blocoAnexoVisivel) {
    if (advogadoVisivel)
        return 1;
    return blocoAnexoVisivel ? 0 : 2;
}

} // namespace zorv
