/*
 * Builds declarations through the program's own model and catalogue, then reads the results back
 * from the database files with plain SQL. Setup and queries share the data folder and the file
 * name made from number and year. The program's databases are closed before each direct access, so
 * setup and the catalogue queries also end whatever connections a test had open.
 */
#pragma once

// A program folder with a catalogue of company declarations, for the change
// of head office.

#include <QDir>
#include <QFileInfo>

#include "support/PrincipalFixture.h"
#include "persistence/TColecaoZorv.h"
#include "support/ConsultaDeTeste.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {

inline const QString kMatriz = QStringLiteral("11222333000181");
// Shares the first eight digits, 11222333, with the number above; the branch part goes from 0001
// to 0002, and the check digits change with it.
inline const QString kFilial = QStringLiteral("11222333000262");

class AlteracaoCnpjFixture : public PrincipalFixture {
protected:
    /// A company declaration; `administradora` sets the fund-administrator
    /// indicator; `fundos` are CNPJs registered as its funds.
    void declaracao(const QString& ni, const QString& ano, bool administradora = false,
                    const QStringList& fundos = {}) {
        TZorv& z = m_declaracoes.Nova(ni, ano);
        if (administradora)
            z.SetAdministradoraFundos(1);
        {
            // The inner block destroys the collection before the databases are closed below.
            TColecaoZorv zorvs;
            zorvs.Inclui(z);
        }
        TServicoBancos::EmUso().FechaBancos();
        QStringList comandos;
        // Keys count up from 100, so two funds get 100 and 101; each number is stored without its
        // two check digits.
        int chave = 100;
        for (const QString& fundo : fundos)
            comandos << QStringLiteral(
                            "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) "
                            "VALUES (%1, '2', '%2', 'FUNDO', 0)")
                            .arg(chave++)
                            .arg(fundo.left(12));
        if (!comandos.isEmpty())
            executaComandos(dados(arquivo(ni, ano)), comandos);
    }
    static QString arquivo(const QString& ni, const QString& ano) {
        // For kMatriz and 2012 this gives ZORV2013112223330001812012.FDB.
        return QStringLiteral("ZORV2013") + ni + ano + QStringLiteral(".FDB");
    }
    static QString dados(const QString& nome) { return QDir(folders::dataFolder()).filePath(nome); }
    static bool existe(const QString& nome) { return QFileInfo::exists(dados(nome)); }
    /// The catalogue's rows as "number/year/file", in order.
    static QStringList catalogo() {
        QStringList r;
        TServicoBancos::EmUso().FechaBancos();
        for (const QVariantList& l :
             linhasDoBanco(dados(TServicoBancos::NomeCatalogo()),
                           QStringLiteral("SELECT NR_PF_PJ, AN_RETENCA, ARQUIVO FROM ZORVS ORDER BY 1, 2")))
            r << l.value(0).toString() + u'/' + l.value(1).toString() + u'/' + l.value(2).toString();
        return r;
    }
    /// The number the declaration file's own header holds.
    static QString numeroNoArquivo(const QString& nome) {
        TServicoBancos::EmUso().FechaBancos();
        const auto l = linhasDoBanco(dados(nome), QStringLiteral("SELECT NR_PF_PJ FROM ZORVS"));
        // An empty result means the table has no row; with several, only the first counts.
        return l.isEmpty() ? QString() : l.first().value(0).toString();
    }
    static QStringList textos() {
        QStringList r;
        for (const auto& m : hooks().messages)
            r << m.text;
        return r;
    }
};

} // namespace zorv::test
