// What the pages of a database file tell before the engine reads them: a
// sound file is left to the engine, a cut, foreign or damaged one is suspect,
// one in the engine's read-only mode is told apart.

#include "persistence/TExameArquivoBanco.h"

#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QTemporaryDir>

#include "persistence/TServicoBancos.h"
#include "support/BancosEmCache.h"
#include "support/BancosIsolados.h"

using namespace zorv;
using Situacao = zorv::TExameArquivoBanco::Situacao;

namespace {

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int tamanhoPagina(const QByteArray& d) {
    return quint8(d[16]) | (quint8(d[17]) << 8);
}

// The first page of `tipo` after the header pages, or -1.
qint64 primeira(const QByteArray& d, int tipo) {
    const int p = tamanhoPagina(d);
    for (qint64 i = 1; (i + 1) * p <= d.size(); ++i)
        if (quint8(d[i * p]) == tipo)
            return i;
    return -1;
}

// The data page of a declaration's table holding the most records.
qint64 maisCheia(const QByteArray& d) {
    const int p = tamanhoPagina(d);
    qint64 melhor = -1;
    int registros = 0;
    for (qint64 i = 1; (i + 1) * p <= d.size(); ++i) {
        const char* pg = d.constData() + i * p;
        const int relacao = quint8(pg[20]) | (quint8(pg[21]) << 8);
        const int quantos = quint8(pg[22]) | (quint8(pg[23]) << 8);
        if (quint8(pg[0]) == 5 && relacao >= 128 && quantos > registros) {
            melhor = i;
            registros = quantos;
        }
    }
    return melhor;
}

// One repeated run of the first record of that page made a byte longer: every
// header and the packing still sound, the record one byte longer than its
// table's others.
void umRegistroMaior(QByteArray& d) {
    const int p = tamanhoPagina(d);
    const qint64 inicio = maisCheia(d) * p;
    const int deslocamento = quint8(d[inicio + 24]) | (quint8(d[inicio + 25]) << 8);
    const int comprimento = quint8(d[inicio + 26]) | (quint8(d[inicio + 27]) << 8);
    for (int i = 13; i < comprimento;) {
        const int controle = qint8(d[inicio + deslocamento + i]);
        if (controle < 0 && controle > -128) {
            d[inicio + deslocamento + i] = char(controle - 1);
            return;
        }
        i += controle < 0 ? 2 : 1 + controle;
    }
    ADD_FAILURE() << "no repeated run in the record";
}

TEST(ExameArquivoBanco, CadaDanoPeloQueAsPaginasMostram) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // A template with rows, so that data and index pages of a table of the
    // declaration exist.
    const QString sadio = pasta.filePath(QStringLiteral("SADIO.FDB"));
    ASSERT_TRUE(QFile::copy(test::bancosEmCache().modelo, sadio));
    QFile::setPermissions(sadio, QFile::ReadOwner | QFile::WriteOwner);
    QStringList comandos;
    for (int i = 0; i < 500; ++i)
        comandos << QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', "
                                   "'%1', 'NOME %1')")
                        .arg(i, 9, 10, QLatin1Char('0'));
    test::executaComandos(sadio, comandos);
    TServicoBancos::EmUso().FechaBancos();
    const QByteArray original = le(sadio);
    const int p = tamanhoPagina(original);

    const auto muda = [&original](const std::function<void(QByteArray&)>& dano) {
        QByteArray d = original;
        dano(d);
        return d;
    };
    const auto preenche = [p](QByteArray& d, qint64 pagina, int de) {
        for (int i = de; i < p; ++i)
            d[pagina * p + i] = char((i * 7) & 0xFF);
    };
    const struct {
        const char* nome;
        QByteArray arquivo;
        Situacao situacao;
        bool cortado = false; // ends before the database does
    } casos[] = {
        {"sadio", original, Situacao::Normal},
        {"o modelo", le(test::bancosEmCache().modelo), Situacao::Normal},
        {"o catálogo", le(test::bancosEmCache().catalogo), Situacao::Normal},
        {"cortado numa página", original.left(original.size() * 60 / 100 / p * p), Situacao::Suspeito, true},
        {"cortado no meio de uma página", original.left(original.size() - p / 2), Situacao::Suspeito, true},
        {"vazio", QByteArray(), Situacao::Suspeito, true},
        {"só o começo", original.left(512), Situacao::Suspeito, true},
        {"outro arquivo", QByteArray(16 * p, 'x'), Situacao::Suspeito},
        {"tamanho de página", muda([](QByteArray& d) { d[17] = char(0x30); }), Situacao::Suspeito},
        {"outra estrutura", muda([](QByteArray& d) { d[18] = char(11); }), Situacao::Suspeito},
        {"somente leitura", muda([](QByteArray& d) { d[42] = char(d[42] | 0x20); }),
         Situacao::SomenteLeitura},
        {"fechado para manutenção", muda([](QByteArray& d) { d[43] = char(d[43] | 0x10); }),
         Situacao::Suspeito},
        {"índice com lixo", muda([&](QByteArray& d) { preenche(d, primeira(d, 7), 32); }),
         Situacao::Suspeito},
        {"dados com lixo", muda([&](QByteArray& d) { preenche(d, primeira(d, 5), 24); }), Situacao::Suspeito},
        {"página virada", muda([&](QByteArray& d) {
             const qint64 i = primeira(d, 5) * p;
             for (qint64 k = i; k < i + p; ++k)
                 d[k] = char(~d[k]);
         }),
         Situacao::Suspeito},
        {"ponteiros fora do arquivo", muda([&](QByteArray& d) { preenche(d, primeira(d, 4), 24); }),
         Situacao::Suspeito},
        // The list of records whole, the records themselves not: what the
        // engine stops the database on when it reads them.
        {"registros com lixo", muda([&](QByteArray& d) { preenche(d, primeira(d, 5), p - 600); }),
         Situacao::Suspeito},
        {"registros zerados", muda([&](QByteArray& d) {
             const qint64 i = primeira(d, 5) * p;
             for (qint64 k = i + p - 600; k < i + p; ++k)
                 d[k] = 0;
         }),
         Situacao::Suspeito},
        // Headers sound, one record's packed data a byte longer.
        {"dados de um registro", muda(umRegistroMaior), Situacao::Suspeito},
        {"página de outro lugar", muda([&](QByteArray& d) {
             const qint64 dados = primeira(d, 5);
             d.replace((dados + 1) * p, p, d.mid(dados * p, p));
         }),
         Situacao::Suspeito},
    };
    const QString caminho = pasta.filePath(QStringLiteral("EXAME.FDB"));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(caso.arquivo);
        f.close();
        const TExameArquivoBanco exame = TExameArquivoBanco::Examina(caminho);
        EXPECT_EQ(exame.Resultado(), caso.situacao) << exame.Motivo().toStdString();
        EXPECT_EQ(exame.Motivo().isEmpty(), caso.situacao == Situacao::Normal)
            << exame.Motivo().toStdString();
        // A cut file sends the user to the last backup, whatever the engine
        // made of it; any other damage keeps the engine's kind (the repair).
        EXPECT_EQ(exame.Cortado(), caso.cortado) << exame.Motivo().toStdString();
        for (const TFalhaBanco motor : {TFalhaBanco::Danificado, TFalhaBanco::NaoEBanco})
            EXPECT_EQ(exame.Falha(motor), caso.cortado ? TFalhaBanco::Cortado : motor);
        EXPECT_EQ(exame.Falha(TFalhaBanco::DiscoCheio), TFalhaBanco::DiscoCheio);
    }
    EXPECT_EQ(TExameArquivoBanco::Examina(pasta.filePath(QStringLiteral("NAO_EXISTE.FDB"))).Resultado(),
              Situacao::Ausente);
}

} // namespace
