#include "model/rra/TwkzRra.h"

#include <array>

#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TNomeContribuinte.h"
#include "model/TZorv.h"
#include "model/Util.h"

namespace zorv {

namespace {

const std::array<QString, 12> kMeses = {QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"),
                                        QStringLiteral("Abr"), QStringLiteral("Mai"), QStringLiteral("Jun"),
                                        QStringLiteral("Jul"), QStringLiteral("Ago"), QStringLiteral("Set"),
                                        QStringLiteral("Out"), QStringLiteral("Nov"), QStringLiteral("Dez")};

const QString kCampoValores = QStringLiteral("valores");

bool semData(const QString& data) {
    const QString d = data.trimmed();
    return d.isEmpty() || d == u"30/12/1899";
}

} // namespace

TwkzRra::TwkzRra(TZorv* zorv, quint8 tipo) : m_zorv(zorv), m_tipo(tipo) {
    Processo.Opcional = tipo == 1;
}

TwkzRra::~TwkzRra() = default;

void TwkzRra::SetTipo(quint8 tipo) {
    m_tipo = tipo;
    Processo.Opcional = tipo == 1;
}

quint8 TwkzRra::ObjetoVerificacao() const {
    return m_tipo == 1 ? ObjetoDeclarante : m_tipo == 2 ? ObjetoJustica : 0;
}

void TwkzRra::Limpa() {
    m_id = 0;
    Beneficiario.LimpaDados();
    CodigoRetencao.Limpa();
    Natureza.Limpa();
    Processo.Limpa();
    Advogado.LimpaDados();
    InMolestia.Limpa();
    InMolestia.SetTexto(QStringLiteral("N"));
    DataLaudo.Limpa();
    Valores.Limpa();
    Valores.SetModificado(false);
}

void TwkzRra::Registra(TErros& erros, quint16 codigo, const QString& args, quint8 tipo,
                       const QString& campo) const {
    erros.Adiciona(
        TErro(codigo, args, tipo, TErro::BotaoOk, 0, QString::number(m_id), campo, ObjetoVerificacao()));
}

QString TwkzRra::ArgumentoMes(int mes) const {
    return QStringLiteral("1889 ") + Beneficiario.GetNiFormatado() + u' ' + kMeses.at(size_t(mes - 1));
}

TErros& TwkzRra::VerificaPendencias(TErros& erros) {
    if (const quint16 codigo = Beneficiario.ValidaNumero())
        Registra(erros, codigo, QString(), TErro::Erro, QStringLiteral("cpfBeneficiario"));
    const TContribuinte* declarante = m_zorv ? &m_zorv->GetContribuinte() : nullptr;
    if (declarante && declarante->GetTipo() == 1 && !Beneficiario.GetNi().isEmpty() &&
        Beneficiario.GetNi() == declarante->GetNi())
        Registra(erros, 1, Beneficiario.GetNiFormatado(), TErro::Erro, QStringLiteral("cpfBeneficiario"));
    QString nome = Beneficiario.Nome.GetTexto();
    if (const quint16 codigo = TNomeContribuinte::ValidaNome(nome, Beneficiario.GetTipo(), false))
        Registra(erros, codigo, QString(), TErro::Erro, QStringLiteral("nomeBeneficiario"));
    if (const quint16 codigo = Natureza.Valida())
        Registra(erros, codigo, QString(), TErro::Erro, QStringLiteral("natureza"));
    Processo.Opcional = m_tipo == 1;
    if (const quint16 codigo = Processo.Valida())
        Registra(erros, codigo, QString(), TErro::Erro, QStringLiteral("processo"));
    if (!Advogado.GetNi().isEmpty()) {
        const QString campoNi = QStringLiteral("niAdvogado");
        if (const quint16 codigo = Advogado.ValidaNumero())
            Registra(erros, codigo, QString(), TErro::Erro, campoNi);
        if (declarante && Advogado.GetTipo() == declarante->GetTipo() &&
            Advogado.GetNi() == declarante->GetNi())
            Registra(erros, 293,
                     Advogado.GetTipo() == 1 ? QStringLiteral("CPF;advogado;CPF")
                                             : QStringLiteral("CNPJ;escritório de advocacia;CNPJ"),
                     TErro::Erro, campoNi);
        QString nomeAdvogado = Advogado.Nome.GetTexto();
        if (const quint16 codigo = TNomeContribuinte::ValidaNome(nomeAdvogado, Advogado.GetTipo(), false))
            Registra(erros, codigo, QString(), TErro::Erro, QStringLiteral("nomeAdvogado"));
    }
    for (int mes = 1; mes <= 12; ++mes)
        VerificaMes(mes, erros);
    return erros;
}

void TwkzRra::VerificaMes(int mes, TErros& erros) {
    if (mes < 1 || mes > 12)
        return;
    TValoresRra& v = Valores;
    const qint64 rendimento = v.GetRendimento(mes).GetValor();
    const qint64 molestia = v.GetMolestia(mes).GetValor();
    const qint64 meses = v.GetQtdeMeses(mes).GetValor();
    const QString argumento = ArgumentoMes(mes);
    if (rendimento == 0 && molestia == 0 && meses > 0) {
        if (VerificacaoAtiva)
            Registra(erros, 288, argumento, TErro::Erro, kCampoValores);
    }
    if ((rendimento > 0 || molestia > 0) && meses == 0)
        Registra(erros, 289, argumento, TErro::Aviso, kCampoValores);
    const qint64 soma = v.GetImpostoRetido(mes).GetValor() + v.GetDeducaoPO(mes).GetValor() +
                        v.GetDeducaoPA(mes).GetValor() + v.GetCustas(mes).GetValor();
    if (soma != 0) {
        if (soma > rendimento)
            Registra(erros, 167, argumento, TErro::Aviso, kCampoValores);
        else if (soma == rendimento)
            Registra(erros, 168, argumento, TErro::Aviso, kCampoValores);
    }
}

TErros& TwkzRra::VerificaValores(TErros& erros) {
    TValoresRra& v = Valores;
    const bool molestia = InMolestia.GetTexto() == u"S";
    if (molestia && semData(DataLaudo.GetTexto()))
        Registra(erros, 228, QString(), TErro::Erro, QStringLiteral("data"));
    if (m_zorv && m_zorv->GetCodigoNatureza() == 2 && m_tipo == 1) {
        qint64 retido = 0;
        qint64 previsto = 0;
        for (int mes = 1; mes <= 12; ++mes) {
            retido += v.GetImpostoRetido(mes).GetValor();
            previsto += CalculaImpostoMensal(m_zorv->GetAnoCalendario(), v.GetRendimento(mes).GetValor());
        }
        if (retido > previsto)
            Registra(erros, 290, QString(), TErro::Aviso, kCampoValores);
    }
    if (molestia && !semData(DataLaudo.GetTexto()) && m_zorv) {
        const QString data = DataLaudo.GetTexto().trimmed();
        const int mesLaudo = data.mid(3, 2).toInt();
        const int anoLaudo = data.mid(6, 4).toInt();
        if (anoLaudo >= m_zorv->GetAnoCalendario().toInt()) {
            for (int mes = 1; mes < mesLaudo && mes <= 12; ++mes) {
                if (v.GetMolestia(mes).GetValor() > 0)
                    Registra(erros, 226, ArgumentoMes(mes), TErro::Erro, kCampoValores);
            }
        }
    }
    if (Valores.EstaVazio())
        Registra(erros, 59, QString(), TErro::Erro, kCampoValores);
    if (Valores.TotalMeses().GetValor() > TMeses::LimiteMeses)
        Registra(erros, 291, QString(), TErro::Erro, kCampoValores);
    return erros;
}

} // namespace zorv
