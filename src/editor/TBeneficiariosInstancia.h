#pragma once

#include <QString>

#include "editor/Secao.h"
#include "model/EscopoPesquisa.h"

namespace zorv {

/// What one of the three beneficiaries frames is: the declarant's own items,
/// a fund's or a judicial process's. The frame's behaviour switches on its
/// object name; everything that differs between the three lives here.
struct TBeneficiariosInstancia {
    enum Quadro { Declarante = 0, Fundos = 1, Justica = 2 };

    Quadro Tipo = Declarante;
    /// The frame's object name.
    QString Nome;
    /// Kind handed to Inicializa: 0 the declarant, 1 an annex.
    int TipoInicializa = 0;
    /// Caption of the annex block's title (empty: the block is hidden).
    QString TituloAnexo;
    /// Height of the annex block (0: hidden).
    int AlturaAnexo = 0;
    /// The code combo cannot be typed in: the code follows the court type.
    bool CodigoSomenteLeitura = false;
    /// Column ANEXO of the codes offered.
    QString AnexoCodigos;
    /// Annex flag of the frame's items.
    QString IndicadorAnexo;
    /// Text of the description bar after a redraw.
    QString Descricao;
    /// First section of the frame's tree group (200, 300, 400): x01 taxable
    /// income, x02 compensation, x03 sub judice, x04 exempt, x05 beneficiary,
    /// x06 serious illness.
    int GrupoSecoes = GrupoDaSecao(Secao::TributaveisDeclarante);
    /// What the beneficiary search from this frame looks through.
    TEscopoPesquisa ArgumentoPesquisa = TEscopoPesquisa::Declarante;

    int SecaoRendimentos() const { return GrupoSecoes + 1; }
    int SecaoMolestia() const { return GrupoSecoes + 6; }
    /// The section belongs to this frame's group (x01 to x06, and 400 for the courts).
    bool SecaoDoGrupo(int secao) const;

    /// The section the description bar names for the visible value page
    /// (0 taxable, 1 compensation, 2 sub judice, 3 exempt): the illness
    /// section while the report date shows (declarant) or while the tree's
    /// last section for this frame was it (funds, courts); 0 for none.
    int SecaoDaPagina(int pagina, bool dataLaudoVisivel, int ultimaSecao) const;
    /// The section the bar names after the illness box was clicked: the
    /// current section when it is this frame's, except the illness section
    /// while unticked; else the income section.
    int SecaoAposMolestia(int secaoAtual, bool marcado) const;

    /// After an item move, the income section of the group of a value
    /// section (x01-x04, x06); 0 when the section stays.
    static int SecaoVoltaRendimentos(int secaoAtual);
    /// The bar's text with its section part replaced by the taxable income.
    static QString DescricaoVoltaRendimentos(const QString& barra);

    /// The instance of a frame name; any name but the funds' and the courts'
    /// is the declarant's frame.
    static TBeneficiariosInstancia PorNome(const QString& nome);
};

/// The search scope from the visible panels: processes with the lawyer panel,
/// else the declarant's own items without the annex block, else funds.
TEscopoPesquisa ArgumentoPesquisa(bool advogadoVisivel, bool blocoAnexoVisivel);

} // namespace zorv
