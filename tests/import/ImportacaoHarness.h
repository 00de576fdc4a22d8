#pragma once

// A data folder with the built catalogue and template, a fresh declaration
// made through the catalogue, and the analysis and import of a file into it
// as the import wizard runs them, with the lookups of the analysis answered
// from the template's tables.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>

#include "support/ConexoesDeTeste.h"
#include "support/AnaliseHarness.h"
#include "support/ConsultasFake.h"
#include "ConsultasModelo.h"
#include "import/ImportacaoArquivo.h"
#include "support/ProgressoGravado.h"
#include "import/TArquivoA.h"
#include "import/TArquivoDados.h"
#include "import/TServicoImportacao.h"
#include "import/TFachadaAnalise.h"
#include "import/TFachadaImportacao.h"
#include "leiaute/TTabelaRegistros.h"
#include "model/TErros.h"
#include "model/TNiContribuinte.h"
#include "model/TServicosModelo.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "support/BancosEmCache.h"
#include "support/ConsultaDeTeste.h"
#include "support/BancosIsolados.h"
#include "support/DeclaracoesDeTeste.h"
#include "support/RecordingUiHooks.h"
#include "support/TempHome.h"

namespace zorv::test {

/// A name part of letters only for beneficiary `i`: the index in base 16
/// (A to P), each digit followed by an X so that no letter repeats four times.
inline QString SufixoNome(int i) {
    QString sufixo;
    for (int k = i, d = 0; d < 5; ++d, k /= 16) {
        sufixo.prepend(u'X');
        sufixo.prepend(QChar(u'A' + k % 16));
    }
    return sufixo;
}

/// A company declarant's file (the declarant of the full fixture) with `n`
/// person beneficiaries under one code, each with one income line, in the
/// order the analysis expects; beneficiary i (from 0) has the CPF base
/// 100000000 + i and January income of (i + 1) reais.
inline void GeraArquivoBeneficiarios(const QString& caminho, int n) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the generated file");
    QByteArray b;
    b += "ZORV|2013|2012|N||7C2DE7J|\r\n"
         "RESPO|12345678909|JOSE DA SILVA|61|33334444|||JOSE@EMPRESA.COM.BR|\r\n"
         "DECPJ|11222333000181|EMPRESA ACAO & CIA|0|98765432100|N|N|N|N|N|N|N||\r\n"
         "IDREC|0561|\r\n";
    for (int i = 0; i < n; ++i) {
        const QString base = QString::number(100000000 + i);
        b += QStringLiteral("BPFDEC|%1%2|BENEFICIARIO %3||\r\n")
                 .arg(base, TNiContribuinte::CalculaDigitosNi(base), SufixoNome(i))
                 .toLatin1();
        b += QStringLiteral("RTRT|%1|||||||||||||\r\n").arg((i + 1) * 100).toLatin1();
        if (b.size() > (1 << 20)) {
            f.write(b);
            b.clear();
        }
    }
    b += "FIMZORV|\r\n";
    f.write(b);
}

/// The rows of a select as text, one line per row: each column that holds
/// something (not null, not empty, not a zero amount) as NAME=value.
inline QStringList conteudo(const QString& banco, const QString& sql) {
    fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(banco);
    c.connect();
    QStringList out;
    {
        fb::Transaction t(&c, fb::TransactionOptions::readCommitted());
        fb::Query q(&t);
        q.setSql(sql);
        q.open();
        const QStringList nomes = q.fieldNames();
        static const QRegularExpression zero(QStringLiteral("^-?0+(\\.0+)?$"));
        for (; !q.eof(); q.next()) {
            QStringList campos;
            for (int i = 0; i < q.fieldCount(); ++i) {
                if (q.field(i).isNull())
                    continue;
                const QString v = q.field(i).asTrimmed();
                if (v.isEmpty() || zero.match(v).hasMatch())
                    continue;
                campos.append(nomes.value(i) + u'=' + v);
            }
            out.append(campos.join(u' '));
        }
        t.commit();
    }
    c.disconnect();
    return out;
}

class ImportacaoFixture : public ::testing::Test {
protected:
    /// Without `homePropria` the test works in the program folder the
    /// environment names.
    explicit ImportacaoFixture(bool homePropria = true) : m_homePropria(homePropria) {}

