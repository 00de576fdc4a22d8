/*
 * Gives a stored declaration a new CNPJ in steps that share `m_zorv`, `NiOriginal` and `NiNovo`.
 * `CarregaDeclaracao` loads it and keeps the old number, then `SaiOrdem` and `SaiDigitos` compare
 * the edited parts with that number. `SaiDigitos` puts the new number into `m_zorv`, where
 * `Altera` reads it, so `Altera` belongs after an answer of `Aceito`.
 */
#include "shell/TAlteracaoCnpj.h"

#include "shell/TAberturaDeclaracao.h"

#include "model/TCnpj.h"
#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TZorv.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TColecaoZorv.h"
#include "model/CodecNi.h"

namespace zorv {

namespace {

const QString kSucesso = QStringLiteral("Base de dados alterada com sucesso.");
const QString kFalha = QStringLiteral("Erro: Base de dados não foi alterada.");

} // namespace

TAlteracaoCnpj::TAlteracaoCnpj(TColecaoZorv& colecao, TZorv& zorv) : m_colecao(colecao), m_zorv(zorv) {}

QStringList TAlteracaoCnpj::Partes(const QString& ni) {
    return codecni::PartesCnpj(ni);
}

QString TAlteracaoCnpj::Mascara(const QString& ni) {
    QString t = ni;
    // Text of any other length comes back unmasked.
    if (t.size() == 14)
        TCnpj::FormataCnpj(t);
    return t;
}

void TAlteracaoCnpj::PreparaLista() {
    m_zorv.Limpa();
    m_zorv.SetZorvDk(QString());
}

bool TAlteracaoCnpj::CarregaDeclaracao(const QString& nrPfPj, const QString& ano) {
    // Cleared before anything can fail, so a failed load leaves no old number for `SaiDigitos` to
    // work from.
    m_zorv.SetZorvDk(QString());
    NiOriginal.clear();
    NiNovo.clear();
    TContribuinte& declarante = m_zorv.GetContribuinte();
    try {
        declarante.SetTipo(2);
        declarante.AtribuiBase(nrPfPj.trimmed());
        m_zorv.SetAnoCalendario(ano);
    } catch (const EContribuinteInvalido& erro) {
        erro.Exibe();
        return false;
    }
    // Opened as "Abrir" opens it: a file the check refuses is said once,
    // left as it is, and nothing is changed under its name.
    if (!TAberturaDeclaracao::Carrega(m_colecao, m_zorv)) {
        m_zorv.Limpa();
        return false;
    }
    NiOriginal = declarante.GetNi();
    NiNovo = NiOriginal;
    OrdemAlterada = false;
    DigitosAlterados = false;
    return true;
}

void TAlteracaoCnpj::SaiOrdem(const QStringList& partes) {
    NiNovo = partes.join(QString());
    // `value` gives an empty string when the list is too short, where plain indexing would be
    // invalid.
    OrdemAlterada = codecni::Filial(NiOriginal) != partes.value(3);
}

TAlteracaoCnpj::Validacao TAlteracaoCnpj::SaiDigitos(const QStringList& partes) {
    NiNovo = partes.join(QString());
    DigitosAlterados = codecni::DigitosCnpj(NiOriginal) != partes.value(4);
    // Digits left as they were end the check even when the order changed: going from
    // 11.222.333/0001-81 to order 0002 with 81 still in place gives `NaoValidado`, and typing 62
    // lets it go on.
    if (!DigitosAlterados)
        return Validacao::NaoValidado;
    // No declaration loaded (its file was refused): nothing to change.
    if (NiOriginal.isEmpty())
        return Validacao::Recusado;
    // `OrdemAlterada` comes from `SaiOrdem`, which must therefore run first; new digits on an
    // unchanged order are refused.
    if (!OrdemAlterada || NiNovo == NiOriginal || NiNovo.size() != 14)
        return Validacao::Recusado;
    // The check digits are worked out again from the rest of the number and the whole is compared:
    // 112223330002 yields 62, so only 11222333000262 passes.
    if (codecni::ComDigitosCnpj(codecni::BaseCnpj(NiNovo)) != NiNovo) {
        TErro(Msg::CnpjInvalidoCom, Mascara(NiNovo)).Exibe();
        return Validacao::Recusado;
    }
    try {
        m_zorv.GetContribuinte().AtribuiNi(NiNovo);
    } catch (const EContribuinteInvalido& erro) {
        erro.Exibe();
        return Validacao::Recusado;
    }
    // The collection is asked about `m_zorv`, so the new number has to be assigned before this
    // point.
    if (m_zorv.GetAdministradoraFundos() != 0 && m_colecao.DeclaranteEhFundo(m_zorv)) {
        TErro(Msg::CnpjUsadoPorFundo).Exibe();
        return Validacao::Recusado;
    }
    return Validacao::Aceito;
}

QString TAlteracaoCnpj::Altera() {
    const QString ni = m_zorv.GetContribuinte().GetNi();
    // The new number is looked up in the declaration's own calendar year.
    TZorv outra;
    // A separate object carries just the number and year for the lookup, leaving the loaded
    // declaration in `m_zorv` untouched.
    try {
        outra.GetContribuinte().AtribuiNi(ni);
        outra.SetAnoCalendario(m_zorv.GetAnoCalendario());
    } catch (const TErro& erro) {
        erro.Exibe();
        return kFalha;
    }
    if (m_colecao.Existe(outra))
        return QStringLiteral("CNPJ ") + Mascara(ni) + QStringLiteral(" já cadastrado na base.");

    // The file name that belongs to the new number; comparing it with `Arquivo` after the save
    // tells whether the rename took place.
    const QString nomeNovo = TColecaoZorv::NomeArquivo(m_zorv);
    try {
        m_colecao.Grava(m_zorv);
    } catch (const TErro& erro) {
        erro.Exibe();
        return kFalha;
    }
    // A failed rename or write is shown by the catalogue and undone there:
    // the file keeps its old name.
    if (m_zorv.Arquivo.compare(nomeNovo, Qt::CaseInsensitive) != 0 ||
        TServicoBancos::EmUso().FalhaDeclaracao() || TServicoBancos::EmUso().FalhaCatalogo())
        return kFalha;
    return kSucesso;
}

} // namespace zorv
