/*
 * Gives each test a private home directory with its own databases and the services the model
 * classes need. SetUp builds these in dependent steps and TearDown undoes them, ending with a
 * check that no database failure was caught. In between, the Declaracao helpers create
 * declarations, enter them in the catalogue and return references to objects the fixture owns. The
 * static readers open a declaration's file by its name and run SQL on it, apart from the objects
 * under test.
 */
#pragma once

// A catalogue and a declaration database for the beneficiaries frame: a CNPJ
// declarant of nature 0 with IN_COPA set, calendar year 2012, five stored
// items (0561 person with deductions and 13th, 0588 person, 1708 company,
// 5936 company, 3208 person), and a CPF declarant without items. Each test
// gets its own copies.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QDir>
#include <QVariant>

#include "model/TErros.h"
#include "model/TMonetario.h"
#include "model/TServicosModelo.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "model/Util.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TColecaoZorvItem.h"
#include "persistence/TConsultasAnexoFCBanco.h"
#include "persistence/TConsultasZorvItemBanco.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "support/BancosEmCache.h"
#include "support/BancosIsolados.h"
#include "support/ConsultaDeTeste.h"
#include "support/DeclaracoesDeTeste.h"
#include "support/RecordingUiHooks.h"
#include "support/TempHome.h"

namespace zorv::test {

inline const QString kCnpjBenef = QStringLiteral("11222333000181");
inline const QString kCpfBenef = QStringLiteral("12345678909");

class BeneficiariosFixture : public ::testing::Test {
protected:
    // Scale of the monetary integers: 1000 * R stands for 1000 units.
    static constexpr qint64 R = TMonetario::Escala;

    // The temporary home must exist before the data directory is asked for, and the databases are
    // copied only once that directory has been made.
    void SetUp() override {
        m_home = std::make_unique<TempHome>();
        // The handler in force before is kept so that TearDown can put it back. From here on
        // database failures are noted in m_fins.
        m_fimAnterior = isolaBancos(m_fins);
        // The services are handed over as pointers to members of this fixture, so the registration
        // must end before those members are destroyed.
        m_usoServicos.emplace(TServicosModelo{
            .Fabrica = &m_fabrica, .ConsultasItem = &m_consultas, .ConsultasAnexo = &m_consultasAnexo});
        hooks().reset();
        QDir().mkpath(DiretorioDados());
        copiaBancosFaltantes(DiretorioDados());
    }
    // The declarations go first, while the services and the home directory are still there. The
    // check on m_fins comes last, so that an entry added during the clean-up counts too.
    void TearDown() override {
        m_declaracoes.Limpa();
        restauraBancos(m_fimAnterior);
        m_usoServicos.reset();
        m_home.reset();
        EXPECT_TRUE(m_fins.isEmpty()) << "a database failure ended the process";
    }

    /// The CNPJ declarant with its five items stored.
    TZorv& DeclaracaoCnpj() {
        TZorv& z = m_declaracoes.Nova(kCnpjBenef);
        z.SetNatureza(z.GetNaturezas().BuscaPorCodigo(0));
        z.SetCopa(1);
        {
            // The declaration needs its key before items can be stored. The block ends the
            // catalogue collection's life before the item work starts.
            TColecaoZorv zorvs;
            zorvs.Inclui(z);
        }
        EXPECT_FALSE(z.GetZorvDk().isEmpty());
        TColecaoZorvItem* itens = z.GetItens();
        itens->SetSomenteLeitura(false);
        // Stores one item with common defaults. The valores callback runs after the defaults and
        // before the store, so it can add amounts or replace them; nada leaves them as they are.
        auto grava = [&](const char* codigo, const char* base, const char* nome, auto&& valores) {
            TZorvItem i(&z, &z);
            i.IndicadorAnexo = QStringLiteral("0");
            i.GetCodigoRetencao().SetCodigo(QString::fromLatin1(codigo));
            i.GetCodigoRetencao().Ano = QStringLiteral("2012");
            i.GetCodigoRetencao().SetAnexo(QStringLiteral("0"));
            // The base has no check digits: nine digits for a person, twelve for a company.
            i.GetBeneficiario().AtribuiBase(QString::fromLatin1(base));
            i.GetBeneficiario().Nome.SetTexto(QString::fromLatin1(nome));
            i.GetTributaveis().GetRendimento(1).SetValor(1000 * R);
            valores(i);
            i.SetModificado(true);
            itens->Grava(i);
        };
        auto nada = [](TZorvItem&) {};
        grava("0561", "100000001", "ANA PESSOA", [](TZorvItem& i) {
            i.GetTributaveis().GetDeducaoPO(1).SetValor(100 * R);
            i.GetTributaveis().GetRendimento(13).SetValor(500 * R);
        });
        grava("0588", "100000002", "BRUNO PESSOA", nada);
        grava("1708", "112223330001", "EMPRESA SERVICOS LTDA", nada);
        grava("5936", "223334440001", "EMPRESA RECLAMADA LTDA", nada);
        grava("3208", "100000003", "CARLA PESSOA", nada);
        return z;
    }

    /// A declarant of that number and year, in the catalogue, without items.
    TZorv& NovaDeclaracao(const QString& ni, const QString& ano) {
        TZorv& z = m_declaracoes.Nova(ni, ano);
        // Fourteen digits mean a CNPJ; a CPF declarant gets no nature.
        if (ni.size() == 14)
            z.SetNatureza(z.GetNaturezas().BuscaPorCodigo(0));
        z.AtualizaIndicadoresAno();
        TColecaoZorv zorvs;
        zorvs.Inclui(z);
        return z;
    }

    /// A CPF declarant without items.
    TZorv& DeclaracaoCpf() {
        TZorv& z = m_declaracoes.Nova(kCpfBenef);
        TColecaoZorv zorvs;
        zorvs.Inclui(z);
        return z;
    }

    // Rebuilds the file name from the taxpayer number and the calendar year. It must match the
    // name the declaration was created under, or the readers would look at another file.
    static QString Arquivo(const TZorv& z) {
        return QDir(DiretorioDados())
            .filePath(QStringLiteral("ZORV2013") + z.GetContribuinte().GetNi() + z.GetAnoCalendario() +
                      QStringLiteral(".FDB"));
    }
    static QList<QVariantList> Linhas(const TZorv& z, const QString& sql) {
        return linhasDoBanco(Arquivo(z), sql);
    }
    // Without a row this is a null QVariant, which reads as 0 or as an empty string. A test
    // expecting either cannot tell a missing row from such a value.
    static QVariant Valor(const TZorv& z, const QString& sql) {
        const auto l = Linhas(z, sql);
        return l.isEmpty() ? QVariant() : l.first().value(0);
    }
    static QStringList Mensagens() {
        QStringList out;
        for (const auto& m : hooks().messages)
            out.append(m.text);
        return out;
    }

    // Receives an entry where a database failure would have ended the process; it must still be
    // empty at the end of a test.
    QList<int> m_fins;

private:
    std::unique_ptr<TempHome> m_home;
    DeclaracoesDeTeste m_declaracoes;
    TFabricaColecoesBanco m_fabrica;
    // Held in an optional so that TearDown can end the registration early. The two query objects
    // declared below are destroyed before this member, so it must not outlive TearDown.
    std::optional<TUsoServicos> m_usoServicos;
    TConsultasZorvItemBanco m_consultas;
    TConsultasAnexoFCBanco m_consultasAnexo;
    TServicoBancos::AoInterromper m_fimAnterior;
};

} // namespace zorv::test
