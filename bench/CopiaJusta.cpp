/*
 * Holds in memory the rows a database has beyond its template and times writing them into a fresh
 * copy of that template through Firebird's own interface. The constructor does all the reading;
 * the two Grava methods replay the stored rows as often as asked without touching the source
 * database again. Rows stay as raw message buffers, described by the metadata of the query that
 * fetched them, and that same metadata describes the parameters when they are written. Only blobs
 * need translation, since their ids belong to one file. Contagens and ComparaContagens check that
 * two databases hold the same number of rows.
 */
#include "CopiaJusta.h"

#include <firebird/Interface.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <stdexcept>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace zorv::bench {

namespace {

using namespace Firebird;

// The engine's interfaces with a status that throws.
struct Api {
    // The order of the members matters: the next three are obtained from master, and the status
    // wrapper is built around st.
    IMaster* master = fb_get_master_interface();
    IProvider* provedor = master->getDispatcher();
    IUtil* util = master->getUtilInterface();
    IStatus* st = master->getStatus();
    ThrowStatusWrapper status{st};
    // The provider is reference counted and the status is disposable, so these two are given back;
    // the master and utility interfaces have no release of their own.
    ~Api() {
        provedor->release();
        st->dispose();
    }
};

// Turns an engine error into text, so callers can rethrow it as std::runtime_error and no Firebird
// exception leaves this code. It needs a live Api, which is why the methods declare theirs before
// the try block.
std::string mensagem(Api& api, const FbException& e) {
    char texto[1024];
    api.util->formatStatus(texto, sizeof texto, e.getStatus());
    return texto;
}

// forcado: -1 leaves the file's mode, 0 off, 1 on.
IAttachment* anexa(Api& api, const QString& caminho, int forcado) {
    // The parameter block is built anew for each attachment and disposed of once the attachment
    // exists; the caller owns the attachment and must detach it.
    IXpbBuilder* dpb = api.util->getXpbBuilder(&api.status, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&api.status, isc_dpb_user_name, "SYSDBA");
    // Rows read through one attachment are written through another as raw bytes, so every
    // attachment has to use the same character set.
    dpb->insertString(&api.status, isc_dpb_lc_ctype, "UTF8");
    // Limits the attachment to the engine loaded into this process: no server takes part, and no
    // password is passed.
    dpb->insertString(&api.status, isc_dpb_config, "Providers=Engine12");
    // The engine keeps this setting in the database file itself, so it outlives the attachment.
    // That is how GravaComoNova can switch it on with an attachment it closes at once.
    if (forcado >= 0)
        dpb->insertInt(&api.status, isc_dpb_force_write, forcado);
    const QByteArray nome = QFile::encodeName(caminho);
    IAttachment* a = api.provedor->attachDatabase(
        &api.status, nome.constData(), dpb->getBufferLength(&api.status), dpb->getBuffer(&api.status));
    dpb->dispose();
    return a;
}

// With no parameter block the engine's defaults apply: read and write, with a snapshot of the data
// as it stood at the start. The caller ends the transaction.
ITransaction* inicia(Api& api, IAttachment* a) {
    return a->startTransaction(&api.status, 0, nullptr);
}

// Where one column sits in a row's message: its type, the byte offset of its value, the byte
// offset of its null flag and its length in bytes.
struct Campo {
    unsigned tipo, deslocamento, nulo, tamanho;
};

std::vector<Campo> campos(Api& api, IMessageMetadata* meta) {
    std::vector<Campo> r;
    // The lowest bit of a type code only says that the column may be null. Clearing it lets the
    // code compare with the plain constants: 449 becomes 448, SQL_VARYING.
    for (unsigned i = 0, n = meta->getCount(&api.status); i < n; ++i)
        r.push_back({meta->getType(&api.status, i) & ~1u, meta->getOffset(&api.status, i),
                     meta->getNullOffset(&api.status, i), meta->getLength(&api.status, i)});
    return r;
}

// The flag is a two-byte integer, zero for a value present. It is copied out instead of read
// through a cast pointer, so alignment does not matter.
bool ehNulo(const Campo& c, const unsigned char* linha) {
    short n;
    std::memcpy(&n, linha + c.nulo, sizeof n);
    return n != 0;
}

// A row's own bytes: null flags, fixed fields, the used part of a varying
// field and blob contents (not their ids, which each file numbers itself).
std::string chave(const std::vector<Campo>& cs, const unsigned char* linha,
                  const std::vector<std::string>& blobs) {
    // Two rows get the same key when their contents are equal, even if they come from different
    // files. The constructor uses it to recognise the template's rows.
    std::string k;
    std::size_t b = 0;
    for (const Campo& c : cs) {
        const bool nulo = ehNulo(c, linha);
        // The marker tells a null from an empty text: a null varying field adds one zero byte, an
        // empty one adds the marker and a length of 0.
        k += nulo ? '\0' : '\1';
        if (c.tipo == SQL_BLOB) {
            if (!nulo)
                k += blobs[b];
            // Advances for nulls too, because blobs has an entry for each blob column, null or
            // not.
            ++b;
            k += '\xff';
            continue;
        }
        if (nulo)
            continue;
        if (c.tipo == SQL_VARYING) {
            unsigned short n;
            std::memcpy(&n, linha + c.deslocamento, sizeof n);
            // The two length bytes go in with the text, which keeps neighbouring fields from
            // running together. Bytes past the length are left out: they are leftovers of the
            // buffer and could make equal rows differ.
            k.append(reinterpret_cast<const char*>(linha + c.deslocamento), 2u + n);
        } else {
            k.append(reinterpret_cast<const char*>(linha + c.deslocamento), c.tamanho);
        }
    }
    return k;
}

// Reads a whole blob into memory. Segment boundaries are not kept; insere cuts the contents again
// in its own way.
std::string leBlob(Api& api, IAttachment* a, ITransaction* t, const unsigned char* id) {
    ISC_QUAD q;
    std::memcpy(&q, id, sizeof q);
    IBlob* blob = a->openBlob(&api.status, t, &q, 0, nullptr);
    std::string r;
    char pedaco[32768];
    for (;;) {
        unsigned n = 0;
        const int s = blob->getSegment(&api.status, sizeof pedaco, pedaco, &n);
        // RESULT_SEGMENT means the segment did not fit in the buffer and the next call continues
        // it, so its bytes count like those of a complete one. Any other result ends the reading,
        // while errors are thrown by the status wrapper.
        if (s == IStatus::RESULT_OK || s == IStatus::RESULT_SEGMENT)
            r.append(pedaco, n);
        else
            break;
    }
    blob->close(&api.status);
    return r;
}

// Answers the first column of a query as text, one entry per row, with null as an empty string.
// The bytes are taken as they come, so a number has to be cast to varchar in the SQL, as Contagens
// does with its counts.
std::vector<std::string> coluna(Api& api, IAttachment* a, ITransaction* t, const std::string& sql) {
    std::vector<std::string> r;
    // A length of 0 tells the engine that the text ends at its null byte; the 3 is the SQL
    // dialect.
    IStatement* s = a->prepare(&api.status, t, 0, sql.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = s->getOutputMetadata(&api.status);
    std::vector<unsigned char> buf(meta->getMessageLength(&api.status));
    const std::vector<Campo> cs = campos(api, meta);
    IResultSet* rs = s->openCursor(&api.status, t, nullptr, nullptr, meta, 0);
    while (rs->fetchNext(&api.status, buf.data()) == IStatus::RESULT_OK) {
        std::string v;
        if (!ehNulo(cs[0], buf.data())) {
            const Campo& c = cs[0];
            if (c.tipo == SQL_VARYING) {
                unsigned short n;
                std::memcpy(&n, &buf[c.deslocamento], sizeof n);
                v.assign(reinterpret_cast<const char*>(&buf[c.deslocamento + 2]), n);
            } else {
                v.assign(reinterpret_cast<const char*>(&buf[c.deslocamento]), c.tamanho);
            }
        }
        // Fixed-length columns arrive padded with blanks.
        while (!v.empty() && v.back() == ' ')
            v.pop_back();
        r.push_back(v);
    }
    rs->close(&api.status);
    meta->release();
    s->free(&api.status);
    return r;
}

std::string junta(const std::vector<std::string>& v) {
    std::string r;
    for (const std::string& s : v)
        r += (r.empty() ? "" : ", ") + s;
    return r;
}

// Tables in an order where each comes after those its foreign keys name.
std::vector<std::string> ordemDasTabelas(Api& api, IAttachment* a, ITransaction* t) {
    // Tables only: system relations are filtered out, and so are views, which have a view
    // definition. Sorting by name makes the resulting order repeatable.
    const std::vector<std::string> tabelas =
        coluna(api, a, t,
               "select cast(trim(rdb$relation_name) as varchar(63)) from rdb$relations "
               "where rdb$system_flag = 0 and rdb$view_blr is null order by 1");
    // Each pair is "child|parent": the foreign key leads to the unique or primary key it names,
    // and that key to its table.
    const std::vector<std::string> pares =
        coluna(api, a, t,
               "select cast(trim(rc.rdb$relation_name) || '|' || trim(pk.rdb$relation_name) as varchar(127)) "
               "from rdb$relation_constraints rc "
               "join rdb$ref_constraints r on r.rdb$constraint_name = rc.rdb$constraint_name "
               "join rdb$relation_constraints pk on pk.rdb$constraint_name = r.rdb$const_name_uq "
               "where rc.rdb$constraint_type = 'FOREIGN KEY'");
    std::multimap<std::string, std::string> depende;
    for (const std::string& p : pares) {
        const std::size_t barra = p.find('|');
        // A table that refers to itself needs no place before itself, so such pairs are dropped.
        if (p.substr(0, barra) != p.substr(barra + 1))
            depende.emplace(p.substr(0, barra), p.substr(barra + 1));
    }
    std::vector<std::string> ordem;
    std::set<std::string> feitas;
    std::set<std::string> visitando;
    // Depth first: a table is appended only after the tables it depends on. If A refers to C,
    // visiting A first gives C, A. Names stay in visitando, so a cycle of foreign keys ends at a
    // table already entered instead of recursing forever. The lambda receives itself as an
    // argument because it has no name to call itself by.
    const auto visita = [&](const std::string& t0, auto& self) -> void {
        if (feitas.count(t0) || visitando.count(t0))
            return;
        visitando.insert(t0);
        for (auto [i, f] = depende.equal_range(t0); i != f; ++i)
            self(i->second, self);
        feitas.insert(t0);
        ordem.push_back(t0);
    };
    for (const std::string& t0 : tabelas)
        visita(t0, visita);
    return ordem;
}

void sincroniza(const QString& caminho, bool pasta) {
    // A folder can only be opened for reading, hence the different flags; flushing it makes a
    // rename inside it durable.
    const int fd = ::open(QFile::encodeName(caminho).constData(), pasta ? O_RDONLY | O_DIRECTORY : O_RDWR);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

// What the constructor leaves for the writing methods, which only read it. Tables are kept in
// foreign key order, so parents are written before their children.
struct TCopiaJusta::Dados {
    struct Tabela {
        std::string nome;
        // One parameter per column, in the order of the select that filled linhas; this is what
        // allows meta to describe both.
        std::string insercao;
        IMessageMetadata* meta = nullptr;
        std::vector<Campo> campos;
        // One message buffer per row. Blob columns in it still carry the ids of the source file,
        // which insere replaces.
        std::vector<std::vector<unsigned char>> linhas;
        std::vector<std::vector<std::string>> blobs; // per row, per blob column
    };
    // Only the path is kept, so the template must still be there at each write.
    QString modelo;
    std::vector<Tabela> tabelas;
    // The metadata is released here and not by Tabela, because moving a Tabela copies the raw
    // pointer and a destructor there would release it twice.
    ~Dados() {
        for (Tabela& t : tabelas)
            if (t.meta)
                t.meta->release();
    }
};

TCopiaJusta::TCopiaJusta(const QString& banco, const QString& modelo) : m_d(std::make_unique<Dados>()) {
    m_d->modelo = modelo;
    Api api;
    try {
        IAttachment* a = anexa(api, banco, -1);
        IAttachment* am = anexa(api, modelo, -1);
        ITransaction* t = inicia(api, a);
        ITransaction* tm = inicia(api, am);
        for (const std::string& nome : ordemDasTabelas(api, a, t)) {
            const std::string literal = "'" + nome + "'";
            // Columns are named one by one so both databases give the same layout, and computed
            // ones are left out because they cannot be written.
            const std::vector<std::string> cols =
                coluna(api, a, t,
                       "select cast(trim(rf.rdb$field_name) as varchar(63)) from rdb$relation_fields rf "
                       "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "where rf.rdb$relation_name = " +
                           literal + " and f.rdb$computed_blr is null order by rf.rdb$field_position");
            // The key's columns in index order. They sort the reading and, when the template
            // already has rows, pick the row to update.
            const std::vector<std::string> pk = coluna(
                api, a, t,
                "select cast(trim(s.rdb$field_name) as varchar(63)) from rdb$relation_constraints rc "
                "join rdb$index_segments s on s.rdb$index_name = rc.rdb$index_name "
                "where rc.rdb$relation_name = " +
                    literal + " and rc.rdb$constraint_type = 'PRIMARY KEY' order by s.rdb$field_position");
            const std::string select =
                "select " + junta(cols) + " from " + nome + (pk.empty() ? "" : " order by " + junta(pk));
            Dados::Tabela tab;
            tab.nome = nome;
            // The template's own rows, to leave out.
            std::set<std::string> doModelo;
            bool modeloTemLinhas = false;
            // The template is read first and the declaration second; the order is needed because
            // the second pass drops the rows whose keys the first one collected.
            for (int lado = 0; lado < 2; ++lado) {
                IAttachment* aa = lado ? a : am;
                ITransaction* tt = lado ? t : tm;
                IStatement* s =
                    aa->prepare(&api.status, tt, 0, select.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
                IMessageMetadata* meta = s->getOutputMetadata(&api.status);
                const std::vector<Campo> cs = campos(api, meta);
                std::vector<unsigned char> buf(meta->getMessageLength(&api.status));
                IResultSet* rs = s->openCursor(&api.status, tt, nullptr, nullptr, meta, 0);
                while (rs->fetchNext(&api.status, buf.data()) == IStatus::RESULT_OK) {
                    std::vector<std::string> blobs;
                    // A null blob still gets an entry, an empty string, so that positions match
                    // the blob columns in chave and insere.
                    for (const Campo& c : cs)
                        if (c.tipo == SQL_BLOB)
                            blobs.push_back(ehNulo(c, buf.data())
                                                ? std::string()
                                                : leBlob(api, aa, tt, &buf[c.deslocamento]));
                    if (!lado) {
                        modeloTemLinhas = true;
                        doModelo.insert(chave(cs, buf.data(), blobs));
                        continue;
                    }
                    // An identical row is already in every copy of the template and needs no
                    // writing.
                    if (doModelo.count(chave(cs, buf.data(), blobs)))
                        continue;
                    tab.linhas.push_back(buf);
                    tab.blobs.push_back(std::move(blobs));
                }
                rs->close(&api.status);
                s->free(&api.status);
                if (lado) {
                    // This reference is kept for the writes that come later, through other
                    // attachments.
                    tab.meta = meta;
                    tab.campos = cs;
                } else {
                    meta->release();
                }
            }
            // Three columns give "?, ?, ?".
            std::string valores;
            for (std::size_t i = 0; i < cols.size(); ++i)
                valores += i ? ", ?" : "?";
            // A row the template already has in another form is changed, as
            // the program changes it: by its key, or the whole table (a
            // one-row table without a key, such as the version row).
            if (!modeloTemLinhas) {
                tab.insercao = "insert into " + nome + " (" + junta(cols) + ") values (" + valores + ")";
            } else if (!pk.empty()) {
                tab.insercao = "update or insert into " + nome + " (" + junta(cols) + ") values (" + valores +
                               ") matching (" + junta(pk) + ")";
            } else {
                std::string sets;
                for (const std::string& c : cols)
                    sets += (sets.empty() ? "" : ", ") + c + " = ?";
                tab.insercao = "update " + nome + " set " + sets;
            }
            // The list takes over the metadata along with the table. A table with nothing to write
            // is not kept, so its reference is released at once.
            if (!tab.linhas.empty())
                m_d->tabelas.push_back(std::move(tab));
            else if (tab.meta)
                tab.meta->release();
        }
        // Both transactions end before the detach, which the engine refuses while one is open.
        t->commit(&api.status);
        tm->commit(&api.status);
        a->detach(&api.status);
        am->detach(&api.status);
    } catch (const FbException& e) {
        throw std::runtime_error(mensagem(api, e));
    }
}

// Defined here, where Dados is a complete type, as its unique_ptr needs in order to delete it.
TCopiaJusta::~TCopiaJusta() = default;

// Counts the rows to be written, not all those of the database: the ones identical to the
// template's were left out.
long long TCopiaJusta::Linhas() const {
    long long n = 0;
    for (const auto& t : m_d->tabelas)
        n += static_cast<long long>(t.linhas.size());
    return n;
}

// Counts only the tables with at least one row to write.
int TCopiaJusta::Tabelas() const {
    return int(m_d->tabelas.size());
}

namespace {

// Stores every row in one transaction committed every `periodo` rows and at
// the end (0: only at the end).
void insere(const TCopiaJusta::Dados& d, Api& api, IAttachment* a, long long periodo) {
    // The transaction is replaced at each periodic commit, so t always names the open one.
    ITransaction* t = inicia(api, a);
    long long desdeCommit = 0;
    for (const TCopiaJusta::Dados::Tabela& tab : d.tabelas) {
        // Prepared once per table and executed once per row.
        IStatement* s = a->prepare(&api.status, t, 0, tab.insercao.c_str(), 3, 0);
        std::vector<unsigned char> buf;
        for (std::size_t i = 0; i < tab.linhas.size(); ++i) {
            const std::vector<unsigned char>* linha = &tab.linhas[i];
            // Rows of tables without blob columns go to the engine straight from the stored
            // buffer. The others are copied first, because the new blob ids are written into the
            // message and the stored rows must stay as they are for the next run.
            if (!tab.blobs[i].empty()) {
                buf = tab.linhas[i];
                std::size_t b = 0;
                for (const Campo& c : tab.campos) {
                    if (c.tipo != SQL_BLOB)
                        continue;
                    if (!ehNulo(c, buf.data())) {
                        ISC_QUAD id;
                        IBlob* blob = a->createBlob(&api.status, t, &id, 0, nullptr);
                        const std::string& conteudo = tab.blobs[i][b];
                        // Segments of at most 32768 bytes: 70000 bytes go as 32768, 32768 and
                        // 4464. Empty contents write no segment and give an empty blob, not a
                        // null.
                        for (std::size_t p = 0; p < conteudo.size(); p += 32768)
                            blob->putSegment(&api.status,
                                             unsigned(std::min<std::size_t>(32768, conteudo.size() - p)),
                                             conteudo.data() + p);
                        blob->close(&api.status);
                        // The row must carry the id just given by this file, not the one read from
                        // the source.
                        std::memcpy(&buf[c.deslocamento], &id, sizeof id);
                    }
                    ++b;
                }
                linha = &buf;
            }
            s->execute(&api.status, t, tab.meta, const_cast<unsigned char*>(linha->data()), nullptr, nullptr);
            // The count runs on across tables. With a period of 1000, 2500 rows are committed at
            // 1000, at 2000 and by the commit after the loop.
            if (periodo > 0 && ++desdeCommit == periodo) {
                // The statement stays prepared across the commit.
                t->commit(&api.status);
                t = inicia(api, a);
                desdeCommit = 0;
            }
        }
        s->free(&api.status);
    }
    t->commit(&api.status);
}

} // namespace

// Writes the rows as a new file put in place at the end. The seconds answered cover everything
// from the template's copy to the last attachment; only the removal of old files is left out.
double TCopiaJusta::GravaComoNova(const QString& destino, long long periodo) const {
    // The working name is in the destination's folder, so the rename stays within one file system
    // and the destination appears only once it is complete.
    const QString trabalho = destino + QStringLiteral(".justa");
    QFile::remove(trabalho);
    QFile::remove(destino);
    Api api;
    QElapsedTimer relogio;
    relogio.start();
    try {
        if (!QFile::copy(m_d->modelo, trabalho))
            throw std::runtime_error("template copy failed");
        // The copy takes the template's permissions, which may not allow writing.
        QFile::setPermissions(trabalho, QFile::ReadOwner | QFile::WriteOwner);
        // Forced writes are off while the rows go in, so pages may wait in the system's cache; the
        // flush further down pays for them inside the timed span.
        IAttachment* a = anexa(api, trabalho, 0);
        insere(*m_d, api, a, periodo);
        a->detach(&api.status);
        // Forced writes on, the file flushed, moved in place and its folder
        // flushed, then attached once more as the program does.
        anexa(api, trabalho, 1)->detach(&api.status);
        // Flushed before the rename, so the final name never points to contents still on their way
        // to the disk.
        sincroniza(trabalho, false);
        if (std::rename(QFile::encodeName(trabalho).constData(), QFile::encodeName(destino).constData()) != 0)
            throw std::runtime_error("rename failed");
        // The rename changes the folder, not the file, and needs a flush of its own.
        sincroniza(QFileInfo(destino).absolutePath(), true);
        anexa(api, destino, -1)->detach(&api.status);
    } catch (const FbException& e) {
        throw std::runtime_error(mensagem(api, e));
    }
    return double(relogio.nsecsElapsed()) / 1e9;
}

// Writes straight into the destination with forced writes on. The seconds cover only the inserts
// and their commits, with the copy, the attachment and the detach outside, so they span less than
// those of GravaComoNova.
double TCopiaJusta::GravaNoLugar(const QString& destino, long long periodo) const {
    QFile::remove(destino);
    if (!QFile::copy(m_d->modelo, destino))
        throw std::runtime_error("template copy failed");
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    Api api;
    QElapsedTimer relogio;
    try {
        IAttachment* a = anexa(api, destino, 1);
        relogio.start();
        insere(*m_d, api, a, periodo);
        const double s = double(relogio.nsecsElapsed()) / 1e9;
        a->detach(&api.status);
        return s;
    } catch (const FbException& e) {
        throw std::runtime_error(mensagem(api, e));
    }
}

// Counts the rows of each user table inside one transaction, so all the figures belong to the same
// moment.
TContagens TCopiaJusta::Contagens(const QString& banco) {
    TContagens r;
    Api api;
    try {
        IAttachment* a = anexa(api, banco, -1);
        ITransaction* t = inicia(api, a);
        for (const std::string& nome :
             coluna(api, a, t,
                    "select cast(trim(rdb$relation_name) as varchar(63)) from rdb$relations "
                    "where rdb$system_flag = 0 and rdb$view_blr is null")) {
            const std::vector<std::string> n =
                coluna(api, a, t, "select cast(count(*) as varchar(20)) from " + nome);
            // The count arrives as text: "1250" becomes 1250.
            r[nome] = n.empty() ? 0 : std::stoll(n[0]);
        }
        t->commit(&api.status);
        a->detach(&api.status);
    } catch (const FbException& e) {
        throw std::runtime_error(mensagem(api, e));
    }
    return r;
}

// Answers an empty string when every expected table has its count, or else the first difference. A
// table that was not found shows as -1 rows, which no real count can be; tables present only in
// obtidas are not looked at.
std::string ComparaContagens(const TContagens& esperadas, const TContagens& obtidas) {
    for (const auto& [tabela, n] : esperadas) {
        const auto it = obtidas.find(tabela);
        const long long m = it == obtidas.end() ? -1 : it->second;
        if (m != n)
            return tabela + ": " + std::to_string(m) + " rows, expected " + std::to_string(n);
    }
    return {};
}

} // namespace zorv::bench
