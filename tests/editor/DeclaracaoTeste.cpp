/*
 * Gives each test a database file of its own, copied from a shared template and opened as the
 * current declaration. SetUp diverts fatal endings and empties the static caches before any
 * database is opened, and TearDown undoes this and deletes the copy. The query helpers reach the
 * file by its path, so they see only what was committed.
 */
#include "DeclaracaoTeste.h"

#include <QDir>
#include <QFile>

#include "persistence/exterior/TwkzCdRetencaoRemessaDAO.h"
#include "persistence/exterior/TwkzFormaTributacaoDAO.h"
#include "persistence/exterior/TwkzPaisDAO.h"
#include "persistence/exterior/TwkzTipoRendimentoDAO.h"
#include "model/Util.h"
#include "persistence/ConstrutorBancos.h"
#include "support/ConexoesDeTeste.h"
#include "support/BancosEmCache.h"
#include "support/BancosIsolados.h"
#include "support/ConsultaDeTeste.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {

void DeclaracaoFixture::SetUp() {
    m_fimAnterior = isolaBancos(m_fins);
    TwkzPaisDAO::LimpaCache();
    TwkzCdRetencaoRemessaDAO::LimpaCache();
    TwkzFormaTributacaoDAO::LimpaCache();
    TwkzTipoRendimentoDAO::LimpaCache();
    m_usoServicos.emplace(TServicosModelo{.TabelasRemessa = &m_tabelasRemessa});

    // Building the template is slow: once per run, in the run's data folder.
    static const bool construido = [] {
        test::copiaBancosFaltantes(DiretorioDados());
        return true;
    }();
    Q_UNUSED(construido);
    static int numero = 0;
    const QString nome = QStringLiteral("ZORV2013TESTE%1.FDB").arg(++numero);
    m_caminho = QDir(DiretorioDados()).filePath(nome);
    // QFile::copy does not overwrite, so a file left by an earlier run would make the copy fail.
    QFile::remove(m_caminho);
    ASSERT_TRUE(QFile::copy(TServicoBancos::CaminhoModelo(), m_caminho));
    // The copy inherits the template's permissions, and the tests need to write to it.
    QFile::setPermissions(m_caminho, QFile::ReadOwner | QFile::WriteOwner);
    TColecao abre;
    ::zorv::test::ConexoesDeTeste::AbreBanco(abre, nome);
    ASSERT_NE(::zorv::test::ConexoesDeTeste::BancoDeclaracao(), nullptr);
}

void DeclaracaoFixture::TearDown() {
    m_usoServicos.reset();
    restauraBancos(m_fimAnterior);
    QFile::remove(m_caminho);
    EXPECT_TRUE(m_fins.isEmpty()) << "a database failure ended the process";
}

QList<QVariantList> DeclaracaoFixture::Linhas(const QString& sql) const {
    return linhasDoBanco(m_caminho, sql);
}

// No row gives an invalid variant, just as a NULL does.
QVariant DeclaracaoFixture::Valor(const QString& sql) const {
    const auto linhas = Linhas(sql);
    return linhas.isEmpty() ? QVariant() : linhas.first().value(0);
}

void DeclaracaoFixture::Executa(const QStringList& comandos) const {
    executaComandos(m_caminho, comandos);
}

// Changes here outlive the test and reach the copies of later ones, so the caller has to undo
// them.
void DeclaracaoFixture::ExecutaNoModelo(const QStringList& comandos) {
    executaComandos(TServicoBancos::CaminhoModelo(), comandos);
}

} // namespace zorv::test
