/*
 * Sorts a database failure into one TFalhaBanco value and turns that value into the Portuguese
 * text shown to the user. The ClassificaFalha overloads narrow down from an exception to its
 * system error, its engine codes and at last its words, and the first evidence that gives a class
 * decides. ExplicaFalha runs the whole path: it classifies, then joins what happened
 * (OcorridoFalha), what to do for the operation at hand (OQueFazerFalha) and the original cause.
 * TFalhaBanco::Outra means "not recognised" all along: it sends the search on to the next
 * evidence, and at the end leaves the original text as it came. Nothing is kept between calls, but
 * the lock folder is asked of fb::pastaTravas() when needed.
 */
#include "persistence/FalhaBanco.h"

#include <cerrno>

#include <QDir>

#include <ibase.h>

#include "platform/fb/FbEnvironment.h"
#include "platform/fb/FbError.h"

namespace zorv {

namespace {

// Takes an errno value. Zero or a value not listed gives Outra, which the caller reads as "no
// answer here" and goes on to the engine's codes.
TFalhaBanco falhaPelaCausaDoSistema(int erro) {
    switch (erro) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return TFalhaBanco::DiscoCheio;
    case EACCES:
    case EPERM:
    case EROFS:
        return TFalhaBanco::SemPermissao;
    case ENOENT:
        // A missing file inside the lock folder can give ENOENT too, so ClassificaFalha must rule
        // out the lock folder before it calls this; otherwise the database would be reported as
        // not found.
        return TFalhaBanco::NaoEncontrado;
    case EIO:
        return TFalhaBanco::ErroDisco;
    default:
        return TFalhaBanco::Outra;
    }
}

// Takes one engine code out of the several an error may carry. A code too general to tell the
// cause must stay unlisted: Outra makes the caller's loop try the next one, while a class given
// here ends the search.
TFalhaBanco falhaPeloCodigo(long codigo) {
    switch (codigo) {
    case isc_bad_db_format:
        return TFalhaBanco::NaoEBanco;
    case isc_wrong_ods:
    case isc_badodsver:
        return TFalhaBanco::VersaoIncompativel;
    case isc_db_corrupt:
    case isc_bug_check:
    case isc_badpagtyp:
    case isc_bad_checksum:
    case isc_badblk:
        return TFalhaBanco::Danificado;
    case isc_syntaxerr:
    case isc_invalid_blr:
        return TFalhaBanco::EstruturaDanificada;
    case isc_lock_conflict:
    case isc_lock_timeout:
    case isc_deadlock:
        return TFalhaBanco::EmUso;
    case isc_shutdown:
    case isc_shutinprog:
    case isc_att_shutdown:
        return TFalhaBanco::ForaDeUso;
    case isc_read_only_database:
    case isc_io_access_err:
        return TFalhaBanco::SemPermissao;
    case isc_lock_dir_access:
        return TFalhaBanco::PastaTravas;
    // A read that came short without a system error is a file cut or
    // damaged; a write that failed is the disk's.
    case isc_io_read_err:
        // Holds only because the system error was looked at first: a read that failed with EIO is
        // already ErroDisco by then, and the same code with no known errno arrives here and counts
        // as damage.
        return TFalhaBanco::Danificado;
    case isc_io_write_err:
    case isc_savepoint_backout_err:
        return TFalhaBanco::ErroDisco;
    default:
        return TFalhaBanco::Outra;
    }
}

// A piece of message text and the class it stands for. The table is searched from the top and the
// first hit wins, so a new entry goes above the more general ones. For example, a message with
// both "Error while trying to write to file" and "No space left on device" gives DiscoCheio, as
// the latter comes first; in the opposite order it would give ErroDisco.
struct PadraoFalha {
    const char* texto;
    TFalhaBanco falha;
};

// The engine's own words (and the system's, which it quotes), the more
// telling first: a full disk is said under the I/O error that carries it.
constexpr PadraoFalha kPadroesFalha[] = {
    {"No space left on device", TFalhaBanco::DiscoCheio},
    {"Disk quota exceeded", TFalhaBanco::DiscoCheio},
    {"File too large", TFalhaBanco::DiscoCheio},
    {"Permission denied", TFalhaBanco::SemPermissao},
    {"Operation not permitted", TFalhaBanco::SemPermissao},
    {"Read-only file system", TFalhaBanco::SemPermissao},
    {"read-only database", TFalhaBanco::SemPermissao},
    {"no permission for read-write access", TFalhaBanco::SemPermissao},
    {"Can not access lock files directory", TFalhaBanco::PastaTravas},
    {"No such file or directory", TFalhaBanco::NaoEncontrado},
    {"is not a valid database", TFalhaBanco::NaoEBanco},
    {"unsupported on-disk structure", TFalhaBanco::VersaoIncompativel},
    {"BLR syntax error", TFalhaBanco::EstruturaDanificada},
    {"invalid request BLR", TFalhaBanco::EstruturaDanificada},
    {"database file appears corrupt", TFalhaBanco::Danificado},
    {"consistency check", TFalhaBanco::Danificado},
    {"wrong page type", TFalhaBanco::Danificado},
    {"of wrong type", TFalhaBanco::Danificado},
    {"checksum error", TFalhaBanco::Danificado},
    {"shutdown", TFalhaBanco::ForaDeUso},
    {"lock conflict", TFalhaBanco::EmUso},
    {"lock time-out", TFalhaBanco::EmUso},
    {"deadlock", TFalhaBanco::EmUso},
    {"Input/output error", TFalhaBanco::ErroDisco},
    {"Error while trying to read from file", TFalhaBanco::Danificado},
    {"File size is less than expected", TFalhaBanco::Danificado},
    {"Error while parsing", TFalhaBanco::EstruturaDanificada},
    {"Error while trying to write to file", TFalhaBanco::ErroDisco},
    {"Error during savepoint backout", TFalhaBanco::ErroDisco},
};

const QString kFalhaUseVerificacao =
    QStringLiteral("Use a opção \"Verificação de consistência do banco de dados\". Se o erro persistir, "
                   "restaure a última cópia de segurança.");
// Also the advice when a repair itself meets damage, where kFalhaUseVerificacao would only point
// to the consistency check once more.
const QString kFalhaUltimaCopia =
    QStringLiteral("Restaure a última cópia de segurança ou importe os dados novamente.");
// For a restore: the file at fault is then the backup the user chose, so neither a repair nor the
// last backup is suggested.
const QString kFalhaOutraCopia = QStringLiteral("Informe outra cópia de segurança.");
// Shared by OQueFazerFalha and MensagemPastaTravas. The program has to be opened again because a
// running process does not see a change made to the environment outside it.
const QString kFalhaPastaTravas =
    QStringLiteral("Indique na variável de ambiente FIREBIRD_LOCK uma pasta em que você possa gravar (ou "
                   "permita a gravação nessa pasta) e abra o programa novamente.");
// The program builds a missing catalogue and offers to register the
// declaration files it finds: a catalogue it cannot read is set aside.
const QString kFalhaCatalogo = QStringLiteral(
    "Feche o programa, mova o arquivo Zorv.FDB da pasta de dados para outra pasta e abra o programa "
    "novamente: ele criará um catálogo novo e oferecerá o registro das declarações que estão na pasta de "
    "dados. Se faltar alguma, restaure a última cópia de segurança.");

// The engine names the lock folder it could not use (its own words for a
// missing one, a system call's failure with the folder's path otherwise):
// the databases are not at fault, whatever the system said.
bool apontaPastaTravas(const QString& texto) {
    // The engine's own wording is enough by itself, with no need for the folder's path in the
    // text.
    if (texto.contains(QLatin1String("lock files directory"), Qt::CaseInsensitive))
        return true;
    // An empty folder or "/" is left out, since the search for the folder plus a slash would then
    // look for "/" or "//" and say nothing about the lock folder. The slash also keeps a neighbour
    // from matching: with "/tmp/firebird", a failure on "/tmp/firebird2/x" is not taken for the
    // lock folder's.
    const QString pasta = fb::pastaTravas();
    return pasta.size() > 1 && texto.contains(QLatin1String("operating system directive")) &&
           texto.contains(pasta + u'/');
}

} // namespace

