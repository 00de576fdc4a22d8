/*
 * Builds a person's income statement from items added one at a time. AdicionaItem computes each
 * item's totals, keeps them, and sends the amounts to quadros 3, 4 and 5 according to the regime
 * of the item's code. Items of regime "P" also get a partial entry, whose split between quadros
 * AjustaRendimentoParcial keeps within bounds. ValidaDeducoes compares typed deductions with those
 * of the items and decides whether printing is allowed. The Informa methods append explanatory
 * text to the caller's list from the kept totals, quadro 4 and the health-plan list, so they
 * belong after the adding.
 */
#include "model/TComprovantePF.h"

#include "model/CodecNi.h"
#include "model/TBeneficiarioZorv.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "model/Util.h"

namespace zorv {

namespace {

const QString kFraseCopa =
    QStringLiteral("Benefícios indiretos e reembolso de despesas recebidos por Voluntários "
                   "da Fifa, da Subsidiária Fifa no Brasil ou do LOC");
const QString kFraseBolsa = QStringLiteral("Bolsas de estudo pagos ou creditados aos médicos-residentes");
const QString kFraseAbono = QStringLiteral("Abono pecuniário");
const QString kCrLf = QStringLiteral("\r\n");

// Without a beneficiary or a declaration the itemised form is assumed.
bool deducaoDaDeclaracao(const TBeneficiarioZorv* beneficiario) {
    const TZorv* zorv = beneficiario ? beneficiario->GetZorv() : nullptr;
    return !zorv || zorv->GetDeducaoEspecializada();
}

// Adds to an amount and tells its observers (the line totals over it).
void soma(TMonetario& valor, qint64 parcela) {
    valor.SetValor(valor.GetValorBruto() + parcela);
}

// The amount text of a health-plan entry, formatted; a text that is not an
// amount shows as 0,00.
QString valorFormatado(const QString& texto) {
    // Works on a copy because the filter edits its argument in place.
    QString filtrado = texto;
    TMonetario::FiltraTexto(filtrado);
    qint64 valor = 0;
    if (!TMonetario::ConverteTexto(filtrado, valor))
        valor = 0;
    // A negative amount is shown as zero too.
    return TMonetario::FormataValor(valor < 0 ? 0 : valor, 2, true);
}

QString cnpjMascarado(const QString& numero) {
    if (numero.isEmpty())
        return {};
    // This step has to come before the mask, since FormataCnpj expects a text of exactly 14
    // characters.
    QString texto = codecni::ComDigitosCnpj(numero);
    TCnpj::FormataCnpj(texto);
    return texto;
}

QString cpfMascarado(const QString& numero) {
    if (numero.isEmpty())
        return {};
    QString texto = codecni::ComDigitosCpf(numero);
    TCpf::FormataCpf(texto);
    return texto;
}

} // namespace

// The mode is found by a free function because no member of the object exists yet when the
// delegated constructor's arguments are evaluated.
TComprovantePF::TComprovantePF(TBeneficiarioZorv* beneficiario)
    : TComprovantePF(beneficiario, deducaoDaDeclaracao(beneficiario)) {}

TComprovantePF::TComprovantePF(TBeneficiarioZorv* beneficiario, bool deducaoEspecializada)
    : TComprovante(beneficiario), m_quadro3(std::make_unique<TQuadroRendTributaveis>(deducaoEspecializada)) {
    if (beneficiario && beneficiario->GetZorv())
        m_quadro4.Linha01.AnoCalendario = beneficiario->GetZorv()->GetAnoCalendario();
}

TComprovantePF::~TComprovantePF() = default;

bool TComprovantePF::GetModificado() const {
    // A true result is cached, and the partial entries are searched only when everything asked
    // before them is unchanged.
    if (m_modificado)
        return true;
    m_modificado = m_quadro3->GetModificado() || m_quadro4.GetModificado() || m_quadro5.Modificado ||
                   InfoCompl.GetModificado() || Natureza.GetModificado();
    for (std::size_t i = 0; !m_modificado && i < m_parciais.size(); ++i)
        m_modificado = m_parciais[i]->GetModificado();
    return m_modificado;
}

// Resets every source that GetModificado asks. One left out could make the statement report a
// change again right after being cleared.
void TComprovantePF::SetModificado(bool valor) {
    m_modificado = valor;
    m_quadro3->SetModificado(valor);
    m_quadro4.SetModificado(valor);
    m_quadro5.SetModificado(valor);
    InfoCompl.SetModificado(valor);
    Natureza.SetModificado(valor);
    for (const auto& parcial : m_parciais)
        parcial->SetModificado(valor);
}

bool TComprovantePF::TemRendimentos() const {
    // Items of regime "F" never enter m_totais, so a statement made only of them has no income.
    return !m_totais.empty();
}

bool TComprovantePF::PodeImprimir() const {
    // Only typed deductions above those of the items block printing; a plain difference between
    // the two sums does not.
    return ValidaDeducoes() != Msg::DeducoesInformadasComprovanteSaoMaiores;
}

void TComprovantePF::AcrescentaDescricao(const QString& frase) {
    const QString atual = m_quadro4.Descricao.GetTexto();
    // Phrases are joined with a comma and a space, and the first one stands alone without a
    // separator.
    m_quadro4.Descricao.SetTexto(atual.isEmpty() ? frase : atual + QStringLiteral(", ") + frase);
}

void TComprovantePF::AdicionaItem(TZorvItem& item) {
    // Counting comes before the regime test, so an "F" item raises the item count and can set the
    // declarant flag although none of its amounts are used.
    ContaItem(item);
    const QString regime = item.GetCodigoRetencao().GetRegime();
    if (regime == u"F")
        return;

    // The totals live on the heap so that their addresses survive growth of the vector;
    // m_principal keeps pointing at one of them.
    m_totais.push_back(std::make_unique<TTotaisZorvItem>(item));
    TTotaisZorvItem& t = *m_totais.back();
    // The comparison is strict, so the earliest of equal items stays principal: with incomes 500,
    // 800 and 800 it is the second. Each change of principal replaces the text of Natureza.
    if (!m_principal || t.Rendimento.GetValor() > m_principal->Rendimento.GetValor()) {
        m_principal = &t;
        Natureza.SetTexto(t.GetCodigo().GetResumo());
    }

    TRendimentosIsentos& isentos = item.GetIsentos();
    TQuadroRendIsentos& q4 = m_quadro4;
    TQuadroRendTributaveis& q3 = *m_quadro3;
    if (regime == u"C") {
        const qint64 bolsa13 = isentos.GetBolsaMedicoResidente(13).GetValor();
        soma(q4.Linha01, t.Parcela65Anos.GetValor());
        soma(q4.Linha02, t.DiariaAjudaCusto.GetValor());
        soma(q4.Linha06, t.IndenizacaoRescisao.GetValor());
        soma(q4.AcumuladoBolsaMedicoResidente, t.BolsaMedicoResidente.GetValor() + bolsa13);
        soma(q4.AcumuladoVoluntarioCopa, t.VoluntarioCopa.GetValor());
        soma(q4.AcumuladoAbonoPecuniario, t.AbonoPecuniario.GetValor());
        soma(q4.Linha03, t.Molestia.GetValor());
        soma(q4.Linha04, isentos.AnualLucrosDividendos.GetValor());
        soma(q4.Linha05, isentos.AnualTitularSocio.GetValor());
        soma(q4.AcumuladoOutros, isentos.AnualOutros.GetValor());
        soma(q4.Linha07, isentos.AnualOutros.GetValor() + t.AbonoPecuniario.GetValor() +
                             t.VoluntarioCopa.GetValor() + t.BolsaMedicoResidente.GetValor() + bolsa13);
        // The flag limits the standard phrase to one appearance however many items bring such
        // amounts, and a zero accumulator writes none. The next two blocks work the same way.
        if (!q4.FraseCopa && q4.AcumuladoVoluntarioCopa.GetValor() > 0) {
            AcrescentaDescricao(kFraseCopa);
            q4.FraseCopa = true;
        }
        if (!q4.FraseBolsa && q4.AcumuladoBolsaMedicoResidente.GetValor() > 0) {
            AcrescentaDescricao(kFraseBolsa);
            q4.FraseBolsa = true;
        }
        if (!q4.FraseAbono && q4.AcumuladoAbonoPecuniario.GetValor() > 0) {
            AcrescentaDescricao(kFraseAbono);
            q4.FraseAbono = true;
        }
        // The item's own description has no such flag; each item that has one adds it.
        if (!isentos.EspecificarOutros.GetTexto().isEmpty())
            AcrescentaDescricao(isentos.EspecificarOutros.GetTexto());

        soma(q3.GetAcumuladoRend(), t.Rendimento.GetValor());
        soma(q3.GetAcumuladoImposto(), t.Imposto.GetValor());
        // Suspended deductions are included. This sum is what ValidaDeducoes later sets against
        // the typed values.
        soma(q3.GetDeducoesItens(), t.Deducao.GetValor() + t.DeducaoSuspensa.GetValor());
        // The itemised accumulators are reached through pointers, which are dereferenced only in
        // the itemised mode.
        if (q3.GetDeducaoEspecializada()) {
            soma(*q3.GetAcumuladoPrevOficial(),
                 t.PrevidenciaOficial.GetValor() + t.PrevidenciaOficialSuspensa.GetValor());
            soma(*q3.GetAcumuladoPrevPrivada(),
                 t.PrevidenciaPrivada.GetValor() + t.PrevidenciaPrivadaSuspensa.GetValor());
            soma(*q3.GetAcumuladoPensaoAlim(),
                 t.PensaoAlimenticia.GetValor() + t.PensaoAlimenticiaSuspensa.GetValor());
        }
    } else if (regime == u"E") {
        // Regime "E" goes to quadro 5 as a net figure: income 1000, deduction 100 and tax 150 add
        // 750.
        soma(m_quadro5.AcumuladoLinha02,
             t.Rendimento.GetValor() - t.Deducao.GetValor() - t.Imposto.GetValor());
        if (!isentos.EspecificarOutros.GetTexto().isEmpty())
            AcrescentaDescricao(isentos.EspecificarOutros.GetTexto());
        if (isentos.AnualOutros.GetValor() > 0)
            soma(q4.Linha07, isentos.AnualOutros.GetValor());
        if (t.Molestia.GetValor() > 0)
            soma(q4.Linha03, t.Molestia.GetValor());
    } else if (regime == u"P") {
        m_parciais.push_back(std::make_unique<TRendimentoParcial>(t));
        TRendimentoParcial& p = *m_parciais.back();
        q3.GetTotRend().AdicionaParcela(&p.ParteRendimento);
        q3.GetImpostoRetido().AdicionaParcela(&p.ParteImposto);
        m_quadro5.Linha02.AdicionaParcela(&p.RendimentoRestante);
        m_quadro5.Linha02.SubtraiParcela(&p.ImpostoRestante);
    }
    // Reached by every regime except "F". An item whose regime matches none of the branches
    // contributes only this amount and its kept totals.
    soma(m_quadro5.Linha01, t.DecimoTerceiroLiquido.GetValor());
}

void TComprovantePF::Limpa() {
    // The partial entries go first, since they were built from the totals destroyed next.
    m_parciais.clear();
    m_totais.clear();
    m_quadro3->Limpa();
    m_quadro4.Limpa();
    m_quadro5.Limpa();
    Rra.Limpa();
    // It pointed into m_totais. Left as it was, the next AdicionaItem would compare against a
    // destroyed object.
    m_principal = nullptr;
    Natureza.Limpa();
    TComprovante::Limpa();
}

TRendimentoParcial& TComprovantePF::GetRendimentoParcial(int indice) const {
    // at() throws std::out_of_range for a bad index. A -1 from LocalizaRendimentoParcial becomes a
    // huge unsigned value and throws as well.
    return *m_parciais.at(std::size_t(indice));
}

// Gives the first entry with the code, or -1 when there is none.
int TComprovantePF::LocalizaRendimentoParcial(const QString& codigo) const {
    for (std::size_t i = 0; i < m_parciais.size(); ++i) {
        if (m_parciais[i]->GetCodigo() == codigo)
            return int(i);
    }
    return -1;
}

// Bounds a typed split in steps that build on each other: neither part above the item's amount,
// then the tax part not above the income part, then the remaining tax not above the remaining
// income. For an item of 1000 with tax 300, a part of 200 with tax 250 has its tax cut to 200.
void TComprovantePF::AjustaRendimentoParcial(int indice) {
    TRendimentoParcial& p = GetRendimentoParcial(indice);
    const qint64 rendimentoItem = p.GetRendimentoItem().GetValor();
    const qint64 impostoItem = p.GetImpostoItem().GetValor();
    if (p.ParteRendimento.GetValor() > rendimentoItem)
        p.ParteRendimento.SetValor(rendimentoItem);
    if (p.ParteImposto.GetValor() > impostoItem)
        p.ParteImposto.SetValor(impostoItem);
    if (p.ParteImposto.GetValor() > p.ParteRendimento.GetValor())
        p.ParteImposto.SetValor(p.ParteRendimento.GetValor());
    const qint64 restanteRendimento = p.RendimentoRestante.GetValor();
    const qint64 restanteImposto = p.ImpostoRestante.GetValor();
    // Moves the excess tax into the declared part. With a tax part of 50 and remainders of 100
    // income and 250 tax, it becomes 50 + 250 - 100 = 200.
    if (restanteRendimento < restanteImposto)
        p.ParteImposto.SetValor(p.ParteImposto.GetValor() + restanteImposto - restanteRendimento);
    // The increase above may not push the part past the item's whole tax.
    if (p.ParteImposto.GetValor() > impostoItem)
        p.ParteImposto.SetValor(impostoItem);
}

Msg TComprovantePF::ValidaDeducoes() const {
    // The itemised form takes its deductions from the items, so there is no typed sum to compare.
    if (m_quadro3->GetDeducaoEspecializada())
        return Msg::SemErro;
    TQuadroRendTributaveis& q3 = *m_quadro3;
    const qint64 digitadas =
        q3.GetPrevOficial()->GetValor() + q3.GetPrevPrivada()->GetValor() + q3.GetPensaoAlim()->GetValor();
    const qint64 itens = q3.GetDeducoesItens().GetValor();
    // Nothing typed is never an excess: it is a difference if the items have deductions, and
    // correct if they have none.
    if (digitadas == 0)
        return itens > 0 ? Msg::ExisteDiferencaEntreSomaDeducoes : Msg::SemErro;
    qint64 diferenca = itens - digitadas;
    // GetDeducoesItens is fed only by regime "C", so a partial item's deduction is added here, and
    // only when some of its income is declared in quadro 3. With items 300 and a partial 100,
    // typed 400 matches, 350 leaves a difference of 50, and 450 is too much.
    for (const auto& parcial : m_parciais) {
        if (parcial->ParteRendimento.GetValor() > 0)
            diferenca += parcial->GetDeducaoItem().GetValor();
    }
    if (diferenca < 0)
        return Msg::DeducoesInformadasComprovanteSaoMaiores;
    return diferenca == 0 ? Msg::SemErro : Msg::ExisteDiferencaEntreSomaDeducoes;
}

QString TComprovantePF::GetResumoPrincipal() const {
    // Empty until an item other than regime "F" has been added.
    return m_principal ? m_principal->GetCodigo().GetResumo() : QString();
}

bool TComprovantePF::NaturezaPadrao() const {
    // Letter case and spaces around the typed text do not count as a departure from the principal
    // code's summary.
    return Natureza.GetTexto().trimmed().toUpper() == GetResumoPrincipal().toUpper();
}

void TComprovantePF::InformaRendimentosPorCodigo(QStringList& linhas) const {
    // A breakdown by code says nothing new when there is only one item.
    if (m_totais.size() <= 1)
        return;
    const qsizetype inicio = linhas.size();
    for (const auto& t : m_totais)
        linhas.append(QStringLiteral(" - ") + t->GetCodigo().GetResumo() + QStringLiteral(": R$ ") +
                      t->Rendimento.GetTextoFormatado());
    // The heading goes in at the remembered position, ahead of the new lines and after whatever
    // the caller already had.
    linhas.insert(inicio,
                  QStringLiteral("Os rendimentos seguintes estão informados na linha 01, quadro 3 e/ou "
                                 "linha 02, quadro 05:"));
}

void TComprovantePF::InformaExigibilidadeSuspensa(QStringList& linhas) const {
    const qsizetype inicio = linhas.size();
    bool escreveu = false;
    for (const auto& t : m_totais) {
        const qint64 liquido13 = t->DecimoTerceiroLiquidoSuspenso.GetValor();
        const qint64 rendimento = t->RendimentoSuspenso.GetValor();
        const qint64 deposito13 = t->DepositoDecimoTerceiroSuspenso.GetValor();
        const qint64 deposito = t->DepositoSuspenso.GetValor();
        // An item with no positive suspended amount gets no entry, not even its title line.
        if (liquido13 <= 0 && rendimento <= 0 && deposito13 <= 0 && deposito <= 0)
            continue;
        escreveu = true;
        linhas.append(QStringLiteral(" - ") + t->GetCodigo().GetResumo() + u':');
        const QString textoRendimento =
            QStringLiteral("    Rendimento Tributável: R$ ") + t->RendimentoSuspenso.GetTextoFormatado();
        // A deposit forces the line even when the suspended income is zero; without a deposit the
        // income must be positive. The thirteenth below follows the same rule.
        if (deposito > 0)
            linhas.append(textoRendimento + QStringLiteral("   Depósito Judicial: R$ ") +
                          t->DepositoSuspenso.GetTextoFormatado());
        else if (rendimento > 0)
            linhas.append(textoRendimento);
        const QString textoDecimo = QStringLiteral("    Décimo Terceiro Salário: R$ ") +
                                    t->DecimoTerceiroLiquidoSuspenso.GetTextoFormatado();
        if (deposito13 > 0)
            linhas.append(textoDecimo + QStringLiteral("   Depósito Judicial: R$ ") +
                          t->DepositoDecimoTerceiroSuspenso.GetTextoFormatado());
        else if (liquido13 > 0)
            linhas.append(textoDecimo);
    }
    // The explanation is added last because only now is it known whether any item was listed; it
    // still lands before them.
    if (escreveu)
        linhas.insert(inicio,
                      QString(232, u' ') +
                          QStringLiteral("Os rendimentos e os impostos depositados judicialmente, se for o "
                                         "caso, a seguir discriminados não foram adicionados às linhas 01 "
                                         "e 05 do Quadro 3, e linha 01 do Quadro 5, em razão de estarem "
                                         "com exigibilidade suspensa por determinação judicial."));
}

void TComprovantePF::InformaPlanoSaude(QStringList& linhas) const {
    // A list that does not divide into groups of four cannot be read as entries, so it is passed
    // on unformatted.
    if (PlanoSaude.size() % 4 != 0) {
        linhas.append(PlanoSaude);
        return;
    }
    // Separates this block from text already in the list; an empty list gets no leading break.
    if (!linhas.isEmpty())
        linhas.append(kCrLf);
    if (!PlanoSaude.isEmpty())
        linhas.append(QStringLiteral("Despesas Médico-Odonto-Hospitalares"));
    bool primeiroDependente = true;
    for (qsizetype i = 0; i + 3 < PlanoSaude.size(); i += 4) {
        const QString& marca = PlanoSaude[i];
        const QString& numero = PlanoSaude[i + 1];
        const QString& nome = PlanoSaude[i + 2];
        const QString valor = valorFormatado(PlanoSaude[i + 3]);
        // Entries print in list order, so dependants must follow their operator. A group with any
        // other marker is skipped.
        if (marca == MarcaOperadora) {
            linhas.append(kCrLf + QStringLiteral("  Operadora: ") + cnpjMascarado(numero) +
                          QStringLiteral(" - ") + nome + kCrLf + QStringLiteral("  ") +
                          QStringLiteral("Valor pago no ano referente ao titular: ") + QStringLiteral("R$ ") +
                          PreencheCaracter(valor, 18, u' ', false));
            // A new operator starts its own table, so its first dependant gets the column headings
            // again.
            primeiroDependente = true;
        } else if (marca == MarcaDependente) {
            QString linha;
            if (primeiroDependente) {
                linha = QStringLiteral("  Valor pago no ano referente aos dependentes:\r\n  ") +
                        PreencheCaracter(QStringLiteral("CPF"), 14, u' ', false) + u'\t' +
                        PreencheCaracter(QStringLiteral("Nome"), 60, u' ', false) + u'\t' +
                        QStringLiteral("   ") + PreencheCaracter(QStringLiteral("Valor"), 13, u' ', true) +
                        kCrLf;
                primeiroDependente = false;
            }
            // Fixed widths and tabs match the heading above: 14 for the CPF, 60 for the name and
            // 13 for the value.
            linha += QStringLiteral("    ") + PreencheCaracter(cpfMascarado(numero), 14, u' ', false) +
                     u'\t' + PreencheCaracter(nome, 60, u' ', false) + u'\t' + QStringLiteral("R$ ") +
                     PreencheCaracter(valor, 13, u' ', true);
            linhas.append(linha);
        }
    }
}

void TComprovantePF::InformaIsentosOutros(QStringList& linhas) const {
    const qint64 copa = m_quadro4.AcumuladoVoluntarioCopa.GetValor();
    const qint64 bolsa = m_quadro4.AcumuladoBolsaMedicoResidente.GetValor();
    const qint64 abono = m_quadro4.AcumuladoAbonoPecuniario.GetValor();
    // The heading appears only if at least one of the three accumulators has something; each line
    // below then checks its own amount.
    if (copa + bolsa + abono > 0)
        linhas.append(QStringLiteral("Rendimentos isentos outros:"));
    if (copa > 0)
        linhas.append(
            QStringLiteral(" - Benefícios indiretos e reembolso de despesas recebidos por Voluntário da "
                           "Fifa, da Subsidiária Fifa no Brasil ou do LOC: R$") +
            m_quadro4.AcumuladoVoluntarioCopa.GetTextoFormatado());
    if (bolsa > 0)
        linhas.append(QStringLiteral(" - Bolsas de estudo pagos ou creditados aos médicos-residentes: R$ ") +
                      m_quadro4.AcumuladoBolsaMedicoResidente.GetTextoFormatado());
    if (abono > 0)
        linhas.append(QStringLiteral(" - Abono pecuniário: R$ ") +
                      m_quadro4.AcumuladoAbonoPecuniario.GetTextoFormatado());
}

} // namespace zorv
