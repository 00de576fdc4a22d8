#pragma once

// Declarations with rows on real databases, the means to compare what the
// backups and restores leave behind, and a driver for the backup wizards.

#include <map>

#include <sys/mount.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "support/ConexoesDeTeste.h"
#include "support/PrincipalFixture.h"
#include "persistence/TServicoBancos.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "platform/files/Folders.h"
#include "support/ArquivosDeTeste.h"
#include "support/ConsultaDeTeste.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "support/Telas.h"

namespace zorv::test {

inline const QString kCpfOutro = QStringLiteral("52998224725");

/// Name → hash of every file of a folder (not its sub-folders).
inline std::map<QString, QByteArray> hashes(const QString& pasta) {
    std::map<QString, QByteArray> r;
    for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::Files))
        r[f.fileName()] = QCryptographicHash::hash(bytesDe(f.absoluteFilePath()), QCryptographicHash::Sha1);
    return r;
}

/// Every row of every table of a database, as sorted text.
inline QStringList despejo(const QString& banco) {
    // One attachment for every table: an attachment per query made the
    // crash tests' checks the slowest part of them.
    fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(banco);
    c.connect();
    QStringList r;
    {
        fb::Transaction t(&c, fb::TransactionOptions::readCommitted());
        const auto linhas = [&](const QString& sql) {
            QList<QStringList> out;
            fb::Query q(&t);
            q.setSql(sql);
            q.open();
            for (; !q.eof(); q.next()) {
                QStringList campos;
                for (int i = 0; i < q.fieldCount(); ++i)
                    campos << (q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asTrimmed());
                out << campos;
            }
            return out;
        };
        const auto tabelas = linhas(QStringLiteral(
            "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
            "AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
        for (const QStringList& tt : tabelas) {
            const QString tabela = tt.value(0).trimmed();
            QStringList ls;
            for (const QStringList& campos : linhas(QStringLiteral("SELECT * FROM ") + tabela))
                ls << tabela + u'|' + campos.join(u'|');
            ls.sort();
            r << ls;
        }
        t.commit();
    }
    c.disconnect();
    return r;
}

/// Which of Cancel, Back, Next, Finish are on, as "CBNF" with "-" for off.
inline QString botoes(QWidget* form) {
    QString r;
    const char* nomes[] = {"SpeedBtnCancel", "SpeedBtnPrior", "SpeedBtnNext", "SpeedBtnFinish"};
    const char letras[] = {'C', 'B', 'N', 'F'};
    for (int i = 0; i < 4; ++i) {
        auto* b = form->findChild<QPushButton*>(QString::fromLatin1(nomes[i]));
        r += b && b->isEnabled() && b->isVisibleTo(form) ? QChar::fromLatin1(letras[i]) : u'-';
    }
    return r;
}

inline void clica(QWidget* form, const char* nome) {
    auto* b = controle<QPushButton>(form, QString::fromLatin1(nome));
    ASSERT_TRUE(b);
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

// A 16 KiB file system on `pasta` while it lives, where the system lets this process mount one.
class DiscoPequeno {
public:
    explicit DiscoPequeno(const QString& pasta) : m_pasta(QFile::encodeName(pasta)) {
        QDir().mkpath(pasta);
        m_ok = ::mount("tmpfs", m_pasta.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k") == 0;
    }
    ~DiscoPequeno() {
        if (m_ok)
            ::umount2(m_pasta.constData(), MNT_DETACH);
    }
    bool ok() const { return m_ok; }

private:
    QByteArray m_pasta;
    bool m_ok = false;
};

class CopiaFixture : public PrincipalFixture {
protected:
    QString dados() const { return folders::dataFolder(); }
    QString catalogo() const { return folders::findCaseInsensitive(dados(), TServicoBancos::NomeCatalogo()); }
    QString arquivoDe(TZorv& z) const {
        return folders::findCaseInsensitive(dados(), TServicoBancos::NomeArquivoDeclaracao(
                                                         z.GetContribuinte().GetNi(), z.GetAnoCalendario()));
    }

    /// A declaration with two beneficiaries of its own.
    TZorv& incluiComLinhas(const QString& ni) {
        TZorv& z = inclui(ni);
        TServicoBancos::EmUso().FechaBancos();
        executaSql(arquivoDe(z),
                   {QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES "
                                   "('1', '111222333', 'ANA DE %1')")
                        .arg(ni),
                    QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES "
                                   "('2', '223334440001', 'FORNECEDORA DE %1')")
                        .arg(ni)});
        return z;
    }
    /// The database files of the data folder (never the template) and their rows.
    std::map<QString, QStringList> despejoDados() const {
        std::map<QString, QStringList> r;
        for (const QFileInfo& f : QDir(dados()).entryInfoList(QDir::Files)) {
            const QString nome = f.fileName().toUpper();
            if (nome.endsWith(QStringLiteral(".FDB")) && nome != QStringLiteral("ZORV2013PD.FDB"))
                r[nome] = despejo(f.absoluteFilePath());
        }
        return r;
    }
    QStringList mensagens() const {
        QStringList r;
        for (const auto& m : hooks().messages)
            r << m.text;
        return r;
    }
};

} // namespace zorv::test