    void SetUp() override {
        bancosEmCache(); // built once, before this test's home is in place
        if (m_homePropria)
            m_home = std::make_unique<TempHome>();
        m_fimAnterior = isolaBancos(m_fins);
        m_usoServicos.emplace(TServicosModelo{.Fabrica = &m_fabrica});
        hooks().reset();
        m_dados = DiretorioDados();
        QDir().mkpath(m_dados);
        copiaBancosFaltantes(m_dados);
        m_consultas = std::make_unique<ConsultasModelo>(caminho(TServicoBancos::NomeModelo()));
    }
    void TearDown() override {
        // The stores work on the run state of the import service in use.
        TServicoImportacao::EmUso().Libera();
        m_declaracoes.Limpa();
        restauraBancos(m_fimAnterior);
        m_usoServicos.reset();
        m_home.reset();
    }

    QString caminho(const QString& nome) const { return QDir(m_dados).filePath(nome); }

    /// A new declaration of the NI and year in the catalogue, with its file;
    /// the path of that file.
    QString criaDeclaracao(const QString& ni, const QString& ano = QStringLiteral("2012")) {
        TZorv& z = m_declaracoes.Nova(ni, ano);
        TColecaoZorv catalogo;
        catalogo.Inclui(z);
        const QString arquivo = caminho(TColecaoZorv::NomeArquivo(z));
        TServicoBancos::EmUso().FechaBancos();
        return arquivo;
    }

    /// The path of the declaration file of the NI and year, made or not.
    QString arquivoDeclaracao(const QString& ni, const QString& ano = QStringLiteral("2012")) const {
        return caminho(TServicoBancos::NomeArquivoDeclaracao(ni, ano));
    }

    /// The analysis, then (when it ran to its end) the import of `arquivo`
    /// into the declaration already in the catalogue; false when the
    /// analysis did not end Concluido.
    bool importa(const QString& arquivo, TArquivoDados& estado, const TAoSalvarImportacao& aoSalvar = {},
                 IProgresso* progresso = nullptr, const std::function<void()>& antesDaImportacao = {}) {
        return importaEm(true, arquivo, estado, aoSalvar, progresso, antesDaImportacao);
    }
    /// The same into a declaration the catalogue does not hold yet: the
    /// file's header records make it, with the file's declarant.
    bool importaNova(const QString& arquivo, TArquivoDados& estado) {
        return importaEm(false, arquivo, estado, {}, nullptr, {});
    }
    bool importaEm(bool existente, const QString& arquivo, TArquivoDados& estado,
                   const TAoSalvarImportacao& aoSalvar, IProgresso* progresso,
                   const std::function<void()>& antesDaImportacao) {
        estado.SetConsultas(m_consultas.get());
        estado.DeclaracaoExistente = existente;
        if (!AnalisaArquivoCompleto(arquivo, estado) || !estado.Concluido)
            return false;
        if (antesDaImportacao)
            antesDaImportacao();
        TFachadaImportacao fachada(estado);
        estado.DefineGauge(progresso);
        if (!fachada.Abre(arquivo))
            return false;
        try {
            ImportaArquivo(fachada, aoSalvar);
        } catch (const TServicoBancos::OperacaoInterrompida&) {
            QStringList textos;
            for (const auto& m : hooks().messages)
                textos.append(m.text);
            ADD_FAILURE() << "a database failure interrupted the import: "
                          << textos.join(u'\n').toStdString();
            fachada.Fecha();
            estado.FechaLog();
            return false;
        }
        fachada.Fecha();
        estado.FechaLog();
        return true;
    }

    /// Every row of a select on the declaration file, on an attachment of its own.
    static QList<QVariantList> linhas(const QString& banco, const QString& sql) {
        return linhasDoBanco(banco, sql);
    }
    static QVariant valor(const QString& banco, const QString& sql) {
        const auto l = linhas(banco, sql);
        return l.isEmpty() ? QVariant() : l.first().value(0);
    }

    bool m_homePropria;
    std::unique_ptr<TempHome> m_home;
    QString m_dados;
    QList<int> m_fins;
    std::unique_ptr<ConsultasModelo> m_consultas;

private:
    DeclaracoesDeTeste m_declaracoes;
    TFabricaColecoesBanco m_fabrica;
    std::optional<TUsoServicos> m_usoServicos;
    TServicoBancos::AoInterromper m_fimAnterior;
};

} // namespace zorv::test
