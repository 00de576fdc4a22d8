#include "model/TAnexoFC.h"

#include "model/TDeclaranteAnexo.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TZorv.h"

namespace zorv {

namespace {

constexpr quint8 kTipoCnpj = 2;
constexpr quint8 kObjNumeroFundo = 28;
constexpr quint8 kObjNomeFundo = 29;
constexpr quint8 kObjNumeroProcesso = 31;
constexpr quint8 kObjAdvogado = 36;
constexpr quint8 kObjNomeAdvogado = 37;

} // namespace

TAnexoFC::TAnexoFC(TZorv* zorv) : TAnexoFC(zorv, FundoClube) {}

TAnexoFC::TAnexoFC(TZorv* zorv, qint16 tipo) : Tipo(tipo), m_zorv(zorv), m_advogado(zorv) {
    m_contribuinte = std::make_unique<TDeclaranteAnexo>(zorv, tipo);
    if (m_zorv)
        SetErros(m_zorv->GetErros());
    IndicadorDeducaoEspecializada = m_zorv && m_zorv->GetDeducaoEspecializada() ? 1 : 0;
}

TAnexoFC::~TAnexoFC() {
    // The items read the annex while closing: they go before the lawyer.
    LiberaItens();
}

TDeclaranteAnexo& TAnexoFC::GetDeclaranteAnexo() const {
    return static_cast<TDeclaranteAnexo&>(GetContribuinte());
}

TColecaoZorvItem* TAnexoFC::GetItens() {
    if (!m_itens)
        m_itens = TFabricaColecoes::Atual().CriaItens(*m_zorv, *this);
    return m_itens.get();
}

void TAnexoFC::SetErros(TErros* erros) {
    m_erros = erros;
    m_contribuinte->SetErros(m_zorv ? m_zorv->GetErros() : nullptr);
}

void TAnexoFC::CopiaPara(TZorvAnexo& destino) {
    TZorvAnexo::CopiaPara(destino);
    if (auto* anexo = dynamic_cast<TAnexoFC*>(&destino); anexo && anexo != this) {
        anexo->TipoAnexo = TipoAnexo;
        m_advogado.CopiaPara(anexo->m_advogado);
    }
}

void TAnexoFC::Limpa() {
    TZorvAnexo::Limpa();
    m_advogado.Limpa();
    if (m_erros)
        m_erros->Limpa();
    TipoAnexo = AnexoDeclaracao;
}

QString TAnexoFC::TextoJustica() const {
    switch (TipoAnexo) {
    case ProcessoFederal:
        return QStringLiteral("Justiça federal");
    case ProcessoTrabalho:
        return QStringLiteral("Justiça do trabalho");
    case ProcessoEstadual:
        return QStringLiteral("Justiça estadual e do Distrito Federal");
    default:
        return QString();
    }
}

void TAnexoFC::Valida(TErros& erros) {
    const TDeclaranteAnexo& identificacao = GetDeclaranteAnexo();
    if (identificacao.Marca != FundoClube)
        return;
    const QString chave = GetFonteDk();
    identificacao.ValidaNumeroRegistrandoErro(erros, chave, chave, kObjNumeroFundo);
    identificacao.ValidaNomeRegistrandoErro(erros, chave, chave, kObjNomeFundo);
    if (m_zorv && !identificacao.GetNiFormatado().isEmpty() &&
        identificacao.GetNiFormatado() == m_zorv->GetContribuinte().GetNiFormatado())
        erros.Adiciona(EAnexoInvalido(16, identificacao.GetNiFormatado(), TErro::Erro, TErro::BotaoOk, 0,
                                      chave, identificacao.GetNiFormatado(), kObjNumeroFundo));
}

void TAnexoFC::VerificaIdentificacaoProcesso(TErros& erros, bool advogadoEhFundo) {
    const QString chave = GetFonteDk();
    const QString zero = QStringLiteral("0");
    auto registra = [&](quint16 numero, const QString& args, quint8 tipo, const QString& quemEh,
                        quint8 objeto) {
        erros.Adiciona(EZorvItemError(numero, args, tipo, TErro::BotaoOk, 0, chave, quemEh, objeto));
    };

    if (m_advogado.GetNi().isEmpty()) {
        registra(174, QString(), TErro::Aviso, QString(), kObjAdvogado);
    } else if (m_advogado.Nome.GetTexto().isEmpty()) {
        registra(235, QString(), TErro::Erro, zero, kObjNomeAdvogado);
    } else if (m_advogado.GetTipo() == kTipoCnpj) {
        const QString mascarado = m_advogado.GetNiFormatado();
        if (advogadoEhFundo)
            registra(134, mascarado.left(10), TErro::Erro, zero, kObjAdvogado);
        if (m_zorv && mascarado == m_zorv->GetContribuinte().GetNiFormatado())
            registra(137, mascarado, TErro::Erro, zero, kObjAdvogado);
    }

    const QString numero = GetContribuinte().GetNi();
    int letras = 0;
    int digitos = 0;
    for (const QChar c : numero) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            ++digitos;
        else if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
            ++letras;
        else
            registra(175, QString(), TErro::Erro, zero, kObjNumeroProcesso);
    }
    if (letras > digitos)
        registra(176, QString(), TErro::Erro, zero, kObjNumeroProcesso);
}

} // namespace zorv
