#pragma once

// A declaration file for the stores of the import: each test gets its own
// copy of the template, opened by a data-access object as the import opens
// it, and feeds lines to the stores the way the routing does.

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "import/TArquivoDados.h"
#include "import/TServicoImportacao.h"
#include "import/TLinhaI.h"
#include "import/stores/IRegistroTransferObject.h"
#include "import/stores/TDataAccess.h"
#include "model/Util.h"
#include "persistence/TServicoBancos.h"
#include "support/BancosEmCache.h"
#include "support/BancosIsolados.h"
#include "support/ConsultaDeTeste.h"

namespace zorv::test {

class BancoImportacaoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_fimAnterior = isolaBancos(m_fins);
        // The stores work on a run of this test's own.
        TServicoImportacao::EmUso().Libera();
        TServicoImportacao::EmUso().Inicia();
        static const bool copiados = [] {
            copiaBancosFaltantes(DiretorioDados());
            return true;
        }();
        Q_UNUSED(copiados);
        static int numero = 0;
        m_nome = QStringLiteral("ZORV2013IMPORTA%1.FDB").arg(++numero);
        m_caminho = QDir(DiretorioDados()).filePath(m_nome);
        QFile::remove(m_caminho);
        ASSERT_TRUE(QFile::copy(TServicoBancos::CaminhoModelo(), m_caminho));
        QFile::setPermissions(m_caminho, QFile::ReadOwner | QFile::WriteOwner);
        {
            TColecao abre;
            ::zorv::test::ConexoesDeTeste::AbreBanco(abre, m_nome);
        }
        m_dados = std::make_unique<TDataAccess>(m_nome);
        ASSERT_NE(m_dados->Banco(), nullptr);
        m_dados->IniciaTransacao();
    }

    void TearDown() override {
        m_dados.reset();
        restauraBancos(m_fimAnterior);
        TServicoImportacao::EmUso().Libera();
        QFile::remove(m_caminho);
        EXPECT_TRUE(m_fins.isEmpty()) << "a database failure ended the process";
    }

    /// Rows of a select on an attachment of its own, after the import
    /// transaction committed retaining (NULL is an invalid variant).
    QList<QVariantList> Linhas(const QString& sql) {
        m_dados->SalvaRetendo();
        return linhasDoBanco(m_caminho, sql);
    }
    /// Each row of `Linhas` as its values joined by "|", NULL written "~".
    QStringList Tabela(const QString& sql) { return Junta(Linhas(sql)); }
    /// The same without committing the import transaction first.
    QStringList TabelaSemSalvar(const QString& sql) const { return Junta(linhasDoBanco(m_caminho, sql)); }

    static TLinhaI Linha(const QString& texto) {
        TLinhaI linha;
        linha.SetTexto(texto);
        return linha;
    }

    static QStringList Junta(const QList<QVariantList>& linhas) {
        QStringList out;
        for (const QVariantList& linha : linhas) {
            QStringList valores;
            for (const QVariant& v : linha)
                valores.append(v.isValid() ? v.toString() : QStringLiteral("~"));
            out.append(valores.join(u'|'));
        }
        return out;
    }

    TDataAccess& Dados() { return *m_dados; }
    TArquivoDados& Estado() { return TServicoImportacao::EmUso().Inicia(); }

    QString m_caminho;
    QString m_nome;
    QList<int> m_fins;

private:
    std::unique_ptr<TDataAccess> m_dados;
    TServicoBancos::AoInterromper m_fimAnterior;
};

/// Lines handed to stores as the routing hands them: a line of another store,
/// or a type the current record already holds, flushes the pending record
/// first; `Fim` flushes the last one.
class Roteiro {
public:
    void operator()(IRegistroTransferObject& store, const QString& texto) {
        TLinhaI linha;
        linha.SetTexto(texto);
        if (m_atual == &store) {
            if (store.EhNovoRegistro(linha.Tipo())) {
                store.Grava();
                store.EhNovoRegistro(linha.Tipo());
            }
        } else {
            if (m_atual)
                m_atual->Grava();
            m_atual = &store;
            store.LimpaVistos();
            store.EhNovoRegistro(linha.Tipo());
        }
        store.ArmazenaLinha(linha);
    }
    void Fim() {
        if (m_atual)
            m_atual->Grava();
        m_atual = nullptr;
    }

private:
    IRegistroTransferObject* m_atual = nullptr;
};

/// A set of record types.
inline TTiposRegistro Tipos(std::initializer_list<TTipoRegistro> tipos) {
    TTiposRegistro s;
    for (TTipoRegistro t : tipos)
        s.set(size_t(indice(t)));
    return s;
}

} // namespace zorv::test
