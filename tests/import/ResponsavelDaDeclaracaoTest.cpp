// One person responsible for two declarations, each imported with its own
// contacts: what the editor loads, what the reports print and what the file
// for delivery carries of each declaration are that declaration's own
// contacts, whatever the other declaration's import made of the shared
// record of that person.

#include "ImportacaoHarness.h"

#include <optional>

#include <QFile>

#include "model/TResponsavel.h"
#include "reports/TCopiaDeclaracao.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TGeradorDeclaracaoCompleta.h"
#include "reports/TGeradorTotalMensalCodigo.h"
#include "reports/TServicosRelatorio.h"
#include "submission/TfoGravacao.h"
#include "support/DeclaracaoGravacaoTeste.h"

namespace zorv {
namespace {

// Two declarants with different numbers. The number also names each declaration's text file, its
// delivery file and its database, so the two never share one.
const QString kCnpjA = QStringLiteral("11222333000181");
const QString kCnpjB = QStringLiteral("11444777000161");

// Puts a declaration through the whole path: arquivo writes the text file, importa loads it into a
// database, and linhaRespo writes the delivery file from that database and picks out one line. The
// report services are available from SetUp to TearDown.
class ResponsavelDaDeclaracao : public test::ImportacaoFixture {
protected:
    void SetUp() override {
        ImportacaoFixture::SetUp();
        // A fixed print date, so that what the reports produce does not depend on the day the test
        // runs.
        m_usoRelatorios.emplace(TServicosRelatorio{.DataImpressao = QDate(2013, 3, 1)});
    }
    void TearDown() override {
        // Released before the base fixture is torn down, in the reverse of the order in which
        // SetUp built them.
        m_usoRelatorios.reset();
        ImportacaoFixture::TearDown();
    }

    // A company's file with the responsible record given and one beneficiary.
    QString arquivo(const QString& cnpj, const char* respo) {
        const QString caminhoArquivo = caminho(cnpj + QStringLiteral(".txt"));
        QFile f(caminhoArquivo);
        // EXPECT is used because a fatal assertion returns without a value and so cannot stand in
        // a function that returns a QString.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("ZORV|2013|2012|N||7C2DE7J|\r\n") + respo + "\r\n" + "DECPJ|" + cnpj.toLatin1() +
                "|EMPRESA ACAO & CIA|0|98765432100|N|N|N|N|N|N|N||\r\n"
                "IDREC|0561|\r\n"
                "BPFDEC|11144477735|BENEFICIARIO UM||\r\n"
                "RTRT|100|||||||||||||\r\n"
                "FIMZORV|\r\n");
        // Leaving the function destroys f, which flushes and closes the file before importa opens
        // it by its path.
        return caminhoArquivo;
    }
    void importa(const QString& caminhoArquivo) {
        TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
        // A fatal assertion here leaves only this function, not the test that called it. The
        // caller therefore checks HasFatalFailure() after each import.
        ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
        ASSERT_TRUE(importaNova(caminhoArquivo, estado));
        ASSERT_EQ(estado.SituacaoFinal(), TSituacaoImportacao::Concluida);
        // The final state is read before the service is released, and the databases are closed so
        // that the next import or reading opens them afresh.
        TServicoImportacao::EmUso().Libera();
        TServicoBancos::EmUso().FechaBancos();
    }
    // The RESPO line of the file the writer makes of the declaration.
    QString linhaRespo(const QString& cnpj) {
        TfoGravacao gravacao;
        gravacao.SetAnoCalendario(2012);
        gravacao.SetTipo(QStringLiteral("O"));
        gravacao.SetNumeroRecibo({});
        gravacao.SetArquivoBanco(arquivoDeclaracao(cnpj));
        gravacao.SetUf(QStringLiteral("DF"));
        QString dec = caminho(cnpj + QStringLiteral(".DEC"));
        // Success needs both signs: a return of 0 and no error recorded in the writer.
        EXPECT_EQ(gravacao.GravaDeclaracao(dec, false), 0);
        EXPECT_FALSE(gravacao.ErroGravacao()) << gravacao.TextoErro().toStdString();
        const QStringList linhas = test::linhasDeclaracao(dec);
        // value(0) gives an empty string when no line matches, so a missing record shows as a
        // failed comparison in the test and not as an access out of range.
        return linhas.filter(QStringLiteral("RESPO|")).value(0);
    }