// The weakest evidence, for when only the words are at hand. The lock folder is tested before the
// table, because its failures may quote "Permission denied" or "No such file or directory", which
// would put the blame on the database file. Empty or unknown text gives Outra.
TFalhaBanco ClassificaFalha(const QString& texto) {
    if (apontaPastaTravas(texto))
        return TFalhaBanco::PastaTravas;
    for (const PadraoFalha& p : kPadroesFalha)
        if (texto.contains(QLatin1String(p.texto), Qt::CaseInsensitive))
            return p.falha;
    return TFalhaBanco::Outra;
}

// The order of the steps is the rule here: lock folder, system error, engine codes, then words.
// Each step is reached only if those before it gave no class.
TFalhaBanco ClassificaFalha(const fb::FbError& erro) {
    if (erro.codes().contains(isc_lock_dir_access) || apontaPastaTravas(erro.message()))
        return TFalhaBanco::PastaTravas;
    // The system error outranks the codes because it is more exact: ENOSPC together with
    // isc_io_write_err gives DiscoCheio, where the code alone would give ErroDisco.
    if (const TFalhaBanco f = falhaPelaCausaDoSistema(erro.systemError()); f != TFalhaBanco::Outra)
        return f;
    // The codes are tried in the order the error holds them, and the first one with a known class
    // decides.
    for (const long codigo : erro.codes())
        if (const TFalhaBanco f = falhaPeloCodigo(codigo); f != TFalhaBanco::Outra)
            return f;
    return ClassificaFalha(erro.message());
}

