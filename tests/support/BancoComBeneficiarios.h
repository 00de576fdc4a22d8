#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "support/ConexoesDeTeste.h"
#include "persistence/TServicoBancos.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "platform/files/Folders.h"
#include "support/BancosEmCache.h"

namespace zorv::test {

// The template in the data folder, as the program keeps it there: a repair
// rebuilds on it.
inline bool modeloNaPastaDeDados() {
    const QString modelo = QDir(folders::dataFolder()).filePath(TServicoBancos::NomeModelo());
    if (QFile::exists(modelo))
        return true;
    if (!QFile::copy(bancosEmCache().modelo, modelo))
        return false;
    return QFile(modelo).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// A declaration file at `arquivo` copied from the template with `quantidade`
// person beneficiaries, enough pages for damage to land on data, and the
// header row of the declaration its name gives (as every declaration has).
inline bool criaBancoComBeneficiarios(const QString& arquivo, int quantidade) {
    if (!QFile::copy(bancosEmCache().modelo, arquivo))
        return false;
    QFile(arquivo).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(arquivo);
    c.connect();
    {
        fb::Transaction t(&c);
        if (const TEsperadoBanco e = TEsperadoBanco::DoNomeArquivo(QFileInfo(arquivo).fileName());
            e.papel == TEsperadoBanco::Papel::Declaracao) {
            fb::Query cabecalho(&t);
            cabecalho.setSql(
                QStringLiteral("INSERT INTO ZORVS (ZORV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, "
                               "NM_NM_EMPR) VALUES (1, :TIPO, :NR, :ANO, 'DECLARANTE DE TESTE')"));
            cabecalho.param(QStringLiteral("TIPO")).setString(e.inPfPj);
            cabecalho.param(QStringLiteral("NR")).setString(e.nrPfPj);
            cabecalho.param(QStringLiteral("ANO")).setString(e.anRetenca);
            cabecalho.execute();
        }
        fb::Query q(&t);
        q.setSql(QStringLiteral(
            "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', :NR, :NM)"));
        q.prepare();
        for (int i = 0; i < quantidade; ++i) {
            q.param(QStringLiteral("NR")).setString(QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0')));
            q.param(QStringLiteral("NM")).setString(QStringLiteral("BENEFICIARIO NUMERO %1").arg(i));
            q.execute();
        }
        t.commit();
    }
    c.disconnect();
    TServicoBancos::EmUso().FechaBancos();
    return true;
}

// As above, plus one health-plan operator with `titulares` holders (the
// first beneficiaries), each with two dependants: rows tied by foreign keys
// and by the names kept with the beneficiaries, for damage to break.
inline bool criaBancoComPlanoDeSaude(const QString& arquivo, int beneficiarios, int titulares) {
    if (!criaBancoComBeneficiarios(arquivo, beneficiarios))
        return false;
    fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(arquivo);
    c.connect();
    {
        fb::Transaction t(&c);
        fb::Query o(&t);
        o.setSql(
            QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_NR_PF_PJ) VALUES (1, '123456780001')"));
        o.execute();
        // The operator's name, as the health-plan section keeps it.
        fb::Query n(&t);
        n.setSql(QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', "
                                "'123456780001', 'OPERADORA DE SAUDE')"));
        n.execute();
        fb::Query h(&t);
        h.setSql(QStringLiteral("INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_NR_PF_PJ, TPT_VL_PAGO) "
                                "VALUES (:ID, 1, :NR, 100)"));
        h.prepare();
        fb::Query d(&t);
        d.setSql(QStringLiteral("INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_VL_PAGO) "
                                "VALUES (:ID, :TITULAR, :NOME, 10)"));
        d.prepare();
        // The keys as the program takes them, from the sequences.
        fb::Query g(&t);
        g.setSql(QStringLiteral("SELECT GEN_ID(GEN_TB_PS_TITULAR, %1), GEN_ID(GEN_TB_PS_DEPENDENTE, %2) "
                                "FROM RDB$DATABASE")
                     .arg(titulares)
                     .arg(2 * titulares + 1));
        g.open();
        g.close();
        for (int i = 1; i <= titulares; ++i) {
            h.param(QStringLiteral("ID")).setInt(i);
            h.param(QStringLiteral("NR")).setString(QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0')));
            h.execute();
            for (int j = 0; j < 2; ++j) {
                d.param(QStringLiteral("ID")).setInt(2 * i + j);
                d.param(QStringLiteral("TITULAR")).setInt(i);
                d.param(QStringLiteral("NOME"))
                    .setString(QStringLiteral("DEPENDENTE %1 DO TITULAR %2").arg(j).arg(i));
                d.execute();
            }
        }
        t.commit();
    }
    c.disconnect();
    TServicoBancos::EmUso().FechaBancos();
    return true;
}

} // namespace zorv::test