    // An optional, so that its lifetime can start and end inside SetUp and TearDown instead of
    // following the fixture object.
    std::optional<TUsoRelatorios> m_usoRelatorios;
};

TEST_F(ResponsavelDaDeclaracao, EditorRelatoriosEArquivoLevamOsContatosDaPropriaDeclaracao) {
    // The order matters. A comes first with no extension, fax or e-mail, and B follows with the
    // same CPF and every contact filled, so reading the shared record for A would bring in what
    // B's import left there.
    importa(arquivo(kCnpjA, "RESPO|12345678909|JOSE DA SILVA|61|33334444||||"));
    ASSERT_FALSE(HasFatalFailure());
    importa(
        arquivo(kCnpjB, "RESPO|12345678909|JOSE DA SILVA|11|987654321|123|33335555|JOSE@EMPRESA.COM.BR|"));
    ASSERT_FALSE(HasFatalFailure());

    struct Caso {
        QString cnpj;
        QStringList contatos; // DDD, phone, extension, fax, e-mail
    };
    // Kept in the order of the RESPO fields. For A the join gives 61|33334444||| and the closing
    // bar added below restores the imported line exactly.
    const Caso casos[] = {
        {kCnpjA, {"61", "33334444", "", "", ""}},
        {kCnpjB, {"11", "987654321", "123", "33335555", "JOSE@EMPRESA.COM.BR"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cnpj.toStdString());
        const QString esperado = c.contatos.join(u'|');
        EXPECT_EQ(
            linhaRespo(c.cnpj).toStdString(),
            QString(QStringLiteral("RESPO|12345678909|JOSE DA SILVA|") + esperado + u'|').toStdString());
        // Closes what the writer opened, so the editor's reading below starts from the stored
        // declaration.
        TServicoBancos::EmUso().FechaBancos();

        // The declaration as the editor opens it.
        TErros erros(false);
        // Declared after erros, which it points to, so it is destroyed first. Only the declarant's
        // number and the year are set; Localiza has to fill in the rest.
        TZorv aberta;
        aberta.SetErros(&erros);
        aberta.GetContribuinte().AtribuiNi(c.cnpj);
        aberta.SetAnoCalendario(QStringLiteral("2012"));
        TColecaoZorv catalogo;
        ASSERT_TRUE(catalogo.Localiza(aberta));
        const TResponsavel& r = aberta.GetResponsavel();
        EXPECT_EQ(r.GetNi(), QStringLiteral("12345678909"));
        EXPECT_EQ(QStringList({r.Telefone.DDD.GetTexto(), r.Telefone.Numero.GetTexto(),
                               r.Telefone.Ramal.GetTexto(), r.Fax.Numero.GetTexto(), r.Email.GetTexto()})
                      .join(u'|')
                      .toStdString(),
                  esperado.toStdString());

        // The reports, each over its own copy of the open declaration.
        TCopiaDeclaracao copia(aberta, catalogo);
        ASSERT_TRUE(copia.Carregada());
        const TResponsaveisRelatorio mensal = TResponsaveisRelatorio::De(copia.Zorv());
        // The first four contacts must match exactly. The e-mail is compared apart, trimmed and in
        // lower case, so its letter case in the report does not matter.
        EXPECT_EQ(
            QStringList({mensal.ddd, mensal.telefone, mensal.ramal, mensal.fax}).join(u'|').toStdString(),
            QStringList(c.contatos.mid(0, 4)).join(u'|').toStdString());
        EXPECT_EQ(mensal.email.trimmed().toLower().toStdString(), c.contatos[4].toLower().toStdString());
        TGeradorDeclaracaoCompleta completa(copia);
        TDocumentoRelatorio documento(completa);
        // The pages are read only once the whole set has been produced.
        ASSERT_EQ(documento.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
        const QStringList pagina1 = documento.Paginas().at(0)->Textos();
        for (const Caso& outro : casos) {
            const bool proprio = outro.cnpj == c.cnpj;
            // contains() looks for a whole text equal to the phone number, not a part of one.
            // While A is open, 33334444 must be on the first page and 987654321 must not, and the
            // reverse holds for B.
            EXPECT_EQ(pagina1.contains(outro.contatos[1]), proprio) << outro.contatos[1].toStdString();
        }
        TServicoBancos::EmUso().FechaBancos();
    }
}

} // namespace
} // namespace zorv