// Lets a caller that caught a plain std::exception still profit from the codes when the object is
// an FbError. The pointer form of the cast gives null for other types instead of throwing, and
// those are judged by their what() text.
TFalhaBanco ClassificaFalha(const std::exception& erro) {
    if (const auto* f = dynamic_cast<const fb::FbError*>(&erro))
        return ClassificaFalha(*f);
    return ClassificaFalha(QString::fromUtf8(erro.what()));
}

// True when the file, its contents or the disk under it is at fault; false for conditions outside
// the file, such as a full disk, a lock or a permission, and for a failure that was not
// recognised. The switch has no default, so a compiler that warns about unhandled enumerators
// points here when a class is added.
bool FalhaImpedeContinuar(TFalhaBanco falha) {
    switch (falha) {
    case TFalhaBanco::Danificado:
    case TFalhaBanco::Cortado:
    case TFalhaBanco::EstruturaDanificada:
    case TFalhaBanco::ErroDisco:
    case TFalhaBanco::NaoEBanco:
    case TFalhaBanco::VersaoIncompativel:
    case TFalhaBanco::ForaDeUso:
    case TFalhaBanco::NaoEncontrado:
        return true;
    case TFalhaBanco::Outra:
    case TFalhaBanco::DiscoCheio:
    case TFalhaBanco::EmUso:
    case TFalhaBanco::SemPermissao:
    case TFalhaBanco::PastaTravas:
        return false;
    }
    return false;
}

// Outra gives an empty text, so a caller must show the original message in its place, as
// explicaFalha does.
QString OcorridoFalha(TFalhaBanco falha) {
    switch (falha) {
    case TFalhaBanco::Outra:
        return {};
    case TFalhaBanco::DiscoCheio:
        return QStringLiteral("Não há espaço livre suficiente no disco para gravar o banco de dados.");
    case TFalhaBanco::ErroDisco:
        return QStringLiteral("Não foi possível ler ou gravar o arquivo do banco de dados no disco.");
    case TFalhaBanco::Danificado:
        return QStringLiteral("O arquivo do banco de dados está danificado.");
    // None of the ClassificaFalha overloads returns Cortado; this text is for a caller that found
    // the file short by its own means and passes the class in.
    case TFalhaBanco::Cortado:
        return QStringLiteral("O arquivo do banco de dados está incompleto (foi cortado ou esvaziado), e o "
                              "que falta nele não pode ser recuperado.");
    case TFalhaBanco::EstruturaDanificada:
        return QStringLiteral("As definições internas do banco de dados (procedimentos e tabelas do "
                              "sistema) estão danificadas.");
    case TFalhaBanco::NaoEBanco:
        return QStringLiteral("O arquivo não é um banco de dados do programa, ou o seu início está "
                              "danificado.");
    case TFalhaBanco::VersaoIncompativel:
        return QStringLiteral("O arquivo é um banco de dados de uma versão que este programa não lê.");
    case TFalhaBanco::EmUso:
        return QStringLiteral("O banco de dados está em uso por outra operação ou por outro programa.");
    case TFalhaBanco::ForaDeUso:
        return QStringLiteral("O banco de dados está fechado para manutenção e não aceita conexões.");
    case TFalhaBanco::SemPermissao:
        return QStringLiteral("O programa não tem permissão para ler ou gravar o arquivo do banco de "
                              "dados, a sua pasta ou o disco.");
    case TFalhaBanco::NaoEncontrado:
        return QStringLiteral("O arquivo do banco de dados não foi encontrado.");
    case TFalhaBanco::PastaTravas:
        return QStringLiteral("A pasta de travas do banco de dados (%1) não pode ser usada. Os arquivos de "
                              "dados não foram afetados.")
            .arg(QDir::toNativeSeparators(fb::pastaTravas()));
    }
    return {};
}

