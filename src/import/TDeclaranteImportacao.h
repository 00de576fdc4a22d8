#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace zorv {

/// The declarant as the header of the imported file gives it, with the
/// year and indicators the wizard's declarant page may change.
class TDeclaranteImportacao {
public:
    QString AnoCalendario = QStringLiteral("2012");
    /// Declarant NI followed by the calendar year: the declaration's key.
    QString ChaveBanco;
    /// A declaration of this declarant and year is already in the catalogue;
    /// the import goes into its file.
    bool DeclaracaoExistente = false;
    /// Declarant NI of the last header line read.
    QString NiDeclaranteGlobal;
    QString NomeDeclarante;
    qint32 NaturezaDeclarante = 0;
    QString NiDeclarante;
    /// 1 DECPF, 2 DECPJ.
    quint8 TipoDeclarante = 0;
    bool IndicadorProcesso = false;
    bool IndicadorFundo = false;
    bool IndicadorExterior = false;
    bool IndicadorPlanoSaude = false;
    bool IndicadorNotarial = false;
    bool IndicadorSocioOstensivo = false;
    bool IndicadorCopa = false;
    bool SituacaoEspecial = false;
    /// Invalid when the header has none.
    QDate DataEvento;
    qint32 TipoEvento = 0;
    bool CabecalhoValido = false;
    bool Retificadora = false;
    /// Month of the event date; 99 without one.
    quint8 MesEvento = 99;
};

} // namespace zorv