// At most one of the three flags is true, since the operation holds a single value; with none
// true, the general advice applies. Advice that does not depend on the file, such as for a full
// disk or a lock, ignores the operation.
QString OQueFazerFalha(TFalhaBanco falha, TOperacaoBanco operacao) {
    const bool restauracao = operacao == TOperacaoBanco::Restauracao;
    const bool reparo = operacao == TOperacaoBanco::Reparo;
    const bool catalogo = operacao == TOperacaoBanco::Catalogo;
    switch (falha) {
    case TFalhaBanco::Outra:
        // Reached only by calling this function directly: explicaFalha returns before asking for
        // advice on Outra.
        return catalogo ? kFalhaCatalogo : QString();
    case TFalhaBanco::DiscoCheio:
        return QStringLiteral("Libere espaço em disco e tente novamente.");
    case TFalhaBanco::ErroDisco:
        return QStringLiteral("Verifique se há espaço livre no disco e se ele funciona corretamente, e "
                              "tente novamente.");
    case TFalhaBanco::Danificado:
    case TFalhaBanco::EstruturaDanificada:
        return catalogo      ? kFalhaCatalogo
               : restauracao ? kFalhaOutraCopia
               : reparo      ? kFalhaUltimaCopia
                             : kFalhaUseVerificacao;
    // The repair keeps only what is left of a cut file: the last backup has it whole.
    case TFalhaBanco::Cortado:
    case TFalhaBanco::NaoEBanco:
        return catalogo ? kFalhaCatalogo : restauracao ? kFalhaOutraCopia : kFalhaUltimaCopia;
    case TFalhaBanco::VersaoIncompativel:
        return catalogo      ? kFalhaCatalogo
               : restauracao ? QStringLiteral("Informe uma cópia de segurança gravada por este programa.")
                             : QStringLiteral("Use um arquivo gravado por este programa ou restaure a última "
                                              "cópia de segurança.");
    case TFalhaBanco::EmUso:
        return QStringLiteral("Feche os outros programas e janelas que possam estar usando o banco de dados "
                              "e tente novamente.");
    case TFalhaBanco::ForaDeUso:
        return catalogo ? kFalhaCatalogo
               : reparo ? kFalhaUltimaCopia
                        : QStringLiteral("Use a opção \"Verificação de consistência do banco de dados\" para "
                                         "reconstruí-lo. Se o erro persistir, restaure a última cópia de "
                                         "segurança.");
    case TFalhaBanco::SemPermissao:
        return QStringLiteral("Verifique as permissões do arquivo e da pasta de dados e se o disco admite "
                              "gravação, e tente novamente.");
    case TFalhaBanco::NaoEncontrado:
        return catalogo      ? kFalhaCatalogo
               : restauracao ? QStringLiteral("Tente a restauração novamente.")
                             : kFalhaUltimaCopia;
    // Whatever the operation: no file is at fault.
    case TFalhaBanco::PastaTravas:
        return kFalhaPastaTravas;
    }
    return {};
}

namespace {

// Unrecognised failures keep their text alone, with no "Causa:" before it. The three parts go into
// a single arg() call, so a "%1" inside the engine's message or a path is not taken for a
// placeholder.
QString explicaFalha(TFalhaBanco falha, const QString& texto, TOperacaoBanco operacao) {
    if (falha == TFalhaBanco::Outra)
        return texto;
    return QStringLiteral("%1 %2 Causa: %3")
        .arg(OcorridoFalha(falha), OQueFazerFalha(falha, operacao), texto);
}

} // namespace

// For a caller that already knows the lock folder is at fault, as
// ConstrutorBancos::constroiFaltantes does after classifying. The folder comes from the caller
// here, while OcorridoFalha asks fb::pastaTravas() for it.
QString MensagemPastaTravas(const QString& pasta, const QString& causa) {
    return QStringLiteral("Não foi possível usar a pasta de travas do banco de dados (%1), onde o programa "
                          "precisa criar arquivos para abrir qualquer banco de dados. Os arquivos de dados "
                          "não foram afetados. %2 Causa: %3")
        .arg(QDir::toNativeSeparators(pasta), kFalhaPastaTravas, causa);
}

// Sees only words, so a failure known just by its code or system error comes out as Outra. With
// the exception at hand, the other overload classifies better.
QString ExplicaFalha(const QString& textoMotor, TOperacaoBanco operacao) {
    return explicaFalha(ClassificaFalha(textoMotor), textoMotor, operacao);
}

// An FbError shows its message(), the same text that ClassificaFalha searches, and other
// exceptions show their what().
QString ExplicaFalha(const std::exception& erro, TOperacaoBanco operacao) {
    const auto* f = dynamic_cast<const fb::FbError*>(&erro);
    return explicaFalha(ClassificaFalha(erro), f ? f->message() : QString::fromUtf8(erro.what()), operacao);
}

} // namespace zorv
